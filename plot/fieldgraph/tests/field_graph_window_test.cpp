// The graph window: '=' back and forth between two views, the zoom-in
// limit, the scroll that brings a point into view, picking the higher of
// two conditions in one box, the axes settings' cycle, and drawing the
// field and the curves of a pasted equation, and its picture against a
// golden PNG (QV_UPDATE_GOLDEN=1 renews it).
#include "plot/fieldgraph/field_graph_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/framework_services.h"
#include "geometry/math/obcd_rect.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_flow_modes.h"
#include "plot/fieldgraph/field_modes.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "plot/framework/tz_world_window.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class FieldGraphWindowTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    window = new VFieldGraphWindow(PegRect::Make(0, 0, 308, 185), 1);
    run->manager().AddChild(window, false);
    window->ShowGraph(&g);
    g.ApplyRangesToWindow(*window->World());
    window->RememberOriginalView();
  }
  void TearDown() override {
    window->ShowGraph(nullptr);
    run.reset();
    FieldTest::TearDown();
  }
  int32_t Char(int32_t code) {
    TZEvent e{kTZChar, code, QVPoint()};
    return window->OnCharEvent(&e);
  }
  std::string XRange() { return Text(g.xRange.low) + " " + Text(g.xRange.high); }
  VFieldGraph g;
  std::unique_ptr<qvtest::KitRun> run;
  VFieldGraphWindow* window = nullptr;
};

TEST_F(FieldGraphWindowTest, PreviousViewGoesBackAndForth) {
  EXPECT_EQ(Char('='), 1);  // no previous view: nothing
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
  Char('+');
  EXPECT_EQ(XRange(), "-3.85E+0 3.85E+0");
  Char('=');
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
  Char('=');
  EXPECT_EQ(XRange(), "-3.85E+0 3.85E+0");
  Char('-');
  Char('-');
  EXPECT_EQ(XRange(), "-1.54E+1 1.54E+1");
  window->ZoomOriginal();
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
}

TEST_F(FieldGraphWindowTest, RenewingTheAttachmentGivesTheGraphANewWorldWindow) {
  // With a graph: a new world window over the window's client rectangle,
  // the one the graph is drawn through.
  window->World()->SetWorldRect(OBCDRect(Num("1"), Num("2"), Num("3"), Num("4")), false);
  window->RenewGraphAttachment();
  ASSERT_NE(window->World(), nullptr);
  EXPECT_EQ(g.view, window->World());
  EXPECT_EQ(window->World()->canvas, window);
  EXPECT_EQ(Text(window->World()->worldRect.xmin) + " " + Text(window->World()->worldRect.xmax), "-1E+1 1E+1");
  // Without a graph nothing happens.
  window->ShowGraph(nullptr);
  TZWorldWindow* kept = window->World();
  kept->SetWorldRect(OBCDRect(Num("1"), Num("2"), Num("3"), Num("4")), false);
  window->RenewGraphAttachment();
  EXPECT_EQ(window->World(), kept);
  EXPECT_EQ(Text(kept->worldRect.xmin), "1E+0");
  window->ShowGraph(&g);
}

TEST_F(FieldGraphWindowTest, ZoomingInStopsBelowTheSmallestSide) {
  for (int i = 0; i < 30; ++i) Char('+');
  // 9.2 / 2^16 ≈ 0.00014 is the last height of 0.0001 or more.
  EXPECT_TRUE(ObcdGreaterOrEqual(g.yRange.Width(), Num("0.0001")));
  EXPECT_TRUE(ObcdLess(g.yRange.Width(), Num("0.0002")));
  const std::string kept = XRange();
  Char('+');
  EXPECT_EQ(XRange(), kept);
}

TEST_F(FieldGraphWindowTest, ScrollToShowMovesJustPastTheEdge) {
  EXPECT_FALSE(window->ScrollToShow(OBCDPoint(Num("1"), Num("1"))));
  ASSERT_TRUE(window->ScrollToShow(OBCDPoint(Num("8.7"), Num("0"))));
  // One unit and 20 pixels of 20 pixels a unit.
  EXPECT_EQ(XRange(), "-5.7E+0 9.7E+0");
}

