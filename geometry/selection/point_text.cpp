/*
 * Turns typed text into finite decimal numbers and points while preserving the kernel's angle
 * unit. That unit is shared state, so EvaluateTypedValue and FunctionAngleScope each save it, set
 * their own and put the old one back.
 */
#include "geometry/selection/point_text.h"

#include <cstring>
#include <string>

#include "algebra/core/output/error_text.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace geomsel {

bool EvaluateTypedValue(const char* text, TypedUnit unit, OBCD* out) {
  const int saved = CasGetAngleUnit();
  CasSetAngleUnit(static_cast<int>(unit == TypedUnit::kMeasureAngle ? shell::GetGeometryAngleUnit()
                                                                     : shell::GetColorMode()));
  *out = ObcdFromExpressionText(text != nullptr ? text : "");
  // Restored before the result is judged, so a value that is not finite also leaves the old unit
  // in place.
  CasSetAngleUnit(saved);
  return ObcdKindClass(*out) == kBcdClassFinite;
}

FunctionAngleScope::FunctionAngleScope() : saved_(CasGetAngleUnit()) {
  CasSetAngleUnit(static_cast<int>(shell::GetColorMode()));
}

FunctionAngleScope::~FunctionAngleScope() { CasSetAngleUnit(saved_); }

bool SplitPointText(const char* text, QVString* first, QVString* second) {
  if (text == nullptr) return false;
  const std::string s(text);
  size_t open = s.find('[');
  char close = ']';
  if (open == std::string::npos) {
    open = s.find('(');
    close = ')';
  }
  if (open == std::string::npos) return false;
  const size_t comma = s.find(',', open + 1);
  // For "[1,2]" open is 0 and comma is 2, so the parts are "1" and "2". Anything after the closing
  // bracket, even a space, makes the text fail.
  if (comma == std::string::npos || s.size() < 2 || s.back() != close || comma >= s.size() - 1) return false;
  *first = QVString(s.substr(open + 1, comma - open - 1).c_str());
  *second = QVString(s.substr(comma + 1, s.size() - comma - 2).c_str());
  return true;
}

bool ParsePointText(const char* text, OBCDPoint* out) {
  QVString x;
  QVString y;
  if (!SplitPointText(text, &x, &y)) return false;
  // A local point, so out stays unchanged when either part fails.
  OBCDPoint p;
  if (!EvaluateTypedValue(x.Text(), TypedUnit::kFunctionAngle, &p.x) ||
      !EvaluateTypedValue(y.Text(), TypedUnit::kFunctionAngle, &p.y))
    return false;
  *out = p;
  return true;
}

}  // namespace geomsel
