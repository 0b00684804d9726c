// The plain conic object: its value and state, images, copies, bounds,
// measures, marks, the parameter range of a point moving on it and the
// stream form. Drawing and filling are in gellipse_draw.cpp.
#include "geometry/objects/gellipse.h"

#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/conic_computations.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/curve_values.h"
#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

constexpr int32_t kEllipseMessage = 1167;
constexpr int32_t kSnapToEllipseMessage = 1241;
// Object versions from 3 on carry the conic kind after the six numbers.
constexpr uint16_t kFirstVersionWithKind = 3;
// The branch offsets of the hyperbola parameter.
constexpr int32_t kHyperbolaBranchOffset = 3;

// One thousandth of a unit, used by HasSameGeometry as the limit for two conics to count as equal.
OBCD SameGeometryTolerance() { return ObcdDivideByInt(GeometryOne(), 1000); }

OBCDPoint Mapped(const OBCDTransform& m, const OBCD& x, const OBCD& y) {
  return OBCDTransform::ApplyToPoint(m, OBCDPoint(x, y));
}

}  // namespace

// The cast also accepts classes derived from gellipse and turns a null object into false. A circle
// is refused here, whereas ConicOfObject converts it. With a null out the call is a mere type
// test.
bool ConicValueOf(const gobject* conic, OBCDEllipse* out) {
  const auto* e = dynamic_cast<const gellipse*>(conic);
  if (e == nullptr) return false;
  if (out != nullptr) *out = e->conic;
  return true;
}

gellipse::gellipse() = default;

gellipse::gellipse(const OBCDEllipse& value) : conic(value) {}

// A new value also sets the unlinked state, as ApplyTransform and SwapState do; assigning conic
// directly would skip that.
void gellipse::SetConic(const OBCDEllipse& value) {
  conic = value;
  SetUnlinked(true);
}

// ---- state and stream ---------------------------------------------------------------

void gellipse::SaveState() {
  savedConic = conic;
  gobject::SaveState();
}

// The current and the saved value change places, so a second call brings back the first state. The
// base class has to swap its own part in the same call, or value and flags would come from
// different moments.
int gellipse::SwapState() {
  const OBCDEllipse held = conic;
  conic = savedConic;
  savedConic = held;
  gobject::SwapState();
  SetUnlinked(true);
  return 0;
}

// The order is centre, end1, end2, each as x then y, followed by the kind; Read depends on exactly
// this sequence.
int gellipse::Write(QVWriteFile& file) {
  gobject::Write(file);
  for (const OBCDPoint* p : {&conic.centre, &conic.end1, &conic.end2}) {
    file.WriteOBCD(p->x);
    file.WriteOBCD(p->y);
  }
  file.WriteU32(conic.flag);
  return 1;
}

int gellipse::Read(QVReadFile& file) {
  gobject::Read(file);
  OBCDPoint p[3];
  for (OBCDPoint& q : p) {
    file.ReadOBCD(&q.x);
    file.ReadOBCD(&q.y);
  }
  // A version 2 file ends after the six numbers, so reading a kind there would consume data of
  // whatever follows. The constructor gets 0 instead.
  const uint32_t kind = file.Version() >= kFirstVersionWithKind ? file.ReadU32() : 0;
  conic = OBCDEllipse(p[0], p[1], p[2], kind);
  return 1;
}

// ---- copies and images --------------------------------------------------------------

void gellipse::RegisterPart(constraint_engine* engine, gobject* part) {
  // With an engine the part is entered through it; without one the part has to attach itself.
  if (engine != nullptr) engine->Register(part);
  else part->Attach();
}

gobject* gellipse::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  return FinishClone(Duplicate(), target);
}

gobject* gellipse::Duplicate() { return new gellipse(conic); }

bool gellipse::GetConstruction(construction** out, bool make) { return ChooseConicConstruction(this, out, make); }

// The kind is noted first because the transform can alter it. If it differs afterwards, or no
// conic is left, the object loses its defined flag; a transform that keeps the kind does not set
// the flag again.
void gellipse::ApplyTransform(const OBCDTransform& t) {
  const uint32_t before = conic.flag;
  conic.ApplyTransform(t);
  SetUnlinked(true);
  if (conic.flag != before || conic.flag == kConicNone)
    displayFlags &= static_cast<uint16_t>(~gdisplay::kDefined);
}

// The image is written into the target and this conic stays as it is. A target that is not a
// gellipse is left unchanged.
void gellipse::ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t) {
  auto* e = dynamic_cast<gellipse*>(target);
  if (e == nullptr) return;
  e->SetConic(OBCDEllipse::Transformed(inverse ? t.Inverse() : t, conic));
}

