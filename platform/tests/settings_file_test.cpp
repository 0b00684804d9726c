/*
 * Checks the settings file through real files in a temporary folder: values are loaded, changed,
 * saved and loaded again by a second object, so that what is compared has been through the disk.
 * The folder test points XDG_CONFIG_HOME at that temporary folder and puts the variable back at
 * its end.
 */
#include "platform/files/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/files/files.h"
#include "testing/temp_folder.h"

namespace {

TEST(SettingsFile, ReadsWritesAndKeepsUnknownKeys) {
  qvtesting::TempFolder dir;
  const std::string path = dir.Path("WindowSettings.ini");
  const std::string text = "; note\n[Zoom]\nResizableLCDZoom = 3\nbad=12x\n\n[Palettes]\nopen=1\n";
  ASSERT_TRUE(platform::WriteWholeFile(path, text.data(), text.size()));
  platform::SettingsFile f;
  ASSERT_TRUE(f.Load(path));
  EXPECT_EQ(f.GetInt("Zoom", "ResizableLCDZoom", 1), 3);
  // A value must be a number to its end: 12x gives the caller's default 7, not 12.
  EXPECT_EQ(f.GetInt("Zoom", "bad", 7), 7);
  EXPECT_EQ(f.GetInt("Zoom", "missing", 5), 5);
  f.SetInt("Zoom", "Landscape.ResizableLCDZoom", 2);
  // A line break inside a value would split its line in the file, so it is saved as a blank and
  // reads back as "/a b".
  f.SetString("App", "LastDocumentPath", "/a\nb");
  ASSERT_TRUE(f.Save(path));
  platform::SettingsFile g;
  ASSERT_TRUE(g.Load(path));
  EXPECT_EQ(g.GetInt("Zoom", "Landscape.ResizableLCDZoom", 0), 2);
  // Nothing asked f for this key or set it, yet Save wrote it back.
  EXPECT_EQ(g.GetString("Palettes", "open", ""), "1");
  EXPECT_EQ(g.GetString("App", "LastDocumentPath", ""), "/a b");
  EXPECT_FALSE(platform::SettingsFile().Load(dir.Path("none.ini")));
}

TEST(SettingsFile, FolderUnderTheConfigurationHome) {
  qvtesting::TempFolder dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned; afterwards old is
  // only compared with null.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", dir.Path("").c_str(), 1);
  const std::string folder = platform::SettingsFolder();
  EXPECT_EQ(folder, dir.Path("veltrane-calculator"));
  EXPECT_TRUE(platform::SettingsFolder() == folder);  // already there
  // A configuration home that does not exist yet is made with its parents.
  setenv("XDG_CONFIG_HOME", dir.Path("not/yet/there").c_str(), 1);
  EXPECT_EQ(platform::SettingsFolder(), dir.Path("not/yet/there/veltrane-calculator"));
  struct stat st {};
  EXPECT_EQ(::stat(dir.Path("not/yet/there/veltrane-calculator").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  if (old != nullptr) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
