#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/core/runtime/shell_services.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/regression/regression_calculators.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/charts/regression/selection_clipboard.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"

namespace {

// Columns of numbers; an empty text has no value.
class Columns : public CalcGraphData {
 public:
  explicit Columns(std::vector<std::vector<const char*>> columns) : columns_(std::move(columns)) {}
  void GetValue(OBCD& out, int32_t p, int32_t s) override {
    const char* t = columns_[static_cast<size_t>(s)][static_cast<size_t>(p)];
    if (*t == 0 || !BcdFromText(t, &out)) out = ObcdFromClass(0);
  }
  bool HasValue(int32_t p, int32_t s) override { return *columns_[static_cast<size_t>(s)][static_cast<size_t>(p)] != 0; }
  int32_t GetPointCount() override { return static_cast<int32_t>(columns_[0].size()); }
  int32_t GetSeriesCount() override { return static_cast<int32_t>(columns_.size()); }

 private:
  std::vector<std::vector<const char*>> columns_;
};

// Columns prescaled by 10^ex (x) and 10^ey (y).
class ScaledColumns : public Columns {
 public:
  ScaledColumns(std::vector<std::vector<const char*>> columns, int32_t ex, int32_t ey)
      : Columns(std::move(columns)), ex_(ex), ey_(ey) {}
  int32_t GetXScale() override { return ex_; }
  int32_t GetYScale() override { return ey_; }
  void UnscaleX(OBCD& v) override { v = ObcdMultiply(v, Pow10(-ex_)); }
  void ScaleY(OBCD& v) override { v = ObcdMultiply(v, Pow10(ey_)); }

 private:
  static OBCD Pow10(int32_t n) { return ObcdPow(ObcdFromInt(10), ObcdFromInt(n)); }
  int32_t ex_, ey_;
};

std::string Num(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

OBCD N(const char* text) {
  OBCD v;
  BcdFromText(text, &v);
  return v;
}

std::string Text(const QVExpression& e) {
  QVString text;
  int32_t status = 0;
  e.GetText(&text, &status);
  return Utf8FromCalcText(text.Text());
}

bool ListExists(const char* name) {
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  return McsFindItem("system", name, &type, &record, &data, &size) == 0;
}

bool AnyWorkList() { return ListExists("SprdXLST") || ListExists("SprdYLST") || ListExists("SprdFREQ"); }

class RegressionTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    drawn = QVExpression("old", 1);
    shown = drawn;
  }
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    CasShellSetSetupFlag(51, 0);
    drawn = QVExpression();
    shown = QVExpression();
    qvtest::CasEntryTest::TearDown();
  }
  // Fits model over the columns; the formulas start as "old".
  bool Fit(int32_t model, std::vector<std::vector<const char*>> columns, int32_t* check = nullptr) {
    CalcGraphDataRef data(new Columns(std::move(columns)));
    std::unique_ptr<CGRegressionCalculator> calc(NewRegressionCalculator(model, data.Get()));
    if (check != nullptr) *check = calc->CheckData();
    enough = calc->HasEnoughPoints();
    return calc->Compute(drawn, shown, false);
  }
  QVExpression drawn;
  QVExpression shown;
  bool enough = false;
};

// The models on ln y leave out y at or below 1E-10 (power also x) and say
// so; the others keep such points.
TEST_F(RegressionTest, SmallValuesLeftOutOnLogarithmicScales) {
  const std::vector<std::vector<const char*>> cols = {{"1", "2", "3", "4"}, {"2", "0", "8", "16"}};
  int32_t check = -1;
  ASSERT_TRUE(Fit(6, cols, &check));
  EXPECT_EQ(check, 2);
  ASSERT_TRUE(Fit(10, cols, &check));
  EXPECT_EQ(check, 2);
  EXPECT_EQ(Text(shown), "2^x");
  ASSERT_TRUE(Fit(8, {{"-1", "1", "2", "4"}, {"5", "1", "4", "16"}}, &check));
  EXPECT_EQ(check, 2);
  EXPECT_EQ(Text(shown), "x^2");
  ASSERT_TRUE(Fit(1, cols, &check));
  EXPECT_EQ(check, 0);
}

