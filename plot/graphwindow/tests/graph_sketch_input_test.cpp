// The Sketch menu's figures by pen and by keys: the states of a figure
// being drawn, what the release commits (setup byte 26), EXE and ESC on a
// kept figure, a value key opening the entry dialog with that key, and the
// Program's drawing services (Text's bounds, a log axis, a settings change
// running Cls first, the graph type flags).
#include <string>

#include "framework/controls/qv_resizable_line_edit.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "plot/graphwindow/sketch/graph_sketch_input.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "guikit/widgets/text/peg_prompt.h"

namespace {

using namespace graphtest;
using qvtest::Num;

// What the entry dialog was started with, and the values its OK gives.
uint16_t g_startKey = 0;
uint32_t g_dialogRows = 0;
// One set of answers serves both dialogs: four values give the line from (1,1) to (3,5), the first
// three a circle about (1,1) with radius 3.
const char* g_values[4] = {"1", "1", "3", "5"};

// Stands in for the entry dialog: it notes how it was started, fills the values and answers OK at
// once. The count must not exceed 4, the size of g_values.
uint32_t FakeSketchDialog(uint32_t count, OBCD* values, uint16_t startKey) {
  g_startKey = startKey;
  g_dialogRows = count;
  for (uint32_t i = 0; i < count; ++i) values[i] = Num(g_values[i]);
  return kButtonOk;
}

// Drives the window as a user would, with menu signals, pointer messages and keys, and replaces
// the entry dialog with the fake above. Tests then read the state code, the text line and the
// pixels.
class GraphSketchInputTest : public GraphRedrawTest {
 protected:
  void SetUp() override {
    GraphRedrawTest::SetUp();
    GraphAppServices services;
    services.findGraphFunctionByNumber = FindStored;
    services.runSketchValuesDialog = FakeSketchDialog;
    SetGraphAppServices(services);
    // These globals outlive a test, so they are cleared here; a row count of 0 later means that
    // the dialog did not run.
    g_startKey = 0;
    g_dialogRows = 0;
    shell::SetSetupFlag(26, 1);
  }
  void TearDown() override {
    // Some tests set byte 26 to 2, and a failed ASSERT can end them early, so the byte is put back
    // here.
    shell::SetSetupFlag(26, 1);
    GraphRedrawTest::TearDown();
  }
  // The command travels twice, in the signal type and in iData.
  void Menu(uint16_t command) {
    PegMessage m(PegSignalType(command, kSignalClicked), window, window);
    m.iData = command;
    window->HandleMessage(m);
  }
  // Takes x and y relative to the client area and adds its corner, because the message carries
  // screen coordinates.
  void Pointer(uint16_t type, int x, int y) {
    PegMessage m(type, window);
    m.SetPoint(static_cast<int16_t>(window->client.left + x), static_cast<int16_t>(window->client.top + y));
    window->HandleMessage(m);
  }
  // Press, a move, release at one point.
  void Tap(int x, int y) {
    Pointer(kMsgPointerDown, x, y);
    Pointer(kMsgPointerMove, x, y);
    Pointer(kMsgPointerUp, x, y);
  }
  void Key(uint16_t code) {
    PegMessage m(kMsgKey, window, window);
    m.SetKey(code);
    window->HandleMessage(m);
  }
  std::string Text() {
    QVString text;
    window->TextLine()->GetText(text);
    return text.Text() != nullptr ? text.Text() : "";
  }
  // The plot pixel of a world point.
  void At(const char* x, const char* y, int* column, int* row) {
    // A failed ASSERT leaves only this helper and the test runs on, so callers give their
    // variables a start value of 0.
    int32_t c = 0, r = 0;
    ASSERT_EQ(window->Engine()->WorldToPixelX(&c, Num(x)) | window->Engine()->WorldToPixelY(&r, Num(y)), 0u);
    *column = c;
    *row = r;
  }
  // Pixel checks on layer 0 need this row; pointer messages take the plot row without the offset.
  int LayerRow(int row) const { return row + SketchRowOffset(*window); }
};

TEST_F(GraphSketchInputTest, MenuCommandsWaitForTheirFirstPoint) {
  const struct {
    uint16_t command;
    int32_t state;
  } kCases[] = {{3015, 14}, {3019, 9}, {3025, 18}, {3027, 23}, {3028, 26}, {3073, 32}};
  for (const auto& c : kCases) {
    Menu(c.command);
    EXPECT_EQ(window->StateCode(), c.state) << c.command;
    // ESC brings the window back to state 1, so each case starts with no figure under way.
    Key(kKeyEsc);
    EXPECT_EQ(window->StateCode(), 1) << c.command;
  }
}

// Follows the line through its states: 9 waiting for the first point, 11 after the first tap, 12
// while the pen is down for the second, and 1 once the release has committed it.
TEST_F(GraphSketchInputTest, PenLineCommitsItsEquationOnRelease) {
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  At("1", "1", &c1, &r1);
  At("2", "3", &c2, &r2);
  Menu(3019);
  Tap(c1, r1);
  EXPECT_EQ(window->StateCode(), 11);
  Pointer(kMsgPointerDown, c2, r2);
  EXPECT_EQ(window->StateCode(), 12);
  Pointer(kMsgPointerMove, c2, r2);
  Pointer(kMsgPointerUp, c2, r2);
  // From (1,1) to (2,3) the slope is 2 and the intercept -1, so the tapped pixels must convert
  // back to exactly these world values.
  EXPECT_EQ(Text(), "y=2\xEE\x92x-1");
  EXPECT_EQ(window->StateCode(), 1);
  // Three pixels thick in both directions.
  for (int d = -1; d <= 1; ++d) EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer0, c1 + d, LayerRow(r1)), GetGraphCursorColor());
}

