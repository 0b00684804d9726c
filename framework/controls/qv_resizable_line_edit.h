// QVResizableLineEdit: a line edit that places its copy and paste buttons and
// its text area again whenever it is resized, not only when it is shown, so
// that dialogs that stretch their fields keep the buttons at the right end.
#pragma once

#include "framework/controls/qv_line_edit.h"

class QVResizableLineEdit : public QVLineEdit {
 public:
  using QVLineEdit::QVLineEdit;

  // Takes the new outer rectangle and lays out buttons and text again.
  void Resize(const PegRect& rect) override;
};
