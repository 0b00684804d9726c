#include "apps/program/prog_param_field.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/input_state.h"

ProgParamField::ProgParamField(const PegRect& rect, uint16_t style, uint16_t max_length)
    : PegString(rect, "", 0, style, max_length) {}

ProgParamField::~ProgParamField() = default;

void ProgParamField::Keep() {
  kept_ = std::make_unique<PegStringInputState>(this);
  const char* text = DataGet();
  kept_text_ = text != nullptr ? text : "";
}

void ProgParamField::PutBack() {
  if (kept_ == nullptr) return;
  const char* text = DataGet();
  if (kept_text_ == (text != nullptr ? text : "")) kept_->Restore();
  kept_.reset();
}

int32_t ProgParamField::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgLoseFocus:
    case kMsgHide:
      // The focus leaves the field, or the loader is taken off the screen
      // for a window shown in its place.
      if (IsCurrent()) Keep();
      return PegString::HandleMessage(message);
    case kMsgGainFocus: {
      // Activated again while it holds the focus: its state is the user's.
      if (kept_ == nullptr && IsCurrent()) Keep();
      const int32_t result = PegString::HandleMessage(message);
      // A tap on the field itself is the user choosing anew: the kit's
      // first tap selects the whole text.
      PegPresentationManager* manager = PegGetPresentationManager();
      if (manager != nullptr && manager->PrimaryPointerPressed() &&
          outer.ContainsPoint(manager->LastPointerPoint())) {
        kept_.reset();
      } else {
        PutBack();
      }
      return result;
    }
    default: return PegString::HandleMessage(message);
  }
}
