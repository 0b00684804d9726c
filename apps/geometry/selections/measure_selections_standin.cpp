// Stand-in for the Geometry application's measurement selections (see the
// header): the values of one selection class over one or two objects.
#include "apps/geometry/selections/measure_selections_standin.h"

#include "framework/qv_hot_link.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomapp {
namespace {

constexpr uint32_t kSegmentKind = 1;
constexpr uint32_t kLineKind = 3;
constexpr uint32_t kCircleKind = 4;
constexpr uint32_t kPolygonKind = 6;
constexpr uint32_t kPointKind = 7;
constexpr uint32_t kLinePairKind = 16;
constexpr uint32_t kSegmentPairKind = 17;
constexpr uint32_t kPointPairKind = 18;

struct QuantityWord {
  const char* word;
  int32_t quantity;
  int32_t caption;
};

const QuantityWord kQuantities[] = {
    {"length", kMeasureLength, 1655},         {"distance", kMeasureDistance, 1392},
    {"radius", kMeasureRadius, 1654},         {"circumference", kMeasureCircumference, 2125},
    {"perimeter", kMeasurePerimeter, 2608},   {"area", kMeasureArea, 1660},
    {"slope", kMeasureSlope, 1653},           {"angle", kMeasureAngle, 1661},
    {"coordinates", kMeasureCoordinates, 1658}, {"equation", kMeasureEquation, 1656},
};

bool IsCircle(const gobject* o) {
  const uint32_t c = o->GetTypeCode();
  return c == gtype::kCircle || c == gtype::kBasicCircle || c == gtype::kArc;
}

bool IsStraight(const gobject* o) { return o->GetCEType() == 9; }

bool IsSegment(const gobject* o) { return o->GetTypeCode() == gtype::kSegment; }

class MeasureSelection : public GeometrySelection {
 public:
  explicit MeasureSelection(uint32_t kind) : kind_(kind) {}
  MeasureSelection(uint32_t kind, int32_t quantity, gobject* first, gobject* second) : kind_(kind) {
    valueIndex = quantity;
    objects_[0].Assign(first);
    objects_[1].Assign(second);
  }

  OBCD* GetValue(OBCD* out, int32_t) override {
    *out = Value();
    return out;
  }
  QVString* GetText(QVString* out, int32_t) override {
    const gobject* a = GetObject(0);
    *out = QVString();
    if (a == nullptr) return out;
    if (IsCircle(a)) *out = a->GetCircle().FormatEquation();
    else if (IsStraight(a)) *out = a->GetLine().FormatSlope();
    return out;
  }
  OBCDPoint* GetPointValue(OBCDPoint* out, int32_t) override {
    const gobject* a = GetObject(0);
    *out = a != nullptr ? a->GetPoint() : OBCDPoint();
    return out;
  }
  bool IsNumber() const override { return valueIndex != kMeasureCoordinates && valueIndex != kMeasureEquation; }
  bool IsPoint() const override { return valueIndex == kMeasureCoordinates; }
  uint32_t GetKind() const override { return kind_; }
  gobject* GetObject(int32_t i) const override { return i == 0 || i == 1 ? HeldObject(objects_[i]) : nullptr; }
  // A measurement of two objects goes with either of them.
  bool IsDoomed() const override {
    for (int i = 0; i < 2; ++i)
      if (const gobject* o = GetObject(i); o != nullptr && o->IsDoomed()) return true;
    return false;
  }
  void Write(QVWriteFile& file) override {
    file.WriteU32(static_cast<uint32_t>(valueIndex));
    file.WriteObject(GetObject(0));
    if (TwoObjects()) file.WriteObject(GetObject(1));
  }
  void Read(QVReadFile& file) override {
    valueIndex = static_cast<int32_t>(file.ReadU32());
    for (int i = 0; i < (TwoObjects() ? 2 : 1) && file.IsOk(); ++i) {
      gobject* o = file.ReadObjectOf<gobject>();
      KeepReadObject(o);
      objects_[i].Assign(o);
    }
  }

 private:
  bool TwoObjects() const { return kind_ >= kLinePairKind; }

  OBCD Value() const {
    const gobject* a = GetObject(0);
    const gobject* b = GetObject(1);
    if (a == nullptr) return ObcdZero();
    switch (valueIndex) {
      case kMeasureLength:
        if (a->GetTypeCode() == gtype::kArc) return static_cast<const garc*>(a)->Length();
        if (const auto* s = dynamic_cast<const gsegment*>(a); s != nullptr && s->StartPoint() && s->EndPoint())
          return OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint());
        return ObcdZero();
      case kMeasureDistance:
        return b != nullptr ? OBCDPoint::Distance(a->GetPoint(), b->GetPoint()) : ObcdZero();
      case kMeasureRadius:
        return a->GetCircle().radius;
      case kMeasureCircumference:
        return IsCircle(a) ? static_cast<const gbasic_circle*>(a)->Circumference() : ObcdZero();
      case kMeasurePerimeter:
        if (const auto* p = dynamic_cast<const gpolygon*>(a)) return p->Perimeter();
        if (const auto* e = dynamic_cast<const gellipse*>(a)) return e->Perimeter();
        return ObcdZero();
      case kMeasureArea:
        if (const auto* p = dynamic_cast<const gpolygon*>(a)) return p->Area();
        if (const auto* e = dynamic_cast<const gellipse*>(a)) return e->Area();
        if (IsCircle(a)) return static_cast<const gbasic_circle*>(a)->Area();
        return ObcdZero();
      case kMeasureSlope: {
        const OBCDLine l = a->GetLine();
        return ObcdDivide(ObcdNegate(l.a), l.b);
      }
      case kMeasureAngle:
        return b != nullptr ? AngleOf(a, b) : ObcdZero();
      default:
        return ObcdZero();
    }
  }

