// The tangent graph: kind 1 of the graph view (IADiffCalcGraphModule). It
// shows f, the points D (graph-tool point 0) and E (point 1), the secant
// through them (graph entry 1) and, when switched on, the tangent at the
// active point, which is the one the left and right keys and the pen move.
// With E fixed only D moves. Its points live in the four point variables,
// which it stores after every move and tells the page window of (3330).
#pragma once

#include <cstdint>

namespace diffcalc {

class IADiffCalcGraphModule;

// The label bitmaps "D" and "E": 11 rows of 10 pixels, one bit a pixel, the
// leftmost pixel in bit 9.
inline constexpr int32_t kLabelWidth = 10, kLabelHeight = 11;
struct TangentLabelBitmap {
  uint16_t width = kLabelWidth, height = kLabelHeight;
  const uint16_t* rows = nullptr;
};
const TangentLabelBitmap& TangentLabel(int32_t point);

// The picture drawn again: the secant updated (the engine replots), the
// tangent at the active point when shown, the guide lines between D and E,
// the points with their labels. The first error code, 0 on success.
int32_t RedrawTangentPicture(IADiffCalcGraphModule* module, bool replot);
// One trace step of the active point by the key (608 left, 609 right): the
// picture redrawn, the points stored and the page window told. False when
// nothing moved (E fixed and active, or a step out of the View Window).
bool StepActivePoint(IADiffCalcGraphModule* module, uint16_t key);
// Which points lie under the pen (screen point): bit 0 D, bit 1 E.
uint32_t PointsUnderPen(IADiffCalcGraphModule* module, int32_t x, int32_t y);
// The screen point of a graph-tool point's pixel (for tests and the pen).
void PointOnScreen(IADiffCalcGraphModule* module, int32_t point, int32_t* x, int32_t* y);

}  // namespace diffcalc
