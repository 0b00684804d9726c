// The local client over a calculator memory: export blocks, the store
// check's answers, stores that refuse hostile headers and keep what was
// there, messages, images that are never written back, read-only state
// files undone at commit, and the running calculator's memory current again
// after every operation on an image.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/files/state_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"
#include "testing/flash_home.h"
#include "testing/sample_state.h"

namespace {

// A folder or an item of a small tree under a data-parent top.
class ClientNode : public QWXObject {
 public:
  // The base constructor gets the parent, but the node joins its parent's children only through
  // the AddChild call in ClientChild, so build nodes there.
  ClientNode(QWXObjectRef parent, const std::string& key, int type) : QWXObject(nullptr, parent, key, nullptr), type_(type) {}
  int GetObjectType() const override { return type_; }
  // Name lookups through a node find nothing; the tests hand the nodes they need straight to the
  // operations.
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFile; }

 private:
  int type_;
};

// A second call with the same name makes a second node and looks for no earlier one.
// Folder("main") called twice gives two "main" nodes under top_, and the tests still expect both
// to reach the same stored folder.
QWXObjectRef ClientChild(const QWXObjectRef& parent, const std::string& name, int type) {
  QWXObjectRef child(new ClientNode(parent, name, type));
  parent->AddChild(child, false, false);
  return child;
}

// The length 4 is given because the text starts with 0 bytes: built from a plain C string it would
// be empty. The bytes are 7 as a big-endian 32-bit number.
const std::string kSevenData("\0\0\0\x07", 4);

// Type 3 is the type the tests also pass to McsStoreItem, so a block built here can be compared
// byte for byte with the exported header of such an item.
std::string Header(const std::string& folder, const std::string& name, uint32_t size, bool locked = false) {
  return MainMemoryItemHeader(folder, name, size, 3, locked);
}

class LocalClient : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = QWXObjectRef(new ClientNode(QWXObjectRef(), "", QWXObjectTypes::kDataParent));
  }
  QWXObjectRef Folder(const std::string& name) { return ClientChild(top_, name, QWXObjectTypes::kFolder); }
  QWXObjectRef Item(const std::string& folder, const std::string& name) {
    return ClientChild(Folder(folder), name, QWXObjectTypes::kItem);
  }
  // A state file of the sample calculator with main/A = 7.
  std::string StateFile(const std::string& name) {
    // Main-memory calls such as McsStoreItem take no file system: they work on the memory that is
    // current. After the save the running calculator's memory is made current again, because fs
    // ends with this function and a test's next store must not go to it.
    FlashFileSystem fs;
    qvtesting::FillSampleState(fs);
    McsStoreItem("main", "A", 3, 4, kSevenData.data());
    const std::string path = home_.Outside(name);
    EXPECT_EQ(SaveStateFile(fs, path), 1);
    MakeMemoryCurrent(FlashGetFileSystem());
    return path;
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
  }

  // Declaration order matters: installed_ takes the address of dialogs_, so dialogs_ is built
  // before it and destroyed after it. home_ comes first and therefore outlives the other three.
  qvtesting::FlashHome home_;
  QWXObjectRef top_;
  QWXScriptedDialogs dialogs_;
  QWXDialogRunnerScope installed_{&dialogs_};
};