// With byte 26 at 2 the release does not commit: the figure waits in a state of its own, 25 for
// the vertical and 22 for the circle, until EXE writes the equation or ESC drops it.
TEST_F(GraphSketchInputTest, KeptPenFigureWaitsForExeAndEscDiscardsIt) {
  shell::SetSetupFlag(26, 2);
  int c = 0, r = 0;
  At("2", "0", &c, &r);
  Menu(3027);
  Tap(c, r);
  EXPECT_EQ(window->StateCode(), 25);
  ASSERT_NE(window->ExtraField(), nullptr);
  EXPECT_STREQ(window->ExtraField()->DataGet(), "Vertical");
  EXPECT_EQ(Text(), "");
  Key(kKeyEnter);
  EXPECT_EQ(Text(), "x=2");
  EXPECT_EQ(window->StateCode(), 1);
  // A kept circle: ESC leaves without its equation.
  int cx = 0, cy = 0, ex = 0, ey = 0;
  At("0", "0", &cx, &cy);
  At("1", "0", &ex, &ey);
  // The vertical's "x=2" is still in the text line; without clearing it the check for an empty
  // text after ESC would fail.
  window->ClearTextLine();
  Menu(3025);
  Tap(cx, cy);
  Tap(ex, ey);
  EXPECT_EQ(window->StateCode(), 22);
  ASSERT_NE(window->Engine()->Point(), nullptr);
  // The kept circle's radius is in the point's value: from (0,0) to (1,0) it is 1.
  EXPECT_EQ(qvtest::Text(window->Engine()->Point()->value), "1E+0");
  Key(kKeyEsc);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Text(), "");
  // The same circle kept again: EXE stores its equation.
  Menu(3025);
  Tap(cx, cy);
  Tap(ex, ey);
  ASSERT_EQ(window->StateCode(), 22);
  Key(kKeyEnter);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Text(), "x^2+y^2=1");
}

