// Picture Plot's regression models: the chart's calculators (the same
// models, type codes, point rules and formulas) run in one of Picture
// Plot's views, and the function entry (type 13) that stands for a stored
// "py n" drawn on the graph and never fits.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "plot/charts/data/calc_graph_data.h"
#include "geometry/objects/ggraph.h"
#include "plot/charts/regression/regression_calculators.h"
#include "plot/charts/regression/regression_function.h"

// The views the calculators serve (the values of "@PPMODE"), and the mode
// of the function curves.
enum PicturePlotViewMode : int32_t {
  kPicturePlotViewXY = 0,
  kPicturePlotViewTX = 1,
  kPicturePlotViewTY = 2,
  kPicturePlotViewFunction = 3,
};

using PPCGRegressionCalculator = CGRegressionCalculator;

// The function entry: type 13, never a formula.
class PPCGFunctionRegressionCalculator : public CGRegressionCalculator {
 public:
  static constexpr int32_t kTypeCode = 13;
  explicit PPCGFunctionRegressionCalculator(CalcGraphData* data) : CGRegressionCalculator(data) {}
  bool Compute(QVExpression&, QVExpression&, bool) override { return false; }
  int32_t GetTypeCode() override { return kTypeCode; }
};

// The calculator of a model number (1 to 12 as in the charts, 13 the
// function entry); null for another number.
PPCGRegressionCalculator* NewPicturePlotRegressionCalculator(int32_t typeCode, CalcGraphData* data);

// Fits in the given view: on success both formulas are replaced and true
// is returned; on failure both stay as they were.
bool ComputePicturePlotRegression(PPCGRegressionCalculator* calculator, QVExpression& drawn, QVExpression& shown,
                                  bool showResults, int32_t mode);

// A curve on Picture Plot's graph: a regression curve fitted in one of the
// views, or the curve of a stored function "py n" (its calculator the
// function entry), which draws what the function defines and no formula
// of its own (GetFormulaText gives the empty text).
class PPCGRegressionFunction : public CGRegressionFunction {
 public:
  static constexpr uint16_t kRegressionColour = 0x633F;

  // A regression curve: fitted in the view, blue, function number 0.
  PPCGRegressionFunction(PPCGRegressionCalculator* calculator, bool showResults, int32_t mode);
  // The curve of "py" followed by functionNumber (1 to 5) in the colour,
  // from the given function (see RecomputeFromFunction).
  PPCGRegressionFunction(PPCGRegressionCalculator* calculator, bool showResults, uint16_t colour,
                         const gfunction* function, int32_t functionNumber);

  // Fits again in the view: visible and defined, defined but hidden (the
  // last good curve stays), or neither (too few points).
  void Recompute(bool showResults, int32_t mode);
  // Takes the function's formula when it has one (defined and visible);
  // else fits as a function curve, which never succeeds.
  void RecomputeFromFunction(const gfunction* function, bool showResults);
  int32_t FunctionNumber() const { return functionNumber_; }

 private:
  int32_t functionNumber_ = 0;
};