// Exports an item of the running calculator and compares both blocks with the stored values. A is
// locked before the export, so the expected header is built with locked = true; a missing item
// must answer false instead of giving an empty block.
TEST_F(LocalClient, RunningCalculatorBlocksAndTheSummaryVariable) {
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, kSevenData.data()), kMcsOk);
  ASSERT_EQ(McsLockItem("main", "A"), kMcsOk);
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  std::string header, data;
  ASSERT_TRUE(ops->GetExportHeader(QWXOperationContext(Item("main", "A")), header, 1));
  EXPECT_EQ(header, Header("main", "A", 4, true));
  ASSERT_TRUE(ops->GetExportData(QWXOperationContext(Item("main", "A")), data));
  EXPECT_EQ(data, kSevenData);
  EXPECT_FALSE(ops->GetExportHeader(QWXOperationContext(Item("main", "none")), header, 1));

  // "summary" of "system": empty blocks, and a store that changes nothing.
  std::string summaryHeader, summaryData;
  EXPECT_TRUE(ops->GetExportHeader(QWXOperationContext(Item("system", "summary")), summaryHeader, 1));
  EXPECT_TRUE(ops->GetExportData(QWXOperationContext(Item("system", "summary")), summaryData));
  EXPECT_TRUE(summaryHeader.empty());
  EXPECT_TRUE(summaryData.empty());
  // The answer of Store is true even though nothing is kept, so the answer alone proves nothing.
  // Equal free bytes before and after show that no item was made.
  const uint32_t free = McsGetFreeBytes(nullptr);
  // A well-formed header whose size 4 matches the data, so that the outcome is due to the name
  // "summary" and not to a bad block.
  const std::string anything = Header("system", "summary", 4);
  EXPECT_TRUE(ops->Store(QWXOperationContext(Folder("system")), &anything, &kSevenData, "summary"));
  EXPECT_EQ(McsGetFreeBytes(nullptr), free);
}

// CheckStore answers whether a store may go on and reports in status what it met. An existing
// item, even a locked one, still answers true with its flags set; a missing folder or too little
// room answers false.
TEST_F(LocalClient, StoreChecksAnswerWhatIsInTheWay) {
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, kSevenData.data()), kMcsOk);
  ASSERT_EQ(McsStoreItem("main", "L", 3, 4, kSevenData.data()), kMcsOk);
  ASSERT_EQ(McsLockItem("main", "L"), kMcsOk);
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  struct Case {
    const char* folder;
    const char* name;
    // CheckStore is given no data block, so the size it judges can come only from the header. That
    // is how "Big" asks for 600000 bytes without the test building them.
    uint32_t size;
    bool answer;
    uint8_t status;
  } cases[] = {
      {"main", "New", 4, true, kStoreFree},         {"main", "A", 4, true, kStoreExists},
      {"main", "L", 4, true, kStoreExists | kStoreLocked}, {"nofolder", "A", 4, false, kStoreNoFolder},
      {"main", "Big", 600000, false, kStoreNoRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
    const std::string header = Header(c.folder, c.name, c.size);
    // Starts at 77 so that a call which leaves status alone shows up as a mismatch, in the refused
    // cases as well.
    uint8_t status = 77;
    EXPECT_EQ(ops->CheckStore(QWXOperationContext(Folder(c.folder)), &header, c.name, status, 0), c.answer);
    EXPECT_EQ(status, c.status);
  }
  // 20 bytes end before the size at offset 32, so the header has to be refused by its length
  // before any field is read.
  const std::string shortHeader(20, '\0');
  uint8_t status = 0;
  EXPECT_FALSE(ops->CheckStore(QWXOperationContext(Folder("main")), &shortHeader, "X", status, 0));
}

