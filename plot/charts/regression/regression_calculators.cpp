/*
 * Fits one regression model to the points of a chart series and writes it as two formulas in x,
 * one in data values and one in plotted units. NewRegressionCalculator picks the class; its
 * Compute normally goes through RunStatCalc, which copies the usable points to lists, runs the
 * statistics calculation and leaves the coefficients in system variables. Compute then reads these
 * back and BuildFormulas turns them into expressions. The quintic, and lower polynomials on scaled
 * x, take their coefficients from FitLeastSquares instead. The virtual IsExcluded decides which
 * points count, so the counting, checking and copying loops follow the model's own rule.
 */
#include "plot/charts/regression/regression_calculators.h"

#include <vector>

#include "algebra/core/tree/opcodes.h"
#include "algebra/core/runtime/shell_services.h"
#include "framework/qv_main_frame.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/edit/sheet_statistics.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_variables.h"
#include "statistics/regression/polynomial_regressions.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr const char* kSystemFolder = "system";
// The position in this table is the data series number: RunStatCalc writes series c to list c.
constexpr const char* kListNames[3] = {"SprdXLST", "SprdYLST", "SprdFREQ"};
// aCoef; bCoef ... eCoef follow.
constexpr uint16_t kCoefficientToken = 0xE486;
// The setup byte that shows the linear model as a+b·x.
constexpr uint32_t kSetupLinearABx = 51;
// The error "Invalid Variable Reference".
constexpr int32_t kInvalidVariableReference = 33;

// Knows two thresholds: 10 gives 1E-10, and any other exponent gives 1E-30.
OBCD Tiny(int exponent) {
  OBCD v;
  BcdFromText(exponent == 10 ? "1E-10" : "1E-30", &v);
  return v;
}

// The comparison is signed, so -5 is below 1E-10. A caller that means the magnitude takes ObcdAbs
// first.
bool Below(const OBCD& v, int exponent) { return ObcdLess(v, Tiny(exponent)) != 0; }

QVExpression X() {
  QVExpression x;
  x.SetVariable(QVString("x"));
  return x;
}
QVExpression Num(const OBCD& v) { return QVExpression(v, false); }
QVExpression Ln(const QVExpression& e) { return e.ApplyUnary(kOpLn); }
QVExpression Exp(const QVExpression& e) { return e.ApplyUnary(kOpExp); }
QVExpression Sin(const QVExpression& e) { return e.ApplyUnary(kOpSin); }

// v·10^n.
OBCD Scaled(OBCD v, int32_t n) {
  // v is a copy, so the caller's coefficient keeps its data value for the shown formula.
  ScaleByPow10(v, n);
  return v;
}

// The work lists, deleted on every path out.
struct WorkListsScope {
  // Deletes all three names, even when RunStatCalc stopped before creating the later lists.
  ~WorkListsScope() {
    for (const char* name : kListNames) McsDeleteItem(kSystemFolder, name);
  }
};

}  // namespace

// On false, out is left untouched. This is the plotted value; the fits read GetDataValue instead.
bool CGRegressionCalculator::GetX(int32_t point, OBCD& out) {
  if (!data_->HasValue(point, 0)) return false;
  data_->GetValue(out, point, 0);
  return true;
}

bool CGRegressionCalculator::GetY(int32_t point, OBCD& out) {
  if (!data_->HasValue(point, 1)) return false;
  data_->GetValue(out, point, 1);
  return true;
}

bool CGRegressionCalculator::IsExcluded(int32_t point) { return !data_->HasValue(point, 1); }

int32_t CGRegressionCalculator::CountUsablePoints() {
  int32_t n = 0;
  const int32_t points = data_->GetPointCount();
  for (int32_t p = 0; p < points; ++p)
    if (!IsExcluded(p) && data_->HasValue(p, 0) && data_->HasValue(p, 1)) ++n;
  return n;
}

// Too few points wins over left-out points. The power model on (1,2), (0,3), (2,5) has its two
// usable points, but x = 0 is excluded although both values exist, so the answer is 2.
int32_t CGRegressionCalculator::CheckData() {
  if (!HasEnoughPoints()) return 1;
  const int32_t points = data_->GetPointCount();
  for (int32_t p = 0; p < points; ++p)
    if (data_->HasValue(p, 0) && data_->HasValue(p, 1) && IsExcluded(p)) return 2;
  return 0;
}

