// The System application driven headless from its icon: the memory-usage
// rows (they add up to the used main memory), Memory ▸ Clear of one
// category, and Reset ▸ Main Memory answered No and Yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/storage/storage_screens.h"
#include "framework/framework_shell_hooks.h"
#include "host/calculator_run.h"
#include "host/tests/script_box_fixture.h"
#include "storage/memory/main_memory.h"
#include "system/application/system_application.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "matheditor/keyboards/shift_key_translator.h"
#include "storage/files/flash_functions.h"
#include "storage/flash/notebook_names.h"
#include "testing/flash_home.h"

namespace {

// Each test drives the applications with script lines, then checks the returned dump text, the
// recorded message boxes and what is left in memory. Items and flags that a test sets before Run
// are still there when the System application opens, so preparations belong before that call.
class SystemApplicationScript : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::RecreateSystemDefaults();
    // The box list and the answer outlive a test, so both are put back here. A test that needs No
    // sets it in its own body, before Run.
    scriptbox::Boxes().clear();
    scriptbox::BoxAnswer() = kButtonYes;
    shell::SetBoxRunner(scriptbox::RecordBox);
    RegisterMainApplication();
    RegisterStatisticsApplication();
    RegisterSystemApplication();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  }
  void TearDown() override {
    // The language test leaves setting 0 behind, which would change the texts that later tests
    // compare.
    shell::SetLanguageSetting(1);
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // Main stores a (3⇒a) and its history, the list editor list1 {5}; then
  // the System application runs the script.
  static std::string Run(const std::vector<std::string>& script) {
    // The System application comes last, so a script starts on its memory list with row 0
    // selected. The launches themselves print nothing, so the first dump begins at offset 0 of the
    // result.
    std::vector<std::string> lines{"launch MAIN", "type 3\u21d2a", "key 13", "launch STAT", "type 5", "key 13",
                                   "launch SYSTEM"};
    lines.insert(lines.end(), script.begin(), script.end());
    return scriptbox::RunScript(lines);
  }
  // The size of a category's row in the dump's text (-1 when absent).
  static long RowSize(const std::string& dump, const std::string& category) {
    // The blank after the name makes the number start right behind the key: for "row Stat List 40"
    // the key is "row Stat List " and stol reads 40, stopping at the line's end.
    const std::string key = "row " + category + " ";
    const size_t at = dump.find(key);
    // A missing row gives -1 and not 0, so a check for 0 also proves that the emptied category is
    // still listed.
    return at == std::string::npos ? -1 : std::stol(dump.substr(at + key.size()));
  }
  // Only the return code matters here, 0 meaning found; the null arguments decline the item's
  // details.
  static bool Exists(const char* folder, const char* name) {
    return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
  }
};

// "Stat List" is row 11 of the usage list.
const std::vector<std::string> kToStatList(11, "key 607");

TEST_F(SystemApplicationScript, MemoryRowsAddUpToTheUsedMainMemory) {
  const std::string out = Run({"dump"});
  ASSERT_EQ(out.rfind("system tab=memory selected=0\nrow Setup ", 0), 0u) << out;
  std::istringstream lines(out);
  uint64_t sum = 0;
  int rows = 0;
  for (std::string line; std::getline(lines, line);) {
    // The head line and the free line are no categories and must stay out of the sum.
    if (line.rfind("row ", 0) != 0) continue;
    // Category names may hold blanks, so the size is taken after the last one: "row Main History
    // 52" gives 52.
    sum += std::stoul(line.substr(line.rfind(' ') + 1));
    ++rows;
  }
  uint32_t total = 0, used = 0, free = 0;
  // Read after the run, so the sizes describe the same memory that the dump showed.
  McsGetMemorySizes(&total, &used, &free);
  // The count catches a row that is missing but would add 0 to the sum.
  EXPECT_EQ(rows, 25);
  EXPECT_EQ(sum, used);
  EXPECT_NE(out.find("free " + std::to_string(free) + "\n"), std::string::npos);
  EXPECT_GT(RowSize(out, "Stat List"), 0);
  EXPECT_GT(RowSize(out, "Main History"), 0);
}

