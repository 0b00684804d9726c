/*
 * Turns the calculator's fit into a curve: the drawn expression becomes the function graph's text,
 * while the second one, shown_, is kept for the formula text. The constructor runs the first fit
 * at once, so the calculator must not be null. Too few points end a refit before anything is
 * computed, leaving the previous text and shown_ as they were.
 */
#include "plot/charts/regression/regression_function.h"

CGRegressionFunction::CGRegressionFunction(CGRegressionCalculator* calculator, bool showResults, uint16_t colour)
    : calculator_(calculator) {
  Recompute(showResults);
  displayFlags = static_cast<uint16_t>((displayFlags & 0xBBFF) | 0x3000);
  attrB = colour;
}

void CGRegressionFunction::Recompute(bool showResults) {
  constexpr uint16_t kDefinedAndShown = gdisplay::kDefined | gdisplay::kShown;
  if (!calculator_->HasEnoughPoints()) {
    displayFlags = static_cast<uint16_t>(displayFlags & ~kDefinedAndShown);
    return;
  }
  QVExpression drawn;
  if (calculator_->Compute(drawn, shown_, showResults)) {
    QVString text;
    int32_t status = 0;
    drawn.GetText(&text, &status);
    SetExpressionText(text);
    InvalidatePlot();
    displayFlags = static_cast<uint16_t>(displayFlags | kDefinedAndShown);
  } else {
    displayFlags = static_cast<uint16_t>((displayFlags & ~kDefinedAndShown) | gdisplay::kDefined);
  }
}

void CGRegressionFunction::GetRegressionInfo(RegressionInfo& out) const {
  out.typeCode = calculator_->GetTypeCode();
  out.series = calculator_->GetSeriesIndex();
}

void CGRegressionFunction::GetFormulaText(QVString& out) const {
  out = QVString();
  if (shown_.IsEmpty()) return;
  QVExpression rounded(shown_);
  // Detaches before rounding so that the 4-digit rounding changes this copy alone and shown_ keeps
  // its digits.
  rounded.Detach();
  rounded.RoundForDisplay(4);
  out = PlainGraphText(rounded);
}
