/*
 * Turns points, lines and circles into text by appending signed, rounded numbers to a growing
 * string. Sign and digits of a term are produced apart, so a minus can serve as the joining
 * operator, and whether a term vanishes is decided on its rounded text. Lines in general form and
 * circles share a helper that writes a coefficient of 1 as a number; the exported helper drops
 * that 1 and keeps its state between calls in the caller's flag.
 */
#include "geometry/math/equation_text.h"

#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"

namespace {

constexpr int32_t kDigits = 4;

// The 4-digit text of |x| and whether x is negative.
struct Magnitude {
  char text[kObcdTextSize];
  int negative = 0;
  explicit Magnitude(const OBCD& x) { ObcdFormatMagnitudeRounded(x, text, negative, kDigits); }
  bool IsZero() const { return text[0] == '0' && text[1] == '\0'; }
};

void AppendRounded(QVString& target, const OBCD& x) {
  char text[kObcdTextSize];
  ObcdFormatRounded(x, text, kDigits);
  target.AppendCString(text);
}

// A term of a line or circle: sign, number, and the dot and variable when
// one is given; nothing when its text is "0". A plus sign only when asked.
bool AppendTerm(QVString& target, const OBCD& x, const char* variable, bool plus) {
  const Magnitude m(x);
  if (m.IsZero()) return false;
  if (m.negative != 0)
    target.AppendCString("-");
  else if (plus)
    target.AppendCString("+");
  target.AppendCString(m.text);
  if (variable != nullptr) {
    target.AppendCString(kEquationDot);
    target.AppendCString(variable);
  }
  return true;
}

}  // namespace

QVString OBCDPoint::Format() const {
  QVString text("(");
  AppendRounded(text, x);
  text.AppendCString(",");
  AppendRounded(text, y);
  text.AppendCString(")");
  return text;
}

QVString OBCDLine::Format(int32_t mode) const { return mode == 0 ? FormatGeneral() : FormatSlope(); }

QVString OBCDLine::FormatGeneral() const {
  QVString text;
  const bool wroteX = AppendTerm(text, a, "x", false);
  AppendTerm(text, b, "y", wroteX);
  // With a unit normal at least one of a and b is written before this, so the constant can ask for
  // a plus sign unconditionally.
  AppendTerm(text, c, nullptr, true);
  text.AppendCString("=0");
  return text;
}

QVString OBCDLine::FormatSlope() const {
  // A vertical line has no slope and b cannot be divided by, so x is solved for instead: (1, 0,
  // -3) gives x=3.
  if (ObcdIsNearlyZero(b)) {
    QVString text("x=");
    AppendRounded(text, ObcdDivide(ObcdNegate(c), a));
    return text;
  }
  QVString text("y=");
  const OBCD m = ObcdDivide(ObcdNegate(a), b);
  const OBCD k = ObcdDivide(ObcdNegate(c), b);
  if (ObcdIsNearlyZero(m)) {
    AppendRounded(text, k);
    return text;
  }
  // A slope of 1 shows as x alone, -1 as -x.
  if (ObcdIsNearlyZero(ObcdPlusInt(m, 1))) {
    text.AppendCString("-");
  } else if (!ObcdIsNearlyZero(ObcdPlusInt(m, -1))) {
    AppendRounded(text, m);
    text.AppendCString(kEquationDot);
  }
  text.AppendCString("x");
  if (!ObcdIsNearlyZero(k)) {
    const Magnitude mk(k);
    text.AppendCString(mk.negative != 0 ? "-" : "+");
    text.AppendCString(mk.text);
  }
  return text;
}

QVString OBCDCircle::FormatEquation() const {
  // Centre (1, -2) with radius 3 gives d = -2, e = 4 and f = 1 + 4 - 9 = -4.
  const OBCD d = ObcdTimesInt(centre.x, -2);
  const OBCD e = ObcdTimesInt(centre.y, -2);
  const OBCD f = ToVector3().z;
  QVString text("x^2+y^2");
  AppendTerm(text, d, "x", true);
  AppendTerm(text, e, "y", true);
  AppendTerm(text, f, nullptr, true);
  text.AppendCString("=0");
  return text;
}

void AppendEquationTerm(const OBCD& coefficient, const char* variable, bool& first, QVString& target) {
  const Magnitude m(coefficient);
  // Leaves first as it is, so the next term that is written still opens the equation without a
  // plus.
  if (m.IsZero()) return;
  if (first) {
    if (m.negative != 0) target.AppendCString("-");
    first = false;
  } else {
    target.AppendCString(m.negative != 0 ? "-" : "+");
  }
  // The constant is handled before the test for 1 below, which would otherwise drop the number and
  // leave nothing after the sign.
  if (variable == nullptr || variable[0] == '\0') {
    target.AppendCString(m.text);
    return;
  }
  if (!ObcdIsNearlyZero(ObcdPlusInt(ObcdAbs(coefficient), -1))) {
    target.AppendCString(m.text);
    target.AppendCString(kEquationDot);
  }
  target.AppendCString(variable);
}