// The first tap leaves state 34, waiting for the second point. The second commits at once, and the
// points (0,0) and (3,4) are 5 apart.
TEST_F(GraphSketchInputTest, PenDistanceShowsTheDistanceBetweenItsTwoPoints) {
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  At("0", "0", &c1, &r1);
  At("3", "4", &c2, &r2);
  Menu(3073);
  Tap(c1, r1);
  EXPECT_EQ(window->StateCode(), 34);
  Tap(c2, r2);
  EXPECT_EQ(Text(), "D=5");
  EXPECT_EQ(window->StateCode(), 1);
  // The markers, in magenta.
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer0, c1, LayerRow(r1) - 1), kGraphMagenta);
}

TEST_F(GraphSketchInputTest, PenPlotDrawsTheDotAndLeaves) {
  int c = 0, r = 0;
  At("1", "1", &c, &r);
  Menu(3015);
  Pointer(kMsgPointerDown, c, r);
  // Pressing only enters state 15; the dot is committed by the release.
  EXPECT_EQ(window->StateCode(), 15);
  Pointer(kMsgPointerUp, c, r);
  EXPECT_EQ(window->StateCode(), 1);
  for (int d = -1; d <= 1; ++d) EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer0, c + d, LayerRow(r)), GetGraphCursorColor());
  // A release outside the bitmap window is not the figure's.
  Menu(3015);
  Pointer(kMsgPointerDown, c, r);
  // Five rows below the bitmap window's bottom edge. Pointer adds client.top, so it is subtracted
  // here first.
  Pointer(kMsgPointerUp, c, window->BitmapWindow()->outer.bottom + 5 - window->client.top);
  EXPECT_EQ(window->StateCode(), 15);
}

TEST_F(GraphSketchInputTest, ValueKeyOpensTheEntryDialogStartedWithThatKey) {
  Menu(3019);
  // A line needs two points, hence four values; the key itself must reach the dialog as its start
  // key.
  Key('2');
  // Run at once, so that the keys typed after it reach it.
  EXPECT_EQ(g_dialogRows, 4u);
  EXPECT_EQ(g_startKey, '2');
  EXPECT_EQ(Text(), "y=2\xEE\x92x-1");
  EXPECT_EQ(window->StateCode(), 1);
  // The circle's dialog, and EXE waiting for the first point opens nothing.
  g_dialogRows = 0;
  Menu(3025);
  Key(kKeyEnter);
  run->Flush();
  // The count was zeroed above, so 0 shows that EXE did not start the dialog.
  EXPECT_EQ(g_dialogRows, 0u);
  Key('7');
  run->Flush();
  EXPECT_EQ(g_dialogRows, 3u);
  // The three values are the centre (1,1) and the radius 3, which appears squared as 9.
  EXPECT_EQ(Text(), "(x-1)^2+(y-1)^2=9");
}

TEST_F(GraphSketchInputTest, KeyEntryKeptUntilExeWithSetupByte26Equal2) {
  shell::SetSetupFlag(26, 2);
  Menu(3019);
  Key('1');
  run->Flush();
  // Values from the dialog are held back just like a pen figure: the line waits in state 13 with
  // an empty text line until EXE.
  EXPECT_EQ(window->StateCode(), 13);
  EXPECT_EQ(Text(), "");
  Key(kKeyEnter);
  EXPECT_EQ(Text(), "y=2\xEE\x92x-1");
}

TEST_F(GraphSketchInputTest, ProgramTextBoundsAndTheTopDotRow) {
  const PlotArea& area = window->Engine()->Area();
  // The limits differ by side: one row past area.bottom is still accepted and two are not, while
  // column area.right is already refused.
  EXPECT_EQ(ProgramText(10, area.bottom + 1, "A", kGraphBlack, *window), 0u);
  EXPECT_EQ(ProgramText(10, area.bottom + 2, "A", kGraphBlack, *window), kSketchTextOutside);
  EXPECT_EQ(ProgramText(area.right, 10, "A", kGraphBlack, *window), kSketchTextOutside);
  // A dot on the top plot row leaves out the row above it.
  const int top = LayerRow(area.top);
  EXPECT_EQ(PlotSketchDot(40, area.top, *window, kGraphRed, true, false), 0u);
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer0, 40, top), kGraphRed);
  // Only the dot's centre decides: one row higher it is outside the plot and the whole dot is
  // refused.
  EXPECT_EQ(PlotSketchDot(40, area.top - 1, *window, kGraphRed, true, false), kSketchOutside);
}

