/*
 * Drives an in-memory file system of folders and files through paths of the form folder\file,
 * checking numeric result codes along with contents. Reads and writes go through a handle that
 * lasts from Open to Close, and while a file is open it can be neither opened again nor deleted.
 * Searches use a separate handle, which the caller owns and gives back on closing. The Flash
 * functions in the last test work on one global file system and answer with codes of their own:
 * closing a file gives 1 from the class but 0 from the function.
 */
#include "storage/files/flash_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/files/flash_functions.h"

namespace {

class FlashFileSystemTest : public ::testing::Test {
 protected:
  // This folder counts as an entry, so it appears in the entry counts and folder searches below.
  void SetUp() override { ASSERT_EQ(fs.CreateFolder("main.SHF"), 0); }

  // Collects all names matching a pattern, and their types on request. FindFirst already delivers
  // the first match, hence the do-while; without a match there is no handle, and the result is
  // empty.
  std::vector<std::string> Search(const std::string& pattern, std::vector<uint8_t>* types = nullptr) {
    std::vector<std::string> names;
    std::string name;
    uint32_t size = 0;
    uint8_t type = 0, attributes = 0;
    auto handle = fs.FindFirst(pattern, &name, &size, &type, &attributes);
    if (handle == nullptr) return names;
    do {
      names.push_back(name);
      if (types != nullptr) types->push_back(type);
    } while (fs.FindNext(handle.get(), &name, &size, &type, &attributes) == 1);
    // Closing takes the handle over, so it is moved in and cannot be used afterwards.
    EXPECT_EQ(fs.FindClose(std::move(handle)), 1);
    return names;
  }

  FlashFileSystem fs;
};

TEST_F(FlashFileSystemTest, NameCheck) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A name may have one dot with an extension of up to three characters. The part before the dot
  // may be empty, as in ".txt", but the extension after a dot may not, as in "ab.".
  const Case cases[] = {{"note.txt", true}, {"notes", true},     {"a.b.txt", false}, {"notes.text", false},
                        {"no*te", false},   {"no?te", false},    {"a\\b", false},    {".txt", true},
                        {"ab.", false},     {"\xEC*b", true}};  // the byte behind a lead byte is not examined
  for (const Case& c : cases) EXPECT_EQ(IsValidFlashName(c.name), c.valid) << c.name;
  // The same kind of bad name gives -3 for a file and -2 for a folder.
  EXPECT_EQ(fs.CreateFile("main.SHF\\a.b.txt", false), -3);
  EXPECT_EQ(fs.CreateFile("main.SHF\\no*te", false), -3);
  EXPECT_EQ(fs.CreateFolder("we?rd"), -2);
}

TEST_F(FlashFileSystemTest, CreatesInNameOrderAndRefusesDuplicates) {
  for (const char* name : {"zeta", "alpha", "Mid", "beta"}) ASSERT_EQ(fs.CreateFile(std::string("main.SHF\\") + name, false), 0);
  EXPECT_EQ(fs.CreateFile("main.SHF\\beta", false), -13);
  EXPECT_EQ(fs.CreateFile("work.SHF\\beta", false), -13);  // missing folder
  EXPECT_EQ(fs.CreateFile("nofolder", false), -2);
  EXPECT_EQ(fs.CreateFolder("main.SHF"), -13);
  // The order is by byte value, not alphabetical: 'M' (0x4D) comes before 'a' (0x61).
  EXPECT_EQ(Search("main.SHF\\*"), (std::vector<std::string>{"Mid", "alpha", "beta", "zeta"}));
  EXPECT_EQ(Search("main.SHF\\?e*"), (std::vector<std::string>{"beta", "zeta"}));
  std::vector<uint8_t> types;
  ASSERT_EQ(fs.CreateFolder("a.SHF"), 0);
  // A pattern without a backslash searches the folders themselves, which are reported with type 5.
  EXPECT_EQ(Search("*", &types), (std::vector<std::string>{"a.SHF", "main.SHF"}));
  EXPECT_EQ(types, (std::vector<uint8_t>{5, 5}));
  // Four files and two folders; the refused creations have added nothing.
  EXPECT_EQ(fs.EntryCount(), 6u);
}

