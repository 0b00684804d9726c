#include "apps/pictureplot/picture_plot_regression.h"

PPCGRegressionCalculator* NewPicturePlotRegressionCalculator(int32_t typeCode, CalcGraphData* data) {
  if (typeCode == PPCGFunctionRegressionCalculator::kTypeCode) return new PPCGFunctionRegressionCalculator(data);
  return NewRegressionCalculator(typeCode, data);
}

bool ComputePicturePlotRegression(PPCGRegressionCalculator* calculator, QVExpression& drawn, QVExpression& shown,
                                  bool showResults, int32_t mode) {
  calculator->SetViewMode(mode);
  return calculator->Compute(drawn, shown, showResults);
}
