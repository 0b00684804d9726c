#include "storage/files/state_file_lock.h"

#include "platform/files/folders.h"

std::string StateFileLockPath(const std::string& path) {
  // Named from the file the path leads to, so that a symbolic link to a
  // state file shares its lock.
  const std::string file = platform::ResolvedFilePath(path);
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return "." + file + ".lock";
  return file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock";
}

bool LockStateFile(const std::string& path, platform::FileLock* lock) {
  // The state file itself is locked too: a hard link to it elsewhere has a
  // lock file of its own but finds the file held.
  return lock->Acquire(StateFileLockPath(path), platform::ResolvedFilePath(path)) != platform::FileLock::kBusy;
}

bool IsStateFileHeld(const std::string& path) {
  return platform::FileLock::IsHeld(StateFileLockPath(path), platform::ResolvedFilePath(path));
}

std::string StateFileInUseText(const std::string& path) {
  return "The state file is in use by another calculator: " + path;
}
