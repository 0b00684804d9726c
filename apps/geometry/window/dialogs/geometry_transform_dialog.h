// GeometryModuleWindow's transformation dialog base: an auto-fit dialog that
// puts the caret into the first entry of its first math field when it is
// shown, so that a matrix or vector can be typed at once; EXE in a field
// moves to the next field, and in the last one confirms the dialog (OK).
#pragma once

#include "framework/dialogs/qv_auto_fit_dialog.h"

namespace geomapp {

class QVAutoTransformDialog : public QVAutoFitDialog {
 public:
  using QVAutoFitDialog::QVAutoFitDialog;
  int32_t HandleMessage(const PegMessage& message) override;

  // The first math field (not owned; a child of the dialog), or null.
  PegThing* firstField = nullptr;
  // The field EXE in the first one moves to (General Transform's
  // translation), or null: EXE in the last field is the dialog's OK.
  PegThing* nextField = nullptr;
};

// The ids of the fields' editors, with which they signal EXE.
constexpr uint16_t kTdFirstEditId = 1101;
constexpr uint16_t kTdLastEditId = 1102;

// The key that moves the caret into a matrix's first entry.
constexpr uint16_t kFirstEntryKey = 609;

}  // namespace geomapp
