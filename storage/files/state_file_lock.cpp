#include "storage/files/state_file_lock.h"

std::string StateFileLockPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "." + path + ".lock";
  return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".lock";
}

bool LockStateFile(const std::string& path, platform::FileLock* lock) {
  return lock->Acquire(StateFileLockPath(path)) != platform::FileLock::kBusy;
}

bool IsStateFileHeld(const std::string& path) { return platform::FileLock::IsHeld(StateFileLockPath(path)); }

std::string StateFileInUseText(const std::string& path) {
  return "The state file is in use by another calculator: " + path;
}
