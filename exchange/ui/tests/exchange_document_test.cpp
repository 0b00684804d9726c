// The exchange document and its commands on the real tree over a temporary
// home folder and the running calculator: rules without a selection, cut
// and copy packages and their cut marks, a paste that empties the cut
// package, delete with its question, the rename rules, Import's filters,
// Add Virtual Veltrane's free names, activation of the active file, path
// look-ups, and Properties and Locate through the desktop's opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exported_data_file.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_command_ids.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "exchange/ui/qwx_selection.h"
#include "platform/desktop/desktop_open.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

using namespace qwx_commands;

// The item inside is "A" of "main" whatever the file is called, so a.qxz and b.qxz differ in name
// but not in content.
void WriteDocumentQxz(const std::string& path) {
  const std::string header = MainMemoryItemHeader("main", "A", 4, 3, false);
  // The data starts with zero bytes, so its length is given: built from the literal alone, the
  // string would end at once. A failed ASSERT leaves just this helper, and the calling test runs
  // on.
  ASSERT_TRUE(exchange::WriteExportedDataFile(path, kExchangeTagMainMemory, "main", "A", header,
                                              std::string("\x00\x00\x00\x07", 4)));
}

// Counts the cut marks raised and taken away in a tree.
struct CutMarks {
  // The object is ignored and the calls are counted, so one Cut command on two rows adds 2.
  void Cut(QWXObjectRef) { ++cut; }
  void Uncut(QWXObjectRef) { ++uncut; }
  int cut = 0, uncut = 0;
};

// RecordOpen is a plain function without an object to write to, so the paths land in a global. It
// outlives a test, and the test that reads it clears it first.
std::vector<std::string> g_opened;
bool RecordOpen(const std::string& path) {
  g_opened.push_back(path);
  return true;
}

class ExchangeDocumentTest : public ::testing::Test {
 protected:
  // The home folder must exist before files are written into it. The state is saved before its
  // path becomes the current document's, and its file name gives the "running" entry that tests
  // look up under "Active Document".
  void SetUp() override {
    platform::MakeFolder(home_.Host(""));
    state_ = home_.Outside("running.qvz");
    ASSERT_EQ(SaveStateFile(FlashGetFileSystem(), state_), 1);
    SetCurrentDocumentPath(state_);
    WriteDocumentQxz(home_.Host("a.qxz"));
    WriteDocumentQxz(home_.Host("b.qxz"));
    platform::MakeFolder(home_.Host("sub"));
  }
  // The current document path is not part of the fixture, so it would carry over into the next
  // test.
  void TearDown() override { ResetCurrentDocumentPath(); }

  QWXObjectRef Home() { return FindChildByName(document_.GetComputerRoot(), "home"); }
  // The view selection: these rows of folder selected (none: the folder is the context).
  void Select(const QWXObjectRef& folder, const std::vector<std::string>& names) {
    // Clear also drops the context, so it comes before the folder is set as container and context.
    // The first row selected then takes the focus from the folder; with no names the folder keeps
    // it, which is how tests aim a command at a folder.
    selection_.Clear();
    selection_.SetContainer(folder);
    selection_.SetContext(folder);
    // Rows go by their name without the extension, "a" for a.qxz. A name that is not found gives a
    // null object, which the selection passes over without a failure, so a misspelt row shows up
    // as a smaller selection.
    for (const std::string& name : names) selection_.Select(FindChildByName(folder, name));
    document_.SetViewSelection(&selection_);
  }

  qvtesting::FlashHome home_;
  QWXScriptedDialogs dialogs_;
  // Must follow dialogs_, whose address it takes. Destruction runs in reverse, so the previous
  // runner is back before dialogs_ goes.
  QWXDialogRunnerScope installed_{&dialogs_};
  std::string state_;
  // Built before SetUp has made any file, so tests must look objects up after SetUp and not keep
  // any from construction.
  QWExchangeDocument document_;
  QWXListSelection selection_;
};

