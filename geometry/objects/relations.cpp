/*
 * Holds the values carried by the relations between figure objects (distance, angle, direction,
 * radius, vector, index) and their storage. Each WriteFields has a ReadFields that takes the same
 * fields in the same order. Some constructors also set how many degrees the relation fixes. An
 * angle additionally keeps two orientation bits, which AngleOrientation works out from the lines
 * of both ends when the relation is made, and which are stored and reloaded rather than computed
 * again.
 */
#include "geometry/objects/relations.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/gline.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// A missing end counts as undefined, so callers need no null test of their own.
bool BothDefined(const gobject* a, const gobject* b) {
  return a != nullptr && b != nullptr && a->IsDefined() && b->IsDefined();
}

// The constraint type of the line family.
constexpr uint32_t kLineCEType = 9;

bool IsLineCode(uint32_t code) { return code == gtype::kLine || code == gtype::kSegment; }

}  // namespace

// ---- gdistance --------------------------------------------------------------------

gdistance::gdistance(gobject* first, gobject* second, OBCD d) : edge(first, second), distance(d) {
  // Two parallel lines are fixed against each other in two ways.
  if (first != nullptr && second != nullptr && first->GetCEType() == kLineCEType &&
      second->GetCEType() == kLineCEType)
    SetDegrees(2);
}

bool gdistance::IsDefined() const { return BothDefined(a, b); }

// Sets the computed flag along with the value; IsDefined does not look at it and depends on the
// two ends alone.
void gdistance::SetValue(OBCD v) {
  distance = v;
  engineFlags |= gengine::kComputed;
}

// Measures the ends as they lie now and leaves the stored distance alone. A missing end or an
// unsupported pair gives zero, which cannot be told from a true distance of zero.
OBCD gdistance::MeasureDistance() const {
  if (a == nullptr || b == nullptr) return ObcdZero();
  const uint32_t ka = a->GetSubTypeCode();
  const uint32_t kb = b->GetSubTypeCode();
  if (ka == gtype::kPoint && kb == gtype::kPoint) return OBCDPoint::Distance(a->GetPoint(), b->GetPoint());
  // Normal · point + c is a distance only for a normal of unit length. With normal (0, 1), c = −3
  // and point (5, 1) it is 1 − 3 = −2, so 2 after the absolute value.
  if (ka == gtype::kPoint && IsLineCode(kb)) return ObcdAbs(OBCDPoint::DotPlus(b->GetLine().Normal(), a->GetPoint(), b->GetLine().c));
  if (kb == gtype::kPoint && IsLineCode(ka)) return ObcdAbs(OBCDPoint::DotPlus(a->GetLine().Normal(), b->GetPoint(), a->GetLine().c));
  if (IsLineCode(ka) && IsLineCode(kb)) {
    // Feet dropped from one common point lie on one perpendicular when the lines are parallel, so
    // their gap is the distance: y = 1 and y = 4 give (0, 1) and (0, 4), hence 3.
    const OBCDPoint origin(ObcdZero(), ObcdZero());
    OBCDPoint fa;
    OBCDPoint fb;
    FootOfPerpendicular(&fa, origin, a->GetLine());
    FootOfPerpendicular(&fb, origin, b->GetLine());
    return OBCDPoint::Distance(fa, fb);
  }
  return ObcdZero();
}

// Not effective with a distance of nearly zero or with a congruence object at either end.
bool gdistance::IsEffective() const {
  const auto isMark = [](const gobject* o) {
    return o != nullptr && (o->GetTypeCode() == gtype::kCongruence3 || o->GetTypeCode() == gtype::kCongruence4);
  };
  return !ObcdIsNearlyZero(distance) && !isMark(a) && !isMark(b);
}

void gdistance::WriteFields(QVWriteFile& file) { file.WriteOBCD(distance); }
void gdistance::ReadFields(QVReadFile& file) { file.ReadOBCD(&distance); }

// ---- gangle -------------------------------------------------------------------------

gangle::gangle(gobject* first, gobject* second, OBCD theta) : edge(first, second), angle(theta) {
  ComputeOrientation();
}

