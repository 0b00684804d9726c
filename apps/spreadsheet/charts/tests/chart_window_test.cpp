// The Spreadsheet's chart window on the running application: the chart
// commands of the sheet and the charts they build, the view limits and zoom
// steps of the geometry window, type changes and their undo, Toggle Axes,
// Markers and Lines, the single-series commands, Row and Column Series,
// Clear All, Copy, the toolbar without the sheet on screen and the record
// kept across closing and reopening; the regressions, Bin Width, Show
// Outliers, pasted functions and the pen drag.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/spreadsheet/app/spreadsheet_chart_commands.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "apps/spreadsheet/charts/bin_width_dialog.h"
#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "apps/spreadsheet/charts/chart_modes.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/canvas/tz_window.h"
#include "framework/window_dumps.h"
#include "geometry/selection/graph_selections.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "numbers/obcd_text.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/window_kinds.h"
#include "testing/spreadsheet_app_fixture.h"

namespace {


OBCD N(const char* text) { return PlotDecimal(text); }

std::string Text(const OBCD& v) {
  char buffer[40];
  BcdToText(&v, buffer, sizeof buffer);
  return buffer;
}

class ChartWindowTest : public qvtest::SpreadsheetAppTest {
 protected:
  void SetUp() override {
    qvtest::SpreadsheetAppTest::SetUp();
    sheet = Open();
  }
  // Columns A to C of rows 1 to `rows` hold row, 2 row + 1, 3 row.
  void FillSheet(int32_t rows, int32_t columns) {
    for (int32_t r = 1; r <= rows; ++r)
      for (int32_t c = 1; c <= columns; ++c)
        sheet->Sheet()->SetTextAt(std::to_string(r * c + (c == 2 ? 1 : 0)).c_str(), r, c, 1);
    RecalculateSheet(sheet->Sheet());
    sheet->Grid()->SetSelection({1, 1, static_cast<int16_t>(rows), static_cast<int16_t>(columns), 0, 0});
  }
  // A chart command of the sheet; the chart window it leaves.
  CalcGraphModuleWindow* SheetChart(uint16_t command) {
    PegMessage message(PegSignalType(command, kSignalClicked), sheet);
    EXPECT_TRUE(HandleSheetChartCommand(*sheet, message));
    run->Flush();
    return FindChartWindow(frame);
  }
  void Click(CalcGraphModuleWindow* chart, uint16_t command, uint8_t signal = kSignalClicked) {
    PegMessage message(PegSignalType(command, signal), chart);
    chart->HandleMessage(message);
    run->Flush();
  }
  std::string Dump() {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    DumpWindowOfKind(kChartWindowKind, out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
  }
  static std::string FirstLine(const std::string& dump) { return dump.substr(0, dump.find('\n')); }

  SpreadSheetModuleWindow* sheet = nullptr;
};

TEST_F(ChartWindowTest, EverySheetChartCommandBuildsItsChartType) {
  FillSheet(3, 3);
  struct Case {
    uint16_t command;
    int32_t type;        // GetChartTypeOf
    int32_t classType;   // GetChartType
    uint32_t axes;
  };
  const Case cases[] = {{2257, 1, 12, 2}, {2258, 2, 2, 2},  {2259, 3, 3, 2},  {2255, 4, 4, 2},   {2260, 5, 12, 2},
                        {2263, 6, 6, 2},  {2261, 7, 7, 2},  {2262, 8, 8, 2},  {2264, 9, 9, 2},   {2265, 10, 10, 2},
                        {2256, 11, 11, 0}, {2266, 13, 13, 2}, {2267, 14, 14, 2}};
  for (const Case& c : cases) {
    CalcGraphModuleWindow* chart = SheetChart(c.command);
    ASSERT_NE(chart, nullptr) << c.command;
    ASSERT_NE(chart->Chart(), nullptr) << c.command;
    EXPECT_EQ(chart->Chart()->GetChartTypeOf(), c.type) << c.command;
    EXPECT_EQ(chart->Chart()->GetChartType(), c.classType) << c.command;
    EXPECT_EQ(chart->Geom()->axesSetting, c.axes) << c.command;
    EXPECT_EQ(sheet->Sheet()->ChartType(), static_cast<uint32_t>(c.type)) << c.command;
    // A new scatter chart shows markers without lines.
    if (c.type == 4) {
      EXPECT_EQ(chart->Chart()->ChartFlags() & (kChartMarks | kChartLines), kChartMarks);
    }
  }
  // An empty selection with a chart already there: "Invalid Selection", nothing changes.
  sheet->Grid()->SetSelection({10, 10, 12, 12, 0, 0});
  Boxes().clear();
  SheetChart(2260);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(sheet->Sheet()->ChartType(), 14u);
}

TEST_F(ChartWindowTest, ViewLimitsZoomStepsAndEqualScales) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  CalcGraphGeomWindow* geom = chart->Geom();
  ASSERT_TRUE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("10"), N("10"))));
  geom->ZoomIn();
  EXPECT_EQ(Text(geom->View().xmin), "2.5E+0");
  EXPECT_EQ(Text(geom->View().ymax), "7.5E+0");
  ASSERT_TRUE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("10"), N("10"))));
  geom->ZoomOut();
  EXPECT_EQ(Text(geom->View().xmin), "-5E+0");
  EXPECT_EQ(Text(geom->View().ymax), "1.5E+1");
  // The + and − keys zoom whatever mode is active.
  geom->SetPanMode();
  PegMessage plus(kMsgKey, geom);
  plus.iData = 43;
  geom->HandleMessage(plus);
  EXPECT_EQ(Text(geom->View().xmin), "0E+0");
  PegMessage minus(kMsgKey, geom);
  minus.iData = 45;
  geom->HandleMessage(minus);
  EXPECT_EQ(Text(geom->View().xmin), "-5E+0");
  // Spans must exceed 1E-6 and stay below 1000000.
  EXPECT_FALSE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("0.000001"), N("1"))));
  EXPECT_TRUE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("999999"), N("1"))));
  EXPECT_FALSE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("1000000"), N("1"))));
  EXPECT_TRUE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("200"), N("1"))));
  // A pie: 0.01 to 100, and equal scales.
  Click(chart, 2256);
  ASSERT_EQ(chart->Chart()->GetChartType(), 11);
  EXPECT_FALSE(geom->SetWorldRect(OBCDRect(N("0"), N("0"), N("200"), N("1"))));
  geom->Resize(PegRect::Make(0, 0, 200, 100));
  ASSERT_TRUE(geom->SetWorldRect(OBCDRect(N("-1"), N("-1"), N("1"), N("1"))));
  EXPECT_EQ(Text(geom->View().ymin), "-5E-1");
  EXPECT_EQ(Text(geom->View().ymax), "5E-1");
}