TEST_F(ExchangeDocumentTest, WithoutASelectionTheSelectionCommandsAreDisabled) {
  for (int id : {kCmdCut, kCmdCopy, kCmdDelete, kCmdDeleteKey, kCmdInstallToVeltranes, kCmdRemoveImage, kCmdPaste,
                 kCmdRename, kCmdNewFolder})
    EXPECT_FALSE(document_.IsCommandEnabled(id)) << id;
  // A disabled command that is run all the same reports false and leaves no package behind.
  EXPECT_FALSE(document_.RunCommand(kCmdCut));
  EXPECT_EQ(document_.PendingPackage(), nullptr);
  // An empty selection of a folder: still nothing to cut, copy or delete.
  Select(Home(), {});
  for (int id : {kCmdCut, kCmdCopy, kCmdDelete}) EXPECT_FALSE(document_.IsCommandEnabled(id)) << id;
  // New Folder acts on the folder, here the context, and so needs no selected row, unlike the
  // three commands above.
  EXPECT_TRUE(document_.IsCommandEnabled(kCmdNewFolder));
  for (int id : {kCmdAddVirtualVeltrane, kCmdChangeHomeFolder, kCmdBrowseBackups, kCmdSave})
    EXPECT_TRUE(document_.IsCommandEnabled(id)) << id;
}

TEST_F(ExchangeDocumentTest, CutThenCopyClearsTheCutMarksAndAPasteEmptiesTheCutPackage) {
  // Declared before the two listeners that hold its address, so it outlives them. They sit on the
  // computer's root, yet hear of rows further down in the home folder.
  CutMarks marks;
  auto cut = CreateMemberQWXObjectListener(document_.GetComputerRoot(), QWXUpdates::kCut, &marks, &CutMarks::Cut);
  auto uncut = CreateMemberQWXObjectListener(document_.GetComputerRoot(), QWXUpdates::kUncut, &marks, &CutMarks::Uncut);
  QWXObjectRef home = Home();
  Select(home, {"a", "b"});
  ASSERT_TRUE(document_.RunCommand(kCmdCut));
  ASSERT_NE(document_.PendingPackage(), nullptr);
  EXPECT_EQ(document_.PendingPackage()->TransferType(), QWXPackage::kMove);
  EXPECT_EQ(document_.PendingPackage()->Objects().size(), 2u);
  EXPECT_EQ(marks.cut, 2);
  // Copy replaces the package; the cut marks go.
  ASSERT_TRUE(document_.RunCommand(kCmdCopy));
  EXPECT_EQ(marks.uncut, 2);
  EXPECT_EQ(document_.PendingPackage()->TransferType(), QWXPackage::kCopy);
  // Cut again, then paste into "sub": the objects leave the package as they move.
  ASSERT_TRUE(document_.RunCommand(kCmdCut));
  // The target is "sub" itself, as the context of an empty selection. Changing the view's
  // selection does not disturb the pending package.
  Select(FindChildByName(home, "sub"), {});
  ASSERT_TRUE(document_.IsCommandEnabled(kCmdPaste));
  ASSERT_TRUE(document_.RunCommand(kCmdPaste));
  EXPECT_TRUE(platform::FileExists(home_.Host("sub/a.qxz")));
  EXPECT_TRUE(platform::FileExists(home_.Host("sub/b.qxz")));
  EXPECT_FALSE(platform::FileExists(home_.Host("a.qxz")));
  // Once its last object has moved, the cut package is dropped altogether rather than kept empty,
  // so a second paste has nothing to work with.
  EXPECT_EQ(document_.PendingPackage(), nullptr);
}

