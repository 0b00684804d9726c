/*
 * Answers both clipboard requests from the held selection at each call, caching nothing; the
 * selection must not be null.
 */
#include "plot/charts/regression/selection_clipboard.h"

#include "mathobjects/linear_math_object.h"

void SingleGeometrySelectionClipboard::GetText(QVString& out) const { selection_.Get()->GetSummaryText(&out); }

void SingleGeometrySelectionClipboard::GetMathInput(QVCountedRef& out) const {
  LMORef object;
  selection_.Get()->GetValueMathObject(&object);
  out.Assign(object);
}
