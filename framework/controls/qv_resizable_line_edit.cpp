/*
 * Makes each resize run the full layout, with outer set first.
 */
#include "framework/controls/qv_resizable_line_edit.h"

void QVResizableLineEdit::Resize(const PegRect& rect) {
  outer = rect;
  Layout();
}