TEST_F(FieldGraphWindowTest, PickingTakesTheHigherConditionAndAxesCycle) {
  g.AddIC(Num("1"), Num("1"), false);
  g.AddIC(Num("1.1"), Num("1"), false);
  const QVPoint pixel = window->World()->WorldToScreen(OBCDPoint(Num("1.05"), Num("1")));
  EXPECT_EQ(window->FindICAt(pixel), 1);
  EXPECT_EQ(window->FindICAt(QVPoint(2, 2)), -1);
  const uint32_t axes = window->axesSetting;
  for (int i = 0; i < 5; ++i) Char('x');
  EXPECT_EQ(window->axesSetting, axes);
}

TEST_F(FieldGraphWindowTest, DrawsTheFieldAndThePastedCurves) {
  ASSERT_TRUE(FieldPasteText(g, "y'=x"));
  ASSERT_TRUE(FieldPasteText(g, "[[0,1][2,0]]"));
  // Outside any drawing bracket the window draws the graph at once.
  window->Invalidate();
  window->Draw();
  EXPECT_EQ(g.fieldEvaluations, 144);
  EXPECT_GT(g.CurvePointCount(0), 100);
  EXPECT_GT(g.CurvePointCount(1), 100);
  // The start (0, 1) carries its mark; the curve through it is drawn.
  const QVPoint start = window->World()->WorldToScreen(OBCDPoint(Num("0"), Num("1")));
  EXPECT_EQ(run->Pixel(start.x, start.y), kFieldMarkColour);
  // Near (−2, 3) on y = x²/2 + 1 the curve's black pixels.
  const QVPoint on = window->World()->WorldToScreen(OBCDPoint(Num("-2"), Num("3")));
  int black = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) black += run->Pixel(on.x + dx, on.y + dy) == 0x0000 ? 1 : 0;
  EXPECT_GT(black, 0) << on.x << "," << on.y;
}

// A window whose press began a drag of an equation's text.
class DragSource : public PegThing {
 public:
  DragSource() : PegThing(PegRect::Make(0, 300, 50, 350), 0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    *static_cast<PegClipboard**>(message.Pointer<void>()) = new QVTextClipboard("{x'=y,y'=-x}");
    return 0;
  }
};

