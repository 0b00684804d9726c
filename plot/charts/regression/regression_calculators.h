// Folder plot/charts/regression: the regression models of the charts and of
// Picture Plot. A calculator fits one model to the regression data of one
// chart series (series 0 the x values, series 1 the y values, series 2 the
// frequencies when present) and builds two formulas in x: the shown one in
// data values and the drawn one in the chart's plotted (maybe prescaled)
// units. Most models copy the points into the work lists "SprdXLST",
// "SprdYLST" and "SprdFREQ" of "system" and run the Statistics
// calculation, reading the coefficients back from aCoef ... eCoef; the
// quintic, and the lower polynomials on scaled x values, are fitted here by
// least squares in decimals.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "numbers/engine/bcd_records.h"
#include "plot/charts/data/calc_graph_data.h"

class CGRegressionCalculator {
 public:
  explicit CGRegressionCalculator(CalcGraphData* data) : data_(data) {}
  CGRegressionCalculator(const CGRegressionCalculator&) = delete;
  CGRegressionCalculator& operator=(const CGRegressionCalculator&) = delete;
  virtual ~CGRegressionCalculator() = default;

  // Fits the model: on success both formulas are replaced and true is
  // returned; on failure both stay as they were.
  virtual bool Compute(QVExpression& drawn, QVExpression& shown, bool showResults) = 0;
  // The plotted value of (point, 0), resp. (point, 1); false when none.
  virtual bool GetX(int32_t point, OBCD& out);
  virtual bool GetY(int32_t point, OBCD& out);
  // True when the point has no y value.
  virtual bool IsExcluded(int32_t point);
  // The model number of the chart commands and stored settings.
  virtual int32_t GetTypeCode() { return 0; }
  virtual bool HasEnoughPoints() { return CountUsablePoints() > 1; }

  // Points not excluded that hold both values.
  int32_t CountUsablePoints();
  // 1: too few points; 2: a point with both values was left out; else 0.
  int32_t CheckData();
  // The chart series of the y values and the chart data it is cut from
  // (borrowed), when the data is a union whose y part is a subinterval;
  // else 0 and null. GetYExponent: that data's y exponent, else 0.
  int32_t GetSeriesIndex();
  CalcGraphData* GetSeriesSource();
  int32_t GetYExponent();
  // The Statistics calculation of the given type over the points: 0 or the
  // code that stopped it (1 Break, 34 a half-filled point, the
  // calculation's own). The work lists are deleted on every path out.
  int32_t RunStatCalc(int16_t calcType, bool showResults);

  CalcGraphData* Data() const { return data_.Get(); }
  // The view the run serves: 0 for the charts and Picture Plot's x-y view,
  // 1 and 2 Picture Plot's t-x and t-y views, 3 its function curves. In 1
  // and 2 the run takes only the leading points that have a y value (the
  // first point without one ends the data). A calculator given a view is
  // Picture Plot's: its results show in Picture Plot's result dialog.
  void SetViewMode(int32_t mode) {
    viewMode_ = mode;
    inView_ = true;
  }
  int32_t ViewMode() const { return viewMode_; }

 protected:
  // The points the run reads, from point 0 on.
  int32_t RunPointCount();

  CalcGraphDataRef data_;
  int32_t viewMode_ = 0;
  bool inView_ = false;
};

// Which points a model leaves out besides those without y or without x: y
// below 1E-10
// (the models on ln y), and x below 1E-10 as well (the power model).
enum RegressionExclusion : uint8_t { kExcludeNoY = 0, kExcludeSmallY = 1, kExcludeSmallXY = 2 };

// The models fitted by the Statistics calculation, with their rules.
class CGStatRegressionCalculator : public CGRegressionCalculator {
 public:
  CGStatRegressionCalculator(CalcGraphData* data, int32_t typeCode, int16_t calcType, int32_t needed,
                             RegressionExclusion exclusion)
      : CGRegressionCalculator(data), typeCode_(typeCode), calcType_(calcType), needed_(needed),
        exclusion_(exclusion) {}
  bool Compute(QVExpression& drawn, QVExpression& shown, bool showResults) override;
  bool IsExcluded(int32_t point) override;
  int32_t GetTypeCode() override { return typeCode_; }
  bool HasEnoughPoints() override { return CountUsablePoints() >= needed_; }

 protected:
  // The two formulas from the coefficients aCoef ... eCoef.
  virtual void BuildFormulas(const OBCD coefficients[5], QVExpression& drawn, QVExpression& shown);

  int32_t typeCode_;
  int16_t calcType_;
  int32_t needed_;
  RegressionExclusion exclusion_;
};

class CGLinearRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGLinearRegressionCalculator(CalcGraphData* d) : CGStatRegressionCalculator(d, 1, 3, 2, kExcludeNoY) {}
};
class CGExponentialRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGExponentialRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 6, 9, 2, kExcludeSmallY) {}
};
class CGLogarithmicRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGLogarithmicRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 7, 8, 2, kExcludeNoY) {}
};
class CGPowerRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGPowerRegressionCalculator(CalcGraphData* d) : CGStatRegressionCalculator(d, 8, 11, 2, kExcludeSmallXY) {}
};
class CGMedmedLinearRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGMedmedLinearRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 9, 4, 3, kExcludeNoY) {}
};
class CGabExponentialRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGabExponentialRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 10, 10, 2, kExcludeSmallY) {}
};
class CGSinusoidalRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGSinusoidalRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 11, 12, 4, kExcludeNoY) {}
};
class CGLogisticRegressionCalculator : public CGStatRegressionCalculator {
 public:
  explicit CGLogisticRegressionCalculator(CalcGraphData* d)
      : CGStatRegressionCalculator(d, 12, 13, 3, kExcludeNoY) {}
};

// Degrees 2 to 4 run the Statistics calculation (its coefficients make the
// formulas when x is not scaled); degree 5, and scaled x, use
// FitLeastSquares. Another degree reports the type code 5.
class CGPolynomialRegressionCalculator : public CGStatRegressionCalculator {
 public:
  CGPolynomialRegressionCalculator(CalcGraphData* data, int32_t degree);
  bool Compute(QVExpression& drawn, QVExpression& shown, bool showResults) override;
  // c[k] the coefficient of x^k over the data values (those the
  // Statistics application fits), by its fit of the shifted data
  // (StatPolynomialFit); false when a point lacks a value, too few points
  // or one x only, or the system is singular.
  bool FitLeastSquares(OBCD coefficients[6]);

 protected:
  void BuildFormulas(const OBCD coefficients[5], QVExpression& drawn, QVExpression& shown) override;

 private:
  int32_t degree_;
};

// The calculator of a model number (1 linear, 2 to 5 the polynomials, 6 to
// 12 the others); null for another number.
CGRegressionCalculator* NewRegressionCalculator(int32_t typeCode, CalcGraphData* data);
