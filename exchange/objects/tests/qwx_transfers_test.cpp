// Transfers through the exchange tree between two state files: an item
// copied with the conflict questions and shown unlocked, "Apply to all"
// for one transfer only, moves, the order of the questions and their
// remembered answers, folder copies and refused folder moves, runs that
// stop at the first failure, the routing into a state file's parts, and
// renames under the file-name rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/clients/system_qwx_client.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/local_memory_object.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/qwx_questions.h"
#include "exchange/objects/tests/null_client_ops.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_progress.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/files.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"
#include "testing/sample_state.h"
#include "storage/files/memory_images.h"

namespace {

struct StoredVariable {
  const char* name;
  uint8_t value;
  bool locked;
};

class Transfers : public ::testing::Test {
 protected:
  // A state file of the sample calculator with these variables in main.
  std::string StateFile(const std::string& name, const std::vector<StoredVariable>& variables) {
    FlashFileSystem fs;
    qvtesting::FillSampleState(fs);
    for (const StoredVariable& v : variables) {
      const char data[4] = {0, 0, 0, static_cast<char>(v.value)};
      McsStoreItem("main", v.name, 3, 4, data);
      if (v.locked) McsLockItem("main", v.name);
    }
    const std::string path = home_.Outside(name);
    EXPECT_EQ(SaveStateFile(fs, path), 1);
    MakeMemoryCurrent(FlashGetFileSystem());
    return path;
  }
  QWXObjectRef Memory(const std::string& path) {
    return QWXObjectRef(new LocalMemoryQWXObject(new LocalQWXClient(path), "file"));
  }
  static QWXObjectRef Main(const QWXObjectRef& memory) { return static_cast<LocalMemoryQWXObject*>(memory.Get())->Main(); }
  static QWXObjectRef Variable(const QWXObjectRef& memory, const std::string& name) {
    return ListedChild(ListedChild(Main(memory), "main"), name);
  }
  // The value byte of main/name in the state file (-1 when missing).
  int Stored(const std::string& path, const std::string& name) {
    FlashFileSystem fs;
    if (LoadStateFile(fs, path) != 1) return -1;
    MakeMemoryCurrent(fs);
    uint8_t data[4] = {};
    const int value = McsReadItemData("main", name.c_str(), 0, 4, data) == kMcsOk ? data[3] : -1;
    MakeMemoryCurrent(FlashGetFileSystem());
    return value;
  }
  static bool Run(const std::vector<QWXObjectRef>& objects, QWXObjectRef target, int type = QWXPackage::kCopy) {
    QWXPackage package;
    package.SetTransferType(type);
    for (const QWXObjectRef& object : objects) package.Add(object);
    return RunWithProgress(&package, target, nullptr);
  }

