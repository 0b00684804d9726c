// The Communication application's "Select Data" dialog: its listings and
// headings, the cursor keys and scrolling, marking notebook folders and
// files, main-memory folders and items, Select All Lists then Cancel, the
// item lines' size and type texts, the transmit question and the name file;
// and the module window's "Unavailable" answer.
#include "apps/program/link/link_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/program/link/link_main_module.h"
#include "apps/program/link/link_popups.h"
#include "apps/program/tests/program_fixture.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"

namespace {

using progtest::ProgramTest;

constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;

// Drives the dialog by handing it the messages its lines, buttons and keys would send, and reads
// the outcome from the dump, the list records and the flags in storage. dialog_ is empty until
// Open, and the message helpers and Dump use it unchecked, so Open comes first in a test that
// needs them.
class LinkDialog : public ProgramTest {
 protected:
  // The notebook folders are cleared at both ends, so a test sees only those it creates itself.
  void SetUp() override {
    ProgramTest::SetUp();
    FlashGetFileSystem().ClearFolders();
  }
  void TearDown() override {
    // The dialog goes first, while the storage it lists is still there. Marks are kept in main
    // memory and would outlast it, so they are cleared separately.
    dialog_.reset();
    FlashGetFileSystem().ClearFolders();
    McsUnmarkAllItems("main");
    ProgramTest::TearDown();
  }
  LinkDialogClass& Open() {
    dialog_ = std::make_unique<LinkDialogClass>();
    return *dialog_;
  }
  void Signal(uint16_t id, uint8_t signal) {
    PegMessage message(PegSignalType(id, signal), dialog_.get());
    // The id travels twice, inside the signal type and in iData.
    message.iData = id;
    dialog_->HandleMessage(message);
  }
  void Command(uint16_t id) { Signal(id, kSignalClicked); }
  void Key(uint16_t key) {
    PegMessage message(kMsgKey, dialog_.get());
    message.iData = key;
    dialog_->HandleMessage(message);
  }
  std::string Dump() const {
    char buffer[4096] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    dialog_->Dump(out);
    // The stream is buffered, so it must be closed before the buffer is read. The buffer has room
    // for 4095 characters and the NUL.
    std::fclose(out);
    return buffer;
  }
  // Adds the endings itself: folder "beta" with file "b1" becomes "beta.SHF" and
  // "beta.SHF\b1.WSX". A failed ASSERT leaves only this helper; the test goes on, already marked
  // as failed.
  static void Notebook(const char* folder, std::initializer_list<const char*> files) {
    ASSERT_EQ(FlashCreateFolder(std::string(folder) + ".SHF"), 0) << folder;
    for (const char* file : files)
      ASSERT_EQ(FlashCreateFileDefault(std::string(folder) + ".SHF\\" + file + ".WSX"), 0) << file;
  }
  static uint8_t ItemFlags(const char* folder, const char* name) {
    // When the lookup fails the caller gets 0, which looks like an unmarked item, but the EXPECT
    // has already failed the test.
    uint8_t flags = 0;
    EXPECT_EQ(McsGetItemFlags(folder, name, &flags), 0) << name;
    return flags;
  }
  static uint8_t FolderFlags(const char* folder) {
    uint8_t flags = 0;
    EXPECT_EQ(McsGetFolderFlags(folder, &flags), 0) << folder;
    return flags;
  }

