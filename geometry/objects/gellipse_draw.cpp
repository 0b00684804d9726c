// How a conic is drawn, filled and marked: the ellipse as 36 chords between
// 37 points of its canonical circle (thickened by shifted copies), the
// hyperbola as four quarter branches and the parabola as two halves, each
// sampled over the parameters the view needs, and the line pair as two
// lines across the view.
#include <array>
#include <cstring>

#include "framework/canvas/tz_window.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"

namespace {

constexpr int kEllipsePoints = 37;
constexpr int32_t kBranchSegments = 16;
constexpr uint32_t kConicMarkStyle = 3;

OBCDPoint Mapped(const OBCDTransform& m, const OBCD& x, const OBCD& y) {
  return OBCDTransform::ApplyToPoint(m, OBCDPoint(x, y));
}

void SetViewPen(TZWorldWindow* view, int32_t width) {
  if (view->canvas != nullptr) view->canvas->LineWidth = static_cast<uint8_t>(width);
}

int32_t ViewPen(const TZWorldWindow* view) { return view->canvas != nullptr ? view->canvas->LineWidth : 1; }

// Every chord between consecutive screen points shifted by d pixels across
// and down, where the shifted ends stay at non-negative coordinates.
void DrawShiftedChords(TZWorldWindow* view, const QVPoint* points, uint16_t colour, int count, int16_t d) {
  for (int i = 0; i < 2 * count; ++i) {
    const QVPoint& p = points[i];
    const QVPoint& q = points[i + 1];
    if (p.x + d >= 0 && q.x + d >= 0)
      view->DrawScreenSegmentPoints(QVPoint(static_cast<int16_t>(p.x + d), p.y),
                                    QVPoint(static_cast<int16_t>(q.x + d), q.y), colour);
    if (p.y + d >= 0 && q.y + d >= 0)
      view->DrawScreenSegmentPoints(QVPoint(p.x, static_cast<int16_t>(p.y + d)),
                                    QVPoint(q.x, static_cast<int16_t>(q.y + d)), colour);
  }
}

// The k + 1 points of a curve sampled at even steps of [u, v], mapped by m
// after the signs (sx, sy) are applied, and joined; the sampler gives the
// canonical point of step j. Each point is taken to the screen once.
template <typename Sampler>
void DrawSampled(TZWorldWindow* view, const OBCDTransform& m, int sx, int sy, const OBCD& u, const OBCD& v,
                 int32_t k, uint16_t colour, Sampler sampler) {
  if (!ObcdGreater(ObcdMinus(v, u), GeometryZero())) return;
  const OBCD step = ObcdDivideByInt(ObcdMinus(v, u), k);
  sampler.Start(u, step);
  QVPoint previous;
  for (int32_t j = 0; j <= k; ++j) {
    OBCD x, y;
    sampler.At(j == k ? v : ObcdPlus(u, ObcdTimesInt(step, j)), &x, &y);
    const QVPoint p = view->WorldToScreen(Mapped(m, sx < 0 ? ObcdNegate(x) : x, sy < 0 ? ObcdNegate(y) : y));
    if (j > 0) view->DrawThickScreenSegment(QVSegment(previous.Packed(), p.Packed()), colour);
    previous = p;
  }
}

// The view in the canonical frame of m, reflected by the signs: the box of
// m composed with the reflections is the base box with its edges negated.
OBCDRect Reflected(const OBCDRect& box, int sx, int sy) {
  OBCDRect r = box;
  if (sx < 0) {
    r.xmin = ObcdNegate(box.xmax);
    r.xmax = ObcdNegate(box.xmin);
  }
  if (sy < 0) {
    r.ymin = ObcdNegate(box.ymax);
    r.ymax = ObcdNegate(box.ymin);
  }
  return r;
}

struct HyperbolaSampler {
  OBCD c{}, sh{}, stepC{}, stepS{};
  void Start(const OBCD& u, const OBCD& step) {
    // Most quarters start at the vertex, s = 0.
    const bool vertex = ObcdIsZero(u);
    c = vertex ? GeometryOne() : ObcdCosh(u);
    sh = vertex ? GeometryZero() : ObcdSinh(u);
    stepC = ObcdCosh(step);
    stepS = ObcdSinh(step);
  }
  void At(const OBCD&, OBCD* x, OBCD* y) {
    *x = c;
    *y = sh;
    const OBCD nextC = ObcdPlus(ObcdMultiply(c, stepC), ObcdMultiply(sh, stepS));
    sh = ObcdPlus(ObcdMultiply(sh, stepC), ObcdMultiply(c, stepS));
    c = nextC;
  }
};

struct ParabolaSampler {
  void Start(const OBCD&, const OBCD&) {}
  void At(const OBCD& s, OBCD* x, OBCD* y) {
    *x = s;
    *y = ObcdMultiply(s, s);
  }
};

}  // namespace

