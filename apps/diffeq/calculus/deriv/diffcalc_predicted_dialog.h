// IADiffCalcGraphDialog ("Predicted Function"): the Deriv page's guess of
// f'. An explanation, one row "y" (preset from "iadcdete") and OK and
// Cancel; OK checks the typed function (graphable, a function of x,
// defined at 1) and stores it as "iadcdete". A refusal or a failed store
// keeps the dialog open and the old guess.
#pragma once

#include <cstdint>
#include <cstdio>

#include "framework/dialogs/qv_auto_fit_dialog.h"

class PegThing;
namespace rows {
class QVEquationLineControl;
class ValidatingPositioningWindow;
}  // namespace rows

namespace diffcalc {

class IADiffCalcGraphDialog : public QVAutoFitDialog {
 public:
  IADiffCalcGraphDialog();

  int32_t HandleMessage(const PegMessage& message) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override;

  // The checks and the store of OK: 0, or the code shown (the dialog stays).
  int32_t Confirm();

  rows::QVEquationLineControl* row = nullptr;
  rows::ValidatingPositioningWindow* rowsWindow = nullptr;
};

// The dialog run modally: its result (1002 for OK).
int32_t RunPredictedFunctionDialog();
// `dialog Predicted Function`, the row in the rows' text form and `focus ROW
// FIELD`; false for another dialog.
bool DumpPredictedFunctionDialog(PegThing* dialog, std::FILE* out);

}  // namespace diffcalc