  std::unique_ptr<LinkDialogClass> dialog_;
};

TEST_F(LinkDialog, StartsOnTheDataFolderListWithTheListingsByView) {
  ASSERT_EQ(McsCreateFolder("zeta", nullptr), 0);
  Open();
  EXPECT_EQ(Dump(), "link mode=2 heading=Data Folder List\n[ ] main\n[ ] zeta\n");
  Command(kLinkCmdApplicationStatus);
  EXPECT_EQ(dialog_->ListMode(), kLinkModeApplications);
  EXPECT_EQ(dialog_->Heading(), "Application Status");
  EXPECT_STREQ(dialog_->Line(0)->ShownName(), "Setup");
  EXPECT_EQ(dialog_->Record().maximum, 22);
  Command(kLinkCmdWorksheafList);
  // Only the heading appears, because SetUp cleared the notebook folders.
  EXPECT_EQ(Dump(), "link mode=0 heading=Worksheaf Folder List\n");
  Command(kLinkCmdLibrary);
  EXPECT_EQ(dialog_->Heading(), "Library");
  // Back leads from the library to the data folders, not to the notebook listing visited just
  // before.
  Command(kLinkBackButtonId);
  EXPECT_EQ(dialog_->ListMode(), kLinkModeFolders);
}

TEST_F(LinkDialog, CursorKeysStayAtTheEndsAndScrollByOneRow) {
  // Twenty items, v10 to v29. With two digits throughout, order by name is also order by number.
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(McsStoreItem("main", ("v" + std::to_string(10 + i)).c_str(), 5, 4, nullptr), 0);
  Open();
  Signal(kLinkFirstLineId, kSignalLineActivated);  // open "main"
  ASSERT_EQ(dialog_->ListMode(), kLinkModeFolderItems);
  EXPECT_EQ(dialog_->Heading(), "main");
  Signal(kLinkFirstLineId, kSignalLineCurrent);
  EXPECT_EQ(dialog_->CurrentIndex(), 0);
  Key(kKeyUp);
  EXPECT_EQ(dialog_->CurrentIndex(), 0);
  // Fifteen rows fit: at index 14 the first row shown is still 0, and the next key moves the
  // cursor to 15 and the first row to 1.
  for (int i = 0; i < 14; ++i) Key(kKeyDown);
  EXPECT_EQ(dialog_->CurrentIndex(), 14);
  EXPECT_EQ(dialog_->Record().current, 0);
  Key(kKeyDown);
  EXPECT_EQ(dialog_->CurrentIndex(), 15);
  EXPECT_EQ(dialog_->Record().current, 1);
  // Ten more steps from 15 would reach 25; the cursor stops at 19, the last of the twenty.
  for (int i = 0; i < 10; ++i) Key(kKeyDown);
  EXPECT_EQ(dialog_->CurrentIndex(), 19);
  Key('A');  // another key changes nothing
  EXPECT_EQ(dialog_->CurrentIndex(), 19);
}

TEST_F(LinkDialog, ShortListingsLeaveTheLowerLinesEmptyAndDisabled) {
  Open();
  EXPECT_EQ(dialog_->Record().current, 0);
  EXPECT_TRUE(dialog_->Line(0)->IsEnabled());
  for (uint32_t i = 1; i < kLinkLineCount; ++i) {
    EXPECT_FALSE(dialog_->Line(i)->IsEnabled()) << i;
    EXPECT_FALSE(dialog_->Line(i)->ShowsSomething()) << i;
  }
}

TEST_F(LinkDialog, NotebookFoldersCheckTheirFiles) {
  // Folders and files are created out of order; the dumps below expect them sorted by name, which
  // puts beta in row 1 and b1 before b2.
  Notebook("beta", {"b2", "b1"});
  Notebook("alpha", {"a1"});
  Open();
  Command(kLinkCmdWorksheafList);
  EXPECT_EQ(Dump(), "link mode=0 heading=Worksheaf Folder List\n[ ] alpha\n[ ] beta\n");
  Signal(kLinkFirstLineId + 1, kSignalLineChecked);
  // The pointer is used until the end of the test, so checking or opening a folder must not
  // rebuild this list.
  LinkEntry* beta = EntryAt(&dialog_->NotebookFolders(), 1);
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->selected, 1);
  EXPECT_EQ(EntryAt(beta->files, 0)->selected, 1);
  EXPECT_EQ(EntryAt(beta->files, 1)->selected, 1);
  Signal(kLinkFirstLineId + 1, kSignalLineUnchecked);
  EXPECT_EQ(EntryAt(beta->files, 0)->selected, 0);
  // Opening a folder lists its files; checking one leaves the folder.
  Signal(kLinkFirstLineId + 1, kSignalLineActivated);
  EXPECT_EQ(Dump(), "link mode=5 heading=beta\n[ ] b1\n[ ] b2\n");
  // Line ids belong to rows, not entries: the first line stood for alpha before and stands for b1
  // now.
  Signal(kLinkFirstLineId, kSignalLineChecked);
  EXPECT_EQ(EntryAt(beta->files, 0)->selected, 1);
  EXPECT_EQ(beta->selected, 0);
  Command(kLinkBackButtonId);
  EXPECT_EQ(dialog_->ListMode(), kLinkModeNotebooks);
}

TEST_F(LinkDialog, CheckingAFolderMarksItAndItsItems) {
  ASSERT_EQ(McsStoreItem("main", "a", 5, 4, nullptr), 0);
  ASSERT_EQ(McsStoreItem("main", "b", 5, 4, nullptr), 0);
  Open();
  Signal(kLinkFirstLineId, kSignalLineChecked);
  // In main memory a mark is a flag bit on the stored folder or item, whereas notebook entries
  // carry a selected field in the dialog's own lists.
  EXPECT_NE(FolderFlags("main") & kMcsMarkFlag, 0);
  EXPECT_NE(ItemFlags("main", "a") & kMcsMarkFlag, 0);
  EXPECT_NE(ItemFlags("main", "b") & kMcsMarkFlag, 0);
  EXPECT_EQ(Dump(), "link mode=2 heading=Data Folder List\n[x] main\n");
  Signal(kLinkFirstLineId, kSignalLineUnchecked);
  EXPECT_EQ(ItemFlags("main", "a") & kMcsMarkFlag, 0);
}

