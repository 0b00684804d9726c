/*
 * Converts between decimal world coordinates and 16-bit canvas pixels, holding the view as two
 * scales and an origin. Setting a rectangle computes the scales first, then anchors one world
 * point to a pixel to get the origin, and last reads worldRect back from the client corners
 * through the inverse mapping, so worldRect agrees with the scales and origin once a setter has
 * finished. Going to pixels rounds and may saturate; going back is plain decimal arithmetic.
 */
#include "plot/framework/tz_world_window.h"

#include "framework/canvas/tz_window.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/framework/plot_numbers.h"

namespace {

// Added before the truncation to a pixel: 0.6 becomes 1, 0.55 stays 0.
const OBCD& PixelOffset() {
  // Negative positions get the same offset, so −0.5 truncates to 0 and pixel −1 begins only near
  // −1.41.
  static const OBCD x = PlotDecimal("0.4090909090909");
  return x;
}

OBCD Int16Decimal(int16_t v) { return ObcdFromInt(v); }

bool NearlyEqual(const OBCD& a, const OBCD& b) { return ObcdLess(ObcdAbs(ObcdMinus(a, b)), PlotTolerance()); }

}  // namespace

int16_t SaturatedPixel(const OBCD& v) {
  if (!PlotIsFinite(v)) return ObcdLess(v, 32767) ? static_cast<int16_t>(-32768) : static_cast<int16_t>(32767);
  OBCD whole = v;
  BcdIntPart(&whole);
  // Both limits are tested on the decimal, so the cast at the end sees only values that fit.
  if (!ObcdLess(whole, 32767)) return 32767;
  if (ObcdLess(whole, -32768)) return -32768;
  return static_cast<int16_t>(ObcdToIntClamped(whole));
}

TZWorldWindow::TZWorldWindow(TZWindow* window, const OBCDRect& world, bool equalScales)
    : canvas(window), worldRect(OBCDRect::Empty()) {
  if (equalScales) {
    // The two scales must differ here: equal ones could let SetWorldRectEqualScales take its shift
    // path, which needs a scale already computed.
    xPixelsPerUnit = ObcdFromInt(1);
    yPixelsPerUnit = ObcdZero();
    SetWorldRectEqualScales(world, 0);
  } else {
    SetWorldRectStretched(world);
  }
  if (canvas != nullptr) canvas->feedbackInvert = 1;
  fineSampling = 0;
}

PegRect TZWorldWindow::ClientRect() const { return canvas != nullptr ? canvas->client : PegRect{}; }

// The setters receive worldRect by reference and also overwrite it, so they must finish reading
// their argument before they assign.
void TZWorldWindow::UpdateMapping(uint32_t, bool equalScales) {
  SetWorldRect(worldRect, equalScales);
  OnMappingChanged();
}

void TZWorldWindow::SetWorldRect(const OBCDRect& rect, bool equalScales) {
  if (equalScales)
    SetWorldRectEqualScales(rect, 0);
  else
    SetWorldRectStretched(rect);
}

QVSegment TZWorldWindow::WorldSegmentToScreen(const OBCDSegment& s) {
  const QVPoint a = WorldToScreen(s.start);
  const QVPoint b = WorldToScreen(s.end);
  return QVSegment(a.Packed(), b.Packed());
}

QVRect TZWorldWindow::WorldRectToScreen(const OBCDRect& r) {
  const QVPoint a = WorldToScreen(r.TopLeft());
  const QVPoint b = WorldToScreen(r.BottomRight());
  QVRect out;
  out.FromPointsOrdered(a.Packed(), b.Packed());
  return out;
}

