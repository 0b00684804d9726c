#include <gtest/gtest.h>

#include <vector>

#include "framework/canvas/qv_frame_window.h"
#include "guikit/core/presentation_manager.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

// Records the routed pointer operations and notices its own deletion.
class ProbeFrame : public QVFrameWindow {
 public:
  ProbeFrame(const PegRect& rect, uint16_t style, bool* deleted = nullptr) : QVFrameWindow(rect, style), deleted_(deleted) {}
  ~ProbeFrame() override {
    if (deleted_ != nullptr) *deleted_ = true;
  }
  void OnPointerDown(QVPoint p) override { points.push_back({'d', p}); }
  void OnPointerUp(QVPoint p) override { points.push_back({'u', p}); }
  void OnPointerMove(QVPoint p) override { points.push_back({'m', p}); }
  struct Seen {
    char what;
    QVPoint p;
  };
  std::vector<Seen> points;

 private:
  bool* deleted_;
};

TEST(QVFrameWindow, ConstructionSetsTheWindowTypeStatusAndColour) {
  KitRun run;
  QVFrameWindow plain(PegRect::Make(10, 20, 60, 80), 0);
  EXPECT_EQ(plain.type_code, kTypeWindow);
  EXPECT_EQ(plain.colors[0], 0xFFFF);
  EXPECT_EQ(plain.status & 0x8200, 0x8200);
  EXPECT_EQ(plain.topInset, 0u);
  QVFrameWindow small(0);
  EXPECT_EQ(small.outer.left, 0);
  EXPECT_EQ(small.outer.right, 20);
  EXPECT_EQ(small.outer.bottom, 20);
}

TEST(QVFrameWindow, CloseAnswers1000AndDeletesAfterTheMessage) {
  KitRun run;
  bool deleted = false;
  auto* frame = new ProbeFrame(PegRect::Make(0, 0, 100, 100), 1, &deleted);
  run.manager().AddChild(frame, false);
  EXPECT_EQ(frame->HandleMessage(PegMessage(kMsgClose, frame)), 1000);
  EXPECT_FALSE(deleted);
  run.Flush();
  EXPECT_TRUE(deleted);
}

TEST(QVFrameWindow, PointerMessagesArriveInClientCoordinatesAndScrollsAreSwallowed) {
  KitRun run;
  ProbeFrame frame(PegRect::Make(30, 40, 130, 140), 0);
  const struct {
    uint16_t type;
    char what;
  } cases[] = {{kMsgPointerDown, 'd'}, {kMsgPointerMove, 'm'}, {kMsgPointerUp, 'u'}};
  for (const auto& c : cases) {
    PegMessage m(c.type, &frame);
    m.SetPoint(35, 47);
    EXPECT_EQ(frame.HandleMessage(m), 0);
  }
  ASSERT_EQ(frame.points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(frame.points[i].what, cases[i].what);
    EXPECT_EQ(frame.points[i].p.x, 35 - frame.client.left);
    EXPECT_EQ(frame.points[i].p.y, 47 - frame.client.top);
  }
  EXPECT_EQ(frame.HandleMessage(PegMessage(kMsgScrollV, &frame)), 0);
  EXPECT_EQ(frame.HandleMessage(PegMessage(kMsgScrollH, &frame)), 0);
}

TEST(QVFrameWindow, GainingFocusDescendsToTheDefaultChildUnlessKept) {
  for (bool keeps : {false, true}) {
    KitRun run;
    auto* frame = new QVFrameWindow(PegRect::Make(0, 0, 200, 200), 0);
    auto* outerChild = qvtest::MakeThing(10, 10, 100, 100);
    auto* inner = qvtest::MakeThing(20, 20, 50, 50);
    outerChild->AddChild(inner, false);
    frame->AddChild(outerChild, false);
    if (keeps) frame->AddStatus(kStatusKeepsFocus);
    run.manager().AddChild(frame, false);
    run.manager().SetFocus(frame);
    run.Flush();
    if (keeps) {
      EXPECT_EQ(run.manager().GetFocus(), frame);
      EXPECT_FALSE(inner->IsCurrent());
    } else {
      EXPECT_EQ(run.manager().GetFocus(), inner);
    }
  }
}

