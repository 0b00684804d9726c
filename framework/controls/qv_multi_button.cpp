/*
 * Steps bitmap buttons through a table of states, each with a bitmap and an id, ended by an entry
 * with a null bitmap. Both classes change state through SetIndex, which updates the bitmap and id
 * together and repaints. Their SendSignal overrides step before passing the signal on, so it
 * carries the id of the state just entered. The tables are not copied and must outlive the
 * buttons.
 */
#include "framework/controls/qv_multi_button.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

namespace {

// Shows state index of a state table on a bitmap button: its bitmap, its id.
void ShowState(PegBitmapButton* button, const QVDropDownItem* states, int32_t index) {
  button->SetBitmap(states[index].bitmap);
  button->id = states[index].id;
  if (button->IsVisible()) {
    button->Invalidate();
    button->Draw();
  }
}

// The index after index, back to 0 on the terminating entry.
int32_t NextIndex(const QVDropDownItem* states, int32_t index) {
  // In a table of three states, index 2 steps to 3, finds the null bitmap and returns 0.
  ++index;
  return states[index].bitmap == nullptr ? 0 : index;
}

}  // namespace

// ---- multi-state button -----------------------------------------------------------------------

QVMultiButton::QVMultiButton(const PegRect& rect, const QVDropDownItem* states, uint16_t button_style,
                             bool momentary)
    : PegBitmapButton(rect, states[0].bitmap, states[0].id, button_style, kTypeBitmapButton, false),
      states_(states),
      cycles_(momentary ? 0 : 1),
      momentary_(momentary ? 1 : 0) {}

void QVMultiButton::SetIndex(int32_t index) {
  index_ = index;
  ShowState(this, states_, index);
}

void QVMultiButton::Next() { SetIndex(NextIndex(states_, index_)); }

void QVMultiButton::SelectById(uint16_t command_id) {
  const int32_t index = IndexOfId(command_id);
  // An id that is not in the table leaves the state as it is.
  if (index >= 0) SetIndex(index);
}

// Keeps the current command across tables by looking its id up in the new one, so the old id is
// read before states_ changes. Returns true when the new table lacks it and the button fell back
// to state 0.
bool QVMultiButton::SetTable(const QVDropDownItem* states) {
  const uint16_t old_id = states_[index_].id;
  states_ = states;
  const int32_t index = IndexOfId(old_id);
  SetIndex(index >= 0 ? index : 0);
  return index < 0;
}

PegMessage* QVMultiButton::SendSignal(uint8_t signal) {
  if (cycles_ != 0) Next();
  return PegThing::SendSignal(signal);
}

int32_t QVMultiButton::HandleMessage(const PegMessage& message) {
  if (momentary_ != 0) {
    switch (message.type) {
      case kMsgPointerDown:
        SetIndex(outer.ContainsPoint(message.Point()) ? 1 : 0);
        break;
      case kMsgPointerUp:
      case kMsgPointerLeave:
        // State 0 is back before the base class sees the release, so a signal it sends from there
        // carries the first state's id. The momentary form needs at least two states.
        SetIndex(0);
        break;
      default:
        break;
    }
  }
  return PegButton::HandleMessage(message);
}

// ---- toggle button ----------------------------------------------------------------------------

QVToggleButton::QVToggleButton(const PegRect& rect, const QVDropDownItem* states, uint16_t button_style,
                               bool always_latch)
    : PegBitmapButton(rect, states[0].bitmap, states[0].id, button_style, kTypeToolbarButton, false),
      states_(states),
      always_latch_(always_latch ? 1 : 0) {}

void QVToggleButton::SetIndex(int32_t index) {
  index_ = index;
  ShowState(this, states_, index);
}

void QVToggleButton::Next() { SetIndex(NextIndex(states_, index_)); }

PegMessage* QVToggleButton::SendSignal(uint8_t signal) {
  Next();
  return PegThing::SendSignal(signal);
}

int32_t QVToggleButton::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgPointerUp) return PegButton::HandleMessage(message);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // With always_latch_ a click on a latched button leaves it latched; otherwise each release flips
  // the latch.
  SetLatched(always_latch_ != 0 || !IsLatched());
  const int32_t result = PegButton::HandleMessage(message);
  // The look follows the latch: pressed while latched, released when a
  // click has just unlatched it.
  if (IsLatched()) {
    style |= kButtonPressed;
  } else {
    style &= static_cast<uint16_t>(~kButtonPressed);
  }
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
  // Sent last, when latch and look already agree with the signal.
  CheckSendSignal(IsLatched() ? 9 : 10);
  if (screen != nullptr) screen->EndDraw();
  return result;
}
