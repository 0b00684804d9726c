/*
 * Keeps the one blinking text caret and the kit-wide record of who owns it. Attach names the owner
 * and starts the timer, Show works out the caret's rectangle, saves the pixels under it and draws
 * it, and timer messages then alternate erasing and drawing until Hide or Detach. The owner, the
 * current cursor and the suspend flag are file-level state, so the free functions at the end act
 * on whichever cursor attached last. Show draws nothing unless the cursor is enabled, has an owner
 * and is not suspended.
 */
#include "guikit/widgets/text/input_cursor.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "platform/host_display.h"

namespace {


// Borrowed, as is g_current; neither is deleted through these pointers. Drawing and erasing both
// need an owner, so it must stay set until the caret has been erased.
PegThing* g_owner = nullptr;
PegInputCursor* g_current = nullptr;
bool g_suspended = false;
// Owned here: created on first demand and deleted when g_users falls to zero.
PegTextInputCursor* g_shared = nullptr;
int g_users = 0;

constexpr uint32_t kBlinkTicks = 9;

}  // namespace

// ---- the base ---------------------------------------------------------------------------

PegInputCursor::~PegInputCursor() {
  if (g_current == this) g_current = nullptr;
  saved_.Release();
}

void PegInputCursor::Attach(PegThing* owner, int32_t shape, const PegCursorAttach& record) {
  g_owner = owner;
  g_current = this;
  shape_ = shape;
  attach_ = record;
  height_ = record.height;
  colour_ = PegColor{0x0000, 0xFFFF, 0};
}

int32_t PegInputCursor::GetWidth() {
  switch (shape_) {
    case kCaretThin: return 1;
    case kCaretThick: return 2;
    case kCaretDotted: return 1;
    default: return -1;
  }
}

// ---- the shared text cursor --------------------------------------------------------------

PegTextInputCursor::PegTextInputCursor() : PegThing(0, kFramePlain) {}

PegTextInputCursor::~PegTextInputCursor() { Detach(); }

// The old caret is hidden before the base call replaces g_owner, because erasing draws through the
// old owner. A timer already running is kept, and timer_running_ stays 0 without a queue, so a
// later Attach tries again.
void PegTextInputCursor::Attach(PegThing* owner, int32_t shape, const PegCursorAttach& record) {
  short_caret_ = 0;
  if (visible_ != 0) Hide();
  PegInputCursor::Attach(owner, shape, record);
  if (timer_running_ == 0) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      queue->SetTimer(this, timer_id_, kBlinkTicks, static_cast<int32_t>(kBlinkTicks));
      timer_running_ = 1;
    }
  }
  // The base has just stored the full record height; a record height of 16 leaves 14 here.
  height_ = I16(height_ - 2);
}

