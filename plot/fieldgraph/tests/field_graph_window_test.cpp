// The graph window: '=' back and forth between two views, the zoom-in
// limit, the scroll that brings a point into view, picking the higher of
// two conditions in one box, the axes settings' cycle, and drawing the
// field and the curves of a pasted equation, and its picture against a
// golden PNG (QV_UPDATE_GOLDEN=1 renews it).
#include "plot/fieldgraph/field_graph_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/framework_services.h"
#include "framework/qv_clipboard.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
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

}  // namespace
