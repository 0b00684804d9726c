/*
 * Exercises the interaction modes of TZWindowWithPMode and their counted references, with events
 * passed to HandleEvent or as kit messages to HandleMessage. A handler may leave a follower in
 * pendingMode; the window installs it when the next event arrives, so the running mode survives
 * its own handler. LoggingMode makes that visible by writing each pointer-down and each deletion
 * to a ModeLog declared ahead of whatever holds the modes. The rubber mode tests read screen
 * pixels or the mode's own fields instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/canvas/tz_window_modes.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

// A mode that logs its pointer downs and deletion and, when told to, leaves
// a follower as the window's pending mode from inside its own handler.
struct ModeLog {
  std::vector<int> downs;
  std::vector<int> deleted;
};

// Keeps a plain pointer to the log and writes to it from the destructor, so the log must outlive
// every mode and every clone.
class LoggingMode : public TZWMode {
 public:
  LoggingMode(TZWindowWithPMode* window, int tag, ModeLog* log) : TZWMode(window), tag_(tag), log_(log) {}
  ~LoggingMode() override { log_->deleted.push_back(tag_); }
  // A clone of mode 1 reports as 101, which tells it from its source in the log. Followers and the
  // handled flag are not carried over.
  TZWMode* Clone() override { return new LoggingMode(GetWindow(), tag_ + 100, log_); }
  void OnPointerDown(TZEvent*) override {
    log_->downs.push_back(tag_);
    // Each pass assigns a new mode, so with two followers the second assignment displaces the
    // first while this handler is still running.
    for (int follower : followers) GetWindow()->pendingMode.Assign(new LoggingMode(GetWindow(), follower, log_));
    // Still alive after handing over: touch own state.
    handled = true;
  }
  std::vector<int> followers;
  bool handled = false;

 private:
  int tag_;
  ModeLog* log_;
};

TZEvent Down(int x = 5, int y = 5) { return TZEvent{kTZPointerDown, 0, QVPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))}; }

TEST(TZWindowModes, PendingModeReplacesTheCurrentOneAtTheNextEvent) {
  KitRun run;
  ModeLog log;
  TZWindowWithPMode window(PegRect::Make(0, 0, 100, 100), 0, kTZColourDefault, 0);
  auto* first = new LoggingMode(&window, 1, &log);
  first->followers = {2};
  window.SetMode(first);
  TZEvent e = Down();
  EXPECT_EQ(window.HandleEvent(&e), 1);
  EXPECT_TRUE(log.deleted.empty());  // not deleted inside its handler
  // The second event first installs mode 2, which deletes mode 1, and is then delivered to mode 2.
  // That order gives the downs 1, 2.
  e = Down();
  window.HandleEvent(&e);
  EXPECT_EQ(log.deleted, std::vector<int>{1});
  EXPECT_EQ(log.downs, (std::vector<int>{1, 2}));
}

TEST(TZWindowModes, TwoPendingAssignmentsKeepOnlyTheLast) {
  KitRun run;
  ModeLog log;
  TZWindowWithPMode window(PegRect::Make(0, 0, 100, 100), 0, kTZColourDefault, 0);
  auto* first = new LoggingMode(&window, 1, &log);
  first->followers = {2, 3};
  window.SetMode(first);
  TZEvent e = Down();
  window.HandleEvent(&e);
  // Assigning 3 dropped the sole reference to 2, so 2 dies at once, while mode 1 is still current
  // and inside its handler.
  EXPECT_EQ(log.deleted, std::vector<int>{2});
  TZWModeRef now;
  window.TakePendingMode(now);
  EXPECT_EQ(log.deleted, (std::vector<int>{2, 1}));
  EXPECT_EQ(now.Get(), window.currentMode.Get());
  // One count belongs to the window's currentMode and one to the local reference.
  EXPECT_EQ(now->count, 2);
}

TEST(TZWindowModes, CountedReferencesCloneWhenShared) {
  ModeLog log;
  {
    // A null window will do here because no handler runs; only counting and cloning are tested.
    TZWModeRef a(new LoggingMode(nullptr, 1, &log));
    a.MakeUnique();  // held once: nothing
    EXPECT_EQ(a->count, 1);
    TZWModeRef b(a);
    EXPECT_EQ(a->count, 2);
    // The mode is held twice, so b moves to a clone and a's count falls from 2 to 1.
    b.MakeUnique();
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 1);
    TZWModeRef c;
    a.CopyUnique(c);
    EXPECT_NE(c.Get(), a.Get());
    EXPECT_EQ(a->count, 1);
  }
  // The original and the two clones, one made for b and one for c, are each deleted exactly once
  // when the block ends.
  EXPECT_EQ(log.deleted.size(), 3u);
}

TEST(TZWindowModes, RubberRectangleCornersToggledTwiceStay) {
  KitRun run;
  auto* window = new TZWindowWithPMode(PegRect::Make(0, 0, 199, 199), 0, kTZColourDefault, 0);
  run.manager().AddChild(window, false);
  auto* mode = new TZWRubberRectangleMode(window);
  window->SetMode(mode);
  TZEvent e = Down(10, 10);
  window->HandleEvent(&e);
  // The rectangle now runs from (10,10) to (30,20). Each corner lies on two edges and is toggled
  // twice, so it ends up white again.
  e = TZEvent{kTZPointerMove, 0, QVPoint(30, 20)};
  window->HandleEvent(&e);
  const int x0 = window->client.left, y0 = window->client.top;
  EXPECT_EQ(run.Pixel(x0 + 20, y0 + 10), 0x0000);  // top edge
  EXPECT_EQ(run.Pixel(x0 + 30, y0 + 15), 0x0000);  // right edge
  EXPECT_EQ(run.Pixel(x0 + 10, y0 + 10), 0xFFFF);  // corner on two edges
  EXPECT_EQ(run.Pixel(x0 + 30, y0 + 20), 0xFFFF);
  e = TZEvent{kTZPointerUp, 0, QVPoint(30, 20)};
  window->HandleEvent(&e);
  // Releasing the pointer must erase the rectangle; the scanned 40 by 30 area covers it with a
  // margin.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y) ASSERT_EQ(run.Pixel(x0 + x, y0 + y), 0xFFFF) << x << "," << y;
  EXPECT_EQ(mode->dragging, 0);
}

TEST(TZWindowModes, RubberBandDragIsClippedToTheClientArea) {
  KitRun run;
  TZWindowWithPMode window(PegRect::Make(0, 0, 99, 99), 0, kTZColourDefault, 0);
  auto* mode = new TZWRubberBandMode(&window);
  window.SetMode(mode);
  TZEvent e = Down(50, 50);
  window.HandleEvent(&e);
  e = TZEvent{kTZPointerMove, 0, QVPoint(250, 50)};
  window.HandleEvent(&e);
  EXPECT_EQ(mode->anchor.x, 50);
  // The move to x 250 stops at the client's right edge, expressed as an offset from its left edge,
  // as all event points are.
  EXPECT_EQ(mode->current.x, window.client.right - window.client.left);
  // A second down while dragging does nothing.
  e = Down(0, 0);
  window.HandleEvent(&e);
  EXPECT_EQ(mode->anchor.x, 50);
}

// A rubber band that hands over to a fresh copy of itself from its own
// pointer-down, on every down of a drag delivered as kit messages.
class SelfReplacingBand : public TZWRubberBandMode {
 public:
  using TZWRubberBandMode::TZWRubberBandMode;
  TZWMode* Clone() override { return new SelfReplacingBand(*this); }
  void OnPointerDown(TZEvent* event) override {
    // The follower is assigned before the base handler runs, so the base still works on this mode
    // after its replacement is already waiting.
    GetWindow()->pendingMode.Assign(new SelfReplacingBand(GetWindow()));
    TZWRubberBandMode::OnPointerDown(event);
  }
};

TEST(TZWindowModes, ScriptedDragWithASelfReplacingModeRunsClean) {
  KitRun run;
  auto* window = new TZWindowWithPMode(PegRect::Make(0, 0, 199, 199), 0, kTZColourDefault, 0);
  run.manager().AddChild(window, false);
  window->SetMode(new SelfReplacingBand(window));
  const struct {
    uint16_t type;
    int16_t x, y;
  } script[] = {{kMsgPointerDown, 60, 150}, {kMsgPointerMove, 100, 180}, {kMsgPointerDown, 120, 190},
                {kMsgPointerMove, 200, 300}, {kMsgPointerUp, 200, 300}, {kMsgPointerDown, 10, 10}};
  // Each down leaves a new band pending, so the following move reaches a band that never saw that
  // down. The point (200,300) also lies outside the window.
  for (const auto& step : script) {
    PegMessage m(step.type, window);
    m.SetPoint(step.x, step.y);
    window->HandleMessage(m);
  }
  TZWModeRef now;
  window->TakePendingMode(now);
  // The last down left one more band pending. Taking it makes it current, held by the window and
  // by the local reference, and empties pendingMode.
  EXPECT_EQ(now->count, 2);
  EXPECT_EQ(window->pendingMode.Get(), nullptr);
}

}  // namespace
