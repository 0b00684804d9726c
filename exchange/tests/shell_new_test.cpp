// The empty state file among the desktop's document templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exchange/home_folder_services.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"
#include "testing/temp_folder.h"

namespace exchange {
namespace {

// HOME and XDG_CONFIG_HOME in a temporary folder for one test.
class DesktopFolders {
 public:
  // Saves the old values in the order HOME, XDG_CONFIG_HOME. The destructor walks the same order,
  // so saved_[0] must stay the value of HOME.
  DesktopFolders() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      // "\x01" marks a variable that was not set, which an empty string could not do, since a
      // variable can be set and empty. The destructor removes a marked variable instead of setting
      // it.
      saved_.push_back(value != nullptr ? std::string(value) : std::string("\x01"));
      setenv(name, folder_.Path("").c_str(), 1);
    }
  }
  ~DesktopFolders() {
    const char* names[] = {"HOME", "XDG_CONFIG_HOME"};
    for (size_t i = 0; i < 2; ++i) {
      if (saved_[i] == "\x01") {
        unsetenv(names[i]);
      } else {
        setenv(names[i], saved_[i].c_str(), 1);
      }
    }
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  void SetTemplates(const std::string& value) const {
    // $HOME goes into the file unexpanded, as XDG_TEMPLATES_DIR="$HOME/Templates", so resolving it
    // is left to the code under test.
    const std::string text = "XDG_TEMPLATES_DIR=\"" + value + "\"\n";
    platform::WriteWholeFile(Path("user-dirs.dirs"), text.data(), text.size());
  }

 private:
  qvtesting::TempFolder folder_;
  std::vector<std::string> saved_;
};

TEST(ShellNewEntries, AnEmptyStateFileJoinsTheTemplates) {
  qvtesting::FlashHome calculator;
  DesktopFolders desktop;
  ASSERT_EQ(platform::MakeFolder(desktop.Path("Templates")), 0);
  desktop.SetTemplates("$HOME/Templates");
  // Item A is the marker: it must be found after the registration and missing once the new file
  // has been loaded.
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, "\0\0\0\x07"), kMcsOk);
  RegisterShellNewEntries();
  // The running calculator is untouched; the file holds an empty one.
  EXPECT_EQ(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  const std::string file = desktop.Path("Templates/EmptyFile.qvz");
  FlashFileSystem empty;
  ASSERT_EQ(LoadStateFile(empty, file), 1);
  EXPECT_NE(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), kMcsOk);

  // A file that is there stays as it is.
  platform::WriteWholeFile(file, "mine", 4);
  // The four bytes "mine" are on disk now, so a second registration that rewrote the file would
  // change what is read back.
  RegisterShellNewEntries();
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "mine");
}

TEST(ShellNewEntries, NothingWithoutATemplatesFolderOfItsOwn) {
  qvtesting::FlashHome calculator;
  DesktopFolders desktop;
  RegisterShellNewEntries();  // no user-dirs.dirs
  // "$HOME/" and "$HOME" both name the home folder itself, which does not count as a templates
  // folder.
  desktop.SetTemplates("$HOME/");
  RegisterShellNewEntries();
  desktop.SetTemplates("$HOME");
  RegisterShellNewEntries();
  desktop.SetTemplates("$HOME/Missing");
  RegisterShellNewEntries();
  // The two places where a file would land by mistake: the home folder itself, and a folder that
  // would first have to be created.
  EXPECT_FALSE(platform::FileExists(desktop.Path("EmptyFile.qvz")));
  EXPECT_FALSE(platform::FileExists(desktop.Path("Missing/EmptyFile.qvz")));
}

}  // namespace
}  // namespace exchange
