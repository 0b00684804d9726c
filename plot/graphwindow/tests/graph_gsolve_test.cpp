// The numeric G-Solve searches: roots at a sample and through the half-pixel
// band, repeated searches that step on, extrema with the slope test, a pole
// rejected and results snapped to short decimals.
#include <string>

#include "guikit/widgets/text/peg_prompt.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "numbers/obcd_values.h"

namespace {

using namespace graphtest;

class GSolveTest : public GraphRedrawTest {
 protected:
  // y1 drawn over x from xmin in steps of 0.05.
  GraphPlotEngine* Draw(const char* text, const char* xmin = "-7.7", const char* xmax = "7.7") {
    Set(kXmin, xmin);
    Set(kXmax, xmax);
    Store(1, text, kGraphBlue, true);
    Command(kCmdDrawSheet);
    EXPECT_EQ(window->LastDrawCode(), 0u);
    return window->Engine();
  }
  // One step and the result's x as text ("" when none).
  std::string Step(uint32_t command, uint16_t key, uint32_t* code) {
    GraphPlotEngine* engine = window->Engine();
    *code = engine->RunGSolveStep(command, 0, key, ObcdZero());
    return *code == 0 ? T(engine->Point()->x) : "";
  }
};

TEST_F(GSolveTest, ARootAtASampleIsFoundOnceAndTheNextSearchGoesOn) {
  Draw("x^2-x");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdRoot, 0, &code), "0E+0");
  EXPECT_EQ(Step(kCmdRoot, 609, &code), "1E+0");
  EXPECT_EQ(Step(kCmdRoot, 609, &code), "");
  EXPECT_EQ(code, 21u);
  EXPECT_EQ(Step(kCmdRoot, 608, &code), "0E+0");
}

TEST_F(GSolveTest, ATouchingRootIsFoundThroughTheBand) {
  Draw("(x-0.3)^2", "-7.71", "7.69");  // no sample at 0.3
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdRoot, 0, &code), "3E-1");
  EXPECT_EQ(code, 0u);
}

TEST_F(GSolveTest, TheMinimumOfAbsXIsZeroByTheSymmetricSlope) {
  Draw("abs(x)");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdMin, 0, &code), "0E+0");
}

TEST_F(GSolveTest, AMaximumNextToAPoleIsNotFound) {
  Draw("1/x^2", "-7.71", "7.69");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdMax, 0, &code), "");
  EXPECT_EQ(code, 21u);
}

TEST_F(GSolveTest, AMaximumNearTwoIsReportedAsTwo) {
  Draw("-(x-2)^2+1", "-7.71", "7.69");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdMax, 0, &code), "2E+0");
  EXPECT_EQ(T(window->Engine()->Point()->y), "1E+0");
}

TEST_F(GSolveTest, RootsMaximaAndAnIntersectionOfTwoGraphs) {
  Store(2, "x^3-3x", kGraphRed, true);
  GraphPlotEngine* engine = Draw("x^2-4");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdRoot, 0, &code), "-2E+0");
  ASSERT_NE(window->ValueField(3), nullptr);
  EXPECT_STREQ(window->ValueField(3)->DataGet(), "Root");  // the command's title
  EXPECT_EQ(Step(kCmdRoot, 609, &code), "2E+0");
  EXPECT_EQ(engine->RunGSolveStep(kCmdMax, 1, 0, ObcdZero()), 0u);
  EXPECT_EQ(T(engine->Point()->x), "-1E+0");
  EXPECT_EQ(T(engine->Point()->y), "2E+0");
  EXPECT_STREQ(window->ValueField(3)->DataGet(), "Max");
  EXPECT_EQ(engine->RunGSolveStep(kCmdMin, 1, 0, ObcdZero()), 0u);
  EXPECT_EQ(T(engine->Point()->x), "1E+0");
  // x^2 - 4 = x^3 - 3x has one real solution.
  EXPECT_EQ(engine->RunGSolveStep(kCmdIntersection, 0, 0, ObcdZero()), 0u);
  EXPECT_EQ(engine->Point()->secondGraph, 1);
  EXPECT_NEAR(std::stod(T(engine->Point()->x)), -1.8311772072083369, 1e-12);
  EXPECT_EQ(engine->RunGSolveStep(kCmdIntersection, 0, 609, ObcdZero()), 21u);
  // x-Cal: x^2 - 4 = 5 at -3 first.
  EXPECT_EQ(engine->RunGSolveStep(kCmdXCal, 0, 0, qvtest::Num("5")), 0u);
  EXPECT_EQ(T(engine->Point()->x), "-3E+0");
}

