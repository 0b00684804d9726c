#include "apps/diffeq/calculus/tangent/diffcalc_tangent_values.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "algebra/core/output/number_text.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"

namespace diffcalc {

namespace {

// The width, format and digits of the page's numbers.
constexpr uint16_t kTangentValueWidth = 11, kTangentValueFormat = 7, kTangentValueDigits = 0;
constexpr uint16_t kTangentFiniteClass = 4;
enum : int { kXD = 0, kYD, kXE, kYE, kRise, kRun, kSlope, kEquation };

bool Undefined(const std::string& text) { return text == kUndefinedText; }

// A finite value with all its digits as a kernel text, else the shown text.
std::string FullText(const OBCD& value, const std::string& shown) {
  return BcdClassify(&value) == kTangentFiniteClass ? "(" + ObcdFullText(value) + ")" : shown;
}

// The value of the text, or "Undefined" when a part it needs is undefined.
std::string ValueOf(const std::string& text, bool partUndefined) {
  if (partUndefined) return kUndefinedText;
  std::string shown;
  EvaluateTangentText(ApproxText(text), shown, nullptr);
  return shown;
}

// The value of the text with all its digits, as a kernel text.
std::string FullValueOf(const std::string& text) {
  const OBCD value = EvaluateToNumber(ApproxText(text));
  return FullText(value, kUndefinedText);
}

// Whether f has no value at x as the graph evaluates it: a function with a
// condition has none where the condition fails, which the kernel's
// substitution into its text does not tell.
bool GraphUndefinedAt(const std::string& f, const OBCD& x) {
  std::vector<uint8_t> tokens;
  if (TokeniseQVString(tokens, QVString(f.c_str())) != 0) return true;
  OBCD y{};
  const std::string text(tokens.begin(), std::find(tokens.begin(), tokens.end(), 0));
  return EvaluateGraphText(text, "x", x, 0, &y) != 0 || BcdClassify(&y) != kTangentFiniteClass;
}

}  // namespace

QVString ApproxText(const std::string& inner) { return QVString(("approx(" + inner + ")").c_str()); }

bool EvaluateTangentText(const QVString& text, std::string& shown, OBCD* number) {
  QVString result;
  OBCD value{};
  if (EvaluateToDefinedText(result, text, &value) != 0) {
    shown = kUndefinedText;
    if (number != nullptr) BcdSetUndefined(number);
    return false;
  }
  if (number != nullptr) *number = value;
  if (BcdClassify(&value) == kTangentFiniteClass) {
    char formatted[64] = {};
    ObcdToTextFormatted(&value, formatted, kTangentValueWidth, kTangentValueFormat, kTangentValueDigits);
    shown = formatted;
  } else {
    shown = result.Text();
  }
  return true;
}

bool ComputeTangentValues(const std::string& f, const std::string& xD, const std::string& xE, bool hasCondition,
                          TangentValues& out) {
  if (xD.empty() || xE.empty()) return false;
  std::string* t = out.text;
  // D and E keep their typed text where it has no value.
  if (!EvaluateTangentText(ApproxText(xD), t[kXD], &out.valueD)) BcdFromInt32(1, &out.valueD);
  if (!EvaluateTangentText(ApproxText(xE), t[kXE], &out.valueE)) BcdFromInt32(2, &out.valueE);
  const std::string xd = t[kXD], xe = t[kXE];
  if (Undefined(xd)) t[kXD] = xD;
  if (Undefined(xe)) t[kXE] = xE;
  t[kYD] = ValueOf("(" + f + ")|x=" + xd, Undefined(xd));
  t[kYE] = ValueOf("(" + f + ")|x=" + xe, Undefined(xe));
  t[kRise] = ValueOf(t[kYE] + "-(" + t[kYD] + ")", Undefined(t[kYE]) || Undefined(t[kYD]));
  t[kRun] = ValueOf(xe + "-(" + xd + ")", Undefined(xe) || Undefined(xd));
  if (t[kRise] == "0" && t[kRun] == "0") {
    // D and E coincide: no secant.
    t[kSlope].clear();
    t[kEquation].clear();
  } else if (Undefined(t[kRise]) || Undefined(t[kRun])) {
    t[kSlope] = t[kEquation] = kUndefinedText;
  } else {
    t[kSlope] = ValueOf(t[kRise] + "/(" + t[kRun] + ")", false);
    if (Undefined(xd) || Undefined(t[kYD]) || Undefined(xe) || Undefined(t[kYE])) {
      t[kEquation] = kUndefinedText;
    } else {
      // The secant through f's points with all their digits: through the
      // shown y values its intercept yD - m·xD, small beside yD, loses
      // digits (1.640206E-4 for 1.640212E-4 of sin(x) in Deg at 3, 6.5).
      const std::string fxd = FullValueOf(xD), fxe = FullValueOf(xE);
      const std::string fyd = FullValueOf("(" + f + ")|x=" + fxd), fye = FullValueOf("(" + f + ")|x=" + fxe);
      const QVString line = BuildLineThroughPoints(QVString(fxd.c_str()), QVString(fyd.c_str()), QVString(fxe.c_str()),
                                                   QVString(fye.c_str()));
      t[kEquation] = std::string("y=") + line.Text();
    }
  }
  if (hasCondition) {
    // Where the condition fails at D or E, y there and what is made from it
    // (the rise, the slope, the secant) have no value; the run keeps its.
    if (GraphUndefinedAt(f, out.valueD))
      for (int box : {kYD, kRise, kSlope, kEquation}) t[box] = kUndefinedText;
    if (GraphUndefinedAt(f, out.valueE))
      for (int box : {kYE, kRise, kSlope, kEquation}) t[box] = kUndefinedText;
  }
  return true;
}

}  // namespace diffcalc
