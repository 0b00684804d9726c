// The summary table: its analysis and builder over the record "summary",
// the automatic View Window's y range and scales, and the window driven
// headless from the editor's summary button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/summary/summary_builder.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "apps/graphtable/summary/summary_record.h"
#include "apps/graphtable/summary/summary_table_window.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "host/calculator_run.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/table/table_window_shared.h"
#include "storage/memory/element_variables.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

using graphtest::GraphTableScriptTest;
using graphtest::GraphTableTest;

OBCD Number(const char* text) {
  OBCD x{};
  BcdFromText(text, &x);
  return x;
}

// Goes through the decimal text, so a result has at most the precision of a double. Comparisons of
// the last BCD digits are not possible with it.
double Value(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return std::stod(text);
}

class SummaryTest : public GraphTableTest {
 protected:
  // The View Window xmin ... xmax (dots over 308 columns) and its state flag.
  static void View(const char* xmin, const char* xmax, uint8_t state, const char* ymin = "-5", const char* ymax = "5") {
    ViewWindowRecord r{};
    // The record is loaded first so that the fields not set below keep their stored values when it
    // is written back.
    LoadViewWindowVariables(r);
    r.xmin = Number(xmin);
    r.xmax = Number(xmax);
    r.ymin = Number(ymin);
    r.ymax = Number(ymax);
    // The dot is the width divided by 308: for -7.7 to 7.7 that is 15.4 / 308 = 0.05. The y dot
    // uses 184 in the same way.
    r.xdot = ObcdDivideByInt(ObcdMinus(r.xmax, r.xmin), 308);
    r.ydot = ObcdDivideByInt(ObcdMinus(r.ymax, r.ymin), 184);
    StoreViewWindowVariables(r);
    // With 0 the build keeps the given x range. With 1 it finds its own range, and a successful
    // build stores that range.
    SetViewWindowStateFlag(state);
  }
  static int32_t Build(const char* f, bool second, graphtable::SummaryTableState* out = nullptr) {
    graphtable::SummaryTableState table;
    table.functionText = f;
    table.secondOn = second;
    const int32_t code = graphtable::BuildSummary(table);
    // The state is copied out whatever the code is, so a test can also look at the texts of a
    // refused build.
    if (out != nullptr) *out = table;
    return code;
  }
  static uint32_t Rows() {
    uint32_t columns = 0, rows = 0;
    // A summary that cannot be measured counts as 0 rows, so a missing table fails the row checks
    // instead of passing with an old number.
    return graphtable::SummaryTableSize(&columns, &rows) ? rows : 0;
  }
  // Column and row count from 0 here and from 1 in ReadSummaryText. Row 0 is the header, so
  // Cell(0, 1) is the x of the first point.
  static std::string Cell(uint32_t c, uint32_t r) { return graphtable::ReadSummaryText(c + 1, r + 1, false, 9); }
};

TEST_F(SummaryTest, ACubicGivesItsPointsSignsAndArrowsOverTheViewWindow) {
  View("-3", "3", 0);
  graphtable::SummaryTableState t;
  ASSERT_EQ(Build("x^3-3x", true, &t), 0);
  EXPECT_EQ(t.derivativeText, "3\xee\x92x^2-3");
  EXPECT_EQ(t.secondDerivativeText, "6\xee\x92x");
  // The ends -3 and 3, the zeros -1 and 1 of the derivative and the zero 0 of the second
  // derivative make five points. With four intervals between them and the header that is ten rows.
  ASSERT_EQ(Rows(), 10u);
  const std::vector<std::vector<std::string>> expected = {
      {"x", "f\xed\xe1(x)", "f\xed\xe2(x)", "f(x)"}, {"-3", "24", "-18", "-18"}, {"", "+", "-", "\xee\x94"},
      {"-1", "0", "-6", "2"}, {"", "-", "-", "\xee\x95"}, {"0", "-3", "0", "0"}, {"", "-", "+", "\xee\x96"},
      {"1", "0", "6", "-2"}, {"", "+", "+", "\xee\x97"}, {"3", "24", "18", "18"}};
  for (uint32_t r = 0; r < expected.size(); ++r)
    for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(Cell(c, r), expected[r][c]) << r << " " << c;
  // ReadSummaryValue counts from 1, so column 1, row 2 is the x of the first point below the
  // header.
  EXPECT_DOUBLE_EQ(Value(graphtable::ReadSummaryValue(1, 2)), -3);
}