// A point with x but no y after the first stored point stops the fit with
// the formulas untouched and no work list left; before it, it is skipped.
TEST_F(RegressionTest, GapsInTheSeries) {
  EXPECT_FALSE(Fit(1, {{"1", "2", "3", "4"}, {"3", "", "7", "9"}}));
  EXPECT_EQ(Text(shown), "old");
  EXPECT_EQ(Text(drawn), "old");
  EXPECT_FALSE(AnyWorkList());
  ASSERT_TRUE(Fit(1, {{"1", "2", "3", "4"}, {"", "5", "7", "9"}}));
  EXPECT_EQ(Text(shown), "2·x+1");
  ASSERT_TRUE(Fit(1, {{"1", "", "3", "4"}, {"3", "", "7", "9"}}));  // neither value: skipped
  // A y without x is left out by every model, not stored with an undefined x.
  int32_t check = -1;
  ASSERT_TRUE(Fit(1, {{"1", "", "3", "4"}, {"3", "100", "7", "9"}}, &check));
  EXPECT_EQ(Text(shown), "2·x+1");
  EXPECT_EQ(check, 0);
  ASSERT_TRUE(Fit(7, {{"1", "", "3", "4"}, {"3", "100", "7", "9"}}));
  EXPECT_FALSE(AnyWorkList());
}

TEST_F(RegressionTest, SetupByteShowsABx) {
  CasShellSetSetupFlag(51, 1);
  ASSERT_TRUE(Fit(1, {{"1", "2", "3"}, {"5", "7", "9"}}));
  EXPECT_EQ(Text(shown), "2·x+3");  // a+b·x with a = 3, b = 2, simplified
  const std::string withByte = Text(drawn);
  CasShellSetSetupFlag(51, 0);
  ASSERT_TRUE(Fit(1, {{"1", "2", "3"}, {"5", "7", "9"}}));
  EXPECT_EQ(Text(drawn), withByte);
}

TEST_F(RegressionTest, PointsNeededByThePolynomials) {
  const std::vector<std::vector<const char*>> five = {{"1", "2", "3", "4", "5"}, {"1", "4", "9", "16", "26"}};
  Fit(5, five);
  EXPECT_FALSE(enough);
  ASSERT_TRUE(Fit(4, five));
  EXPECT_TRUE(enough);
  ASSERT_TRUE(Fit(5, {{"1", "2", "3", "4", "5", "6"}, {"1", "2", "4", "8", "16", "32"}}));
  // The own fit needs every point: one y missing fails it.
  EXPECT_FALSE(Fit(5, {{"1", "2", "3", "4", "5", "6", "7"}, {"1", "2", "4", "", "16", "32", "64"}}));
  EXPECT_TRUE(enough);
  ASSERT_TRUE(Fit(2, {{"0", "1", "2", "3"}, {"1", "2", "5", "10"}}));
  EXPECT_EQ(Text(shown), "x^2+1");
}

// A third series is the frequency list; two series fit with frequency 1.
TEST_F(RegressionTest, Frequencies) {
  ASSERT_TRUE(Fit(1, {{"1", "2", "3"}, {"1", "2", "6"}, {"1", "1", "0"}}));
  EXPECT_EQ(Text(shown), "x");
  ASSERT_TRUE(Fit(1, {{"1", "2", "3"}, {"1", "2", "6"}}));
  EXPECT_EQ(Text(shown), "2.5·x-2");
}

TEST_F(RegressionTest, BreakAndMemory) {
  const std::vector<std::vector<const char*>> cols = {{"1", "2", "3"}, {"5", "7", "9"}};
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_FALSE(Fit(1, cols));
  EXPECT_FALSE(AnyWorkList());
  platform::SetBreakPoll(nullptr);
  ASSERT_TRUE(Fit(1, cols));
  uint32_t end = 0;
  const uint32_t before = McsGetFreeBytes(&end);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(Fit(i % 2 == 0 ? 1 : 5, {{"1", "2", "3", "4", "5", "6"}, {"1", "2", "4", "8", "16", "32"}}));
  EXPECT_EQ(McsGetFreeBytes(&end), before);
}

