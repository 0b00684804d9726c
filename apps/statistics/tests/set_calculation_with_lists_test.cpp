// Set Calculation run on two named lists without showing the dialog, as
// the differential-calculus application fits its table: the results, the
// residual choice and the names that do not fit.
#include <gtest/gtest.h>

#include <vector>

#include "algebra/core/runtime/heap_alloc.h"
#include "apps/statistics/calc/set_calculation.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

class CalculateWithLists : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    ASSERT_TRUE(shell::StartAlgebraKernel());
    InstallStatisticsEngine();
    const int xs[] = {1, 2, 3, 4, 5}, ys[] = {2, 4, 5, 4, 5};
    for (uint32_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(ListWriteReal("main", "tblx", i + 1, ObcdFromInt(xs[i])));
      ASSERT_TRUE(ListWriteReal("main", "tbly", i + 1, ObcdFromInt(ys[i])));
    }
  }
  static bool ResidualExists() { return StatVarListLength(0xE463) > 0; }
  qvtest::KitRun kit_;
};

TEST_F(CalculateWithLists, FitsTheListsAndFollowsCopyResidual) {
  CalcSetting setting;
  setting.type = 3;
  SetCalculation dialog(3, 3, &setting);
  // Copy Residual "On": the residuals reach "residual".
  ASSERT_TRUE(dialog.Select(kSetCalcResidualId, 1));
  EXPECT_EQ(dialog.CalculateWithLists("main", "tblx", "tbly", 3), 0);
  EXPECT_EQ(dialog.LastCode(), 0);
  OBCD a;
  ASSERT_TRUE(StatVarRead(0xE486, &a));
  EXPECT_NE(ObcdEqual(a, ObcdDivide(ObcdFromInt(3), ObcdFromInt(5))), 0);
  EXPECT_TRUE(ResidualExists());
  // "Off" deletes "residual" although the fit succeeds.
  ASSERT_TRUE(dialog.Select(kSetCalcResidualId, 0));
  EXPECT_EQ(dialog.CalculateWithLists("main", "tblx", "tbly", 3), 0);
  EXPECT_FALSE(ResidualExists());
}

TEST_F(CalculateWithLists, NamesThatDoNotFitAndMissingLists) {
  CalcSetting setting;
  setting.type = 3;
  SetCalculation dialog(3, 3, &setting);
  // A nine-byte name becomes the empty name, which the list check refuses.
  EXPECT_EQ(dialog.CalculateWithLists("main", "tblxtblxt", "tbly", 3), 65);
  EXPECT_EQ(dialog.LastCode(), 65);
  EXPECT_EQ(dialog.CalculateWithLists("main", "nothere", "tbly", 3), 65);
  EXPECT_EQ(dialog.CalculateWithLists(nullptr, "tblx", "tbly", 3), 65);
  // A failing run leaves the results of the last good one.
  ASSERT_EQ(dialog.CalculateWithLists("main", "tblx", "tbly", 3), 0);
  std::vector<uint8_t> kept(dialog.ResultBuffer(3), dialog.ResultBuffer(3) + 168);
  EXPECT_EQ(dialog.CalculateWithLists("main", "tblx", "nothere", 3), 65);
  EXPECT_EQ(std::vector<uint8_t>(dialog.ResultBuffer(3), dialog.ResultBuffer(3) + 168), kept);
}

}  // namespace