TEST_F(ChartWindowTest, TypeChangesAxesMarkersAndUndo) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  // All columns already: "Clustered" of the Column menu changes nothing, no undo.
  Click(chart, 2260);
  EXPECT_EQ(chart->UndoKind(), kChartUndoNone);
  // Toggle Axes 2 → 0 → 1 → 2 (3 is passed over); a stored 3 goes to 4, 4 to 0.
  Click(chart, 2016);
  EXPECT_EQ(chart->Geom()->axesSetting, 0u);
  Click(chart, 2016);
  EXPECT_EQ(chart->Geom()->axesSetting, 1u);
  Click(chart, 2016);
  EXPECT_EQ(chart->Geom()->axesSetting, 2u);
  chart->Geom()->axesSetting = 3;
  Click(chart, 2016);
  EXPECT_EQ(chart->Geom()->axesSetting, 4u);
  Click(chart, 2016);
  EXPECT_EQ(chart->Geom()->axesSetting, 0u);
  EXPECT_EQ(chart->Settings()->viewWord, 0u);
  // One series as a line: the chart mixes; "Clustered" then makes it all columns again.
  Click(chart, 2289);
  auto* mixed = dynamic_cast<LineAndColumnCalcGraph*>(chart->Chart());
  ASSERT_NE(mixed, nullptr);
  EXPECT_FALSE(mixed->IsColumnSeries(0));
  EXPECT_EQ(chart->Chart()->GetChartTypeOf(), 1);
  Click(chart, 2260);
  EXPECT_EQ(chart->Chart()->GetChartTypeOf(), 5);
  // Markers: unticking Markers while Lines is off is refused.
  Click(chart, 2257);
  ASSERT_EQ(chart->Chart()->GetChartTypeOf(), 1);
  Click(chart, 2280, 10);
  EXPECT_EQ(chart->Chart()->ChartFlags() & kChartLines, 0);
  Click(chart, 2279, 10);
  EXPECT_NE(chart->Chart()->ChartFlags() & kChartMarks, 0);
  // Pie: "Line" cannot apply; undo returns the line chart, a second undo the pie.
  Click(chart, 2256);
  ASSERT_EQ(chart->Chart()->GetChartType(), 11);
  EXPECT_EQ(chart->Geom()->axesSetting, 0u);
  Click(chart, 2289);
  EXPECT_EQ(chart->StatusText(), "Can't make line");
  EXPECT_EQ(chart->Chart()->GetChartType(), 11);
  ASSERT_EQ(frame->UndoRecord(), static_cast<QVUndoThing*>(chart));
  chart->Undo();
  EXPECT_EQ(chart->Chart()->GetChartTypeOf(), 1);
  EXPECT_EQ(chart->Settings()->chartType, 1u);
  chart->Undo();
  EXPECT_EQ(chart->Chart()->GetChartType(), 11);
  EXPECT_EQ(chart->Settings()->chartType, 11u);
}

