// The storage screens over the flash drive (a temporary home folder) and
// the storage memory: the roots and menu bars of the kinds, folders entered
// and left, the path line, Save by root, the over-200-files warning, and
// the operations on checked lines (Delete, Lock, Move, Rename, Import and
// Export) with their refusals and reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_screens.h"
#include "apps/storage/storage_texts.h"
#include "apps/storage/variables/variable_manager.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/framework_shell_hooks.h"
#include "framework/dialogs/files_screen.h"
#include "framework/install_framework_services.h"
#include "guikit/widgets/menus/menu_description.h"
#include "platform/files/folders.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/memory/main_memory.h"
#include "system/folder_marks.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"
#include "testing/picture_files.h"

namespace {

// Every box shown so far as "title|text", in order. It is global because the box runner is a plain
// function and cannot carry a fixture.
std::vector<std::string> g_shown;

// Answers OK at once, so questions such as the one before deleting count as agreed to and no test
// waits for a button.
uint32_t RecordShownBox(const char* title, const char* text, uint16_t) {
  g_shown.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

std::string Msg(int32_t id) { return shell::MessageTextOr(id, ""); }
// Takes a message id, while CodeBox takes a calculator error code and maps it to its message
// first. Mixing the two up would compare against a different text.
std::string ErrorBox(int32_t message) { return Msg(340) + "|" + Msg(message); }
std::string CodeBox(int32_t code) { return ErrorBox(shell::ErrorCodeToMessageId(code)); }

// Seventeen bytes are written out and the language sets the rest of the 52 to zero. The round trip
// test compares all 52.
const uint8_t kList[52] = {3, 0, 0, 0, 0, 0, 0, 1, 0x0c, 0, 0, 1, 0x18, 0, 0, 1, 1};

// Each test gets its own home folder, kit run and answer pump. Message boxes end up in g_shown,
// while modal dialogs are answered from pump.answers, so a test may have to prepare both.
class FlashScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    g_shown.clear();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    RegisterStorageScreens();
    shell::SetBoxRunner(RecordShownBox);
    shell::ResetSetupDefaults();
    platform::SetHostPump(&pump);
    // The titles live in a static vector; without this the pop-ups of an earlier test would be
    // counted again.
    StorageProgressPopupTitles().clear();
  }
  // The screen goes first, while the hooks and the presentation manager still exist. The pump is
  // unhooked because it is a member and dies with the fixture.
  void TearDown() override {
    Close();
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
    platform::SetHostPump(nullptr);
  }
  // Takes the screen out of the manager before deleting it, and clears the pointer so that a
  // second call does nothing. Open, OpenMain and TearDown can therefore call it at any time.
  void Close() {
    if (screen == nullptr) return;
    run.manager().RemoveChild(screen, false);
    delete screen;
    screen = nullptr;
  }
  // Opens the flash file dialog without a modal loop: it is added to the manager, sent the show
  // message by hand and the queue is flushed. The start folder goes in through the folder member;
  // item keeps its value, so tests that need it empty or preset assign it first.
  StorageManager* Open(int32_t kind, int32_t root, const char* start = "") {
    Close();
    folder.Assign(start);
    screen = new FlashFileDialog(item, folder, kind, 0, root);
    run.manager().AddChild(screen, false);
    screen->HandleMessage(PegMessage(kMsgShow, screen));
    run.Flush();
    return screen;
  }
  // The same steps for a plain StorageManager, which these tests use for main memory.
  StorageManager* OpenMain(int32_t kind) {
    Close();
    folder.Assign("");
    screen = new StorageManager(item, folder, kind, 0);
    run.manager().AddChild(screen, false);
    screen->HandleMessage(PegMessage(kMsgShow, screen));
    run.Flush();
    return screen;
  }
  // Null when no line has the name, which the tests use to show that a file has left the list.
  QVLineItem* Line(const char* name) { return screen->List()->FindItem(name, true, false); }
  // The list can have children that are not lines; those are passed over.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (PegThing* c = screen->List()->first_child; c != nullptr; c = c->next)
      if (IsLineItem(c)) names.push_back(static_cast<QVLineItem*>(c)->Name());
    return names;
  }
  // Creates each level in turn, because a folder needs its parent: "a/b/c" makes "a", then "a/b",
  // then "a/b/c". After the last part start is one past the length and the loop ends.
  void MakeFolders(const std::string& path) {
    std::string at;
    for (size_t start = 0; start <= path.size();) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      at += (at.empty() ? "" : "/") + path.substr(start, end - start);
      platform::MakeFolder(home.Host(at));
      start = end + 1;
    }
  }
  void MakeNotebookFolder(const char* name) {
    const int code = FlashCreateFolder(name);
    // The code -13 is accepted besides success; any other negative code fails. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(code >= 0 || code == -13) << code;
  }
  // Creates the folder on first use, so tests can store several items without preparing it.
  void Store(const char* folderName, const char* name, uint8_t type = 10) {
    if (McsFindFolder(folderName, nullptr, nullptr) != kMcsOk) McsCreateFolder(folderName, nullptr);
    ASSERT_EQ(McsStoreItem(folderName, name, type, sizeof kList, kList), kMcsOk);
  }

  // Declared first and so destroyed last, after the kit run and the pump.
  qvtesting::FlashHome home;
  qvtest::KitRun run;
  qvtest::ModalAnswerPump pump;
  StorageManager* screen = nullptr;
  QVString item;
  QVString folder;
};