TEST_F(FlashFileSystemTest, EmptyAndOverlongNamesAreRefusedBecauseTheStateFileCannotHoldThem) {
  EXPECT_EQ(fs.CreateFile("main.SHF\\", false), -3);
  EXPECT_EQ(fs.CreateFolder(""), -2);
  EXPECT_EQ(fs.CreateFolder(std::string(256, 'a')), -2);
  // 255 bytes is the longest name accepted; one more is refused above.
  EXPECT_EQ(fs.CreateFolder(std::string(255, 'a')), 0);
}

TEST_F(FlashFileSystemTest, WritesGrowFilesAndReadsStayInside) {
  ASSERT_EQ(fs.CreateFile("main.SHF\\f", false), 0);
  int handle = fs.Open("main.SHF\\f", 1);
  ASSERT_GT(handle, 0);
  const char ten[] = "0123456789";
  EXPECT_EQ(fs.Write(handle, ten, 10, 0), 10);
  EXPECT_EQ(fs.HandleFileSize(handle), 10u);
  // Bytes 8 and 9 are overwritten and two more are added, so the file grows from 10 to 12 and not
  // to 14.
  EXPECT_EQ(fs.Write(handle, "abcd", 4, 8), 4);
  EXPECT_EQ(fs.HandleFileSize(handle), 12u);
  char buffer[12];
  // Reading and writing share one position, which the last write left at 12.
  EXPECT_EQ(fs.Read(handle, buffer, 1), -2);  // the position is at the end
  EXPECT_EQ(fs.Close(handle), 1);
  EXPECT_TRUE(fs.IsModified());
  // Opening again starts at position 0, so the whole file can be read.
  handle = fs.Open("main.SHF\\f", 0);
  EXPECT_EQ(fs.Read(handle, buffer, 12), 12);
  EXPECT_EQ(std::string(buffer, 12), "01234567abcd");
  EXPECT_EQ(fs.Close(handle), 1);
  EXPECT_EQ(fs.Close(handle), 0);  // a closed handle is unknown
  EXPECT_EQ(fs.Read(handle, buffer, 1), -2);
}

TEST_F(FlashFileSystemTest, FullStorageRefusesWritesEvenOverExistingBytes) {
  ASSERT_EQ(fs.CreateFile("main.SHF\\big", false), 0);
  int handle = fs.Open("main.SHF\\big", 1);
  std::vector<uint8_t> bytes(FlashFileSystem::kCapacity - 2, 7);
  ASSERT_EQ(fs.Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), 0), static_cast<int>(bytes.size()));
  EXPECT_EQ(fs.FreeBytes(), 2u);
  // These four bytes would only replace existing ones, yet the length of the write is compared
  // with the 2 bytes free. The next write, of two bytes, just fits.
  EXPECT_EQ(fs.Write(handle, bytes.data(), 4, 0), -4);
  EXPECT_EQ(fs.Write(handle, bytes.data(), 2, 0), 2);
  // Writing past the end would grow the file beyond the capacity.
  EXPECT_EQ(fs.Write(handle, bytes.data(), 1, FlashFileSystem::kCapacity), -4);
  fs.Close(handle);
}

TEST_F(FlashFileSystemTest, OpenModesAndReadOnlyFiles) {
  ASSERT_EQ(fs.CreateFile("main.SHF\\ro", false), 0);
  ASSERT_EQ(fs.SetFileAttributes("main.SHF\\ro", 1), 0);
  EXPECT_EQ(fs.SetFileAttributes("main.SHF\\none", 1), -1);
  // The read-only attribute blocks modes 2, 3 and 131 with -14, while mode 1 below still opens the
  // file.
  for (int mode : {2, 3, 131}) EXPECT_EQ(fs.Open("main.SHF\\ro", mode), -14) << mode;
  int handle = fs.Open("main.SHF\\ro", 1);
  ASSERT_GT(handle, 0);
  // The handle from the line before is still open, so a second open gives -8 whatever its mode.
  EXPECT_EQ(fs.Open("main.SHF\\ro", 0), -8);
  EXPECT_EQ(fs.Open("main.SHF\\none", 0), -1);
  EXPECT_EQ(fs.Open("main.SHF\\b*d", 0), -3);
  EXPECT_EQ(fs.Open("main", 0), -2);
  // An open file is neither deleted nor left dangling with its folder.
  EXPECT_EQ(fs.Delete("main.SHF\\ro"), 0);
  // Deleting the folder would take the open file with it, so it is refused as well.
  EXPECT_EQ(fs.Delete("main.SHF"), 0);
  fs.Close(handle);
  // Only the open handle stood in the way; the read-only attribute does not prevent deletion.
  EXPECT_EQ(fs.Delete("main.SHF\\ro"), 1);
}