namespace {

// The subinterval that gives a union its series 1, or null.
CalcGraphDataSubinterval* YPart(CalcGraphData* data, int32_t* inner) {
  // The casts rest on the kind checks before them. PartOf gets series 1 of the union and changes
  // it to the number within the part; inner is written only on success.
  if (data->GetKind() != kCalcGraphDataUnion) return nullptr;
  auto* both = static_cast<CalcGraphDataUnion*>(data);
  int32_t series = 1;
  CalcGraphData* part = both->PartOf(&series);
  if (part->GetKind() != kCalcGraphDataSubinterval) return nullptr;
  if (inner != nullptr) *inner = series;
  return static_cast<CalcGraphDataSubinterval*>(part);
}

}  // namespace

int32_t CGRegressionCalculator::GetSeriesIndex() {
  int32_t inner = 0;
  CalcGraphDataSubinterval* part = YPart(data_.Get(), &inner);
  // The part counts its series from its own start: with First() 2 and inner 0, the y values are
  // chart series 2.
  return part != nullptr ? part->First() + inner : 0;
}

CalcGraphData* CGRegressionCalculator::GetSeriesSource() {
  CalcGraphDataSubinterval* part = YPart(data_.Get(), nullptr);
  if (part == nullptr) return nullptr;
  CalcGraphDataRef source;
  part->GetBaseData(source);
  // The local reference ends here, so the pointer is valid only while this calculator's data
  // lives.
  return source.Get();  // the subinterval keeps it alive
}

int32_t CGRegressionCalculator::GetYExponent() {
  CalcGraphData* source = GetSeriesSource();
  return source != nullptr ? source->GetYScale() : 0;
}

namespace {

// The last calculation's results in the statistics result window (the
// linear model as a+b·x when setup byte 51 is 1); the frame's Spreadsheet
// window takes the calculation as its last one.
void ShowStatResults(int16_t calcType) {
  // When the results can't be collected, the error box replaces the window and the sheet's last
  // calculation stays as it was.
  StatCalcSetup results;
  if (CollectStatResults(&results) != 0) {
    shell::ShowErrorBox(kInvalidVariableReference, 0);
    return;
  }
  ShowSheetStatResults(kSheetStatResultWindowId, results);
  if (SheetStatisticsWindow* sheet = FindSheetStatisticsWindow(GetMainFrame())) sheet->SetLastStatCalculation(calcType);
}

}  // namespace

// With y at points 0, 1, 2 and 4 but not 3, views 1 and 2 read 3 points; the other views read all
// 5 and leave the gap to the caller.
int32_t CGRegressionCalculator::RunPointCount() {
  const int32_t points = data_->GetPointCount();
  if (viewMode_ != 1 && viewMode_ != 2) return points;
  int32_t leading = 0;
  while (leading < points && data_->HasValue(leading, 1)) ++leading;
  return leading;
}

