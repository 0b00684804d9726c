// The GeomWindow: a new window's view and mode, the five axes settings and
// the kept picture, the zoom steps with their limits, view rectangles,
// scrolling by the cursor keys, the keys the zoom-box mode takes, a moved
// window restored without evaluating, and the zoom-box and pan modes.
#include "plot/framework/geom_window.h"

#include <gtest/gtest.h>

#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/geom_window_modes.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using plottest::DoubleFunction;
using plottest::RangeText;
using qvtest::Num;
using qvtest::Text;

class GeomWindowTest : public ::testing::Test {
 protected:
  GeomWindowTest() : savedGrid(shell::GetColorSetting(5)) {
    shell::SetColorSetting(5, 2);  // no integer grid
    parent = new qvtest::Recording<PegWindow>(PegRect::Make(0, 0, 319, 527), 0);
    run.manager().AddChild(parent, false);
    geom = new GeomWindow(PegRect::Make(0, 0, 200, 200), false, 7);
    geom->client = PegRect::Make(0, 0, 200, 200);
    parent->AddChild(geom, false);
    f = new DoubleFunction([](double x) { return x * x; });
    geom->SetGraph(new SimpleGraph(f));
    geom->ApplyAxesSetting();
    geom->Invalidate();
  }
  ~GeomWindowTest() override {
    shell::SetColorSetting(5, savedGrid);
    shell::ResetBusyState();
  }
  void DrawNow() {
    PegGetScreen()->Invalidate(PegRect::Make(0, 0, 319, 527));
    geom->Draw();
  }
  std::string View() const {
    const Graph& g = *geom->GetGraph();
    return RangeText(g.xRange) + " | " + RangeText(g.yRange);
  }
  void SetView(const char* xlo, const char* xhi, const char* ylo, const char* yhi) {
    geom->GetGraph()->xRange = OBCDRange(Num(xlo), Num(xhi));
    geom->GetGraph()->yRange = OBCDRange(Num(ylo), Num(yhi));
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey);
    key.SetKey(code);
    geom->OnKey(key);
  }
  void Pointer(int kind, int x, int y) {
    const QVPoint p(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (kind == kTZPointerDown) geom->OnPointerDown(p);
    else if (kind == kTZPointerUp) geom->OnPointerUp(p);
    else geom->OnPointerMove(p);
  }
  int ViewChanges() {
    run.Flush();
    return parent->Count(kMsgViewChanged);
  }
  int32_t savedGrid;
  qvtest::KitRun run;
  qvtest::Recording<PegWindow>* parent = nullptr;
  GeomWindow* geom = nullptr;
  DoubleFunction* f = nullptr;
};

TEST_F(GeomWindowTest, ANewWindow) {
  GeomWindow fresh(PegRect::Make(0, 0, 100, 100), true, 42);
  const OBCDRect& w = fresh.World()->worldRect;
  EXPECT_EQ(RangeText(w.GetXRange()) + " " + RangeText(w.GetYRange()), "-1E+1 1E+1 -1E+1 1E+1");
  EXPECT_EQ(fresh.ModeKind(), kGeomZoomBoxMode);
  EXPECT_EQ(fresh.axesSetting, 0u);
  EXPECT_EQ(fresh.ownerData, 42u);
  EXPECT_EQ(fresh.GetGraph(), nullptr);
  // The home view is the graph's parameter range when it was set.
  EXPECT_EQ(RangeText(geom->homeRange), "-1E+1 1E+1");
}

TEST_F(GeomWindowTest, DrawingsTellTheParentOnceWhileQueued) {
  DrawNow();
  geom->Redraw();
  run.Flush();
  EXPECT_EQ(parent->Count(kMsgGeomDrawn), 1);
  DrawNow();
  run.Flush();
  EXPECT_EQ(parent->Count(kMsgGeomDrawn), 2);
  EXPECT_EQ(parent->Count(kMsgViewChanged), 0);
}

TEST_F(GeomWindowTest, FiveAxesSettings) {
  const uint16_t mask = kGraphAxes | kGraphScaleGrid | kGraphTickLabels;
  std::vector<uint16_t> flags;
  for (int i = 0; i < 5; ++i) {
    flags.push_back(static_cast<uint16_t>(geom->GetGraph()->flags & mask));
    geom->CycleAxesSetting();
  }
  EXPECT_EQ(geom->axesSetting, 0u);
  EXPECT_EQ(flags, (std::vector<uint16_t>{0, kGraphAxes, kGraphAxes | kGraphTickLabels,
                                          kGraphAxes | kGraphTickLabels, kGraphAxes | kGraphTickLabels}));
}

