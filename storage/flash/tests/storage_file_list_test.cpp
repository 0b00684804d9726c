// The storage file list: allocation, patterns, the packed size display, the
// listing test and short names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "storage/flash/screens/storage_file_list.h"
#include "testing/flash_home.h"

namespace {

uint32_t largestAllowed = 0;
void* Limited(size_t count, size_t size) { return count <= largestAllowed ? std::calloc(count, size) : nullptr; }

std::string Fields(uint32_t flags) {
  std::string out;
  for (int field = 5; field >= 0; --field) {
    uint8_t value = SizeField(flags, field);
    out += value == kSizeFieldBlank ? '_' : value == kSizeUnitK ? 'K' : value == kSizeUnitM ? 'M'
                                          : value == kSizeUnitG ? 'G' : static_cast<char>('0' + value);
  }
  return out;
}

TEST(StorageFileList, Allocation) {
  FileListRecord record;
  ResetListRecord(record, 3);
  EXPECT_EQ(record.kind, 3);
  EXPECT_EQ(record.positions[5], 0xFFFF);
  EXPECT_EQ(AllocListEntries(record), 201u);
  FreeListEntries(record);
  EXPECT_EQ(record.entries, nullptr);
  largestAllowed = 60;  // room for 51 entries and the 9 spare ones
  SetFileListAllocator(Limited);
  EXPECT_EQ(AllocListEntries(record), 51u);
  FreeListEntries(record);
  largestAllowed = 0;
  EXPECT_EQ(AllocListEntries(record), 0u);
  SetFileListAllocator(nullptr);
}

TEST(StorageFileList, Patterns) {
  struct Case {
    int device;
    std::u16string path, result;
  } cases[] = {{2, u"\\\\fls0\\d\\x", u"\\\\fls0\\d\\*.qvz"}, {8, u"\\\\fls0\\", u"\\\\fls0\\*.wsx"},
               {9, u"\\\\fls0\\a", u"\\\\fls0\\*.q2p"},      {10, u"\\\\fls0\\a", u"\\\\fls0\\*.q2b"},
               {11, u"\\\\fls0\\a", u"\\\\fls0\\*.csv"},     {0, u"\\\\fls0\\a", u"\\\\fls0\\*.*"},
               {2, u"", u""}};
  for (Case& c : cases) {
    SetListPattern(c.device, c.path);
    EXPECT_EQ(c.path, c.result) << c.device;
  }
}

TEST(StorageFileList, SizeDigits) {
  struct Row {
    uint32_t size;
    std::string fields;
  } rows[] = {{0, "_____0"},           {7, "_____7"},          {9999, "_9999"},  {10000, "___9K"},
              {12345, "___12K"},       {1048575, "_1023K"},     {1048576, "____1M"}, {1u << 30, "____1G"},
              {4294967295u, "____3G"}, {1010 * 1024, "_1010K"}};
  for (const Row& row : rows) {
    uint32_t flags = kFileListFolderBit;
    FormatSizeDigits(flags, row.size);
    EXPECT_EQ(Fields(flags), std::string(6 - row.fields.size(), '_') + row.fields) << row.size;
    EXPECT_EQ(flags & kFileListFolderBit, kFileListFolderBit);
  }
}

TEST(StorageFileList, ShortNames) {
  FileListRecord record;
  ResetListRecord(record, 0);
  ASSERT_GT(AllocListEntries(record), 3u);
  record.count = 3;
  std::strcpy(record.entries[0].displayName, "ABCDEFGHIJ.TXT");
  std::strcpy(record.entries[1].displayName, "ABCDEFGH.TXT");
  std::strcpy(record.entries[2].displayName, "NOEXTENSIONNAME");
  std::u16string out;
  MakeShortName(record, 0, out);
  EXPECT_EQ(out, u"ABCDEF~1.TXT");
  std::memcpy(record.entries[2].shortName, "ABCDEF~1.TXT", 12);
  MakeShortName(record, 0, out);
  EXPECT_EQ(out, u"ABCDEF~2.TXT");
  MakeShortName(record, 1, out);
  EXPECT_EQ(out, u"ABCDEFGH.TXT");
  MakeShortName(record, 2, out);
  EXPECT_EQ(out, u"NOEXTE~1");
  EXPECT_EQ(HasNonPrintable("abc"), 0);
  EXPECT_EQ(HasNonPrintable(""), 0);
  EXPECT_EQ(HasNonPrintable("a\x7f"), 1);
  FreeListEntries(record);
}

TEST(StorageFileList, AcceptEntries) {
  qvtesting::FlashHome home;
  home.Write("a.txt", "1");
  home.Write("ro.txt", "1");
  chmod(home.Host("ro.txt").c_str(), 0444);
  mkdir(home.Host("dir").c_str(), 0755);
  FileListRecord record;
  ResetListRecord(record, 0);
  ASSERT_GT(AllocListEntries(record), 4u);
  const std::u16string folder = u"\\\\fls0";
  EXPECT_EQ(AcceptListEntry(record, 0, folder, u"a.txt", 0, 0), 1);
  std::strcpy(record.entries[0].displayName, "a.txt");
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"ro.txt", 0, 0), 1);
  EXPECT_EQ(record.entries[1].flags & kFileListReadOnlyBit, kFileListReadOnlyBit);
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"dir", 0, 0), 0);
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"dir", 1, 0), 1);
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"a.txt", 1, 0), 0);
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"missing", 0, 0), 0);
  // The same name as an earlier entry is not listed again.
  EXPECT_EQ(AcceptListEntry(record, 1, folder, u"a.txt", 0, 0), 0);
  FreeListEntries(record);
}

}  // namespace