// Besides the codes of the calculation, 4 means that a work list could not be created or written.
// The lists must outlive the calculation, which gets them by name.
int32_t CGRegressionCalculator::RunStatCalc(int16_t calcType, bool showResults) {
  const int32_t points = RunPointCount();
  const int32_t series = data_->GetSeriesCount();
  BusyBegin();
  WorkListsScope lists;
  uint32_t n = 0;
  // The lists are created at their final size, so the points are counted first. The copy below
  // must use the same test, or k would not end at n.
  for (int32_t p = 0; p < points; ++p)
    if (!IsExcluded(p)) ++n;
  for (const char* name : kListNames)
    if (McsCreateList(kSystemFolder, name, 12, n, kElementReal) != 0) return 4;
  // One pass per series, skipping the same points each time, keeps x, y and frequency of a point
  // at the same index k.
  for (int32_t c = 0; c < series && c < 3; ++c) {
    uint32_t k = 0;
    for (int32_t p = 0; p < points; ++p) {
      if (platform::PollCalculationBreak() != 0) return 1;
      // With x at points 0 to 4 and y only at 1 and 2, point 0 is skipped because nothing is
      // stored yet, but point 3 ends the run with 34.
      if (IsExcluded(p)) {
        // An x whose y is missing (a gap in the series) after the first
        // stored point; a y without x is skipped like the others.
        if (k > 0 && data_->HasValue(p, 0) && !data_->HasValue(p, 1)) return 34;
        continue;
      }
      OBCD v;
      // Data values, not plotted ones, go to the calculation, so its coefficients fit the shown
      // formula and must be scaled for the drawn one.
      data_->GetDataValue(v, p, c);
      if (McsWriteListElement(kSystemFolder, kListNames[c], 12, k, kElementReal, v.b) != 0) return 4;
      ++k;
    }
  }
  StatCalcSetup request;
  request.SetListPair1(kSystemFolder, kListNames[0], true);
  request.SetListPair2(kSystemFolder, kListNames[1], true);
  // Without a frequency series the text "1" takes the place of the list name.
  if (series == 3)
    request.SetListPair3(kSystemFolder, kListNames[2], false, true);
  else
    request.SetListPair3(kSystemFolder, "1", true, true);
  request.SetCalcType(calcType, true);
  int32_t code = RunStatCalculation(&request, true);
  // Compute reads the coefficients from the system variables, so a successful run must be stored
  // before this returns. The work lists of the request are released after a failure too.
  if (code == 0) code = StoreStatResults(&request);
  ReleaseCalcWorkLists(&request);
  CopyResiduals(&request, nullptr, nullptr);
  if (code == 0 && showResults) {
    // Picture Plot's fits show their own result dialog in the view's form.
    if (inView_)
      StatServices().showRegressionResultDialog(calcType, viewMode_);
    else
      ShowStatResults(calcType);
  }
  return code;
}

bool CGStatRegressionCalculator::IsExcluded(int32_t point) {
  // A y without its x is left out by every model (the statistics run would
  // fail on the undefined x).
  if (!data_->HasValue(point, 1) || !data_->HasValue(point, 0)) return true;
  // The thresholds below apply to plotted values and are signed, so zero and negative values are
  // left out for the models that need a logarithm.
  if (exclusion_ == kExcludeNoY) return false;
  OBCD v;
  data_->GetValue(v, point, 1);
  if (Below(v, 10)) return true;
  if (exclusion_ != kExcludeSmallXY) return false;
  data_->GetValue(v, point, 0);
  return Below(v, 10) != 0;
}

// The formulas are touched only after a successful run. All five coefficients are read whatever
// the model uses; one that can't be read gets a substitute value.
bool CGStatRegressionCalculator::Compute(QVExpression& drawn, QVExpression& shown, bool showResults) {
  if (RunStatCalc(calcType_, showResults) != 0) return false;
  OBCD c[5];
  for (int i = 0; i < 5; ++i)
    if (!StatVarRead(static_cast<uint16_t>(kCoefficientToken + i), &c[i])) c[i] = ObcdFromClass(0);
  BuildFormulas(c, drawn, shown);
  return true;
}