TEST_F(GraphSketchInputTest, SettingsChangeRunsClsFirstAndThenAgrees) {
  // Brings the window into agreement with the setup first, so the change made below is the only
  // difference it can find.
  RedrawIfSettingsChanged(*window);
  EXPECT_FALSE(GraphSettingsChanged(*window));
  const uint8_t unit = shell::GetSetupFlag(2);
  // Picks a value that surely differs: 1 becomes 0, and anything else becomes 1.
  shell::SetSetupFlag(2, unit == 1 ? 0 : 1);
  EXPECT_TRUE(GraphSettingsChanged(*window));
  RedrawIfSettingsChanged(*window);
  EXPECT_FALSE(GraphSettingsChanged(*window));
  shell::SetSetupFlag(16, shell::GetSetupFlag(16) == 0 ? 1 : 0);
  EXPECT_TRUE(GraphSettingsChanged(*window));
  shell::SetSetupFlag(2, unit);
}

TEST_F(GraphSketchInputTest, GraphTypeFlagsOfTheGraphTypeCommands) {
  const struct {
    uint16_t command;
    uint32_t flags;
  } kCases[] = {{3123, 0x108}, {3124, 0x409}, {3126, 0x208}, {3131, 0x1B8}, {3134, 0x2A8}, {3199, 0}, {3122, 0}};
  // The two commands with 0 in the table check that a command without graph type flags gives none.
  for (const auto& c : kCases) EXPECT_EQ(CommandToGraphTypeFlags(c.command), c.flags) << c.command;
}

}  // namespace

namespace {

TEST_F(GraphSketchInputTest, DistributionValuesGoUnderTheGraphWhileCoordinatesAreOn) {
  shell::SetSetupFlag(14, 1);
  // Takes up the new byte 14 before the values are shown, so the window already agrees with the
  // setup when they arrive.
  RedrawIfSettingsChanged(*window);
  ASSERT_EQ(ShowDistributionValues(204, Num("0.25"), "p=", Num("-1.5"), "z=", false), 0u);
  EXPECT_EQ(window->StateCode(), 36);
  ASSERT_NE(window->ValueField(0), nullptr);
  ASSERT_NE(window->ValueField(1), nullptr);
  // The label and the number are joined as they are, with no space between them.
  EXPECT_STREQ(window->ValueField(0)->DataGet(), "p=0.25");
  EXPECT_STREQ(window->ValueField(1)->DataGet(), "z=-1.5");
  // The raised form fills fields 3 and 4; a null label leaves its field out.
  ASSERT_EQ(ShowDistributionValues(204, Num("3"), "x=", Num("0"), nullptr, true), 0u);
  ASSERT_NE(window->ValueField(2), nullptr);
  EXPECT_STREQ(window->ValueField(2)->DataGet(), "x=3");
  EXPECT_EQ(window->ValueField(3), nullptr);
  // With the coordinates off nothing is shown, state 36 all the same.
  window->RemoveValueFields();
  shell::SetSetupFlag(14, 0);
  RedrawIfSettingsChanged(*window);
  // The earlier calls left state 36 behind; resetting it shows that the call below enters 36
  // itself.
  window->SetStateCode(1);
  ASSERT_EQ(ShowDistributionValues(204, Num("1"), "p=", Num("2"), "z=", false), 0u);
  EXPECT_EQ(window->ValueField(0), nullptr);
  EXPECT_EQ(window->StateCode(), 36);
}

}  // namespace

#include "plot/graphwindow/sketch/graph_draw_from_texts.h"

namespace {

// The result points into the string's own buffer, so the string must outlive its use and stay
// unchanged.
const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.c_str()); }

