#include "apps/diffeq/calculus/tangent/diffcalc_tangent_values.h"

#include "algebra/core/output/number_text.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "numbers/obcd.h"

namespace diffcalc {

namespace {

// The width, format and digits of the page's numbers.
constexpr uint16_t kTangentValueWidth = 11, kTangentValueFormat = 7, kTangentValueDigits = 0;
constexpr uint16_t kTangentFiniteClass = 4, kTangentUndefinedClass = 5;
enum : int { kXD = 0, kYD, kXE, kYE, kRise, kRun, kSlope, kEquation };

bool Undefined(const std::string& text) { return text == kUndefinedText; }

// The value of the text, or "Undefined" when a part it needs is undefined.
std::string ValueOf(const std::string& text, bool partUndefined) {
  if (partUndefined) return kUndefinedText;
  std::string shown;
  EvaluateTangentText(ApproxText(text), shown, nullptr);
  return shown;
}

bool StoredUndefined(const char* name) {
  OBCD y{};
  return ReadNumberVariable(kWorkFolder, name, y) == 0 && BcdClassify(&y) == kTangentUndefinedClass;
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
      const QVString line = BuildLineThroughPoints(QVString(xd.c_str()), QVString(t[kYD].c_str()),
                                                   QVString(xe.c_str()), QVString(t[kYE].c_str()));
      t[kEquation] = std::string("y=") + line.Text();
    }
  }
  if (hasCondition) {
    if (StoredUndefined(kPointDyVariable))
      for (int box : {kYD, kRise, kRun, kSlope, kEquation}) t[box] = kUndefinedText;
    if (StoredUndefined(kPointEyVariable))
      for (int box : {kYE, kRise, kRun, kSlope, kEquation}) t[box] = kUndefinedText;
  }
  return true;
}

}  // namespace diffcalc
