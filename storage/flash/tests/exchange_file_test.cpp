// Exchange files: names, export -> check -> import round trips through the
// home folder, and the import check's refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/break_poll.h"
#include "storage/files/compressable_file_system.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

// The hook is a free function without access to the fixture, so the reply and the call count live
// at namespace scope.
int answer = kStorageAnswerCancel;
int asked = 0;
int Answer(const std::string&) {
  ++asked;
  return answer;
}

class ExchangeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // These variables outlive a single test, so each test starts again from a cancelling answer
    // and a zero count.
    answer = kStorageAnswerCancel;
    asked = 0;
    SetStorageOverwriteHook(Answer);
  }
  void TearDown() override { SetStorageOverwriteHook(nullptr); }

  // Returns the item's bytes, or an empty string when the lookup fails. A missing item and an
  // empty one look alike, so the tests compare against contents that are not empty.
  std::string Item(const char* folder, const char* name) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != kMcsOk) return "";
    // The explicit size keeps zero bytes, which the list data below begins with.
    return std::string(reinterpret_cast<char*>(data), size);
  }

  qvtesting::FlashHome home;
};

// The length is given because the first byte is 0; without it the string would be empty.
const std::string kList("\x00\x01\x02\x03\x10\x20\x30\x40", 8);

TEST_F(ExchangeFiles, FileNames) {
  // The path is the drive prefix, the optional folder, the item name, a suffix for the kind and
  // the extension. Kind 4 gives "-(List)".
  EXPECT_EQ(BuildExchangeFilePath("L1", "", 4), u"\\\\fls0\\L1-(List).qxz");
  EXPECT_EQ(BuildExchangeFilePath("L1", "d", 4), u"\\\\fls0\\d\\L1-(List).qxz");
  // A folder that already ends in a backslash does not get a second one.
  EXPECT_EQ(BuildExchangeFilePath("L1", "d\\", 4), u"\\\\fls0\\d\\L1-(List).qxz");
  // The storage extension .WSX is dropped before the suffix is added.
  EXPECT_EQ(BuildExchangeFilePath("Note1.WSX", "", 1), u"\\\\fls0\\Note1-(Worksheaf).qxz");
  // Indexed by kind, counting the dash and both parentheses: "-(List)" is 7 characters for kind 4
  // and "-(Worksheaf)" is 12 for kind 1. Kinds 0 and 12 have no suffix.
  const int lengths[] = {0, 12, 13, 9, 7, 9, 10, 11, 10, 7, 11, 6, 0};
  for (int kind = 0; kind <= 12; ++kind) EXPECT_EQ(ExchangeSuffixLength(kind), lengths[kind]) << kind;
  EXPECT_EQ(ExchangeKindOfItem(10, nullptr, 0), 4);
  EXPECT_EQ(ExchangeKindOfItem(0, nullptr, 0), kExchangeKindNone);
  EXPECT_EQ(ExchangeKindOfItem(85, nullptr, 0), kExchangeKindNone);
  // For type 71 the item's data decides too: with 2 in the third word it is kind 6, with 3 it
  // cannot be exchanged.
  uint32_t program[4] = {4, 0, 2, 0};
  EXPECT_EQ(ExchangeKindOfItem(71, reinterpret_cast<uint8_t*>(program), 16), 6);
  program[2] = 3;
  EXPECT_EQ(ExchangeKindOfItem(71, reinterpret_cast<uint8_t*>(program), 16), kExchangeKindNone);
}