TEST_F(ExchangeDocumentTest, DeleteAsksFirst) {
  QWXObjectRef home = Home();
  Select(home, {"a"});
  dialogs_.QueueAnswer(2);  // No
  // The command counts as run even when the answer is No; the file still being there is what shows
  // the refusal.
  ASSERT_TRUE(document_.RunCommand(kCmdDelete));
  EXPECT_TRUE(platform::FileExists(home_.Host("a.qxz")));
  dialogs_.QueueAnswer(1);  // Yes
  // The key has a command id of its own but asks the same way, and takes the second answer.
  ASSERT_TRUE(document_.RunCommand(kCmdDeleteKey));
  EXPECT_FALSE(platform::FileExists(home_.Host("a.qxz")));
  EXPECT_FALSE(FindChildByName(home, "a"));
  // Two questions and nothing else: neither the refused nor the completed delete adds an error
  // line.
  ASSERT_EQ(dialogs_.Lines().size(), 2u);
  EXPECT_EQ(dialogs_.Lines()[0], "ask Delete selected item(s)?  Are you sure? -> 2");
}

TEST_F(ExchangeDocumentTest, DeleteThatIsRefusedIsSaid) {
  QWXObjectRef home = Home();
  // Selected while a.qxz is still a file. The swap below goes straight to the disk, so the object
  // in the tree knows nothing of it.
  Select(home, {"a"});
  // The file became a folder that is not empty: removing it is refused.
  ASSERT_TRUE(platform::RemoveFileEntry(home_.Host("a.qxz")) == 0);
  platform::MakeFolder(home_.Host("a.qxz"));
  platform::MakeFolder(home_.Host("a.qxz/inner"));
  dialogs_.QueueAnswer(1);  // Yes
  ASSERT_TRUE(document_.RunCommand(kCmdDelete));
  ASSERT_EQ(dialogs_.Lines().size(), 2u);
  EXPECT_EQ(dialogs_.Lines()[1], "error Error: Unable to delete \"a\"");
  // The object leaves the tree only when its file has really gone.
  EXPECT_TRUE(FindChildByName(home, "a"));
}

TEST_F(ExchangeDocumentTest, MainOfMainMemoryAndLibraryKeepTheirNamesAFlashMainMayBeRenamed) {
  // Gives the flash a "main" beside the one in main memory, so that the same name can be checked
  // in both places.
  ASSERT_EQ(FlashGetFileSystem().CreateFolder("main"), 0);
  QWXObjectRef running = FindChildByName(FindChildByName(document_.GetComputerRoot(), "Active Document"), "running");
  ASSERT_TRUE(running);
  QWXObjectRef memory = FindChildByName(running, "Other Data");
  ASSERT_TRUE(FindChildByName(memory, "main"));
  EXPECT_FALSE(QWExchangeDocument::CanRenameObject(FindChildByName(memory, "main")));
  EXPECT_FALSE(QWExchangeDocument::CanRenameObject(FindChildByName(memory, "library")));
  QWXObjectRef flashMain = FindChildByName(FindChildByName(running, "Worksheafs"), "main");
  ASSERT_TRUE(flashMain);
  // Same name, opposite answer: what decides is where the object lives, not what it is called.
  EXPECT_TRUE(QWExchangeDocument::CanRenameObject(flashMain));
  // A rename asked by the dialog: the entered name, its update and a re-sort.
  Select(FindChildByName(running, "Worksheafs"), {"main"});
  // Serves as the text typed into the rename dialog; with an empty queue the dialog would be
  // cancelled.
  dialogs_.QueueName("notes");
  ASSERT_TRUE(document_.RunCommand(kCmdRename));
  EXPECT_TRUE(FindChildByName(FindChildByName(running, "Worksheafs"), "notes"));
}

TEST_F(ExchangeDocumentTest, ImportTakesOnlyTheFilesOfTheTargetsKind) {
  const std::string outside = home_.Outside("other.qvz");
  ASSERT_EQ(SaveStateFile(FlashGetFileSystem(), outside), 1);
  const std::string text = home_.Outside("notes.txt");
  platform::WriteWholeFile(text, "x", 1);
  Select(Home(), {});
  ASSERT_TRUE(document_.IsCommandEnabled(kCmdImport));
  // A folder of the computer takes state files and images, not exported data.
  dialogs_.QueueName(home_.Host("sub/../a.qxz"));
  document_.RunCommand(kCmdImport);
  // The scripted chooser does not apply the filter, so the text file does reach the command, and
  // it is the command that has to turn it away.
  dialogs_.QueueName(text);
  document_.RunCommand(kCmdImport);
  EXPECT_FALSE(platform::FileExists(home_.Host("notes.txt")));
  dialogs_.QueueName(outside);
  document_.RunCommand(kCmdImport);
  EXPECT_TRUE(platform::FileExists(home_.Host("other.qvz")));
  // Other objects import nothing.
  Select(Home(), {"b"});
  // With a row selected the focus is the data file "b" and no longer the folder.
  EXPECT_FALSE(document_.IsCommandEnabled(kCmdImport));
}