// Plotted y is data y times 10^ey and plotted x is data x times 10^ex. The drawn formula therefore
// multiplies its result by 10^ey and turns x back first: with ex = 3, a plotted 2000 enters as 2.
void CGStatRegressionCalculator::BuildFormulas(const OBCD c[5], QVExpression& drawn, QVExpression& shown) {
  const int32_t ey = GetYExponent();
  const int32_t ex = data_->GetXScale();
  const QVExpression x = X();
  // x* = x·10^(−ex).
  const QVExpression xs = ex != 0 ? x * Num(ObcdPow(ObcdFromInt(10), ObcdFromInt(-ex))) : x;
  CalcGraphData* source = GetSeriesSource();
  // A slope is y per x, so it takes both scales; an intercept takes ey alone. With ey = 2, an
  // intercept of 3 is drawn as 300.
  const auto slope = [&](OBCD v) {
    v = Scaled(v, ey);
    if (source != nullptr) source->UnscaleX(v);
    return v;
  };
  const OBCD& a = c[0];
  const OBCD& b = c[1];
  switch (typeCode_) {
    case 1:
      // The setting swaps the roles: here a is the intercept and b the slope, otherwise the
      // reverse. Reading them the wrong way round would exchange the two in both formulas.
      if (CasShellGetSetupFlag(kSetupLinearABx) == 1) {
        shown = Num(a) + Num(b) * x;
        drawn = Num(Scaled(a, ey)) + Num(slope(b)) * x;
        break;
      }
      [[fallthrough]];
    case 9:
      shown = Num(a) * x + Num(b);
      drawn = Num(slope(a)) * x + Num(Scaled(b, ey));
      break;
    case 6: {
      // The rate stands inside the exponent, so it takes the x scale but not ey.
      OBCD rate = b;
      if (source != nullptr) source->UnscaleX(rate);
      shown = Num(a) * Exp(Num(b) * x);
      drawn = Num(Scaled(a, ey)) * Exp(Num(rate) * x);
      break;
    }
    case 7:
      shown = Num(a) + Num(b) * Ln(x);
      drawn = Num(Scaled(a, ey)) + Num(Scaled(b, ey)) * Ln(xs);
      break;
    case 10:
      shown = Num(a) * (Num(b) ^ x);
      drawn = Num(Scaled(a, ey)) * (Num(b) ^ xs);
      break;
    case 8:
      shown = Num(a) * (x ^ Num(b));
      drawn = Num(Scaled(a, ey)) * (xs ^ Num(b));
      break;
    case 11:
      shown = Num(a) * Sin(Num(b) * x + Num(c[2])) + Num(c[3]);
      // Amplitude and offset are heights and take ey; frequency and phase act on the unscaled x
      // and stay.
      drawn = Num(Scaled(a, ey)) * Sin(Num(b) * xs + Num(c[2])) + Num(Scaled(c[3], ey));
      break;
    case 12: {
      // c·(e^(x·((−1)·b))·a + 1)^(−1), built in this order.
      const auto logistic = [&](const QVExpression& var, const OBCD& top) {
        const QVExpression e = Exp(var * (Num(ObcdFromInt(-1)) * Num(b)));
        return Num(top) * ((e * Num(a) + Num(ObcdFromInt(1))) ^ Num(ObcdFromInt(-1)));
      };
      shown = logistic(x, c[2]);
      // Only the numerator sets the height of the curve, so it alone takes ey.
      drawn = logistic(xs, Scaled(c[2], ey));
      break;
    }
    // An unknown type leaves both formulas unchanged.
    default:
      break;
  }
}

CGPolynomialRegressionCalculator::CGPolynomialRegressionCalculator(CalcGraphData* data, int32_t degree)
    : CGStatRegressionCalculator(data, 5, 0, 6, kExcludeNoY), degree_(degree >= 2 && degree <= 4 ? degree : 5) {
  // Replaces the placeholders given to the base: degree 3 gives type 3, calculation 6 and 4
  // points. The quintic gets 8, the logarithmic model's calculation type, but Compute never runs
  // it.
  typeCode_ = degree_;
  calcType_ = static_cast<int16_t>(degree_ + 3);
  needed_ = degree_ + 1;
}

namespace {

// c[0] + c[1]·x + ... + c[degree]·x^degree.
QVExpression Polynomial(const OBCD* c, int32_t degree) {
  const QVExpression x = X();
  QVExpression sum = Num(c[0]);
  for (int32_t k = 1; k <= degree; ++k) {
    const QVExpression term = k == 1 ? Num(c[k]) * x : Num(c[k]) * (x ^ QVExpression(k));
    // Each term goes in front, so the highest power comes first: c2·x^2 + (c1·x + c0).
    sum = term + sum;
  }
  return sum;
}

}  // namespace