// The file system takes ownership of the callback, so the count is kept in the test's own
// variable, where it can still be read.
class CountingCallback : public FlashFileSystemSaveCallback {
 public:
  explicit CountingCallback(int* count) : count_(count) {}
  void Save() override { ++*count_; }

 private:
  int* count_;
};

TEST_F(FlashFileSystemTest, ClosingAnAppendHandleAfterAChangeRunsTheSaveCallback) {
  int saves = 0;
  fs.SetSaveCallback(std::make_unique<CountingCallback>(&saves));
  ASSERT_EQ(fs.CreateFile("main.SHF\\log", false), 0);
  // Creating the file has already marked the file system as modified; clearing the flag leaves
  // only the writes below to count as changes.
  fs.SetModified(false);
  int handle = fs.Open("main.SHF\\log", 1);
  fs.Write(handle, "a", 1, -1);
  fs.Close(handle);
  // A write through a mode 1 handle does not run the callback; only the append handle below does.
  EXPECT_EQ(saves, 0);
  handle = fs.Open("main.SHF\\log", kFlashModeAppend);
  // Position -1 means the handle's current position. An append handle starts at the end, so "b"
  // lands after "a" and the size becomes 2.
  fs.Write(handle, "b", 1, -1);
  fs.Close(handle);
  EXPECT_EQ(saves, 1);
  uint32_t size = 0;
  ASSERT_EQ(fs.GetFileInfo("main.SHF\\log", &size, nullptr, nullptr), 0);
  EXPECT_EQ(size, 2u);
}

TEST_F(FlashFileSystemTest, RenameMovesFilesBetweenFolders) {
  ASSERT_EQ(fs.CreateFolder("work.SHF"), 0);
  ASSERT_EQ(fs.CreateFile("main.SHF\\a", false), 0);
  // Renaming a file to its own name succeeds and is not taken for a duplicate.
  EXPECT_EQ(fs.Rename("main.SHF\\a", "main.SHF\\a"), 0);
  EXPECT_EQ(fs.Rename("main.SHF\\a", "work.SHF\\a"), 0);
  EXPECT_EQ(Search("work.SHF\\*"), std::vector<std::string>{"a"});
  EXPECT_TRUE(Search("main.SHF\\*").empty());
  ASSERT_EQ(fs.CreateFile("main.SHF\\a", false), 0);
  EXPECT_EQ(fs.Rename("main.SHF\\a", "work.SHF\\a"), -13);
  EXPECT_EQ(fs.Rename("main.SHF\\missing", "work.SHF\\b"), -2);
  EXPECT_EQ(fs.Rename("main.SHF\\a", "none.SHF\\b"), -2);
  // A folder cannot be renamed to a file path. An existing folder as the target also gives -2,
  // whereas an existing file as the target gives -13.
  EXPECT_EQ(fs.Rename("main.SHF", "work.SHF\\b"), -2);
  EXPECT_EQ(fs.Rename("main.SHF", "work.SHF"), -2);
  EXPECT_EQ(fs.Rename("main.SHF", "aaa.SHF"), 0);
  EXPECT_EQ(Search("*"), (std::vector<std::string>{"aaa.SHF", "work.SHF"}));
}