TEST_F(ExchangeDocumentTest, AddVirtualVeltraneTwiceGivesTwoFreeNames) {
  Select(Home(), {});
  ASSERT_TRUE(document_.RunCommand(kCmdAddVirtualVeltrane));
  // The plain name is taken by now, so the number goes in before the extension.
  ASSERT_TRUE(document_.RunCommand(kCmdAddVirtualVeltrane));
  EXPECT_TRUE(platform::FileExists(home_.Host("New Virtual Veltrane.qvz")));
  EXPECT_TRUE(platform::FileExists(home_.Host("New Virtual Veltrane-1.qvz")));
  EXPECT_TRUE(FindChildByName(Home(), "New Virtual Veltrane-1"));
}

TEST_F(ExchangeDocumentTest, ActivatingTheActiveFileDoesNothing) {
  Select(Home(), {});
  dialogs_.QueueName(state_);
  ASSERT_TRUE(document_.RunCommand(kCmdActivateDocument));
  EXPECT_EQ(GetCurrentDocumentPath(), state_);
  // rfind from position 0 can match just at the start, so this asks whether the line begins with
  // "error"; the chooser's own line may be there.
  for (const std::string& line : dialogs_.Lines()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

TEST_F(ExchangeDocumentTest, PathsResolveUnderComputerElseThroughTheImportRoot) {
  // The path is built on the canonical home folder, so it is found in the computer's tree. A file
  // elsewhere still resolves, but under the import system's root, and an empty path gives no
  // object.
  QWXObjectRef a = document_.ResolveObjectPath(platform::CanonicalFolder(home_.Host("")) + "/a.qxz");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetParent()->GetObjectType(), QWXObjectTypes::kRootSystemFolder);
  EXPECT_EQ(a->GetRoot(), document_.GetComputerRoot());
  const std::string outside = home_.Outside("elsewhere.qxz");
  WriteDocumentQxz(outside);
  QWXObjectRef other = document_.ResolveObjectPath(outside);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->GetRoot(), document_.GetImportSystem());
  EXPECT_FALSE(document_.ResolveObjectPath(""));
}

TEST_F(ExchangeDocumentTest, LocateAndBrowseHandTheFolderToTheOpenerPropertiesShowsTheFile) {
  g_opened.clear();
  platform::SetDesktopOpener(RecordOpen);
  Select(Home(), {"a"});
  ASSERT_TRUE(document_.RunCommand(kCmdLocate));
  ASSERT_TRUE(document_.RunCommand(kCmdProperties));
  ASSERT_TRUE(document_.RunCommand(kCmdBrowseBackups));
  platform::SetDesktopOpener(nullptr);
  const std::string home = platform::CanonicalFolder(home_.Host(""));
  // Three commands but two openings: Locate opens the folder that holds the file, Browse Backups
  // opens "Backups", and Properties answers with an information box instead.
  ASSERT_EQ(g_opened.size(), 2u);
  EXPECT_EQ(g_opened[0], home);
  EXPECT_EQ(g_opened[1], home + "/Backups");
  ASSERT_FALSE(dialogs_.Lines().empty());
  // Compares the beginning alone, leaving the size and what follows it open.
  EXPECT_EQ(dialogs_.Lines().back().rfind("info " + home + "/a.qxz\nSize: ", 0), 0u) << dialogs_.Lines().back();
}

}  // namespace
