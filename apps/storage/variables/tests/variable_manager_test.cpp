// The Variable Manager's first form in a kit run: the folder lines with their
// counts, checks and current marks from main memory, scrolling on the last
// line, Lock with and without checked folders, Delete's reports and INPUT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/storage/variables/variable_manager.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/file_list/val_line_control.h"
#include "storage/memory/main_memory.h"
#include "system/folder_marks.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

// Filled by the box runner, which is a plain function, in the order in which the boxes come up.
std::vector<std::string> g_managerBoxes;

// Stands in for a user who presses OK, which lets the deletion of a folder go on past its question
// and its reports.
uint32_t RecordManagerBox(const char* title, const char* text, uint16_t) {
  g_managerBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

std::string ManagerText(int32_t id) { return shell::MessageTextOr(id, ""); }

// Starts with an empty arena that holds only "main", so the row counts and line numbers in the
// tests are exact. The window has to be opened after the test's folders are made, since the lines
// are filled from main memory.
class VariableManager : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    g_managerBoxes.clear();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::SetBoxRunner(RecordManagerBox);
    shell::ResetSetupDefaults();
    McsCreateFolder("main", nullptr);
  }
  void TearDown() override {
    // A test that never opened the window has nothing to remove. Otherwise pending messages are
    // purged before the delete, because they would still refer to the window.
    if (manager != nullptr) {
      run.manager().RemoveChild(manager, false);
      run.queue().PurgeObject(manager);
      delete manager;
    }
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
  }
  // To be called once in a test: the pointer is overwritten, and TearDown deletes only the window
  // it holds then.
  VariableManagerMain* Open() {
    manager = new VariableManagerMain();
    run.manager().AddChild(manager, false);
    run.Flush();
    return manager;
  }
  // Unused lines have no record; the others give the folder name and the count text.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (ValLineControl* line : manager->Lines())
      if (line->record != nullptr) rows.push_back(std::string(line->DataGet()) + " " + line->RightText());
    return rows;
  }
  void Signal(uint16_t lineId, uint8_t signal) {
    // The sender is the line itself, found at lineId - 1 because the ids start at 1.
    manager->HandleMessage(PegMessage(PegSignalType(lineId, signal), manager, manager->Lines()[lineId - 1]));
  }
  void Command(uint16_t id) {
    PegMessage m(PegSignalType(id, kSignalClicked), manager, manager);
    m.iData = id;
    manager->HandleMessage(m);
  }

  qvtest::KitRun run;
  VariableManagerMain* manager = nullptr;
};

TEST_F(VariableManager, FoldersAreSortedWithTheirCounts) {
  McsCreateFolder("abc", nullptr);
  const uint32_t value = 1;
  // Twelve items of four bytes, "v0" to "v11", give a count of two digits.
  for (int i = 0; i < 12; ++i) McsStoreItem("abc", ("v" + std::to_string(i)).c_str(), 3, 4, &value);
  Open();
  const std::string vars = ManagerText(183);
  // "abc" was created after "main" but comes first, which shows that the rows are sorted by name.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"abc 12" + vars, "main 0" + vars}));
  // Pins the label itself, which the comparison above would accept even if it were empty.
  EXPECT_EQ(Rows()[0], "abc 12Vars");
}

TEST_F(VariableManager, ChecksAndCurrentMarksLiveInMainMemory) {
  McsCreateFolder("abc", nullptr);
  const uint32_t value = 1;
  McsStoreItem("abc", "x", 3, 4, &value);
  Open();
  Signal(1, kSignalLineChecked);
  uint8_t flags = 0;
  McsGetFolderFlags("abc", &flags);
  // Checking a line also makes its folder current, so one signal sets both marks. They are read
  // from main memory and not from the line.
  EXPECT_EQ(flags & (shell::kMarkChecked | shell::kMarkCurrent), shell::kMarkChecked | shell::kMarkCurrent);
  McsGetItemFlags("abc", "x", &flags);
  // The check on the folder reaches the variables inside it as well.
  EXPECT_NE(flags & shell::kMarkChecked, 0);
  EXPECT_TRUE(manager->Lines()[0]->IsChecked());
  EXPECT_TRUE(manager->Lines()[0]->IsCurrent());
  Signal(2, kSignalLineCurrent);  // main becomes current, abc stays checked
  EXPECT_FALSE(manager->Lines()[0]->IsCurrent());
  EXPECT_TRUE(manager->Lines()[1]->IsCurrent());
  Signal(1, kSignalLineUnchecked);
  EXPECT_FALSE(manager->Lines()[0]->IsChecked());
  Command(kVarCmdSelectAll);
  EXPECT_TRUE(manager->Lines()[0]->IsChecked());
  EXPECT_TRUE(manager->Lines()[1]->IsChecked());
  Command(kVarCmdDeselectAll);
  EXPECT_FALSE(manager->Lines()[1]->IsChecked());
}