// The type code is checked before the static cast, so that only the two ellipse classes are read
// as gellipse. Circles are converted to a conic first, which lets an ellipse be compared with or
// copied from a circle. On false, out is not written.
bool gellipse::ConicOfObject(gobject* other, OBCDEllipse* out) {
  if (other == nullptr) return false;
  const uint32_t code = other->GetTypeCode();
  if (code == gtype::kEllipse || code == gtype::kEllipse3Points) {
    *out = static_cast<gellipse*>(other)->conic;
    return true;
  }
  if (code == gtype::kBasicCircle || code == gtype::kCircle) {
    *out = OBCDEllipse::FromCircle(other->GetCircle());
    return true;
  }
  return false;
}

bool gellipse::HasSameGeometry(gobject* other) {
  OBCDEllipse value;
  // The order matters: value holds something to compare only after ConicOfObject has succeeded.
  return ConicOfObject(other, &value) && conic.IsClose(value, SameGeometryTolerance());
}

void gellipse::CopyValueFrom(gobject* other) {
  OBCDEllipse value;
  if (ConicOfObject(other, &value)) SetConic(value);
}

// The central conic counts as the same kind here, although ConicOfObject gives no value for its
// code; CopyValueFrom then leaves this conic as it was.
bool gellipse::IsSameKind(gobject* other) {
  if (other == nullptr) return false;
  const uint32_t code = other->GetTypeCode();
  return code == gtype::kEllipse || code == gtype::kEllipse3Points || code == gtype::kBasicCircle ||
         code == gtype::kCircle || code == gtype::kCentralConic;
}

QVString gellipse::GetName() const { return QVString(shell::MessageTextOr(kEllipseMessage, "Ellipse")); }

QVString gellipse::GetSnapLabel() const {
  return QVString(shell::MessageTextOr(kSnapToEllipseMessage, "Snap to Ellipse"));
}

// ---- the curve ------------------------------------------------------------------------

OBCDPoint gellipse::PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) {
  OBCDPoint p;
  conic.PointAt(&p, t);
  if (out != nullptr) *out = p;
  return p;
}

// The parameter is taken from the projected point q, not from the given one, so it and the
// returned point describe the same place on the curve.
OBCDPoint gellipse::NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) {
  OBCDPoint q;
  conic.ProjectPoint(&q, near);
  if (parameter != nullptr) conic.ParameterOf(parameter, q);
  if (out != nullptr) *out = q;
  return q;
}

// The point is replaced by its projection in place. The second argument is ignored, which is why
// GetTangentLine can pass null.
bool gellipse::MoveOntoCurve(OBCDPoint* point, OBCD*) {
  if (point == nullptr) return false;
  OBCDPoint q;
  conic.ProjectPoint(&q, *point);
  *point = q;
  return true;
}

// The normal is half the gradient of ax² + by² + 2cxy + 2dx + 2ey + f. It belongs to a tangent
// only at a point of the curve, hence the projection first. For x² + y² = 25 at (3, 4) it is (3,
// 4), normalized to (0.6, 0.8), and the line is 0.6x + 0.8y = 5.
bool gellipse::GetTangentLine(OBCDLine* out, const OBCDPoint& at) {
  OBCDPoint q = at;
  MoveOntoCurve(&q, nullptr);
  OBCD a, b, c, d, e, f;
  conic.GetCoefficients(&a, &b, &c, &d, &e, &f);
  OBCDPoint n(ObcdPlus(ObcdPlus(ObcdMultiply(a, q.x), ObcdMultiply(c, q.y)), d),
              ObcdPlus(ObcdPlus(ObcdMultiply(c, q.x), ObcdMultiply(b, q.y)), e));
  n.Normalize();
  if (out != nullptr) *out = OBCDLine(n, q);
  return true;
}

// Setting one partial derivative to zero gives a line that meets the conic at its extreme points.
// For x² + 4y² = 4 the first line is x = 0 with y = ±1, the second y = 0 with x = ±2, so the box
// spans 4 by 2. A curve such as x² - y² = 1 misses the first line and has no bounds; out is then
// not written.
bool gellipse::GetBounds(OBCDRect& out, int32_t) {
  OBCD a, b, c, d, e, f;
  conic.GetCoefficients(&a, &b, &c, &d, &e, &f);
  OBCDMatrix3 q;
  conic.GetConicMatrix(&q);
  OBCDPoint p1, p2;
  int32_t status = 0;
  // The points with a horizontal tangent, then those with a vertical one.
  if (IntersectLineConic(q, OBCDLine(a, c, d), &p1, &p2, &status) < 2 || status != 0) return false;
  // The heights are saved because the next intersection overwrites p1 and p2.
  const OBCD y1 = p1.y, y2 = p2.y;
  if (IntersectLineConic(q, OBCDLine(c, b, e), &p1, &p2, &status) < 2 || status != 0) return false;
  out = OBCDRect(OBCDPoint(p1.x, y1), OBCDPoint(p2.x, y2));
  return true;
}

