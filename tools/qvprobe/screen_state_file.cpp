#include "tools/qvprobe/screen_state_file.h"

#include <cstring>

#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"

bool LoadScreenStateFile(const std::string& path, std::string* error) {
  FlashFileSystem& fs = FlashGetFileSystem();
  NewCalculatorState(fs);
  if (LoadStateFile(fs, path) != 1) {
    if (error != nullptr) *error = "cannot read the state file " + path;
    return false;
  }
  fs.SetLoadFailed(false);
  MakeMemoryCurrent(fs);
  return true;
}

bool SaveScreenStateFile(const std::string& path, std::string* error) {
  int hostError = 0;
  if (SaveStateFile(FlashGetFileSystem(), path, &hostError) == 1) return true;
  if (error != nullptr)
    *error = "cannot write " + path + ": " +
             (hostError != 0 ? std::strerror(hostError) : std::string("the state could not be written"));
  return false;
}
