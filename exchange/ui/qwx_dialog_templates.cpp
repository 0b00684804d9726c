/*
 * Looks up the generated table kExchangeDialogControls by dialog id, where the row with control 0
 * holds the caption and the other rows, in table order, are the controls.
 */
#include "exchange/ui/qwx_dialog_templates.h"

namespace {

#include "exchange/generated/exchange_dialogs.inc"

}  // namespace

std::vector<QWXDialogControl> QWXDialogTemplate(int dialog) {
  std::vector<QWXDialogControl> controls;
  for (const QWXDialogControl& control : kExchangeDialogControls)
    if (control.dialog == dialog && control.control != 0) controls.push_back(control);
  return controls;
}

std::string QWXDialogCaption(int dialog) {
  for (const QWXDialogControl& control : kExchangeDialogControls)
    if (control.dialog == dialog && control.control == 0) return control.text;
  return std::string();
}