TEST_F(ChartWindowTest, RowSeriesClearAllCopyAndTheToolbar) {
  FillSheet(3, 3);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Chart()->GetSeriesCount(), 3);
  // Row Series: rows become series, the column list goes (series 1 shown as
  // a line becomes a column again); a second time nothing.
  chart->Chart()->SelectSeries(1);
  Click(chart, 2289);
  ASSERT_EQ(chart->Settings()->SeriesModeCount(), 2);
  Click(chart, 2291, 11);
  EXPECT_EQ(chart->Settings()->definition.seriesInRows, 1);
  auto* rows = dynamic_cast<LineAndColumnCalcGraph*>(chart->Chart());
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->IsColumnSeries(1));
  EXPECT_EQ(chart->UndoKind(), kChartUndoOrientation);
  Click(chart, 2291, 11);
  EXPECT_EQ(chart->Settings()->definition.seriesInRows, 1);
  chart->Undo();
  EXPECT_EQ(chart->Settings()->definition.seriesInRows, 0);
  // Clear All without curves asks nothing.
  Boxes().clear();
  Click(chart, 1914);
  EXPECT_TRUE(Boxes().empty());
  // Copy with nothing selected empties the clipboard.
  frame->SetClipboardContents(nullptr);
  Click(chart, 1027);
  EXPECT_EQ(run->manager().GetClipboard(), nullptr);
  // The chart type drop-down comes before the regressions while the sheet shows.
  PegThing* toolbar = chart->Toolbar();
  if (toolbar != nullptr) {
    EXPECT_FALSE(chart->ChartTypeToolsHidden());
    ASSERT_NE(chart->ChartTypeButton(), nullptr);
    EXPECT_LT(chart->ChartTypeButton()->outer.left, chart->RegressionButton()->outer.left);
  }
}

TEST_F(ChartWindowTest, TheRecordBringsTheSameChartBackAndDropsWhatItCannotShow) {
  FillSheet(4, 3);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  chart->Draw();
  // Series B drawn as a line, a view of its own, Toggle Axes 1.
  chart->Chart()->SelectSeries(1);
  Click(chart, 2289);
  ASSERT_TRUE(chart->Geom()->SetWorldRect(OBCDRect(N("0"), N("-1"), N("5"), N("12"))));
  chart->Geom()->axesSetting = 0;
  Click(chart, 2016);
  ASSERT_EQ(chart->Geom()->axesSetting, 1u);
  chart->StoreView();
  chart->Draw();
  const std::string before = Dump();
  ASSERT_NE(before.find("chart type=5 series=3 points=4 orientation=columns axes=1"), std::string::npos) << before;
  // Closed and opened again from the record.
  frame->CloseModuleWindow(chart);
  run->Flush();
  ASSERT_EQ(FindChartWindow(frame), nullptr);
  ASSERT_TRUE(OpenChartWindow(*sheet, false));
  run->Flush();
  CalcGraphModuleWindow* again = FindChartWindow(frame);
  ASSERT_NE(again, nullptr);
  again->Draw();
  EXPECT_EQ(FirstLine(Dump()), FirstLine(before));
  EXPECT_NE(Dump().find("view x 0E+0 5E+0 y -1E+0 1.2E+1"), std::string::npos) << Dump();
  auto* mixed = dynamic_cast<LineAndColumnCalcGraph*>(again->Chart());
  ASSERT_NE(mixed, nullptr);
  EXPECT_TRUE(mixed->IsColumnSeries(0));
  EXPECT_FALSE(mixed->IsColumnSeries(1));
  const std::string reopened = Dump();
  // Written with the sheet and read back: the same chart.
  {
    QVWriteMCSFile file("ChartT", "main", kSheetItemType);
    sheet->WriteSheet(file);
    ASSERT_EQ(file.GetError(), 0);
  }
  {
    QVReadMCSFile file("ChartT", "main", kSheetItemType);
    sheet->ReadSheet(file);
    ASSERT_TRUE(file.IsOk());
  }
  run->Flush();
  ASSERT_EQ(FindChartWindow(frame), nullptr);
  ASSERT_TRUE(OpenChartWindow(*sheet, false));
  run->Flush();
  again = FindChartWindow(frame);
  ASSERT_NE(again, nullptr);
  again->Draw();
  EXPECT_EQ(Dump(), reopened);
  // Entries the chart cannot show are dropped from the record.
  CalcGraphSettingsRef record = sheet->Sheet()->ChartSettings();
  record->SetRegressionCount(2);
  record->SetRegression(0, {13, 0, 0x633F});
  record->SetRegression(1, {1, 9, 0x633F});
  record->SetSeriesModeCount(2);
  record->SetSeriesMode(0, 0);
  record->SetSeriesMode(1, 7);
  again->SetChartState(record, false, false, true);
  EXPECT_EQ(record->RegressionCount(), 0);
  ASSERT_EQ(record->SeriesModeCount(), 1);
  EXPECT_EQ(record->SeriesMode(0), 0u);
  EXPECT_EQ(again->Curves().Count(), 0u);
}

}  // namespace