TEST_F(SystemApplicationScript, ClearingACategoryRemovesOnlyItsItems) {
  // Eleven cursor steps from row 0 select "Stat List", and the click on 3101 (Clear) then acts on
  // the selected row.
  std::vector<std::string> script = kToStatList;
  script.insert(script.end(), {"dump", "click 3101", "dump"});
  const std::string out = Run(script);
  // The search starts at 1 because the first dump's own head, "system", stands at 0; the next hit
  // is the head of the second dump. The row named "System" has a capital and does not match.
  const std::string before = out.substr(0, out.find("system", 1));
  const std::string after = out.substr(out.find("system", 1));
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"Stat List|Are you sure?"}));
  EXPECT_GT(RowSize(before, "Stat List"), 0);
  EXPECT_EQ(RowSize(after, "Stat List"), 0);
  // The neighbours are compared with their sizes before the clearing, since their exact sizes are
  // of no interest here.
  EXPECT_EQ(RowSize(after, "Main History"), RowSize(before, "Main History"));
  EXPECT_EQ(RowSize(after, "Setup"), RowSize(before, "Setup"));
  EXPECT_TRUE(Exists("main", "a"));
}

// "User Defined" (row 17) is "main" and the folders the user made.
TEST_F(SystemApplicationScript, UserDefinedCountsMainAndClearingItEmptiesIt) {
  uint8_t folderIndex = 0;
  ASSERT_EQ(McsCreateFolder("mine", &folderIndex), 0);
  // The item has 12 bytes like the stored a, so the row must read 2 x (12 + 20) = 64.
  ASSERT_EQ(McsStoreItem("mine", "b", 1, 12, std::vector<uint8_t>(12, 0).data()), 0);
  std::vector<std::string> script(17, "key 607");
  script.insert(script.end(), {"dump", "click 3101", "dump"});
  const std::string out = Run(script);
  const std::string before = out.substr(0, out.find("system", 1));
  const std::string after = out.substr(out.find("system", 1));
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"User Defined|Are you sure?"}));
  // a (12 bytes) in main and b in mine, each with its 20-byte record.
  EXPECT_EQ(RowSize(before, "User Defined"), 64) << before;
  EXPECT_EQ(RowSize(after, "User Defined"), 0) << after;
  EXPECT_FALSE(Exists("main", "a"));
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  // Clearing treats the two folders differently: "main" loses its items but stays, while the
  // user's folder goes together with its item.
  EXPECT_EQ(McsFindFolder("main", &entry, &index), 0);
  EXPECT_NE(McsFindFolder("mine", &entry, &index), 0);
  EXPECT_GT(RowSize(after, "Stat List"), 0);
}

TEST_F(SystemApplicationScript, ClearAnsweredNoKeepsTheCategory) {
  // Must come before Run, as the box is answered while the script runs.
  scriptbox::BoxAnswer() = kButtonNo;
  std::vector<std::string> script = kToStatList;
  script.insert(script.end(), {"click 3101", "dump"});
  EXPECT_GT(RowSize(Run(script), "Stat List"), 0);
}

TEST_F(SystemApplicationScript, TheSystemRowCannotBeCleared) {
  // The System row is number 23, counted from 0. The single box shows that the refusal comes
  // without a question first.
  std::vector<std::string> script(23, "key 607");
  script.insert(script.end(), {"click 3101", "dump"});
  const std::string out = Run(script);
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"System|Can't Delete"}));
  EXPECT_NE(out.find("selected=23\n"), std::string::npos) << out;
}

TEST_F(SystemApplicationScript, ResetMainMemoryAnsweredNoKeepsEveryItem) {
  scriptbox::BoxAnswer() = kButtonNo;
  const std::string out = Run({"dump", "click 3103", "dump"});
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"Main Memory|Are you sure?"}));
  const size_t second = out.find("system", 1);
  // The whole dumps are compared, from head to free line, so a change in any row, the selection or
  // the free memory would show.
  EXPECT_EQ(out.substr(0, second), out.substr(second));
  EXPECT_TRUE(Exists("main", "a"));
}

TEST_F(SystemApplicationScript, ResetMainMemoryDeletesTheItemsAndRestoresTheSetup) {
  // Flag 2 is moved off its default of 0, so that reading 0 afterwards proves the setup was
  // restored.
  shell::SetSetupFlag(2, 1);
  const std::string out = Run({"click 3103", "dump"});
  EXPECT_FALSE(Exists("main", "a"));
  EXPECT_EQ(RowSize(out, "Stat List"), 0);
  EXPECT_EQ(RowSize(out, "Main History"), 0);
  EXPECT_EQ(shell::GetSetupFlag(2), 0);
  // The reset must not leave the system folder without its setup item, although the user's items
  // are gone.
  EXPECT_TRUE(Exists("system", "StupFLG1"));
}