int32_t gellipse::PenWidth() const {
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  return (style == 0 ? 1 : static_cast<int32_t>(style)) + (IsMarked() ? 2 : 0);
}

void gellipse::SetPenWidth(TZWorldWindow* view) const { SetViewPen(view, PenWidth()); }

// (1, 0) turned 0, 1, … 36 times by π/18: the same for every ellipse, so
// made once.
const OBCDPoint* UnitCirclePoints() {
  static const std::array<OBCDPoint, kEllipsePoints> points = [] {
    std::array<OBCDPoint, kEllipsePoints> q;
    const OBCDTransform turn = OBCDTransform::Rotation(ObcdDivideByInt(GeometryPi(), 18));
    q[0] = OBCDPoint(GeometryOne(), GeometryZero());
    for (int i = 1; i < kEllipsePoints; ++i) q[i] = OBCDTransform::ApplyToPoint(turn, q[i - 1]);
    return q;
  }();
  return points.data();
}

const OBCDTransform& gellipse::CanonicalMap() const {
  if (!mapValid_ || std::memcmp(&mappedValue_, &conic, sizeof conic) != 0) {
    conic.GetCanonicalTransform(&map_);
    mappedValue_ = conic;
    mapValid_ = true;
    pointsValid_ = false;
  }
  return map_;
}

const OBCDPoint* gellipse::EllipsePoints() const {
  const OBCDTransform& m = CanonicalMap();
  if (!pointsValid_) {
    const OBCDPoint* unit = UnitCirclePoints();
    for (int i = 0; i < kEllipsePoints; ++i) points_[i] = OBCDTransform::ApplyToPoint(m, unit[i]);
    pointsValid_ = true;
    pixelsValid_ = false;
  }
  return points_;
}

const uint32_t* gellipse::EllipsePixels(TZWorldWindow* view) const {
  const OBCDPoint* points = EllipsePoints();
  const OBCD mapping[4] = {view->origin.x, view->origin.y, view->xPixelsPerUnit, view->yPixelsPerUnit};
  if (!pixelsValid_ || pixelView_ != view || std::memcmp(pixelMapping_, mapping, sizeof mapping) != 0) {
    const uint8_t before = view->overflowed;
    view->overflowed = 0;
    for (int i = 0; i < kEllipsePoints; ++i) pixels_[i] = view->WorldToScreen(points[i]).Packed();
    pixelsOverflowed_ = view->overflowed != 0;
    view->overflowed = static_cast<uint8_t>(before | view->overflowed);
    pixelView_ = view;
    std::memcpy(pixelMapping_, mapping, sizeof mapping);
    pixelsValid_ = true;
  } else if (pixelsOverflowed_) {
    view->overflowed = 1;
  }
  return pixels_;
}

void gellipse::Draw(TZWorldWindow* view) { DrawConic(view, 1, attrB); }

void gellipse::DrawConic(TZWorldWindow* view, int32_t labelMode, uint16_t colour) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  SetPenWidth(view);
  switch (conic.flag) {
    case kConicEllipse: DrawEllipse(view, labelMode, colour); break;
    case kConicHyperbola: DrawHyperbola(view, colour); break;
    case kConicParabola: DrawParabola(view, colour); break;
    case kConicLinePair: DrawLinePair(view, colour); break;
    default: break;
  }
  SetViewPen(view, 1);
}