namespace {

TEST_F(ChartWindowTest, ClearAllAsksOnlyWithCurvesAndCannotBeUndone) {
  FillSheet(5, 1);
  CalcGraphModuleWindow* chart = SheetChart(2257);
  ASSERT_NE(chart, nullptr);
  chart->Chart()->SelectSeries(0);
  ASSERT_NE(chart->Chart()->AddRegression(1, false, 0x633F), nullptr);
  chart->Chart()->SetSelection(nullptr);
  ASSERT_EQ(chart->Curves().Count(), 1u);
  // Declined: the curve stays.
  Boxes().clear();
  BoxAnswer() = kButtonCancel;
  Click(chart, 1914);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(chart->Curves().Count(), 1u);
  // Confirmed: gone for good.
  BoxAnswer() = kButtonOk;
  Click(chart, 1914);
  EXPECT_EQ(chart->Curves().Count(), 0u);
  chart->Undo();
  EXPECT_EQ(chart->Curves().Count(), 0u);
  EXPECT_EQ(chart->Settings()->RegressionCount(), 0);
}

TEST_F(ChartWindowTest, TheChartTypeToolsFollowTheSheetOnScreen) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(chart->Toolbar(), nullptr);
  EXPECT_FALSE(chart->ChartTypeToolsHidden());
  // The chart alone on the screen: no chart types, "Type" disabled.
  frame->LeaveSplit();
  run->Flush();
  chart->UpdateMenus();
  ASSERT_FALSE(sheet->IsVisible());
  EXPECT_TRUE(chart->ChartTypeToolsHidden());
  EXPECT_FALSE(chart->Toolbar()->IsAncestorOf(chart->ChartTypeButton()));
  ASSERT_NE(chart->MenuBar(), nullptr);
  // The bar's items: the close button, Edit, View, Type, Calc, the frame's.
  PegMenuButton* type = nullptr;
  int32_t index = 0;
  for (PegThing* c = chart->MenuBar()->first_child; c != nullptr; c = c->next)
    if (IsMenuItem(c) && index++ == 3) type = static_cast<PegMenuButton*>(c);
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->IsEnabled());
  // The sheet back: the chart types again, before the regressions.
  frame->EnterSplit();
  run->Flush();
  chart->UpdateMenus();
  EXPECT_FALSE(chart->ChartTypeToolsHidden());
  ASSERT_TRUE(chart->Toolbar()->IsAncestorOf(chart->ChartTypeButton()));
  EXPECT_TRUE(type->IsEnabled());
  EXPECT_LT(chart->ChartTypeButton()->outer.left, chart->RegressionButton()->outer.left);
}

}  // namespace

namespace {

TEST_F(ChartWindowTest, ViewWindowTakesTheChartsViewInTrueUnits) {
  for (int32_t r = 1; r <= 3; ++r) sheet->Sheet()->SetTextAt(std::to_string(r * 100000).c_str(), r, 1, 1);
  RecalculateSheet(sheet->Sheet());
  sheet->Grid()->SetSelection({1, 1, 3, 1, 0, 0});
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  chart->Draw();
  const OBCDRect before = chart->Geom()->View();
  // OK on the values shown: the same view, no error.
  pump.answers = {kButtonOk};
  Boxes().clear();
  Click(chart, 1905);
  EXPECT_EQ(pump.seen.size(), 1u);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Text(chart->Geom()->View().ymax), Text(before.ymax));
  EXPECT_EQ(Text(chart->Settings()->view[3]), Text(before.ymax));
}

}  // namespace

namespace {

TEST_F(ChartWindowTest, AChangedSheetRefreshesTheChart) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  sheet->Sheet()->SetTextAt("10", 2, 1, 1);
  RecalculateSheet(sheet->Sheet());
  sheet->Sheet()->MarkChanged();
  run->Flush();
  OBCD value{};
  chart->Chart()->GetData()->GetDataValue(value, 1, 0);
  EXPECT_EQ(Text(value), "1E+1");
  EXPECT_EQ(FindChartWindow(frame), chart);
}

}  // namespace