// A full redraw starts from a clean client: after the equation changes to
// one whose field cannot be drawn (the phase plane with one side missing),
// no segment of the old field is left on the screen.
TEST_F(FieldGraphWindowTest, AFullRedrawLeavesNothingOfTheOldPicture) {
  const auto segmentPixels = [&] {
    int32_t count = 0;
    for (int16_t y = window->client.top; y <= window->client.bottom; ++y)
      for (int16_t x = window->client.left; x <= window->client.right; ++x)
        count += run->Pixel(x, y) == kFieldSegmentColour ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(FieldPasteText(g, "y'=x*y"));
  window->Invalidate();
  window->Draw();
  ASSERT_GT(segmentPixels(), 100);
  g.SetKind(2);
  g.SetEquation(0, QVExpression("-y", 0));
  g.ResetCurves();
  window->Invalidate();
  window->Draw();
  EXPECT_EQ(segmentPixels(), 0);
}

TEST_F(FieldGraphWindowTest, ADropIsPasted) {
  EXPECT_FALSE(window->AcceptDrop());  // no drag in progress
  auto* source = new DragSource();
  run->manager().AddChild(source, false);
  run->manager().SetPointerOwner(source);
  EXPECT_TRUE(window->AcceptDrop());
  EXPECT_EQ(g.GetKind(), 2);
  EXPECT_EQ(g.CurrentList()->ActiveCount(), 2);
  run->manager().SetPointerOwner(nullptr);
}

TEST_F(FieldGraphWindowTest, GoldenPictureOfASlopeFieldWithTwoCurves) {
  ASSERT_TRUE(FieldPasteText(g, "y'=x"));
  ASSERT_TRUE(FieldPasteText(g, "[[0,1][2,0]]"));
  window->Invalidate();
  window->Draw();
  EXPECT_TRUE(qvtest::MatchesGolden(*run, window->outer, "plot/fieldgraph/tests/golden/slope_field_two_curves.png"));
}


// The operations the interaction modes use: snapping onto the curves and
// stepping along and across them, snapping onto the field's cells, the
// square zoom, and a resize that keeps the scale.
class FieldModeOperationsTest : public FieldGraphWindowTest {
 protected:
  void DrawTwoCurves() {
    ASSERT_TRUE(FieldPasteText(g, "y'=x"));
    ASSERT_TRUE(FieldPasteText(g, "[[0,1][2,0]]"));
    window->Invalidate();
    window->Draw();
    ASSERT_GT(g.CurvePointCount(0), 100);
    ASSERT_GT(g.CurvePointCount(1), 100);
  }
  QVPoint Pixel(const char* x, const char* y) { return window->World()->WorldToScreen(OBCDPoint(Num(x), Num(y))); }
};

TEST_F(FieldModeOperationsTest, CurvesAreSnappedAndStepped) {
  QVPoint pixel(0, 0);
  OBCDPoint world;
  int32_t curve = -1, point = -1;
  EXPECT_FALSE(window->SnapToCurves(pixel, world, curve, point));  // nothing drawn yet
  DrawTwoCurves();
  // Near (2, 0.1): the second curve, y = x²/2 − 2, through (2, 0).
  pixel = Pixel("2", "0.1");
  ASSERT_TRUE(window->SnapToCurves(pixel, world, curve, point));
  EXPECT_EQ(curve, 1);
  EXPECT_LE(std::abs(pixel.x - Pixel("2", "0").x), 1);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(world.y, ObcdMinus(ObcdDivideByInt(ObcdSquare(world.x), 2), Num("2")))),
                       Num("0.001")));
  // Along the curve, clamped at its ends.
  int32_t c = curve, p = 0;
  window->StepOnCurves(c, p, 0, -1);
  EXPECT_EQ(p, 0);
  const int32_t last = g.CurvePointCount(1) - 1;
  p = last;
  window->StepOnCurves(c, p, 0, 5);
  EXPECT_EQ(p, last);
  // Across: past the last curve to curve 0, onto its point nearest in
  // pixels; from curve 0 down to the last.
  p = point;
  window->StepOnCurves(c, p, 1, 0);
  EXPECT_EQ(c, 0);
  OBCDPoint on;
  QVPoint at;
  ASSERT_TRUE(window->CurvePoint(at, on, c, p));
  // Nearer than curve 0's point straight above, (2, 3).
  const QVPoint above = Pixel("2", "3");
  auto squared = [](QVPoint a, QVPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
  EXPECT_LT(squared(at, pixel), squared(above, pixel));
  window->StepOnCurves(c, p, -1, 0);
  EXPECT_EQ(c, 1);
  // A point that does not exist changes nothing.
  c = 0;
  p = 100000;
  window->StepOnCurves(c, p, 1, 0);
  EXPECT_EQ(c, 0);
  EXPECT_FALSE(window->CurvePoint(at, on, 0, 100000));
}

TEST_F(FieldModeOperationsTest, FieldCellsAreSnappedAndStepped) {
  DrawTwoCurves();
  // Cell centres at −7.7 + 0.641666…·(2c + 1): near the origin the centre
  // (0.641666…, 0.383333…) of column 6, row 6.
  QVPoint pixel = Pixel("0.5", "0.5");
  OBCDPoint world, value;
  window->SnapToField(pixel, world, value);
  EXPECT_EQ(Text(world.x).substr(0, 8), "6.416666");
  EXPECT_EQ(Text(world.y).substr(0, 8), "3.833333");
  // y' = x: the value there is x.
  EXPECT_TRUE(ObcdEqual(value.x, world.x));
  // One column right and one row up.
  window->StepOnField(pixel, 1, 1);
  window->SnapToField(pixel, world, value);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(world.x, Num("1.925"))), Num("1E-10"))) << Text(world.x);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(world.y, Num("1.15"))), Num("1E-10"))) << Text(world.y);
}

TEST_F(FieldModeOperationsTest, SquareZoomEqualsTheScalesAndIsUndone) {
  window->ZoomSquare();
  g.ApplyRangesToWindow(*window->World());
  const OBCD ratio = ObcdDivide(window->World()->xPixelsPerUnit, window->World()->yPixelsPerUnit);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(ratio, Num("1"))), Num("0.0000001"))) << Text(ratio);
  window->ZoomPrevious();
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
}

