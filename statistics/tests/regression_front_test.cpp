// The regression front (MSe and r² of every model) and the straight-line fit.
#include "statistics/regression/regression_front.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/runtime/shell_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Each test gets a fresh memory arena and default setup flags, so lists and settings from one test
// cannot reach the next.
class StatRegressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    CasResetDefaultSetupFlags();
  }
  // The angle unit is process-wide setup, so it is put back here for tests that run after this
  // fixture.
  void TearDown() override { CasResetDefaultSetupFlags(); }

  static StatListRef List(const char* name, const std::vector<const char*>& values) {
    EXPECT_EQ(McsCreateList("main", name, 12, static_cast<uint32_t>(values.size()), kElementReal), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      OBCD v = Num(values[i]);
      EXPECT_EQ(McsWriteListElement("main", name, 12, i, kElementReal, &v), 0);
    }
    return {"main", name};
  }

  // MSe and r² as text, after the code.
  static std::string Results(uint16_t model, StatListRef x, StatListRef y, StatListRef f,
                             std::vector<const char*> k, uint16_t hasFrequencies) {
    // Coefficients are given highest power first, so {2, 1} is 2x + 1. At most five fit, and those
    // left out stay zero.
    OBCD coefficients[5] = {};
    for (size_t i = 0; i < k.size(); ++i) coefficients[i] = Num(k[i]);
    OBCD mse{}, r2{};
    uint16_t code = StatRegressionResults(model, x, y, f, coefficients, hasFrequencies, &mse, &r2);
    return std::to_string(code) + " " + Text(mse) + " " + Text(r2);
  }
};

// A data error can sit in the results while the code stays 0, so the code alone does not tell
// whether MSe and r² are usable.
TEST_F(StatRegressionTest, MeanSquareErrorOfTheModels) {
  StatListRef none{"main", ""};
  StatListRef x = List("x", {"1", "2", "3", "4", "5"}), y = List("y", {"3", "5", "7", "9", "11"});
  EXPECT_EQ(Results(1, x, y, none, {"2", "1"}, 0), "0 0E+0 0E+0");
  // Two points less two coefficients leave no degrees of freedom, so MSe is error 53 while r² is
  // unaffected.
  EXPECT_EQ(Results(1, List("x2", {"1", "2"}), List("y2", {"3", "5"}), none, {"2", "1"}, 0), "0 err53 0E+0");
  StatListRef squares = List("q", {"1", "4", "9", "16"}), x4 = List("x4", {"1", "2", "3", "4"});
  EXPECT_EQ(Results(2, x4, squares, List("f", {"1", "1", "1", "1"}), {"1", "0", "0"}, 1), "0 0E+0 1E+0");
  // Three points leave one degree of freedom, so this error 53 comes from x = 0, which model 5
  // cannot take, and it reaches both results.
  EXPECT_EQ(Results(5, List("x0", {"0", "1", "2"}), List("y3", {"1", "2", "3"}), none, {"1", "1"}, 0),
            "0 err53 err53");
  StatListRef x6 = List("x6", {"1", "2", "3", "4", "5", "6"}), cubes = List("c", {"1", "8", "27", "64", "125", "216"});
  EXPECT_EQ(Results(3, x6, cubes, List("g", {"1", "1", "1", "-1", "1", "1"}), {"1", "0", "0", "0"}, 1),
            "0 err16 err16");
  // A missing list or an all-zero frequency total is returned as the code as well as in both
  // results.
  EXPECT_EQ(Results(1, {"main", "none"}, y, none, {"2", "1"}, 0), "65 err65 err65");
  EXPECT_EQ(Results(1, x, y, List("z", {"0", "0", "0", "0", "0"}), {"2", "1"}, 1), "9 err9 err9");
}

TEST_F(StatRegressionTest, SineModelUsesTheAngleUnit) {
  StatListRef none{"main", ""};
  StatListRef x = List("x", {"0", "0.25", "0.5"}), y = List("y", {"0", "1", "0"});
  CasShellSetSetupFlag(2, 0);  // degree: b = 360 is a full turn
  // At x = 0.25 the angle is 360 * 0.25 = 90 degrees, whose sine is 1. With b = 400 it is 100
  // grad, the same right angle, so a wrong unit would leave a residual.
  EXPECT_EQ(Results(9, x, y, none, {"1", "360", "0", "0"}, 0), "0 0E+0 0E+0");
  CasShellSetSetupFlag(2, 2);  // grad: b = 400
  EXPECT_EQ(Results(9, x, y, none, {"1", "400", "0", "0"}, 0), "0 0E+0 0E+0");
}

TEST_F(StatRegressionTest, LinearFit) {
  StatListRef none{"main", ""};
  StatLinearFitRecord record;
  ASSERT_EQ(StatLinearFit(List("x", {"1", "2", "3", "4", "5"}), List("y", {"3", "5", "7", "9", "11"}), none, 0,
                          &record),
            0);
  EXPECT_EQ(Text(record.values[0]) + " " + Text(record.values[1]), "2E+0 1E+0");
  EXPECT_EQ(Text(record.values[5]) + " " + Text(record.values[6]), "1E+0 1E+0");
  ASSERT_EQ(StatLinearFit(List("x2", {"1", "2"}), List("y2", {"3", "1"}), none, 0, &record), 0);
  // The falling line gives -1, so values[5] carries the sign of the slope.
  EXPECT_EQ(Text(record.values[5]), "-1E+0");
  record.values[0] = Num("7");
  EXPECT_NE(StatLinearFit(List("x3", {"1", "1", "1"}), List("y3", {"1", "2", "3"}), none, 0, &record), 0);
  EXPECT_EQ(Text(record.values[0]), "7E+0");  // written only on success
  // Sums over the data shifted by their minima: u = 0, 1, 2.
  ASSERT_EQ(StatLinearFit(List("x4", {"1000001", "1000002", "1000003"}), List("y4", {"2", "4", "6"}), none, 0,
                          &record),
            0);
  // The intercept is moved back from the shifted data: 2 - 2 * 1000001 = -2000000.
  EXPECT_EQ(Text(record.values[0]) + " " + Text(record.values[1]), "2E+0 -2E+6");
  // The frequencies also sum to 0, yet the negative one decides the code. Here 16 is returned
  // directly, not placed in a result.
  EXPECT_EQ(StatLinearFit(List("x5", {"1", "2", "3"}), List("y5", {"2", "4", "6"}), List("f", {"1", "-2", "1"}), 1,
                          &record),
            16);
}

}  // namespace