TEST_F(ExchangeFiles, MainMemoryRoundTrip) {
  ASSERT_EQ(McsStoreItem("main", "L1", 10, 8, kList.data()), kMcsOk);
  // The lock is set before the export so that the record has to carry it.
  ASSERT_EQ(McsLockItem("main", "L1"), kMcsOk);
  ASSERT_EQ(ExportMainMemoryItem("main", "L1", ""), 0);
  ASSERT_TRUE(home.Exists("L1-(List).qxz"));
  // 105 bytes: 2 for the item name, 4 for the folder name, 8 for the data and 91 for the parts
  // that do not vary here.
  EXPECT_EQ(home.Read("L1-(List).qxz").size(), 2u + 4 + 8 + 91);

  const std::u16string path = u"\\\\fls0\\L1-(List).qxz";
  ExchangeImportState state;
  // Starts at -1 so that the 0 below proves the check result was written.
  int32_t check = -1;
  // The result is the destination: 2 for main memory, 1 for storage memory, 0 for a file that
  // cannot be used. The parsed record stays in state.
  EXPECT_EQ(ClassifyExchangeFile(state, path, &check), 2);
  EXPECT_EQ(check, 0);
  EXPECT_EQ(state.record.folder, "main");
  EXPECT_EQ(state.record.item, "L1");
  EXPECT_EQ(state.record.dataLength, 8u);
  EXPECT_EQ(MainMemoryHeaderType(state.record), 10);
  EXPECT_TRUE(MainMemoryHeaderLocked(state.record));

  // Into another folder, which the import makes.
  EXPECT_EQ(ImportExchangeFile(state, "other", path, 0, 2), 0);
  EXPECT_EQ(Item("other", "L1"), kList);
  uint8_t flags = 0;
  McsGetItemFlags("other", "L1", &flags);
  // Only the lock bit is compared, so other flags cannot disturb the test.
  EXPECT_EQ(flags & kMcsItemLocked, kMcsItemLocked);
  // The last argument must be a destination the import knows; 3 is refused.
  EXPECT_EQ(ImportExchangeFile(state, "other", path, 0, 3), kExchangeInvalidSelection);

  // Over the locked original: refused, and the item stays.
  answer = kStorageAnswerOk;
  // The lock wins even though the overwrite question would be answered with OK.
  EXPECT_EQ(ImportMainMemoryItem(state, "main", path), kExchangeLocked);
  EXPECT_EQ(Item("main", "L1"), kList);

  // Over an unlocked item: the answers, then the replacement.
  McsUnlockItem("main", "L1");
  // Different contents of a different length make it visible whether a later import replaced the
  // item.
  McsStoreItem("main", "L1", 10, 4, "abcd");
  answer = kStorageAnswerCancel;
  // Cancel comes back as the "exists" error, while skip comes back as the answer itself, so a
  // caller can tell stopping from going on with the next item.
  EXPECT_EQ(ImportMainMemoryItem(state, "main", path), kExchangeExists);
  answer = kStorageAnswerSkip;
  EXPECT_EQ(ImportMainMemoryItem(state, "main", path), kStorageAnswerSkip);
  EXPECT_EQ(Item("main", "L1"), "abcd");
  answer = kStorageAnswerOk;
  EXPECT_EQ(ImportMainMemoryItem(state, "main", path), 0);
  EXPECT_EQ(Item("main", "L1"), kList);
}

TEST_F(ExchangeFiles, ExportTargets) {
  ASSERT_EQ(McsStoreItem("main", "L1", 10, 8, kList.data()), kMcsOk);
  home.Write("L1-(List).qxz", "old");
  answer = kStorageAnswerSkip;
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", ""), kStorageAnswerSkip);
  answer = kStorageAnswerCancel;
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", ""), kExchangeExists);
  EXPECT_EQ(home.Read("L1-(List).qxz"), "old");
  // Each export onto the existing file asked exactly once.
  EXPECT_EQ(asked, 2);
  answer = kStorageAnswerOk;
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", ""), 0);
  EXPECT_EQ(home.Read("L1-(List).qxz").substr(0, 9), "QVZ.XDATA");

  chmod(home.Host("L1-(List).qxz").c_str(), 0444);
  // The answer is still OK here, so the refusal comes from the file being read-only.
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", ""), kExchangeLocked);
  mkdir(home.Host("d").c_str(), 0755);
  // A folder already holds the name the export needs, and it is reported as a bad name, not as
  // something to overwrite.
  mkdir(home.Host("d/L1-(List).qxz").c_str(), 0755);
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", "d"), kExchangeBadName);

  EXPECT_EQ(ExportMainMemoryItem("main", "none", ""), kExchangeBadData);
  EXPECT_EQ(ExportMainMemoryItem("main", ".L1", ""), kExchangeBadName);
  // Type 200 belongs to no exchange kind, so the item exists but still cannot be exported.
  ASSERT_EQ(McsStoreItem("main", "blob", 200, 4, "abcd"), kMcsOk);
  EXPECT_EQ(ExportMainMemoryItem("main", "blob", ""), kExchangeBadData);
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", std::string(250, 'd')), kExchangeNameTooLong);
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", "..\\x"), kExchangeBadName);  // never outside the home folder

  // This poll reports a break on every call, so both the export and the import below have to stop
  // with the break code.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_EQ(ExportMainMemoryItem("main", "L1", "e"), kExchangeBreak);
  ExchangeImportState state;
  EXPECT_EQ(ImportExchangeFile(state, "main", u"\\\\fls0\\L1-(List).qxz", 0, 2), kExchangeBreak);
  // The poll is not tied to the fixture and would go on interrupting the tests that follow.
  platform::SetBreakPoll(nullptr);
}

