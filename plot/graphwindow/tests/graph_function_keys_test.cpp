// The keys of the graph window's interactive functions: the cursor keys in
// the plain view and in state 0, the end of a cursor function whose result
// stays on the graph, the bound lines while an integral's bounds are
// traced, leaving the G-Solve choice and results, the conic analysis in the
// plain graph window and the slider window taking the keys first.
#include <memory>
#include <vector>

#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/dynamic/graph_slider_window.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "plot/graphwindow/variants/conics_graph_services.h"
#include "plot/graphwindow/variants/graph_window_variants.h"

namespace {

using namespace graphtest;

constexpr uint16_t kBoundGreen = 0x0660;

// The slider window as the graph window sees it: shown until the key 41
// minimizes it; it takes the cursor keys and 41, and keeps every key it is
// handed.
std::vector<uint16_t> g_sliderKeys;

class FakeSliders : public QVFloatSliderWindowMain {
 public:
  explicit FakeSliders(const PegRect& rect) : QVFloatSliderWindowMain(rect, 0, 0) { ++alive; }
  ~FakeSliders() override { --alive; }
  static inline int alive = 0;
  void SetShown(bool on) override { shown_ = on; }
  bool IsShown() const override { return shown_; }
  bool HandleKey(const PegMessage& message) override {
    const uint16_t key = static_cast<uint16_t>(message.iData);
    g_sliderKeys.push_back(key);
    if (key == 41) shown_ = false;
    return key == 41 || (key >= 606 && key <= 609);
  }

