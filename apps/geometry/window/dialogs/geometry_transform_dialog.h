// GeometryModuleWindow's transformation dialog base: an auto-fit dialog that
// puts the caret into the first entry of its first math field when it is
// shown, so that a matrix or vector can be typed at once.
#pragma once

#include "framework/dialogs/qv_auto_fit_dialog.h"

namespace geomapp {

class QVAutoTransformDialog : public QVAutoFitDialog {
 public:
  using QVAutoFitDialog::QVAutoFitDialog;
  int32_t HandleMessage(const PegMessage& message) override;

  // The first math field (not owned; a child of the dialog), or null.
  PegThing* firstField = nullptr;
};

// The key that moves the caret into a matrix's first entry.
constexpr uint16_t kFirstEntryKey = 609;

}  // namespace geomapp