TEST_F(GraphSketchInputTest, GraphFromTextsIsDrawnAloneAndRemovedWhenItFails) {
  const std::string x2 = Tokens("x^2");
  // The ink of both layers is added up, so the check holds whichever of the two the graph is drawn
  // on.
  const int32_t before = Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0);
  ASSERT_EQ(DrawGraphFromTexts(Bytes(x2), nullptr, CommandToGraphTypeFlags(3123), 0, *window, kGraphRed, 0, true),
            0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_GT(Ink(GraphBitmapWindow::kLayer1) + Ink(GraphBitmapWindow::kLayer0), before);
  // A View Window that cannot be loaded: the graph does not stay.
  Set(kXscl, "-1");
  // The negative Xscl makes the draw fail. The count stays at 1, so the failed graph has not been
  // left in the list.
  EXPECT_NE(DrawGraphFromTexts(Bytes(x2), nullptr, 0x108, 0, *window, kGraphRed, 0, true), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
}

// The last argument applies the limit. With true the 31st graph is dropped though the answer is
// still 0; with false it is added and the count becomes 31.
TEST_F(GraphSketchInputTest, MoreThanThirtyGraphsDropTheNewOneWithLimitCount) {
  const std::string line = Tokens("x");
  for (int i = 0; i < 30; ++i) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = line;
    record->typeFlags = 0x108;
    window->Engine()->AddDrawnGraph(std::move(record));
  }
  ASSERT_EQ(DrawGraphFromTexts(Bytes(line), nullptr, 0x108, 0, *window, kGraphRed, 0, true), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 30);
  ASSERT_EQ(DrawGraphFromTexts(Bytes(line), nullptr, 0x108, 0, *window, kGraphRed, 0, false), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 31);
}

}  // namespace

#include "plot/graphwindow/sketch/graph_program_windows.h"

namespace {

// One View Window memory kept by the fake.
struct KeptViewWindow {
  // Stays false until the first store, and reading before that answers 32.
  bool present = false;
  ViewWindowRecord record{};
  bool xLog = false, yLog = false, state = false;
} g_kept;

// Accepts the name "vw" alone; any other gives 47, so a test can see a store error reach the
// caller.
int32_t KeepViewWindow(const char*, const char* name, const ViewWindowRecord& record, bool xLog, bool yLog,
                       bool state) {
  if (std::string(name) != "vw") return 47;
  g_kept = KeptViewWindow{true, record, xLog, yLog, state};
  return 0;
}

// On a missing memory it returns before writing to any of its outputs.
int32_t ReadKeptViewWindow(const char*, const char* name, ViewWindowRecord* record, bool* xLog, bool* yLog,
                           bool* state) {
  if (std::string(name) != "vw" || !g_kept.present) return 32;
  *record = g_kept.record;
  *xLog = g_kept.xLog;
  *yLog = g_kept.yLog;
  *state = g_kept.state;
  return 0;
}

TEST_F(GraphSketchInputTest, ViewWindowMemoriesRoundTripWithTheirFlags) {
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindStored;
  services.storeViewWindowMemory = KeepViewWindow;
  services.recallViewWindowMemory = ReadKeptViewWindow;
  SetGraphAppServices(services);
  g_kept = KeptViewWindow{};
  Set(kXmin, "-3");
  SetViewWindowYLog(0);
  SetViewWindowStateFlag(1);
  // The code 47 from the store service must come back unchanged.
  EXPECT_EQ(StoreViewWindowForProgram("main", "locked"), 47u);
  ASSERT_EQ(StoreViewWindowForProgram("main", "vw"), 0u);
  EXPECT_TRUE(g_kept.state);
  // Kept as text before Xmin is changed to -5, so the recall can be compared with what was stored.
  const std::string stored = View().xmin;
  EXPECT_EQ(T(g_kept.record.xmin), stored);
  Set(kXmin, "-5");
  SetViewWindowStateFlag(0);
  // A missing memory changes nothing.
  EXPECT_EQ(RecallViewWindowForProgram("main", "other"), 32u);
  // The flag was set to 0 after the store, so it would read 1 here if the failed recall had loaded
  // anything.
  EXPECT_EQ(GetViewWindowStateFlag(), 0);
  ASSERT_EQ(RecallViewWindowForProgram("main", "vw"), 0u);
  EXPECT_EQ(View().xmin, stored);
  EXPECT_EQ(GetViewWindowStateFlag(), 1);
  SetViewWindowStateFlag(0);
}

}  // namespace

