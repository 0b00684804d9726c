// Exported-data records stored into the running calculator: where each one
// goes, the application chosen or the install box, refusals that change
// nothing, and the re-export when the item is saved again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exchange/exported_data_file.h"
#include "exchange/exported_data_import.h"
#include "exchange/reexport.h"
#include "guikit/core/destroy_processing.h"
#include "platform/files/files.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "testing/flash_home.h"

namespace exchange {
namespace {

// Filled by RecordBox, a plain function that cannot reach the fixture. Tests clear it just before
// the step whose boxes they count.
std::vector<std::string> g_boxes;
// Runs in place of a real box, so no test waits for a user. The style is ignored and every box
// gets the same answer.
uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  g_boxes.push_back(std::string(title) + ": " + text);
  return 1002;
}

// Registering this is enough to make an application count as present. It does nothing when called,
// so the tests judge a start by the current index and the pending file.
void NoApplication(PegPresentationManager*) {}

// Returns a copy, so a value read before an import can be compared with one read after it. An
// empty string stands for an item that was not found.
std::string Item(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != kMcsOk) return "";
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The header is made from the same folder, name and size as the fields, so the record agrees with
// itself until a test spoils one part of it.
ExportedDataRecord Variable(const std::string& folder, const std::string& name, uint8_t type, const std::string& data) {
  ExportedDataRecord record;
  record.tag = kExchangeTagMainMemory;
  record.folder = folder;
  record.name = name;
  record.header = MainMemoryItemHeader(folder, name, static_cast<uint32_t>(data.size()), type, false);
  record.data = data;
  return record;
}

// Here the header carries the joined path, such as main.SHF\Note1.WSX, while the record keeps
// folder and name apart.
ExportedDataRecord Notebook(const std::string& folder, const std::string& name, const std::string& data) {
  ExportedDataRecord record;
  record.tag = kExchangeTagStorage;
  record.folder = folder;
  record.name = name;
  record.header = StorageFileHeader(static_cast<uint32_t>(data.size()), false, folder + "\\" + name);
  record.data = data;
  return record;
}

// The length must be given: the first byte is zero, so without it the string would be empty.
const std::string kSeven("\0\0\0\x07", 4);

// Applications, box runner, pending file, origin and hook are process-wide, so they are set before
// and reset after each test.
class ExportedDataImport : public ::testing::Test {
 protected:
  // The hook is live from here on, but with the origin forgotten a save does nothing until a test
  // remembers one.
  void SetUp() override {
    shell::InstallSystemShell();
    shell::ResetApplications();
    shell::SetBoxRunner(RecordBox);
    g_boxes.clear();
    PegResetRestartState();
    ForgetExportedDataOrigin();
    InstallExportedDataReexport();
  }
  // The hook and RecordBox would otherwise stay in force for whatever runs next in the same
  // program.
  void TearDown() override {
    SetExportToExchangeFileHook(nullptr);
    shell::SetBoxRunner(nullptr);
    shell::ResetApplications();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    PegResetRestartState();
    ForgetExportedDataOrigin();
  }
  qvtesting::FlashHome home_;
};

// Where a record goes, which application it starts or what the box says.
TEST_F(ExportedDataImport, WhereItemsGoAndWhatFollows) {
  // Each row ends one of two ways: a box text with appIndex 0, or no box and the index of the
  // application that starts.
  struct Case {
    const char* what;
    ExportedDataRecord record;
    const char* application;  // registered for the case, or null
    const char* folder;       // where the item is found afterwards
    int32_t appIndex;
    const char* box;  // the install box, or null when the application starts
  };
  const std::string memoryData(16, '\x01');  // no spreadsheet signature
  // Three rows change folder and end in main: the name too long for a folder, the summary of
  // system, and the work folder. Type 71 appears twice to show that registration decides: with
  // PROGRAM registered it gives index 13 and no box, without it index 0 and the install box.
  const std::vector<Case> cases = {
      {"integer in main", Variable("main", "A", 3, kSeven), nullptr, "main", 0,
       "Veltrane Manager: Install Integer \"A\" to \"main\""},
      {"a new user folder", Variable("mine", "B", 3, kSeven), nullptr, "mine", 0,
       "Veltrane Manager: Install Integer \"B\" to \"mine\""},
      {"a folder that cannot be made", Variable("far too long name", "C", 3, kSeven), nullptr, "main", 0,
       "Veltrane Manager: Install Integer \"C\" to \"main\""},
      {"an application's document of system goes back there", Variable("system", "VFSave", 78, memoryData),
       nullptr, "system", 0, "Veltrane Manager: Install Mem \"VFSave\" to \"system\""},
      {"the summary of system", Variable("system", "summary", 3, kSeven), nullptr, "main", 0,
       "Veltrane Manager: Install Integer \"summary\" to \"main\""},
      {"work folder", Variable("@APLWORK", "D", 3, kSeven), nullptr, "main", 0,
       "Veltrane Manager: Install Integer \"D\" to \"main\""},
      {"memory data without the spreadsheet signature", Variable("main", "M", 78, memoryData), "SHEET", "main", 0,
       "Veltrane Manager: Install Mem \"M\" to \"main\""},
      {"program, Program in this build", Variable("main", "P", 71, kSeven), "PROGRAM", "main", 13, nullptr},
      {"program, no Program in this build", Variable("main", "Q", 71, kSeven), nullptr, "main", 0,
       "Veltrane Manager: Install Program \"Q\" to \"main\""},
      {"geometry", Variable("main", "G", 84, kSeven), "GEOM", "main", 7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Registrations would otherwise carry over: PROGRAM from the row for P would still be there
    // for Q, which needs it absent.
    shell::ResetApplications();
    if (c.application != nullptr) shell::RegisterApplication(shell::ApplicationIndexOf(c.application), NoApplication);
    // A row that starts an application leaves its index current, while the box rows expect the
    // icon menu's index to be unchanged.
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    g_boxes.clear();
    PegResetRestartState();
    // Read before the import and compared after it, since storing an item must leave this setup
    // item of system alone.
    const std::string setup = Item("system", "StupFLG1");
    // The import writes the final folder and the application index into the record, so it gets a
    // copy and the row keeps the data to compare with.
    ExportedDataRecord record = c.record;
    ASSERT_TRUE(ImportExportedData(record));
    EXPECT_EQ(record.folder, c.folder);
    EXPECT_EQ(record.appIndex, c.appIndex);
    EXPECT_EQ(Item(c.folder, record.name.c_str()), c.record.data);
    EXPECT_EQ(Item("system", "StupFLG1"), setup);
    // The import has only stored the item and chosen the index. This second step shows the box or
    // starts the application, so boxes and pending file are checked after it.
    EXPECT_TRUE(FinishExportedDataOpen(record));
    if (c.box != nullptr) {
      EXPECT_EQ(g_boxes, std::vector<std::string>{c.box});
      EXPECT_EQ(shell::CurrentApplicationIndex(), shell::kIconMenuIndex);
    } else {
      EXPECT_TRUE(g_boxes.empty());
      EXPECT_EQ(shell::CurrentApplicationIndex(), c.appIndex);
      // The started application learns what to open from this pair, folder first and name second:
      // "main" and "P" for the program row.
      ASSERT_NE(PegGetPendingFileFirst(), nullptr);
      EXPECT_STREQ(PegGetPendingFileFirst(), c.folder);
      EXPECT_STREQ(PegGetPendingFileSecond(), record.name.c_str());
    }
  }
}

TEST_F(ExportedDataImport, NotebookFilesGoToTheStorageMemory) {
  shell::RegisterApplication(shell::ApplicationIndexOf("WORKSHF"), NoApplication);
  ExportedDataRecord record = Notebook("main.SHF", "Note1.WSX", "notebook bytes");
  ASSERT_TRUE(ImportExportedData(record));
  EXPECT_EQ(record.appIndex, 2);
  std::string contents;
  ASSERT_TRUE(ReadStorageFile("main.SHF\\Note1.WSX", contents));
  EXPECT_EQ(contents, "notebook bytes");
  // Again with other contents: the file is replaced.
  record = Notebook("main.SHF", "Note1.WSX", "second");
  // The same path is imported twice, so an existing file must be no reason to refuse.
  ASSERT_TRUE(ImportExportedData(record));
  ASSERT_TRUE(ReadStorageFile("main.SHF\\Note1.WSX", contents));
  EXPECT_EQ(contents, "second");
  EXPECT_TRUE(FinishExportedDataOpen(record));
  EXPECT_STREQ(PegGetPendingFileSecond(), "Note1.WSX");
}

// Refused records change nothing: the old item or file stays as it was.
TEST_F(ExportedDataImport, RefusalsChangeNothing) {
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, kSeven.data()), kMcsOk);
  ASSERT_EQ(McsStoreItem("main", "ABCDEFGH", 3, 4, kSeven.data()), kMcsOk);
  // The baseline for the check after the four refusals, where an equal count shows that none of
  // them left anything behind in main memory.
  const uint32_t free = McsGetFreeBytes(nullptr);
  // Eight bytes more than are free, so it cannot fit. The check below shows that the old A was not
  // given up to make room.
  ExportedDataRecord tooLarge = Variable("main", "A", 3, std::string(free + 8, '\0'));
  EXPECT_FALSE(ImportExportedData(tooLarge));
  EXPECT_EQ(Item("main", "A"), kSeven);
  ExportedDataRecord untagged = Variable("main", "A", 3, std::string(4, '\x02'));
  // Everything else in the record is good, so only the missing tag can cause the refusal.
  untagged.tag = 0;
  EXPECT_FALSE(ImportExportedData(untagged));
  // Main memory keeps 8 bytes of a name: "ABCDEFGHX" would replace "ABCDEFGH".
  ExportedDataRecord longName = Variable("main", "ABCDEFGHX", 3, std::string(4, '\x02'));
  EXPECT_FALSE(ImportExportedData(longName));
  EXPECT_EQ(Item("main", "ABCDEFGH"), kSeven);
  ExportedDataRecord shortHeader = Variable("main", "A", 3, std::string(4, '\x02'));
  // Folder, name and data stay valid, so the refusal has to come from the cut header alone.
  shortHeader.header.resize(40);
  EXPECT_FALSE(ImportExportedData(shortHeader));
  EXPECT_EQ(Item("main", "A"), kSeven);
  EXPECT_EQ(McsGetFreeBytes(nullptr), free);

