// QVAutoFitDialog: a dialog of rows of prompt and control followed by OK and
// Cancel, sized to its contents. Its controls live in a QVPositioningWindow
// over its client area: every child added to the dialog goes there.
#pragma once

#include <cstdint>

#include "framework/dialogs/qv_dialog.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_thing.h"

class QVAutoFitDialog : public QVDialog, public QVValidatingThing {
 public:
  QVAutoFitDialog(const PegRect& rect, const char* title, int32_t keyboard_mode);
  QVAutoFitDialog(const char* title, int32_t keyboard_mode);
  // In landscape every size class but 0 takes keyboard mode 2.
  QVAutoFitDialog(QVDialogSize size, const char* title, int32_t keyboard_mode);

  void AddChild(PegThing* child, bool redraw = true) override;
  void AddChildToEnd(PegThing* child, bool redraw = true) override;

  QVPositioningWindow* Positioning() const { return positioning_; }

 private:
  void SetUpPositioning();

  QVPositioningWindow* positioning_ = nullptr;
};
