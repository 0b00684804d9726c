// The sheet's Options dialog (scroll bars on or off, the move after EXE)
// and the chart style and colour dialogs the charts run through the
// framework's "Style Settings" and "Color Settings".
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/dialogs/qv_style_samples.h"

class PegComboBox;

struct SheetOptions {
  bool scrollBars = true;
  // 0 no move, 1 down, 2 right.
  uint32_t cursorMovement = 1;
};

class SheetFormatOptionsDialog : public QVAutoFitDialog {
 public:
  SheetFormatOptionsDialog(const SheetOptions& initial, SheetOptions* result);
  int32_t HandleMessage(const PegMessage& message) override;
  PegComboBox* scrollBars = nullptr;
  PegComboBox* cursorMovement = nullptr;

 private:
  // The choices stored as soon as a combo box changes.
  void Store();
  SheetOptions* result_;
};

// The options as the dialog leaves them (stored on every change; Cancel
// keeps what was changed before it).
bool RunFormatOptionsDialog(SheetOptions* options);

// Style Settings on the record: 0 when cancelled, else bit 0 when the
// record's character colour kind is not 3 and bit 1 when its area colour
// kind is not 3.
uint32_t RunStyleDialog(QVStyleRecord* record);
// Color Settings on the colour: 1 when confirmed.
uint32_t RunColorDialog(QVStyleColor* colour);
