#include "testing/flash_home.h"

#include <sys/stat.h>

#include "platform/files/files.h"
#include "storage/flash/home_folder.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"

namespace qvtesting {

FlashHome::FlashHome() {
  mkdir(folder_.Path("home").c_str(), 0755);
  SetHomeFolder(folder_.Path("home"));
  NewCalculatorState(FlashGetFileSystem());
  MakeMemoryCurrent(FlashGetFileSystem());
}

FlashHome::~FlashHome() { SetHomeFolder(""); }

std::string FlashHome::Host(const std::string& relative) const {
  return relative.empty() ? folder_.Path("home") : folder_.Path("home/" + relative);
}

std::string FlashHome::Outside(const std::string& name) const { return folder_.Path(name); }

void FlashHome::Write(const std::string& relative, const std::string& contents) const {
  platform::WriteWholeFile(Host(relative), contents.data(), contents.size());
}

std::string FlashHome::Read(const std::string& relative) const {
  std::string contents;
  platform::ReadWholeFile(Host(relative), contents);
  return contents;
}

bool FlashHome::Exists(const std::string& relative) const {
  struct stat info;
  return lstat(Host(relative).c_str(), &info) == 0;
}

}  // namespace qvtesting