TEST_F(FieldModeOperationsTest, AResizeKeepsTheScale) {
  const OBCD xScale = window->World()->xPixelsPerUnit;
  const OBCD yScale = window->World()->yPixelsPerUnit;
  const OBCD width = g.xRange.Width();
  // The parent's client grows by 40 pixels each way.
  auto* parent = new PegThing(PegRect::Make(0, 0, 348, 225), 0, 0);
  run->manager().RemoveChild(window);
  parent->AddChild(window, false);
  run->manager().AddChild(parent, false);
  parent->client = PegRect::Make(0, 0, 348, 225);
  window->HandleMessage(PegMessage(kMsgParentResized, window, parent));
  EXPECT_TRUE(ObcdEqual(window->World()->xPixelsPerUnit, xScale));
  EXPECT_TRUE(ObcdEqual(window->World()->yPixelsPerUnit, yScale));
  EXPECT_TRUE(ObcdGreater(g.xRange.Width(), width));
  EXPECT_EQ(Text(g.xRange.low), "-7.7E+0");
  EXPECT_EQ(Text(g.yRange.high), "4.6E+0");
  // A move to the same size keeps the ranges.
  const std::string x = XRange();
  parent->client = PegRect::Make(10, 10, 358, 235);
  window->HandleMessage(PegMessage(kMsgParentResized, window, parent));
  EXPECT_EQ(XRange(), x);
  parent->RemoveChild(window);
  run->manager().AddChild(window, false);
}

TEST_F(FieldModeOperationsTest, ProportionalPhasePlaneLongestSegmentSpansSixTenthsOfACell) {
  ASSERT_TRUE(FieldPasteText(g, "{x'=y,y'=-x}"));
  g.SetArrows(false);
  window->Invalidate();
  window->Draw();
  // The bottom-left cell holds the longest vector, (y, −x) at its centre;
  // it spans 0.6·min(dx, dy) = 0.46 each way along its direction.
  const OBCD cx = Num("-7.05833333333333"), cy = Num("-4.21666666666667");
  const OBCD u = ObcdNegate(cx) /* y' = −x */, v = cy;
  const OBCD length = OBCDPoint(v, u).Length();
  const OBCD half = Num("0.46");
  const OBCD hx = ObcdDivide(ObcdMultiply(v, half), length), hy = ObcdDivide(ObcdMultiply(u, half), length);
  const QVPoint a = window->World()->WorldToScreen(OBCDPoint(ObcdMinus(cx, hx), ObcdMinus(cy, hy)));
  const QVPoint b = window->World()->WorldToScreen(OBCDPoint(ObcdPlus(cx, hx), ObcdPlus(cy, hy)));
  // The segment's pixels in the cell span exactly its two ends (±1).
  const QVPoint lo = window->World()->WorldToScreen(OBCDPoint(Num("-7.7"), Num("-3.8333")));
  const QVPoint hi = window->World()->WorldToScreen(OBCDPoint(Num("-6.4167"), Num("-4.6")));
  int left = 10000, right = -1, top = 10000, bottom = -1;
  for (int y = lo.y + 1; y < hi.y; ++y)
    for (int x = lo.x + 1; x < hi.x; ++x)
      if (run->Pixel(x, y) == kFieldSegmentColour) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_LE(std::abs(left - std::min(a.x, b.x)), 1);
  EXPECT_LE(std::abs(right - std::max(a.x, b.x)), 1);
  EXPECT_LE(std::abs(top - std::min(a.y, b.y)), 1);
  EXPECT_LE(std::abs(bottom - std::max(a.y, b.y)), 1);
}

// The pen modes: Modify adds where the pen is lifted (within 3 pixels of
// the window) and asks for Select; Select moves the higher of two picked
// conditions, counting a pen 5 pixels off the start as moved at once.
class FieldPenModeTest : public FieldGraphWindowTest {
 protected:
  // A stroke in client pixels.
  void Stroke(QVPoint down, QVPoint up) {
    window->OnPointerDown(down);
    window->OnPointerMove(up);
    window->OnPointerUp(up);
  }
  QVPoint ClientOf(const char* x, const char* y) {
    const QVPoint p = window->World()->WorldToScreen(OBCDPoint(Num(x), Num(y)));
    return QVPoint(static_cast<int16_t>(p.x - window->client.left), static_cast<int16_t>(p.y - window->client.top));
  }
  std::string Start(int32_t i) {
    OBCD x, y;
    g.GetICStart(i, x, y);
    return Text(x) + " " + Text(y);
  }
};