TEST_F(SummaryTest, TheAutomaticRangeAddsOuterIntervalsAndSetsTheViewWindow) {
  View("-7.7", "7.7", 0);
  ASSERT_EQ(Build("x^2-1", false), 0);
  EXPECT_EQ(Rows(), 6u);  // header, three points, two intervals
  View("-7.7", "7.7", 1);
  ASSERT_EQ(Build("x^3-3x", true), 0);
  // With its own range the build has the points -1, 0 and 1 and no window ends. Two inner and two
  // outer intervals and the header bring it to eight rows.
  EXPECT_EQ(Rows(), 8u);
  // x² − 1 with the state flag: one point, the range p ± 7.7, the flag cleared.
  View("-1", "1", 1);
  ASSERT_EQ(Build("x^2-1", false), 0);
  ViewWindowRecord r{};
  // The record is read again from the variables because the build writes its range there. The
  // window was set to -1 ... 1 beforehand, so 7.7 can come from nowhere but the build.
  LoadViewWindowVariables(r);
  EXPECT_DOUBLE_EQ(Value(r.xmin), -7.7);
  EXPECT_DOUBLE_EQ(Value(r.xmax), 7.7);
  EXPECT_EQ(GetViewWindowStateFlag(), 0);
}

TEST_F(SummaryTest, RefusalsAndRangeErrorsGiveTheirCodes) {
  View("3", "-3", 0);
  // The left end is greater than the right one, which is refused with a code of its own, 81.
  EXPECT_EQ(Build("x^2", false), 81);
  View("-7.7", "7.7", 0);
  EXPECT_EQ(Build("piecewise(x<0,x,x^2)", false), 27);
  EXPECT_EQ(Build("trigToExp(sin(x))", false), 27);
  // √x on x < 0 only: no usable point, 27 (not 4 for a matrix without columns).
  View("-7.7", "-1", 0);
  EXPECT_EQ(Build("\xee\x50(x)", false), 27);
  // x source 7 without setup byte 12 asks for list7, which is no list.
  View("-7.7", "7.7", 0);
  shell::SetSetupFlag(11, 7);
  EXPECT_EQ(Build("x^2", false), 27);
  // The setup flags outlive the build, so the x source is put back for the code that runs next.
  shell::SetSetupFlag(11, 0);
}

TEST_F(SummaryTest, AConstantShowsTheLevelArrowWithoutARetryAndPolesStay) {
  View("-7.7", "7.7", 0);
  graphtable::SummaryTableState t;
  ASSERT_EQ(Build("5", false, &t), 0);
  EXPECT_EQ(t.derivativeText, "0");
  // Row 2 is the interval between the two window ends. A zero derivative has no sign to show, so
  // that cell is empty and the arrow column alone says the function is level.
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(Cell(2, 2), "\xee\x65");
  ASSERT_EQ(Build("1/x", false), 0);
  // The points are -7.7, the pole 0 and 7.7. The pole keeps its row although the function has no
  // value there; with two intervals and the header there are six rows.
  EXPECT_EQ(Rows(), 6u);
  EXPECT_EQ(Cell(0, 3), "0");
}

TEST_F(SummaryTest, AListSourceGivesTheTablesPointsAndItsOwnRange) {
  // list1 of folder "system" (its token name) with the values.
  const auto list1 = [](int count) {
    // An assertion inside the lambda leaves the lambda and not the test. The list is created again
    // on each call, with the new number of elements.
    ASSERT_EQ(McsCreateList("system", "\xe4\x5d", 12, static_cast<uint32_t>(count), kElementReal), 0);
    for (int i = 0; i < count; ++i) {
      // A list of one element holds 0, so its automatic range is centred on 0. Longer lists hold
      // 1, 2, 3 and so on.
      const OBCD v = ObcdFromInt(count == 1 ? 0 : i + 1);
      ASSERT_EQ(McsWriteListElement("system", "\xe4\x5d", 12, static_cast<uint32_t>(i), kElementReal, v.b), 0);
    }
  };
  list1(1);
  shell::SetSetupFlag(11, 1);
  View("-7.7", "7.7", 1);
  // One point: p ± 7.7, the left end narrowed to where √(x+5) is real.
  ASSERT_EQ(Build("\xee\x50(x+5)", false), 0);
  ViewWindowRecord r{};
  LoadViewWindowVariables(r);
  // This is 83/128 of -7.7. One step further, 84/128 gives -5.053125, where x+5 is already
  // negative.
  EXPECT_DOUBLE_EQ(Value(r.xmin), -4.99296875);
  EXPECT_DOUBLE_EQ(Value(r.xmax), 7.7);
  View("-7.7", "7.7", 1);
  // The point 0 lies where √x begins and nothing to its left is real. Here the build gives up with
  // 27 instead of narrowing the range.
  EXPECT_EQ(Build("\xee\x50(x)", false), 27);
  list1(31);
  // A list of 31 values is refused with 9, a different code from the 27 for a function that cannot
  // be summarised.
  EXPECT_EQ(Build("x^2", false), 9);
  shell::SetSetupFlag(11, 0);
}

