// The exact equation of a segment between integer points, as a math object:
// y = x·dy/dx + y1 − dy/dx·x1 reduced by the kernel (x = x1 or y = y1 for
// the axis-parallel ones). Other segments give the base's equation text.
#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/single_selections.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

// The coordinate as a 32-bit integer: within 1e-10 above its floor and of
// magnitude below 2³¹.
bool IntegerCoordinate(const OBCD& v, int64_t* out) {
  if (ObcdKindClass(v) != 4) return false;
  const OBCD floor = ObcdFloorValue(v);
  if (!ObcdIsNearlyZero(ObcdMinus(v, floor))) return false;
  static const OBCD kLimit = ObcdFromInt(2147483647);
  if (ObcdGreater(ObcdAbs(floor), kLimit)) return false;
  *out = ObcdToIntClamped(floor);
  return true;
}

}  // namespace

std::string ExactSegmentEquationText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x2 - x1, dy = y2 - y1;
  if (dx == 0) return "x=" + std::to_string(x1);
  if (dy == 0) return "y=" + std::to_string(y1);
  const std::string dot = "\xEE\x92";
  const std::string slope = std::to_string(dy) + "/" + std::to_string(dx);
  return "y=x" + dot + slope + "+" + std::to_string(y1) + "-" + slope + dot + std::to_string(x1);
}

LMORef* SegmentGeometrySelection::GetValueMathObject(LMORef* out) {
  const auto* s = dynamic_cast<const gsegment*>(Object());
  const gpoint* p = s != nullptr ? s->StartPoint() : nullptr;
  const gpoint* q = s != nullptr ? s->EndPoint() : nullptr;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (p == nullptr || q == nullptr || !IntegerCoordinate(p->GetPoint().x, &x1) ||
      !IntegerCoordinate(p->GetPoint().y, &y1) || !IntegerCoordinate(q->GetPoint().x, &x2) ||
      !IntegerCoordinate(q->GetPoint().y, &y2))
    return LineGeometrySelection::GetValueMathObject(out);
  // The kernel reduces the fraction and collects the terms.
  QVExpression equation;
  if (equation.SetText(ExactSegmentEquationText(x1, y1, x2, y2).c_str(), 0, nullptr, 0) != 0)
    return LineGeometrySelection::GetValueMathObject(out);
  equation.Evaluate();
  QVString reduced;
  int32_t status = 0;
  equation.GetText(&reduced, &status);
  if (status != 0 || reduced.ByteLength() == 0) return LineGeometrySelection::GetValueMathObject(out);
  uint32_t error = 0;
  LinearTextToMathObject(*out, reduced, 1, 0, 1, nullptr, &error);
  if (error != 0 || out->Get() == nullptr) return LineGeometrySelection::GetValueMathObject(out);
  return out;
}

}  // namespace geomsel
