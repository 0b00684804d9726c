/*
 * Carries a validation round from a window to its controls and back. The request is synchronous,
 * and the first nonzero answer ends the round, may move the focus and may open an error box. The
 * delegate starts as the object itself and can be replaced to put another check in front.
 */
#include "framework/dialogs/qv_validating_thing.h"

#include "framework/dialogs/calc_error_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_thing.h"

namespace {

// A refusal: the control gets the focus when it is not on the focus chain,
// and a code the control has not reported itself is shown.
void ReportRefusal(PegThing* control, int32_t answer) {
  if (!control->IsCurrent()) PegSetFocus(control);
  if (answer != static_cast<int32_t>(kValidateRefused)) GetCalcErrorMessage(answer);
}

int16_t AskControl(uint16_t id, PegThing* control) {
  if (control == nullptr || id == 0) return 0;
  PegMessage request(kMsgValidateRequest, control);
  request.iData = id;
  return static_cast<int16_t>(control->HandleMessage(request));
}

}  // namespace

QVValidatingThing::QVValidatingThing(PegThing* owner) : delegate(this), owner_window(owner) {}

int16_t QVValidatingThing::ValidateValue(uint16_t id, PegThing* control) { return AskControl(id, control); }

uint32_t QVValidatingThing::ValidateControl(PegThing* control) {
  if (owner_window == nullptr || control == nullptr || control->id == 0) return 0;
  int32_t answer = delegate != nullptr ? delegate->ValidateValue(control->id, control) : 0;
  // With the default delegate a valid control is asked twice, so its Validate must give the same
  // result when repeated.
  if (answer == 0) answer = ValidateValue(control->id, control);
  if (answer == 0) return 0;
  ReportRefusal(control, answer);
  return static_cast<uint32_t>(answer);
}

uint32_t QVValidatingThing::ValidateAll() {
  if (owner_window == nullptr) return 0;
  for (PegThing* child = owner_window->first_child; child != nullptr;) {
    // Read before the child is asked, so the walk does not depend on the child's link after its
    // own code has run.
    PegThing* following = child->next;
    if (const uint32_t answer = ValidateControl(child); answer != 0) return answer;
    child = following;
  }
  return 0;
}

uint32_t ValidateWindow(PegThing* window) {
  if (window == nullptr || window->id == 0) return 0;
  const int32_t answer = AskControl(window->id, window);
  if (answer == 0) return 0;
  ReportRefusal(window, answer);
  return static_cast<uint32_t>(answer);
}
