// Labels beside a world point: the text rectangle for each label position,
// the automatic positions (inward, away from the centre, along a ray) and
// the text primitives.
#include "framework/canvas/tz_window.h"
#include "geometry/math/geometry_constants.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

// Measures the text, moves the anchor's pixel outward by the gap, then sets the box against the
// moved point so that the text grows away from the anchor. For example, an anchor at pixel (100,
// 50), text 30 by 10 and gap 4 with kLabelRight give x = 104, left 104, top 50 - 5 = 45, so the
// rectangle is (104, 45, 134, 55).
QVRect TZWorldWindow::LabelRect(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap) {
  int32_t w = 0, h = 0;
  MeasureText(text, &w, &h, nullptr);
  const QVPoint p = WorldToScreen(anchor);
  // Has to be resolved before the table lookup, because the automatic code is not a row of
  // kOffset.
  if (position == kLabelAutomatic) position = AutoLabelPosition(anchor);
  // One row per position code, as x and y steps of the gap. The rows must stay in the order of the
  // codes; diagonal positions move by the full gap on both axes.
  static constexpr int8_t kOffset[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  QVRect out(0, 0, 0, 0);
  // An unknown code yields the zero rectangle and keeps the index inside the table.
  if (position < 0 || position > 7) return out;
  const int32_t x = p.x + kOffset[position][0] * gap, y = p.y + kOffset[position][1] * gap;
  int32_t l = 0, t = 0;
  switch (position) {
    case kLabelAbove: l = x - w / 2, t = y - h; break;
    case kLabelRight: l = x, t = y - h / 2; break;
    case kLabelBelow: l = x - w / 2, t = y; break;
    case kLabelLeft: l = x - w, t = y - h / 2; break;
    case kLabelAboveLeft: l = x - w, t = y - h; break;
    case kLabelAboveRight: l = x, t = y - h; break;
    case kLabelBelowLeft: l = x - w, t = y; break;
    default: l = x, t = y; break;
  }
  out.SetClamped(l, t, l + w, t + h);
  return out;
}

void TZWorldWindow::DrawLabelWith(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap,
                                  uint16_t colour, bool opaque) {
  const QVRect rect = LabelRect(anchor, text, position, gap);
  // Only a label wholly outside the client rectangle is dropped; one that is cut by its edge is
  // still drawn.
  if (!canvas->client.Overlaps(rect)) return;
  if (opaque)
    DrawTextOpaqueAt(rect, text, colour);
  else
    DrawTextAt(rect, text, colour);
}

void TZWorldWindow::DrawLabel(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap,
                              uint16_t colour, uint32_t, uint32_t) {
  DrawLabelWith(anchor, text, position, gap, colour, false);
}

void TZWorldWindow::DrawLabelOpaque(const OBCDPoint& anchor, const QVString& text, int32_t position, int32_t gap,
                                    uint16_t colour, uint32_t, uint32_t) {
  DrawLabelWith(anchor, text, position, gap, colour, true);
}

void TZWorldWindow::DrawPointLabel(const OBCDPoint& p, const QVString& text, int32_t gap, uint16_t colour) {
  DrawLabel(p, text, PointLabelPosition(p), gap, colour, 0, 0);
}

// Points the label towards the inside of the window, with the outer quarters of the x range using
// the diagonal positions. For x from -10 to 10 the limits are -5 and 5, so a point at x = -7 in
// the upper half gets below right. A point exactly on a limit belongs to the middle, and one
// exactly at half height counts as upper.
int32_t TZWorldWindow::AutoLabelPosition(const OBCDPoint& p) const {
  const OBCD cy = ObcdMultiply(ObcdPlus(worldRect.ymax, worldRect.ymin), PlotHalf());
  static const OBCD quarter = PlotDecimal("0.25"), threeQuarters = PlotDecimal("0.75");
  const OBCD xq1 = ObcdPlus(ObcdMultiply(quarter, worldRect.xmax), ObcdMultiply(threeQuarters, worldRect.xmin));
  const OBCD xq3 = ObcdPlus(ObcdMultiply(threeQuarters, worldRect.xmax), ObcdMultiply(quarter, worldRect.xmin));
  const bool lower = ObcdLess(p.y, cy) != 0;
  if (ObcdLess(p.x, xq1)) return lower ? kLabelAboveRight : kLabelBelowRight;
  if (ObcdGreater(p.x, xq3)) return lower ? kLabelAboveLeft : kLabelBelowLeft;
  return lower ? kLabelAbove : kLabelBelow;
}

// The opposite choice to AutoLabelPosition: the label goes to the outer side of the point. Both
// tests are false at the centre, which therefore gets above right.
int32_t TZWorldWindow::PointLabelPosition(const OBCDPoint& p) const {
  const OBCD cx = ObcdMultiply(ObcdPlus(worldRect.xmax, worldRect.xmin), PlotHalf());
  const OBCD cy = ObcdMultiply(ObcdPlus(worldRect.ymax, worldRect.ymin), PlotHalf());
  // Within 1e-10 of the centre counts as on it.
  const bool left = ObcdLess(p.x, cx) && !ObcdIsNearlyZero(ObcdMinus(p.x, cx));
  const bool below = ObcdLess(p.y, cy) && !ObcdIsNearlyZero(ObcdMinus(p.y, cy));
  if (left) return below ? kLabelBelowLeft : kLabelAboveLeft;
  return below ? kLabelBelowRight : kLabelAboveRight;
}

int32_t TZWorldWindow::LabelPositionForAngle(const OBCD& angle) {
  static constexpr int32_t kByOctant[8] = {kLabelRight, kLabelAboveRight, kLabelAbove, kLabelAboveLeft,
                                           kLabelLeft,  kLabelBelowLeft,  kLabelBelow, kLabelBelowRight};
  // A non-finite angle has no octant, so it is answered before the reduction and the integer
  // conversion.
  if (!PlotIsFinite(angle)) return kLabelRight;
  // Angles outside [0, 2π) are reduced into it first.
  OBCD a = angle;
  // Subtracts whole turns, rounded down so that negative angles come out positive: -0.5 has floor
  // -1 and becomes about 5.78, which is 7.36 eighths of a turn, octant 7, below right.
  if (ObcdLess(a, 0) || !ObcdLess(a, GeometryTwoPi()))
    a = ObcdMinus(a, ObcdMultiply(GeometryTwoPi(), ObcdFloorValue(ObcdDivide(a, GeometryTwoPi()))));
  const OBCD quarterPi = ObcdDivideByInt(GeometryHalfPi(), 2);
  // The remainder wraps a quotient of 8, possible through decimal rounding close to a full turn,
  // back to octant 0.
  int32_t k = ObcdToIntClamped(ObcdDivide(a, quarterPi)) % 8;
  if (k < 0) k += 8;
  return kByOctant[k];
}

void TZWorldWindow::TextInRect(const QVRect& rect, const QVString& text, uint16_t fore, uint16_t back,
                               uint8_t flags) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // Only the top left corner positions the text; the rectangle's right and bottom edges do not
  // limit it.
  screen->DrawText(canvas, PegPackPoint(rect.left, rect.top), text.Text(), PegColor{fore, back, flags}, nullptr);
}

void TZWorldWindow::DrawTextAt(const QVRect& rect, const QVString& text, uint16_t colour) {
  TextInRect(rect, text, colour, 0xFFFF, 0);
}

void TZWorldWindow::DrawTextOpaqueAt(const QVRect& rect, const QVString& text, uint16_t colour) {
  TextInRect(rect, text, colour, 0xFFFF, kColorFill);
}

// The colour takes the background's place here, so the fill flag is needed for it to appear behind
// the 0xFFFF text.
void TZWorldWindow::DrawTextInvertedAt(const QVRect& rect, const QVString& text, uint16_t colour) {
  TextInRect(rect, text, 0xFFFF, colour, kColorFill);
}