namespace {

TEST_F(ChartWindowTest, KeyEightDeletesTheSelectedCurveAndUndoBringsItBack) {
  FillSheet(5, 1);
  CalcGraphModuleWindow* chart = SheetChart(2257);
  ASSERT_NE(chart, nullptr);
  chart->Chart()->SelectSeries(0);
  CGRegressionFunction* curve = chart->Chart()->AddRegression(1, false, 0x633F);
  ASSERT_NE(curve, nullptr);
  chart->Chart()->SetSelection(new geomsel::FunctionGeometrySelection(curve));
  PegMessage key(kMsgKey, chart);
  key.iData = 8;
  chart->HandleMessage(key);
  EXPECT_EQ(chart->Curves().Count(), 0u);
  EXPECT_EQ(chart->UndoKind(), kChartUndoCurves);
  EXPECT_EQ(chart->Settings()->RegressionCount(), 0);
  // Undo brings the curve back, a second undo deletes it again.
  chart->Undo();
  EXPECT_EQ(chart->Curves().Count(), 1u);
  EXPECT_EQ(chart->Settings()->RegressionCount(), 1);
  chart->Undo();
  EXPECT_EQ(chart->Curves().Count(), 0u);
}

}  // namespace

// ---- the Calc commands and the pen ----

namespace {

TEST_F(ChartWindowTest, RegressionCommandsFitTheSelectedOrOnlySeries) {
  struct Case {
    int32_t rows, columns;
    uint16_t chartCommand, regression;
    const char* status;
    uint32_t curves;
    int boxes;
  };
  const Case cases[] = {
      {3, 1, 2256, 2281, "No regression available", 0, 0},  // pie
      {3, 2, 2260, 2281, "Need series selected", 0, 0},      // two columns, none selected
      {3, 1, 2260, 2281, "", 1, 0},                          // the only series
      {5, 1, 2260, 2285, "", 0, 1},                          // quintic on 5 points
  };
  for (const Case& c : cases) {
    FillSheet(c.rows, c.columns);
    CalcGraphModuleWindow* chart = SheetChart(c.chartCommand);
    ASSERT_NE(chart, nullptr);
    Click(chart, 2302, 10);  // DispStat off
    Boxes().clear();
    Click(chart, c.regression);
    EXPECT_EQ(chart->StatusText(), c.status) << c.chartCommand << " " << c.regression;
    EXPECT_EQ(chart->Curves().Count(), c.curves) << c.regression;
    EXPECT_EQ(static_cast<int>(Boxes().size()), c.boxes) << c.regression << " " << c.status;
    // A second command of the fitted model adds no second curve.
    Click(chart, c.regression);
    EXPECT_EQ(chart->Curves().Count(), c.curves) << c.regression;
  }
}

TEST_F(ChartWindowTest, AFitWhoseStatisticsRunFailsShowsTheErrorBox) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  // The run ends at its first Break poll.
  const platform::BreakPollFn kept = platform::CurrentBreakPoll();
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  Boxes().clear();
  Click(chart, 2281);
  platform::SetBreakPoll(kept);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(BoxTexts().back(), "Stat Calculation");  // error 53
  // No curve is shown and nothing is told to the result window.
  EXPECT_EQ(Dump().find("state=fitted"), std::string::npos);
}

std::vector<std::string>& ShownResults() {
  static std::vector<std::string> shown;
  return shown;
}

// The Statistics application's side of the sheet's results: the window
// and record asked for, a result window put beside the chart, and a
// result window told to show nothing.
bool ShowResultsBeside(uint16_t windowId, const StatCalcSetup& results) {
  ShownResults().push_back(std::to_string(windowId) + " type=" + std::to_string(results.type));
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr && frame->FirstWindow()->type_code != kSheetStatResultWindowKind)
    frame->ShowPrimaryWindow(new qvtest::FakeResultWindow(frame), false);
  return true;
}
void RecordClear(QVModuleWindow* window) { ShownResults().push_back("clear " + std::to_string(window->type_code)); }

// A fit with DispStat on shows the last calculation in the result window
// (the linear model as a+b·x, type 14, when setup byte 51 is 1) and becomes
// the sheet's last statistics calculation; a failed run then empties the
// result window beside the chart. DispStat is the sheet's flag too: off in
// one chart window, it starts off in the next. The chart-type drop-down
// stores the selection as the statistics range.
TEST_F(ChartWindowTest, RegressionResultsReachTheResultWindowAndTheSheet) {
  static const SheetStatResultServices services{ShowResultsBeside, nullptr, RecordClear};
  SetSheetStatResultServices(&services);
  ShownResults().clear();
  shell::SetSetupFlag(51, 1);
  FillSheet(3, 1);
  PegMessage dropDown(PegSignalType(2633, kSignalClicked), sheet);
  dropDown.iData = 5;
  ASSERT_TRUE(HandleSheetChartCommand(*sheet, dropDown));
  run->Flush();
  CalcGraphModuleWindow* chart = FindChartWindow(frame);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(PrintRangeName(sheet->StatRange()), "A1:A3");
  EXPECT_TRUE(chart->ShowStatistics());
  Click(chart, 2281);
  EXPECT_EQ(ShownResults(), std::vector<std::string>{"3210 type=14"});
  EXPECT_EQ(sheet->StatType(), 3);
  // The curve is in the window's curve list with the state of a new object.
  ASSERT_EQ(chart->Curves().RawCount(), 1u);
  EXPECT_EQ(chart->Curves().RawAt(0)->ChangeState(), 2u);
  shell::SetSetupFlag(51, 0);
  // The quadratic's run breaks: the result window beside shows nothing.
  const platform::BreakPollFn kept = platform::CurrentBreakPoll();
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  Click(chart, 2282);
  platform::SetBreakPoll(kept);
  EXPECT_EQ(ShownResults().back(), "clear " + std::to_string(kSheetStatResultWindowKind));
  EXPECT_EQ(BoxTexts().back(), "Stat Calculation");
  Click(chart, 2302, 10);  // DispStat off
  EXPECT_EQ(sheet->ShowStatistics(), 0);
  frame->CloseModuleWindow(chart);
  run->Flush();
  chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(chart->ShowStatistics());
  SetSheetStatResultServices(nullptr);
}

