// The blinking text caret. There is one caret on the screen at a time: the
// kit keeps the current cursor, the object that owns it (the text field it
// stands in) and one shared text cursor that all text fields use. The caret
// is drawn straight onto the screen over its owner after the pixels under it
// have been saved, erased by putting them back, and blinks on a kit timer.
// Scrolling windows suspend it, shift it and show it again.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"

// Caret shapes.
enum : int32_t {
  kCaretThin = 1,
  kCaretThick = 2,
  kCaretDotted = 3,
};

// Blink states: 0 or 1 not drawn (the next blink draws), 2 drawn, 3 stopped.
enum : int32_t {
  kBlinkHidden = 0,
  kBlinkDrawNext = 1,
  kBlinkDrawn = 2,
  kBlinkStopped = 3,
};

// The caret height (the caret's height word is this minus 2), three words
// kept and never read, and the insets of the owner's client rectangle inside
// which the caret may stand.
struct PegCursorAttach {
  int16_t height = 0;
  int16_t unused[3] = {0, 0, 0};
  int16_t inset_left = 0;
  int16_t inset_top = 0;
  int16_t inset_right = 0;
  int16_t inset_bottom = 0;
};

class PegInputCursor {
 public:
  PegInputCursor() = default;
  virtual ~PegInputCursor();
  PegInputCursor(const PegInputCursor&) = delete;
  PegInputCursor& operator=(const PegInputCursor&) = delete;

  virtual void Attach(PegThing* owner, int32_t shape, const PegCursorAttach& record);
  virtual bool Show(PegPoint point, bool any_overlap, int16_t height) = 0;
  virtual void Hide() = 0;
  virtual int32_t GetWidth();
  virtual uint16_t GetHeight() { return static_cast<uint16_t>(height_); }
  virtual void Detach() = 0;
  virtual void DrawCaret() = 0;
  virtual void EraseCaret() = 0;
  virtual void Blink() = 0;

  bool IsCaretVisible() const { return visible_ != 0; }
  bool IsEnabled() const { return enabled_ != 0; }
  void SetEnabled(bool on) { enabled_ = on ? 1 : 0; }
  int32_t BlinkState() const { return blink_state_; }
  PegPoint CaretPoint() const { return point_; }
  const PegRect& CaretRect() const { return rect_; }
  void SetShortCaret(bool on) { short_caret_ = on ? 1 : 0; }
  // Moves the stored caret point of a suspended caret (shapes 1 to 3 one row
  // less, which the next Show adds back).
  void ShiftPoint(int16_t dx, int16_t dy) {
    point_.x = static_cast<int16_t>(point_.x + dx);
    if (shape_ >= kCaretThin && shape_ <= kCaretDotted) point_.y = static_cast<int16_t>(point_.y + dy - 1);
  }
  // Forgets the drawn caret without touching the screen.
  void ForgetShown() {
    visible_ = 0;
    drawn_ = 0;
    blink_state_ = kBlinkHidden;
  }

 protected:
  uint32_t visible_ = 0;
  uint32_t timer_running_ = 0;
  PegColor colour_{0x0000, 0xFFFF, 0};
  PegPoint point_{0, 0};
  PegPoint end_{0, 0};
  int32_t shape_ = kCaretThick;
  uint32_t enabled_ = 0;
  PegRect rect_{};
  uint32_t drawn_ = 0;
  PegRect saved_rect_{};
  PegCapture saved_;
  uint16_t timer_id_ = 65437;
  int16_t height_ = 8;  // the attach record's height word, stored as height - 2
  PegCursorAttach attach_{};
  uint32_t short_caret_ = 0;
  int32_t blink_state_ = kBlinkStopped;
};

class PegTextInputCursor : public PegThing, public PegInputCursor {
 public:
  PegTextInputCursor();
  ~PegTextInputCursor() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Attach(PegThing* owner, int32_t shape, const PegCursorAttach& record) override;
  bool Show(PegPoint point, bool any_overlap, int16_t height) override;
  void Hide() override;
  void Detach() override;
  void DrawCaret() override;
  void EraseCaret() override;
  void Blink() override;

  virtual bool CaretOverlaps(const PegRect& r, PegPoint p);
  virtual void ForgetDrawn();
};

bool PegHasTextCursor();
// The shared cursor; made (counting one user) when there is none.
PegTextInputCursor* PegGetTextCursor();
void PegAddTextCursorUser();
// One user less; the last one deletes the shared cursor.
void PegReleaseTextCursor();
int PegTextCursorUsers();
PegInputCursor* PegGetCurrentCursor();
PegThing* PegGetCursorOwner();
void PegForgetCursorOwner(PegThing* thing);
bool PegIsCursorOwner(PegThing* thing);
bool PegIsCursorInside(PegThing* thing);
void PegSuspendCursor();
void PegShiftSuspendedCursor(int16_t dx, int16_t dy);
void PegResumeCursor(bool any_overlap);
bool PegIsCursorSuspended();