// The notebook list: two notebook files of the storage memory, one cleared
// by Clear, the rest by Clear All.
TEST_F(SystemApplicationScript, NotebookFilesAreListedAndCleared) {
  qvtesting::FlashHome home;
  ClearAllNotebooks();
  // Clears the way for the exact line counts below, which allow for no notebooks but the two made
  // here.
  FlashDelete("main.SHF");
  ASSERT_EQ(FlashCreateFolder("a.SHF"), 0);
  // The sizes lie just above a multiple of 512 to show the rounding up: 1 byte is listed as 512,
  // and 513 bytes as 1024.
  for (auto [name, bytes] : {std::pair{"a.SHF\\one.WSX", 1}, std::pair{"a.SHF\\two.WSX", 513}}) {
    ASSERT_EQ(FlashCreateFileDefault(name), 0);
    const int handle = FlashOpen(name, 2);
    const std::string data(static_cast<size_t>(bytes), 'x');
    FlashWrite(handle, data.data(), static_cast<uint32_t>(data.size()));
    FlashClose(handle);
  }
  // Three dumps follow: the full list after 3107 opens it, the list after Clear of the selected
  // row, and the list after Clear All.
  const std::string out = Run({"click 3107", "dump", "click 3101", "dump", "click 3108", "dump"});
  const size_t second = out.find("system", 1), third = out.find("system", second + 1);
  const std::string listed = out.substr(0, second), cleared = out.substr(second, third - second);
  EXPECT_EQ(listed.rfind("system tab=notebooks selected=0\n", 0), 0u) << out;
  EXPECT_NE(listed.find(" 512\n"), std::string::npos) << out;
  EXPECT_NE(listed.find(" 1024\n"), std::string::npos) << out;
  EXPECT_EQ(std::count(cleared.begin(), cleared.end(), '\n'), 3) << out;  // the head, one row, free
  EXPECT_EQ(out.substr(third).find("row "), std::string::npos) << out;
  // Clear and Clear All each bring up one box; opening the list brings up none.
  EXPECT_EQ(scriptbox::Boxes().size(), 2u);
  ClearAllNotebooks();
}

TEST_F(SystemApplicationScript, ImportOpensTheStorageViewAndExportTheVariableManagersExportForm) {
  // A copy, not a reference, so that the last line can put the hooks back for later tests. The
  // checks between are EXPECTs, which do not leave the test when they fail, so that line is still
  // reached.
  const FrameworkShellHooks saved = FrameworkHooks();
  RegisterStorageScreens();
  const std::string import = Run({"click 3110", "dump"});
  EXPECT_NE(import.find("files kind=3 "), std::string::npos) << import;
  const std::string exported = Run({"click 3111", "dump"});
  EXPECT_NE(exported.find("varmanager form=2 current=main"), std::string::npos) << exported;
  EXPECT_TRUE(scriptbox::Boxes().empty());
  FrameworkHooks() = saved;
}

TEST_F(SystemApplicationScript, ResetSetupAsksThenRestoresTheDefaults) {
  shell::SetSetupFlag(2, 1);
  Run({"click 3102"});
  EXPECT_EQ(scriptbox::Boxes(), (std::vector<std::string>{"Default Setup|Reset Setup Data?"}));
  EXPECT_EQ(shell::GetSetupFlag(2), 0);
  // Unlike the reset of the main memory, this one leaves the user's items alone.
  EXPECT_TRUE(Exists("main", "a"));
}

TEST_F(SystemApplicationScript, LanguageAndKeyboardAreChosenFromTheSystemMenu) {
  // In both dialogs 1200 is the choice list, 1002 accepts and 1003 cancels. The keyboard dialog is
  // opened a second time only to dump what the first one stored.
  const std::string out = Run({"click 3104", "dump", "select 1200 0", "click 1002", "click 3105", "select 1200 2",
                               "click 1002", "click 3105", "dump", "click 1003"});
  EXPECT_EQ(out.rfind("dialog Language\nfield Language English\n", 0), 0u) << out;
  EXPECT_EQ(shell::GetLanguageSetting(), 0u);
  // The list counts from 0 but the setting does not: choice 2 is stored as layout 3.
  EXPECT_EQ(shell::GetSoftKeyboardLayout(), 3u);
  // The second dialog shows the stored layout (its title in the new language).
  EXPECT_NE(out.find("QWERTZ\n"), std::string::npos) << out;
}

