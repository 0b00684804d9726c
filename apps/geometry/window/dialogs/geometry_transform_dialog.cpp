#include "apps/geometry/window/dialogs/geometry_transform_dialog.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"

namespace geomapp {

int32_t QVAutoTransformDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kTdFirstEditId, kSignalClicked) && nextField != nullptr) {
    PegThing* editor = nextField->RedirectsFocus() != 0 && nextField->GetFocusTarget() != nullptr
                           ? nextField->GetFocusTarget()
                           : nextField;
    PegSetFocus(editor);
    // The caret into the first entry, as for the first field.
    PegMessage key(kMsgKey, editor);
    key.SetKey(kFirstEntryKey);
    editor->HandleMessage(key);
    return 0;
  }
  if (message.type == PegSignalType(kTdFirstEditId, kSignalClicked) ||
      message.type == PegSignalType(kTdLastEditId, kSignalClicked)) {
    PressAcceptButton();
    return 0;
  }
  if (message.type != kMsgShow) return QVAutoFitDialog::HandleMessage(message);
  const int32_t result = QVAutoFitDialog::HandleMessage(message);
  if (firstField != nullptr) {
    firstField->HandleMessage(PegMessage(kMsgGainFocus, firstField));
    // The key goes to the field's editor (a field that hands its focus on).
    PegThing* editor = firstField->RedirectsFocus() != 0 && firstField->GetFocusTarget() != nullptr
                           ? firstField->GetFocusTarget()
                           : firstField;
    // Queued: it is read once the dialog is shown and laid out.
    PegMessage key(kMsgKey, editor);
    key.SetKey(kFirstEntryKey);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(key);
    else editor->HandleMessage(key);
  }
  return result;
}

}  // namespace geomapp