  // The angle between the two segments at their common end, else between
  // the two directions, in [0, π], in the measurement angle unit.
  static OBCD AngleOf(const gobject* a, const gobject* b) {
    OBCDPoint d1 = a->GetDirection();
    OBCDPoint d2 = b->GetDirection();
    if (IsSegment(a) && IsSegment(b)) {
      const auto* s = static_cast<const gsegment*>(a);
      const auto* t = static_cast<const gsegment*>(b);
      if (gpoint* c = s->CommonEndpoint(t)) {
        d1 = (s->StartPoint() != c ? s->StartPoint() : s->EndPoint())->GetPoint() - c->GetPoint();
        d2 = (t->StartPoint() != c ? t->StartPoint() : t->EndPoint())->GetPoint() - c->GetPoint();
      }
    }
    OBCD angle = OBCDPoint::AngleBetween(d1, d2);
    if (ObcdGreater(angle, GeometryPi())) angle = ObcdMinus(GeometryTwoPi(), angle);
    OBCD out{};
    RadiansToMeasureAngleUnit(&out, angle);
    return out;
  }

  uint32_t kind_;
  QVLinkableRef objects_[2];
};

template <uint32_t Kind>
GeometrySelection* MakeSelection() {
  return new MeasureSelection(Kind);
}

}  // namespace

int32_t MeasureQuantityOf(const std::string& word) {
  for (const QuantityWord& q : kQuantities)
    if (word == q.word) return q.quantity;
  return -1;
}

int32_t MeasureCaptionMessage(int32_t quantity) {
  for (const QuantityWord& q : kQuantities)
    if (q.quantity == quantity) return q.caption;
  return 0;
}

GeometrySelection* CreateMeasureSelection(int32_t quantity, gobject* first, gobject* second) {
  if (first == nullptr) return nullptr;
  const bool pair = second != nullptr;
  uint32_t kind = 0;
  switch (quantity) {
    case kMeasureLength:
      if (!pair && (IsSegment(first) || first->GetTypeCode() == gtype::kArc)) kind = kSegmentKind;
      break;
    case kMeasureDistance:
      if (pair && first->GetTypeCode() == gtype::kPoint && second->GetTypeCode() == gtype::kPoint) kind = kPointPairKind;
      break;
    case kMeasureRadius:
    case kMeasureCircumference:
      if (!pair && IsCircle(first)) kind = kCircleKind;
      break;
    case kMeasurePerimeter:
    case kMeasureArea:
      if (!pair && first->GetTypeCode() == gtype::kPolygon) kind = kPolygonKind;
      else if (!pair && (IsCircle(first) || dynamic_cast<gellipse*>(first) != nullptr)) kind = kCircleKind;
      break;
    case kMeasureSlope:
    case kMeasureEquation:
      if (!pair && IsStraight(first)) kind = IsSegment(first) ? kSegmentKind : kLineKind;
      else if (!pair && quantity == kMeasureEquation && IsCircle(first)) kind = kCircleKind;
      break;
    case kMeasureAngle:
      if (pair && IsStraight(first) && IsStraight(second))
        kind = IsSegment(first) && IsSegment(second) ? kSegmentPairKind : kLinePairKind;
      break;
    case kMeasureCoordinates:
      if (!pair && first->GetTypeCode() == gtype::kPoint) kind = kPointKind;
      break;
    default:
      break;
  }
  return kind == 0 ? nullptr : new MeasureSelection(kind, quantity, first, second);
}

void RegisterMeasureSelections() {
  RegisterSelectionKind(kSegmentKind, MakeSelection<kSegmentKind>);
  RegisterSelectionKind(kLineKind, MakeSelection<kLineKind>);
  RegisterSelectionKind(kCircleKind, MakeSelection<kCircleKind>);
  RegisterSelectionKind(kPolygonKind, MakeSelection<kPolygonKind>);
  RegisterSelectionKind(kPointKind, MakeSelection<kPointKind>);
  RegisterSelectionKind(kLinePairKind, MakeSelection<kLinePairKind>);
  RegisterSelectionKind(kSegmentPairKind, MakeSelection<kSegmentPairKind>);
  RegisterSelectionKind(kPointPairKind, MakeSelection<kPointPairKind>);
}

}  // namespace geomapp