void gellipse::DrawEllipse(TZWorldWindow* view, int32_t labelMode, uint16_t colour) {
  const int32_t width = ViewPen(view);
  const OBCDPoint* points = EllipsePoints();
  bool visible = false;
  for (int i = 0; i < kEllipsePoints && !visible; ++i) visible = view->worldRect.ContainsXY(points[i].x, points[i].y);
  const uint32_t* pixels = EllipsePixels(view);
  QVPoint screen[kEllipsePoints];
  for (int i = 0; i < kEllipsePoints; ++i) screen[i] = QVPoint::FromPacked(pixels[i]);
  if (!visible || view->overflowed != 0) return;
  SetViewPen(view, 1);
  for (int i = 0; i + 1 < kEllipsePoints; ++i) view->DrawScreenSegmentPoints(screen[i], screen[i + 1], colour);
  constexpr int kChordPairs = (kEllipsePoints - 1) / 2;
  if (width > 5) {
    DrawShiftedChords(view, screen, colour, kChordPairs, -3);
    DrawShiftedChords(view, screen, colour, kChordPairs, 3);
  }
  if (width > 3) {
    DrawShiftedChords(view, screen, colour, kChordPairs, -2);
    DrawShiftedChords(view, screen, colour, kChordPairs, 2);
  }
  if (width > 1) {
    DrawShiftedChords(view, screen, colour, kChordPairs, -1);
    DrawShiftedChords(view, screen, colour, kChordPairs, 1);
  }
  SetViewPen(view, 1);
  if (!(displayFlags & gdisplay::kLabel)) return;
  OBCDPoint anchor = conic.centre;
  if (labelMode == 0) {
    const OBCDTransform& m = CanonicalMap();
    const OBCDPoint v1 = Mapped(m, GeometryOne(), GeometryZero());
    const OBCDPoint v2 = Mapped(m, GeometryZero(), GeometryOne());
    const bool second = ObcdGreater(OBCDPoint::Distance(v2, conic.centre), OBCDPoint::Distance(v1, conic.centre));
    anchor = Midpoint(conic.centre, second ? v2 : v1);
  }
  view->DrawLabel(anchor, GetNameString(), kLabelAbove, 0, attrA, 0, 0);
}

void gellipse::DrawHyperbola(TZWorldWindow* view, uint16_t colour) {
  const OBCDTransform& m = CanonicalMap();
  const OBCDRect box = OBCDTransform::ApplyToRect(m.Inverse(), view->worldRect);
  // The four quarters: m, then composed with a reflection in the x axis,
  // then also in the y axis, then in the x axis again.
  // Two quarters share each x half and each y half of their ranges, so
  // each half is worked out once: index 0 unreflected, 1 reflected.
  const OBCDRect reflected = Reflected(box, -1, -1);
  struct Half {
    OBCD lo{}, hi{};
    bool ok = false;
  } x[2], y[2];
  x[0].ok = QuarterXRange(box.xmin, box.xmax, &x[0].lo, &x[0].hi);
  x[1].ok = QuarterXRange(reflected.xmin, reflected.xmax, &x[1].lo, &x[1].hi);
  y[0].ok = QuarterYRange(box.ymin, box.ymax, &y[0].lo, &y[0].hi);
  y[1].ok = QuarterYRange(reflected.ymin, reflected.ymax, &y[1].lo, &y[1].hi);
  constexpr int kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (const auto& sign : kSigns) {
    const Half& hx = x[sign[0] < 0 ? 1 : 0];
    const Half& hy = y[sign[1] < 0 ? 1 : 0];
    if (!hx.ok || !hy.ok) continue;
    OBCD s0, s1;
    CoverRanges(hx.lo, hx.hi, hy.lo, hy.hi, &s0, &s1);
    DrawSampled(view, m, sign[0], sign[1], s0, s1, kBranchSegments, colour, HyperbolaSampler());
  }
  if (displayFlags & gdisplay::kLabel) view->DrawLabel(conic.centre, GetNameString(), kLabelAbove, 0, attrA, 0, 0);
}

