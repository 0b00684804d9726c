// The current program folder, the folder records, the program lists by kind
// and the file dialog's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/lists/prog_folder.h"
#include "apps/program/prog_input_dialog.h"
#include "apps/program/tests/program_fixture.h"
#include "guikit/widgets/text/peg_string.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::ProgramTest;

class ProgLists : public ProgramTest {};

// Walks the box's child chain and puts a space after each name, so the expected strings below end
// in a space and an empty list gives "".
std::string Listed(ProgFileComboBox* box) {
  std::string out;
  // The chain may hold children that are not entries, so the IsItem test has to come before the
  // cast to PegPrompt.
  for (PegThing* c = box->first_child; c != nullptr; c = c->next)
    if (PegList::IsItem(c)) out += std::string(static_cast<PegPrompt*>(c)->DataGet()) + " ";
  return out;
}

TEST_F(ProgLists, LibraryStaysTheProgramFolderAndAMissingFolderFallsBackToMain) {
  // A nonzero result here does not mean the folder was refused: memory has no such folder to
  // select, yet the program folder still becomes "library", as reading it back shows.
  char folder[9] = "library";
  EXPECT_NE(SetCurrentProgFolder(folder), 0);  // memory cannot select it
  char current[9] = {};
  GetCurrentProgFolder(current);
  EXPECT_STREQ(current, "library");
  // The call writes the folder it fell back to into its argument, so it needs a writable buffer
  // and not a string literal.
  char missing[9] = "nowhere";
  SetCurrentProgFolder(missing);
  EXPECT_STREQ(missing, "main");
  GetCurrentProgFolder(current);
  EXPECT_STREQ(current, "main");
}

TEST_F(ProgLists, FolderRecordsAreSortedWithLibraryLast) {
  ASSERT_EQ(McsCreateFolder("zeta", nullptr), 0);
  ASSERT_EQ(McsCreateFolder("alpha", nullptr), 0);
  Store("p", 0, "1", "alpha");
  // The buffer is sized for the largest number of records before the call, because the function
  // fills a plain array and returns how many it used.
  std::vector<ProgFolderRecord> records(kProgFolderRecordCount);
  // The flag decides whether "library" is counted: alpha, main, zeta and library make 4 with it,
  // and the same folders without library make 3 in the last check.
  ASSERT_EQ(ListProgramFolders(records.data(), true), 4u);
  EXPECT_STREQ(records[0].name, "alpha");
  EXPECT_STREQ(records[1].name, "main");
  EXPECT_STREQ(records[2].name, "zeta");
  EXPECT_STREQ(records[3].name, "library");
  EXPECT_STREQ(records[0].countText, "1Vars");
  EXPECT_EQ(ListProgramFolders(records.data(), false), 3u);
}

TEST_F(ProgLists, KindsListTheirItems) {
  // One item of each type: 0 is a normal program, 2 a text and 3 a function. The program list
  // takes types 0 and 2 and leaves the function out.
  Store("n1", 0, "1");
  Store("t1", 2, "text");
  Store("f1", 3, "x+1");
  // The constructor already fills the list for the kind it is given, so the first check needs no
  // call to Fill.
  ProgFileComboBox box(PegRect::Make(0, 0, 100, 100), 1, 0, kProgListPrograms);
  EXPECT_EQ(Listed(&box), "n1 t1 ");
  const struct {
    uint32_t kind;
    const char* names;
  } cases[] = {{kProgListAll, "n1 t1 f1 "}, {kProgListFunctions, "f1 "}, {kProgListNormal, "n1 "}, {kProgListText, "t1 "}};
  // The same box is filled again for each kind, which also shows that Fill replaces the entries:
  // after "n1 t1 f1 " the function pass must give "f1 " alone.
  for (const auto& c : cases) {
    EXPECT_EQ(box.Fill(c.kind, nullptr), 0);
    EXPECT_EQ(Listed(&box), c.names) << c.kind;
  }
  // The name to keep stays selected.
  box.Fill(kProgListPrograms, "t1");
  // t1 is the second entry of this list, so a Fill that merely selected the first entry would give
  // "n1" and fail here.
  EXPECT_STREQ(box.GetSelectedName(), "t1");
}

TEST_F(ProgLists, AFolderOfMoreThan300ProgramsListsTheFirst300) {
  // Makes p000 to p300, which is 301 names and so one more than the list takes.
  for (int i = 0; i < 301; ++i) {
    char name[9];
    std::snprintf(name, sizeof name, "p%03d", i);
    Store(name, 0, "1");
  }
  ProgFileComboBox box(PegRect::Make(0, 0, 100, 100), 1, 0, kProgListPrograms);
  EXPECT_EQ(box.Count(), 300u);
  // Reaching the limit is not an error: Fill still returns 0 and the list again stops at 300.
  EXPECT_EQ(box.Fill(kProgListNormal, nullptr), 0);
  EXPECT_EQ(box.Count(), 300u);
}

