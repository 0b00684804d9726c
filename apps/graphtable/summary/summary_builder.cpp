/*
 * Fills the summary table record row by row: a header, then value rows for the points and interval
 * rows between them, with signs and an arrow. BuildSummary first has the function analysed, sizes
 * the record from the number of points, and walks the points in list order, passing each one on as
 * the left edge of the next interval. With an automatic range there is also an interval before the
 * first point and after the last. If the View Window state flag is set, the window is then
 * recomputed from the analysed bounds and stored.
 */
#include "apps/graphtable/summary/summary_builder.h"

#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/summary/summary_analysis.h"
#include "apps/graphtable/summary/summary_arrows.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "apps/graphtable/summary/summary_record.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/table/dialogs/input_text_conversions.h"

namespace graphtable {

namespace {

constexpr uint16_t kCompareGreater = 4;
// The sign codes of an interval: 1 negative, 2 positive, 3 zero or none.
constexpr uint32_t kSignNegative = 1, kSignPositive = 2, kSignNone = 3;

OBCD ElementNumber(const std::string& list, int32_t index, std::string* text) {
  QVString element;
  ListElementText(&element, QVString(list.c_str()), index);
  if (text != nullptr) text->assign(element.Text());
  int32_t status = 0;
  return EvaluateTextAtZero(element.Text(), &status);
}

// The sign of g at m: 0 with *code and *text, 1 for a Break, -1 when the
// sample is to be moved (zero or no value where g is not exactly "0").
int32_t SignAt(const std::string& g, const OBCD& m, bool retried, uint32_t* code, std::string* text) {
  // A result of −1 asks the caller for another sample, since a zero or a missing value at one x
  // need not hold for the whole interval. The text "0" is zero everywhere, so it is accepted at
  // once, and after a retry the sign is settled as none.
  int32_t status = 0;
  OBCD value = EvaluateTextAt(g, m, &status);
  if (status == kSummaryBreak) return kSummaryBreak;
  const bool finite = status == 0 && BcdClassify(&value) == kBcdClassFinite;
  if (finite && ObcdLess(value, 0)) {
    *code = kSignNegative;
    *text = "-";
  } else if (finite && ObcdGreater(value, 0)) {
    *code = kSignPositive;
    *text = "+";
  } else {
    if (g != "0" && !retried) return -1;
    *code = kSignNone;
    text->clear();
  }
  return 0;
}

// The interval row r between a and b: the sample, the signs and the arrow.
int32_t WriteIntervalRow(const SummaryTableState& table, uint32_t columns, uint32_t r, const OBCD& a,
                         const OBCD& b) {
  // Runs at most twice, because SignAt no longer returns −1 once retried is true. The first sample
  // is the midpoint, the second lies a third of the way from a. For f″ = 6x between −1 and 1 the
  // midpoint gives 0, so the sample moves to −1/3, where f″ is −2.
  for (bool retried = false;; retried = true) {
    const OBCD m = retried ? ObcdPlus(a, ObcdDivideByInt(ObcdMinus(b, a), 3)) : ObcdDivideByInt(ObcdPlus(a, b), 2);
    std::string first, second;
    uint32_t k = 0, k2 = 0;
    int32_t step = SignAt(table.derivativeText, m, retried, &k, &first);
    if (step == kSummaryBreak) return kSummaryBreak;
    if (step < 0) continue;
    if (columns == 4) {
      step = SignAt(table.secondDerivativeText, m, retried, &k2, &second);
      if (step == kSummaryBreak) return kSummaryBreak;
      if (step < 0) continue;
      // A positive f′ (2) with a negative f″ (1) gives 33. Codes of f′ alone stay at 3 or below,
      // so the two kinds never meet in the arrow table.
      k = 16 * k + k2;
    }
    int32_t status = 0;
    OBCD fm = EvaluateTextAt(table.functionText, m, &status);
    if (status == kSummaryBreak) return kSummaryBreak;
    const bool finite = status == 0 && BcdClassify(&fm) == kBcdClassFinite;
    const std::string arrow = finite ? SummaryArrowText(k, table.derivativeText == "0", retried) : std::string();
    // Cells are written only after both signs are settled, so a moved sample leaves nothing of the
    // first try in the row. The arrow stays empty when f has no finite value at the sample.
    if (WriteSummaryCell(0, r, "", &m) != 0 || WriteSummaryCell(1, r, first, nullptr) != 0 ||
        (columns == 4 && WriteSummaryCell(2, r, second, nullptr) != 0) ||
        WriteSummaryCell(columns - 1, r, arrow, nullptr) != 0)
      return kSummaryNoMemory;
    return 0;
  }
}

// The value row r of the point with text t and number v.
int32_t WriteValueRow(const SummaryTableState& table, uint32_t columns, uint32_t r, const std::string& t,
                      const OBCD& v) {
  if (WriteSummaryCell(0, r, t, &v) != 0) return kSummaryNoMemory;
  const std::string* texts[4] = {&table.derivativeText, &table.secondDerivativeText, &table.functionText, nullptr};
  uint32_t column = 1;
  // The column advances only for texts that are written, so f lands in the last column, 2 or 3,
  // whether or not f″ is shown.
  for (const std::string* g : texts) {
    if (g == nullptr) break;
    if (g == &table.secondDerivativeText && columns != 4) continue;
    std::string u;
    if (EvaluateSummaryQuery("simplify(" + *g + "|x=" + t + ")", true, &u) == kSummaryBreak) return kSummaryBreak;
    int32_t status = 0;
    const OBCD number = EvaluateTextAtZero(u, &status);
    if (WriteSummaryCell(column++, r, u, &number) != 0) return kSummaryNoMemory;
  }
  return 0;
}

}  // namespace

std::string SummaryArrowText(uint32_t code, bool derivativeIsZero, bool retried) {
  for (uint32_t i = 0; i < kSummaryArrowCount; ++i) {
    const SummaryArrow& a = kSummaryArrows[i];
    if (a.code != code) continue;
    // The constant arrow is tested before the retry rule and therefore wins over it; an empty one
    // falls through to the rules below.
    if (derivativeIsZero && *a.constantArrow != 0) return a.constantArrow;
    if (retried && a.emptyAfterRetry) return "";
    return a.arrow;
  }
  return "";
}

int32_t BuildSummary(SummaryTableState& table) {
  // The stored window is checked only when its x range will be used; with the flag set, the range
  // is computed instead.
  if (GetViewWindowStateFlag() == 0) {
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    if (BcdCompare(&view.xmax, &view.xmin) != kCompareGreater) return static_cast<int32_t>(kViewMaxBelowMin);
  }
  SummaryAnalysis analysis;
  const int32_t analysed = AnalyseSummaryFunction(&table.functionText, &analysis, &table.autoRange, table.secondOn);
  // The derivatives as far as the analysis got, also after a failure.
  table.derivativeText = analysis.derivative;
  table.secondDerivativeText = analysis.secondDerivative;
  if (analysed != 0) return analysed;
  const uint32_t columns = table.secondOn ? 4 : 3;
  const uint32_t count = static_cast<uint32_t>(analysis.count);
  // No point with the View Window's range leaves nothing to show.
  if (count == 0 && table.autoRange == 0) return kSummaryCantSolve;
  // Two points need 6 rows with the automatic range (header, interval, value, interval, value,
  // interval) and 4 with the View Window's (header, value, interval, value). The offset of −1
  // below closes the gap left by the missing first interval.
  const uint32_t rows = table.autoRange != 0 ? 2 * count + 2 : 2 * count;
  if (CreateSummaryRecord(columns, rows) != 0) return kSummaryNoMemory;
  const char* header[4] = {kSummaryNameX, kSummaryNameDerivative, kSummaryNameSecond, kSummaryNameFunction};
  for (uint32_t c = 0; c < columns; ++c)
    if (WriteSummaryCell(c, 0, header[c == columns - 1 ? 3 : c], nullptr) != 0) return kSummaryNoMemory;

  const int32_t offset = table.autoRange != 0 ? 0 : -1;
  // Read as a left edge only with the automatic range; otherwise the first interval is skipped and
  // previous is overwritten before its first use.
  OBCD previous = analysis.left;
  for (uint32_t i = 0; i < count; ++i) {
    std::string t;
    const OBCD v = ElementNumber(analysis.xList, static_cast<int32_t>(i), &t);
    if (i > 0 || table.autoRange != 0)
      if (int32_t code = WriteIntervalRow(table, columns, static_cast<uint32_t>(offset + 2 * static_cast<int32_t>(i) + 1),
                                          previous, v))
        return code;
    if (int32_t code = WriteValueRow(table, columns, static_cast<uint32_t>(offset + 2 * static_cast<int32_t>(i) + 2), t, v))
      return code;
    previous = v;
  }
  if (table.autoRange != 0)
    if (int32_t code = WriteIntervalRow(table, columns, 2 * count + 1, previous, analysis.right)) return code;

  // Tests the flag and not table.autoRange, which is also 1 when the x values come from a list; in
  // that case with the flag at 0 the user's window stays untouched.
  if (GetViewWindowStateFlag() != 0) {
    // Cleared before the computations, so it stays cleared even if one of them fails; the table is
    // already complete by then.
    SetViewWindowStateFlag(0);
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    if (SetViewXRange(view, analysis.left, analysis.right) != 0) return static_cast<int32_t>(kViewOutOfRange);
    const bool tall = GraphAreaIsTall();
    // For a tall graph area the y range is converted to the tall height, sampled there and
    // converted back, so the stored window always refers to the short height. An error on the way
    // returns before the store and leaves the old window in place.
    if (tall) RescaleYRangeForGraphHeight(view, false, false, true);
    std::string tokens;
    TokenTextOf(table.functionText, &tokens);
    if (uint32_t code = ComputeYRangeBySampling(tokens, view, tall)) return static_cast<int32_t>(code);
    if (tall) RescaleYRangeForGraphHeight(view, false, true, true);
    StoreViewWindowVariables(view);
  }
  return 0;
}

}  // namespace graphtable