  // A wildcard character, the parent folder and an empty name: none may become part of a storage
  // path.
  for (const char* name : {"a*b.WSX", "..", ""}) {
    ExportedDataRecord bad = Notebook("main.SHF", name, "x");
    EXPECT_FALSE(ImportExportedData(bad)) << name;
  }
  // The backslash inside the folder would make a path two folders deep.
  ExportedDataRecord nested = Notebook("main.SHF\\inner", "N.WSX", "x");
  EXPECT_FALSE(ImportExportedData(nested));
  EXPECT_FALSE(FlashExists("main.SHF\\inner\\N.WSX"));
  // The import reports a refusal by its result alone, without a box, and a refused record does not
  // become the origin, whose tag stays 0.
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(CurrentExportedDataOrigin().tag, 0u);
}

// After an open, saving the same item rewrites its file; other items, and
// items not opened from a file, touch no file.
TEST_F(ExportedDataImport, SavingTheOpenedItemRewritesItsFile) {
  const std::string path = home_.Outside("A.qxz");
  ASSERT_TRUE(WriteExportedDataFile(path, kExchangeTagMainMemory, "main", "A",
                                    MainMemoryItemHeader("main", "A", 4, 3, false), kSeven));
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(path, before));

  // Never opened: nothing is written.
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, "\0\0\0\x09"), kMcsOk);
  // Storing an item does not run the hook. This call plays the application's part after a save,
  // with the item before the folder.
  ExportToExchangeFile("A", "main", kExchangeTagMainMemory);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, before);

  ExportedDataRecord record;
  ASSERT_TRUE(ReadExportedDataFile(record, path));
  ASSERT_TRUE(ImportExportedData(record));
  // Done after the import, when the record holds the folder the item really went to, because later
  // saves are compared with the origin exactly.
  RememberExportedDataOrigin(path, record);

  const std::string nine("\0\0\0\x09", 4);
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, nine.data()), kMcsOk);
  ASSERT_EQ(McsStoreItem("main", "B", 3, 4, nine.data()), kMcsOk);
  ASSERT_EQ(McsCreateFolder("other", nullptr), kMcsOk);
  ASSERT_EQ(McsStoreItem("other", "A", 3, 4, nine.data()), kMcsOk);
  // These three saves each differ from the origin in one part: the name, the folder, then the tag.
  // The stored value is nine while the file holds seven, so a wrong rewrite would show in its
  // bytes.
  ExportToExchangeFile("B", "main", kExchangeTagMainMemory);
  ExportToExchangeFile("A", "other", kExchangeTagMainMemory);
  ExportToExchangeFile("A", "main", kExchangeTagStorage);
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, before);

  ExportToExchangeFile("A", "main", kExchangeTagMainMemory);
  ExportedDataRecord again;
  ASSERT_TRUE(ReadExportedDataFile(again, path));
  EXPECT_EQ(again.data, nine);
  EXPECT_EQ(again.header, MainMemoryItemHeader("main", "A", 4, 3, false));

  // Once forgotten, saves write nothing.
  ForgetExportedDataOrigin();
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, kSeven.data()), kMcsOk);
  ExportToExchangeFile("A", "main", kExchangeTagMainMemory);
  ASSERT_TRUE(ReadExportedDataFile(again, path));
  // Memory holds seven again by now, so nine in the file proves that the last save did not reach
  // it.
  EXPECT_EQ(again.data, nine);
}