// Checks two static tables without opening a screen, so a changed kind shows up here before it
// disturbs the tests that open one.
TEST_F(FlashScreens, RootsAndMenuBarsOfTheKinds) {
  // kind, root, the ids of the bar's items (0 for a sub-menu's title: "View",
  // "All", "File" by their text ids).
  const struct {
    int32_t kind;
    int32_t root;
    std::vector<int32_t> bar;
  } cases[] = {
      {0, 0, {146, 53}},          {3, 0, {178, 146, 112, 53}}, {5, 8, {178, 146, 112, 53}},
      {6, 2, {178, 146, 53}},     {7, 0, {178, 146, 53}},      {8, 0, {178, 146, 53}},
      {10, 8, {178, 146, 112, 53}}, {13, 9, {178, 146, 53}},   {16, 8, {178, 146, 112, 53}},
      {18, 10, {178, 146, 53}},   {21, 10, {178, 146, 53}},    {19, 0, {178, 146, 53}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(StorageManager::RootForKind(c.kind), c.root);
    std::vector<int32_t> bar;
    // The menu description has no length; an entry with the id -1 ends it.
    for (const PegMenuDescription* d = StorageManager::MenuBarOf(c.kind); d->catalogue_id != -1; ++d)
      bar.push_back(d->catalogue_id);
    EXPECT_EQ(bar, c.bar);
  }
}

// Goes down a, b and c and is refused at d, so three is the greatest depth. Path line, path and
// the caller's folder string are checked along the way, since all of them must follow each step.
TEST_F(FlashScreens, FoldersAreEnteredDownToThreeLevels) {
  MakeFolders("a/b/c/d");
  Open(19, 11);
  EXPECT_EQ(screen->PathLineText(), "\\ " + Msg(2286));
  // Leaving at the root does nothing outside the export roots.
  screen->EnterFolder(nullptr, false);
  EXPECT_EQ(screen->Depth(), 0);
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_NE(Line(name), nullptr) << name;
    screen->EnterFolder(Line(name), true);
  }
  EXPECT_EQ(screen->Depth(), 3);
  EXPECT_EQ(screen->PathLineText(), "\\a\\b\\c");
  EXPECT_STREQ(folder.Text(), "a\\b\\c");
  ASSERT_NE(Line("d"), nullptr);
  // The refusal shows one box and leaves the depth at 3, so the step back below starts from c and
  // ends in a\b.
  screen->EnterFolder(Line("d"), true);
  EXPECT_EQ(g_shown, std::vector<std::string>{ErrorBox(2316)});
  EXPECT_EQ(screen->Depth(), 3);
  screen->EnterFolder(nullptr, false);
  EXPECT_EQ(screen->Path(), "a\\b");
  EXPECT_NE(Line("c"), nullptr);
}