  qvtesting::FlashHome home_;
  QWXScriptedDialogs dialogs_;
  QWXDialogRunnerScope installed_{&dialogs_};
};

TEST_F(Transfers, CopyAsksBeforeOverwritingAndShowsTheCopyUnlocked) {
  const std::string s = StateFile("s.qvz", {{"A", 7, true}, {"B", 8, false}, {"C", 9, false}});
  const std::string t = StateFile("t.qvz", {{"B", 1, false}});
  QWXObjectRef source = Memory(s), target = Memory(t);
  // Into a folder never listed: stored, but no child is made.
  QWXObjectRef unlisted = Main(target)->FindChild("main");
  ASSERT_TRUE(unlisted);
  EXPECT_TRUE(Variable(source, "C")->CopyInto(nullptr, unlisted));
  EXPECT_TRUE(unlisted->Children().empty());
  QWXObjectRef into = ListedChild(Main(target), "main");
  into->CreateChildren();
  // A free name into a listed folder: listed there, shown unlocked.
  EXPECT_TRUE(Run({Variable(source, "A")}, into));
  EXPECT_TRUE(dialogs_.Lines().empty());
  EXPECT_EQ(dialogs_.ProgressTexts().back(), "Copying To \"file\": Copying \"A\" to \"main\"");
  QWXObjectRef copy = into->FindChildByKey("A");
  ASSERT_TRUE(copy);
  EXPECT_EQ(static_cast<FileQWXObject*>(copy.Get())->ItemInfo().attribute, 0);
  EXPECT_EQ(copy->GetColumnText(3), "");
  EXPECT_EQ(Stored(t, "A"), 7);  // committed at the end of the run
  // An existing one: Cancel keeps it, Overwrite replaces it.
  EXPECT_FALSE(Run({Variable(source, "B")}, into));
  EXPECT_EQ(dialogs_.Lines(),
            std::vector<std::string>{"ask Overwrite Existing File?: Overwrite file \"B\" in \"main\"? -> 3"});
  EXPECT_EQ(Stored(t, "B"), 1);
  dialogs_.QueueAnswer(QWXUserResponses::kOverwrite);
  EXPECT_TRUE(Run({Variable(source, "B")}, into));
  EXPECT_EQ(Stored(t, "B"), 8);
  // A folder that is missing in the target: its storage's refusal is said.
  dialogs_.ClearLines();
  EXPECT_FALSE(Run({Variable(source, "B")}, ListedChild(Main(target), "nofolder")));
  EXPECT_EQ(dialogs_.Lines(), std::vector<std::string>{"error Error: Invalid folder name or folder limit reached"});
}

TEST_F(Transfers, ApplyToAllLastsOneTransfer) {
  const std::string s = StateFile("s.qvz", {{"A", 7, false}, {"B", 8, false}, {"C", 9, false}});
  const std::string t = StateFile("t.qvz", {{"A", 1, false}, {"B", 2, false}});
  QWXObjectRef source = Memory(s), target = Memory(t);
  QWXObjectRef into = ListedChild(Main(target), "main");
  dialogs_.QueueAnswer(QWXUserResponses::kSkipAll);
  // Skipped items answer true: the run goes on to C.
  EXPECT_TRUE(Run({Variable(source, "A"), Variable(source, "B"), Variable(source, "C")}, into));
  EXPECT_EQ(dialogs_.Lines().size(), 1u);
  EXPECT_EQ(Stored(t, "A"), 1);
  EXPECT_EQ(Stored(t, "B"), 2);
  EXPECT_EQ(Stored(t, "C"), 9);
  // The next transfer asks again.
  EXPECT_FALSE(Run({Variable(source, "B")}, into));
  EXPECT_EQ(dialogs_.Lines().size(), 2u);
}

TEST_F(Transfers, MovesBetweenMemoriesAndWithinOne) {
  const std::string s = StateFile("s.qvz", {{"A", 7, false}, {"B", 8, false}, {"L", 5, true}});
  const std::string t = StateFile("t.qvz", {});
  QWXObjectRef source = Memory(s), target = Memory(t);
  // A locked source: copied, but its storage keeps it, so it stays shown where it is.
  QWXObjectRef locked = Variable(source, "L");
  EXPECT_TRUE(Run({locked}, ListedChild(Main(target), "main"), QWXPackage::kMove));
  EXPECT_EQ(dialogs_.Lines(), std::vector<std::string>{"error Error: Variable L is locked"});
  EXPECT_TRUE(locked->GetParent());
  EXPECT_EQ(Stored(s, "L"), 5);
  EXPECT_EQ(Stored(t, "L"), 5);
  // Another memory: copied, then taken out of the source.
  QWXObjectRef a = Variable(source, "A");
  EXPECT_TRUE(Run({a}, ListedChild(Main(target), "main"), QWXPackage::kMove));
  EXPECT_EQ(Stored(t, "A"), 7);
  EXPECT_EQ(Stored(s, "A"), -1);
  EXPECT_FALSE(a->GetParent());
  // The same memory: the client moves it, and the same object changes folder.
  ASSERT_TRUE(CreateChildFolder(nullptr, Main(source), "other"));
  QWXObjectRef b = Variable(source, "B");
  QWXObjectRef other = ListedChild(Main(source), "other");
  EXPECT_TRUE(Run({b}, other, QWXPackage::kMove));
  EXPECT_EQ(b->GetParent().Get(), other.Get());
  EXPECT_EQ(dialogs_.ProgressTexts().back(), "Move: Moving \"B\" to \"other\"");
}

// A state file that cannot be read (one bit flipped) is shown unreadable,
// lists no parts, takes nothing and keeps its bytes: a fresh memory in its
// place must never be written over it.
TEST_F(Transfers, AnUnreadableStateFileIsNeverWritten) {
  const std::string s = StateFile("s.qvz", {{"A", 7, false}});
  const std::string damaged = StateFile("d.qvz", {{"B", 8, false}});
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(damaged, bytes));
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
  ASSERT_TRUE(platform::WriteWholeFile(damaged, bytes.data(), bytes.size()));
  QWXObjectRef source = Memory(s);
  QWXObjectRef file(new BookmarkQWXObject(nullptr, QWXObjectRef(), damaged, nullptr));
  EXPECT_TRUE(file->IsReadOnly());
  EXPECT_EQ(file->GetColumnText(3), "Data ERROR!");
  EXPECT_FALSE(file->CanDrop(Variable(source, "A")));
  file->CreateChildren();
  EXPECT_TRUE(file->Children().empty());
  EXPECT_FALSE(Run({Variable(source, "A")}, file));
  // Through the client alone: no store, no folder, and a commit writes nothing.
  auto* client = new LocalQWXClient(damaged);
  QWXObjectRef memory(new LocalMemoryQWXObject(client, "file"));
  EXPECT_FALSE(Main(memory));
  std::unique_ptr<DualInterfaceQWXClientOps> ops(client->GetMCSOps());
  const std::string header = MainMemoryItemHeader("main", "Z", 4, 3, false);
  const std::string data("\0\0\0\x07", 4);
  EXPECT_FALSE(ops->Store(QWXOperationContext(QWXObjectRef()), &header, &data, "Z"));
  client->Commit();
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(damaged, after));
  EXPECT_EQ(after, bytes);
}