// The opened file became a link to a file that may not be written: saving
// the item follows the link, fails, keeps the file and says why.
TEST_F(ExportedDataImport, AReexportThatCannotWriteSaysWhy) {
  const std::string path = home_.Outside("A.qxz");
  const std::string target = home_.Outside("T.qxz");
  ASSERT_TRUE(WriteExportedDataFile(path, kExchangeTagMainMemory, "main", "A",
                                    MainMemoryItemHeader("main", "A", 4, 3, false), kSeven));
  ExportedDataRecord record;
  ASSERT_TRUE(ReadExportedDataFile(record, path));
  ASSERT_TRUE(ImportExportedData(record));
  RememberExportedDataOrigin(path, record);
  // The real file moves away first, so that the link can take over the path remembered as the
  // origin.
  ASSERT_EQ(std::rename(path.c_str(), target.c_str()), 0);
  // A relative link is resolved from its own folder, so it names the T.qxz beside it.
  ASSERT_EQ(symlink("T.qxz", path.c_str()), 0);
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(target, before));
  g_boxes.clear();
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, "\0\0\0\x09"), kMcsOk);
  ExportToExchangeFile("A", "main", kExchangeTagMainMemory);
  // The box names A.qxz, the path that was opened, and not T.qxz, the file that refused the write.
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Veltrane Manager: Unable to update A.qxz: Permission denied"});
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(target, after));
  EXPECT_EQ(after, before);
  chmod(target.c_str(), 0644);
}

