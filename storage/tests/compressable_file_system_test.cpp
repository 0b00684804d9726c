// The compressable file systems: main-memory items and storage files as the
// object stream reaches them, their names, locks and error texts, and the
// generated error tables being current.
#include <gtest/gtest.h>

#include "testing/generator_check.h"

#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "storage/files/compressable_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

TEST(MainMemoryFileSystem, WritingReservesWholeWordsAndStopsAtTheirEnd) {
  McsInitArena();
  QVZMCSFileSystem fs(0, 0);
  fs.SetNames("doc", "main");
  fs.OpenItem(1, 10);
  ASSERT_EQ(fs.ErrorCode(), 0);
  uint32_t size = 0;
  uint8_t type = 0;
  ASSERT_EQ(McsFindItem("main", "doc", &type, nullptr, nullptr, &size), 0);
  // The 10 bytes asked for are rounded up to three words of 4.
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(type, kQVDefaultItemType);
  // One byte more than the 12 reserved: the call returns 0 and records error 19, yet the 12 bytes
  // that fit are stored, as the read back below shows.
  EXPECT_EQ(fs.Write("0123456789abc", 13), 0);
  EXPECT_EQ(fs.ErrorCode(), 19);
  char back[12] = {};
  McsReadItemData("main", "doc", 0, 12, back);
  EXPECT_EQ(std::string(back, 12), "0123456789ab");

  // Reading 0 bytes is an error here; beyond the data too.
  QVZMCSFileSystem reader(9, 1);
  reader.SetNames("doc", "main");
  reader.OpenItem(0, 0);
  EXPECT_EQ(reader.Read(back, 0), 0);
  EXPECT_EQ(reader.ErrorCode(), 25);
}

TEST(MainMemoryFileSystem, WrongTypeAndLockedItemsAreRefused) {
  McsInitArena();
  ASSERT_EQ(McsStoreItem("main", "pic", 77, 4, "abcd"), 0);
  // Type 9 does not match the stored 77, so opening for writing must fail before the item is
  // replaced; its size of 4 afterwards proves that it was left alone.
  QVZMCSFileSystem fs(9, 0);
  fs.SetNames("pic", "main");
  fs.OpenItem(1, 40);
  EXPECT_EQ(fs.ErrorCode(), 51);
  uint32_t size = 0;
  McsFindItem("main", "pic", nullptr, nullptr, nullptr, &size);
  EXPECT_EQ(size, 4u);

  // The type matches this time, which leaves the lock as the only reason for a refusal.
  QVZMCSFileSystem locked(77, 0);
  locked.SetNames("pic", "main");
  EXPECT_EQ(locked.SetLocked(1), 0);
  int flag = 0;
  EXPECT_EQ(locked.GetLocked(&flag), 0);
  EXPECT_EQ(flag, 1);
  locked.OpenItem(1, 40);
  EXPECT_EQ(locked.ErrorCode(), 50);
  QVString text;
  locked.GetErrorText(text);
  EXPECT_EQ(std::string(text.Text()), "Locked or Protected");
}

// As the shell checks names: one that "system" holds is reserved (35).
int32_t RefuseSystemNames(const char* name) {
  return McsFindItem("system", name, nullptr, nullptr, nullptr, nullptr) == 0 ? 35 : 0;
}

// A fresh main memory with the folder "system" under the shell's name check.
void FreshMemoryUnderTheShellsNameCheck() {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  ShellItemHooks hooks;
  hooks.normalizeVariableName = RefuseSystemNames;
  SetShellItemHooks(hooks);
}

TEST(MainMemoryFileSystem, ItemsOfTheirOwnFolderOpenUnderTheShellsNameCheck) {
  FreshMemoryUnderTheShellsNameCheck();
  // Stored directly in "system", which makes "finance" a name the hook answers with 35.
  ASSERT_EQ(McsStoreItem("system", "finance", 78, 4, "abcd"), 0);
  QVZMCSFileSystem reader(78, 1);
  reader.SetNames("finance", "system");
  reader.OpenItem(0, 0);
  // The hook would refuse this name, but the item already lies in the folder being opened.
  EXPECT_EQ(reader.ErrorCode(), 0);
  char back[4] = {};
  EXPECT_NE(reader.Read(back, 4), 0);
  EXPECT_EQ(std::string(back, 4), "abcd");
  // A new item of another folder under such a name is still refused.
  QVZMCSFileSystem writer(78, 0);
  writer.SetNames("finance", "main");
  writer.OpenItem(1, 4);
  EXPECT_EQ(writer.ErrorCode(), 35);
  SetShellItemHooks(ShellItemHooks{});
}

// A rename that main memory has no room for (the move copies the item)
// leaves the file on its own item, a name the shell reserves included.
TEST(MainMemoryFileSystem, ARenameWithoutRoomKeepsTheFileOnItsItem) {
  FreshMemoryUnderTheShellsNameCheck();
  ASSERT_EQ(McsStoreItem("system", "PictSave", 78, 400, nullptr), 0);
  const uint32_t free = McsGetFreeBytes(nullptr);
  // Leaves at most 220 bytes free, too few for a second copy of the 400-byte item. The free size
  // is taken after PictSave is stored, so that item is already accounted for.
  ASSERT_EQ(McsStoreItem("main", "fill", 3, free - 200 - 20, nullptr), 0);
  QVReadMCSFile file("PictSave", "system", 78);
  EXPECT_EQ(file.RenameTo("PPLoad", "system"), kMcsMoveNoRoom);
  EXPECT_EQ(std::string(file.ItemNameText()), "PictSave");
  EXPECT_EQ(std::string(file.FolderNameText()), "system");
  // The two checks have opposite senses: ItemExists is nonzero when the item is there, while
  // McsFindItem returns 0 when it finds one.
  EXPECT_NE(file.ItemExists(), 0);
  EXPECT_NE(McsFindItem("system", "PPLoad", nullptr, nullptr, nullptr, nullptr), 0);
  SetShellItemHooks(ShellItemHooks{});
}

