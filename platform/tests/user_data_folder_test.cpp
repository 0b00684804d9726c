// The per-user data folder: $XDG_DATA_HOME when it is absolute, else
// ~/.local/share, then "veltrane-calculator"; a sub-folder made on demand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "platform/files/user_folders.h"

namespace {

// Sets an environment variable for a scope and puts the old value back.
class EnvScope {
 public:
  // A null value removes the variable for the scope. The old value is copied first, because setenv
  // and unsetenv may invalidate getenv's pointer.
  EnvScope(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // had_ tells a variable that was unset from one that was set but empty.
  ~EnvScope() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the scope; the tests pass string literals.
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(UserDataFolder, FromXdgDataHomeElseTheHomeDirectory) {
  {
    EnvScope data("XDG_DATA_HOME", "/data/here");
    EXPECT_EQ(platform::GetUserDataFolder(), "/data/here/veltrane-calculator");
  }
  EnvScope relative("XDG_DATA_HOME", "relative");
  EnvScope home("HOME", "/home/user");
  EXPECT_EQ(platform::GetUserDataFolder(), "/home/user/.local/share/veltrane-calculator");
  // Scopes on the same variable nest: this one saved "/home/user" and is destroyed first, then
  // home puts back the value from before the test.
  EnvScope noHome("HOME", nullptr);
  EXPECT_EQ(platform::GetUserDataFolder(), "");
}

TEST(UserDataFolder, EnsureSubfolderMakesItOrRefuses) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/qv_user_data_XXXXXX";
  const std::string root = mkdtemp(pattern);
  // Neither a nor b exists yet, so the first call has to make the parents too.
  const std::string base = root + "/a/b";
  EXPECT_EQ(platform::EnsureSubfolder(base, "Handheld Assistant"), base + "/Handheld Assistant");
  platform::EntryStatus status;
  ASSERT_EQ(platform::StatEntry(base + "/Handheld Assistant", status, false), 0);
  EXPECT_TRUE(status.isFolder);
  EXPECT_EQ(platform::EnsureSubfolder(base, "Handheld Assistant"), base + "/Handheld Assistant");
  platform::WriteWholeFile(base + "/file", "x", 1);
  EXPECT_EQ(platform::EnsureSubfolder(base, "file"), "");
  EXPECT_EQ(platform::EnsureSubfolder(base, "x/y"), "");
  // An empty base is what GetUserDataFolder gives without a home, so that failure carries through
  // as another empty path.
  EXPECT_EQ(platform::EnsureSubfolder("", "x"), "");
  std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace
