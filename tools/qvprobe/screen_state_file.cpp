#include "tools/qvprobe/screen_state_file.h"

#include <cstring>

#include "host/state_session.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/hooks/setup_services.h"

namespace {

// The lock of the state file, held until the probe ends: one calculator at
// a time keeps a state file, the desktop program's or the probe's.
platform::FileLock g_stateLock;

}  // namespace

bool LoadScreenStateFile(const std::string& path, bool lock, std::string* error) {
  FlashFileSystem& fs = FlashGetFileSystem();
  if (lock && !LockStateFile(path, &g_stateLock)) {
    if (error != nullptr) *error = "the state file " + path + " is in use by another calculator";
    return false;
  }
  if (!platform::FileExists(path)) {
    NewCalculatorState(fs);
    return true;
  }
  NewCalculatorState(fs);
  if (LoadStateFile(fs, path) != 1) {
    if (error != nullptr) *error = "cannot read the state file " + path;
    NewCalculatorState(fs);
    return false;
  }
  MakeMemoryCurrent(fs);
  fs.SetLoadFailed(false);
  SystemDataVersionCheck();
  return true;
}

bool SaveScreenStateFile(const std::string& path, std::string* error) {
  int hostError = 0;
  if (SaveStateFile(FlashGetFileSystem(), path, &hostError) == 1) return true;
  if (error != nullptr)
    *error = "cannot write " + path + ": " +
             (hostError != 0 ? std::strerror(hostError) : "the state could not be written");
  return false;
}

std::string ScreenAbsolutePath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      platform::CanonicalFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
  if (folder.empty()) return path;
  return (folder == "/" ? "" : folder) + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}