bool gellipse::IntersectsRect(const OBCDRect& rect, int32_t) { return rect.IsCrossedByConic(conic); }

bool gellipse::OverlapsRect(const OBCDRect& rect) { return rect.IsCrossedByConic(conic); }

// ---- measures ------------------------------------------------------------------------

void gellipse::GetSemiAxes(OBCD* a, OBCD* b) const {
  // The images of (1, 0) and (0, 1) are the ends of the two half axes, so their distances from the
  // centre are the lengths. They come in either order: distances 3 and 5 give a = 5 and b = 3.
  const OBCDTransform& m = CanonicalMap();
  const OBCD d1 = OBCDPoint::Distance(conic.centre, Mapped(m, GeometryOne(), GeometryZero()));
  const OBCD d2 = OBCDPoint::Distance(conic.centre, Mapped(m, GeometryZero(), GeometryOne()));
  const bool firstLarger = ObcdGreater(d1, d2);
  if (a != nullptr) *a = firstLarger ? d1 : d2;
  if (b != nullptr) *b = firstLarger ? d2 : d1;
}

OBCD gellipse::Area() const {
  OBCD a, b;
  GetSemiAxes(&a, &b);
  return ObcdMultiply(ObcdMultiply(GeometryPi(), a), b);
}

// This is the approximation 2π·√((a² + b²) / 2), exact for a circle and slightly too large
// otherwise: for 4 and 3 it gives about 22.21, while the true length is about 22.10.
OBCD gellipse::Perimeter() const {
  OBCD a, b;
  GetSemiAxes(&a, &b);
  const OBCD mean = ObcdDivideByInt(ObcdPlus(ObcdMultiply(a, a), ObcdMultiply(b, b)), 2);
  return ObcdMultiply(GeometryTwoPi(), ObcdSqrt(mean));
}

// Ellipse and hyperbola may replace each other, a parabola only another parabola. A conic of
// another kind matches nothing, not even its own kind.
bool gellipse::HasCompatibleKind(const OBCDEllipse& other) const {
  if (conic.flag == kConicEllipse || conic.flag == kConicHyperbola)
    return other.flag == kConicEllipse || other.flag == kConicHyperbola;
  if (conic.flag == kConicParabola) return other.flag == kConicParabola;
  return false;
}

// ---- parameter ranges ---------------------------------------------------------------------

bool gellipse::QuarterRange(const OBCDRect& rect, const OBCDTransform& map, OBCD* s0, OBCD* s1) {
  // The inverse map takes the rectangle into the curve's own coordinates, where the quarter is x =
  // cosh s, y = sinh s with s from 0.
  return QuarterRangeOfBox(OBCDTransform::ApplyToRect(map.Inverse(), rect), s0, s1);
}

// Both coordinates must reach the quarter; if either range fails, s0 and s1 are not written.
bool gellipse::QuarterRangeOfBox(const OBCDRect& box, OBCD* s0, OBCD* s1) {
  OBCD x0, x1, y0, y1;
  if (!QuarterXRange(box.xmin, box.xmax, &x0, &x1) || !QuarterYRange(box.ymin, box.ymax, &y0, &y1)) return false;
  CoverRanges(x0, x1, y0, y1, s0, s1);
  return true;
}

// On the quarter x is at least 1, so a box ending before that misses it, and a smaller xmin is
// raised to s = 0 because acosh is undefined below 1. From 0.5 to 2 the range is 0 to about 1.317.
bool gellipse::QuarterXRange(const OBCD& xmin, const OBCD& xmax, OBCD* lo, OBCD* hi) {
  const OBCD one = ObcdPlus(GeometryOne(), GeometryTolerance());
  if (ObcdLess(xmax, one)) return false;
  *lo = ObcdLess(xmin, one) ? GeometryZero() : ObcdAcosh(xmin);
  *hi = ObcdAcosh(xmax);
  return true;
}

// The same for y = sinh s, which starts at 0: from -1 to 2 the range is 0 to about 1.444.
bool gellipse::QuarterYRange(const OBCD& ymin, const OBCD& ymax, OBCD* lo, OBCD* hi) {
  if (ObcdLess(ymax, GeometryTolerance())) return false;
  *lo = ObcdLess(ymin, GeometryTolerance()) ? GeometryZero() : ObcdAsinh(ymin);
  *hi = ObcdAsinh(ymax);
  return true;
}

