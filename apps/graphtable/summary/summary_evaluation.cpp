/*
 * Hands calculator text to the kernel and brings back display text, a number, or a function's
 * value at one x. The kernel holds shared state, so the evaluations release their x and y bindings
 * or reset the heap before they return. The realness test is built on the text query, and the
 * bisection and the grid search are built on that test.
 */
#include "apps/graphtable/summary/summary_evaluation.h"

#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/table/function_image.h"

namespace graphtable {

namespace {

// x and y stay symbolic for the length of one query.
struct SymbolicXY {
  explicit SymbolicXY(bool internal) : internal_(internal) {
    CasBindXY();
    if (internal_) CasSetInternalEvaluation(1);
  }
  ~SymbolicXY() {
    if (internal_) CasSetInternalEvaluation(0);
    CasClearBindings();
  }
  bool internal_;
};

OBCD Midpoint(const OBCD& a, const OBCD& b) { return ObcdDivideByInt(ObcdPlus(a, b), 2); }

}  // namespace

// The tree is taken over inside the scope, but its text is formatted only after x and y are
// released. out is emptied first and stays empty when evaluation or formatting reports a code.
int32_t EvaluateSummaryQuery(const std::string& text, bool internal, std::string* out) {
  out->clear();
  int32_t status = 0;
  QVExpression expression;
  {
    SymbolicXY scope(internal);
    CasNode* tree = CasEvaluateTextToTree(text.c_str(), nullptr, &status);
    if (tree != nullptr) expression = QVExpression(tree);
    CasEndCalculationClearFlag();
  }
  if (status != 0) return status;
  QVString shown;
  int32_t printStatus = 0;
  expression.GetText(&shown, &printStatus);
  if (printStatus != 0) return printStatus;
  out->assign(shown.Text());
  return 0;
}

// out starts as undefined and stays so on a non-zero return. Kind 3 hands on the kernel's status,
// or 27 when that status is 0.
int32_t EvaluateSummaryQueryNumber(const std::string& text, OBCD* out) {
  BcdSetUndefined(out);
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0, kind = 0;
  {
    SymbolicXY scope(false);
    kind = CasEvaluateTextToNumber(text.c_str(), &record, &image, &status, 1);
  }
  CasHeapReset();
  if (kind == 3) return status != 0 ? static_cast<int32_t>(status) : kSummaryCantSolve;
  if (kind != 0) return kSummaryCantSolve;
  const uint16_t klass = BcdClassify(&record.re);
  if (klass == kBcdClassTrue || klass == kBcdClassFalse || klass == kBcdClassError) return kSummaryCantSolve;
  *out = record.re;
  return 0;
}

// No step returns early: a failure sets code and skips the later steps, so the heap reset is
// reached on every path. Text that gives no tokens yields code 2.
OBCD EvaluateTextAt(const std::string& text, const OBCD& x, int32_t* status) {
  OBCD value{};
  int32_t code = 0;
  std::string tokens;
  if (!TokenTextOf(text, &tokens)) code = 2;
  ParsedImage image;
  if (code == 0) image = ParseFunctionImage(tokens, &code);
  if (code == 0) {
    CasNumberRecord record{};
    record.re = x;
    code = static_cast<int32_t>(CasEvaluateFunctionAt(image.get(), "x", &record, 1, 0));
    value = record.re;
  }
  CasHeapReset();
  if (code != 0) BcdSetError(static_cast<uint32_t>(code), &value);
  if (status != nullptr) *status = code;
  return value;
}

OBCD EvaluateTextAtZero(const std::string& text, int32_t* status) { return EvaluateTextAt(text, ObcdZero(), status); }

OBCD EvaluateTextValueAt(const std::string& text, const OBCD& x) { return EvaluateTextAt(text, x, nullptr); }

OBCD EvaluateTextValue(const std::string& text) { return EvaluateTextAtZero(text, nullptr); }

// For √(x) at -1 the query is approx(im(√(x)|x=-1)); its printed result is evaluated again as a
// number and must equal 0. Counting a Break as real also ends a running grid search.
int32_t IsRealAt(const std::string& f, const std::string& xText) {
  std::string shown;
  const int32_t status = EvaluateSummaryQuery("approx(im(" + f + "|x=" + xText + "))", false, &shown);
  if (status == kSummaryBreak) return 1;
  if (status != 0) return 0;
  int32_t code = 0;
  OBCD imaginary = EvaluateTextAtZero(shown, &code);
  return code == 0 && BcdClassify(&imaginary) == kBcdClassFinite && ObcdEqual(imaginary, 0) ? 1 : 0;
}

int32_t BisectRealBoundary(const std::string& f, OBCD* lo, OBCD* hi, int32_t mode) {
  OBCD low = *lo, high = *hi;
  int32_t found = 0;
  for (int i = 0; i < 7; ++i) {
    const OBCD mid = Midpoint(low, high);
    const bool real = IsRealAt(f, FullNumberText(mid)) != 0;
    if (real) found = 1;
    // With √(x), mode 0, from -1 to 3, the midpoints 1 and 0 are real and pull high to 0; -0.5 up
    // to -0.03125 are not and raise low. The bracket ends at 1/128 of its width and *hi becomes 0.
    if (real == (mode == 0)) high = mid;
    else low = mid;
  }
  if (found != 0) {
    if (mode == 0) *hi = high;
    else *lo = low;
  }
  return found;
}

int32_t FindRealPoint(const std::string& f, const OBCD& a, const OBCD& b, OBCD* p) {
  // The grid points in order: 1/2; 1/4, 3/4; 1/8 ... 7/8; 1/16 ... 15/16.
  const OBCD span = ObcdMinus(b, a);
  // Only odd k, since an even k repeats a point of a coarser grid. From 0 to 8 the order starts 4,
  // 2, 6, 1, 3, 5, 7; at most 15 points are tried, never a or b.
  for (int parts = 2; parts <= 16; parts *= 2)
    for (int k = 1; k < parts; k += 2) {
      const OBCD point = ObcdPlus(a, ObcdDivideByInt(ObcdTimesInt(span, k), parts));
      if (IsRealAt(f, FullNumberText(point)) != 0) {
        *p = point;
        return 1;
      }
    }
  return 0;
}

std::string FullNumberText(const OBCD& x) {
  char text[kNumberTextSize] = {};
  ObcdToTextFull(&x, text);
  return text;
}

// Steps by whole tokens, so the second byte of one token and the first of the next can't pass for
// a match.
bool TokenTextHolds(const std::string& tokens, uint16_t token) {
  for (size_t i = 0; i < tokens.size();) {
    const size_t size = CasIsTokenLead(static_cast<uint8_t>(tokens[i])) && i + 1 < tokens.size() ? 2 : 1;
    if (size == 2 && ((static_cast<uint8_t>(tokens[i]) << 8) | static_cast<uint8_t>(tokens[i + 1])) == token)
      return true;
    i += size;
  }
  return false;
}

}  // namespace graphtable