TEST_F(SummaryTest, ASolveThatRanTheIterativeSolverCannotBeSummarised) {
  View("-7.7", "7.7", 0);
  shell::SetSetupFlag(2, 1);
  graphtable::SummaryTableState t;
  EXPECT_EQ(Build("sin(x)-x^2/2", false, &t), 27);
  // The derivative was found before the solve was refused, so its text is already in the state
  // although the code is 27.
  EXPECT_EQ(t.derivativeText, "cos(x)-x");
  shell::SetSetupFlag(2, 0);
}

TEST_F(SummaryTest, SinWithTheAutomaticRangeRetriesWithThreeTurnsInEachAngleUnit) {
  const struct {
    uint8_t unit;
    const char* first;
  } cases[] = {{1, "-5\xee\x92\xee\x04/2"}, {0, "-450"}, {2, "-500"}};
  for (const auto& c : cases) {
    // The same setup byte chooses the angle unit for each case, and it has to be set before the
    // build evaluates the sine.
    shell::SetSetupFlag(2, c.unit);
    View("-7.7", "7.7", 1);
    ASSERT_EQ(Build("sin(x)", false), 0) << int(c.unit);
    // Three turns around 0 reach from -540 to 540 degrees, and the first zero of the cosine in
    // them is -450. With 400 units to the turn the same point is -500.
    EXPECT_EQ(Cell(0, 2), c.first) << int(c.unit);
  }
  shell::SetSetupFlag(2, 0);
}

TEST_F(SummaryTest, TheYRangeBySamplingFollowsTheFunction) {
  struct Case {
    const char* f;
    const char* xmin;
    const char* xmax;
    // The constant 3 gets 5 on each side, giving -2 to 8. x² runs from 0 to 4 and gets 0.5 on each
    // side, an eighth of its height. The root has no real value on its range and ends at -5 to 5.
    double ymin, ymax;
  } cases[] = {{"3", "-7.7", "7.7", -2, 8}, {"x^2", "-2", "2", -0.5, 4.5}, {"\xee\x50(x)", "-2", "-1", -5, 5}};
  for (const Case& c : cases) {
    View(c.xmin, c.xmax, 0);
    ViewWindowRecord r{};
    LoadViewWindowVariables(r);
    std::string tokens;
    // The sampling takes the function as token text, so the typed form is converted first.
    graphtable::TokenTextOf(c.f, &tokens);
    // The y range is written into the local record passed in, and the checks below read it there
    // and not from the stored variables.
    EXPECT_EQ(graphtable::ComputeYRangeBySampling(tokens, r, false), 0u) << c.f;
    EXPECT_NEAR(Value(r.ymin), c.ymin, 1e-12) << c.f;
    EXPECT_NEAR(Value(r.ymax), c.ymax, 1e-12) << c.f;
  }
  EXPECT_DOUBLE_EQ(Value(graphtable::ScaleForDot(Number("0.0125"), 1)), 0.1);
  EXPECT_DOUBLE_EQ(Value(graphtable::ScaleForDot(Number("0.0325"), 1)), 1);
  EXPECT_DOUBLE_EQ(Value(graphtable::ScaleForDot(Number("0.0225"), 1)), 1);
  // The second argument moves the limit between the two scales: a dot of 0.0225 gives 1 with
  // argument 1 and 0.1 with argument 2.
  EXPECT_DOUBLE_EQ(Value(graphtable::ScaleForDot(Number("0.0225"), 2)), 0.1);
}