TEST_F(VariableManager, DownOnTheLastLineScrollsByOneFolder) {
  // Names from "f10" to "f28" have two digits throughout, so sorting by text keeps their numeric
  // order. Together with "main" there are 20 folders.
  for (int i = 0; i < 19; ++i) McsCreateFolder(("f" + std::to_string(10 + i)).c_str(), nullptr);
  Open();
  ASSERT_EQ(manager->Count(), 20u);
  // The last of 14 lines. The list can only move under it, from first folder 0 to 1.
  ValLineControl* last = manager->Lines()[13];
  PegSetFocus(last);
  PegMessage down(kMsgKey, manager);
  down.iData = 607;
  manager->HandleMessage(down);
  EXPECT_EQ(manager->First(), 1u);
  // The focus stays on the same line object, which now shows the next folder and has to be marked
  // current again.
  EXPECT_EQ(run.manager().GetFocus(), last);
  EXPECT_TRUE(last->IsCurrent());
}

TEST_F(VariableManager, LockTakesTheCheckedFoldersElseTheCurrentOne) {
  McsCreateFolder("abc", nullptr);
  McsCreateFolder("def", nullptr);
  Open();
  Command(kVarCmdLock);  // nothing checked, nothing current: nothing happens
  uint8_t flags = 0;
  McsGetFolderFlags("abc", &flags);
  EXPECT_EQ(flags & McsFolderEntry::kFlagLocked, 0);
  Signal(2, kSignalLineCurrent);  // "def"
  Command(kVarCmdLock);
  McsGetFolderFlags("def", &flags);
  EXPECT_NE(flags & McsFolderEntry::kFlagLocked, 0);
  McsGetFolderFlags("abc", &flags);
  EXPECT_EQ(flags & McsFolderEntry::kFlagLocked, 0);
  EXPECT_EQ(manager->Lines()[1]->locked, 1u);
}

TEST_F(VariableManager, DeletingAFolderWithALockedVariableReportsBoth) {
  McsCreateFolder("abc", nullptr);
  const uint32_t value = 1;
  McsStoreItem("abc", "L", 3, 4, &value);
  McsLockItem("abc", "L");
  Open();
  Signal(1, kSignalLineChecked);
  Command(kVarCmdDelete);
  // Three boxes: the question, the refusal for the variable with its folder prefix, then the
  // refusal for the folder that could not be emptied.
  EXPECT_EQ(g_managerBoxes, (std::vector<std::string>{ManagerText(123) + "|" + ManagerText(184),
                                               ManagerText(185) + "|abc\\L\r" + ManagerText(357),
                                               ManagerText(185) + "|abc\r" + ManagerText(381)}));
  EXPECT_EQ(McsFindFolder("abc", nullptr, nullptr), kMcsOk);
}

TEST_F(VariableManager, InputDeliversTheCurrentFolder) {
  McsCreateFolder("abc", nullptr);
  Open();
  // Without a current folder INPUT returns 0 and does not end the window.
  EXPECT_EQ(manager->Input(), 0u);  // no current folder: nothing
  Signal(1, kSignalLineCurrent);
  EXPECT_EQ(manager->Input(), kButtonInput);
  uint8_t* data = nullptr;
  ASSERT_EQ(McsFindItem("@APLWORK", "Deliver", nullptr, nullptr, &data, nullptr), kMcsOk);
  EXPECT_STREQ(reinterpret_cast<const char*>(data), "abc");
}

}  // namespace
