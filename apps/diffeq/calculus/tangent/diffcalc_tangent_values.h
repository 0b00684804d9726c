// The Tangent page's values as texts: from f and the texts typed as the x
// of D and of E, the kernel computes y of D and E, the rise, the run, the
// slope of the secant DE and its equation. Each value is a kernel text, a
// number as the page shows numbers (10 significant digits at most) or
// "Undefined", which every value computed from it inherits.
#pragma once

#include <string>

#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

// The eight texts in box order (x of D, y of D, x of E, y of E, rise, run,
// slope, "y=" equation) and the accepted x values of D and E (1 and 2 when
// an x is undefined).
struct TangentValues {
  std::string text[8];
  OBCD valueD{};
  OBCD valueE{};
};

// False, with nothing computed, when either x text is empty. With a
// condition in f, a y stored as undefined ("iadccddy", "iadccdey") makes
// the values that depend on it undefined.
bool ComputeTangentValues(const std::string& f, const std::string& xD, const std::string& xE, bool hasCondition,
                          TangentValues& out);

// "approx(" + inner + ")".
QVString ApproxText(const std::string& inner);
// The text evaluated; its value as the page shows numbers, or "Undefined".
// True when the value is defined (number, when given, then holds it; else
// it is made undefined).
bool EvaluateTangentText(const QVString& text, std::string& shown, OBCD* number);

}  // namespace diffcalc
