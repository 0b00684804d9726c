// The variable display window in a kit run: the type labels and the filter
// (pictures never listed), Select All under a filter, INPUT's folder
// prefix, the commands' reports, the value views and the export of the
// checked variables into the flash drive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/storage/storage_screens.h"
#include "apps/storage/variables/variable_display.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/file_list/val_line_control.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/memory/main_memory.h"
#include "system/folder_marks.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

// Global because the box runner is a plain function without access to the fixture. SetUp empties
// it so that boxes of one test do not show up in the next.
std::vector<std::string> g_displayBoxes;

// Answers OK at once, so Delete's question counts as confirmed and no box waits for a key.
uint32_t RecordDisplayBox(const char* title, const char* text, uint16_t) {
  g_displayBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

// Expected texts are looked up by message id, so the comparisons follow the message table instead
// of fixed wording.
std::string DisplayText(int32_t id) { return shell::MessageTextOr(id, ""); }

// The rows show the data size plus 20, so these 12 bytes appear as 32 and the 52 bytes of the list
// below as 72.
const uint8_t kDisplayNumber[12] = {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07};
const uint8_t kDisplayList[52] = {3, 0, 0, 0, 0, 0, 0, 1, 0x0c, 0, 0, 1, 0x18, 0, 0, 1, 1};

// One folder "abc" with two lists, a number and a picture, shown in a real window that the tests
// drive by messages. Tests have to go through Open before Rows, Signal or Command, which use the
// window without a null check.
class VariableDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    g_displayBoxes.clear();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    RegisterStorageScreens();
    shell::SetBoxRunner(RecordDisplayBox);
    shell::ResetSetupDefaults();
    platform::SetHostPump(&pump);
    McsCreateFolder("abc", nullptr);
    McsStoreItem("abc", "L", 10, sizeof kDisplayList, kDisplayList);
    McsStoreItem("abc", "M", 10, sizeof kDisplayList, kDisplayList);
    McsStoreItem("abc", "n", 1, sizeof kDisplayNumber, kDisplayNumber);
    McsStoreItem("abc", "pic", 77, sizeof kDisplayNumber, kDisplayNumber);
  }
  // The window goes first, while the manager, the queue and the shell it was built with are still
  // in place; the hooks are reset only afterwards.
  void TearDown() override {
    Close();
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
    platform::SetHostPump(nullptr);
  }
  // Takes the window out of the manager, drops queued messages that refer to it, and only then
  // deletes it; otherwise a later flush could deliver to a dead object. The null test lets Open
  // and TearDown both call it.
  void Close() {
    if (window == nullptr) return;
    run.manager().RemoveChild(window, false);
    run.queue().PurgeObject(window);
    delete window;
    window = nullptr;
  }
  // Any earlier window is closed first, so a test may open several one after another.
  VariableDispMain* Open(const char* folder, uint32_t exportMode = 0) {
    Close();
    window = new VariableDispMain(folder, exportMode, 0);
    run.manager().AddChild(window, false);
    run.Flush();
    return window;
  }
  // Gives "name type size" for the lines that hold a record; the unused lines at the bottom have
  // none and are left out.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (ValLineControl* line : window->Lines())
      if (line->record != nullptr)
        rows.push_back(std::string(line->DataGet()) + " " + line->TypeText() + " " + line->RightText());
    return rows;
  }
  // Line ids start at 1 and the vector at 0, hence the subtraction. The message goes straight to
  // the window and not through the queue, so its effect is there on return.
  void Signal(uint16_t lineId, uint8_t signal) {
    window->HandleMessage(PegMessage(PegSignalType(lineId, signal), window, window->Lines()[lineId - 1]));
  }
  void Command(uint16_t id) {
    PegMessage m(PegSignalType(id, kSignalClicked), window, window);
    // The id travels in the message type and again in iData, as for a real click.
    m.iData = id;
    window->HandleMessage(m);
  }
  uint8_t Flags(const char* folder, const char* name) {
    uint8_t* record = nullptr;
    // 0xFF means that there is no such variable. It has all bits set, so a test of a single bit
    // needs an item that exists.
    if (McsFindItem(folder, name, nullptr, &record, nullptr, nullptr) != kMcsOk) return 0xFF;
    return record[McsItemRecord::kFlags];
  }

  qvtesting::FlashHome home;
  qvtest::KitRun run;
  qvtest::ModalAnswerPump pump;
  VariableDispMain* window = nullptr;
};