TEST(MainMemoryFileSystem, AStreamReadsBackAfterItsItemMoved) {
  McsInitArena();
  QVWriteMCSFile writer("doc", "main", 0);
  // The same loop runs twice: the first pass only counts, Open creates the item with that count,
  // and the second pass stores. Both must write the same values or the size would not fit.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    for (uint32_t i = 0; i < 100; ++i) writer.WriteU32(i);
  }
  ASSERT_TRUE(writer.IsOk());
  QVReadMCSFile reader("doc", "main", 0);
  // One value is read before the move, so that the reader already stands inside the data when the
  // item shifts.
  EXPECT_EQ(reader.ReadU32(), 0u);
  // Another item in a folder before "main" moves the data up.
  ASSERT_EQ(McsStoreItem("system", "grow", 1, 400, nullptr), 0);
  reader.Reacquire();
  // Reading goes on with the second value, so Reacquire must find the new place and keep the
  // position.
  for (uint32_t i = 1; i < 100; ++i) ASSERT_EQ(reader.ReadU32(), i);
  EXPECT_TRUE(reader.IsOk());
}

// The storage file system is shared by the whole process, so folders are cleared both before and
// after each test.
class StorageFileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    FlashGetFileSystem().ClearFolders();
    ASSERT_EQ(FlashCreateFolder("docs.SHF"), 0);
  }
  void TearDown() override { FlashGetFileSystem().ClearFolders(); }
};

TEST_F(StorageFileSystem, NamesNeedFiveCharactersAndAnOrdinaryOneBeforeWildcards) {
  QVZFlashFileSystem fs(0, 0);
  struct Case {
    const char* name;
    int32_t result;
  };
  // "a.txt" has exactly five characters and passes, while "abcd" is one short. A wildcard is
  // refused in first place but accepted after "ab". Three blanks before the dot fail, two blanks
  // and a letter pass, and the last name is refused with its 31 characters.
  const Case cases[] = {{"a.txt", 0},    {"abcd", -2},   {"*abcde", -2}, {"ab*cde", 0},
                        {"   .txt", -2}, {"  x.txt", 0}, {"", -2},       {"abcdefghijklmnopqrstuvwxyz12345", -2}};
  for (const Case& c : cases) EXPECT_EQ(fs.CheckItemName(c.name), c.result) << c.name;
}

TEST_F(StorageFileSystem, StreamRoundTripRenameAndLockedMove) {
  {
    // The inner scope destroys the writer before the reader opens the same file.
    QVWriteFlashFile writer("notes.xcp", "docs.SHF", 0);
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) writer.Open();
      // Mode switches belong to both passes, so that the mode bytes and the compressed size are
      // counted exactly as they are stored.
      writer.WriteCompressionMode(3);
      // The values repeat every 7 numbers, or 28 bytes, which gives the compressor matches to
      // find. At 1200 bytes the data also exceeds one 449-byte load.
      for (uint32_t i = 0; i < 300; ++i) writer.WriteU32(i % 7);
      writer.WriteCompressionMode(0);
    }
    ASSERT_TRUE(writer.IsOk());
  }
  {
    QVReadFlashFile reader("notes.xcp", "docs.SHF");
    reader.ReadCompressionMode();
    for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(reader.ReadU32(), i % 7);
    // The closing mode byte was written while compression was on, so it is decoded like the data
    // before it.
    reader.ReadCompressionMode();
    EXPECT_TRUE(reader.IsOk());
  }
  QVFile file;
  file.SetFileSystem(std::make_unique<QVZFlashFileSystem>(0, 0));
  file.SetNames("notes.xcp", "docs.SHF");
  // Renaming a file to the name it already has succeeds.
  EXPECT_EQ(file.Rename("notes.xcp", "docs.SHF"), 0);
  ASSERT_EQ(file.SetLocked(1), 0);
  // The file is locked at this point, yet the move to another folder succeeds. The checks below
  // show that the old path is gone and that the lowest attribute bit is still set.
  EXPECT_EQ(file.Rename("moved.xcp", "other.SHF"), 0);
  EXPECT_EQ(FlashExists("docs.SHF\\notes.xcp"), 0);
  uint8_t attributes = 0;
  uint32_t size = 0;
  ASSERT_EQ(FlashGetInfo("other.SHF\\moved.xcp", &size, nullptr, &attributes), 0);
  EXPECT_EQ(attributes & 1, 1);
  EXPECT_GT(size, 0u);

  QVReadFlashFile missing("gone.xcp", "docs.SHF");
  // Reading from a file that does not exist gives 0, which is also a valid value; only the error
  // code tells the two apart.
  EXPECT_EQ(missing.ReadU32(), 0u);
  EXPECT_EQ(missing.GetError(), -1);
  QVString text;
  missing.GetErrorText(text);
  EXPECT_EQ(std::string(text.Text()), "Not Found");
}

TEST(FileErrorTables, GeneratedFileIsCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_file_error_tables.py", "storage/generated/file_error_table_data.h");
}

}  // namespace