namespace {

TEST_F(GraphSketchInputTest, ProgramLineAndCircleDrawNothingOnALogAxis) {
  // Without this a pending settings change could make the first ProgramLine redraw instead of
  // draw.
  RedrawIfSettingsChanged(*window);
  ASSERT_EQ(ProgramLine(Num("0"), Num("0"), Num("1"), Num("1"), kGraphRed), 0u);
  const int32_t linear = Ink(GraphBitmapWindow::kLayer0);
  // Shows that the line does leave ink on linear axes, which gives the unchanged count on the log
  // axis its meaning.
  EXPECT_GT(linear, 0);
  Set(kXmin, "1");
  Set(kXmax, "100");
  SetViewWindowXLog(1);
  // The first drawing after the change only redraws (135).
  EXPECT_EQ(ProgramLine(Num("2"), Num("1"), Num("50"), Num("2"), kGraphRed), kGraphSettingsRedrawn);
  // Counted after the redraw, so that only ink from the next two calls could change it.
  const int32_t before = Ink(GraphBitmapWindow::kLayer0);
  EXPECT_EQ(ProgramLine(Num("2"), Num("1"), Num("50"), Num("2"), kGraphRed), 0u);
  // On the log axis even the radius -1 answers 0, and nothing is drawn.
  EXPECT_EQ(ProgramCircle(Num("10"), Num("0"), Num("-1"), kGraphRed), 0u);
  EXPECT_EQ(Ink(GraphBitmapWindow::kLayer0), before);
  // A vertical line is still drawn.
  EXPECT_EQ(ProgramVertical(Num("10"), kGraphRed), 0u);
  EXPECT_GT(Ink(GraphBitmapWindow::kLayer0), before);
  SetViewWindowXLog(0);
}

// Where the pointer-position read-out was last asked for.
PegPoint g_readout{-1, -1};
void RecordReadout(GraphWindow*, int16_t x, int16_t y) { g_readout = {x, y}; }

TEST_F(GraphSketchInputTest, VerticalAndHorizontalPreviewsShowTheCrossCursorAndThePointer) {
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindStored;
  services.showPointerPosition = RecordReadout;
  SetGraphAppServices(services);
  int c = 0, r = 0;
  At("1", "1", &c, &r);
  for (uint16_t command : {uint16_t{3027}, uint16_t{3028}}) {
    // Cleared for each command, so a position left by the first cannot satisfy the check for the
    // second.
    g_readout = {-1, -1};
    Menu(command);
    Pointer(kMsgPointerDown, c, r);
    Pointer(kMsgPointerMove, c + 5, r + 3);
    EXPECT_EQ(g_readout.x, c + 5) << command;
    EXPECT_EQ(g_readout.y, r + 2) << command;  // one row higher
    // The pattern's top arm (artwork column 6, row 0) in the cursor colour,
    // centred on the pointer.
    ASSERT_EQ(OverlayArtworkPixel("cursorA", 6, 0), '#');
    // The pattern starts 9 pixels left of the pointer and 9 above it, so artwork column 6, row 0
    // lies 3 pixels left and 9 rows up.
    const int x = window->client.left + c + 5 - 9 + 6, y = window->client.top + r + 3 - 9;
    // Read from the screen, not from a layer as in the other pixel checks.
    EXPECT_EQ(PegGetScreen()->GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)), GetGraphCursorColor())
        << command;
    // Leaves the unfinished figure, so the next command starts afresh.
    Key(kKeyEsc);
  }
}

}  // namespace
