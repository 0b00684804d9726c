// The desktop document's save callback: closing a storage file opened for
// appending after a change saves the state file of the session, and the
// desktop program installs it for its run.
#include <gtest/gtest.h>

#include <memory>

#include "host/state_session.h"
#include "host/veltrane_save_callback.h"
#include "platform/files/files.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "testing/flash_home.h"

namespace {

// A storage file made, opened for appending, written and closed.
void AppendToNewFile(const char* path, const char* bytes, uint32_t count) {
  ASSERT_EQ(FlashCreateFileDefault(path), 0);
  const int handle = FlashOpen(path, kFlashModeAppend);
  ASSERT_GT(handle, 0);
  FlashWrite(handle, bytes, count);
  FlashClose(handle);
}

TEST(SaveCallback, AppendedFileSavesTheStateOfTheSession) {
  qvtesting::FlashHome home;
  StateSession session;
  session.path = home.Outside("doc.qvz");
  FlashFileSystem& fs = FlashGetFileSystem();
  fs.SetSaveCallback(std::make_unique<VeltraneSaveCallback>(fs, &session));
  AppendToNewFile("main.SHF\\n.WSX", "abc", 3);
  fs.SetSaveCallback(nullptr);
  ASSERT_TRUE(platform::FileExists(session.path));
  FlashFileSystem loaded;
  ASSERT_EQ(LoadStateFile(loaded, session.path), 1);
  uint32_t size = 0;
  ASSERT_NE(loaded.FindFolder("main.SHF"), nullptr);
  EXPECT_EQ(loaded.GetFileInfo("main.SHF\\n.WSX", &size, nullptr, nullptr), 0);
  EXPECT_EQ(size, 3u);
}

TEST(SaveCallback, ASessionWithoutAFileSavesNothing) {
  qvtesting::FlashHome home;
  FlashFileSystem& fs = FlashGetFileSystem();
  const StateSession none;
  fs.SetSaveCallback(std::make_unique<VeltraneSaveCallback>(fs, &none));
  AppendToNewFile("main.SHF\\m.WSX", "x", 1);
  fs.SetSaveCallback(nullptr);
  EXPECT_FALSE(platform::FileExists(home.Outside("default.qvz")));
}

}  // namespace