// The offset is added after y changes sign, so both axes round alike in pixels. With scales 10 and
// 5 and origin (−10, 10), the point (−0.04, 0) gives 99.6 and 50, then pixel (100, 50). overflowed
// is only set here, so a caller clears it before the conversions it wants to check.
QVPoint TZWorldWindow::WorldToScreen(const OBCDPoint& p) {
  OBCD dx = ObcdMultiply(ObcdMinus(p.x, origin.x), xPixelsPerUnit);
  OBCD dy = ObcdNegate(ObcdMultiply(ObcdMinus(p.y, origin.y), yPixelsPerUnit));
  dx = ObcdPlus(dx, PixelOffset());
  dy = ObcdPlus(dy, PixelOffset());
  const QVPoint out(SaturatedPixel(dx), SaturatedPixel(dy));
  if (out.x == 32767 || out.x == -32768 || out.y == 32767 || out.y == -32768) overflowed = 1;
  return out;
}

OBCDSegment TZWorldWindow::ScreenSegmentToWorld(const QVSegment& s) {
  return OBCDSegment(ScreenToWorld(QVPoint::FromPacked(s.start)), ScreenToWorld(QVPoint::FromPacked(s.end)));
}

OBCDRect TZWorldWindow::ScreenRectToWorld(const QVRect& r) {
  return OBCDRect(ScreenToWorld(QVPoint(r.left, r.bottom)), ScreenToWorld(QVPoint(r.right, r.top)));
}

OBCDPoint TZWorldWindow::ScreenToWorld(const QVPoint& p) {
  return DecimalPixelToWorld(OBCDPoint(Int16Decimal(p.x), Int16Decimal(p.y)));
}

OBCDPoint TZWorldWindow::DecimalPixelToWorld(const OBCDPoint& pixel) const {
  return OBCDPoint(ObcdPlus(ObcdDivide(pixel.x, xPixelsPerUnit), origin.x),
                   ObcdPlus(ObcdDivide(ObcdNegate(pixel.y), yPixelsPerUnit), origin.y));
}

OBCDRect TZWorldWindow::DecimalPixelRectToWorld(const OBCDRect& pixels) const {
  return OBCDRect(DecimalPixelToWorld(OBCDPoint(pixels.xmin, pixels.ymin)),
                  DecimalPixelToWorld(OBCDPoint(pixels.xmax, pixels.ymax)));
}

void TZWorldWindow::AnchorAtPixel(const OBCDPoint& world, const QVPoint& pixel) {
  AnchorAtDecimalPixel(world, OBCDPoint(Int16Decimal(pixel.x), Int16Decimal(pixel.y)));
}

// Solves the mapping for the origin, so both scales must already be set and nonzero. With scales
// 10 and 5, world (1, 2) on pixel (20, 30) gives origin (−1, 8). worldRect is not updated.
void TZWorldWindow::AnchorAtDecimalPixel(const OBCDPoint& world, const OBCDPoint& pixel) {
  origin = OBCDPoint(ObcdMinus(world.x, ObcdDivide(pixel.x, xPixelsPerUnit)),
                     ObcdMinus(world.y, ObcdDivide(ObcdNegate(pixel.y), yPixelsPerUnit)));
}

namespace {

QVRect ClientAsQVRect(const PegRect& c) { return QVRect(c.left, c.top, c.right, c.bottom); }

}  // namespace

void TZWorldWindow::SetWorldRectStretched(const OBCDRect& r) {
  BcdEngineModeScope builtin;
  const PegRect c = ClientRect();
  // The width is right − left without adding one, so xmin and xmax fall on the edge pixels
  // themselves.
  xPixelsPerUnit = ObcdDivide(Int16Decimal(static_cast<int16_t>(c.right - c.left)), ObcdMinus(r.xmax, r.xmin));
  yPixelsPerUnit = ObcdDivide(Int16Decimal(static_cast<int16_t>(c.bottom - c.top)), ObcdMinus(r.ymax, r.ymin));
  AnchorAtPixel(r.TopLeft(), QVPoint(c.left, c.top));
  worldRect = ScreenRectToWorld(ClientAsQVRect(c));
  worldRect.NormalizeDigits();
}