bool CGPolynomialRegressionCalculator::Compute(QVExpression& drawn, QVExpression& shown, bool showResults) {
  const int32_t ex = data_->GetXScale();
  // Scaled x doesn't skip the statistics run: it still stores and shows its results, and the fit
  // below then supplies the formulas. The quintic passes this block, so showResults has no effect
  // on it.
  if (degree_ <= 4) {
    if (RunStatCalc(calcType_, showResults) != 0) return false;
    if (ex == 0) {
      OBCD c[5];
      for (int i = 0; i < 5; ++i)
        if (!StatVarRead(static_cast<uint16_t>(kCoefficientToken + i), &c[i])) c[i] = ObcdFromClass(0);
      BuildFormulas(c, drawn, shown);
      return true;
    }
  }
  OBCD c[6];
  if (!FitLeastSquares(c)) return false;
  // The drawn coefficients in plotted units: c_k·10^(ey − k·ex); one
  // below 1E-30 there is 0 in both formulas.
  OBCD d[6];
  const int32_t ey = GetYExponent();
  for (int32_t k = 0; k <= degree_; ++k) {
    // With ey = 1 and ex = 2, an x^2 coefficient of 5 becomes 5·10^(1-4) = 0.005. The absolute
    // value matters, as the signed test would zero every negative coefficient.
    d[k] = Scaled(c[k], ey - k * ex);
    if (Below(ObcdAbs(d[k]), 30)) c[k] = d[k] = ObcdZero();
  }
  shown = Polynomial(c, degree_);
  drawn = Polynomial(d, degree_);
  return true;
}

void CGPolynomialRegressionCalculator::BuildFormulas(const OBCD coefficients[5], QVExpression& drawn,
                                                     QVExpression& shown) {
  // aCoef is the leading coefficient: reverse into c[k] of x^k.
  OBCD c[5];
  const int32_t ey = GetYExponent();
  // For degree 2, aCoef goes to c[2] and cCoef to c[0]. Five places are enough because the quintic
  // never comes here.
  for (int32_t k = 0; k <= degree_; ++k) c[k] = coefficients[degree_ - k];
  shown = Polynomial(c, degree_);
  // Scales in place, so the shown formula must be built before. Only ey is applied, since Compute
  // calls this with unscaled x.
  for (int32_t k = 0; k <= degree_; ++k) ScaleByPow10(c[k], ey);
  drawn = Polynomial(c, degree_);
}

bool CGPolynomialRegressionCalculator::FitLeastSquares(OBCD coefficients[6]) {
  // Every point counts and must hold both values (excluded ones too).
  const int32_t points = RunPointCount();
  std::vector<OBCD> xs(static_cast<size_t>(points)), ys(static_cast<size_t>(points));
  for (int32_t p = 0; p < points; ++p) {
    OBCD plotted;
    // Only tests that both values exist; the plotted value is thrown away. Unlike the statistics
    // run, a gap isn't skipped but fails the whole fit.
    if (!GetX(p, plotted) || !GetY(p, plotted)) return false;
    data_->GetDataValue(xs[static_cast<size_t>(p)], p, 0);
    data_->GetDataValue(ys[static_cast<size_t>(p)], p, 1);
  }
  // The statistics engine's fit of the shifted data by reflections, on the
  // data values the Statistics application sees: the normal equations of
  // the power sums would square the condition and lose the digits. Too
  // few points, one x only or a singular system fail.
  if (StatPolynomialFit(xs.data(), ys.data(), static_cast<uint16_t>(points), static_cast<uint16_t>(degree_),
                        coefficients) != 0)
    return false;
  return true;
}

// The caller owns the new calculator.
CGRegressionCalculator* NewRegressionCalculator(int32_t typeCode, CalcGraphData* data) {
  switch (typeCode) {
    case 1: return new CGLinearRegressionCalculator(data);
    case 2: case 3: case 4: case 5: return new CGPolynomialRegressionCalculator(data, typeCode);
    case 6: return new CGExponentialRegressionCalculator(data);
    case 7: return new CGLogarithmicRegressionCalculator(data);
    case 8: return new CGPowerRegressionCalculator(data);
    case 9: return new CGMedmedLinearRegressionCalculator(data);
    case 10: return new CGabExponentialRegressionCalculator(data);
    case 11: return new CGSinusoidalRegressionCalculator(data);
    case 12: return new CGLogisticRegressionCalculator(data);
    default: return nullptr;
  }
}
