// The relations two selected objects take from the measurement box beyond
// a distance: the angle of two line-like objects, the congruence of two
// segments, and for two points the parameter or the definition of the
// transformation that maps one onto the other.
#include <cstdint>
#include <vector>

#include "framework/documents/qv_hot_link.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/code_button.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_pair_transforms.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/transform_matrix_fields.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

constexpr uint16_t kDialogOk = 1002;

// The angle brought into [0, π] by steps of π.
OBCD IntoHalfTurn(OBCD a) {
  while (ObcdLess(a, ObcdZero()) != 0) a = ObcdPlus(a, GeometryPi());
  while (ObcdGreater(a, GeometryPi()) != 0) a = ObcdMinus(a, GeometryPi());
  return a;
}

// The mark relating the two segments (type 31 or 32, either order).
gobject* CongruenceMarkBetween(constraint_engine& engine, gobject* a, gobject* b) {
  gobject* mark = engine.FindCongruenceMark(a, b);
  if (mark == nullptr) return nullptr;
  const uint32_t t = mark->GetTypeCode();
  return t == gtype::kCongruence3 || t == gtype::kCongruence4 ? mark : nullptr;
}

// Two segments the marks already make congruent (one group of marks).
bool ImpliedCongruent(const gsegment* s, const gsegment* t) {
  return s->congruenceGroup != 0 && s->congruenceGroup == t->congruenceGroup;
}

// The other endpoint's direction from the vertex agrees with the segment's
// own direction (start to end): +1, else −1.
int32_t OrientationFrom(const gsegment* s, const gpoint* vertex) { return s->StartPoint() == vertex ? 1 : -1; }

// The map's two rows (a, b, tx) and (c, d, ty).
void RowsOf(const gtransform& t, AffineRows* out) {
  const OBCDMatrix3 m = t.transform.GetMatrix();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) (*out)[r][c] = m.m[r][c];
}

}  // namespace

// ---- angles of two line-like objects --------------------------------------------------------

OBCD LineAndLineGeometrySelection::DirectionAngleOf(OBCD typed) {
  // The shown angle is the acute one, or its supplement: the edge binds the
  // angle of the two directions.
  if (valueIndex == kAngleCode && reflected != 0) return ObcdMinus(GeometryPi(), typed);
  if (valueIndex == kSupplementaryAngleCode && reflected == 0) return ObcdMinus(GeometryPi(), typed);
  return typed;
}

edge* LineAndLineGeometrySelection::AngleConstraint(const char* text) {
  if (First() == nullptr || Second() == nullptr) return nullptr;
  OBCD a = ObcdZero();
  if (text != nullptr) {
    OBCD typed{};
    if (!EvaluateTypedValue(text, TypedUnit::kMeasureAngle, &typed) || !IsValueInRange(typed)) return nullptr;
    MeasureAngleUnitToRadians(&a, typed);
    a = DirectionAngleOf(IntoHalfTurn(a));
  }
  return new gangle(First(), Second(), a);
}

OBCD SegmentAndSegmentGeometrySelection::DirectionAngleOf(OBCD typed) {
  const auto* s = dynamic_cast<const gsegment*>(First());
  const auto* t = dynamic_cast<const gsegment*>(Second());
  const gpoint* vertex = s != nullptr && t != nullptr ? s->CommonEndpoint(t) : nullptr;
  if (vertex == nullptr) return LineAndLineGeometrySelection::DirectionAngleOf(typed);
  // At a shared endpoint the typed angle is the one between the sides
  // leaving it; a side that points back at the vertex turns its direction
  // by π.
  const OBCD atVertex = valueIndex == kSupplementaryAngleCode ? ObcdMinus(GeometryPi(), typed) : typed;
  const bool turned = OrientationFrom(s, vertex) * OrientationFrom(t, vertex) < 0;
  return turned ? ObcdMinus(GeometryPi(), atVertex) : atVertex;
}

// ---- congruence of two segments -------------------------------------------------------------

QVDropDownButton* SegmentAndSegmentGeometrySelection::CreateCodeButton() {
  const auto* s = dynamic_cast<const gsegment*>(First());
  const auto* t = dynamic_cast<const gsegment*>(Second());
  if (s != nullptr && t != nullptr && s->CommonEndpoint(t) != nullptr) acute = 0;
  return LineAndLineGeometrySelection::CreateCodeButton();
}

