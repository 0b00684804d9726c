// Picture Plot's regression models: the chart's calculators (the same
// models, type codes, point rules and formulas) run in one of Picture
// Plot's views, and the function entry (type 13) that stands for a stored
// "py n" drawn on the graph and never fits.
#pragma once

#include <cstdint>

#include "algebra/core/entries/qv_expression.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/regression/regression_calculators.h"

// The views the calculators serve (the values of "@PPMODE"), and the mode
// of the function curves.
enum PicturePlotViewMode : int32_t {
  kPicturePlotViewXY = 0,
  kPicturePlotViewTX = 1,
  kPicturePlotViewTY = 2,
  kPicturePlotViewFunction = 3,
};

using PPCGRegressionCalculator = CGRegressionCalculator;

// The function entry: type 13, never enough points, never a formula.
class PPCGFunctionRegressionCalculator : public CGRegressionCalculator {
 public:
  static constexpr int32_t kTypeCode = 13;
  explicit PPCGFunctionRegressionCalculator(CalcGraphData* data) : CGRegressionCalculator(data) {}
  bool Compute(QVExpression&, QVExpression&, bool) override { return false; }
  int32_t GetTypeCode() override { return kTypeCode; }
  bool HasEnoughPoints() override { return false; }
};

// The calculator of a model number (1 to 12 as in the charts, 13 the
// function entry); null for another number.
PPCGRegressionCalculator* NewPicturePlotRegressionCalculator(int32_t typeCode, CalcGraphData* data);

// Fits in the given view: on success both formulas are replaced and true
// is returned; on failure both stay as they were.
bool ComputePicturePlotRegression(PPCGRegressionCalculator* calculator, QVExpression& drawn, QVExpression& shown,
                                  bool showResults, int32_t mode);