TEST_F(FieldPenModeTest, ModifyAddsWhereThePenIsLiftedAndAsksForSelect) {
  window->SetFieldMode(new VFieldAddFlowMode(window));
  EXPECT_EQ(window->ModeKind(), kFieldModeModify);
  const QVPoint at = ClientOf("1", "1");
  Stroke(at, at);
  ASSERT_EQ(g.ConditionCount(), 1);
  const QVPoint screen(static_cast<int16_t>(at.x + window->client.left), static_cast<int16_t>(at.y + window->client.top));
  const OBCDPoint world = window->World()->ScreenToWorld(screen);
  EXPECT_EQ(Start(0), Text(world.x) + " " + Text(world.y));
  // Lifted 2 pixels outside the window: added; 4 pixels: not.
  const int16_t right = static_cast<int16_t>(window->outer.right - window->client.left);
  window->SetFieldMode(new VFieldAddFlowMode(window));
  Stroke(QVPoint(100, 50), QVPoint(static_cast<int16_t>(right + 2), 50));
  EXPECT_EQ(g.ConditionCount(), 2);
  window->SetFieldMode(new VFieldAddFlowMode(window));
  Stroke(QVPoint(100, 50), QVPoint(static_cast<int16_t>(right + 4), 50));
  EXPECT_EQ(g.ConditionCount(), 2);
}

TEST_F(FieldPenModeTest, SelectMovesTheHigherPickedConditionOnly) {
  EXPECT_EQ(window->ModeKind(), kFieldModeSelect);
  Stroke(ClientOf("3", "3"), ClientOf("4", "3"));  // empty area: nothing
  EXPECT_EQ(g.ConditionCount(), 0);
  g.AddIC(Num("1"), Num("1"), false);
  g.AddIC(Num("1.1"), Num("1"), false);
  // A tap on the pair without moving leaves both where they were.
  const QVPoint pair = ClientOf("1.05", "1");
  Stroke(pair, pair);
  EXPECT_EQ(Start(1), "1.1E+0 1E+0");
  // Dragged: the higher index follows the pen to the release point.
  const QVPoint to = ClientOf("-2", "-1");
  Stroke(pair, to);
  EXPECT_EQ(Start(0), "1E+0 1E+0");
  const OBCDPoint moved = window->ICStart(1);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(moved.x, Num("-2"))), Num("0.06"))) << Text(moved.x);
  // 5 pixels off the start (inside the 6-pixel box): moved at once, so a
  // release there puts the start under the pen.
  const QVPoint start = ClientOf("1", "1");
  const QVPoint off(static_cast<int16_t>(start.x + 5), start.y);
  window->OnPointerDown(off);
  window->OnPointerUp(off);
  const OBCDPoint shifted = window->ICStart(0);
  EXPECT_TRUE(ObcdGreater(shifted.x, Num("1.2"))) << Text(shifted.x);
}

TEST_F(FieldPenModeTest, PanDragsTheViewAndKeysPanFortyPixels) {
  window->Draw();  // the graph drawn and its picture kept
  window->SetFieldMode(new VFieldPanMode(window));
  EXPECT_EQ(window->ModeKind(), kFieldModePan);
  // A drag that ends where it began: no pan, no previous view.
  Stroke(QVPoint(100, 100), QVPoint(100, 100));
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
  EXPECT_EQ(window->previousView, nullptr);
  // 20 pixels a unit: a drag 40 pixels right moves the view 2 units left.
  Stroke(QVPoint(100, 100), QVPoint(140, 100));
  EXPECT_EQ(XRange(), "-9.7E+0 5.7E+0");
  ASSERT_NE(window->previousView, nullptr);
  Char('=');
  EXPECT_EQ(XRange(), "-7.7E+0 7.7E+0");
  window->Draw();  // the world window shows the view again
  // Up: the view moves 40 pixels up; Left 40 pixels left.
  const OBCD yPixel = ObcdDivide(Num("1"), window->World()->yPixelsPerUnit);
  const OBCD high = g.yRange.high;
  TZEvent up{kTZKey, 606, QVPoint()};
  EXPECT_EQ(window->OnKeyEvent(&up), 0);
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(ObcdMinus(g.yRange.high, high), ObcdTimesInt(yPixel, 40))), Num("0.0001")))
      << Text(g.yRange.high);
  window->Draw();
  TZEvent left{kTZKey, 608, QVPoint()};
  window->OnKeyEvent(&left);
  EXPECT_EQ(XRange(), "-9.7E+0 5.7E+0");
}

}  // namespace
