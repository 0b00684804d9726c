// The measurement box's typed values: a text evaluated to a decimal number
// in a named angle unit (the kernel's unit restored afterwards), and a point
// typed as [x,y] or (x,y).
#pragma once

#include "geometry/math/obcd_point.h"
#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace geomsel {

// The units a typed value is evaluated in.
enum class TypedUnit { kFunctionAngle, kMeasureAngle };

// The text's value with the kernel's angle unit set to the named unit; false
// when the value is not a finite number.
bool EvaluateTypedValue(const char* text, TypedUnit unit, OBCD* out);

// The kernel's angle unit set to the Function Angle unit for the time of a
// scope (a dialog that reads typed numbers, a definition parsed).
class FunctionAngleScope {
 public:
  FunctionAngleScope();
  ~FunctionAngleScope();
  FunctionAngleScope(const FunctionAngleScope&) = delete;
  FunctionAngleScope& operator=(const FunctionAngleScope&) = delete;

 private:
  int saved_;
};

// The two parts of "[a,b]" or "(a,b)": from the first "[" (else the first
// "("), up to the first "," after it, and the rest up to the closing bracket
// that ends the text.
bool SplitPointText(const char* text, QVString* first, QVString* second);
// Both parts evaluated with the Function Angle unit; true only when both
// are finite numbers.
bool ParsePointText(const char* text, OBCDPoint* out);

}  // namespace geomsel