void TZWorldWindow::SetWorldRectEqualScales(const OBCDRect& r, uint8_t keepScale) {
  BcdEngineModeScope builtin;
  const PegRect c = ClientRect();
  // With keepScale the size of r is ignored and only its top left corner counts.
  bool shiftOnly = keepScale != 0;
  if (!shiftOnly)
    shiftOnly = ObcdEqual(xPixelsPerUnit, yPixelsPerUnit) &&
                NearlyEqual(ObcdMinus(worldRect.xmax, worldRect.xmin), ObcdMinus(r.xmax, r.xmin)) &&
                NearlyEqual(ObcdMinus(worldRect.ymax, worldRect.ymin), ObcdMinus(r.ymax, r.ymin));
  if (!shiftOnly) {
    const OBCD s = ObcdDivide(Int16Decimal(static_cast<int16_t>(c.right - c.left)), ObcdMinus(r.xmax, r.xmin));
    xPixelsPerUnit = s;
    yPixelsPerUnit = s;
    const OBCD half = PlotHalf();
    // Decimal centres keep the half pixel of an odd width. For a 200 by 100 client and a square
    // from −10 to 10, the scale is 10, (0, 0) lands on (100, 50), and y runs from −5 to 5.
    const OBCDPoint pixelCentre(ObcdMultiply(ObcdPlus(Int16Decimal(c.left), Int16Decimal(c.right)), half),
                                ObcdMultiply(ObcdPlus(Int16Decimal(c.top), Int16Decimal(c.bottom)), half));
    const OBCDPoint worldCentre(ObcdMultiply(ObcdPlus(r.xmin, r.xmax), half),
                                ObcdMultiply(ObcdPlus(r.ymax, r.ymin), half));
    AnchorAtDecimalPixel(worldCentre, pixelCentre);
    const OBCDRect shown = ScreenRectToWorld(ClientAsQVRect(c));
    // A view too narrow to tell its edges apart keeps the old rectangle.
    if (!ObcdEqual(shown.xmin, shown.xmax)) worldRect = shown;
    return;
  }
  // Returning here keeps the origin and the stored digits exactly as they are when the corner has
  // not moved.
  if (NearlyEqual(worldRect.xmin, r.xmin) && NearlyEqual(worldRect.ymax, r.ymax)) return;
  AnchorAtPixel(r.TopLeft(), QVPoint(c.left, c.top));
  worldRect = ScreenRectToWorld(ClientAsQVRect(c));
}

void TZWorldWindow::CentreToPixelSize(const QVRect& size) {
  BcdEngineModeScope builtin;
  const QVRect s = WorldRectToScreen(worldRect);
  // Half the surplus is cut from each side: 201 pixels shown and a picture of 101 give 50. A
  // larger picture makes this negative and widens the view.
  const OBCD dx = ObcdDivideByInt(ObcdFromInt((s.right - s.left + 1) - (size.right - size.left + 1)), 2);
  const OBCD dy = ObcdDivideByInt(ObcdFromInt((s.bottom - s.top + 1) - (size.bottom - size.top + 1)), 2);
  // Decimal pixel positions in OBCDRect layout: (left, top) and (right, bottom).
  const OBCDRect pixels(ObcdPlus(Int16Decimal(s.left), dx), ObcdPlus(Int16Decimal(s.top), dy),
                        ObcdMinus(Int16Decimal(s.right), dx), ObcdMinus(Int16Decimal(s.bottom), dy));
  OBCDRect world = DecimalPixelRectToWorld(pixels);
  world.NormalizeDigits();
  SetWorldRectStretched(world);
}

// Only the x scale enters, so on a stretched mapping the radius does not fit the y axis.
int32_t TZWorldWindow::RadiusToPixels(const OBCD& r) const {
  return ObcdToIntClamped(ObcdCeilValue(ObcdMultiply(r, xPixelsPerUnit)));
}