TEST_F(LinkDialog, SelectAllListsThenCancelLeavesNoMainMemoryMark) {
  ASSERT_EQ(McsStoreItem("main", "a", 5, 4, nullptr), 0);
  Open();
  Command(kLinkCmdSelectAllLists);
  EXPECT_NE(FolderFlags("main") & kMcsMarkFlag, 0);
  // The command reaches beyond the folder listing on screen: application data is selected too.
  EXPECT_EQ(EntryAt(&dialog_->ApplicationData(), 0)->selected, 1);
  // Since the marks sit in storage and not in the dialog, Cancel has to take them off again, from
  // the folder and from its items.
  Command(kLinkCancelButtonId);
  EXPECT_EQ(FolderFlags("main") & kMcsMarkFlag, 0);
  EXPECT_EQ(ItemFlags("main", "a") & kMcsMarkFlag, 0);
}

TEST_F(LinkDialog, ItemLinesShowSizeAndType) {
  ASSERT_EQ(McsStoreItem("main", "big", 5, 100, nullptr), 0);
  ASSERT_EQ(McsStoreItem("main", "odd", 7, 4, nullptr), 0);
  Store("txt", 2, "some text");
  Store("prg", 0, "1");
  Open();
  Signal(kLinkFirstLineId, kSignalLineActivated);
  std::string lines;
  for (uint32_t i = 0; i < 4; ++i) {
    // One label buffer holds three NUL-terminated texts, the name at the start and type and size
    // at fixed offsets. The lines are joined and searched, so the order of the listing does not
    // matter.
    const LinkDispLine2Class* line = dialog_->Line(i);
    lines += std::string(line->label) + " " + (line->label + kLinkLabelTypeOffset) + " " +
             (line->label + kLinkLabelSizeOffset) + "\n";
  }
  // The size shown is 20 more than the data stored: 100 gives 120, and 4 gives 24 below.
  EXPECT_NE(lines.find("big STR 120\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("odd OTHR 24\n"), std::string::npos) << lines;
  // For programs just the type text is checked; the size after it is left open.
  EXPECT_NE(lines.find("txt TXT "), std::string::npos) << lines;
  EXPECT_NE(lines.find("prg PRGM "), std::string::npos) << lines;
}

TEST_F(LinkDialog, TransmittingLeavesTheDialogAndItsMarks) {
  Open();
  Signal(kLinkFirstLineId, kSignalLineChecked);
  // The answer has to be set before the OK signal, because the question is asked and answered
  // while that signal is handled.
  BoxAnswer() = kButtonOk;
  Command(kLinkOkButtonId);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Transmit Data|Start Transmitting?"}));
  EXPECT_NE(FolderFlags("main") & kMcsMarkFlag, 0);
  EXPECT_EQ(dialog_->ListMode(), kLinkModeFolders);
}

TEST_F(LinkDialog, TooManyNotebookFilesWarns) {
  ASSERT_EQ(FlashCreateFolder("big.SHF"), 0);
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(FlashCreateFileDefault("big.SHF\\f" + std::to_string(i) + ".WSX"), 0) << i;
  // A local dialog, since BuildNotebookList is called directly for its result.
  LinkDialogClass dialog;
  EXPECT_EQ(dialog.BuildNotebookList(), 1u);
  ASSERT_FALSE(Boxes().empty());
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the rest open.
  EXPECT_EQ(Boxes().back().rfind("WARNING!|Too Many Worksheaf Files\r", 0), 0u);
  EXPECT_EQ(dialog.NotebookFolders().Count(), 1u);
  // The folder stays in the list but without files: none are kept, rather than the first ones up
  // to a limit.
  EXPECT_EQ(EntryAt(&dialog.NotebookFolders(), 0)->files->Count(), 0u);
}

// The storage memory keeps only notebook folders, so the name file is
// never there and the pop-up shows no name part.
TEST_F(LinkDialog, PopUpWithoutANameFile) {
  std::string name;
  EXPECT_FALSE(ReadNameFile(&name));
  EXPECT_EQ(name, "");
  LinkTxPopUp popup("Transmitting", "Status", "Press [Clear] key to terminate.");
  // The second argument does not appear in the text; with no name to show, an empty line separates
  // the title from the key hint.
  EXPECT_STREQ(popup.ShownText(), "Transmitting\n\nPress [Clear] key to terminate.");
}

TEST_F(LinkDialog, ModuleWindowAnswersSelectDataWithUnavailable) {
  RegisterCommunicationApplication();
  LaunchCommunicationApplication(&kit_->manager());
  QVMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  QVModuleWindow* window = frame->ActiveWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->type_code, kLinkWindowKind);
  EXPECT_EQ(DumpWith(DumpCommunicationWindow), "communication\n");
  // The click goes straight to the module window; dialog_ stays empty in this test.
  PegMessage click(PegSignalType(kLinkCmdSelectData, kSignalClicked), window);
  window->HandleMessage(click);
  // A box is recorded as title and text joined by a bar, so the same word stands in both.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Unavailable|Unavailable"}));
}

}  // namespace