TEST_F(ChartWindowTest, AScatterOverColumnsAAndDFitsWithoutASelection) {
  FillSheet(3, 4);
  CalcGraphModuleWindow* chart = SheetChart(2255);
  ASSERT_NE(chart, nullptr);
  // The two areas A1:A3 and D1:D3: x in A, y in D.
  const SpreadGraphDefinition definition(nullptr, {1, 1, 3, 1, 0, 0}, {}, {1, 4, 3, 4, 0, 0}, 0);
  CalcGraphSettingsRef settings(new CalcGraphSettings(definition));
  settings->chartType = 4;
  sheet->Sheet()->SetChartSettings(settings);
  chart->SetChartState(settings, true, false, false);
  ASSERT_NE(chart->Chart(), nullptr);
  ASSERT_EQ(chart->Chart()->GetChartType(), 4);
  Click(chart, 2302, 10);  // DispStat off
  Click(chart, 2281);
  EXPECT_NE(chart->StatusText(), "Need series selected");
  EXPECT_EQ(chart->Curves().Count(), 1u);
}

TEST_F(ChartWindowTest, ExponentialLeavesOutZeroAndSaysSo) {
  FillSheet(4, 1);
  sheet->Sheet()->SetTextAt("0", 2, 1, 1);
  RecalculateSheet(sheet->Sheet());
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  Click(chart, 2286);
  EXPECT_EQ(chart->Curves().Count(), 1u);
  EXPECT_EQ(chart->StatusText(), "Values \xEE\x12 0 ignored");
}

TEST_F(ChartWindowTest, BinWidthDialogStartsAtTheBinOfTheDataMinimum) {
  struct Case {
    const char *start, *width, *min, *shown;
  };
  const Case cases[] = {{"7", "2", "0", "1"}, {"7", "2", "8", "7"}, {"7", "0", "0", "7"}};
  for (const Case& c : cases)
    EXPECT_EQ(Text(AlignedBinStart(N(c.start), N(c.width), N(c.min))), Text(N(c.shown))) << c.start << " " << c.min;
}

TEST_F(ChartWindowTest, ShowOutliersTurnsTheBoxPlotFlagAndUndoTurnsItBack) {
  FillSheet(5, 1);
  CalcGraphModuleWindow* chart = SheetChart(2266);
  ASSERT_NE(chart, nullptr);
  const bool before = chart->Chart()->GetShowOutliers();
  Click(chart, 2294, before ? 10 : 9);
  EXPECT_NE(chart->Chart()->GetShowOutliers(), before);
  EXPECT_EQ(chart->UndoKind(), kChartUndoOutliers);
  chart->Undo();
  EXPECT_EQ(chart->Chart()->GetShowOutliers(), before);
}

TEST_F(ChartWindowTest, PastedFunctionTextsBecomeCurves) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  struct Case {
    const char* text;
    bool added;
  };
  // y = f(x) is a function too; a circle, a point or a malformed text is none.
  const Case cases[] = {{"=x^2", true},         {"x^2", true},   {"y=2x+1", true}, {"", false},
                        {"=", false},          {"x^2+y^2=1", false}, {"[1,2]", false}, {"((", false}};
  uint32_t curves = 0;
  for (const Case& c : cases) {
    PegTextClipboard clipboard(c.text);
    EXPECT_EQ(chart->PasteObject(&clipboard), c.added) << c.text;
    curves += c.added ? 1 : 0;
    EXPECT_EQ(chart->Curves().Count(), curves) << c.text;
  }
}