// An export onto a symbolic link that leads out of the home folder (or that
// cannot be resolved) is refused with its reason, access denied, which the
// box shows as "Locked or Protected"; the file outside is never written.
TEST_F(ExchangeFiles, ExportOntoALinkIsRefusedWithItsReason) {
  ASSERT_EQ(McsStoreItem("main", "L1", 10, 8, kList.data()), kMcsOk);
  // This file lies outside the home folder and has known contents, so a write through the link
  // would show.
  const std::string outside = home.Outside("kept");
  {
    std::FILE* file = std::fopen(outside.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("kept", file);
    std::fclose(file);
  }
  const std::string link = home.Host("L1-(List).qxz");
  // The targets are an existing file outside, a missing one outside, a device, and the link's own
  // name, which makes a loop that never resolves.
  for (const std::string& target : {outside, home.Outside("missing"), std::string("/dev/null"),
                                    std::string("L1-(List).qxz")}) {
    // symlink fails when the name is taken, so the link from the previous round goes first.
    unlink(link.c_str());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(ExportMainMemoryItem("main", "L1", ""), kExchangeWriteDenied) << target;
    // The refusal comes before the overwrite question: the user is not asked about a file that
    // could not be written anyway.
    EXPECT_EQ(asked, 0) << target;
  }
  // Only the code for display is changed; the export itself returns the more exact reason.
  EXPECT_EQ(ExchangeErrorToShow(kExchangeWriteDenied), kExchangeLocked);
  EXPECT_EQ(ExchangeErrorToShow(kExchangeBadData), kExchangeBadData);
  std::FILE* file = std::fopen(outside.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char text[8] = {};
  // Eight bytes are requested and four arrive, so nothing was added to the file either.
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
  std::fclose(file);
  EXPECT_STREQ(text, "kept");
  struct stat info {};
  // A write through the link to the missing name would have created this file.
  EXPECT_NE(stat(home.Outside("missing").c_str(), &info), 0);
}

TEST_F(ExchangeFiles, StorageFileRoundTrip) {
  const std::string contents = "notebook \x01\x02 contents";
  ASSERT_EQ(FlashCreateFileDefault("main.SHF\\Note1.WSX"), 0);
  // Mode 2 opens for writing and mode 1, used further down, for reading.
  int handle = FlashOpen("main.SHF\\Note1.WSX", 2);
  FlashWrite(handle, contents.data(), static_cast<uint32_t>(contents.size()));
  FlashClose(handle);
  // Bit 1 is the read-only attribute, which must survive the export and the import.
  FlashSetAttributes("main.SHF\\Note1.WSX", 1);
  QVZFlashFileSystem fs(0, 0);
  // The file name comes first here and the folder second, the reverse of ExportStorageFile.
  fs.SetNames("Note1.WSX", "main.SHF");
  ASSERT_EQ(ExportStorageFile("main.SHF", "Note1.WSX", "", fs), 0);
  const std::u16string path = u"\\\\fls0\\Note1-(Worksheaf).qxz";
  ASSERT_TRUE(home.Exists("Note1-(Worksheaf).qxz"));

  ExchangeImportState state;
  EXPECT_EQ(ClassifyExchangeFile(state, path, nullptr), 1);
  EXPECT_TRUE(state.record.storageFile);
  // The last of these four bytes, 0x12, is 18, the same as the length of the path that starts at
  // offset 8.
  EXPECT_EQ(state.record.header.substr(4, 4), std::string("bRW\x12", 4));
  EXPECT_EQ(state.record.header.substr(8), "main.SHF\\Note1.WSX");

  // The record names main.SHF, but the folder argument decides where the file goes.
  EXPECT_EQ(ImportExchangeFile(state, "copy.SHF", path, 0, 1), 0);
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  ASSERT_EQ(FlashGetInfo("copy.SHF\\Note1.WSX", &size, &type, &attributes), 0);
  EXPECT_EQ(size, contents.size());
  EXPECT_EQ(attributes & 1, 1);
  // A read-only target is not replaced.
  answer = kStorageAnswerOk;
  // As in main memory, an OK answer does not override the protection.
  EXPECT_EQ(ImportStorageFile(state, "copy.SHF", path), kExchangeLocked);
  FlashSetAttributes("copy.SHF\\Note1.WSX", 0);
  // Replacing keeps the old file until the new one is whole: no work file is
  // left, and the contents are the new ones.
  handle = FlashOpen("copy.SHF\\Note1.WSX", 2);
  // The write lands after the old contents, so the size grows by 4. That marks the file as
  // changed, and the cancelled import below must leave this size alone.
  FlashWrite(handle, "more", 4);
  FlashClose(handle);
  answer = kStorageAnswerCancel;
  EXPECT_EQ(ImportStorageFile(state, "copy.SHF", path), kExchangeExists);
  FlashGetInfo("copy.SHF\\Note1.WSX", &size, &type, &attributes);
  EXPECT_EQ(size, contents.size() + 4);
  answer = kStorageAnswerOk;
  EXPECT_EQ(ImportStorageFile(state, "copy.SHF", path), 0);
  handle = FlashOpen("copy.SHF\\Note1.WSX", 1);
  std::string read(FlashFileSize(handle), '\0');
  FlashRead(handle, read.data(), static_cast<uint32_t>(read.size()));
  FlashClose(handle);
  EXPECT_EQ(read, contents);
  std::unique_ptr<FlashSearchHandle> search;
  std::string name;
  uint32_t found = 0;
  EXPECT_EQ(FlashFindFirstNoAttributes("copy.SHF\\*", search, &name, &found, &type), 0);
  // A work file left in the folder would turn up here as a second entry.
  EXPECT_EQ(FlashFindNextNoAttributes(search.get(), &name, &found, &type), -2);  // one file only
}

TEST_F(ExchangeFiles, ImportCheckRefusals) {
  std::string header = MainMemoryItemHeader("main", "A", 4, 1, false);
  std::string good = BuildExchangeRecord(false, "main", "A", header, reinterpret_cast<const uint8_t*>("wxyz"), 4);
  ExchangeRecord record;
  // The unchanged record has to pass first, or the refusals below would prove nothing.
  ASSERT_EQ(CheckExchangeRecord(good, record), 0);
  // Any one changed byte is refused.
  for (size_t at = 0; at < good.size(); ++at) {
    // Every round changes a fresh copy, so just one byte differs from the good record.
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] + 1);
    EXPECT_EQ(CheckExchangeRecord(bad, record), kExchangeBadData) << at;
  }
  EXPECT_EQ(CheckExchangeRecord(good.substr(0, good.size() - 1), record), kExchangeBadData);
  // Hexadecimal digits may come in upper case.
  std::string upper = good;
  // These eight digits start at offset 10, and only the case of their letters changes.
  upper.replace(10, 8, "5F4D4353");
  EXPECT_EQ(CheckExchangeRecord(upper, record), 0);

  // Reserved names, short headers and lengths that would wrap.
  std::string reserved = BuildExchangeRecord(false, "main", "PmtBgn", header, nullptr, 0);
  EXPECT_EQ(CheckExchangeRecord(reserved, record), kExchangeBadData);
  std::string shortHeader = BuildExchangeRecord(false, "main", "A", "xyz", nullptr, 0);
  EXPECT_EQ(CheckExchangeRecord(shortHeader, record), kExchangeBadData);
  std::string wrap = good;
  // Offset of the header length, 29: 10 leading bytes, 8 digits, then 2 bytes before each name,
  // with "main" and "A" taking 5 and 2 bytes including their 0 bytes.
  size_t headerLength = 10 + 8 + 2 + 5 + 2 + 2;
  // Added to an offset in 32 bits, such a length would wrap to a small number and slip past a
  // simple end check.
  wrap.replace(headerLength, 8, "ffffffff");
  EXPECT_EQ(CheckExchangeRecord(wrap, record), kExchangeBadData);
  wrap = good;
  // The data length follows the 8 digits and the 49 header bytes, at offset 86.
  wrap.replace(headerLength + 8 + 49, 8, "fffffffe");
  EXPECT_EQ(CheckExchangeRecord(wrap, record), kExchangeBadData);
  // A name with a 0 byte inside, a name without its 0 byte.
  std::string inner = BuildExchangeRecord(false, "main", std::string("A\0B", 3), header, nullptr, 0);
  EXPECT_EQ(CheckExchangeRecord(inner, record), kExchangeBadData);

  home.Write("bad.qxz", reserved);
  ExchangeImportState state;
  EXPECT_EQ(CheckExchangeFile(state, u"\\\\fls0\\bad.qxz"), kExchangeBadData);
  // A missing file gives 0, and the check result may be left out with nullptr.
  EXPECT_EQ(ClassifyExchangeFile(state, u"\\\\fls0\\missing.qxz", nullptr), 0);
}

