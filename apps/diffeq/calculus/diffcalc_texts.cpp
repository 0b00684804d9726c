/*
 * Builds the "y=" texts of f and its derivatives, passes texts to the kernel for evaluation, and
 * converts between texts and decimal numbers. Numbers that cannot be used travel as an undefined
 * decimal or as the text "Undefined", and the functions test for these before they go on. The line
 * builder sits on top of the rest: it evaluates its four point texts to numbers, computes slope
 * and intercept in decimals, and writes the result back as a text.
 */
#include "apps/diffeq/calculus/diffcalc_texts.h"

#include <cstring>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/byte_string.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/view_window_record.h"

namespace diffcalc {

namespace {

constexpr uint32_t kTokenBufferSize = 30720;
constexpr int32_t kNotFinite = 15;

// f split at its first "|": the function and the condition (empty when
// there is none).
void SplitCondition(const std::string& f, std::string* g, std::string* c) {
  const int32_t at = CasStrFind(f.c_str(), "|");
  if (at < 0) {
    *g = f;
    c->clear();
    return;
  }
  *g = f.substr(0, static_cast<size_t>(at));
  *c = f.substr(static_cast<size_t>(at) + 1);
}

// With "diff(" and ")", f = "x^2|x>0" gives "y=diff(x^2)|x>0". Only the first "|" splits, so
// further ones stay in the condition.
std::string WrappedText(const std::string& f, const char* open, const char* close) {
  std::string g, c;
  SplitCondition(f, &g, &c);
  std::string text = std::string("y=") + open + g + close;
  // Looks for the bar in f again instead of testing c, because "x|" has an empty condition and
  // still keeps its bar.
  if (CasStrFind(f.c_str(), "|") >= 0) text += "|" + c;
  return text;
}

// The number as the line's coefficient: the general format for display
// values.
std::string CoefficientText(const OBCD& value) {
  char text[64] = {};
  ObcdToTextFormatted(&value, text, 11, 9, 0);
  return text;
}

bool IsUndefined(const QVString& text) { return std::strcmp(text.Text(), kUndefinedText) == 0; }

}  // namespace

std::string FunctionText(const std::string& f) { return "y=" + (f.empty() ? std::string("x") : f); }

std::string FirstDerivativeText(const std::string& f) { return WrappedText(f, "diff(", ")"); }

std::string SecondDerivativeText(const std::string& f) { return WrappedText(f, "diff(diff(", "))"); }

// For an empty text neither result nor number is written. Otherwise the second pass works on the
// printed output of the first, and both result and number come from that second pass.
int32_t EvaluateToText(QVString& result, const QVString& text, OBCD* number) {
  if (text.Text()[0] == 0) return 0;
  QVString first, second;
  int32_t status = 0;
  // The texts are evaluated in the angle unit, as Main evaluates them and
  // as the graph beside the page draws the function.
  QVExpression once(text, 0);
  once.EvaluateInAngleUnit();
  once.GetText(&first, &status);
  QVExpression again(first, 0);
  again.EvaluateInAngleUnit();
  again.GetText(&second, &status);
  result = second;
  if (number != nullptr) again.ToObcd(number);
  return 0;
}

OBCD EvaluateToNumber(const QVString& text) {
  OBCD number{};
  // Set before the test for an empty text, so that way out also answers undefined.
  BcdSetUndefined(&number);
  if (text.Text()[0] == 0) return number;
  QVExpression value(text, 0);
  value.EvaluateInAngleUnit();
  value.ToObcd(&number);
  return number;
}

// An empty text leaves result as it was, so the test then judges what result held on entry.
int32_t EvaluateToDefinedText(QVString& result, const QVString& text, OBCD* number) {
  EvaluateToText(result, text, number);
  return result.Text()[0] == 0 || IsUndefined(result) ? -1 : 0;
}

int32_t NumberToText(QVString& out, const OBCD& number) {
  out = QVString("");
  const uint16_t kind = BcdClassify(&number);
  // Must come before the finite test, or an error value's own code would be lost in the general
  // 15.
  if (kind == 240) return BcdErrorCode(&number);
  if (kind != 4) return kNotFinite;
  char text[256] = {};
  ObcdToTextSetup(&number, text);
  out = QVString(text);
  return 0;
}

int32_t TextToNumber(OBCD& out, const QVString& text) {
  // Set first so that each early return leaves out undefined. Only a finite result replaces it.
  BcdSetUndefined(&out);
  if (IsUndefined(text)) return 0;
  std::vector<uint8_t> tokens;
  // The tokens are not used afterwards. This step stops a text that does not tokenise before
  // evaluation, with the tokeniser's own code.
  if (const int32_t code = TokeniseQVString(tokens, text); code != 0) return code;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(text.Text(), &record, &image, &status, 1);
  CasHeapReset();
  // Kind 3 brings its error code in status. Any other kind but 0 becomes the fixed code 32.
  if (kind == 3) return static_cast<int32_t>(status);
  if (kind != 0) return 32;
  const uint16_t cls = BcdClassify(&record.re);
  if (cls == 240) return BcdErrorCode(&record.re);
  if (cls != 4) return kNotFinite;
  out = record.re;
  return 0;
}

// The comparison overwrites its first operand with the outcome, so it works on a copy. An outcome
// of class 0 means true.
int32_t NumbersEqual(const OBCD& a, const OBCD& b) {
  OBCD left = a;
  BcdEqualToBool(&left, &b);
  return BcdClassify(&left) == 0 ? 0 : -1;
}

// Both bounds are copied because the comparisons overwrite them. With low 1, x 1 and high 3 the
// inclusive test holds, while the strict one fails at 1 < 1.
bool IsBetween(bool inclusive, const OBCD& low, const OBCD& x, const OBCD& high) {
  OBCD lower = low, upper = high;
  if (inclusive) {
    BcdLessOrEqualToBool(&lower, &x);
    BcdGreaterOrEqualToBool(&upper, &x);
  } else {
    BcdLessToBool(&lower, &x);
    BcdGreaterToBool(&upper, &x);
  }
  return BcdClassify(&lower) == 0 && BcdClassify(&upper) == 0;
}

// Loads the View Window variables anew on each call, so it judges by what is stored at that
// moment.
bool IsXInViewWindow(const OBCD& x) {
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  return IsBetween(true, view.xmin, x, view.xmax);
}

int32_t TokeniseQVString(std::vector<uint8_t>& tokens, const QVString& text) {
  tokens.assign(kTokenBufferSize, 0);
  uint32_t length = 0, errorPos = 0;
  const int32_t code = TokeniseText(text.Text(), tokens.data(), &length, &errorPos);
  // The closing zero needs a byte of its own: 30719 token bytes still fit, 30720 are refused with
  // code 2. A failure leaves a single zero byte.
  if (code != 0 || length >= kTokenBufferSize) {
    tokens.assign(1, 0);
    return code != 0 ? code : 2;
  }
  tokens.resize(length + 1);
  tokens[length] = 0;
  return 0;
}

bool TryConvertLinearText(const QVString& text, uint8_t flags, uint32_t* value, uint32_t* error) {
  if (text.Text()[0] == 0) return false;
  uint32_t valueWord = 0, code = 0;
  CasSetApproxFlag(0);
  {
    // The block ends the object's life before the outputs are written.
    LMORef object;
    LinearTextToMathObject(object, text, 1, 0, flags, &valueWord, &code);
  }
  if (value != nullptr) *value = valueWord;
  if (error != nullptr) *error = code;
  return code == 0;
}

// D(1, 1) and E(2, 3) give m = (3 - 1) / (2 - 1) = 2 and q = 1 - 2·1 = -1, hence "2*x+(-1)" before
// normalising.
QVString BuildLineThroughPoints(const QVString& xD, const QVString& yD, const QVString& xE, const QVString& yE,
                                QVString* raw) {
  if (IsUndefined(yD) || IsUndefined(yE)) {
    const QVString& undefined = IsUndefined(yD) ? yD : yE;
    if (raw != nullptr) *raw = undefined;
    return undefined;
  }
  const auto text = [](const QVString& q) { return std::string(q.Text()); };
  // The slope and the intercept from the points' numbers with all their
  // digits: from the slope's shown text the intercept yD - m·xD lost its
  // sixth digit (1.640206E-4 for 1.640212E-4 of sin(x) in Deg at 3, 6.5).
  OBCD numbers[4] = {};
  const QVString* texts[4] = {&xD, &yD, &xE, &yE};
  for (int i = 0; i < 4; ++i) numbers[i] = EvaluateToNumber(QVString(("approx(" + text(*texts[i]) + ")").c_str()));
  const OBCD& xd = numbers[0];
  const OBCD& yd = numbers[1];
  const OBCD m = NormalisedBcd(ObcdDivide(ObcdMinus(numbers[3], yd), ObcdMinus(numbers[2], xd)));
  const OBCD q = NormalisedBcd(ObcdMinus(yd, ObcdMultiply(m, xd)));
  std::string line;
  // A slope or intercept that is not finite never reaches the text; the line is "Undefined"
  // instead.
  if (BcdClassify(&m) != 4 || BcdClassify(&q) != 4) {
    if (raw != nullptr) *raw = QVString(kUndefinedText);
    return QVString(kUndefinedText);
  }
  // Slope 1 is written without a coefficient and slope 0 drops the x term. The parentheses let a
  // negative intercept follow the "+".
  if (ObcdEqual(m, 1) != 0) line = "x";
  else if (!ObcdIsZero(m)) line = CoefficientText(m) + "*x";
  if (!ObcdIsZero(q)) line += "+(" + CoefficientText(q) + ")";
  QVString result(line.c_str());
  if (raw != nullptr) *raw = result;
  NormalizeLinearText(result);
  return result;
}

// The parentheses keep a negative number together as one operand. A number that is not finite is
// passed on as "Undefined".
QVString BuildLineFromNumbers(const OBCD& xD, const OBCD& yD, const OBCD& xE, const OBCD& yE) {
  QVString texts[4];
  const OBCD* numbers[4] = {&xD, &yD, &xE, &yE};
  // With all their digits, as the page's secant takes its points.
  for (int i = 0; i < 4; ++i)
    texts[i] = BcdClassify(numbers[i]) == 4 ? QVString(("(" + ObcdFullText(*numbers[i]) + ")").c_str())
                                            : QVString(kUndefinedText);
  return BuildLineThroughPoints(texts[0], texts[1], texts[2], texts[3]);
}

}  // namespace diffcalc
