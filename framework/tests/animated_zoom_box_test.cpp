// The zoom box: its steps, pauses and trail for the durations the
// applications use, the outline its default drawing leaves, and the focus it
// gives back when it is gone.
#include <gtest/gtest.h>

#include <vector>

#include "framework/animated_zoom_box.h"
#include "platform/tick_clock.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

const PegRect kStart = PegRect::Make(250, 500, 289, 519);
const PegRect kEnd = PegRect::Make(3, 69, 316, 495);

std::vector<PegRect> g_drawn;
void Record(AnimatedZoomBox& box) { g_drawn.push_back(box.Current()); }

// start + (end - start) x t / D for each edge.
PegRect Expected(uint32_t t, uint32_t d) {
  auto at = [&](int from, int to) { return from + (to - from) * static_cast<int>(t) / static_cast<int>(d); };
  return PegRect::Make(at(kStart.left, kEnd.left), at(kStart.top, kEnd.top), at(kStart.right, kEnd.right),
                       at(kStart.bottom, kEnd.bottom));
}

bool Same(const PegRect& a, const PegRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ZoomBox : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTickClock(&clock_);
    SetZoomBoxDrawHook(Record);
    g_drawn.clear();
  }
  void TearDown() override { SetZoomBoxDrawHook(nullptr); }

  KitRun run_;
  platform::VirtualTickClock clock_;
};

TEST_F(ZoomBox, StepsPausesAndTrail) {
  struct Case {
    uint32_t duration;
    uint32_t steps;
    uint32_t step;
    uint32_t waited;  // steps x pause + 6 x pause / 2
  };
  const Case cases[] = {
      {300, 15, 20, 15 * 10 + 6 * 5},
      {125, 16, 8, 16 * 4 + 6 * 2},
      {100, 17, 6, 17 * 3 + 6 * 1},  // 0, 6, ..., 96
      {10, 10, 1, 0},                // shorter than 15 ms: steps of 1 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    g_drawn.clear();
    auto* box = new AnimatedZoomBox(kStart, kEnd, c.duration);
    EXPECT_TRUE(Same(box->Current(), kStart));
    const uint32_t before = clock_.NowMs();
    box->Animate();
    EXPECT_EQ(clock_.NowMs() - before, c.waited);
    // Each step draws its rectangle, and from the seventh on the oldest one
    // again; the last six are drawn again at the end.
    std::vector<PegRect> expected;
    for (uint32_t i = 0; i < c.steps; ++i) {
      expected.push_back(Expected(i * c.step, c.duration));
      if (i >= 6) expected.push_back(Expected((i - 6) * c.step, c.duration));
    }
    for (uint32_t i = c.steps - 6; i < c.steps; ++i) expected.push_back(Expected(i * c.step, c.duration));
    ASSERT_EQ(g_drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Same(g_drawn[i], expected[i])) << i;
    // The box is gone.
    EXPECT_EQ(run_.manager().first_child, nullptr);
  }
}

TEST_F(ZoomBox, NoDurationDoesNothing) {
  auto* box = new AnimatedZoomBox(kStart, kEnd, 0);
  box->Animate();
  EXPECT_TRUE(g_drawn.empty());
  EXPECT_EQ(clock_.NowMs(), 0u);
  EXPECT_EQ(box->parent, nullptr);
  delete box;
}

TEST_F(ZoomBox, FocusComesBack) {
  auto* window = new PegWindow(PegRect::Make(0, 0, 100, 100), kFramePlain);
  window->status |= kStatusAcceptsFocus;
  run_.manager().AddChild(window, false);
  run_.manager().SetFocus(window);
  (new AnimatedZoomBox(kStart, kEnd, 125))->Animate();
  EXPECT_EQ(run_.manager().GetFocus(), window);
  EXPECT_EQ(run_.manager().first_child, window);
}

KitRun* g_run = nullptr;
std::vector<uint16_t> g_pixels;

// The default drawing, then the pixels across the left edge of the outline.
void DrawAndSample(AnimatedZoomBox& box) {
  DrawZoomBoxOutline(box);
  const PegRect r = box.Current();
  g_pixels.clear();
  for (int x = r.left - 1; x <= r.left + 2; ++x) g_pixels.push_back(g_run->Pixel(x, (r.top + r.bottom) / 2));
  g_pixels.push_back(g_run->Pixel((r.left + r.right) / 2, r.top + 1));
  g_pixels.push_back(g_run->Pixel(r.right, r.bottom));
}

TEST_F(ZoomBox, DefaultDrawingIsAnOutlineTwoPixelsWide) {
  g_run = &run_;
  SetZoomBoxDrawHook(DrawAndSample);
  const PegRect rect = PegRect::Make(40, 200, 140, 300);
  (new AnimatedZoomBox(rect, rect, 15))->Animate();
  const uint16_t c = AnimatedZoomBox::kOutlineColour;
  EXPECT_EQ(g_pixels, (std::vector<uint16_t>{0xFFFF, c, c, 0xFFFF, c, c}));
  g_run = nullptr;
}

}  // namespace
