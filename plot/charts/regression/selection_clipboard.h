// SingleGeometrySelectionClipboard: one selected chart object (a point, a
// series or a curve) on the clipboard, offered as text (format 0, the
// selection's default text) and as math input (format 1, its table or
// value object).
#pragma once

#include "framework/clipboard/qv_clipboard.h"
#include "geometry/objects/geometry_selection.h"

class SingleGeometrySelectionClipboard : public QVClipboard {
 public:
  // Holds the selection (one reference), released with the clipboard.
  explicit SingleGeometrySelectionClipboard(GeometrySelection* selection) : selection_(selection) {}

  using QVClipboard::GetText;
  bool HasFormat(int format) const override { return format == 0 || format == 1 || QVClipboard::HasFormat(format); }
  void GetText(QVString& out) const override;
  void GetMathInput(QVCountedRef& out) const override;

 private:
  GeometrySelectionRef selection_;
};
