/*
 * Lets the base dialog handle the show message first, then gives the first field the focus and a
 * first key, so that entry starts there; other messages go straight to the base.
 */
#include "apps/geometry/window/geometry_transform_dialog.h"

#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"

namespace geomapp {

int32_t QVAutoTransformDialog::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgShow) return QVAutoFitDialog::HandleMessage(message);
  const int32_t result = QVAutoFitDialog::HandleMessage(message);
  if (firstField != nullptr) {
    firstField->HandleMessage(PegMessage(kMsgGainFocus, firstField));
    PegMessage key(kMsgKey, firstField);
    key.SetKey(kFirstEntryKey);
    firstField->HandleMessage(key);
  }
  return result;
}

}  // namespace geomapp
