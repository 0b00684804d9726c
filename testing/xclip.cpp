#include "testing/xclip.h"


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "testing/temp_folder.h"

namespace qvtest {

bool XclipInstalled() { return std::system("command -v xclip >/dev/null 2>&1") == 0; }

std::string XclipOutput(const std::string& args) {
  std::string out;
  FILE* pipe = popen(("xclip -selection clipboard -o " + args + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool XclipOffer(const std::string& target, const std::string& bytes) {
  qvtesting::TempFolder folder;
  const std::string path = folder.Path("offer.bin");
  std::ofstream(path, std::ios::binary) << bytes;
  // xclip reads the file before it goes to the background.
  if (std::system(("xclip -selection clipboard -t '" + target + "' -i '" + path + "'").c_str()) != 0) return false;
  // Ready once the clipboard gives these bytes: a program that offered the
  // same target before (an earlier offer's xclip) may still own it for a
  // while, and a paste then would read its text.
  for (int tries = 0; tries < 300; ++tries) {
    if (XclipOutput("-t TARGETS").find(target + "\n") != std::string::npos &&
        XclipOutput("-t '" + target + "'") == bytes)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

HungClipboardOwner::HungClipboardOwner() {
  qvtesting::TempFolder folder;
  const std::string ready = folder.Path("owned");
  // The program waits for its standard input to end: the pipe stays open
  // until the destructor.
  input_ = popen(("/usr/bin/python3 '" QV_TESTING_SOURCE_DIR "/testing/hung_clipboard_owner.py' '" + ready + "'").c_str(),
                 "w");
  if (input_ == nullptr) return;
  for (int tries = 0; tries < 500 && !owns_; ++tries) {
    owns_ = std::ifstream(ready).good();
    if (!owns_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

HungClipboardOwner::~HungClipboardOwner() {
  if (input_ != nullptr) pclose(input_);
}

}  // namespace qvtest