TEST_F(ChartWindowTest, PenDragWritesARoundedValueIntoTheSheet) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  CalcGraphGeomWindow* geom = chart->Geom();
  chart->Redraw();
  // The top of column 2 (value 3), in the window's client coordinates.
  ASSERT_EQ(chart->Chart()->DrawnShapes().size(), 3u);
  const ChartDrawnShape& bar = chart->Chart()->DrawnShapes()[1];
  const QVPoint at(static_cast<int16_t>((bar.left + bar.right) / 2 - geom->client.left),
                   static_cast<int16_t>(bar.top - geom->client.top));
  auto pen = [&](int32_t kind, int32_t dx, int32_t dy) {
    TZEvent e;
    e.kind = kind;
    e.point = QVPoint(static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy));
    if (kind == kTZPointerLeave)
      geom->DispatchModeEvent5(&e);  // the kit's pointer-exit message
    else
      geom->HandleEvent(&e);
  };
  // A press and release on the same pixel selects and changes nothing.
  pen(kTZPointerDown, 0, 0);
  pen(kTZPointerUp, 0, 0);
  EXPECT_EQ(chart->StatusText(), "A 2 :2");
  // A diagonal drag up: only the value changes, to a short number.
  pen(kTZPointerDown, 0, 0);
  pen(kTZPointerMove, 7, -10);
  pen(kTZPointerMove, 9, -20);
  const std::string shown = chart->StatusText();
  pen(kTZPointerUp, 9, -20);
  EXPECT_EQ(chart->StatusText(), "A 2 :" + shown);
  EXPECT_NE(shown, "2");
  // A tap on empty space clears the selection and the status.
  pen(kTZPointerDown, 0, 3 - at.y);
  pen(kTZPointerUp, 0, 3 - at.y);
  EXPECT_EQ(chart->StatusText(), "");
  // Leaving the window mid-drag abandons the drag: the value stays.
  chart->Redraw();
  const ChartDrawnShape& moved = chart->Chart()->DrawnShapes()[1];
  const int32_t top = moved.top - geom->client.top - at.y;
  pen(kTZPointerDown, 0, top);
  pen(kTZPointerMove, 0, top - 15);
  pen(kTZPointerLeave, 0, top - 15);
  pen(kTZPointerUp, 0, top - 15);
  pen(kTZPointerDown, 0, top);
  pen(kTZPointerUp, 0, top);
  EXPECT_EQ(chart->StatusText(), "A 2 :" + shown);
  // In wait-for-drop mode a click adds nothing.
  geom->SetMode(new CalcGraphWaitForDropMode(geom, chart));
  pen(kTZPointerDown, 0, 0);
  pen(kTZPointerUp, 0, 0);
  EXPECT_EQ(chart->Curves().Count(), 0u);
}

TEST_F(ChartWindowTest, APressMovedOnePixelDoesNotPickAgain) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  CalcGraphGeomWindow* geom = chart->Geom();
  chart->Redraw();
  const ChartDrawnShape& bar = chart->Chart()->DrawnShapes()[1];
  const int16_t x = static_cast<int16_t>((bar.left + bar.right) / 2 - geom->client.left);
  auto pen = [&](int32_t kind, int32_t y) {
    TZEvent e;
    e.kind = kind;
    e.point = QVPoint(x, static_cast<int16_t>(y));
    geom->HandleEvent(&e);
  };
  auto selected = [&] {
    int32_t p = 0, s = 0;
    return chart->Chart()->GetSelectedPoint(p, s);
  };
  // The highest pixel above the column whose tap picks it.
  const int32_t top = bar.top - geom->client.top;
  int32_t y0 = 2;
  for (; y0 <= top; ++y0) {
    pen(kTZPointerDown, y0);
    pen(kTZPointerUp, y0);
    if (selected()) break;
  }
  ASSERT_GT(y0, 3);
  ASSERT_LE(y0, top);
  pen(kTZPointerDown, 1);
  pen(kTZPointerUp, 1);
  ASSERT_FALSE(selected());
  // Pressed one pixel off it: a move of one pixel picks nothing, two do.
  pen(kTZPointerDown, y0 - 1);
  pen(kTZPointerMove, y0);
  EXPECT_FALSE(selected());
  pen(kTZPointerMove, y0 + 1);
  EXPECT_TRUE(selected());
  pen(kTZPointerUp, y0 + 1);
}

TEST_F(ChartWindowTest, TheDragModeAlwaysEndsInTheChartsSelectMode) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  CalcGraphGeomWindow* geom = chart->Geom();
  TZEvent e;
  e.point = QVPoint(40, 40);
  // A release that reaches the drag mode without its press brings the
  // select tool back.
  geom->SetMode(new CalcGraphDragMode(geom, QVRect(30, 30, 50, 50), chart, 3));
  e.kind = kTZPointerUp;
  geom->HandleEvent(&e);
  EXPECT_EQ(geom->ModeKind(), kChartSelectModeKind);
  // Leaving mid-drag leaves a pressed select mode of the chart's kind, which
  // answers the drag query.
  auto* drag = new CalcGraphDragMode(geom, QVRect(30, 30, 50, 50), chart, 3);
  geom->SetMode(drag);
  e.kind = kTZPointerDown;
  geom->HandleEvent(&e);
  geom->DispatchModeEvent5(&e);
  auto* select = dynamic_cast<CalcGraphSelectMode*>(geom->pendingMode.Get());
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->Kind(), kChartSelectModeKind);
  EXPECT_EQ(select->pressed, 1);
  EXPECT_EQ(geom->ModeKind(), kChartSelectModeKind);
}

}  // namespace