 private:
  bool shown_ = false;
};

QVFloatSliderWindowMain* MakeFakeSliders(const PegRect& rect, PegThing*, uint16_t, int16_t, uint32_t* error) {
  *error = 0;
  return new FakeSliders(rect);
}

// Every conic analysis has three points (k, 0), k the result asked for.
int32_t ThreePoints(const std::string&, uint32_t, int32_t index, const OBCD*, const OBCD&, const OBCD&,
                    ConicAnalysisAnswer* out) {
  out->kind = ConicAnalysisAnswer::kPoint;
  out->count = 3;
  out->x = ObcdFromInt(index);
  out->y = ObcdFromInt(0);
  return 0;
}

class FunctionKeysTest : public GraphRedrawTest {
 protected:
  void SetUp() override {
    GraphRedrawTest::SetUp();
    shell::SetSetupFlag(14, 1);  // coordinates shown: the value fields
  }
  void TearDown() override {
    shell::SetSetupFlag(14, 0);
    SetSliderWindowMaker(nullptr);
    SetConicsGraphServices(nullptr);
    g_sliderKeys.clear();
    GraphRedrawTest::TearDown();
  }
  bool Dashed(int column) { return Pixel(GraphBitmapWindow::kLayer3, column, 0) == kBoundGreen &&
                                    Pixel(GraphBitmapWindow::kLayer3, column, 4) == kGraphWhite; }
  bool Solid(int column) { return Pixel(GraphBitmapWindow::kLayer3, column, 4) == kBoundGreen; }
};

TEST_F(FunctionKeysTest, CursorKeysDoNothingInThePlainViewAndScroll12PixelsInStateZero) {
  DrawSheet({"x"});
  const ViewText before = View();
  for (uint16_t key : {606, 607, 608, 609}) Key(key);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(View().xmin, before.xmin);
  EXPECT_EQ(View().ymin, before.ymin);
  // xdot and ydot are 0.05: 12 pixels move the view by 0.6.
  ASSERT_EQ(before.xdot, "5E-2");
  struct Case {
    uint16_t key;
    const char *xmin, *xmax, *ymin, *ymax;
  } cases[] = {{609, "-7.1E+0", "8.3E+0", "-4.6E+0", "4.6E+0"},
               {608, "-7.7E+0", "7.7E+0", "-4.6E+0", "4.6E+0"},
               {606, "-7.7E+0", "7.7E+0", "-4E+0", "5.2E+0"},
               {607, "-7.7E+0", "7.7E+0", "-4.6E+0", "4.6E+0"}};
  for (const Case& c : cases) {
    window->SetStateCode(0);
    Key(c.key);
    EXPECT_EQ(window->StateCode(), 1) << c.key;  // not a draw-only view
    const ViewText now = View();
    EXPECT_EQ(now.xmin, c.xmin) << c.key;
    EXPECT_EQ(now.xmax, c.xmax) << c.key;
    EXPECT_EQ(now.ymin, c.ymin) << c.key;
    EXPECT_EQ(now.ymax, c.ymax) << c.key;
  }
  // A draw-only view stays in state 0, and so goes on scrolling.
  window->SetLastDrawCommand(3189);
  window->SetStateCode(0);
  Key(609);
  Key(609);
  EXPECT_EQ(window->StateCode(), 0);
  EXPECT_EQ(View().xmin, "-6.5E+0");
}

TEST_F(FunctionKeysTest, AFinishedCursorFunctionKeepsOnlyTheIntegralsBetweenRootsOrIntersections) {
  DrawSheet({"x"});
  struct Case {
    uint32_t command, remembered;
  } cases[] = {{3213, 3213}, {3216, 3216}, {3071, 0}, {3215, 0}, {3008, 0}};
  for (const Case& c : cases) {
    auto point = std::make_unique<GraphPointState>();
    point->command = c.command;
    Engine().SetPoint(std::move(point));
    window->SetStateCode(kStateCursor);
    window->ShowWideValueText("Lower=0");
    window->FinishCursorModeKey(kStateCursor, 5);
    EXPECT_EQ(window->StateCode(), 1) << c.command;
    EXPECT_EQ(Engine().Point(), nullptr) << c.command;
    EXPECT_EQ(Engine().LastAnalysisCommand(), c.remembered) << c.command;
    // The function's fields stay on the graph.
    EXPECT_NE(window->ValueField(3), nullptr) << c.command;
  }
}

TEST_F(FunctionKeysTest, KeptIntegralFieldsLeaveRoomForTheAreaSymbolWhenLaidOutAgain) {
  DrawSheet({"x"});
  const PegRect& b = window->BitmapWindow()->outer;
  const int centre = (b.left + b.right) / 2;
  for (uint32_t command : {3213u, 3071u}) {
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    Engine().SetPoint(std::move(point));
    window->SetStateCode(kStateCursor);
    window->ShowValueField(1, PegRect::Make(centre + 14, b.bottom - 16, b.right, b.bottom), "=2", kGraphValueFieldId);
    window->FinishCursorModeKey(kStateCursor, 5);
    Engine().RemoveAreaBitmap();
    window->Resize(window->outer);
    ASSERT_NE(window->ValueField(1), nullptr);
    const bool kept = command == 3213;
    EXPECT_EQ(window->ValueField(1)->outer.left, centre + (kept ? 36 : 14)) << command;
    EXPECT_EQ(window->Overlay(GraphWindow::kOverlayArea) != nullptr, kept) << command;
  }
}

TEST_F(FunctionKeysTest, TheBoundLinesFollowTheCursorAndTheFirstBoundStays) {
  DrawSheet({"x^2-1"});
  Click(3069);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  const int start = Point().column;
  EXPECT_TRUE(Dashed(start));
  Key(609);
  EXPECT_TRUE(Dashed(start + 2));
  EXPECT_EQ(Pixel(GraphBitmapWindow::kLayer3, start, 0), kGraphWhite);
  Key(13);  // the lower bound at start + 2
  ASSERT_EQ(Point().command, 3071u);
  Key(609);
  Key(609);
  EXPECT_TRUE(Dashed(start + 6));
  EXPECT_TRUE(Solid(start + 1));
  // A later integral starts without the old bound.
  Key(27);
  Click(3069);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  EXPECT_FALSE(Solid(start + 1));
  EXPECT_TRUE(Dashed(start));
}

TEST_F(FunctionKeysTest, LeavingTheResultsOfAnIntegralBetweenRootsRemovesItsFields) {
  // (A finished one keeps them: graph_cursor_screen.py, which has the
  // kernel's integration.)
  DrawSheet({"x^2-1"});
  Click(3213);
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  ASSERT_NE(window->ValueField(3), nullptr);
  Key(27);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(window->ValueField(3), nullptr);
  EXPECT_EQ(Engine().OverlayRemoval(), 1);
}

TEST_F(FunctionKeysTest, AnAbandonedChoiceOfTheGraphTakesItsTitleFieldAndTheBlinkWithIt) {
  DrawSheet({"x^2-1", "x"});
  Click(3213);
  ASSERT_EQ(window->StateCode(), kStateSelecting);
  ASSERT_NE(window->ValueField(3), nullptr);
  ASSERT_NE(window->Overlay(GraphWindow::kOverlayBlink), nullptr);
  Key(27);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(window->ValueField(3), nullptr);
  EXPECT_EQ(window->Overlay(GraphWindow::kOverlayBlink), nullptr);
}

TEST_F(FunctionKeysTest, TheConicAnalysisStepsAndLeavesInThePlainGraphWindow) {
  ConicsGraphServices services{nullptr, nullptr, ThreePoints};
  SetConicsGraphServices(&services);
  ASSERT_EQ(window->DrawConicGraph("x^2+y^2=4"), 0u);
  ASSERT_EQ(ConicsAnalysis(*window, 3077, 0, GetGraphCursorColor()), 0);
  window->SetStateCode(8);
  Key(609);
  EXPECT_EQ(T(Point().x), "1E+0");
  Key(608);
  Key(608);
  EXPECT_EQ(T(Point().x), "2E+0");  // back past the first to the last
  EXPECT_EQ(window->StateCode(), 8);
  Key(27);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Engine().Point(), nullptr);
}

TEST_F(FunctionKeysTest, TheShownSliderWindowTakesTheKeysFirstAndKey41EndsIn37) {
  SetSliderWindowMaker(MakeFakeSliders);
  DrawSheet({"x^2"});
  window->RunDynamicGraph();
  ASSERT_NE(window->SliderWindow(), nullptr);
  ASSERT_EQ(window->StateCode(), 38);
  // Even in a cursor state the shown slider window has the keys.
  window->SetStateCode(kStateCursor);
  Key(609);
  EXPECT_EQ(window->StateCode(), 38);
  Key(27);  // not a slider key: nothing is left
  EXPECT_EQ(window->StateCode(), 38);
  EXPECT_TRUE(window->SliderWindow()->IsShown());
  Key(41);
  EXPECT_EQ(window->StateCode(), 37);
  EXPECT_EQ(g_sliderKeys, (std::vector<uint16_t>{609, 27, 41}));
}

// A graph window deleted with its slider window deletes the slider window.
TEST_F(FunctionKeysTest, ASliderWindowGoesWithItsGraphWindow) {
  SetSliderWindowMaker(MakeFakeSliders);
  DrawSheet({"x^2"});
  auto* other = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
  other->RunDynamicGraph();
  ASSERT_NE(other->SliderWindow(), nullptr);
  EXPECT_EQ(FakeSliders::alive, 1);
  delete other;
  EXPECT_EQ(FakeSliders::alive, 0);
}

}  // namespace