// Over a union whose y part is a subinterval the calculator finds the
// chart series and its data.
TEST_F(RegressionTest, SeriesOfTheChart) {
  CalcGraphDataRef chart(new Columns({{"1", "2"}, {"3", "4"}, {"5", "6"}}));
  CalcGraphDataRef x(new CalcGraphDataSubinterval(chart.Get(), 0, 0));
  CalcGraphDataRef y(new CalcGraphDataSubinterval(chart.Get(), 2, 2));
  CalcGraphDataRef both(new CalcGraphDataUnion(x.Get(), y.Get()));
  CGLinearRegressionCalculator calc(both.Get());
  EXPECT_EQ(calc.GetSeriesIndex(), 2);
  EXPECT_EQ(calc.GetSeriesSource(), chart.Get());
  EXPECT_EQ(calc.GetYExponent(), 0);
  CGLinearRegressionCalculator plain(chart.Get());
  EXPECT_EQ(plain.GetSeriesIndex(), 0);
  EXPECT_EQ(plain.GetSeriesSource(), nullptr);
  EXPECT_EQ(CGPolynomialRegressionCalculator(chart.Get(), 7).GetTypeCode(), 5);
}

// A curve whose points drop below the model's need is neither defined nor
// drawn, and comes back when they return; a failed fit keeps the last good
// curve hidden. The formula text is rounded, the curve is not.
TEST_F(RegressionTest, CurveStates) {
  std::vector<std::vector<const char*>> cols = {{"1", "2", "3"}, {"1.23456", "3.46912", "5.70368"}};
  auto* columns = new Columns(cols);
  CalcGraphDataRef data(columns);
  CGRegressionFunction curve(new CGLinearRegressionCalculator(data.Get()), false, 0xF800);
  EXPECT_EQ(curve.GetCEType(), 101u);
  EXPECT_TRUE(curve.IsDefined());
  EXPECT_TRUE(curve.IsVisible());
  EXPECT_EQ(curve.attrB, 0xF800);
  QVString text;
  curve.GetFormulaText(text);
  EXPECT_EQ(Utf8FromCalcText(text.Text()), "2.2346\u00b7x-1");
  ASSERT_NE(curve.graph, nullptr);
  EXPECT_EQ(Num(curve.graph->YAt(N("10"))), "2.13456E+1");
  RegressionInfo info{};
  curve.GetRegressionInfo(info);
  EXPECT_EQ(info.typeCode, 1);
  EXPECT_EQ(info.series, 0);
  // Too few points, then a failed fit (a y gap after the first point).
  CGRegressionFunction few(new CGLinearRegressionCalculator(CalcGraphDataRef(new Columns({{"1"}, {"2"}})).Get()),
                           false, 0);
  EXPECT_FALSE(few.IsDefined());
  EXPECT_FALSE(few.IsVisible());
  CalcGraphDataRef gap(new Columns({{"1", "2", "3", "4"}, {"1", "", "3", "5"}}));
  CGRegressionFunction failed(new CGLinearRegressionCalculator(gap.Get()), false, 0);
  EXPECT_TRUE(failed.IsDefined());
  EXPECT_FALSE(failed.IsVisible());
  failed.GetFormulaText(text);
  EXPECT_STREQ(text.Text(), "");
}

TEST_F(RegressionTest, ScaledFunctionAndClipboard) {
  CalcGraphDataRef scaled(new ScaledColumns({{"1"}, {"1"}}, 2, -1));
  CGScaledFunction f("x^2+1", scaled.Get());
  ASSERT_NE(f.graph, nullptr);
  // Plotted x 300 is data x 3: y 10, plotted 1.
  EXPECT_EQ(Num(f.graph->YAt(N("300"))), "1E+0");
  std::unique_ptr<Graph> copy(f.graph->Clone());
  EXPECT_EQ(Num(copy->YAt(N("300"))), "1E+0");
  CalcGraphDataRef plain(new Columns({{"1"}, {"1"}}));
  CGScaledFunction g("x^2+1", plain.Get());
  EXPECT_EQ(Num(g.graph->YAt(N("3"))), "1E+1");

  CalcGraphDataRef table(new Columns({{"1", "2"}, {"5", "7"}}));
  SingleGeometrySelectionClipboard clip(new CalcGraphSelection(table.Get(), 1, 1, 0));
  EXPECT_TRUE(clip.HasFormat(0));
  EXPECT_TRUE(clip.HasFormat(1));
  EXPECT_FALSE(clip.HasFormat(3));
  QVString text;
  clip.GetText(text);
  EXPECT_STREQ(text.Text(), "[[1,5],[2,7]]");
  LMORef math;
  clip.GetMathInput(math);
  EXPECT_NE(math.Object(), nullptr);
}

}  // namespace