namespace {

// A pump that, in the colour dialog, makes another choice than the one the
// dialog shows before answering OK.
struct ColourPick : qvtest::ModalAnswerPump {
  ColourPick() { answers = {kButtonOk}; }
  void PumpOne() override {
    for (PegThing* c = PegGetPresentationManager()->first_child; c != nullptr && !picked; c = c->next) {
      auto* dialog = dynamic_cast<QVColorSetting*>(c);
      if (dialog == nullptr) continue;
      int other = 0;
      while (dialog->Button(other)->IsSelected()) ++other;
      for (int k = 0; k < kStyleColorChoices; ++k) dialog->Button(k)->SetSelected(k == other);
      picked = true;
    }
    ModalAnswerPump::PumpOne();
  }
  bool picked = false;
};

TEST_F(ChartWindowTest, StyleNeedsASelectionAndAsksForTheColour) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2260);
  ASSERT_NE(chart, nullptr);
  Click(chart, 2653);
  EXPECT_EQ(chart->StatusText(), "Need series selected");
  EXPECT_TRUE(pump.seen.empty());
  // With the text shown nothing is asked.
  Click(chart, 2653);
  EXPECT_TRUE(pump.seen.empty());
  chart->Chart()->SelectSeries(0);
  chart->ShowSelectionText();
  const uint16_t before = chart->Chart()->GetSeriesColour(0, 0);
  pump.answers = {kButtonCancel};
  Click(chart, 2653);
  EXPECT_EQ(pump.seen.size(), 1u);
  EXPECT_EQ(chart->Chart()->GetSeriesColour(0, 0), before);
}

TEST_F(ChartWindowTest, StyleUndoBringsTheColourBackWithAndWithoutColorLink) {
  FillSheet(3, 1);
  for (const bool link : {false, true}) {
    sheet->Sheet()->SetColourLink(link);
    CalcGraphModuleWindow* chart = SheetChart(2260);
    ASSERT_NE(chart, nullptr);
    chart->Chart()->SelectSeries(0);
    chart->ShowSelectionText();
    const uint16_t before = chart->Chart()->GetSeriesColour(0, 0);
    uint16_t cells[3];
    for (int32_t r = 1; r <= 3; ++r) cells[r - 1] = sheet->Sheet()->CellAt(r, 1)->TextColour();
    ColourPick colourPick;
    platform::SetHostPump(&colourPick);
    Click(chart, 2653);
    platform::SetHostPump(&pump);
    ASSERT_TRUE(colourPick.picked);
    const uint16_t after = chart->Chart()->GetSeriesColour(0, 0);
    ASSERT_NE(after, before) << link;
    for (int32_t r = 1; r <= 3; ++r)
      EXPECT_EQ(sheet->Sheet()->CellAt(r, 1)->TextColour(), link ? after : cells[r - 1]) << link << r;
    ASSERT_NE(frame->UndoRecord(), nullptr);
    frame->UndoRecord()->Undo();
    run->Flush();
    EXPECT_EQ(chart->Chart()->GetSeriesColour(0, 0), before) << link;
    for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(sheet->Sheet()->CellAt(r, 1)->TextColour(), cells[r - 1]) << link << r;
  }
}

TEST_F(ChartWindowTest, StyleOnAHistogramRecoloursEveryBar) {
  FillSheet(3, 1);
  CalcGraphModuleWindow* chart = SheetChart(2267);
  ASSERT_NE(chart, nullptr);
  auto* bins = dynamic_cast<HistogramCalcGraphData*>(chart->Chart()->GetData());
  ASSERT_NE(bins, nullptr);
  ASSERT_GE(bins->GetPointCount(), 2);
  chart->Chart()->SelectSeries(0);
  chart->ShowSelectionText();
  const uint16_t before = bins->GetBinColour(0);
  ColourPick colourPick;
  platform::SetHostPump(&colourPick);
  Click(chart, 2653);
  platform::SetHostPump(&pump);
  ASSERT_TRUE(colourPick.picked);
  const uint16_t after = bins->GetBinColour(0);
  EXPECT_NE(after, before);
  for (int32_t i = 0; i < bins->GetPointCount(); ++i) EXPECT_EQ(chart->Chart()->GetSeriesColour(i, 0), after) << i;
  // A recalculation keeps the colour.
  bins->Recalculate();
  EXPECT_EQ(bins->GetBinColour(bins->GetPointCount() - 1), after);
}

}  // namespace