TEST_F(GeomWindowTest, CyclingAxesShowsTheKeptPictureUntilInvalidated) {
  DrawNow();
  EXPECT_EQ(geom->FullDrawings(), 1u);
  EXPECT_EQ(run.Pixel(50, 100), 0xFFFF);  // setting 0: no x axis
  geom->CycleAxesSetting();               // setting 1 over the kept picture
  EXPECT_EQ(geom->FullDrawings(), 1u);
  EXPECT_EQ(run.Pixel(50, 100), 0xFFFF);
  geom->Invalidate();
  DrawNow();
  EXPECT_EQ(geom->FullDrawings(), 2u);
  EXPECT_EQ(run.Pixel(50, 100), 0x0000);  // the x axis now
}

TEST_F(GeomWindowTest, ZoomStepsAndTheirLimits) {
  geom->Zoom(-1);
  EXPECT_EQ(View(), "-5E+0 5E+0 | -5E+0 5E+0");
  SetView("-60000", "60000", "-60000", "60000");
  geom->Zoom(1);
  EXPECT_EQ(View(), "-1E+5 1E+5 | -1E+5 1E+5");
  // A new y span of 0.00005 is below 0.0001: refused.
  SetView("0", "1", "0.00005", "0.00015");
  geom->Zoom(-1);
  EXPECT_EQ(View(), "0E+0 1E+0 | 5E-5 1.5E-4");
  // Ten decades between the y ends and the new span: refused.
  SetView("0", "1", "100000000", "100000000.001");
  geom->Zoom(-1);
  EXPECT_EQ(View(), "0E+0 1E+0 | 1E+8 1.00000000001E+8");
  // A y end of exactly 0 does not stop the step.
  SetView("0", "4", "0", "4");
  geom->Zoom(-1);
  EXPECT_EQ(View(), "1E+0 3E+0 | 1E+0 3E+0");
  // An x span that would fall below 0.0001 becomes 0.0001 about its centre.
  SetView("1", "1.00012", "0", "1");
  geom->Zoom(-1);
  EXPECT_EQ(View(), "1.00001E+0 1.00011E+0 | 2.5E-1 7.5E-1");
}

TEST_F(GeomWindowTest, ViewRectSpanLimits) {
  for (const char* span : {"0.00005", "1000000"}) {
    geom->SetViewRect(OBCDRect(Num("0"), Num("0"), Num(span), Num("1")));
    EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1") << span;
    geom->SetViewRect(OBCDRect(Num("0"), Num("0"), Num("1"), Num(span)));
    EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1") << span;
  }
  // Accepted: the y range follows the window's shape (square here).
  geom->SetViewRect(OBCDRect(Num("0"), Num("0"), Num("4"), Num("1")));
  EXPECT_EQ(View(), "0E+0 4E+0 | -1.5E+0 2.5E+0");
}

TEST_F(GeomWindowTest, CursorKeysScrollTwentyPixels) {
  DrawNow();
  Key(609);  // right: the view moves right by 20 pixels, 2 units
  EXPECT_EQ(View(), "-8E+0 1.2E+1 | -1E+1 1E+1");
  Key(606);  // up
  EXPECT_EQ(View(), "-8E+0 1.2E+1 | -8E+0 1.2E+1");
  Key(608);
  Key(607);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
}

TEST_F(GeomWindowTest, TheZoomBoxModeTakesTheViewKeys) {
  DrawNow();
  for (uint16_t key : {43, 45, 61, 120}) Key(key);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  EXPECT_EQ(geom->axesSetting, 0u);
  // In the pan mode the window answers them.
  geom->SetPanMode();
  EXPECT_EQ(geom->ModeKind(), kGeomPanMode);
  Key(43);
  EXPECT_EQ(View(), "-5E+0 5E+0 | -5E+0 5E+0");
  Key(45);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  Key(120);
  EXPECT_EQ(geom->axesSetting, 1u);
  // = goes home: the graph's own x range, y fitted to the curve ([0, 100]
  // widened by 30 %), then x widened to the square window's shape.
  SetView("3", "4", "3", "4");
  Key(61);
  EXPECT_EQ(View(), "-6.5E+1 6.5E+1 | -1.5E+1 1.15E+2");
}

TEST_F(GeomWindowTest, AMovedWindowIsRestoredWithoutEvaluating) {
  DrawNow();
  const int evaluations = f->evaluations;
  ASSERT_GT(evaluations, 0);
  const uint16_t at = run.Pixel(150, 75);
  geom->Shift(30, 40);
  DrawNow();
  EXPECT_EQ(f->evaluations, evaluations);
  EXPECT_EQ(geom->FullDrawings(), 1u);
  EXPECT_EQ(run.Pixel(180, 115), at);
  // A new size draws the graph again.
  geom->Resize(PegRect::Make(30, 40, 200, 200));
  DrawNow();
  EXPECT_GT(f->evaluations, evaluations);
  EXPECT_EQ(geom->FullDrawings(), 2u);
}