void gellipse::DrawParabola(TZWorldWindow* view, uint16_t colour) {
  const int32_t first = ViewPen(view) > 3 ? 8 : 4;
  const OBCDTransform& m = CanonicalMap();
  const OBCDRect box = OBCDTransform::ApplyToRect(m.Inverse(), view->worldRect);
  // The half s ≥ 0, then the half reflected in the y axis.
  for (int sx : {1, -1}) {
    OBCD s0, s1;
    if (!HalfParabolaRangeOfBox(Reflected(box, sx, 1), &s0, &s1)) continue;
    // Near the vertex the curve bends most: that part gets its own segments.
    if (ObcdLess(s0, GeometryOne()) && ObcdGreater(s1, ObcdFromInt(5))) {
      DrawSampled(view, m, sx, 1, s0, GeometryOne(), first, colour, ParabolaSampler());
      s0 = GeometryOne();
    }
    DrawSampled(view, m, sx, 1, s0, s1, kBranchSegments, colour, ParabolaSampler());
  }
  if (displayFlags & gdisplay::kLabel)
    view->DrawLabel(Midpoint(conic.centre, conic.end1), GetNameString(), kLabelAbove, 0, attrA, 0, 0);
}

void gellipse::DrawLinePair(TZWorldWindow* view, uint16_t colour) {
  for (const OBCDPoint* end : {&conic.end1, &conic.end2}) {
    OBCDLine l;
    LineThroughPoints(&l, conic.centre, *end, OBCDPoint(GeometryOne(), GeometryZero()));
    view->DrawLineThrough(l.a, l.b, l.c, colour);
  }
}

void gellipse::DrawFill(TZWorldWindow* view) {
  // Only a defined, shown ellipse is filled: the hyperbola and the parabola
  // have no inside, and the line pair and the no-curve kind no ellipse.
  if (view == nullptr || !IsDefined() || !IsShown() || conic.flag != kConicEllipse) return;
  view->FillConvertedPolygon(EllipsePixels(view), kEllipsePoints, attrC, attrD);
}

void gellipse::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  if (conic.flag == kConicLinePair) {
    for (const OBCDPoint* end : {&conic.end1, &conic.end2}) {
      OBCDLine l;
      LineThroughPoints(&l, conic.centre, *end, OBCDPoint(GeometryOne(), GeometryZero()));
      gline line(l);
      line.DrawMarked(view, highlight);
    }
    return;
  }
  OBCD xs[4], ys[4];
  switch (conic.flag) {
    case kConicEllipse: {
      const OBCD k = GeometryHalfSqrt2(), mk = ObcdNegate(GeometryHalfSqrt2());
      const OBCD x[4] = {k, mk, k, mk}, y[4] = {k, k, mk, mk};
      for (int i = 0; i < 4; ++i) xs[i] = x[i], ys[i] = y[i];
      break;
    }
    case kConicHyperbola: {
      const OBCD c = ObcdCosh(GeometryOne()), s = ObcdSinh(GeometryOne());
      const OBCD x[4] = {c, c, ObcdNegate(c), ObcdNegate(c)}, y[4] = {s, ObcdNegate(s), s, ObcdNegate(s)};
      for (int i = 0; i < 4; ++i) xs[i] = x[i], ys[i] = y[i];
      break;
    }
    case kConicParabola: {
      const OBCD half = ObcdDivideByInt(GeometryOne(), 2), quarter = ObcdDivideByInt(GeometryOne(), 4);
      const OBCD x[4] = {half, ObcdNegate(half), GeometryOne(), ObcdFromInt(-1)},
                 y[4] = {quarter, quarter, GeometryOne(), GeometryOne()};
      for (int i = 0; i < 4; ++i) xs[i] = x[i], ys[i] = y[i];
      break;
    }
    default: return;
  }
  const OBCDTransform& m = CanonicalMap();
  for (int i = 0; i < 4; ++i) {
    const OBCDPoint p = Mapped(m, xs[i], ys[i]);
    if (view->worldRect.Contains(p)) view->DrawPointStyle(p, highlight ? 1 : 0, kConicMarkStyle);
  }
}
