// The graph cursors on a drawn field graph: a shown cursor moved away puts
// back exactly the pixels it covered; a cursor at the origin is never drawn;
// the blink toggles only while the graph window has the focus; a point
// cursor covers its 17 × 17 square and hides without a trace.
#include "plot/fieldgraph/graph_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "plot/framework/tz_world_window.h"
#include "testing/kit_fixture.h"

namespace {

class GraphCursorTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    window = new VFieldGraphWindow(PegRect::Make(0, 0, 308, 185), 1);
    run->manager().AddChild(window, false);
    window->ShowGraph(&g);
    g.ApplyRangesToWindow(*window->World());
    run->manager().SetFocus(window);
    window->Invalidate();
    window->Draw();
  }
  void TearDown() override {
    window->ShowGraph(nullptr);
    run.reset();
    FieldTest::TearDown();
  }
  std::vector<uint16_t> Pixels(const PegRect& r) {
    std::vector<uint16_t> out;
    for (int16_t y = r.top; y <= r.bottom; ++y)
      for (int16_t x = r.left; x <= r.right; ++x) out.push_back(PegGetScreen()->GetPixel(window, x, y));
    return out;
  }
  void Tick(VGraphCursor* c) {
    PegMessage timer(kMsgTimer, c);
    timer.iData = kGraphCursorTimer;
    c->HandleMessage(timer);
  }
  VFieldGraph g;
  std::unique_ptr<qvtest::KitRun> run;
  VFieldGraphWindow* window = nullptr;
};

TEST_F(GraphCursorTest, MovingAShownCursorRestoresThePixelsUnderIt) {
  const PegRect square = PegRect::Make(91, 91, 109, 109);
  const std::vector<uint16_t> before = Pixels(square);
  auto* cursor = new VGraphCursor(100, 100);
  window->AddChild(cursor, true);
  ASSERT_TRUE(cursor->IsShown());
  EXPECT_EQ(PegGetScreen()->GetPixel(window, 100, 100), 0xF99B);  // the centre is outline
  EXPECT_EQ(PegGetScreen()->GetPixel(window, 93, 100), 0xFFFF);   // row 9, column 2: white
  EXPECT_NE(Pixels(square), before);
  cursor->MoveTo(QVPoint(200, 120));
  EXPECT_TRUE(cursor->IsShown());
  EXPECT_EQ(Pixels(square), before);
  cursor->Hide();
  window->RemoveChild(cursor, false);
  window->Destroy(cursor);
}

TEST_F(GraphCursorTest, BlinksOnlyWithTheFocusAndNeverAtTheOrigin) {
  auto* cursor = new VGraphCursor(100, 100);
  window->AddChild(cursor, true);
  ASSERT_TRUE(cursor->IsShown());
  Tick(cursor);
  EXPECT_FALSE(cursor->IsShown());
  Tick(cursor);
  EXPECT_TRUE(cursor->IsShown());
  window->RemoveStatus(kStatusCurrent);  // the focus elsewhere
  Tick(cursor);
  EXPECT_TRUE(cursor->IsShown());  // unfocused: nothing changes
  cursor->Hide();
  window->RemoveChild(cursor, false);
  window->Destroy(cursor);

  window->AddStatus(kStatusCurrent);
  auto* origin = new VGraphCursor(9, 9);  // its square starts at (0, 0)
  window->AddChild(origin, true);
  EXPECT_FALSE(origin->IsShown());
  origin->Show();
  EXPECT_FALSE(origin->IsShown());
  window->RemoveChild(origin, false);
  window->Destroy(origin);
}

TEST_F(GraphCursorTest, APointCursorCoversItsSquareAndHidesWithoutATrace) {
  const std::vector<uint16_t> before = Pixels(PegRect::Make(142, 72, 158, 88));
  auto* cursor = new VPointCursor(150, 80);
  EXPECT_EQ(cursor->outer, PegRect::Make(142, 72, 158, 88));
  window->AddChild(cursor, true);
  ASSERT_TRUE(cursor->IsShown());
  EXPECT_EQ(PegGetScreen()->GetPixel(window, 150, 80), 0xF99B);   // the cross
  EXPECT_EQ(PegGetScreen()->GetPixel(window, 147, 77), 0xFFFF);   // inside the ring
  cursor->Hide();
  EXPECT_EQ(Pixels(PegRect::Make(142, 72, 158, 88)), before);
  EXPECT_EQ(cursor->outer, PegRect::Make(142, 72, 158, 88));
  window->RemoveChild(cursor, false);
  window->Destroy(cursor);
}

}  // namespace
