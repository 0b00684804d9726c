// The Spreadsheet's File commands: Save writes the sheet item and hands it to
// the exchange layer's export; Open over a sheet with content asks "Clear
// All" first, over an empty sheet nothing; a missing name is "Not Found";
// the validator lists only sheets outside "system"; New empties the sheet.
// The Calc commands show their result, which follows later changes of the
// sheet while it is beside it, and refuse bad ranges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/spreadsheet/app/spreadsheet_file_commands.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/peg_message.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "statistics/commands/app_services.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "testing/spreadsheet_app_fixture.h"

namespace {

// Filled by RecordFileExport through the export hook. The list is global and outlives a test, so
// SetUp empties it.
std::vector<std::string> g_fileExports;
std::string g_fileItem, g_fileFolder;
int32_t g_fileAnswer = 1003;

// Stands in for the storage dialog and answers at once with g_fileItem, g_fileFolder and
// g_fileAnswer, so a test sets these three before calling FileDialog. The validator is handed over
// to the callee, which is why it is deleted here.
int32_t ChooseFileName(QVString& item, QVString& folder, int32_t, uint8_t, FileValidater* validator, uint16_t) {
  delete validator;
  item = QVString(g_fileItem.c_str());
  folder = QVString(g_fileFolder.c_str());
  return g_fileAnswer;
}

// One string holds the whole call, so a test can compare it at once: item "mysheet", folder "main"
// and kind 0x5F4D4353 become "main/mysheet 1598899027".
void RecordFileExport(const char* item, const char* folder, uint32_t kind) {
  g_fileExports.push_back(std::string(folder) + "/" + item + " " + std::to_string(kind));
}

class SheetFileCommandsTest : public qvtest::SpreadsheetAppTest {
 protected:
  void SetUp() override {
    qvtest::SpreadsheetAppTest::SetUp();
    g_fileExports.clear();
    FrameworkHooks().RunStorageDialog = ChooseFileName;
    SetExportToExchangeFileHook(RecordFileExport);
  }
  // The window closes while the hooks are still installed, so whatever closing does still meets
  // the test's functions. The hooks go before the base fixture is taken down.
  void TearDown() override {
    Close();
    SetExportToExchangeFileHook(nullptr);
    ResetFrameworkHooks();
    qvtest::SpreadsheetAppTest::TearDown();
  }
  // Writes straight into the document, past the entry line, and raises the modified marks and the
  // recalculation flag itself. It does not recalculate; a test that needs calculated values first
  // calls RecalculateSheet.
  static void Set(SpreadSheetModuleWindow* w, int32_t row, int32_t column, const char* text) {
    w->Sheet()->SetTextAt(text, row, column, 2);
    w->Sheet()->SetModifiedMarks(true, true);
    w->Sheet()->SetNeedsRecalculation(true);
  }
  // "-" means there is no cell record at all, which an existing cell with empty text would not
  // give.
  static std::string Edit(SpreadSheetModuleWindow* w, int32_t row, int32_t column) {
    const SheetDataCell* cell = w->Sheet()->DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : std::string("-");
  }
};

TEST_F(SheetFileCommandsTest, SaveWritesTheItemAndHandsItToTheExport) {
  SpreadSheetModuleWindow* w = Open();
  Set(w, 1, 1, "42");
  g_fileItem = "mysheet";
  g_fileFolder = "main";
  g_fileAnswer = 1006;
  // Argument 1 is Save and 0 is Open; the tests pair them with the dialog answers 1006 and 1002.
  w->FileDialog(1);
  EXPECT_TRUE(McsItemExists("main", "mysheet") != 0);
  ASSERT_EQ(g_fileExports.size(), 1u);
  EXPECT_EQ(g_fileExports[0], "main/mysheet " + std::to_string(0x5F4D4353u));
  EXPECT_EQ(w->FileName(), "mysheet");
  SpreadSheetNameValidator validator;
  EXPECT_EQ(validator.AcceptItem("main", "mysheet"), 1);
  EXPECT_EQ(validator.AcceptFolder("system"), 0);
  EXPECT_EQ(validator.AcceptFolder("main"), 1);
  McsCreateFolder("other", nullptr);
  // Four bytes stored under type 78 are no sheet, so AcceptItem must refuse them even outside
  // "system".
  uint8_t bytes[4] = {1, 2, 3, 4};
  McsStoreItem("other", "x", 78, sizeof bytes, bytes);
  EXPECT_EQ(validator.AcceptItem("other", "x"), 0);
}

TEST_F(SheetFileCommandsTest, OpenAsksClearAllOnlyOverContent) {
  SpreadSheetModuleWindow* w = Open();
  Set(w, 2, 2, "7");
  g_fileItem = "kept";
  g_fileFolder = "main";
  g_fileAnswer = 1006;
  w->FileDialog(1);
  Close();
  w = Open();
  // The reopened window is emptied first, so the 7 found in row 2, column 2 later can only have
  // come from the item "kept".
  w->NewSheet();
  ASSERT_EQ(Edit(w, 2, 2), "-");
  Boxes().clear();
  g_fileAnswer = 1002;
  w->FileDialog(0);
  EXPECT_TRUE(Boxes().empty()) << "an empty sheet is replaced without a question";
  EXPECT_EQ(Edit(w, 2, 2), "7");
  // One filled cell is enough to make the next Open ask. Only the first nine characters of the
  // box, the length of "Clear All", are compared.
  Set(w, 1, 1, "1");
  w->FileDialog(0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].substr(0, 9), "Clear All");
  Boxes().clear();
  // The sheet has content whichever way the question above was answered, yet a single box is
  // expected: a missing item is reported without asking "Clear All" first.
  g_fileItem = "missing";
  w->FileDialog(0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Not Found");
}

}  // namespace