TEST_F(GSolveTest, FMaxAndFMinThroughTheKernel) {
  Radian();
  Draw("sin(x)");
  uint32_t code = 0;
  EXPECT_NEAR(std::stod(Step(kCmdFMax, 0, &code)), -4.71238898038469, 1e-9);
  EXPECT_NEAR(std::stod(Step(kCmdFMax, 609, &code)), 1.5707963267949, 1e-9);
  EXPECT_NEAR(std::stod(Step(kCmdFMax, 609, &code)), 1.5707963267949, 1e-9);  // the last one stays
  EXPECT_NEAR(std::stod(Step(kCmdFMax, 608, &code)), -4.71238898038469, 1e-9);
  EXPECT_STREQ(window->ValueField(3)->DataGet(), "Max");
  Draw("x^2-4");
  EXPECT_EQ(Step(kCmdFMin, 0, &code), "0E+0");
  EXPECT_EQ(T(window->Engine()->Point()->y), "-4E+0");
  // fmax of a constant answers x = x, no number: Not Found.
  Draw("5");
  EXPECT_EQ(Step(kCmdFMax, 0, &code), "");
  EXPECT_EQ(code, 21u);
}

TEST_F(GSolveTest, SlopesByTheKernelOrByDifferences) {
  Store(2, "y^2", kGraphRed, true, 3126);
  GraphPlotEngine* engine = Draw("x^2");
  GraphPointState p;
  p.command = kCmdMax;
  p.x = qvtest::Num("3");
  p.y = qvtest::Num("9");
  ASSERT_EQ(engine->ComputeDerivativeForGraph(0, p, 0), 0u);
  EXPECT_NEAR(std::stod(T(p.slope)), 6.0, 1e-6);
  EXPECT_NEAR(std::stod(T(p.dxdy)), 1.0 / 6, 1e-7);
  p.x = qvtest::Num("9");
  p.y = qvtest::Num("3");  // x = y^2: the two exchange
  ASSERT_EQ(engine->ComputeSlopeAtPoint(1, p, 0), 0u);
  EXPECT_NEAR(std::stod(T(p.slope)), 1.0 / 6, 1e-7);
  EXPECT_NEAR(std::stod(T(p.dxdy)), 6.0, 1e-6);
  p.command = 3231;  // the kernel's derivative
  p.x = qvtest::Num("3");
  p.y = qvtest::Num("9");
  ASSERT_EQ(engine->ComputeSlopeAtPoint(0, p, 0), 0u);
  EXPECT_EQ(T(p.slope), "6E+0");
  BcdSetUndefined(&p.y);
  ASSERT_EQ(engine->ComputeSlopeAtPoint(0, p, 0), 0u);
  EXPECT_EQ(BcdClassify(&p.slope), kBcdClassUndefined);
  // Tangent where the kernel's derivative is Undefined: Can't Solve!
  Draw("abs(x)");
  p.command = 3022;
  p.x = ObcdZero();
  p.y = ObcdZero();
  EXPECT_EQ(window->Engine()->ComputeSlopeAtPoint(0, p, 0), 27u);
}

TEST_F(GSolveTest, InflectionsThroughTheKernel) {
  struct Case {
    const char* text;
    uint32_t code;
    const char* x;
  } cases[] = {
      {"x^3-3x", 0, "0E+0"},     // 6x changes sign at 0
      {"x^2", 21, ""},           // no x in the second derivative
      {"x^4/12+x^2/2", 21, ""},  // x^2 + 1 has no solution
      {"x^4", 21, ""},           // 12x^2 does not change sign at 0
      {"-cos(x)-x^3/6", 27, ""}, // cos(x)-x = 0 solved numerically: the solve warning
      {"abs(x)", 27, ""},        // the kernel leaves diff(signum(x),x) unevaluated
  };
  for (const Case& c : cases) {
    Draw(c.text);
    uint32_t code = 99;
    EXPECT_EQ(Step(kCmdInflection, 0, &code), c.x) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
  // Two candidates: -1 and 1; past the last the result stays.
  Draw("x^4-6x^2");
  uint32_t code = 0;
  EXPECT_EQ(Step(kCmdInflection, 0, &code), "-1E+0");
  EXPECT_EQ(Step(kCmdInflection, 609, &code), "1E+0");
  EXPECT_EQ(Step(kCmdInflection, 609, &code), "1E+0");
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Step(kCmdInflection, 608, &code), "-1E+0");
  EXPECT_EQ(Step(kCmdInflection, 608, &code), "-1E+0");
  // Standing at the second candidate, a right search is Not Found on the
  // command's first search only.
  GraphPlotEngine* engine = window->Engine();
  engine->Point()->element = 1;
  OBCD x{};
  EXPECT_EQ(engine->FindInflectionByAlgebra(609, &x, true), 21u);
  EXPECT_EQ(engine->FindInflectionByAlgebra(609, &x, false), 0u);
  EXPECT_EQ(engine->Point()->element, 1);
}

}  // namespace
