// The values of a point, a vector and a polygon as math objects: a matrix of
// two rows (x above y) and a column a point, each value rounded for the box;
// and a selected polygon found again in another list.
#include <vector>

#include "geometry/math/obcd_point.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/selection/single_selections.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/linear_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_value_text.h"

namespace geomsel {
namespace {

// A 2 × n matrix of the points' x (first row) and y, each as a point's
// coordinate is shown or, with fourDigits set, rounded with 4 digits.
LMORef PointColumns(const std::vector<OBCDPoint>& points, bool fourDigits) {
  std::vector<LMORef> cells;
  cells.reserve(points.size() * 2);
  for (int row = 0; row < 2; ++row) {
    for (const OBCDPoint& p : points) {
      const OBCD& v = row == 0 ? p.x : p.y;
      QVString text;
      if (fourDigits)
        ObcdFormatRounded(v, &text, 4);
      else
        text = CoordinateText(v);
      cells.push_back(LMORef(new StringMathObject(text)));
    }
  }
  const auto columns = static_cast<uint16_t>(points.size());
  return LMORef(new MatrixMathObject(LMORef(new SMathInputArray(std::move(cells), 2, columns))));
}

}  // namespace

LMORef* PointGeometrySelection::GetValueMathObject(LMORef* out) {
  if (Object() == nullptr) return SingleEntityGeometrySelection::GetValueMathObject(out);
  *out = PointColumns({Object()->GetPoint()}, false);
  return out;
}

LMORef* VectorGeometrySelection::GetValueMathObject(LMORef* out) {
  if (Object() == nullptr) return SingleEntityGeometrySelection::GetValueMathObject(out);
  *out = PointColumns({Components()}, false);
  return out;
}

LMORef* PolygonGeometrySelection::GetValueMathObject(LMORef* out) {
  const auto* polygon = dynamic_cast<const gpolygon*>(Object());
  // The outline closes on its first vertex: that repetition is left out.
  const int32_t count = polygon != nullptr ? polygon->OutlineCount(0, nullptr) : 0;
  if (count < 2 || count - 1 > 65535) return SingleEntityGeometrySelection::GetValueMathObject(out);
  std::vector<OBCDPoint> points(static_cast<size_t>(count));
  const int32_t written = polygon->FillOutline(points.data(), count, 0, nullptr);
  if (written < 2) return SingleEntityGeometrySelection::GetValueMathObject(out);
  points.resize(static_cast<size_t>(written - 1));
  *out = PointColumns(points, true);
  return out;
}

gobject* PolygonGeometrySelection::FindMatchingPolygon(const gob_list& objects) const {
  const auto* selected = dynamic_cast<const gpolygon*>(Object());
  if (selected == nullptr) return nullptr;
  for (size_t i = 0; i < objects.RawCount(); ++i) {
    gobject* o = objects.RawAt(i);
    auto* candidate = dynamic_cast<const gpolygon*>(o);
    if (candidate != nullptr && selected->HasSameParts(candidate)) return o;
  }
  return nullptr;
}

}  // namespace geomsel