bool gangle::IsDefined() const { return BothDefined(a, b); }

void gangle::SetValue(OBCD v) {
  angle = v;
  engineFlags |= gengine::kComputed;
}

void gangle::ComputeOrientation() {
  // With an end missing, the orientation keeps its earlier value.
  if (a == nullptr || b == nullptr) return;
  // The bounds as the angle test has them (fourteen digits).
  OBCD halfPi = ObcdHalfPiValue();
  OBCD pi = ObcdPiValue();
  // Both bounds are included, so a right angle counts as obtuse here.
  const bool obtuse = ObcdGreaterOrEqual(angle, halfPi) && ObcdLessOrEqual(angle, pi);
  const bool segments = obtuse && a->GetTypeCode() == gtype::kSegment && b->GetTypeCode() == gtype::kSegment;
  uint32_t bit0 = 0;
  uint32_t bit1 = 0;
  AngleOrientation(a, b, &bit0, &bit1, segments);
  // Bit 0 goes lowest: bit0 = 0 and bit1 = 1 pack to 2. WriteFields and ReadFields split and join
  // them the same way.
  orientation = bit0 | (bit1 << 1);
}

void gangle::WriteFields(QVWriteFile& file) {
  file.WriteOBCD(angle);
  QVBitFieldWriteBuffer& bits = file.Bits();
  bits.SetUnit(1);
  bits.WriteBitsAligned(orientation & 1u, 1);
  bits.WriteBitsAligned((orientation >> 1) & 1u, 1);
  bits.AlignToUnit();
}

void gangle::ReadFields(QVReadFile& file) {
  file.ReadOBCD(&angle);
  QVBitFieldReadBuffer& bits = file.Bits();
  bits.SetUnit(1);
  const uint32_t bit0 = bits.ReadBitsAligned(1);
  const uint32_t bit1 = bits.ReadBitsAligned(1);
  // Matches the AlignToUnit of the writer, so that the next field is read from where it was
  // written.
  bits.SkipToUnit();
  orientation = bit0 | (bit1 << 1);
}

// ---- gdirection, gradius, gdefinition, gvector_difference -----------------------------

gdirection::gdirection(gobject* first, gobject* second, const OBCDPoint& d) : edge(first, second), direction(d) {}

void gdirection::WriteFields(QVWriteFile& file) { direction.Write(file); }
void gdirection::ReadFields(QVReadFile& file) { direction.Read(file); }

gradius::gradius(gobject* first, gobject* second, OBCD r) : edge(first, second), radius(r) {}

void gradius::WriteFields(QVWriteFile& file) { file.WriteOBCD(radius); }
void gradius::ReadFields(QVReadFile& file) { file.ReadOBCD(&radius); }

gdefinition::gdefinition(gobject* first, gobject* second, const GeometryRecord& record)
    : edge(first, second), definition(record) {
  // A circle is fixed by three numbers, its centre's two coordinates and its radius; the other
  // record kinds count as two.
  SetDegrees(record.kind == gtype::kRecordCircle ? 3 : 2);
}

gvector_difference::gvector_difference(gobject* first, gobject* second, const OBCDPoint& v)
    : edge(first, second), vector(v) {
  SetDegrees(2);
}

void gvector_difference::WriteFields(QVWriteFile& file) { vector.Write(file); }
void gvector_difference::ReadFields(QVReadFile& file) { vector.Read(file); }

// ---- gon_curve and the indexed relations ------------------------------------------------

gon_curve::gon_curve(gobject* first, gobject* second, uint32_t t) : edge(first, second), tag(t) {}

bool gon_curve::IsDefined() const { return BothDefined(a, b); }

void gon_curve::WriteFields(QVWriteFile& file) { file.WriteU32(tag); }
void gon_curve::ReadFields(QVReadFile& file) { tag = file.ReadU32(); }

template <typename Self, uint32_t Code, uint32_t CEType>
void indexed_relation<Self, Code, CEType>::WriteFields(QVWriteFile& file) {
  file.WriteU32(index);
}

template <typename Self, uint32_t Code, uint32_t CEType>
void indexed_relation<Self, Code, CEType>::ReadFields(QVReadFile& file) {
  index = file.ReadU32();
}

