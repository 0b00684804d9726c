// SheetDialog: the auto-fitting dialog of the sheet's range commands. While
// one is open the application's alpha toolbar shows its character strip
// (switched back when the dialog goes, unless it showed the strip already),
// and a pointer over the toolbar is taken so that the strip can be used
// while the dialog is modal. The toolbar belongs to the application: it
// installs what the dialogs ask of it (SheetDialogToolbar); without it the
// dialogs leave the toolbar alone.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/qv_geometry.h"

struct SheetDialogToolbarServices {
  // The toolbar exists and shows its pages (not its character strip).
  bool (*showsPages)() = nullptr;
  // Shows the character strip (true) or the pages again (false).
  void (*showStrip)(bool strip) = nullptr;
  // The toolbar still exists.
  bool (*exists)() = nullptr;
  // The point lies in the frame's toolbar area.
  bool (*contains)(QVPoint point) = nullptr;
};
SheetDialogToolbarServices& SheetDialogToolbar();

// The OK button's result.
inline constexpr uint16_t kSheetDialogOk = 1002;

class SheetDialog : public QVAutoFitDialog {
 public:
  SheetDialog(QVDialogSize size, const char* title, int32_t keyboardMode);
  ~SheetDialog() override;
  bool AcceptsPointerAt(QVPoint point) override;
  bool ShowsStrip() const { return stripShown_ != 0; }

 private:
  uint8_t stripShown_ = 0;
};

// The dialog run modally: true when it was confirmed with OK. The dialog
// is destroyed afterwards; read its values in its ValidateAll.
bool RunSheetDialogModal(PegWindow* dialog);
// A message text, or the fallback when the language table has none.
const char* SheetText(int32_t id, const char* fallback);
