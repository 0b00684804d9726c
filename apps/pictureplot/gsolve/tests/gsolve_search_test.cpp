#include <gtest/gtest.h>

#include <string>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_solving.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"

namespace gsolve_search_test {

using qvtest::Num;
std::string T(const OBCD& x) { return qvtest::Text(x); }

// A tall window's plot area (columns 2 to 310, rows 0 to 424) over the view.
GSolveView View(const char* xmin, const char* xmax, const char* ymin, const char* ymax) {
  return GSolveViewOver(Num(xmin), Num(xmax), Num(ymin), Num(ymax), 424);
}

class GSolveSearchTest : public qvtest::CasEntryTest {
 protected:
  // Chooses the curve and solves the command: the code of the command.
  uint32_t Solve(const GSolveView& view, const char* text, uint32_t command) {
    view_ = view;
    EXPECT_EQ(BuildGSolveFunctionTable(table_, text), 0);
    record_ = GSolveCursorRecord{};
    record_.command = static_cast<int32_t>(command);
    uint32_t error = 0;
    choice_ = ChooseGSolveCurve(view_, table_, record_, &error);
    if (choice_ != kGSolveConfirmed) return error;
    return SolveGSolveCommand(view_, table_, record_);
  }
  uint32_t Key(uint16_t key) { return StepGSolveKey(view_, table_, record_, key); }
  std::string X() const { return T(record_.x); }

  GSolveView view_;
  GSolveFunctionTable table_;
  GSolveCursorRecord record_;
  int32_t choice_ = 0;
};

TEST_F(GSolveSearchTest, RootsStepBothWaysAndStayPastTheLast) {
  ASSERT_EQ(Solve(View("-5", "5", "-5", "5"), "(x-1)*(x+2)*(x-3)", kGSolveRoot), 0u);
  EXPECT_EQ(X(), "-2E+0");
  EXPECT_EQ(T(record_.y), "0E+0");
  EXPECT_EQ(GSolveStatusText(record_).Text(), std::string("x,y:(-2,0)"));
  ASSERT_EQ(Key(kGSolveKeyRight), 0u);
  EXPECT_EQ(X(), "1E+0");
  ASSERT_EQ(Key(kGSolveKeyRight), 0u);
  EXPECT_EQ(X(), "3E+0");
  // Past the last root in view the point stays.
  ASSERT_EQ(Key(kGSolveKeyRight), 0u);
  EXPECT_EQ(X(), "3E+0");
  ASSERT_EQ(Key(kGSolveKeyLeft), 0u);
  EXPECT_EQ(X(), "1E+0");
  ASSERT_EQ(Key(kGSolveKeyLeft), 0u);
  EXPECT_EQ(X(), "-2E+0");
  ASSERT_EQ(Key(kGSolveKeyLeft), 0u);
  EXPECT_EQ(X(), "-2E+0");
}

TEST_F(GSolveSearchTest, RootsAreShortDecimalsOnlyWhereTheCurveIsExactlyZero) {
  ASSERT_EQ(Solve(View("-1.2", "4", "-5", "5"), "-0.5*(x-0.5)*(x+2.5)*(x+1)", kGSolveRoot), 0u);
  EXPECT_EQ(X(), "-1E+0");
  ASSERT_EQ(Solve(View("0", "5", "-5", "5"), "x^2-2", kGSolveRoot), 0u);
  EXPECT_EQ(X(), "1.4142135623731E+0");
  // A key's scan meets a sample where the kernel's cancellation makes f
  // exactly 0, beyond the previous root: it is taken without refinement.
  ASSERT_EQ(Solve(View("-6", "4", "-10", "10"), "-0.5*(x-0.5)*(x+2.5)*(x+1)", kGSolveRoot), 0u);
  EXPECT_EQ(X(), "-2.5E+0");
  ASSERT_EQ(Key(kGSolveKeyRight), 0u);
  EXPECT_EQ(X(), "-9.9999999999999E-1");
}

TEST_F(GSolveSearchTest, ExtremaSnapAndFlatCurvesHaveNone) {
  ASSERT_EQ(Solve(View("-4", "4", "-5", "5"), "-(x-1)^2+3", kGSolveMax), 0u);
  EXPECT_EQ(X(), "1E+0");
  EXPECT_EQ(T(record_.y), "3E+0");
  EXPECT_EQ(T(record_.derivative), "0E+0");
  ASSERT_EQ(Solve(View("-4", "4", "-5", "5"), "x^2-1", kGSolveMin), 0u);
  EXPECT_EQ(X(), "0E+0");
  // Max of a parabola that opens upwards, and Max or Min of a constant.
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "x^2-1", kGSolveMax), kGSolveNotFound);
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "3", kGSolveMax), kGSolveNotFound);
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "3", kGSolveMin), kGSolveNotFound);
  // A pole is no extremum: 1/x has neither in view.
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "1/x", kGSolveMax), kGSolveNotFound);
}

