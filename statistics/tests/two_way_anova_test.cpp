// The two-way analysis of variance's parts on main memory directly: the
// effect coding of a design row, the stable index sort, and layouts too
// large for main memory, which fail with 4 and leave "@APLWORK" empty.
#include "statistics/hypothesis/two_way_anova.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

class TwoWayAnovaTest : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }

  // A list of n reals value(i) in main, written through its packed data.
  static StatListRef List(const char* name, uint32_t n, const std::function<int32_t(uint32_t)>& value) {
    EXPECT_EQ(McsCreateList("main", name, 12, n, kElementReal), 0);
    OBCD* data = nullptr;
    EXPECT_EQ(StatPackedReals({"main", name}, static_cast<uint16_t>(n), &data), 0);
    for (uint32_t i = 0; i < n; ++i) BcdFromInt32(value(i), &data[i]);
    return {"main", name};
  }
};

TEST_F(TwoWayAnovaTest, EffectCodingOfA3By2Layout) {
  // Intercept, interaction (2 entries), A block (2), B block (1).
  const int32_t expected[3][2][6] = {{{1, 1, 0, 1, 0, 1}, {1, -1, 0, 1, 0, -1}},
                                     {{1, 0, 1, 0, 1, 1}, {1, 0, -1, 0, 1, -1}},
                                     {{1, -1, -1, -1, -1, 1}, {1, 1, 1, -1, -1, -1}}};
  for (int32_t a = 1; a <= 3; ++a)
    for (int32_t b = 1; b <= 2; ++b) {
      int32_t row[6] = {};
      EXPECT_EQ(StatAnovaEffectCoding(a, b, 3, 2, row), 0);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(row[k], expected[a - 1][b - 1][k]) << a << " " << b << " " << k;
    }
}

TEST_F(TwoWayAnovaTest, IndexSortIsStable) {
  const int32_t values[] = {3, 1, 2, 1, 3, 2, 1};
  StatListRef list = List("v", 7, [&](uint32_t i) { return values[i]; });
  std::vector<int32_t> order = {0, 1, 2, 3, 4, 5, 6};
  ASSERT_EQ(StatIndexMergeSort(list, order.data(), 7), 0);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 6, 2, 5, 0, 4}));
}

TEST_F(TwoWayAnovaTest, LayoutsTooLargeForMainMemory) {
  // 2000 observations in a 4 x 4 layout need a 2000 x 16 design matrix of
  // half a megabyte; 9999 in a 2 x 2 layout leave no room for the work
  // lists. Both fail with 4 and leave no work variable.
  for (uint32_t n : {2000u, 9999u}) {
    McsInitArena();
    const int32_t levels = n == 2000 ? 4 : 2;
    StatTwoWayAnovaRecord r;
    r.factorA = List("a", n, [&](uint32_t i) { return static_cast<int32_t>(i) % levels; });
    r.factorB = List("b", n, [&](uint32_t i) { return static_cast<int32_t>(i) / levels % levels; });
    r.data = List("y", n, [](uint32_t i) { return static_cast<int32_t>(i % 7); });
    EXPECT_EQ(StatTwoWayANOVA(0, &r), 4) << n;
    for (const char* name : {"sta_cal1", "sta_cal2", "sta_cal3", "sta_cal4", "sta_cal5", "sta_cal6", "sta_cal7",
                             "sta_cam1", "sta_clap"})
      EXPECT_EQ(McsFindItem("@APLWORK", name, nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound)
          << n << " " << name;
  }
}

}  // namespace