// The member bodies are visible only in this source file, so each class built on the template
// needs its instantiation here, or its users fail to link.
template class indexed_relation<gngon_point, gtype::kNgonPoint, 34>;
template class indexed_relation<gconic_focus, gtype::kConicFocus, 35>;

// ---- the orientation of an angle ------------------------------------------------------

namespace {

// The point of the object's line nearest the origin (a segment's midpoint).
OBCDPoint FootOfOrigin(const gobject* o) {
  if (const auto* line = dynamic_cast<const gline*>(o)) return line->GetFootOfOrigin();
  OBCDPoint foot;
  FootOfPerpendicular(&foot, OBCDPoint(ObcdZero(), ObcdZero()), o->GetLine());
  return foot;
}

// Signed on purpose: the sign tells on which side of the line the point lies.
OBCD LineValueAt(const OBCDLine& line, const OBCDPoint& p) { return OBCDPoint::DotPlus(line.Normal(), p, line.c); }

// The object's direction, turned to agree with its normal.
OBCDPoint OrientedDirection(const gobject* o) {
  OBCDPoint d = o->GetDirection();
  const OBCDLine line = o->GetLine();
  const OBCDPoint turned(ObcdNegate(d.y), d.x);
  // With d = (1, 0) and normal (0, −1), the quarter turn (0, 1) points against the normal, so d
  // becomes (−1, 0). The result follows the line's normal, not the sense in which the object was
  // drawn.
  if (ObcdLess(OBCDPoint::Dot(turned, line.Normal()), 0)) d = d.Negated();
  return d;
}

}  // namespace

// Both objects must be non-null. The bits come from a test point M between the two feet: bit0
// tells whether M has the same sign against both lines, bit1 the turn from one direction to the
// other. The segments flag matters only when M cannot be moved off the lines.
void AngleOrientation(gobject* first, gobject* second, uint32_t* bit0, uint32_t* bit1, bool segments) {
  const OBCDLine la = first->GetLine();
  const OBCDLine lb = second->GetLine();
  OBCDPoint m = Midpoint(FootOfOrigin(first), FootOfOrigin(second));
  OBCD sa = LineValueAt(la, m);
  OBCD sb = LineValueAt(lb, m);
  const bool zeroA = ObcdIsNearlyZero(sa);
  const bool zeroB = ObcdIsNearlyZero(sb);
  if (zeroA != zeroB) {
    // M lies on one line only: move it halfway towards the other.
    OBCDPoint foot;
    // Going only halfway keeps M off the other line, whose value is halved but not zero.
    FootOfPerpendicular(&foot, m, zeroA ? lb : la);
    m = Midpoint(m, foot);
    sa = LineValueAt(la, m);
    sb = LineValueAt(lb, m);
  }
  // Tested again because the move can fail: for y = 0 and x = 2, M goes from (1, 0) to (1.5, 0)
  // and is still on the first line. Fixed bits are then chosen from the normals.
  if (ObcdIsNearlyZero(sa) || ObcdIsNearlyZero(sb)) {
    if (ObcdGreater(OBCDPoint::Dot(la.Normal(), lb.Normal()), 0) && !segments) {
      *bit0 = 0;
      *bit1 = 1;
    } else {
      *bit0 = 1;
      *bit1 = 0;
    }
    return;
  }
  *bit0 = ObcdGreater(ObcdMultiply(sa, sb), 0) ? 1 : 0;
  const OBCDPoint da = OrientedDirection(first);
  const OBCDPoint db = OrientedDirection(second);
  *bit1 = ObcdGreater(OBCDPoint::Cross(da, db), 0) ? 1 : 0;
  // Reversing one normal flips both bit0 and the sign of the cross product, so this flip keeps
  // bit1 independent of how the normals point. For y = 2 and x = 2 with normals (0, 1) and (1, 0),
  // M is (1, 1), both values are −1 and bit0 is 1; the directions (1, 0) and (0, −1) have cross
  // product −1, so bit1 turns from 0 to 1.
  if (*bit0 == 1) *bit1 ^= 1u;
}
