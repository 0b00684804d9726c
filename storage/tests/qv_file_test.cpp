#include "storage/files/qv_file.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "storage/hooks/draw_bracket.h"
#include "storage/messages/message_box.h"

namespace {

// A file system over one named item with a lock flag, recording what the
// file layer asks of it.
class FakeFileSystem : public QVFileSystem {
 public:
  explicit FakeFileSystem(bool compressable) {
    if (compressable) SetFlags(kQVFileCompressable);
  }
  void OpenItem(int, uint32_t) override { SetFlags(kQVFileOpen); }
  void CloseItem() override {
    ClearFlags(kQVFileOpen);
    calls.push_back("close");
  }
  int32_t Delete() override {
    calls.push_back(std::string("delete ") + ItemNameText() + (locks[ItemNameText()] ? " locked" : ""));
    return 0;
  }
  // Like the working variants, a renamed item comes out unlocked.
  int32_t Rename(const char* item, const char* folder) override {
    calls.push_back(std::string("rename ") + (item != nullptr ? item : "") + (locks[ItemNameText()] ? " locked" : ""));
    locks.erase(ItemNameText());
    return QVFileSystem::Rename(item, folder);
  }
  int32_t CheckFolderName(const char* name) override { return refuseEmptyFolder && name[0] == 0 ? -2 : 0; }

  bool refuseEmptyFolder = false;
  std::map<std::string, bool> locks;
  std::vector<std::string> calls;

 protected:
  int32_t SetLockedItem(int flag) override {
    locks[ItemNameText()] = flag != 0;
    return 0;
  }
  int32_t GetLockedItem(int* flag) override {
    *flag = locks[ItemNameText()] ? 1 : 0;
    return 0;
  }
};

TEST(QVFileSystem, NamesClearTheErrorAndItsMessageFlag) {
  FakeFileSystem fs(false);
  fs.SetFlags(kQVFileMessageError);
  fs.SetError(1509);
  fs.SetError(16);
  EXPECT_TRUE(fs.Flags() & kQVFileMessageError);  // a non-zero code keeps the flag
  fs.SetItemName("a");
  EXPECT_EQ(fs.ErrorCode(), 0);
  EXPECT_FALSE(fs.Flags() & kQVFileMessageError);
  fs.SetFlags(kQVFileMessageError);
  fs.SetError(0);
  EXPECT_FALSE(fs.Flags() & kQVFileMessageError);
  fs.SetErrorText("broken");
  EXPECT_EQ(fs.ErrorCode(), -1);
  QVString text;
  fs.GetErrorText(text);
  EXPECT_STREQ(text.Text(), "broken");
}

TEST(QVFileSystem, ChangeFolderAndRename) {
  FakeFileSystem fs(false);
  fs.SetFolderName("main");
  EXPECT_EQ(fs.ChangeFolder("main"), 0);
  EXPECT_TRUE(fs.calls.empty());
  fs.SetItemName("doc");
  EXPECT_EQ(fs.ChangeFolder("work"), 0);
  EXPECT_STREQ(fs.FolderNameText(), "work");
  EXPECT_STREQ(fs.ItemNameText(), "doc");

  // Empty names: the folder check decides.
  fs.OpenItem(0, 0);
  EXPECT_EQ(fs.Rename("", ""), 0);
  EXPECT_STREQ(fs.ItemNameText(), "");
  EXPECT_FALSE(fs.Flags() & kQVFileOpen);
  fs.refuseEmptyFolder = true;
  fs.SetNames("doc", "work");
  EXPECT_EQ(fs.Rename(nullptr, nullptr), -2);
  EXPECT_EQ(fs.ErrorCode(), -2);
  EXPECT_STREQ(fs.ItemNameText(), "doc");
}

TEST(QVFile, WithoutAFileSystemEverythingAnswersItsDefault) {
  QVFile file;
  EXPECT_EQ(file.GetFileSystem(), nullptr);
  EXPECT_STREQ(file.ItemNameText(), "");
  EXPECT_EQ(file.GetSize(), 0u);
  char buffer[4];
  EXPECT_EQ(file.ReadRaw(buffer, 4), 0);
  EXPECT_EQ(file.WriteRaw(buffer, 4), 0);
  EXPECT_EQ(file.HasError(), 0);
  EXPECT_EQ(file.IsOk(), 1);
  EXPECT_EQ(file.IsOpen(), 0);
  EXPECT_EQ(file.Rename("a", "b"), 0);
  EXPECT_EQ(file.RenameTo("a", "b"), 0);
  EXPECT_EQ(file.DeleteItem(), 0);
  file.SetError(5);
  EXPECT_EQ(file.GetError(), 0);
}

TEST(QVFile, ForwardsFlagsAndErrors) {
  QVFile file;
  file.SetFileSystem(std::make_unique<FakeFileSystem>(false));
  file.SetNames("doc", "main");
  file.OpenItem(1, 8);
  EXPECT_EQ(file.IsOpen(), -1);
  EXPECT_EQ(file.IsOpenAndOk(), 1);
  file.SetBadDataError();
  EXPECT_EQ(file.GetError(), 415);
  EXPECT_EQ(file.IsMessageError(), -1);
  EXPECT_EQ(file.IsOpenAndOk(), 0);
  file.SetMemoryFullError();
  EXPECT_EQ(file.GetError(), 95);
}

TEST(QVFile, RenameKeepsTheLockAndRenameToReplacesTheTarget) {
  QVFile file;
  auto owned = std::make_unique<FakeFileSystem>(true);
  FakeFileSystem* fs = owned.get();
  file.SetFileSystem(std::move(owned));
  file.SetNames("doc", "main");
  fs->locks["doc"] = true;
  EXPECT_EQ(file.Rename("doc2", "main"), 0);
  EXPECT_TRUE(fs->locks["doc2"]);
  fs->calls.clear();
  fs->locks["target"] = true;
  EXPECT_EQ(file.RenameTo("target", "main"), 0);
  // The target is unlocked before it is deleted; the item is unlocked for
  // the rename and locked again behind it.
  EXPECT_EQ(fs->calls, (std::vector<std::string>{"delete target", "rename target"}));
  EXPECT_TRUE(fs->locks["target"]);
  EXPECT_STREQ(file.ItemNameText(), "target");
  EXPECT_EQ(file.GetError(), 0);
}

std::vector<std::string> g_events;

TEST(QVFile, ReportErrorEndsAnOpenDrawBracketForTheMessageWindow) {
  SetScreenDrawBracket({[] { return 1; }, [] { g_events.push_back("end"); },
                        [](int argument) { g_events.push_back("begin " + std::to_string(argument)); }});
  SetRunMessageBoxHook([](const char* title, const char* text, int) {
    g_events.push_back(std::string("box ") + title + ": " + text);
    return 0;
  });
  QVFile file;
  file.SetFileSystem(std::make_unique<FakeFileSystem>(false));
  file.SetErrorText("Data ERROR!");
  file.ReportError();
  EXPECT_EQ(g_events, (std::vector<std::string>{"end", "box ERROR!: Data ERROR!", "begin 0"}));
  g_events.clear();
  SetScreenDrawBracket({});
  file.ReportError();
  EXPECT_EQ(g_events, (std::vector<std::string>{"box ERROR!: Data ERROR!"}));
  SetRunMessageBoxHook(nullptr);
  g_events.clear();
}

}  // namespace