TEST_F(GeomWindowTest, ZoomBoxesOfThreePixelsOrMore) {
  DrawNow();
  Pointer(kTZPointerDown, 50, 50);
  Pointer(kTZPointerMove, 52, 60);
  Pointer(kTZPointerUp, 52, 60);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  EXPECT_EQ(ViewChanges(), 0);
  Pointer(kTZPointerDown, 50, 50);
  Pointer(kTZPointerMove, 53, 53);
  Pointer(kTZPointerUp, 53, 53);
  EXPECT_EQ(View(), "-5E+0 -4.7E+0 | 4.7E+0 5E+0");
  EXPECT_EQ(ViewChanges(), 1);
}

TEST_F(GeomWindowTest, PanningFollowsThePen) {
  geom->SetPanMode();
  DrawNow();
  Pointer(kTZPointerDown, 100, 100);
  // Moves of one pixel add up; the second scrolls both at once.
  Pointer(kTZPointerMove, 101, 101);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  Pointer(kTZPointerMove, 102, 102);
  EXPECT_EQ(View(), "-1.02E+1 9.8E+0 | -9.8E+0 1.02E+1");
  EXPECT_EQ(ViewChanges(), 1);
  Pointer(kTZPointerUp, 102, 102);
  // A drag of 40 pixels to the right in steps of 2: the view 40 pixels left.
  SetView("-10", "10", "-10", "10");
  geom->Redraw();
  Pointer(kTZPointerDown, 100, 100);
  for (int x = 102; x <= 140; x += 2) Pointer(kTZPointerMove, x, 100);
  Pointer(kTZPointerUp, 140, 100);
  EXPECT_EQ(View(), "-1.4E+1 6E+0 | -1E+1 1E+1");
  EXPECT_EQ(ViewChanges(), 21);
  // Released: moves do nothing.
  Pointer(kTZPointerMove, 180, 100);
  EXPECT_EQ(View(), "-1.4E+1 6E+0 | -1E+1 1E+1");
}

// y = x whose drawing saturates a pixel coordinate once the view is
// narrower than 15 units, as a curve far outside a deep zoom would.
class SaturatingGraph : public SimpleGraph {
 public:
  SaturatingGraph() : SimpleGraph(new DoubleFunction([](double x) { return x; })) {}
  void DrawCurve(TZWorldWindow& w) override {
    SimpleGraph::DrawCurve(w);
    if (ObcdLess(xRange.Width(), ObcdFromInt(15))) w.WorldToScreen(OBCDPoint(Num("1E30"), Num("0")));
  }
};

TEST_F(GeomWindowTest, AViewWhoseDrawingOverflowedIsTakenBack) {
  geom->SetGraph(new SaturatingGraph);
  geom->SetPanMode();
  DrawNow();
  // "+": the zoom-in step overflows and is undone by a zoom-out step.
  Key(43);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  EXPECT_EQ(geom->World()->overflowed, 0);
  // A screen rectangle whose view overflows: the view goes back.
  geom->ShowScreenRect(QVRect(50, 50, 100, 100));
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  // One that does not overflow is kept.
  geom->ShowScreenRect(QVRect(0, 0, 160, 160));
  EXPECT_EQ(View(), "-1E+1 6E+0 | -6E+0 1E+1");
}

TEST_F(GeomWindowTest, CommandsAndMarks) {
  TZEvent event{kTZCommand, kGeomMarkMinimum, QVPoint()};
  EXPECT_EQ(geom->OnCommand(&event), 1);
  EXPECT_NE(geom->GetGraph()->flags & kGraphHasMark, 0);
  EXPECT_NEAR(plottest::ToDouble(geom->GetGraph()->markedPoint.x), 0, 1e-4);
  event.data = kGeomToggleMark;
  geom->OnCommand(&event);
  EXPECT_NE(geom->GetGraph()->flags & kGraphShowMark, 0);
  event.data = kGeomCycleMarkStyle;
  geom->OnCommand(&event);
  EXPECT_EQ(geom->GetGraph()->MarkStyle(), kMarkTangentWithEquation);
  geom->OnCommand(&event);
  EXPECT_EQ(geom->GetGraph()->MarkStyle(), kMarkPointWithCoordinates);
  // x² has no root that changes sign: the mark goes.
  event.data = kGeomMarkRoot;
  geom->OnCommand(&event);
  event.data = kGeomZoomIn;
  geom->OnCommand(&event);
  EXPECT_EQ(View(), "-5E+0 5E+0 | -5E+0 5E+0");
  event.data = kGeomZoomOut;
  geom->OnCommand(&event);
  EXPECT_EQ(View(), "-1E+1 1E+1 | -1E+1 1E+1");
  event.data = 905;
  EXPECT_EQ(geom->OnCommand(&event), 0);
  geom->SetAnnotateMode();
  EXPECT_EQ(geom->ModeKind(), kGeomAnnotateMode);
}

}  // namespace