TEST_F(FlashFileSystemTest, SearchRestartsWhenTheLastFoundFileIsGone) {
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(fs.CreateFile(std::string("main.SHF\\") + name, false), 0);
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  auto handle = fs.FindFirst("main.SHF\\*", &name, &size, &type, &attributes);
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(fs.FindNext(handle.get(), &name, &size, &type, &attributes), 1);
  EXPECT_EQ(name, "b");
  // The search stands on "b". With that file gone its place is lost, so the next step starts over
  // at "a" instead of going on to "c".
  ASSERT_EQ(fs.Delete("main.SHF\\b"), 1);
  ASSERT_EQ(fs.FindNext(handle.get(), &name, &size, &type, &attributes), 1);
  EXPECT_EQ(name, "a");
  EXPECT_EQ(fs.FindFirst("main.SHF\\*", nullptr, &size, &type, &attributes), nullptr);
}

TEST_F(FlashFileSystemTest, ExistsIsTrueForFolderNamesOnly) {
  ASSERT_EQ(fs.CreateFile("main.SHF\\a", false), 0);
  EXPECT_EQ(fs.Exists("main.SHF"), 1);
  EXPECT_EQ(fs.Exists("MAIN.SHF"), 0);
  EXPECT_EQ(fs.Exists("main.SHF\\a"), 0);
  EXPECT_EQ(fs.Exists("work.SHF"), 0);
}

TEST_F(FlashFileSystemTest, EntryLimit) {
  // 65,535 entries spread over 256 folders of 255 files each.
  FlashFileSystem many;
  // Each full folder adds 256 entries, itself included. 255 of them make 65,280, so the last
  // folder gets only 254 files before the count reaches 65,535.
  for (uint32_t f = 0; f < 256; ++f) {
    std::string folder = "f" + std::to_string(f) + ".SHF";
    ASSERT_EQ(many.CreateFolder(folder), 0);
    for (uint32_t i = 0; i < 255 && many.EntryCount() < FlashFileSystem::kMaxEntries; ++i)
      ASSERT_EQ(many.CreateFile(folder + "\\" + std::to_string(i), false), 0);
  }
  ASSERT_EQ(many.EntryCount(), FlashFileSystem::kMaxEntries);
  EXPECT_EQ(many.CreateFolder("g.SHF"), -12);
  // The duplicate check comes before the limit, so an existing name still gives -13 when the file
  // system is full.
  EXPECT_EQ(many.CreateFolder("f0.SHF"), -13);
  EXPECT_EQ(many.CreateFile("f0.SHF\\x", false), -12);
  // Passing true allows one file beyond the limit; the next one is refused even so.
  EXPECT_EQ(many.CreateFile("f0.SHF\\x", true), 0);
  EXPECT_EQ(many.CreateFile("f0.SHF\\y", true), -12);
}

TEST(FlashFunctions, WorkOnTheGlobalFileSystem) {
  // The global file system outlives a test, so it is cleared here and again at the end.
  FlashGetFileSystem().ClearFolders();
  ASSERT_EQ(FlashCreateFolder("main.SHF"), 0);
  ASSERT_EQ(FlashCreateFileDefault("main.SHF\\f"), 0);
  int handle = FlashOpen("main.SHF\\f", 1);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(FlashWrite(handle, "abc", 3), 3);
  EXPECT_EQ(FlashFileSize(handle), 3u);
  EXPECT_EQ(FlashClose(handle), 0);
  EXPECT_EQ(FlashClose(handle), -2);
  EXPECT_EQ(FlashFreeBytes(), FlashFileSystem::kCapacity - 3);
  EXPECT_EQ(FlashDelete("main.SHF\\none"), -2);
  std::unique_ptr<FlashSearchHandle> search;
  std::string name;
  uint32_t size = 0;
  uint8_t type = 0;
  EXPECT_EQ(FlashFindFirstNoAttributes("main.SHF\\*", search, &name, &size, &type), 0);
  EXPECT_EQ(name, "f");
  EXPECT_EQ(FlashFindNextNoAttributes(search.get(), &name, &size, &type), -2);
  EXPECT_EQ(FlashFindClose(search), 0);
  // The search handle is passed by reference; the first close uses it up, and a second one gives
  // -2.
  EXPECT_EQ(FlashFindClose(search), -2);
  EXPECT_EQ(FlashEntryCount(), 2u);
  FlashGetFileSystem().ClearFolders();
}

}  // namespace