TEST_F(VariableDisplay, ListsNamesTypesAndSizesButNeverPictures) {
  Open("abc");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L LIST 72", "M LIST 72", "n EXPR 32"}));
  // Filter 3 admits type 10 only; the refresh then rebuilds the records and the lines under it.
  window->SetFilter(3);
  window->RefreshVariableLines();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L LIST 72", "M LIST 72"}));
  // Select All under the filter selects only the lists.
  Command(kVarDispSelectAll);
  EXPECT_NE(Flags("abc", "L") & shell::kMarkChecked, 0);
  EXPECT_NE(Flags("abc", "M") & shell::kMarkChecked, 0);
  EXPECT_EQ(Flags("abc", "n") & shell::kMarkChecked, 0);
  // The picture is in the folder but never among the records, so Select All cannot reach it.
  EXPECT_EQ(Flags("abc", "pic") & shell::kMarkChecked, 0);
}

TEST_F(VariableDisplay, TypeLabelsAndFiltersByItemType) {
  const struct {
    uint8_t type;
    const char* label;
    uint8_t filter;  // a filter that admits it
  } cases[] = {{1, "EXPR", 2}, {2, "EXPR", 2}, {3, "INT", 1}, {5, "STR", 9}, {10, "LIST", 3},
               {12, "MAT", 4}, {72, "FUNC", 5}, {78, "MEM", 13}, {84, "GEO", 7},  {99, "OTHR", 1}};
  for (const auto& c : cases) {
    // Names the type in the failure message, as the checks below run once for each row.
    SCOPED_TRACE(c.type);
    EXPECT_STREQ(TypeLabelOf(c.type, kDisplayNumber, sizeof kDisplayNumber), c.label);
    EXPECT_TRUE(FilterAdmits(c.filter, c.type, kDisplayNumber, sizeof kDisplayNumber));
    // The list filter doubles as the negative check: it must refuse the other nine types.
    EXPECT_EQ(FilterAdmits(3, c.type, kDisplayNumber, sizeof kDisplayNumber), c.type == 10);
  }
  // Filter 1 takes the other types but still not a picture, and a filter number without a label
  // gives an empty text.
  EXPECT_FALSE(FilterAdmits(1, 77, kDisplayNumber, sizeof kDisplayNumber));
  EXPECT_STREQ(FilterLabel(1), "ALL");
  EXPECT_STREQ(FilterLabel(10), "");
}

TEST_F(VariableDisplay, InputDeliversTheFolderPrefixOutsideTheCurrentFolder) {
  Open("abc");
  Signal(1, kSignalLineCurrent);
  EXPECT_EQ(window->Input(), kVarDispInput);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("@APLWORK", "Deliver", nullptr, nullptr, &data, &size), kMcsOk);
  EXPECT_STREQ(reinterpret_cast<const char*>(data), "abc\\L");
  // With "abc" as the current folder the prefix is no longer needed, so the same variable is
  // delivered as "L" alone.
  McsSelectFolder("abc", nullptr, nullptr);
  EXPECT_EQ(window->Input(), kVarDispInput);
  ASSERT_EQ(McsFindItem("@APLWORK", "Deliver", nullptr, nullptr, &data, &size), kMcsOk);
  EXPECT_STREQ(reinterpret_cast<const char*>(data), "L");
  // Without a current variable nothing happens.
  shell::ClearVariableCurrentMarks("abc");
  EXPECT_EQ(window->Input(), 0u);
}