TEST_F(Transfers, FoldersCopyAndRefuseToMove) {
  const std::string s = StateFile("s.qvz", {{"A", 7, false}, {"B", 8, false}});
  const std::string t = StateFile("t.qvz", {});
  QWXObjectRef source = Memory(s), target = Memory(t);
  ASSERT_TRUE(CreateChildFolder(nullptr, Main(source), "xfer"));
  QWXObjectRef work = ListedChild(Main(source), "xfer");
  EXPECT_TRUE(Run({Variable(source, "A")}, work));
  // The folder into the target's state file: its main-memory part takes it.
  EXPECT_TRUE(Run({work}, target));
  QWXObjectRef copied = ListedChild(Main(target), "xfer");
  EXPECT_TRUE(ListedChild(copied, "A"));
  EXPECT_EQ(copied->Children().size(), 1u);
  // A move within one memory: refused, said, nothing changed.
  QWXObjectRef main = ListedChild(Main(source), "main");
  EXPECT_FALSE(Run({main}, source, QWXPackage::kMove));
  EXPECT_EQ(dialogs_.Lines().back(), "error Error: This operation is not supported for folders");
  EXPECT_EQ(main->GetParent().Get(), Main(source).Get());
  EXPECT_EQ(Stored(s, "B"), 8);
}

// An object that records what it was asked and answers as told.
class TransferRecorder : public DummyQWXObject {
 public:
  TransferRecorder(std::string key, uint32_t tag, int type, std::vector<std::string>* log, bool answer = true)
      : DummyQWXObject(nullptr, QWXObjectRef(), key, nullptr), tag_(tag), type_(type), log_(log), answer_(answer) {}
  int GetObjectType() const override { return type_; }
  uint32_t GetTag() override { return tag_; }
  bool CopyFrom(QWXStatus*, QWXObjectRef source) override {
    log_->push_back(KeyNameField() + "<" + source->KeyNameField());
    return source->CopyInto(nullptr, QWXObjectRef(this));
  }
  bool CopyInto(QWXStatus*, QWXObjectRef) override { return answer_; }

 private:
  uint32_t tag_;
  int type_;
  std::vector<std::string>* log_;
  bool answer_;
};

TEST_F(Transfers, RunsStopAtTheFirstFailureAndRouteByTag) {
  std::vector<std::string> log;
  QWXObjectRef target(new TransferRecorder("T", 0, QWXObjectTypes::kFolder, &log));
  std::list<QWXObjectRef> five;
  for (int i = 1; i <= 5; ++i) five.push_back(QWXObjectRef(new TransferRecorder(std::to_string(i), 0, 6, &log, i != 3)));
  EXPECT_FALSE(RunCopy(five.begin(), five.end(), QWXCopy(nullptr, target)).Succeeded());
  EXPECT_EQ(log, (std::vector<std::string>{"T<1", "T<2", "T<3"}));
  // An empty folder parent copies nothing and succeeds.
  const std::string s = StateFile("s.qvz", {});
  QWXObjectRef source = Memory(s);
  ASSERT_TRUE(CreateChildFolder(nullptr, Main(source), "empty"));
  log.clear();
  QWXObjectRef empty = ListedChild(Main(source), "empty");
  EXPECT_TRUE(CopyFolderParentInto(*empty, nullptr, target));
  EXPECT_TRUE(log.empty());
  // Into a state file: by the source's storage tag.
  struct {
    uint32_t tag;
    bool lands;
  } routes[] = {{kQWXTagMainMemory, true}, {kQWXTagFlash, true}, {kQWXTagSystem, false}};
  for (const auto& route : routes) {
    QWXObjectRef item(new TransferRecorder("x", route.tag, QWXObjectTypes::kItem, &log));
    EXPECT_EQ(source->CopyFrom(nullptr, item), route.lands) << route.tag;
  }
}