TEST_F(ExportedDataImport, SavingAnOpenedNotebookRewritesItsFile) {
  const std::string path = home_.Outside("Note1.qxz");
  ExportedDataRecord record = Notebook("main.SHF", "Note1.WSX", "first");
  ASSERT_TRUE(WriteExportedDataFile(path, record.tag, record.folder, record.name, record.header, record.data));
  ASSERT_TRUE(ReadExportedDataFile(record, path));
  ASSERT_TRUE(ImportExportedData(record));
  RememberExportedDataOrigin(path, record);
  ExportedDataRecord second = Notebook("main.SHF", "Note1.WSX", "second text");
  // Stands in for the application's save by replacing the storage file. The origin remembered from
  // the first record stays in force.
  ASSERT_TRUE(ImportExportedData(second));
  ExportToExchangeFile("Note1.WSX", "main.SHF", kExchangeTagStorage);
  ExportedDataRecord again;
  ASSERT_TRUE(ReadExportedDataFile(again, path));
  EXPECT_EQ(again.data, "second text");
  const std::string storagePath = "main.SHF\\Note1.WSX";
  // "second text" has 11 bytes, hence 0x0b in the last of the four size bytes. Then come three
  // mark bytes, the path length 18 and the path. The literal is split after \x0b because the
  // following b would otherwise be read as another hex digit.
  EXPECT_EQ(again.header, std::string("\0\0\0\x0b" "bNF", 7) + static_cast<char>(storagePath.size()) + storagePath);
}

}  // namespace
}  // namespace exchange