// Three stores over an existing A, each with one thing wrong: a size of 1000 for 4 bytes of data,
// a header cut to 20 bytes, and a matching pair that does not fit. Afterwards A must still hold 7
// and the free bytes must be unchanged, so neither a half-made item nor a deleted old one goes
// unnoticed.
TEST_F(LocalClient, StoresRefuseHostileHeadersAndKeepTheOldItem) {
  ASSERT_EQ(McsStoreItem("main", "A", 3, 4, kSevenData.data()), kMcsOk);
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  const uint32_t free = McsGetFreeBytes(nullptr);
  // Differs from the stored 7, so an overwrite that was reported as refused would still be seen in
  // A's bytes.
  const std::string nine("\0\0\0\x09", 4);
  const std::string wrongSize = Header("main", "A", 1000);
  const std::string shortHeader = Header("main", "A", 4).substr(0, 20);
  // 100 bytes above the free space is more than replacing the old A could give back, its 4 data
  // bytes and its record included.
  const std::string tooLarge(free + 100, '\0');
  const std::string tooLargeHeader = Header("main", "A", static_cast<uint32_t>(tooLarge.size()));
  EXPECT_FALSE(ops->Store(QWXOperationContext(Folder("main")), &wrongSize, &nine, "A"));
  EXPECT_FALSE(ops->Store(QWXOperationContext(Folder("main")), &shortHeader, &nine, "A"));
  EXPECT_FALSE(ops->Store(QWXOperationContext(Folder("main")), &tooLargeHeader, &tooLarge, "A"));
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "A", nullptr, nullptr, &data, &size), kMcsOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), kSevenData);
  EXPECT_EQ(McsGetFreeBytes(nullptr), free);

  // A locked source stays locked in the destination.
  const std::string locked = Header("main", "K", 4, true);
  ASSERT_TRUE(ops->Store(QWXOperationContext(Folder("main")), &locked, &nine, "K"));
  uint8_t flags = 0;
  ASSERT_EQ(McsGetItemFlags("main", "K", &flags), kMcsOk);
  // Masked, because the flags byte may carry other bits than the lock.
  EXPECT_EQ(flags & kMcsItemLocked, kMcsItemLocked);
}

