// The host document's save callback: closing a storage file opened for
// appending after a change saves the state file.
#include <gtest/gtest.h>

#include "host/veltrane_save_callback.h"
#include "platform/files.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "testing/flash_home.h"

namespace {

TEST(SaveCallback, AppendedFileSavesTheState) {
  qvtesting::FlashHome home;
  std::string path = home.Outside("doc.qvz");
  FlashGetFileSystem().SetSaveCallback(std::make_unique<VeltraneSaveCallback>(path));
  ASSERT_EQ(FlashCreateFileDefault("main.SHF\\n.WSX"), 0);
  int handle = FlashOpen("main.SHF\\n.WSX", kFlashModeAppend);
  ASSERT_GT(handle, 0);
  FlashWrite(handle, "abc", 3);
  FlashClose(handle);
  FlashGetFileSystem().SetSaveCallback(nullptr);
  ASSERT_TRUE(platform::FileExists(path));
  FlashFileSystem loaded;
  ASSERT_EQ(LoadStateFile(loaded, path), 1);
  uint32_t size = 0;
  ASSERT_NE(loaded.FindFolder("main.SHF"), nullptr);
  EXPECT_EQ(loaded.GetFileInfo("main.SHF\\n.WSX", &size, nullptr, nullptr), 0);
  EXPECT_EQ(size, 3u);
}

}  // namespace