// Shift Key Assign: key "1" (position 9, "sin(" by default) gets "abc";
// key "=" (position 0) gets "Paste", stored as the paste command; Cancel
// keeps what is stored.
TEST_F(SystemApplicationScript, ShiftKeyAssignStoresTheChosenKeysText) {
  ResetShiftKeyAssignments();
  // Four backspaces (key 8) empty the field each time, since both "sin(" and "Copy" have four
  // characters. The third visit types xyz and leaves with 1003, so it must store nothing.
  const std::string out =
      Run({"click 3109", "dump", "select 960 9", "dump", "tap 961", "key 8", "key 8", "key 8", "key 8", "type abc",
           "click 1002", "click 3109", "tap 961", "key 8", "key 8", "key 8", "key 8", "type Paste", "click 1002",
           "click 3109", "select 960 9", "tap 961", "type xyz", "click 1003"});
  // The second dump shows that choosing another key alone already brings up that key's text.
  EXPECT_EQ(out.rfind("dialog Shift Key Assign\nfield Key =\nfield Assign key to: Copy\n"
                      "dialog Shift Key Assign\nfield Key 1\nfield Assign key to: sin(\n",
                      0),
            0u)
      << out;
  QVString text;
  GetShiftKeyAssignment(9, text);
  EXPECT_STREQ(text.Text(), "abc");
  GetShiftKeyAssignment(0, text);
  EXPECT_STREQ(text.Text(), "\x01 V");
  // The translator's own table must have followed the change too, without a Load by the test.
  EXPECT_STREQ(TheShiftKeyTranslator().Assignments[9], "abc");
  ResetShiftKeyAssignments();
  // Comes after the reset, so that the translator takes up the defaults and later tests do not
  // meet "abc".
  TheShiftKeyTranslator().Load();
}

// Reset ▸ Initialize: after Yes the main memory, the setup and the storage
// memory's notebooks and files are gone, add-ins stay; after No everything
// stays.
TEST_F(SystemApplicationScript, InitializeClearsBothMemoriesButKeepsAddins) {
  qvtesting::FlashHome home;
  ASSERT_EQ(FlashCreateFolder("a.SHF"), 0);
  ASSERT_EQ(FlashCreateFileDefault("a.SHF\\one.WSX"), 0);
  home.Write("data.csv", "1,2");
  home.Write("tool.q2a", "a");
  shell::SetSetupFlag(2, 1);
  scriptbox::BoxAnswer() = kButtonNo;
  // The No run comes first, while there is still something to keep; the same files and flag then
  // serve the Yes run.
  Run({"click 3112"});
  EXPECT_TRUE(Exists("main", "a"));
  EXPECT_TRUE(home.Exists("data.csv"));
  EXPECT_EQ(FlashGetFileSystem().GetFileInfo("a.SHF\\one.WSX", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(shell::GetSetupFlag(2), 1);
  scriptbox::BoxAnswer() = kButtonYes;
  // Drops the question recorded by the No run, so that the list below holds only the boxes of the
  // second run.
  scriptbox::Boxes().clear();
  const std::string out = Run({"click 3112", "dump"});
  EXPECT_EQ(scriptbox::Boxes(),
            (std::vector<std::string>{"Initialize|Reset OK?\rInitialize All", "Initialize|Initialized!"}));
  EXPECT_FALSE(Exists("main", "a"));
  EXPECT_EQ(RowSize(out, "Stat List"), 0) << out;
  EXPECT_EQ(shell::GetSetupFlag(2), 0);
  // Here 0 means that the file exists, so any other value shows it is gone.
  EXPECT_NE(FlashGetFileSystem().GetFileInfo("a.SHF\\one.WSX", nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(home.Exists("data.csv"));
  EXPECT_TRUE(home.Exists("tool.q2a"));
}

// The ready-made choices under the text: Cut stores the cut command, Clear
// Assignment the empty text.
TEST_F(SystemApplicationScript, ShiftKeyAssignOffersTheEditCommandsAndTheEmptyText) {
  ResetShiftKeyAssignments();
  const std::string out = Run({"click 3109", "select 962 1", "dump", "click 1002", "click 3109", "select 960 9",
                               "select 962 4", "click 1002"});
  // The script dumps once, so the whole output can be compared.
  EXPECT_EQ(out, "dialog Shift Key Assign\nfield Key =\nfield Assign key to: Cut\n");
  QVString text;
  GetShiftKeyAssignment(0, text);
  EXPECT_STREQ(text.Text(), "\x01 X");
  GetShiftKeyAssignment(9, text);
  // An empty text is an assignment of its own: key 1 does not fall back to its default "sin(".
  EXPECT_STREQ(text.Text(), "");
  ResetShiftKeyAssignments();
  TheShiftKeyTranslator().Load();
}

}  // namespace