TEST_F(FlashScreens, AnOverWidePathKeepsItsLastComponents) {
  // Two names of 40 characters and "last" make 87 characters with their three backslashes, too
  // many for the line.
  const std::string longName(40, 'x');
  MakeFolders(longName + "/" + longName + "/last");
  Open(19, 11, (longName + "\\" + longName + "\\last").c_str());
  EXPECT_EQ(screen->Depth(), 3);
  const std::string shown = screen->PathLineText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // mark for the dropped part stands first. The next check wants the last component whole.
  EXPECT_EQ(shown.rfind("\\\xEE\x8F\\", 0), 0u) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 5), "\\last");
  // A folder that does not exist starts at the root with no names.
  item.Assign("t.csv");
  Open(19, 11, "missing");
  EXPECT_EQ(screen->Depth(), 0);
  EXPECT_STREQ(item.Text(), "");
}

// Each row opens a folder, types a name and saves. Notebook files need a folder, so the root is
// refused; in "main" the notebook's work file name is refused with error 38. Elsewhere the root
// decides the ending added: "Plan" becomes "Plan.WSX", "p" becomes "p.q2p", and "t.csv" stays as
// typed.
TEST_F(FlashScreens, SaveByRoot) {
  MakeFolders("pics");
  MakeNotebookFolder("Notes.SHF");
  MakeNotebookFolder("main.SHF");
  const struct {
    int32_t kind;
    int32_t root;
    const char* start;
    const char* typed;
    uint16_t ended;  // 0: refused
    const char* folder;
    const char* item;
    std::string box;
  } cases[] = {
      {11, 8, "", "Plan", 0, "", "", ErrorBox(2335)},
      {11, 8, "main", "Worksheaf Save", 0, "", "", CodeBox(38)},
      {11, 8, "Notes", "Plan", kStorageButtonSave, "Notes.SHF", "Plan.WSX", ""},
      {14, 9, "pics", "p", kStorageButtonSave, "pics", "p.q2p", ""},
      {18, 10, "", "b", kStorageButtonSave, "", "b.q2b", ""},
      {6, 2, "", "s", kStorageButtonSave, "", "s.qvz", ""},
      {20, 11, "", "t.csv", kStorageButtonSave, "", "t.csv", ""},
      {20, 11, "", "a:b", 0, "", "", CodeBox(38)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    item.Assign("");
    Open(c.kind, c.root, c.start);
    // Cleared after opening, so that only boxes from the save are compared.
    g_shown.clear();
    screen->SetEntryText(c.typed);
    screen->SaveToStorage();
    std::vector<PegMessage> ended;
    // The screen is not running modally, so its end is visible only as a posted OK click. The
    // queue is drained and the click's iData tells which button really ended it.
    for (PegMessage m; run.queue().TakeHead(m);)
      if (m.type == PegSignalType(kButtonOk, kSignalClicked)) ended.push_back(m);
    if (c.ended == 0) {
      EXPECT_TRUE(ended.empty());
    } else {
      ASSERT_EQ(ended.size(), 1u);
      EXPECT_EQ(ended[0].iData, c.ended);
      EXPECT_STREQ(folder.Text(), c.folder);
      EXPECT_STREQ(item.Text(), c.item);
    }
    EXPECT_EQ(g_shown, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
}

// Covers the three ways a path can come in: the start folder, a typed name to save and a new name
// for an existing file.
TEST_F(FlashScreens, PathsFromOutsideStayInTheHomeFolder) {
  home.Write("t.csv", "1");
  // The folder really exists next to the home folder, so starting at the root is not merely the
  // answer to a missing folder.
  std::string outside = home.Outside("secret");
  platform::MakeFolder(outside);
  // A start folder leading out of the home folder starts at its root.
  item.Assign("t.csv");
  Open(19, 11, "..\\secret");
  EXPECT_EQ(screen->Depth(), 0);
  EXPECT_EQ(screen->Path(), "");
  // Names with a path in them are refused by Save and Rename.
  Open(20, 11);
  // Both kinds of slash are tried, and one name that would stay inside the home folder: a
  // separator alone is enough for the refusal.
  for (const char* typed : {"..\\x.csv", "../x.csv", "a\\b.csv"}) {
    SCOPED_TRACE(typed);
    g_shown.clear();
    screen->SetEntryText(typed);
    screen->SaveToStorage();
    EXPECT_EQ(g_shown, std::vector<std::string>{CodeBox(38)});
  }
  screen->List()->SelectItem(Line("t.csv"));
  // The result alone would not show a file moved by mistake, so the old and the new place are both
  // looked at.
  EXPECT_FALSE(screen->ApplyRename("../moved.csv", Line("t.csv"), false));
  EXPECT_TRUE(home.Exists("t.csv"));
  EXPECT_FALSE(home.Exists("../moved.csv"));
}

TEST_F(FlashScreens, StateFileSaveStartsWithItsDefaultName) {
  // A root of -1 lets the kind decide: kind 6 gives root 2, as in the table of the first test.
  Open(6, -1);
  EXPECT_EQ(screen->Root(), 2);
  EXPECT_EQ(screen->EntryText(), "Default.qvz");
}

// Uses 201 files, the smallest number over the limit, so the list holds 200 and one file is left
// out.
TEST_F(FlashScreens, AFolderOfOverTwoHundredFilesWarnsAtTheNextActivation) {
  for (int i = 0; i < 201; ++i) home.Write("f" + std::to_string(i) + ".csv", "1");
  // The listing keeps 200; the screen's activation after it warns once.
  Open(19, 11);
  EXPECT_EQ(Names().size(), 200u);
  EXPECT_EQ(g_shown, std::vector<std::string>{ErrorBox(2317)});
  // One activation is handled before the record is cleared; the one after it must then be silent,
  // which shows that the warning does not come back with every focus change.
  screen->HandleMessage(PegMessage(kMsgGainFocus, screen));
  g_shown.clear();
  screen->HandleMessage(PegMessage(kMsgGainFocus, screen));
  EXPECT_TRUE(g_shown.empty());
}

// Three rounds: nothing checked gives an error box, two items give one question and one progress
// window, and a single item gives no window. The question is answered by RecordShownBox, not by
// the pump.
TEST_F(FlashScreens, DeleteAsksCountsAndShowsProgressForTwoOrMore) {
  Store("main", "A");
  Store("main", "B");
  Store("main", "C");
  OpenMain(0);
  screen->DeleteChecked();
  EXPECT_EQ(g_shown, std::vector<std::string>{ErrorBox(1364)});
  g_shown.clear();
  Line("A")->SetChecked(true);
  Line("B")->SetChecked(true);
  screen->DeleteChecked();
  EXPECT_EQ(g_shown, std::vector<std::string>{Msg(123) + "|" + Msg(1356)});
  EXPECT_NE(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_NE(McsFindItem("main", "B", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  // One title for two items: the window is opened once for the whole run, not once for each item.
  EXPECT_EQ(StorageProgressPopupTitles(), std::vector<std::string>{Msg(123)});
  StorageProgressPopupTitles().clear();
  Line("C")->SetChecked(true);
  screen->DeleteChecked();
  EXPECT_NE(McsFindItem("main", "C", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_TRUE(StorageProgressPopupTitles().empty());
  // In the storage memory's root nothing checked does nothing.
  Open(10, 8);
  // Cleared after opening, so the empty record below speaks for DeleteChecked alone. In main
  // memory the same call with nothing checked shows a box.
  g_shown.clear();
  screen->DeleteChecked();
  EXPECT_TRUE(g_shown.empty());
}

TEST_F(FlashScreens, SearchInTheStorageMemoryUsesItsEntryForm) {
  home.Write("a.csv", "1");
  home.Write("b.csv", "2");
  Open(19, 11);
  // The text is preset because the pump only presses a button and cannot type.
  screen->SetSearchText(QVString("b"));
  pump.answers = {kStorageButtonSave};  // the form's "Search"
  screen->Search(false);
  // The search ends by selecting the match; b.csv is the second file, so a selection left on the
  // first line would be noticed.
  ASSERT_NE(screen->List()->SelectedLine(), nullptr);
  EXPECT_STREQ(screen->List()->SelectedLine()->Name(), "b.csv");
  EXPECT_STREQ(screen->SearchText().Text(), "b");
}

TEST_F(FlashScreens, DeleteOnTheFlashDriveRemovesTheFiles) {
  home.Write("a.csv", "1");
  home.Write("b.csv", "2");
  Open(19, 11);
  Line("a.csv")->SetChecked(true);
  screen->DeleteChecked();
  EXPECT_FALSE(home.Exists("a.csv"));
  EXPECT_TRUE(home.Exists("b.csv"));
  // The list must follow the drive without the screen being opened again.
  EXPECT_EQ(Names(), std::vector<std::string>{"b.csv"});
}

// Looks at the stored record and at the line on the screen, because both hold the lock state. B is
// stored as well to show that an unchecked item is left alone.
TEST_F(FlashScreens, LockMarksTheCheckedVariables) {
  Store("main", "A");
  Store("main", "B");
  OpenMain(0);
  screen->LockChecked(true);
  EXPECT_EQ(g_shown, std::vector<std::string>{ErrorBox(1364)});
  Line("A")->SetChecked(true);
  screen->LockChecked(true);
  uint8_t* record = nullptr;
  ASSERT_EQ(McsFindItem("main", "A", nullptr, &record, nullptr, nullptr), kMcsOk);
  EXPECT_NE(record[McsItemRecord::kFlags] & kMcsItemLocked, 0);
  ASSERT_EQ(McsFindItem("main", "B", nullptr, &record, nullptr, nullptr), kMcsOk);
  EXPECT_EQ(record[McsItemRecord::kFlags] & kMcsItemLocked, 0);
  // The line shows the lock at once, without a new listing.
  EXPECT_NE(Line("A")->IsLocked(), 0);
  // A is not checked again: locking leaves it ready for the next operation.
  screen->LockChecked(false);
  ASSERT_EQ(McsFindItem("main", "A", nullptr, &record, nullptr, nullptr), kMcsOk);
  EXPECT_EQ(record[McsItemRecord::kFlags] & kMcsItemLocked, 0);
}

TEST_F(FlashScreens, MoveTakesCheckedVariablesToTheChosenFolder) {
  Store("main", "A");
  McsCreateFolder("abc", nullptr);
  // Makes "abc" the current folder, which the folder dialog offers first, so the pump's single OK
  // is enough to choose it.
  McsSelectFolder("abc", nullptr, nullptr);
  OpenMain(0);
  Line("A")->SetChecked(true);
  pump.answers = {kButtonOk};
  screen->MoveChecked();
  // Both folders are checked, since a copy left in "main" would otherwise go unnoticed.
  EXPECT_EQ(McsFindItem("abc", "A", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_NE(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

// The last check shows that main.SHF holds no file of this name, so error 24 comes from the name
// itself and not from a file already there. After the refusal the source file and its line must
// remain.
TEST_F(FlashScreens, TheNotebooksWorkFileNeverMovesIntoMain) {
  MakeNotebookFolder("main.SHF");
  MakeNotebookFolder("Notes.SHF");
  ASSERT_GE(FlashCreateFileDefault("Notes.SHF\\Worksheaf Save.WSX"), 0);
  Open(10, 8, "Notes");
  ASSERT_NE(Line("Worksheaf Save"), nullptr);
  Line("Worksheaf Save")->SetChecked(true);
  pump.answers = {kButtonOk};  // the picker's first folder, "main"
  screen->MoveChecked();
  EXPECT_EQ(g_shown, std::vector<std::string>{CodeBox(24)});
  EXPECT_NE(Line("Worksheaf Save"), nullptr);
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  EXPECT_GE(FlashGetInfo("Notes.SHF\\Worksheaf Save.WSX", &size, &type, &attributes), 0);
  EXPECT_LT(FlashGetInfo("main.SHF\\Worksheaf Save.WSX", &size, &type, &attributes), 0);
}

// The counterpart of the test above, with an ordinary name. The move must show in three places:
// gone from the old folder, present in the new one and no longer listed.
TEST_F(FlashScreens, MoveANotebookFileToAnotherNotebookFolder) {
  MakeNotebookFolder("Notes.SHF");
  MakeNotebookFolder("Other.SHF");
  ASSERT_GE(FlashCreateFileDefault("Notes.SHF\\Plan.WSX"), 0);
  Open(10, 8, "Notes");
  ASSERT_NE(Line("Plan"), nullptr);
  Line("Plan")->SetChecked(true);
  // The picker presets its first folder, main; OK takes it.
  pump.answers = {kButtonOk};
  screen->MoveChecked();
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  EXPECT_LT(FlashGetInfo("Notes.SHF\\Plan.WSX", &size, &type, &attributes), 0);
  EXPECT_GE(FlashGetInfo("main.SHF\\Plan.WSX", &size, &type, &attributes), 0);
  EXPECT_EQ(Line("Plan"), nullptr);
}

// One refusal is silent and the other shows a box. In the silent case pump.seen is checked as
// well, as an opened name dialog would not appear in g_shown.
TEST_F(FlashScreens, RenameRefusals) {
  MakeFolders("a/b/c/d");
  home.Write("t.csv", "1");
  Open(19, 11);
  screen->List()->SelectItem(Line("t.csv"));
  screen->RenameSelected();  // a file outside root 8: nothing
  EXPECT_TRUE(g_shown.empty());
  EXPECT_TRUE(pump.seen.empty());
  // Three levels down, the folder d is at a depth where its renaming is refused with a message.
  Open(19, 11, "a\\b\\c");
  screen->List()->SelectItem(Line("d"));
  screen->RenameSelected();
  EXPECT_EQ(g_shown, std::vector<std::string>{ErrorBox(2320)});
}

// Calls ApplyRename directly and so needs no name dialog. The new line is looked up by name
// instead of using the old pointer after the rename.
TEST_F(FlashScreens, RenameAFolderOnTheFlashDrive) {
  MakeFolders("old");
  Open(19, 11);
  screen->List()->SelectItem(Line("old"));
  QVLineItem* line = Line("old");
  ASSERT_TRUE(screen->ApplyRename("new", line, true));
  EXPECT_FALSE(home.Exists("old"));
  EXPECT_TRUE(home.Exists("new"));
  EXPECT_NE(Line("new"), nullptr);
}

// Stores a list in "main", exports it to the root of the drive and imports it into "abc". The item
// is compared by type, size and bytes, so a loss in either direction shows.
TEST_F(FlashScreens, ExportAndImportRoundTrip) {
  Store("main", "L");
  OpenMain(kFilesExport);
  QVLineItem* mainLine = Line("main");
  ASSERT_NE(mainLine, nullptr);
  Line("L")->SetChecked(true);
  // The nested chooser of the flash drive: OK at its root exports there.
  pump.answers = {kButtonOk};
  EXPECT_TRUE(screen->ExportChecked());
  EXPECT_EQ(g_shown, std::vector<std::string>{Msg(2305) + "|" + Msg(120)});
  ASSERT_TRUE(home.Exists("L-(List).qxz"));
  const std::string bytes = home.Read("L-(List).qxz");
  // The length 10 is given because the text ends in a zero byte, which a string built from the
  // literal alone would drop.
  EXPECT_EQ(bytes.rfind(std::string("QVZ.XDATA\0", 10), 0), 0u);

  // Import into "abc" (the current folder is the chooser's default).
  McsCreateFolder("abc", nullptr);
  McsSelectFolder("abc", nullptr, nullptr);
  // The export's "Complete" is cleared, so the next comparison sees only the box of the import.
  g_shown.clear();
  Open(3, 1);
  Line("L-(List).qxz")->SetChecked(true);
  pump.answers = {kButtonOk};
  EXPECT_TRUE(screen->ImportChecked());
  EXPECT_EQ(g_shown, std::vector<std::string>{Msg(2304) + "|" + Msg(120)});
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("abc", "L", &type, nullptr, &data, &size), kMcsOk);
  EXPECT_EQ(type, 10);
  ASSERT_EQ(size, sizeof kList);
  EXPECT_EQ(std::memcmp(data, kList, size), 0);
}

// Neither run may say "Complete", as nothing was imported: the first ends at the folder dialog,
// the second at the locked variable. ImportChecked returns true both times, because it did start.
TEST_F(FlashScreens, ImportStopsOrSkipsWithoutComplete) {
  Store("main", "L");
  // Writes the file without a screen; the empty target is the root of the drive. L then stays in
  // "main" and is locked, so the import finds it in its way.
  ASSERT_EQ(ExportMainMemoryItem("main", "L", ""), 0);
  McsLockItem("main", "L");
  Open(3, 1);
  Line("L-(List).qxz")->SetChecked(true);
  // Cancel at the first target choice stops the import and still ends it.
  pump.answers = {kButtonCancel};
  EXPECT_TRUE(screen->ImportChecked());
  EXPECT_TRUE(g_shown.empty());
  // Overwriting a locked variable is skipped: no "Complete!".
  pump.answers = {kButtonOk, kButtonOk};
  EXPECT_TRUE(screen->ImportChecked());
  EXPECT_TRUE(g_shown.empty());
}

TEST_F(FlashScreens, TheVariableManagersExportOfAnEmptyFolderFails) {
  Store("abc", "L");
  McsCreateFolder("empty", nullptr);
  bool exported = false;
  // The empty folder makes the whole export return kErrorStorageFull, although "abc" has an item
  // to write.
  EXPECT_EQ(VariableManagerMain::ExportFolders({"empty", "abc"}, "", exported), kErrorStorageFull);
  // The chooser of root 4 reports it (the list written again, its old file
  // gone first so that no overwrite question comes).
  std::remove(home.Host("L-(List).qxz").c_str());
  Open(8, 4);
  // Stands in for the Variable Manager, which would normally supply the callback. Root 4 calls it
  // with the chosen folder and turns its kErrorStorageFull into the "failed" box.
  screen->variableExport = [](const std::string& target, bool& done) {
    return VariableManagerMain::ExportFolders({"empty", "abc"}, target, done);
  };
  g_shown.clear();
  screen->AcceptChoice();
  EXPECT_EQ(g_shown, std::vector<std::string>{Msg(2305) + "|" + Msg(2314)});
  // Nothing to export at all gives 21.
  EXPECT_EQ(VariableManagerMain::ExportFolders({"empty2"}, "", exported), 21);
}

// The content and not the ending decides: the file is listed as a picture by its name, and only
// reading it gives error 32.
TEST_F(FlashScreens, ViewOfAFileThatIsNoPictureShowsTheReadersError) {
  home.Write("x.q2p", "not a picture");
  Open(13, -1);
  EXPECT_EQ(screen->Root(), 9);
  ASSERT_NE(Line("x.q2p"), nullptr);
  screen->List()->SelectItem(Line("x.q2p"));
  g_shown.clear();
  // The screen gets the click of the View button as a message, the same way a real press would
  // arrive.
  PegMessage view(PegSignalType(kStorageButtonView, kSignalClicked), screen, screen);
  screen->HandleMessage(view);
  EXPECT_EQ(g_shown, std::vector<std::string>{CodeBox(32)});
}

TEST_F(FlashScreens, ViewShowsThePictureInAPreview) {
  const std::vector<uint8_t> info = qvtesting::RawPictureInfo(4, 3);
  const std::vector<uint8_t> pixels = qvtesting::FilledPixels(4, 3, 0x07E0);
  std::vector<uint8_t> record(232, 0);
  // A picture written by the storage layer itself, 4 by 3 pixels in one colour, so the test does
  // not depend on a hand-made file.
  FlashPathSet writer;
  ASSERT_EQ(writer.SavePicture(WidenText("\\\\fls0\\p.q2p").c_str(), 0x9, info.data(), pixels.data(),
                               record.data(), nullptr, nullptr, static_cast<uint32_t>(pixels.size()), nullptr),
            0);
  Open(13, -1);
  screen->List()->SelectItem(Line("p.q2p"));
  g_shown.clear();
  pump.answers = {kButtonOk};
  screen->HandleMessage(PegMessage(PegSignalType(kStorageButtonView, kSignalClicked), screen, screen));
  EXPECT_TRUE(g_shown.empty());
  // The preview is modal, so it is seen by the pump. Exactly one dialog and no box mean that the
  // picture was read.
  ASSERT_EQ(pump.seen.size(), 1u);
}

// Two different refusals: with nothing checked the call fails silently, with a folder line checked
// at the top level it shows error 150. The single entry in g_shown proves the first one silent.
TEST_F(FlashScreens, ExportNeedsACheckedLineAndAFileLevelInTheStorageMemory) {
  MakeNotebookFolder("Notes.SHF");
  Open(5, 8);
  EXPECT_FALSE(screen->ExportChecked());
  ASSERT_NE(Line("Notes"), nullptr);
  Line("Notes")->SetChecked(true);
  EXPECT_FALSE(screen->ExportChecked());
  EXPECT_EQ(g_shown, std::vector<std::string>{CodeBox(150)});
}

// Lock and Unlock on the current folder (none checked) touch the folder's
// own lock bit and its selected variables only: a lock put on another
// variable stays, an unlocked unselected one stays unlocked.
TEST_F(FlashScreens, VariableManagerLockTouchesOnlySelectedVariables) {
  for (const char* name : {"A", "B", "C"}) Store("abc", name);
  // A's lock is set directly in memory and not by the manager, so any later change to it would
  // come from LockFolders.
  ASSERT_EQ(McsLockItem("abc", "A"), kMcsOk);
  ASSERT_EQ(shell::MarkFolderCurrent("abc"), kMcsOk);
  auto locked = [](const char* name) {
    uint8_t flags = 0;
    McsGetItemFlags("abc", name, &flags);
    return (flags & 0x01) != 0;
  };
  auto folderLocked = [] {
    uint8_t flags = 0;
    McsGetFolderFlags("abc", &flags);
    return (flags & 0x01) != 0;
  };
  VariableManagerMain manager;
  // Nothing selected: only the folder's bit.
  manager.LockFolders(false);
  EXPECT_FALSE(folderLocked());
  EXPECT_TRUE(locked("A"));
  manager.LockFolders(true);
  EXPECT_TRUE(folderLocked());
  EXPECT_TRUE(locked("A"));
  EXPECT_FALSE(locked("B"));
  EXPECT_FALSE(locked("C"));
  // B selected: B alone changes.
  ASSERT_EQ(shell::MarkVariableSelected("abc", "B"), kMcsOk);
  // Locks the folder again, which is already locked, and now B with it. C stays open because it is
  // not selected.
  manager.LockFolders(true);
  EXPECT_TRUE(locked("B"));
  EXPECT_FALSE(locked("C"));
  // B is still selected, so the folder and B are unlocked together. A, locked but never selected,
  // keeps its lock to the end.
  manager.LockFolders(false);
  EXPECT_FALSE(folderLocked());
  EXPECT_TRUE(locked("A"));
  EXPECT_FALSE(locked("B"));
  EXPECT_TRUE(g_shown.empty());
}

}  // namespace