// The dialog as the loader makes it, without its modal loop.
class FileDialog : public ProgramTest {
 protected:
  // The dialog is given the fixture's own buffers and writes the chosen folder, name and type into
  // them, so the tests read its result from these fields. Copying at most 8 characters leaves the
  // ninth byte of name_ as the zero it was initialised with, so the name stays terminated.
  ProgInputDialog* Make(uint32_t mode, const char* start = "") {
    std::strncpy(name_, start, 8);
    return new ProgInputDialog("New File", folder_, name_, &type_, mode);
  }
  char folder_[9] = {};
  char name_[9] = {};
  uint8_t type_ = 0;
};

TEST_F(FileDialog, FunctionTypeListsOnlyFunctions) {
  Store("n1", 0, "1");
  Store("f1", 3, "x+1");
  ProgInputDialog* dialog = Make(kProgDialogOpen);
  EXPECT_EQ(Listed(dialog->FileCombo()), "n1 ");
  // Index 2 is the function type. The test then sends the combo box's signal to the dialog
  // directly, and handling it sets type_, refills the file list and puts the first name, "f1",
  // into name_.
  dialog->TypeCombo()->SetSelectedIndex(2);
  dialog->HandleMessage(PegMessage(PegSignalType(kIdProgDialogType, 13), dialog));
  EXPECT_EQ(type_, kProgTypeFunction);
  EXPECT_EQ(Listed(dialog->FileCombo()), "f1 ");
  EXPECT_STREQ(name_, "f1");
  // This dialog was not added to the manager, so the test still owns it and deletes it.
  delete dialog;
}

TEST_F(FileDialog, NewNamesAreCheckedBeforeTheyAreTaken) {
  Store("p", 0, "1");
  const struct {
    const char* typed;
    const char* box;
  } refused[] = {{"", "ERROR!|No file is specified."}, {"p", "ERROR!|This name already exists."},
                 {"1ab", "ERROR!|Invalid Name"}};
  for (const auto& c : refused) {
    // Boxes from the previous case are dropped, so the comparison below demands exactly one box
    // for this case.
    Boxes().clear();
    ProgInputDialog* dialog = Make(kProgDialogSaveAs);
    dialog->NameEntry()->SetText(c.typed);
    PegMessage ok(PegSignalType(kButtonOk, kSignalClicked), dialog);
    dialog->HandleMessage(ok);
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.typed;
    // A refused name must not reach the caller's buffer, which started out empty.
    EXPECT_STREQ(name_, "") << c.typed;
    delete dialog;
  }
}

TEST_F(FileDialog, OpenRefusesWhatCannotBeEditedAndAsksForLockedPrograms) {
  // Only items no normal program hides from the list: the name given stays.
  Store("c", 1, "1+1");
  // A type 1 item of four bytes stands for something that exists in memory but is not a program.
  const uint8_t number[4] = {1, 2, 3, 4};
  ASSERT_EQ(McsStoreItem("main", "x", 1, 4, number), 0);
  const struct {
    const char* name;
    const char* box;
  } refused[] = {{"", "ERROR!|No file is specified."},
                 {"c", "ERROR!|Compressed Program.\rImpossible to Edit."},
                 {"x", "ERROR!|Can't Edit"}};
  for (const auto& c : refused) {
    Boxes().clear();
    ProgInputDialog* dialog = Make(kProgDialogOpen, c.name);
    // The name is written again once the dialog is built, so OK acts on this case's name whatever
    // the constructor left in the buffer.
    std::strncpy(name_, c.name, 8);
    dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.name;
    delete dialog;
  }
  Store("lk", 2, "text");
  ASSERT_EQ(McsLockItem("main", "lk"), 0);
  Boxes().clear();
  // The recorder returns this value for the lock warning, so the dialog sees Cancel and does not
  // take the program.
  BoxAnswer() = kButtonCancel;
  ProgInputDialog* dialog = Make(kProgDialogOpen, "lk");
  std::strncpy(name_, "lk", 8);
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"WARNING!|This program or function is locked.\rAll changes are invalid."});
  delete dialog;  // refused: still open
  // Yes takes it: the dialog ends (and goes with the queue).
  BoxAnswer() = kButtonOk;
  dialog = Make(kProgDialogOpen, "lk");
  std::strncpy(name_, "lk", 8);
  // From here the dialog belongs to the manager, so this test must not delete it as the earlier
  // ones do.
  kit_->manager().AddChild(dialog, false);
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  kit_->Flush();
  EXPECT_STREQ(name_, "lk");
}

TEST_F(FileDialog, ANewNameIsTakenAndEndsTheDialog) {
  ProgInputDialog* dialog = Make(kProgDialogNew);
  // An entry without text may give a null pointer or an empty string, and both count as empty.
  EXPECT_EQ(dialog->NameEntry()->DataGet() == nullptr || dialog->NameEntry()->DataGet()[0] == 0, true);
  dialog->NameEntry()->SetText("q");
  kit_->manager().AddChild(dialog, false);
  dialog->HandleMessage(PegMessage(PegSignalType(kButtonOk, kSignalClicked), dialog));
  kit_->Flush();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(name_, "q");
  // folder_ was empty when the dialog was made, so "main" was filled in by the dialog.
  EXPECT_STREQ(folder_, "main");
}

}  // namespace