TEST(QVFrameWindow, AddingTheFirstChildAgainIsANoOp) {
  KitRun run;
  QVFrameWindow frame(PegRect::Make(0, 0, 100, 100), 0);
  auto* a = qvtest::MakeThing(0, 0, 10, 10);
  auto* b = qvtest::MakeThing(0, 0, 10, 10);
  frame.AddChild(a, false);
  frame.AddChild(b, false);
  PegThing* first = frame.first_child;
  frame.AddChild(first, false);
  EXPECT_EQ(frame.first_child, first);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->next, nullptr);
  frame.AddChild(nullptr, false);
  EXPECT_EQ(frame.first_child, first);
}

TEST(QVFrameWindow, ResizeNotifiesEveryChild) {
  KitRun run;
  QVFrameWindow frame(PegRect::Make(0, 0, 100, 100), 0);
  auto* a = qvtest::MakeThing(0, 0, 10, 10);
  auto* b = qvtest::MakeThing(0, 0, 10, 10);
  frame.AddChild(a, false);
  frame.AddChild(b, false);
  frame.Resize(PegRect::Make(0, 0, 150, 120));
  EXPECT_EQ(frame.outer.right, 150);
  EXPECT_EQ(a->Count(kMsgParentResized), 1);
  EXPECT_EQ(b->Count(kMsgParentResized), 1);
}

TEST(QVFrameWindow, FrameStylesDrawTheirOutlines) {
  KitRun run;
  // Style 2 two pixels high: the border still shows (gray outline, the
  // highlight rows clipped into the shrunken rectangle).
  auto* thin = new QVFrameWindow(PegRect::Make(10, 10, 40, 11), kFrameThin);
  auto* plain = new QVFrameWindow(PegRect::Make(10, 30, 40, 50), kFramePlain);
  plain->colors[0] = 0x1234;
  auto* inset = new QVFrameWindow(PegRect::Make(60, 30, 90, 50), kFramePlain);
  inset->colors[0] = 0x1234;
  inset->topInset = 1;
  run.manager().AddChild(thin, false);
  run.manager().AddChild(plain, false);
  run.manager().AddChild(inset, false);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(10, 10), 0x8410);
  EXPECT_EQ(run.Pixel(25, 10), 0x8410);
  EXPECT_EQ(run.Pixel(10, 11), 0x8410);
  EXPECT_EQ(run.Pixel(40, 11), 0x8410);
  EXPECT_EQ(run.Pixel(25, 11), 0xEF3D);
  EXPECT_EQ(run.Pixel(11, 11), 0xDEFB);
  EXPECT_EQ(run.Pixel(25, 12), 0xFFFF);
  // Plain: filled with colour entry 0 (width 0: no outline).
  EXPECT_EQ(run.Pixel(10, 30), 0x1234);
  EXPECT_EQ(run.Pixel(25, 40), 0x1234);
  // The top inset leaves the first three rows.
  EXPECT_EQ(run.Pixel(75, 32), 0xFFFF);
  EXPECT_EQ(run.Pixel(75, 33), 0x1234);
}

TEST(QVFrameWindow, DrawFrameFalseDrawsNothing) {
  KitRun run;
  auto* frame = new QVFrameWindow(PegRect::Make(10, 10, 40, 40), kFramePlain);
  frame->colors[0] = 0x1234;
  run.manager().AddChild(frame, false);
  run.screen().BeginDraw(frame);
  frame->DrawFrame(false);
  run.screen().EndDraw();
  EXPECT_EQ(run.Pixel(20, 20), 0xFFFF);
}

}  // namespace
