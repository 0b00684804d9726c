#include "tools/qvprobe/screen_state_file.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "exchange/objects/qwx_object_functions.h"
#include "host/state_session.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/hooks/setup_services.h"

namespace {

// The state file and its lock, held until the probe ends: one calculator
// at a time keeps a state file, the desktop program's or the probe's.
// Exchange > Activate moves both to the file it made current.
StateSession g_session;

void FollowDocumentPath(const std::string& path, platform::FileLock* held) {
  if (!path.empty()) MoveStateSession(&g_session, path, held);
}

}  // namespace

bool LoadScreenStateFile(const std::string& path, bool lock, std::string* error) {
  FlashFileSystem& fs = FlashGetFileSystem();
  // A file only started from (never saved into) is neither locked nor
  // followed, and its files are left as they are.
  if (lock) {
    if (!LockStateFile(path, &g_session.lock)) {
      if (error != nullptr) *error = "the state file " + path + " is in use by another calculator";
      return false;
    }
    g_session.path = ScreenAbsolutePath(path);
    SetCurrentDocumentPathWriter(FollowDocumentPath);
    // Saves of an earlier run that was killed are settled as the desktop
    // program settles them, and what was kept is said.
    std::vector<std::string> kept;
    SettleStaleSaveFiles(path, kept);
    for (const std::string& name : kept)
      std::fprintf(stderr, "qvprobe: the last save was interrupted before it replaced %s; what it saved is kept: %s\n",
                   path.c_str(), name.c_str());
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
  const std::string target = g_session.path.empty() ? path : g_session.path;
  int hostError = 0;
  if (SaveStateFile(FlashGetFileSystem(), target, &hostError) == 1) return true;
  if (error != nullptr)
    *error = "cannot write " + target + ": " +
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