TEST(Questions, AskInOrderAndRememberWhatTheyMay) {
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  QWXObjectRef folder(new FolderQWXObject(nullptr, QWXObjectRef(), "main", nullptr));
  QWXObjectRef item(new FileQWXObject(nullptr, QWXObjectRef(), "A", nullptr));
  const struct {
    uint8_t condition;
    const char* line;
  } cases[] = {
      {0x03, "ask Locked File: Can't overwrite locked file \"A\" in \"main\" -> 3"},
      {0x05, "ask Overwrite File In Use?: Overwrite file \"A\" in use in \"main\"? -> 3"},
      {0x09, "ask Overwrite Used File?: Overwrite used file \"A\" in \"main\"? -> 3"},
      {0x0F, "ask Locked File: Can't overwrite locked file \"A\" in \"main\" -> 3"},
      {0x01, "ask Overwrite Existing File?: Overwrite file \"A\" in \"main\"? -> 3"},
      {0x10, "ask Reserved Name: \"A\" is a reserved name -> 3"},
      {0x20, "ask Overwrite file?: Unknown variable condition 20 -> 3"},
  };
  for (const auto& c : cases) {
    QWXUserResponseScope scope(false);
    dialogs.ClearLines();
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, c.condition), 3u);
    EXPECT_EQ(dialogs.Lines(), std::vector<std::string>{c.line}) << int{c.condition};
  }
  dialogs.ClearLines();
  EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0), 0u);
  {
    // Presets answer the first conflict of each kind without a dialog.
    QWXUserResponseScope preset(true);
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x01), 17u);
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x03), 18u);
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x05), 17u);
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x09), 17u);
    EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x10), 18u);
    EXPECT_TRUE(dialogs.Lines().empty());
  }
  QWXUserResponseScope after(false);
  EXPECT_EQ(AskOverwrite(folder, nullptr, item, 0x01), 3u);
  EXPECT_EQ(dialogs.Lines().size(), 1u);
}

// Records the renames asked of the operations.
class TransferRenameOps : public NullClientOps {
 public:
  explicit TransferRenameOps(std::vector<std::string>* log) : log_(log) {}
  uint32_t GetTag() override { return kQWXTagSystem; }
  bool Rename(QWXObjectRef object, const std::string& name) override {
    log_->push_back(object->KeyNameField() + ">" + name);
    return true;
  }

 private:
  std::vector<std::string>* log_;
};

class TransferRenameFolder : public InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>> {
 public:
  explicit TransferRenameFolder(std::vector<std::string>* log)
      : InterfaceQWXObject<FolderParentQWXObject<FolderQWXObject>>(nullptr, QWXObjectRef(), "/d", nullptr,
                                                                   new TransferRenameOps(log), new ImageMenus) {}
};

TEST(Renames, UnderTheFileNameRule) {
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  std::vector<std::string> log;
  QWXObjectRef folder(new TransferRenameFolder(&log));
  QWXObjectRef variable(new FileQWXObject(nullptr, folder, "A", nullptr));
  folder->AddChild(variable, false, false);
  EXPECT_TRUE(variable->Rename("A"));  // its own name: no client asked
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(variable->Rename("B"));  // no extension for this storage
  EXPECT_EQ(log, std::vector<std::string>{"A>B"});
  // An exported-data file: the key takes ".qxz"; the folder's client renames it.
  QWXObjectRef file(new ClientFileQWXObject(nullptr, folder, "c.qxz", nullptr, new ExportedDataQWXClient("/none")));
  folder->AddChild(file, false, false);
  EXPECT_EQ(file->GetName(), "c");
  EXPECT_TRUE(file->Rename("data"));
  EXPECT_EQ(file->KeyNameField(), "data.qxz");
  EXPECT_EQ(log.back(), "c.qxz>data.qxz");
  const struct {
    const char* name;
    const char* line;
  } refused[] = {{" ", "error Invalid Name: Name may not be blank"},
                 {".x", "error Invalid Name: Name may not start with '.'"},
                 {"a|b", "error Invalid Name: Name may not contain \\/:*?\"<>|"}};
  for (const auto& r : refused) {
    dialogs.ClearLines();
    EXPECT_FALSE(file->IsValidName(r.name));
    EXPECT_EQ(dialogs.Lines(), std::vector<std::string>{r.line}) << r.name;
  }
  // A name already taken among the siblings: said, no client asked.
  folder->AddChild(QWXObjectRef(new FileQWXObject(nullptr, folder, "e.qxz", nullptr)), false, false);
  dialogs.ClearLines();
  const size_t asked = log.size();
  EXPECT_FALSE(file->Rename("e"));
  EXPECT_EQ(dialogs.Lines(), std::vector<std::string>{"error Invalid Name: File already exists"});
  EXPECT_EQ(log.size(), asked);
}

}  // namespace
