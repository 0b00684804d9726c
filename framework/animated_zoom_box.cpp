/*
 * Animates an outline moving from a start to an end rectangle, with a trail behind it. Animate
 * steps through time, RectAt turns each time into a rectangle, and Draw passes the box to a
 * replaceable hook that reads Current. Each position is drawn twice: when reached, and again when
 * it leaves the trail.
 */
#include "framework/animated_zoom_box.h"

#include <deque>

#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"

namespace {

ZoomBoxDrawFn g_draw = DrawZoomBoxOutline;

int16_t Between(int16_t from, int16_t to, uint32_t t, uint32_t duration) {
  // The product in 64 bits: the same value wherever 32 bits hold it, and no
  // overflow for long durations.
  const int64_t span = static_cast<int64_t>(to) - from;
  // Shrinking spans work too: from 100 to 40 at t 5 of 20 gives 100 + (-60 * 5 / 20) = 85.
  return static_cast<int16_t>(from + span * t / duration);
}

}  // namespace

// Null restores the default outline, so Draw can call the hook unchecked.
void SetZoomBoxDrawHook(ZoomBoxDrawFn draw) { g_draw = draw != nullptr ? draw : DrawZoomBoxOutline; }

void DrawZoomBoxOutline(AnimatedZoomBox& box) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->Invalidate(box.Current());
  PegColor colour;
  colour.fore = AnimatedZoomBox::kOutlineColour;
  screen->Rectangle(&box, box.Current(), colour, 2);
}

AnimatedZoomBox::AnimatedZoomBox(const PegRect& start, const PegRect& end, uint32_t duration_ms)
    : PegWindow(QVMainFrame::ModuleArea(), kFramePlain),
      start_(start),
      current_(start),
      end_(end),
      duration_(duration_ms) {}

void AnimatedZoomBox::Draw() { g_draw(*this); }

PegRect AnimatedZoomBox::RectAt(uint32_t t) const {
  // Also keeps Between from dividing by zero.
  if (duration_ == 0) return end_;
  return PegRect::Make(Between(start_.left, end_.left, t, duration_), Between(start_.top, end_.top, t, duration_),
                       Between(start_.right, end_.right, t, duration_),
                       Between(start_.bottom, end_.bottom, t, duration_));
}

void AnimatedZoomBox::DrawAt(uint32_t t) {
  current_ = RectAt(t);
  Draw();
}

// A full run destroys the box, so it must be heap-allocated; after an early return it still
// belongs to the caller.
void AnimatedZoomBox::Animate() {
  if (duration_ == 0) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegScreen* screen = PegGetScreen();
  if (manager == nullptr || screen == nullptr) return;
  // A duration under 15 ms still moves: a step of 0 would never end.
  const uint32_t step = duration_ / 15 != 0 ? duration_ / 15 : 1;
  const uint32_t pause = duration_ / 30;
  PegThing* focus = manager->GetFocus();
  manager->AddChild(this, false);
  std::deque<uint32_t> outstanding;
  // Comparing the time left avoids overflow in t + step. With duration 100 the step is 6: t
  // reaches 96, then jumps to 100 and ends, so the end rectangle itself is not drawn.
  for (uint32_t t = 0; t < duration_; t = duration_ - t > step ? t + step : duration_) {
    outstanding.push_back(t);
    screen->BeginDraw(this);
    DrawAt(t);
    if (outstanding.size() > static_cast<size_t>(kTrail)) {
      DrawAt(outstanding.front());
      outstanding.pop_front();
    }
    screen->EndDraw();
    kit_shell::WaitMilliseconds(pause);
  }
  // Redraws the remaining trail, oldest first, at half the pause.
  while (!outstanding.empty()) {
    screen->BeginDraw(this);
    DrawAt(outstanding.front());
    outstanding.pop_front();
    screen->EndDraw();
    kit_shell::WaitMilliseconds(pause / 2);
  }
  // The box is gone after this; only locals are used.
  manager->Destroy(this);
  if (focus != nullptr) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeType(kMsgReactivate);
    manager->SetFocus(focus);
  }
}
