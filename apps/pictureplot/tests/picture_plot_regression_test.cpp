#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/pictureplot/picture_plot_regression.h"
#include "geometry/objects/gobject.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "storage/objects/qv_string.h"
#include "testing/cas_entry_fixture.h"

namespace {

// The plotted rows: x and y texts, "" where the cell is empty.
class Rows : public CalcGraphData {
 public:
  explicit Rows(std::vector<std::pair<const char*, const char*>> rows) : rows_(std::move(rows)) {}
  void GetValue(OBCD& out, int32_t p, int32_t s) override {
    if (!BcdFromText(Cell(p, s), &out)) out = ObcdFromClass(0);
  }
  bool HasValue(int32_t p, int32_t s) override { return *Cell(p, s) != 0; }
  int32_t GetPointCount() override { return static_cast<int32_t>(rows_.size()); }
  int32_t GetSeriesCount() override { return 2; }

 private:
  const char* Cell(int32_t p, int32_t s) const {
    const auto& row = rows_[static_cast<size_t>(p)];
    return s == 0 ? row.first : row.second;
  }
  std::vector<std::pair<const char*, const char*>> rows_;
};

std::string Text(const QVExpression& e) {
  QVString text;
  int32_t status = 0;
  e.GetText(&text, &status);
  return Utf8FromCalcText(text.Text());
}

class PicturePlotRegressionTest : public qvtest::CasEntryTest {
 protected:
  void TearDown() override {
    drawn = QVExpression();
    shown = QVExpression();
    qvtest::CasEntryTest::TearDown();
  }
  // Fits the model in the view; the formulas start as "old".
  bool Fit(int32_t model, int32_t mode, std::vector<std::pair<const char*, const char*>> rows) {
    drawn = QVExpression("old", 1);
    shown = drawn;
    CalcGraphDataRef data(new Rows(std::move(rows)));
    std::unique_ptr<PPCGRegressionCalculator> calc(NewPicturePlotRegressionCalculator(model, data.Get()));
    return ComputePicturePlotRegression(calc.get(), drawn, shown, false, mode);
  }
  QVExpression drawn;
  QVExpression shown;
};

// In the t-x and t-y views the first row without y ends the data, so later
// rows neither make the fit fail nor take part in it; the x-y view keeps
// the gap rule (a missing y after the first stored point stops the fit).
TEST_F(PicturePlotRegressionTest, TimeViewsEndAtTheFirstMissingY) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"1", "3"}, {"2", "5"}, {"3", "7"}, {"4", ""}, {"5", "100"}, {"6", "-40"}};
  EXPECT_FALSE(Fit(1, kPicturePlotViewXY, rows));
  EXPECT_EQ(Text(shown), "old");
  EXPECT_EQ(Text(drawn), "old");
  for (int32_t mode : {kPicturePlotViewTX, kPicturePlotViewTY}) {
    ASSERT_TRUE(Fit(1, mode, rows)) << mode;
    EXPECT_EQ(Text(shown), "2·x+1") << mode;
  }
  // The least-squares polynomial reads the same leading rows.
  ASSERT_TRUE(Fit(5, kPicturePlotViewTX,
                  {{"0", "1"}, {"1", "2"}, {"2", "33"}, {"3", "244"}, {"4", "1025"}, {"5", "3126"}, {"6", ""},
                   {"7", "9"}}));
  EXPECT_EQ(Text(shown), "x^5+1");
  // Leading rows without y leave nothing to fit.
  EXPECT_FALSE(Fit(1, kPicturePlotViewTY, {{"1", ""}, {"2", "5"}, {"3", "7"}}));
  EXPECT_EQ(Text(shown), "old");
}

