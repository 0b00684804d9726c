/*
 * Sets a calculator's view mode before it fits, so that one calculator type can serve the XY, TX,
 * TY and function views. Whether a curve is built, refitted or computed without a curve object,
 * SetViewMode runs first and the charts' shared regression code does the rest. A curve of a stored
 * function takes that function's text instead and fits only when there is none.
 */
#include "apps/pictureplot/picture_plot_regression.h"

PPCGRegressionCalculator* NewPicturePlotRegressionCalculator(int32_t typeCode, CalcGraphData* data) {
  // Type 13 is caught here; every other number goes on to the charts' own factory.
  if (typeCode == PPCGFunctionRegressionCalculator::kTypeCode) return new PPCGFunctionRegressionCalculator(data);
  return NewRegressionCalculator(typeCode, data);
}

bool ComputePicturePlotRegression(PPCGRegressionCalculator* calculator, QVExpression& drawn, QVExpression& shown,
                                  bool showResults, int32_t mode) {
  calculator->SetViewMode(mode);
  return calculator->Compute(drawn, shown, showResults);
}

namespace {

// Lets the mode be set inside the base class initialiser, before the base constructor receives the
// calculator. The calculator is dereferenced, so it must not be null.
PPCGRegressionCalculator* InView(PPCGRegressionCalculator* calculator, int32_t mode) {
  calculator->SetViewMode(mode);
  return calculator;
}

}  // namespace

PPCGRegressionFunction::PPCGRegressionFunction(PPCGRegressionCalculator* calculator, bool showResults, int32_t mode)
    : CGRegressionFunction(InView(calculator, mode), showResults, kRegressionColour) {}

PPCGRegressionFunction::PPCGRegressionFunction(PPCGRegressionCalculator* calculator, bool showResults,
                                               uint16_t colour, const gfunction* function, int32_t functionNumber)
    : CGRegressionFunction(InView(calculator, kPicturePlotViewFunction), false, colour),
      functionNumber_(functionNumber) {
  // The base was given false for showResults; the caller's value matters only if this call falls
  // through to Recompute.
  RecomputeFromFunction(function, showResults);
}

void PPCGRegressionFunction::Recompute(bool showResults, int32_t mode) {
  Calculator()->SetViewMode(mode);
  CGRegressionFunction::Recompute(showResults);
}

void PPCGRegressionFunction::RecomputeFromFunction(const gfunction* function, bool showResults) {
  if (function != nullptr && !function->formula.IsEmpty()) {
    SetExpressionText(function->GetExpressionText());
    InvalidatePlot();
    // The flags are OR-ed in, so other display bits already set survive.
    displayFlags = static_cast<uint16_t>(displayFlags | gdisplay::kDefined | gdisplay::kShown);
    return;
  }
  Recompute(showResults, kPicturePlotViewFunction);
}