// A negative height keeps the current one. For a thin caret of height 16 at (20, 10), point_
// becomes (20, 11), end_ (19, 25) and rect_ covers column 19 from row 11 to 25.
bool PegTextInputCursor::Show(PegPoint p, bool any_overlap, int16_t height) {
  if (enabled_ == 0 || g_suspended) return false;
  if (visible_ != 0) Hide();
  if (height >= 0) height_ = I16(height - 2);
  point_ = PegPoint{p.x, I16(p.y + 1)};
  const int x = point_.x, y = point_.y;
  switch (shape_) {
    case kCaretThin:
      end_ = PegPoint{I16(x - 1), I16(y + height_)};
      rect_ = PegRect::Make(x - 1, y, x - 1, y + height_);
      break;
    case kCaretThick:
      end_ = PegPoint{I16(x), I16(y + height_)};
      rect_ = PegRect::Make(x - 1, y, x, y + height_);
      break;
    case kCaretDotted:
      end_ = PegPoint{I16(x), I16(y + height_ + 1)};
      rect_ = PegRect::Make(x - 1, y, x, y + height_ + 1);
      break;
    default: break;
  }
  // An unknown shape leaves visible_ at 0, and Show gives up below before using a rectangle that
  // was never set for it.
  if (shape_ >= kCaretThin && shape_ <= kCaretDotted) visible_ = 1;
  blink_state_ = kBlinkDrawNext;
  if (x < 0 || rect_.right >= platform::LcdWidth()) {
    visible_ = 0;
    blink_state_ = kBlinkHidden;
    return false;
  }
  if (visible_ == 0) return false;
  if (g_owner == nullptr) {
    visible_ = 0;
    return false;
  }
  const PegRect& c = g_owner->client;
  const PegRect area = PegRect::Make(c.left + attach_.inset_left, c.top + attach_.inset_top,
                                     c.right - attach_.inset_right, c.bottom - attach_.inset_bottom);
  // With any_overlap a partly covered caret is accepted; otherwise both its ends must lie inside
  // the inset client area.
  const bool fits = any_overlap ? area.Overlaps(rect_) : area.ContainsXY(point_.x, point_.y) && area.ContainsXY(end_.x, end_.y);
  if (!fits) {
    visible_ = 0;
    drawn_ = 0;
    return false;
  }
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return false;
  // The pixels must be captured before the first Blink, or the caret itself would be saved and
  // every erase would paint it back.
  saved_rect_ = rect_;
  PegRect capture_rect = saved_rect_;
  screen->CaptureRect(&saved_, capture_rect);
  drawn_ = 1;
  // The state is kBlinkDrawNext here, so this draws at once instead of waiting for a tick.
  Blink();
  return true;
}

// Erases only in the drawn phase, and before the flags are cleared, since EraseCaret does nothing
// once drawn_ is 0. The timer keeps running; HandleMessage ignores its ticks while visible_ is 0.
void PegTextInputCursor::Hide() {
  if (visible_ != 0 && drawn_ != 0 && blink_state_ == kBlinkDrawn) EraseCaret();
  blink_state_ = kBlinkHidden;
  visible_ = 0;
  drawn_ = 0;
}

// Also run by the destructor. The erase comes first because it needs g_owner, and the final
// kBlinkStopped state makes Blink do nothing until the next Show.
void PegTextInputCursor::Detach() {
  if (visible_ != 0 && blink_state_ == kBlinkDrawn) EraseCaret();
  if (timer_running_ != 0) {
    timer_running_ = 0;
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      queue->KillTimer(this, timer_id_);
      queue->PurgeObject(this);
    }
  }
  g_owner = nullptr;
  visible_ = 0;
  drawn_ = 0;
  blink_state_ = kBlinkStopped;
}

void PegTextInputCursor::Blink() {
  switch (blink_state_) {
    case kBlinkHidden:
    case kBlinkDrawNext:
      DrawCaret();
      blink_state_ = kBlinkDrawn;
      break;
    case kBlinkDrawn:
      EraseCaret();
      blink_state_ = kBlinkDrawNext;
      break;
    default: break;
  }
}

void PegTextInputCursor::DrawCaret() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || g_owner == nullptr) return;
  screen->Invalidate(rect_);
  screen->BeginDraw(g_owner);
  const int x = point_.x, y = point_.y;
  switch (shape_) {
    case kCaretThin: screen->Line(g_owner, I16(x - 1), I16(y), end_.x, end_.y, colour_, 1); break;
    case kCaretThick:
      // The short form trims both ends: with rows 11 to 25 it runs from 14 to 20, still inside the
      // saved rectangle.
      if (short_caret_ != 0) {
        screen->Line(g_owner, I16(x - 1), I16(y + 3), end_.x, I16(end_.y - 5), colour_, 2);
      } else {
        screen->Line(g_owner, I16(x - 1), I16(y), end_.x, end_.y, colour_, 2);
      }
      break;
    case kCaretDotted: screen->PatternLine(g_owner, I16(x), I16(y), end_.x, end_.y, colour_, 1, 0xAAAAAAAA, 0); break;
    default: break;
  }
  screen->EndDraw();
}

