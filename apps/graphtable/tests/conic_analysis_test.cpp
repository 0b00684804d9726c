/*
 * Checks the conic analysis directly, without the application's windows: an equation goes in as
 * text, and the classification, G-Solve values, points and lines are compared with results that
 * can be worked out by hand. Errors are provoked as well, to see that the global modes survive
 * them.
 */
#include "apps/graphtable/conics/conic_analysis.h"

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "numbers/obcd_text.h"
#include "system/setup_flags.h"

namespace {

using graphtest::GraphTableTest;

// Comparing the printed digits makes the checks exact and a failure readable.
std::string ConicNumber(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

using ConicAnalysisTest = GraphTableTest;

// The Decimal mode and the angle unit are switched for the computation and
// come back afterwards, after errors too.
TEST_F(ConicAnalysisTest, ModesComeBackOnEveryExit) {
  for (uint8_t unit : {0, 1, 2}) {
    shell::SetSetupFlag(2, unit);
    CasSetDecimalMode(1);
    ConicClassification c;
    ASSERT_EQ(ClassifyConic("x^2+y^2=4", &c), 0);
    EXPECT_EQ(c.kind, 7);
    // The list runs x^2, xy, y^2, x, y, constant with everything moved to the left side, so
    // x^2+y^2=4 ends in -4.
    EXPECT_EQ(c.coefficients, "{1,0,1,0,0,-4}");
    ConicResult r;
    ASSERT_EQ(ComputeConicCommand("5x^2+2x*y+4y^2=4", kConicEccentricity, 0, nullptr, &r), 0);
    // The quadratic part has the eigenvalues (9 ± sqrt 5)/2, about 3.382 and 5.618, and sqrt(1 -
    // 3.382/5.618) is about 0.6309. The result must not depend on the angle unit, although the
    // axes are rotated.
    EXPECT_EQ(ConicNumber(r.x), "6.30885171750105E-1") << "unit " << int(unit);
    // This circle spans x from 2 to 4 and never meets the y-axis. It and the malformed equation
    // below leave through error paths, after which the modes are read back.
    EXPECT_EQ(ComputeConicCommand("(x-3)^2+y^2=1", kConicYIntercept, 0, nullptr, &r), kConicNotFound);
    EXPECT_NE(ClassifyConic("x^2+", &c), 0);
    EXPECT_EQ(CasGetDecimalMode(), 1);
    EXPECT_EQ(shell::GetSetupFlag(2), unit);
  }
  // Both modes are global, so they are put back for the tests that follow.
  CasSetDecimalMode(0);
  shell::SetSetupFlag(2, 0);
}

// Multiplying A to F by one factor changes no result and no count.
TEST_F(ConicAnalysisTest, ScaledCoefficientsGiveTheSameFeatures) {
  struct Case {
    const char* plain;
    const char* scaled;
    uint32_t command;
    int32_t index;
  };
  // The factors are 3, -2, 5, 7 and 3; the negative one also flips the sign of each coefficient,
  // which must not swap the order of the foci.
  const Case cases[] = {
      {"x^2/4+y^2=1", "3x^2/4+3y^2=3", kConicVertex, 1},
      {"x^2/4+y^2=1", "-2x^2/4-2y^2=-2", kConicFocus, 1},
      {"x^2/4-y^2=1", "5x^2/4-5y^2=5", kConicFocus, 0},
      {"y=x^2", "7y=7x^2", kConicFocus, 0},
      {"x*y=1", "3x*y=3", kConicVertex, 1},
  };
  for (const Case& c : cases) {
    ConicResult plain, scaled;
    ASSERT_EQ(ComputeConicCommand(c.plain, c.command, c.index, nullptr, &plain), 0) << c.plain;
    ASSERT_EQ(ComputeConicCommand(c.scaled, c.command, c.index, nullptr, &scaled), 0) << c.scaled;
    EXPECT_EQ(ConicNumber(plain.x), ConicNumber(scaled.x)) << c.scaled;
    EXPECT_EQ(ConicNumber(plain.y), ConicNumber(scaled.y)) << c.scaled;
    EXPECT_EQ(plain.count, scaled.count) << c.scaled;
  }
}

// The G-Solve items each kind enables.
TEST_F(ConicAnalysisTest, CommandsByKind) {
  EXPECT_TRUE(ConicCommandsForKind(1).empty());
  EXPECT_EQ(ConicCommandsForKind(7), (std::vector<uint32_t>{3063, 3066, 3067, 3077, 3080, 3081}));
  EXPECT_EQ(ConicCommandsForKind(4),
            (std::vector<uint32_t>{3063, 3066, 3067, 3077, 3078, 3082, 3083, 3084, 3085, 3086}));
  EXPECT_EQ(ConicCommandsForKind(9), (std::vector<uint32_t>{3063, 3066, 3067, 3077, 3078, 3081, 3085, 3086}));
  EXPECT_EQ(ConicCommandsForKind(13),
            (std::vector<uint32_t>{3063, 3066, 3067, 3077, 3078, 3079, 3081, 3085, 3086}));
  EXPECT_EQ(ConicCommandsForKind(17), (std::vector<uint32_t>{3063, 3066, 3067, 3077}));
}

// Line results: the kinds of line and their joined text.
TEST_F(ConicAnalysisTest, LineResults) {
  ConicResult r;
  // The line y=0 carries type 264 and x=0 type 520, so the type tells the two forms apart. Lines
  // are not counted as points: count stays 0.
  ASSERT_EQ(ComputeConicCommand("x*y=1", kConicAsymptotes, 0, nullptr, &r), 0);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].type, 264);
  EXPECT_EQ(r.lines[1].type, 520);
  EXPECT_EQ(r.text, "y=0,x=0");
  EXPECT_EQ(r.count, 0);
  ASSERT_EQ(ComputeConicCommand("x=y^2", kConicDirectrix, 0, nullptr, &r), 0);
  // For x=y^2 the focal distance is 1/4, which puts the directrix at x=-1/4.
  EXPECT_EQ(r.text, "x=-1/4");
  EXPECT_EQ(r.lines[0].type, 520);
}

}  // namespace