// The result spans both ranges instead of their overlap, so it may reach beyond the box. The
// ranges 0 to 1.317 and 0 to 1.444 give 0 to 1.444.
void gellipse::CoverRanges(const OBCD& x0, const OBCD& x1, const OBCD& y0, const OBCD& y1, OBCD* s0, OBCD* s1) {
  *s0 = ObcdLess(y0, x0) ? y0 : x0;
  *s1 = ObcdGreater(y1, x1) ? y1 : x1;
}

bool gellipse::HalfParabolaRange(const OBCDRect& rect, const OBCDTransform& map, OBCD* s0, OBCD* s1) {
  return HalfParabolaRangeOfBox(OBCDTransform::ApplyToRect(map.Inverse(), rect), s0, s1);
}

// Here the half curve is x = s, y = s² with s from 0. A box with x from -1 to 2 and y from 1 to 9
// gives 0 to 2 and 1 to 3, which together span 0 to 3. The early returns also keep negative values
// away from the square roots.
bool gellipse::HalfParabolaRangeOfBox(const OBCDRect& box, OBCD* s0, OBCD* s1) {
  if (ObcdLess(box.xmax, GeometryTolerance())) return false;
  OBCD lo = ObcdLess(box.xmin, GeometryTolerance()) ? GeometryZero() : box.xmin;
  OBCD hi = box.xmax;
  if (ObcdLess(box.ymax, GeometryTolerance())) return false;
  const OBCD t0 = ObcdLess(box.ymin, GeometryTolerance()) ? GeometryZero() : ObcdSqrt(box.ymin);
  const OBCD t1 = ObcdSqrt(box.ymax);
  if (ObcdLess(t0, lo)) lo = t0;
  if (ObcdGreater(t1, hi)) hi = t1;
  *s0 = lo;
  *s1 = hi;
  return true;
}

void gellipse::GetParameterRange(const OBCDRect& view, const OBCDPoint& near, OBCD* lo, OBCD* hi) const {
  if (conic.flag == kConicEllipse) {
    *lo = GeometryZero();
    *hi = GeometryOne();
    return;
  }
  // For a conic of no known kind lo and hi keep what the caller put there.
  if (conic.flag != kConicHyperbola && conic.flag != kConicParabola) return;
  const OBCDTransform& m = CanonicalMap();
  const bool hyperbola = conic.flag == kConicHyperbola;
  OBCDTransform upper = m;
  bool left = false;
  if (hyperbola) {
    // The side of the y axis on which near falls, in the curve's own coordinates, selects the
    // branch. The left one is then mirrored, so that the range helpers only have to deal with the
    // right one.
    left = ObcdLess(OBCDTransform::ApplyToPoint(m.Inverse(), near).x, GeometryZero());
    if (left) upper = OBCDTransform::Compose(m, OBCDTransform::ReflectionInYAxis());
  }
  // The other half is the mirror image of the first: a hyperbola branch is symmetric about the x
  // axis, the parabola about the y axis.
  const OBCDTransform lower =
      OBCDTransform::Compose(upper, hyperbola ? OBCDTransform::ReflectionInXAxis() : OBCDTransform::ReflectionInYAxis());
  OBCD a0, a1, b0, b1;
  const bool r1 = hyperbola ? QuarterRange(view, upper, &a0, &a1) : HalfParabolaRange(view, upper, &a0, &a1);
  const bool r2 = hyperbola ? QuarterRange(view, lower, &b0, &b1) : HalfParabolaRange(view, lower, &b0, &b1);
  // Parameters on the lower half are negative, so its range is negated and its ends change places.
  // With 0.2 to 1.3 above and 0.1 to 0.9 below, the whole is -0.9 to 1.3, and the lower half alone
  // is -0.9 to -0.1. If the view meets neither half, -1 to 1 is used.
  if (r1 && r2) {
    *lo = ObcdNegate(b1);
    *hi = a1;
  } else if (r2) {
    *lo = ObcdNegate(b1);
    *hi = ObcdNegate(b0);
  } else if (r1) {
    *lo = a0;
    *hi = a1;
  } else {
    *lo = ObcdFromInt(-1);
    *hi = GeometryOne();
  }
  if (hyperbola) {
    // The shift tells the branches apart: -0.9 to 1.3 becomes 2.1 to 4.3 on the right branch and
    // -3.9 to -1.7 on the left.
    const int32_t shift = left ? -kHyperbolaBranchOffset : kHyperbolaBranchOffset;
    *lo = ObcdPlusInt(*lo, shift);
    *hi = ObcdPlusInt(*hi, shift);
  }
}
