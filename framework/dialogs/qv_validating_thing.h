// QVValidatingThing: the second base of the dialogs that check their controls
// before OK may close them. It asks each control to validate itself with the
// kit's validate request (type 53, the control's id as data word; answer 0
// valid, 134 refused and already reported, else a calculator error code),
// gives a refusing control the focus and shows the error of a code.
#pragma once

#include <cstdint>

class PegThing;

// The validate request and the answer of a control that has already told
// the user why it refuses.
constexpr uint16_t kMsgValidateRequest = 53;
constexpr uint32_t kValidateRefused = 134;

class QVValidatingThing {
 public:
  // owner_window: the window whose children ValidateAll asks.
  explicit QVValidatingThing(PegThing* owner_window);
  virtual ~QVValidatingThing() = default;
  QVValidatingThing(const QVValidatingThing&) = delete;
  QVValidatingThing& operator=(const QVValidatingThing&) = delete;

  // 0 without an owner window, a control, or for a control with id 0.
  // Asks the delegate's ValidateValue, then (when that answers 0) this
  // object's own; a refusal focuses the control and shows the error unless
  // the answer is 134. Returns the answer.
  virtual uint32_t ValidateControl(PegThing* control);
  // Sends the control the validate request synchronously; its 16-bit answer.
  // 0 for a null control or id 0.
  virtual int16_t ValidateValue(uint16_t id, PegThing* control);
  // ValidateControl of each child of the owner window, first to last; the
  // first nonzero answer, 0 when all pass.
  virtual uint32_t ValidateAll();

  QVValidatingThing* delegate;
  PegThing* owner_window;
};

// The same test and report for one window with a nonzero id (used by pages
// that are no dialogs).
uint32_t ValidateWindow(PegThing* window);