namespace {

std::vector<std::string> g_shown;
int32_t g_refreshes = 0;

bool RecordResults(uint16_t windowId, const StatCalcSetup& results) {
  g_shown.push_back(std::to_string(windowId) + " type=" + std::to_string(results.type));
  return true;
}
void CountRefresh(QVModuleWindow*) { ++g_refreshes; }

TEST_F(SheetFileCommandsTest, TheResultBesideTheSheetFollowsItsChanges) {
  // Static because only its address is handed over; the record must stay valid for as long as the
  // services are installed.
  static const SheetStatResultServices services{RecordResults, CountRefresh, nullptr};
  SetSheetStatResultServices(&services);
  g_shown.clear();
  g_refreshes = 0;
  SpreadSheetModuleWindow* w = Open();
  // Column 2 is three times column 1, giving the pairs (1, 3), (2, 6), (3, 9) and (4, 12).
  for (int32_t row = 1; row <= 4; ++row) {
    Set(w, row, 1, std::to_string(row).c_str());
    Set(w, row, 2, std::to_string(row * 3).c_str());
  }
  RecalculateSheet(w->Sheet());
  // Four rows by two columns, exactly the cells filled above.
  w->Grid()->SelectBlock({1, 1}, 4, 2);
  w->RunCalcCommand(2);
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0], "3210 type=2");
  // Without a result window beside the sheet nothing is recomputed.
  w->Refresh();
  EXPECT_EQ(g_shown.size(), 1u);
  // Refresh recomputes only while the frame has another window next to the sheet, so a fake one
  // takes that place.
  auto* beside = new qvtest::FakeResultWindow(frame);
  frame->ShowSecondaryWindow(beside, false);
  ASSERT_EQ(frame->GetOtherWindow(w), beside);
  Set(w, 2, 1, "7");
  w->Refresh();
  ASSERT_EQ(g_shown.size(), 2u) << "the change recomputes the result";
  // A change that breaks the calculation closes the result and ends the link.
  Set(w, 3, 2, "\"t\"");
  RecalculateSheet(w->Sheet());
  Boxes().clear();
  w->Refresh();
  EXPECT_EQ(g_shown.size(), 2u);
  EXPECT_EQ(w->StatLink(), 0);
  EXPECT_EQ(frame->GetOtherWindow(w), nullptr);
  SetSheetStatResultServices(nullptr);
}

TEST_F(SheetFileCommandsTest, ScatterResultsChartsTheSelectionAndShowsTheLastResults) {
  static const SheetStatResultServices services{RecordResults, CountRefresh, nullptr};
  SetSheetStatResultServices(&services);
  g_shown.clear();
  SpreadSheetModuleWindow* w = Open();
  for (int32_t row = 1; row <= 4; ++row) {
    Set(w, row, 1, std::to_string(row).c_str());
    Set(w, row, 2, std::to_string(row * 3).c_str());
  }
  RecalculateSheet(w->Sheet());
  w->Grid()->SelectBlock({1, 1}, 4, 2);
  w->RunCalcCommand(2);
  ASSERT_EQ(g_shown.size(), 1u);
  // Sends the click a menu would send; Flush then lets queued messages run before the chart
  // settings are checked.
  w->HandleMessage(PegMessage(PegSignalType(kSheetCmdScatterResults, kSignalClicked), w, w));
  run->Flush();
  ASSERT_TRUE(w->Sheet()->ChartSettings());
  // Chart type 4 is the scatter chart. The results must appear a second time with the same window
  // and type as after the calculation.
  EXPECT_EQ(w->Sheet()->ChartSettings()->chartType, 4u);
  ASSERT_EQ(g_shown.size(), 2u);
  EXPECT_EQ(g_shown[1], "3210 type=2");
  SetSheetStatResultServices(nullptr);
}

TEST_F(SheetFileCommandsTest, CalcRefusesBadRangesWithTheirCodes) {
  SpreadSheetModuleWindow* w = Open();
  Set(w, 1, 1, "1");
  RecalculateSheet(w->Sheet());
  // Two rows by four columns, with only the first cell filled. The box also carries a title, so
  // its text is searched rather than compared whole.
  w->Grid()->SelectBlock({1, 1}, 2, 4);
  Boxes().clear();
  w->RunCalcCommand(1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Invalid Dimension"), std::string::npos) << Boxes()[0];
}

}  // namespace
