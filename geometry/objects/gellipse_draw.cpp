// How a conic is drawn, filled and marked: the ellipse as 36 chords between
// 37 points of its canonical circle (thickened by shifted copies), the
// hyperbola as four quarter branches and the parabola as two halves, each
// sampled over the parameters the view needs, and the line pair as two
// lines across the view.
#include "framework/tz_window.h"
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

// The points m (x(s), y(s)) at k + 1 even steps of [u, v], joined.
template <typename Curve>
void DrawSampled(TZWorldWindow* view, const OBCDTransform& m, const OBCD& u, const OBCD& v, int32_t k,
                 uint16_t colour, Curve curve) {
  if (!ObcdGreater(ObcdMinus(v, u), GeometryZero())) return;
  const OBCD step = ObcdDivideByInt(ObcdMinus(v, u), k);
  OBCDPoint previous;
  for (int32_t j = 0; j <= k; ++j) {
    const OBCD s = j == k ? v : ObcdPlus(u, ObcdTimesInt(step, j));
    OBCD x, y;
    curve(s, &x, &y);
    const OBCDPoint p = Mapped(m, x, y);
    if (j > 0) view->DrawSegment(previous, p, colour);
    previous = p;
  }
}

void HyperbolaPoint(const OBCD& s, OBCD* x, OBCD* y) {
  *x = ObcdCosh(s);
  *y = ObcdSinh(s);
}

void ParabolaPoint(const OBCD& s, OBCD* x, OBCD* y) {
  *x = s;
  *y = ObcdMultiply(s, s);
}

}  // namespace

int32_t gellipse::PenWidth() const {
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  return (style == 0 ? 1 : static_cast<int32_t>(style)) + (IsMarked() ? 2 : 0);
}

void gellipse::SetPenWidth(TZWorldWindow* view) const { SetViewPen(view, PenWidth()); }

void gellipse::EllipsePoints(OBCDPoint points[37]) const {
  OBCDTransform m;
  conic.GetCanonicalTransform(&m);
  const OBCDTransform turn = OBCDTransform::Rotation(ObcdDivideByInt(GeometryPi(), 18));
  OBCDPoint q(GeometryOne(), GeometryZero());
  points[0] = OBCDTransform::ApplyToPoint(m, q);
  for (int i = 1; i < kEllipsePoints; ++i) {
    q = OBCDTransform::ApplyToPoint(turn, q);
    points[i] = OBCDTransform::ApplyToPoint(m, q);
  }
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
  OBCDPoint points[kEllipsePoints];
  EllipsePoints(points);
  bool visible = false;
  for (const OBCDPoint& p : points) visible = visible || view->worldRect.ContainsXY(p.x, p.y);
  QVPoint screen[kEllipsePoints];
  for (int i = 0; i < kEllipsePoints; ++i) screen[i] = view->WorldToScreen(points[i]);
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
    OBCDTransform m;
    conic.GetCanonicalTransform(&m);
    const OBCDPoint v1 = Mapped(m, GeometryOne(), GeometryZero());
    const OBCDPoint v2 = Mapped(m, GeometryZero(), GeometryOne());
    const bool second = ObcdGreater(OBCDPoint::Distance(v2, conic.centre), OBCDPoint::Distance(v1, conic.centre));
    anchor = Midpoint(conic.centre, second ? v2 : v1);
  }
  view->DrawLabel(anchor, GetNameString(), kLabelAbove, 0, attrA, 0, 0);
}

void gellipse::DrawHyperbola(TZWorldWindow* view, uint16_t colour) {
  OBCDTransform m;
  conic.GetCanonicalTransform(&m);
  OBCDTransform maps[4];
  maps[0] = m;
  maps[1] = OBCDTransform::Compose(maps[0], OBCDTransform::ReflectionInXAxis());
  maps[2] = OBCDTransform::Compose(maps[1], OBCDTransform::ReflectionInYAxis());
  maps[3] = OBCDTransform::Compose(maps[2], OBCDTransform::ReflectionInXAxis());
  for (const OBCDTransform& quarter : maps) {
    OBCD s0, s1;
    if (QuarterRange(view->worldRect, quarter, &s0, &s1))
      DrawSampled(view, quarter, s0, s1, kBranchSegments, colour, HyperbolaPoint);
  }
  if (displayFlags & gdisplay::kLabel) view->DrawLabel(conic.centre, GetNameString(), kLabelAbove, 0, attrA, 0, 0);
}

void gellipse::DrawParabola(TZWorldWindow* view, uint16_t colour) {
  const int32_t first = ViewPen(view) > 3 ? 8 : 4;
  OBCDTransform m;
  conic.GetCanonicalTransform(&m);
  const OBCDTransform halves[2] = {m, OBCDTransform::Compose(m, OBCDTransform::ReflectionInYAxis())};
  for (const OBCDTransform& half : halves) {
    OBCD s0, s1;
    if (!HalfParabolaRange(view->worldRect, half, &s0, &s1)) continue;
    // Near the vertex the curve bends most: that part gets its own segments.
    if (ObcdLess(s0, GeometryOne()) && ObcdGreater(s1, ObcdFromInt(5))) {
      DrawSampled(view, half, s0, GeometryOne(), first, colour, ParabolaPoint);
      s0 = GeometryOne();
    }
    DrawSampled(view, half, s0, s1, kBranchSegments, colour, ParabolaPoint);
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
  OBCDPoint points[kEllipsePoints];
  EllipsePoints(points);
  view->FillWorldPolygon(points, kEllipsePoints, attrC, attrD);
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
  OBCDTransform m;
  conic.GetCanonicalTransform(&m);
  for (int i = 0; i < 4; ++i) {
    const OBCDPoint p = Mapped(m, xs[i], ys[i]);
    if (view->worldRect.Contains(p)) view->DrawPointStyle(p, highlight ? 1 : 0, kConicMarkStyle);
  }
}