// The function entry reports type 13 and never fits, whatever the points.
TEST_F(PicturePlotRegressionTest, TheFunctionEntryNeverFits) {
  CalcGraphDataRef data(new Rows({{"1", "3"}, {"2", "5"}, {"3", "7"}}));
  std::unique_ptr<PPCGRegressionCalculator> calc(NewPicturePlotRegressionCalculator(13, data.Get()));
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->GetTypeCode(), 13);
  EXPECT_FALSE(Fit(13, kPicturePlotViewFunction, {{"1", "3"}, {"2", "5"}, {"3", "7"}}));
  EXPECT_EQ(Text(shown), "old");
  EXPECT_EQ(NewPicturePlotRegressionCalculator(14, data.Get()), nullptr);
  std::unique_ptr<PPCGRegressionCalculator> linear(NewPicturePlotRegressionCalculator(1, data.Get()));
  EXPECT_EQ(linear->GetTypeCode(), 1);
}

constexpr uint16_t kDefined = gdisplay::kDefined;
constexpr uint16_t kShown = gdisplay::kShown;

// A new regression curve is blue, fitted in its view, and refits in
// another; a time view's cut makes a failing x-y fit succeed.
TEST_F(PicturePlotRegressionTest, RegressionCurvesFitInTheirView) {
  CalcGraphDataRef data(new Rows({{"1", "3"}, {"2", "5"}, {"3", "7"}, {"4", ""}, {"5", "100"}}));
  PPCGRegressionFunction curve(NewPicturePlotRegressionCalculator(1, data.Get()), false, kPicturePlotViewTX);
  EXPECT_EQ(curve.attrB, PPCGRegressionFunction::kRegressionColour);
  EXPECT_EQ(curve.FunctionNumber(), 0);
  EXPECT_EQ(curve.displayFlags & 0x7400, 0x3000);
  EXPECT_EQ(curve.displayFlags & (kDefined | kShown), kDefined | kShown);
  QVString text;
  curve.GetFormulaText(text);
  EXPECT_EQ(Utf8FromCalcText(text.Text()), "2·x+1");
  curve.Recompute(false, kPicturePlotViewXY);  // the gap stops it: the last curve stays, hidden
  EXPECT_EQ(curve.displayFlags & (kDefined | kShown), kDefined);
  EXPECT_EQ(Utf8FromCalcText(curve.GetExpressionText().Text()), "2·x+1");
}

// A function curve draws the stored function's formula in its own colour
// and has no formula text; without a graph to take it never fits.
TEST_F(PicturePlotRegressionTest, FunctionCurvesTakeTheStoredFunction) {
  CalcGraphDataRef data(new Rows({{"1", "3"}, {"2", "5"}, {"3", "7"}}));
  gfunction stored("x^2-1");
  PPCGRegressionFunction curve(NewPicturePlotRegressionCalculator(13, data.Get()), false, 0xF800, &stored, 2);
  EXPECT_EQ(curve.attrB, 0xF800);
  EXPECT_EQ(curve.FunctionNumber(), 2);
  EXPECT_EQ(curve.displayFlags & (kDefined | kShown), kDefined | kShown);
  EXPECT_EQ(Utf8FromCalcText(curve.GetExpressionText().Text()),
            Utf8FromCalcText(stored.GetExpressionText().Text()));
  QVString text;
  curve.GetFormulaText(text);
  EXPECT_TRUE(text.IsEmpty());
  curve.RecomputeFromFunction(&curve, false);  // a rebuild passes the curve itself
  EXPECT_EQ(curve.displayFlags & (kDefined | kShown), kDefined | kShown);

  const gfunction none;
  PPCGRegressionFunction empty(NewPicturePlotRegressionCalculator(13, data.Get()), false, 0xF800, &none, 3);
  EXPECT_EQ(empty.displayFlags & (kDefined | kShown), kDefined);  // enough points, no fit
  CalcGraphDataRef one(new Rows({{"1", "3"}, {"2", ""}}));
  PPCGRegressionFunction few(NewPicturePlotRegressionCalculator(13, one.Get()), false, 0xF800, &none, 3);
  EXPECT_EQ(few.displayFlags & (kDefined | kShown), 0);
}

}  // namespace
