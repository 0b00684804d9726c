// The integrals of graph texts through the algebra kernel: the integral
// sign, the detokenised integrand, x, the bounds in full precision and the
// tolerance 1/100000, evaluated as a typed text.
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

namespace {

// The integrand's integral with ascending bounds, negated for a descending
// pair.
uint32_t IntegrateText(const std::string& integrand, const OBCD& lower, const OBCD& upper, OBCD* value) {
  // Bounds in falling order are swapped in the text and the sign is put back afterwards: from 3 to
  // 1 the kernel integrates 1 to 3 and the result is negated. Equal bounds count as ascending.
  const bool descending = ObcdGreater(lower, upper) != 0;
  // As a number: an exact result (26/3) is approximated.
  const std::string text = "approx(" + IntegralText(integrand, descending ? upper : lower, descending ? lower : upper) + ")";
  // The leave call runs before the code is tested, so a failing integrand also ends the evaluation
  // state entered here.
  CasEnterAppEvaluation();
  const int32_t code = EvaluateInputText(text.c_str(), value, 1);
  CasLeaveAppEvaluation();
  if (code != 0) return static_cast<uint32_t>(code);
  if (descending) BcdNegate(value);
  return 0;
}

}  // namespace

bool DetokeniseGraphText(const std::string& tokens, std::string* out) {
  std::vector<char> text(30720, 0);
  uint32_t length = 0;
  // The text is taken up to its first zero byte, and out is assigned only after success, so a
  // failure leaves the caller's string as it was.
  if (DetokeniseText(reinterpret_cast<const uint8_t*>(tokens.c_str()), text.data(), &length) != 0) return false;
  *out = text.data();
  return true;
}

std::string IntegralText(const std::string& integrand, const OBCD& lower, const OBCD& upper) {
  char low[64] = {}, high[64] = {};
  ObcdToTextFull(&lower, low);
  ObcdToTextFull(&upper, high);
  // The variable is fixed as x. With x^2 and bounds written as 1 and 3, the text after the sign is
  // (x^2,x,1,3,1/100000).
  return std::string("\xEE\x53(") + integrand + ",x," + low + "," + high + ",1/100000)";
}

uint32_t IntegrateNumerically(const std::string& text, const OBCD& lower, const OBCD& upper, OBCD* value) {
  std::string f;
  if (!DetokeniseGraphText(text, &f)) return kDetokeniseFailed;
  return IntegrateText(f, lower, upper, value);
}

uint32_t IntegrateDifference(const std::string& f, const std::string& g, const OBCD& lower, const OBCD& upper,
                             OBCD* value) {
  std::string a, b;
  if (!DetokeniseGraphText(f, &a) || !DetokeniseGraphText(g, &b)) return kDetokeniseFailed;
  // Each text keeps its own parentheses so that g is subtracted as a whole: f = x and g = x-1 give
  // (x)-(x-1), which is 1, where x-x-1 would be -1.
  return IntegrateText("(" + a + ")-(" + b + ")", lower, upper, value);
}

uint32_t IntegrateAbsoluteDifference(const std::string& f, const std::string& g, const OBCD& lower,
                                     const OBCD& upper, OBCD* value) {
  std::string a, b;
  if (!DetokeniseGraphText(f, &a) || !DetokeniseGraphText(g, &b)) return kDetokeniseFailed;
  // The absolute value stands inside the integral, so parts where g lies above f add instead of
  // cancelling: f = x and g = 0 from -1 to 1 give 1, where IntegrateDifference gives 0.
  return IntegrateText("abs((" + a + ")-(" + b + "))", lower, upper, value);
}

uint32_t IntegrateAbsolute(const std::string& f, const OBCD& lower, const OBCD& upper, OBCD* value) {
  std::string a;
  if (!DetokeniseGraphText(f, &a)) return kDetokeniseFailed;
  return IntegrateText("abs(" + a + ")", lower, upper, value);
}