// drawn_ stays set, so one capture serves every blink until the next Show. If the owner repaints
// under the caret meanwhile, the old pixels would come back.
void PegTextInputCursor::EraseCaret() {
  PegScreen* screen = PegGetScreen();
  if (drawn_ == 0 || screen == nullptr || g_owner == nullptr) return;
  screen->Invalidate(saved_rect_);
  screen->BeginDraw(g_owner);
  screen->DrawBitmapRecord(g_owner, &saved_, false);
  screen->EndDraw();
}

int32_t PegTextInputCursor::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgTimer && visible_ != 0) Blink();
  return PegThing::HandleMessage(message);
}

bool PegTextInputCursor::CaretOverlaps(const PegRect& r, PegPoint p) {
  PegRect caret;
  switch (shape_) {
    case kCaretThick: caret = PegRect::Make(p.x - 1, p.y, p.x, p.y + height_); break;
    case kCaretThin:
    case kCaretDotted: caret = PegRect::Make(p.x - 1, p.y, p.x - 1, p.y + height_); break;
    default: return false;
  }
  return caret.Overlaps(r);
}

// Gives up the saved pixels without touching the screen, so they cannot be put back over newer
// painting; visible_ is left alone.
void PegTextInputCursor::ForgetDrawn() {
  drawn_ = 0;
  blink_state_ = kBlinkHidden;
}

// ---- kit-wide state -----------------------------------------------------------------------

bool PegHasTextCursor() { return g_shared != nullptr; }

// Only the call that creates the cursor counts as a user; later callers that hold on to it must
// use PegAddTextCursorUser to keep the count balanced.
PegTextInputCursor* PegGetTextCursor() {
  if (g_shared == nullptr) {
    g_shared = new PegTextInputCursor;
    ++g_users;
  }
  return g_shared;
}

void PegAddTextCursorUser() {
  if (g_shared == nullptr) g_shared = new PegTextInputCursor;
  ++g_users;
}

void PegReleaseTextCursor() {
  if (g_shared == nullptr) return;
  if (--g_users > 0) return;
  g_users = 0;
  // g_shared is cleared before the delete, so PegHasTextCursor already answers false while the
  // destructor erases the caret and stops the timer.
  PegTextInputCursor* cursor = g_shared;
  g_shared = nullptr;
  delete cursor;
}

int PegTextCursorUsers() { return g_users; }
PegInputCursor* PegGetCurrentCursor() { return g_current; }
PegThing* PegGetCursorOwner() { return g_owner; }

void PegForgetCursorOwner(PegThing* thing) {
  if (g_owner != thing || thing == nullptr) return;
  // The caret must not blink into (or erase from) a window that is going away.
  if (g_current != nullptr) g_current->ForgetShown();
  g_owner = nullptr;
}

bool PegIsCursorOwner(PegThing* thing) {
  return g_current != nullptr && g_current->IsEnabled() && g_owner != nullptr && g_owner == thing;
}

bool PegIsCursorInside(PegThing* thing) {
  if (g_current == nullptr || !g_current->IsEnabled() || g_owner == nullptr || thing == nullptr) return false;
  // The walk starts at the owner itself, so a thing counts as being inside itself.
  for (const PegThing* t = g_owner; t != nullptr; t = t->parent) {
    if (t == thing) return true;
  }
  return false;
}

// A flag, not a count: one PegResumeCursor ends any number of suspends.
void PegSuspendCursor() {
  if (g_current != nullptr && g_current->IsCaretVisible() && !g_suspended) g_current->Hide();
  g_suspended = true;
}

// For a stored row of 21 and dy of -5 the shift stores 15, and the Show on resume brings it to 16,
// which is 21 - 5.
void PegShiftSuspendedCursor(int16_t dx, int16_t dy) {
  if (!g_suspended || g_current == nullptr) return;
  g_current->ShiftPoint(dx, dy);
}

void PegResumeCursor(bool any_overlap) {
  if (!g_suspended) return;
  // Must be cleared before Show, which refuses to run while it is set.
  g_suspended = false;
  if (g_current != nullptr) {
    const PegPoint p = g_current->CaretPoint();
    g_current->Show(p, any_overlap, -1);
  }
}

bool PegIsCursorSuspended() { return g_suspended; }