TEST_F(SummaryTest, TheAutomaticViewWindowRefusesAnRFunctionQuietlyAndShowsCantSolveAs85) {
  graphtest::Store(1, 3125, "\xed\x6e");
  View("-7.7", "7.7", 1);
  EXPECT_EQ(graphtable::AutoViewFromFunction(nullptr, nullptr), 1);
  EXPECT_TRUE(Boxes().empty());
  graphtest::Store(1, 3123, "piecewise(x<0,x,x^2)");
  // The return value is 1 as in the quiet case above, so the message box is the one thing that
  // tells the two refusals apart.
  EXPECT_EQ(graphtable::AutoViewFromFunction(nullptr, nullptr), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Failed in Undefined Window Calculation"), std::string::npos) << Boxes()[0];
}

TEST(SummaryCells, AnOverWideTextEndsInTheEllipsis) {
  qvtest::KitRun kit;
  EXPECT_EQ(graphtable::FitTextToWidth("-7.7", 80), "-7.7");
  const std::string cut = graphtable::FitTextToWidth("-1.23456789012345\xee\x03-12", 80);
  // Without two bytes, the size minus 2 below would wrap round and substr would throw.
  ASSERT_GE(cut.size(), 2u);
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xee\x8f");
  EXPECT_LT(cut.size(), std::string("-1.23456789012345\xee\x03-12").size());
}

class SummaryScript : public GraphTableScriptTest {};

TEST_F(SummaryScript, TheSummaryButtonBuildsTheTableAndReTableBuildsItAgain) {
  const std::string out = Run({"type x^3-3x", "key 13", "click 3103", "dump", "click 3103", "dump"});
  // Finds the start of the second dump, where the output is split. If there is no first match,
  // npos + 1 is 0 and this search finds nothing either, so the assertion below catches both cases.
  const size_t second = out.find("summary columns", out.find("summary columns") + 1);
  ASSERT_NE(second, std::string::npos) << out;
  const std::string opened = out.substr(0, second), rebuilt = out.substr(second);
  for (const std::string& shown : {opened, rebuilt}) {
    EXPECT_TRUE(Has(shown, "summary columns=3 rows=8")) << shown;
    EXPECT_TRUE(Has(shown, "expression y1=x^3-3\xc2\xb7x")) << shown;
    // A dumped cell gives the column on the screen first and then the row: the points run across,
    // and column 0 holds the row names. f(-7.7) is -456.533 + 23.1 = -433.433, checked here as far
    // as the decimal point.
    EXPECT_TRUE(Has(shown, "cell 1 3 -433.")) << shown;
    EXPECT_TRUE(Has(shown, "cell 2 3 \xe2\x86\x97")) << shown;
    EXPECT_TRUE(Has(shown, "cell 3 1 -1")) << shown;
  }
  // Built as the window opens, the cells are four characters wide (the
  // width of the layout before the table was built): -7.7 keeps no place
  // for a rounding carry and shows without decimals. ReTable lays out from
  // the three columns then shown: six characters.
  EXPECT_TRUE(Has(opened, "cell 1 1 -8.")) << opened;
  EXPECT_TRUE(Has(rebuilt, "cell 1 1 -7.7")) << rebuilt;
}

TEST_F(SummaryScript, WithoutASelectedFunctionTheTableStaysEmptyAndLinkIsADomainError) {
  const std::string out = Run({"click 3103", "click 3103", "dump", "key 13", "key 607", "dump", "key 608", "dump",
                               "click 3011", "dump"});
  // Searches all the boxes shown so far, because the script raises several and their order does
  // not matter here.
  const auto boxed = [](const char* text) {
    for (const std::string& box : Boxes())
      if (box.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(boxed("No Item(s) Checked"));
  EXPECT_TRUE(Has(out, "summary columns=0 rows=0")) << out;
  EXPECT_TRUE(Has(out, "cell 0 1 x")) << out;
  // Without a function Left moves up, as Up does.
  const size_t down = out.find("cursor 1 2 1\n");
  ASSERT_NE(down, std::string::npos) << out;
  // The search starts at the moved cursor. The position 1 1 also holds before the move, and a
  // match there would prove nothing about Left.
  EXPECT_NE(out.find("cursor 1 1 1\n", down), std::string::npos) << out;
  EXPECT_TRUE(boxed("Domain"));
}

TEST_F(SummaryScript, AnRFunctionIsRefusedAndAYGreaterEqualFunctionSummarisesItsRightSide) {
  graphtest::Store(1, 3125, "\xed\x6e");
  Run({"click 3103", "click 3103", "key 13"});
  // Calling back() on an empty vector is undefined, so the test stops here if no box came up.
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("Function Type"), std::string::npos) << Boxes().back();
  graphtest::Store(1, 3131, "x^2-1");
  const std::string out = Run({"click 3103", "click 3103", "dump"});
  // Over the window from -7.7 to 7.7 the right side x²-1 has both ends and its minimum at 0. Two
  // intervals and the header make six rows.
  EXPECT_TRUE(Has(out, "summary columns=3 rows=6")) << out;
  EXPECT_TRUE(Has(out, "expression y1\xe2\x89\xa5x^2-1")) << out;
}

TEST_F(SummaryScript, TheSecondDerivativeColumnFollowsTheSetting) {
  graphtest::Store(1, 3123, "x^3-3x");
  shell::SetSetupFlag(10, 1);
  const std::string out = Run({"click 3103", "click 3103", "dump"});
  shell::SetSetupFlag(10, 0);
  // The second derivative adds its column and also the point 0. That point splits one interval in
  // two, so the eight rows of the same function without it become ten.
  EXPECT_TRUE(Has(out, "summary columns=4 rows=10")) << out;
  EXPECT_TRUE(Has(out, "cell 0 3 f\xe2\x80\xb3(x)")) << out;
}

// The visual columns the window's dump shows (the row names not counted).
int VisibleTableColumns(graphtable::SummaryTableWindow* window) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  window->Dump(out);
  // The text and its size are valid after the stream is closed, and the buffer then belongs to
  // this function, which frees it below.
  std::fclose(out);
  int most = 0;
  for (const char* at = std::strstr(text, "cell "); at != nullptr; at = std::strstr(at + 1, "\ncell "))
    most = std::max(most, std::atoi(at + (at[0] == '\n' ? 6 : 5)));
  std::free(text);
  return most;
}

TEST_F(SummaryScript, ColumnsAre80PixelsWideAndTheTurnToLandscapeEndsAtTheRedraw) {
  graphtest::Store(1, 3123, "x^3-3x");
  shell::SetSetupFlag(10, 1);
  // The lambda passed to the run captures nothing, so its results come out through statics.
  static int portrait = 0, landscape = 0, width = 0;
  static uint16_t nestingBefore = 0, nestingAfter = 0;
  RunHeadlessScript({}, "", [](PegPresentationManager* manager) {
    graphtable::LaunchGraphTableApplication(manager);
    auto* window = static_cast<graphtable::SummaryTableWindow*>(
        shell::CreateModuleWindow(graphtable::kSummaryWindowId, nullptr, true, 0));
    window->RebuildFromEditor();
    portrait = VisibleTableColumns(window);
    // The nesting is taken before the turn and again after the redraw. If they differed, the turn
    // would have left a drawing begun and not ended, or ended one too many.
    nestingBefore = PegGetScreen()->DrawNesting();
    window->HandleMessage(PegMessage(kMsgRotationError, window));
    window->HandleMessage(PegMessage(kMsgRedraw, window));
    nestingAfter = PegGetScreen()->DrawNesting();
    landscape = VisibleTableColumns(window);
    width = window->client.right - window->client.left + 1;
    // The window is turned back before the run ends, after the landscape numbers have been taken.
    window->HandleMessage(PegMessage(kMsgOrientationB, window));
  }, nullptr);
  shell::SetSetupFlag(10, 0);
  EXPECT_EQ(portrait, 3);  // (320 - 37) / 80
  // The expected count follows the width the window really got: 528 pixels would give (528 - 37) /
  // 80 = 6. However wide the window is, the count stops at 10.
  EXPECT_EQ(landscape, std::min((width - 37) / 80, 10));
  EXPECT_EQ(nestingAfter, nestingBefore);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SummaryScript, TheGraphWindowDrawsInTheAutomaticViewWindowWhileTheStateFlagIsSet) {
  graphtest::Store(1, 3123, "x^3-3x");
  SetViewWindowStateFlag(1);
  const std::string out = Run({"click 3097", "dump"});
  // The extremes at -1 and 1 give the x range -2 to 2, and 4 / 308 is the dot 0.012987. The
  // function runs from -2 to 2 there, and an eighth of that height on each side gives -2.5 to 2.5.
  EXPECT_NE(out.find("view -2E+0 2E+0 1E-1 1.2987012987013E-2 -2.5E+0 2.5E+0"), std::string::npos) << out;
  EXPECT_EQ(GetViewWindowStateFlag(), 0);
  // With no function to follow the View Window goes back to its Initial values, undrawn.
  graphtest::Store(1, 3125, "\xed\x6e");
  // The first run cleared the flag, so it has to be set again for the second one.
  SetViewWindowStateFlag(1);
  const std::string initial = Run({"click 3097", "dump"});
  EXPECT_NE(initial.find("view -7.7E+0 7.7E+0"), std::string::npos) << initial;
  EXPECT_EQ(GetViewWindowStateFlag(), 0);
}

}  // namespace