// The steps build on one another: the folder cannot go while A is in it, A cannot go while it is
// locked, and once unlocked and moved to "main" it leaves "full" empty, so the same DeleteFolder
// call that failed first succeeds near the end.
TEST_F(LocalClient, FoldersAndItemsTellWhatStopsThem) {
  ASSERT_EQ(McsCreateFolder("full", nullptr), kMcsOk);
  ASSERT_EQ(McsStoreItem("full", "A", 3, 4, kSevenData.data()), kMcsOk);
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  EXPECT_FALSE(ops->DeleteFolder(Folder("full")));
  EXPECT_EQ(dialogs_.Lines(), std::vector<std::string>{"error Error: Folder full is not empty"});
  ASSERT_EQ(McsLockItem("full", "A"), kMcsOk);
  // Lines() gathers the boxes shown so far; without clearing, the next comparison would also see
  // the folder's message.
  dialogs_.ClearLines();
  EXPECT_FALSE(ops->DeleteItem(Item("full", "A")));
  EXPECT_EQ(dialogs_.Lines(), std::vector<std::string>{"error Error: Variable A is locked"});
  ASSERT_EQ(McsUnlockItem("full", "A"), kMcsOk);
  EXPECT_TRUE(ops->Move(QWXOperationContext(Item("full", "A")), Folder("main")));
  EXPECT_TRUE(ops->Rename(Item("main", "A"), "B"));
  // With null for all the outputs the call just tells whether the item exists.
  EXPECT_EQ(McsFindItem("main", "B", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_TRUE(ops->DeleteFolder(Folder("full")));
  EXPECT_TRUE(ops->CreateFolder(QWXOperationContext(top_), "again"));
  EXPECT_TRUE(ops->CreateFolder(QWXOperationContext(top_), "again"));  // an existing folder is fine
}

// Works on an image while the running calculator stays loaded. The current block is compared after
// opening and exporting, after the store and after Commit, since an operation that left the
// image's memory current would send later stores to the wrong calculator.
TEST_F(LocalClient, ImagesAreNeverWrittenBack) {
  const std::string state = StateFile("sample.qvz");
  const std::string image = home_.Outside("sample.fls");
  // The image is a byte copy of the state file, so the file name is what sets the two apart for
  // the client: version 2 here, version 3 for a ".qvz".
  ASSERT_TRUE(platform::WriteWholeFile(image, Read(state).data(), Read(state).size()));
  const McsBlock running = McsGetCurrentBlock();
  LocalQWXClient client(image);
  EXPECT_EQ(client.GetMajorVersion(), 2);
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  std::string data;
  ASSERT_TRUE(ops->GetExportData(QWXOperationContext(Item("main", "A")), data));
  EXPECT_EQ(data, kSevenData);
  EXPECT_EQ(McsGetCurrentBlock().bytes, running.bytes);
  const std::string header = Header("main", "Z", 4);
  ASSERT_TRUE(ops->Store(QWXOperationContext(Folder("main")), &header, &kSevenData, "Z"));
  EXPECT_EQ(McsGetCurrentBlock().bytes, running.bytes);
  EXPECT_NE(McsFindItem("main", "Z", nullptr, nullptr, nullptr, nullptr), kMcsOk);  // not in the running one
  // Read after the store and just before Commit, so the comparison below shows what Commit itself
  // does to the file.
  const std::string before = Read(image);
  client.Commit();
  EXPECT_EQ(Read(image), before);
  EXPECT_EQ(McsGetCurrentBlock().bytes, running.bytes);
}

TEST_F(LocalClient, StateFilesAreWrittenBackUnlessReadOnly) {
  const std::string state = StateFile("sample.qvz");
  {
    // The inner scope ends the client and its operations before the file is loaded again, so B is
    // looked for in what reached the file.
    LocalQWXClient client(state);
    EXPECT_EQ(client.GetMajorVersion(), 3);
    EXPECT_FALSE(client.IsReadOnly());
    std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
    const std::string header = Header("main", "B", 4);
    ASSERT_TRUE(ops->Store(QWXOperationContext(Folder("main")), &header, &kSevenData, "B"));
    client.Commit();
  }
  FlashFileSystem loaded;
  ASSERT_EQ(LoadStateFile(loaded, state), 1);
  EXPECT_EQ(qvtesting::ItemBytes(loaded, "main", "B"), kSevenData);
  // Loading worked on another memory, so the running calculator's is made current before the
  // second client opens.
  MakeMemoryCurrent(FlashGetFileSystem());

  // A file the user may not write: the store is undone at commit.
  ASSERT_EQ(chmod(state.c_str(), 0444), 0);
  const std::string before = Read(state);
  LocalQWXClient client(state);
  EXPECT_TRUE(client.IsReadOnly());
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client.GetMCSOps());
  const std::string header = Header("main", "C", 4);
  // A store into a read-only state file is accepted and C can be exported until Commit; the same
  // export fails afterwards, which shows that the client's own memory was rolled back too.
  ASSERT_TRUE(ops->Store(QWXOperationContext(Folder("main")), &header, &kSevenData, "C"));
  std::string data;
  EXPECT_TRUE(ops->GetExportData(QWXOperationContext(Item("main", "C")), data));
  client.Commit();
  EXPECT_FALSE(ops->GetExportData(QWXOperationContext(Item("main", "C")), data));
  EXPECT_EQ(Read(state), before);
  chmod(state.c_str(), 0644);
}

// Takes one storage file through check, store, check and export. The header is built as locked, so
// the second check must report the lock along with the existing file.
TEST_F(LocalClient, StorageFilesRoundTrip) {
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> flash(client.GetFlashOps());
  const std::string path = "main.SHF\\Note1.WSX";
  const std::string header = StorageFileHeader(5, true, path);
  const std::string data = "notes";
  uint8_t status = 77;
  EXPECT_TRUE(flash->CheckStore(QWXOperationContext(Folder("main.SHF")), &header, "Note1.WSX", status, 0));
  EXPECT_EQ(status, kStoreFree);
  ASSERT_TRUE(flash->Store(QWXOperationContext(Folder("main.SHF")), &header, &data, "Note1.WSX"));
  EXPECT_TRUE(flash->CheckStore(QWXOperationContext(Folder("main.SHF")), &header, "Note1.WSX", status, 0));
  EXPECT_EQ(status, kStoreExists | kStoreLocked);
  QWXObjectRef note = ClientChild(Folder("main.SHF"), "Note1.WSX", QWXObjectTypes::kItem);
  std::string out;
  ASSERT_TRUE(flash->GetExportHeader(QWXOperationContext(note), out, 1));
  // Expected layout: the size 5 in four big-endian bytes, three letters, one byte with the path's
  // length (18 here), then the path. The literal is split after \x05 because "b" is a hex digit
  // and would otherwise join the escape; 7 keeps the leading 0 bytes.
  EXPECT_EQ(out, std::string("\0\0\0\x05" "bRF", 7) + static_cast<char>(path.size()) + path);
  ASSERT_TRUE(flash->GetExportData(QWXOperationContext(note), out));
  EXPECT_EQ(out, data);
  // Header and data are the ones accepted above, so the refusal comes from the name, which would
  // lead out of the folder.
  const std::string evil = "..\\x";
  EXPECT_FALSE(flash->Store(QWXOperationContext(Folder("main.SHF")), &header, &data, evil));
}

// The depth goes 1, 2, 1, 0. The answer 1009 survives the inner leave at depth 1 and reads as 0
// once depth 0 is reached. The state is static, so the test has to end at depth 0 with nothing
// kept.
TEST(UserResponses, KeptUntilTheOutermostScopeEnds) {
  QWXUserResponses::EnterResponseScope();
  QWXUserResponses::SetAnswer(2, 1009);
  QWXUserResponses::EnterResponseScope();
  QWXUserResponses::LeaveResponseScope();
  EXPECT_EQ(QWXUserResponses::Answer(2), 1009u);
  QWXUserResponses::LeaveResponseScope();
  EXPECT_EQ(QWXUserResponses::Answer(2), 0u);
  EXPECT_EQ(QWXUserResponses::ResponseScopeDepth(), 0);
  QWXUserResponses::LeaveResponseScope();  // no scope: nothing happens
  EXPECT_EQ(QWXUserResponses::ResponseScopeDepth(), 0);
  EXPECT_EQ(QWXUserResponses::Answer(7), 0u);
}

TEST(LocalClientTexts, SizesAndNames) {
  const struct {
    int bytes;
    const char* text;
  } flash[] = {{1, "512 bytes"}, {512, "512 bytes"}, {513, "2 K"}, {999424, "1000 K"}, {999937, "2 M"}};
  // The texts fit rounding up to 512-byte blocks, then up to whole thousands or millions: 513
  // becomes 1024 and so "2 K", 999424 is exactly 1952 blocks and gives "1000 K", 999937 becomes
  // 1000448 and gives "2 M".
  for (const auto& c : flash) EXPECT_EQ(FormatFlashSize(c.bytes), c.text) << c.bytes;
  // 12 bytes of data and the 20 of an item's record make 32.
  EXPECT_EQ(FormatMemorySize(12), "32 bytes");
  LocalQWXClient client;
  std::unique_ptr<DualInterfaceQWXClientOps> mcs(client.GetMCSOps()), fls(client.GetFlashOps());
  EXPECT_TRUE(mcs->IsHiddenFolder("@LOCAL1"));
  EXPECT_FALSE(mcs->IsHiddenFolder("@APLWORK"));
  EXPECT_TRUE(mcs->IsSystemFolder("@APLWORK"));
  // Cut to the 8 bytes that main memory keeps of a name.
  EXPECT_EQ(mcs->GetNewFolderName(), "NewFolde");
  EXPECT_FALSE(mcs->IsValidName("main"));
  EXPECT_TRUE(mcs->IsValidName("abc"));
  EXPECT_EQ(fls->GetTypeText("b"), "Worksheaf");
  EXPECT_EQ(fls->GetDefaultFolderName(), "main.SHF");
  EXPECT_EQ(mcs->GetLockText('L'), "Locked");
  EXPECT_EQ(mcs->GetLockText('U'), "");
}

}  // namespace