TEST_F(VariableDisplay, LockDeleteAndTheirReports) {
  Open("abc");
  Signal(1, kSignalLineChecked);  // L checked and current
  Command(kVarDispLock);
  EXPECT_NE(Flags("abc", "L") & kMcsItemLocked, 0);
  EXPECT_EQ(Flags("abc", "M") & kMcsItemLocked, 0);
  // Deleting a locked variable is refused with "Locked or Protected".
  Command(kVarDispDelete);
  // Two boxes in this order: the question for the whole deletion, then the refusal with the
  // variable's name, a carriage return and the reason.
  EXPECT_EQ(g_displayBoxes, (std::vector<std::string>{DisplayText(123) + "|" + DisplayText(196),
                                                      DisplayText(185) + "|L\r" + DisplayText(357)}));
  EXPECT_EQ(Flags("abc", "L") & kMcsItemLocked, 1);
  // The refused Delete took away the current mark but not the check, so L is still the target of
  // Unlock and of the second Delete.
  Command(kVarDispUnlock);
  g_displayBoxes.clear();
  Command(kVarDispDelete);
  EXPECT_EQ(Flags("abc", "L"), 0xFF);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"M LIST 72", "n EXPR 32"}));
}

TEST_F(VariableDisplay, MoveAndCopyGoToTheChosenFolder) {
  McsCreateFolder("dst", nullptr);
  // The chooser is answered with OK alone, so the test counts on it returning "dst", the current
  // folder.
  McsSelectFolder("dst", nullptr, nullptr);
  Open("abc");
  Signal(2, kSignalLineCurrent);  // M
  pump.answers = {kButtonOk};
  Command(kVarDispCopy);
  EXPECT_NE(Flags("dst", "M"), 0xFF);
  EXPECT_NE(Flags("abc", "M"), 0xFF);
  Signal(1, kSignalLineCurrent);  // L
  pump.answers = {kButtonOk};
  Command(kVarDispMove);
  EXPECT_NE(Flags("dst", "L"), 0xFF);
  EXPECT_EQ(Flags("abc", "L"), 0xFF);
}

TEST_F(VariableDisplay, ViewsShowTheValueAsText) {
  ASSERT_TRUE(qvtest::StartCasKernel());
  Open("abc");
  // The view pop-up of a list: a text box with the list's text; OK ends it.
  pump.answers = {kButtonOk};
  Signal(1, kSignalLineActivated);
  ASSERT_EQ(pump.seen.size(), 1u);
  // An executable program has no view: no pop-up.
  pump.seen.clear();
  // The same layout as the programs of the test data: text size 4, token size 0, kind 1 for an
  // executable, then one word of text.
  const uint32_t program[4] = {4, 0, 1, 0xFF};
  McsStoreItem("abc", "exe", 71, sizeof program, program);
  window->RefreshVariableLines();
  // Found by name and not by line number, because the new item shifts the rows.
  for (const VariableRecord& r : window->Records())
    if (std::strcmp(r.name, "exe") == 0) window->View(r);
  EXPECT_TRUE(pump.seen.empty());
  qvtest::StopCasKernel();
}

TEST_F(VariableDisplay, ExportWritesTheCheckedVariables) {
  Open("abc", 1);
  Signal(1, kSignalLineChecked);
  Signal(2, kSignalLineChecked);
  bool exported = false;
  // Only L and M are checked, so the number must not be exported although it is listed.
  EXPECT_EQ(window->ExportVariables("", exported), 0);
  EXPECT_TRUE(exported);
  EXPECT_TRUE(home.Exists("L-(List).qxz"));
  EXPECT_TRUE(home.Exists("M-(List).qxz"));
  EXPECT_FALSE(home.Exists("n-(Expression).qxz"));
}

}  // namespace