bool SegmentAndSegmentGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  if (valueIndex != kCongruenceCode) return LineAndLineGeometrySelection::ApplyEdit(engine, text);
  auto* s = dynamic_cast<gsegment*>(First());
  auto* t = dynamic_cast<gsegment*>(Second());
  if (s == nullptr || t == nullptr || s == t) return false;
  engine.RenumberCongruenceGroups();
  if (CongruenceMarkBetween(engine, s, t) != nullptr || ImpliedCongruent(s, t)) return true;
  gobject* mark = engine.AddCongruenceMark(s, t);
  if (mark == nullptr) return false;
  engine.dirty = 1;
  if (engine.Solve() == 0) {
    engine.RenumberCongruenceGroups();
    return true;
  }
  // The figure cannot hold the two lengths equal: the mark goes, and the
  // figure is solved again without it.
  QVLinkableRef hold(mark);
  engine.RemoveWithDependentsAndPurge(mark);
  engine.userObjects.RemoveObject(mark, false);
  engine.RenumberCongruenceGroups();
  engine.dirty = 1;
  engine.Solve();
  return false;
}

void SegmentAndSegmentGeometrySelection::Unlock(constraint_engine& engine) {
  if (valueIndex != kCongruenceCode) {
    LineAndLineGeometrySelection::Unlock(engine);
    return;
  }
  if (gobject* mark = CongruenceMarkBetween(engine, First(), Second())) {
    QVLinkableRef hold(mark);
    engine.RemoveWithDependentsAndPurge(mark);
    engine.userObjects.RemoveObject(mark, false);
    engine.RenumberCongruenceGroups();
    engine.dirty = 1;
  }
  locked = 0;
}

bool SegmentAndSegmentGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex != kCongruenceCode) return LineAndLineGeometrySelection::IsLocked(engine);
  locked = CongruenceMarkBetween(engine, First(), Second()) != nullptr ? 1 : 0;
  return locked != 0;
}

// ---- the transformation of two points -------------------------------------------------------

QVDropDownButton* PointAndPointGeometrySelection::CreateCodeButton() {
  uint16_t codes[4] = {kLengthCode, 0, 0, 0};
  int32_t n = 1;
  if (const gtransform* t = TransformBetween(First(), Second())) {
    if (t->GetTypeCode() == gtype::kRotation) codes[n++] = kRotationCode;
    else if (t->GetTypeCode() == gtype::kDilatation) codes[n++] = kDilationCode;
    else if (!TransformDefinitionIsFixed(t)) codes[n++] = kTransformationCode;
  }
  codes[n] = kSliderCode;
  return CreateCodeButtonFor(codes, false);
}

bool PointAndPointGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  if (valueIndex != kRotationCode && valueIndex != kDilationCode)
    return TwoEntityGeometrySelection::ApplyEdit(engine, text);
  auto* t = dynamic_cast<gcentral_transform*>(TransformBetween(First(), Second()));
  const uint32_t wanted = valueIndex == kRotationCode ? gtype::kRotation : gtype::kDilatation;
  if (t == nullptr || t->GetTypeCode() != wanted) return false;
  OBCD value{};
  if (!EvaluateTypedValue(text, TypedUnit::kFunctionAngle, &value)) return false;
  if (valueIndex == kRotationCode) {
    // The number is read in the Measure Angle unit.
    OBCD radians{};
    MeasureAngleUnitToRadians(&radians, value);
    value = radians;
  }
  if (!IsValueInRange(value)) return false;
  t->parameter = value;
  t->UpdateTransform();
  engine.dirty = 1;
  engine.Solve();
  return true;
}

LMORef* PointAndPointGeometrySelection::GetValueMathObject(LMORef* out) {
  const gtransform* t = TransformBetween(First(), Second());
  if (t == nullptr) return TwoEntityGeometrySelection::GetValueMathObject(out);
  AffineRows values{};
  RowsOf(*t, &values);
  LMORef matrix;
  LMORef column;
  TransformToMatrixFields(values, true, &matrix, &column);
  *out = LMORef(new VectoredCompoundLinearMathObject(std::vector<LMORef>{
      matrix, LMORef(new StringMathObject(QVString("\xEE\x92"))), TextColumn(QVString("x"), QVString("y")),
      LMORef(new StringMathObject(QVString("+"))), column}));
  return out;
}

bool PointAndPointGeometrySelection::OnCodeChosen(GeometrySelectionHost& window, QVString* errorText) {
  *errorText = QVString();
  if (valueIndex != kTransformationCode) return false;
  if (gtransform* t = TransformBetween(First(), Second())) {
    AffineRows values{};
    RowsOf(*t, &values);
    if (window.EditGeneralTransform(&values, true) == kDialogOk && t->GetTypeCode() == gtype::kTransform) {
      // Undo gives the old map back.
      window.SaveUndoPoint();
      t->transform = OBCDTransform::FromAffine({values[0][0], values[0][1]}, {values[1][0], values[1][1]},
                                               {values[0][2], values[1][2]});
      t->displayFlags |= gdisplay::kDefined;
      t->engineFlags |= gengine::kComputed;
      constraint_engine& engine = window.Engine();
      engine.dirty = 1;
      engine.Solve();
      window.FinishSelectionEdit();
    }
  }
  SetValueIndex(kLengthCode);
  window.UpdateCodeButton();
  return true;
}

}  // namespace geomsel
