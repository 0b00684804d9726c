// PositioningWindow: the scrolling container of a vertical stack of rows.
// When a row reports a new height (message 3848) every row below it moves by
// the same amount, so the rows keep touching; the scroll bar follows and the
// focused math input stays in view. It passes the focus keys to the shared
// focus movement, shows any rectangle a descendant asks to see (message 59)
// and answers a dialog's validation query (message 53) by asking its rows.
// The rows are the children that take the focus, ordered by their top edge.
// ValidatingPositioningWindow is the dialogs' variant, also a validating
// thing that has no owner (its own operations answer 0).
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_validating_thing.h"
#include "framework/qv_window.h"

namespace rows {

class PositioningWindow : public QVWindow {
 public:
  // style 1 in the editors, 2 in the dialogs; the users remove status 0x40
  // and set the vertical scroll mode.
  PositioningWindow(const PegRect& rect, uint16_t style) : QVWindow(rect, style) {}

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  // The rows below the changed one move so that the next one starts at its
  // bottom edge; the scroll bar is brought up to date.
  void MoveRowsBelow(PegThing* changed);
};

class ValidatingPositioningWindow : public PositioningWindow, public QVValidatingThing {
 public:
  ValidatingPositioningWindow(const PegRect& rect, uint16_t style)
      : PositioningWindow(rect, style), QVValidatingThing(nullptr) {}
};

}  // namespace rows
