// The texts of coordinates and equations: every number rounded to 4 digits,
// the calculator's multiplication dot (0xEE 0x92) between a coefficient and
// its variable, and a term left out when its rounded text is "0". The
// Format members of OBCDPoint, OBCDLine and OBCDCircle are defined with it.
#pragma once

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "storage/objects/qv_string.h"

// The calculator's multiplication dot.
inline constexpr const char kEquationDot[] = "\xEE\x92";

// Appends one signed term: nothing when the 4-digit text of |coefficient| is
// "0"; a "-" for a negative coefficient, a "+" for a positive one unless
// first (which the term clears); with a variable text, the number and dot
// only when |coefficient| is not within 1e-10 of 1.
void AppendEquationTerm(const OBCD& coefficient, const char* variable, bool& first, QVString& target);