TEST_F(GSolveSearchTest, YInterceptNeedsZeroInView) {
  ASSERT_EQ(Solve(View("-4", "4", "-5", "5"), "x^2+0.25", kGSolveYIntercept), 0u);
  EXPECT_EQ(T(record_.y), "2.5E-1");
  EXPECT_EQ(Solve(View("1", "4", "-5", "5"), "x^2+0.25", kGSolveYIntercept), kGSolveNotFound);
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "1/x", kGSolveYIntercept), kGSolveNotFound);
}

TEST_F(GSolveSearchTest, TheCurveIsChosenByItsFirstVisiblePoint) {
  // Wholly above the plot area: chosen with the last column's point, and
  // still solved.
  ASSERT_EQ(Solve(View("-4", "4", "-5", "5"), "x^2+100", kGSolveMin), 0u);
  EXPECT_EQ(X(), "0E+0");
  EXPECT_EQ(record_.offScreenFlags, kGSolveAbove);
  // The first column whose point is inside.
  record_ = GSolveCursorRecord{};
  uint32_t error = 0;
  ASSERT_EQ(BuildGSolveFunctionTable(table_, "x"), 0);
  EXPECT_EQ(ChooseGSolveCurve(View("-10", "10", "-5", "5"), table_, record_, &error), kGSolveConfirmed);
  EXPECT_EQ(T(record_.x), "-5E+0");
  EXPECT_EQ(record_.pixelX, 2 + 77);
  EXPECT_EQ(record_.offScreenFlags, 0u);
  // No finite value at any column: nothing to solve; no curve text: none.
  EXPECT_EQ(Solve(View("-4", "4", "-5", "5"), "ln(x-10)", kGSolveRoot), 0u);
  EXPECT_EQ(choice_, kGSolveNothing);
  EXPECT_EQ(BuildGSolveFunctionTable(table_, ""), 0);
  EXPECT_EQ(table_.count, 0);
  EXPECT_EQ(ChooseGSolveCurve(View("-4", "4", "-5", "5"), table_, record_, &error), kGSolveNothing);
}

TEST_F(GSolveSearchTest, PixelsAndOffScreenFlags) {
  const GSolveView v = View("-5", "5", "-5", "5");
  struct Case {
    const char* x;
    const char* y;
    int32_t px, py;
    uint32_t fx, fy;
  } cases[] = {
      {"0", "0", 156, 212, 0, 0},
      {"-5", "5", 2, 0, 0, 0},
      {"-5.1", "-5.1", 2 - 3, 424 + 4, kGSolveLeftOf, kGSolveBelow},
      {"6", "6", 310 + 31, 0 - 42, kGSolveRightOf, kGSolveAbove},
  };
  for (const Case& c : cases) {
    int32_t px = 0, py = 0;
    EXPECT_EQ(XPixelOf(v, Num(c.x), &px), c.fx) << c.x;
    EXPECT_EQ(YPixelOf(v, Num(c.y), &py), c.fy) << c.y;
    EXPECT_EQ(px, c.px) << c.x;
    EXPECT_EQ(py, c.py) << c.y;
  }
  int32_t p = 0;
  EXPECT_EQ(XPixelOf(v, Num("1E50"), &p), kGSolveRightOf);
  EXPECT_EQ(YPixelOf(v, Num("-1E50"), &p), kGSolveBelow);
  EXPECT_EQ(XPixelOf(v, Num("undef"), &p), kGSolveXNotFinite);
  EXPECT_EQ(YPixelOf(v, Num("inf"), &p), kGSolveYNotFinite);
}

TEST(GSolveGuardsTest, NearZeroThresholdFollowsTheDot) {
  EXPECT_EQ(T(NearZeroThreshold(Num("0.0324675324675325"))), "1E-10");
  EXPECT_EQ(T(NearZeroThreshold(Num("5"))), "1E-8");
  EXPECT_EQ(T(NearZeroThreshold(Num("0"))), "1E-8");
}

}  // namespace gsolve_search_test
