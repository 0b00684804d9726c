// The desktop's opener: the path is one argument of xdg-open's argument
// vector, never read by a shell; without xdg-open on PATH it fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/desktop/desktop_open.h"
#include "platform/files/files.h"
#include "testing/temp_folder.h"

namespace {

class PathScope {
 public:
  explicit PathScope(const std::string& path) : old_(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathScope() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(DesktopOpen, ThePathIsOneArgumentAndNoShellReadsIt) {
  qvtesting::TempFolder temp;
  // A stand-in opener that writes its arguments, one a line.
  const std::string log = temp.Path("args.txt");
  {
    std::ofstream script(temp.Path("xdg-open"));
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n";
  }
  chmod(temp.Path("xdg-open").c_str(), 0755);
  const std::string tricky = temp.Path("a b; touch pwned $(id) `x`.qxz");
  {
    PathScope path(temp.Path("") + ":/usr/bin:/bin");
    ASSERT_TRUE(platform::OpenWithDesktop(tricky));
  }
  // The opener runs on its own; it is given a moment to finish.
  std::string written;
  for (int i = 0; i < 200 && (!platform::ReadWholeFile(log, written) || written.empty()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(written, tricky + "\n");
  EXPECT_FALSE(platform::FileExists(temp.Path("pwned")));
  EXPECT_FALSE(platform::FileExists("pwned"));
}

TEST(DesktopOpen, WithoutTheOpenerOrAPathItFails) {
  qvtesting::TempFolder temp;
  PathScope path(temp.Path(""));
  EXPECT_FALSE(platform::OpenWithDesktop("/tmp"));
  EXPECT_FALSE(platform::OpenWithDesktop(""));
}

}  // namespace