TEST_F(ExchangeFiles, ImportSpecialCases) {
  // A picture is stored with its bytes.
  std::string header = MainMemoryItemHeader("main", "pic", 4, 77, false);
  home.Write("p.qxz", BuildExchangeRecord(false, "main", "pic", header, reinterpret_cast<const uint8_t*>("abcd"), 4));
  ExchangeImportState state;
  EXPECT_EQ(ImportExchangeFile(state, "main", u"\\\\fls0\\p.qxz", 0, 2), 0);
  EXPECT_EQ(Item("main", "pic"), "abcd");

  // A storage file whose name sends it to main memory is refused there.
  std::string other = BuildExchangeRecord(true, "main.SHF", "data", StorageFileHeader(4, false, "x"),
                                          reinterpret_cast<const uint8_t*>("abcd"), 4);
  home.Write("o.qxz", other);
  ExchangeImportState mismatch;
  EXPECT_EQ(ClassifyExchangeFile(mismatch, u"\\\\fls0\\o.qxz", nullptr), 2);
  EXPECT_EQ(ImportExchangeFile(mismatch, "main", u"\\\\fls0\\o.qxz", 0, 2), kExchangeBadData);

  // Storage names from the file must name one file of the folder.
  for (const char* name : {"..\\x.WSX", "a\\b.WSX"}) {
    std::string fls = StorageFileHeader(1, false, "x");
    home.Write("s.qxz", BuildExchangeRecord(true, "main.SHF", name, fls, reinterpret_cast<const uint8_t*>("z"), 1));
    // A new state for each name, so nothing parsed in the previous round is reused.
    ExchangeImportState storage;
    EXPECT_EQ(ImportExchangeFile(storage, "main.SHF", u"\\\\fls0\\s.qxz", 0, 1), kExchangeBadName) << name;
  }
  // A name with characters hosts refuse is transliterated.
  std::string fls = StorageFileHeader(1, false, "x");
  home.Write("t.qxz", BuildExchangeRecord(true, "main.SHF", "a:b.WSX", fls, reinterpret_cast<const uint8_t*>("z"), 1));
  ExchangeImportState storage;
  EXPECT_EQ(ImportExchangeFile(storage, "main.SHF", u"\\\\fls0\\t.qxz", 0, 1), 0);
  // The colon became an underscore. Only the existence matters here, so no details are requested.
  EXPECT_EQ(FlashGetInfo("main.SHF\\a_b.WSX", nullptr, nullptr, nullptr), 0);
}

}  // namespace
