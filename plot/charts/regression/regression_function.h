// CGRegressionFunction: a fitted regression as a curve of the chart's
// object list, a function graph of the drawn formula that owns its
// calculator and refits itself when the data changes. After a refit it is
// visible and defined (the fit succeeded), defined but hidden (the fit
// failed: the last good curve stays), or neither (too few points).
#pragma once

#include <cstdint>
#include <memory>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "geometry/objects/ggraph.h"
#include "plot/charts/regression/regression_calculators.h"
#include "storage/objects/qv_string.h"

// The model number and the chart series of a curve.
struct RegressionInfo {
  int32_t typeCode;
  int32_t series;
};

class CGRegressionFunction : public gfunction {
 public:
  static constexpr uint32_t kCEType = 101;

  // Takes the calculator, fits, and draws in the RGB565 colour.
  CGRegressionFunction(CGRegressionCalculator* calculator, bool showResults, uint16_t colour);

  uint32_t GetCEType() const override { return kCEType; }
  uint32_t GetCurveClass() const override { return 13; }

  // Fits again; see the class comment for the three outcomes.
  void Recompute(bool showResults);
  void GetRegressionInfo(RegressionInfo& out) const;
  // The shown formula with every number rounded for display to 4 digits,
  // in the plain variable names; empty before the first good fit.
  void GetFormulaText(QVString& out) const;
  bool IsVisible() const { return (displayFlags & gdisplay::kShown) != 0; }
  const QVExpression& ShownFormula() const { return shown_; }
  CGRegressionCalculator* Calculator() const { return calculator_.get(); }

 private:
  std::unique_ptr<CGRegressionCalculator> calculator_;
  QVExpression shown_;
};
