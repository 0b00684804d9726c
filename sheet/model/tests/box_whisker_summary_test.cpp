/*
 * Checks the box-and-whisker summary and the histogram bin table against fixed figures. ListSource
 * feeds a list of number texts to BoxWhiskerData::Compute as one series, and Text turns the
 * results back into strings that compare exactly. The quartile method hangs on setup flag 34,
 * which outlives a test, so the fixture puts the old value back afterwards.
 */
#include <cstddef>
#include <gtest/gtest.h>
#include <utility>

#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "sheet/model/charts/box_whisker_summary.h"
#include "sheet/model/charts/histogram_bin_table.h"
#include "system/setup_flags.h"

namespace {

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

// One series of numbers ("" no value), optionally in endpoint mode.
class ListSource : public BoxWhiskerSource {
 public:
  explicit ListSource(std::vector<std::string> items, uint32_t mode = 0, uint32_t argument = 0)
      : items_(std::move(items)), mode_(mode), argument_(argument) {}
  int32_t ItemCount() override { return static_cast<int32_t>(items_.size()); }
  bool SeriesInRows() override { return false; }
  uint32_t RangeMode() override { return mode_; }
  uint32_t RangeModeArgument() override { return argument_; }
  bool HasItemValue(int32_t i, int32_t) override { return !items_[static_cast<size_t>(i)].empty(); }
  OBCD ItemValue(int32_t i, int32_t) override {
    OBCD v;
    BcdFromText(items_[static_cast<size_t>(i)], &v);
    return v;
  }

 private:
  std::vector<std::string> items_;
  uint32_t mode_, argument_;
};

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  return out;
}

class BoxWhiskerTest : public ::testing::Test {
 protected:
  ~BoxWhiskerTest() override { shell::SetSetupFlag(34, saved_); }
  void OnData(bool on) { shell::SetSetupFlag(34, on ? 1 : 0); }
  std::string Summary(std::vector<std::string> items) {
    ListSource source(std::move(items));
    BoxWhiskerData d;
    d.Compute(source, 0);
    return Text(d.q1) + " " + Text(d.median) + " " + Text(d.q3);
  }
  // Read while the fixture is built, before a test body can call OnData.
  uint8_t saved_ = shell::GetSetupFlag(34);
};

// With the flag off a quartile is the median of one half, the middle item left out when the count
// is odd: 1 to 5 gives 1.5 from {1,2} and 4.5 from {4,5}. With it on, each quartile is an item of
// the data, here 2 and 4.
TEST_F(BoxWhiskerTest, QuartilesByEitherSetting) {
  const struct {
    int to;
    const char *halves, *onData;
  } cases[] = {{4, "1.5E+0 2.5E+0 3.5E+0", "1E+0 2.5E+0 3E+0"},
               {8, "2.5E+0 4.5E+0 6.5E+0", "2E+0 4.5E+0 6E+0"},
               {5, "1.5E+0 3E+0 4.5E+0", "2E+0 3E+0 4E+0"}};
  for (const auto& c : cases) {
    OnData(false);
    EXPECT_EQ(Summary(Range(1, c.to)), c.halves) << c.to;
    OnData(true);
    EXPECT_EQ(Summary(Range(1, c.to)), c.onData) << c.to;
  }
}

TEST_F(BoxWhiskerTest, FencesWhiskersAndOutliers) {
  OnData(false);
  std::vector<std::string> items = Range(1, 7);
  // The 100 makes the input unsorted. In order the halves are {1,2,3,4} and {5,6,7,100}, giving
  // quartiles 2.5 and 6.5 and a spread of 4; the inner fences lie 1.5 spreads out (-3.5 and 12.5),
  // the outer ones 3 (-9.5 and 18.5).
  items.insert(items.begin() + 3, "100");
  ListSource source(items);
  BoxWhiskerData d;
  d.Compute(source, 0);
  EXPECT_EQ(Text(d.lowerInnerFence) + " " + Text(d.upperInnerFence), "-3.5E+0 1.25E+1");
  EXPECT_EQ(Text(d.lowerOuterFence) + " " + Text(d.upperOuterFence), "-9.5E+0 1.85E+1");
  EXPECT_EQ(d.highOutliers, 1);
  EXPECT_EQ(d.lowOutliers, 0);
  EXPECT_EQ(Text(d.upperWhisker) + " " + Text(d.lowerWhisker), "7E+0 1E+0");
  EXPECT_EQ(Text(d.Outlier(0)), "1E+2");

  // Quartiles 1.5 and 52 are 50.5 apart, which puts the upper inner fence at 52 + 75.75 = 127.75,
  // so here 100 is no outlier.
  ListSource wide({"1", "2", "3", "4", "100"});
  d.Compute(wide, 0);
  EXPECT_EQ(Text(d.lowerInnerFence) + " " + Text(d.upperInnerFence), "-7.425E+1 1.2775E+2");
  EXPECT_EQ(d.highOutliers, 0);

  // One value: everything that value; no values: the numbers kept.
  ListSource one({"", "5"});
  d.Compute(one, 0);
  for (const OBCD* v : {&d.minimum, &d.maximum, &d.q1, &d.q3, &d.median, &d.lowerWhisker, &d.upperWhisker,
                        &d.lowerInnerFence, &d.upperOuterFence})
    EXPECT_EQ(Text(*v), "5E+0");
  // d still holds the results for the single 5, and the median checked below is that one.
  ListSource none({"", ""});
  d.Compute(none, 0);
  EXPECT_EQ(d.count, 0);
  EXPECT_EQ(d.lowOutliers + d.highOutliers, 0);
  EXPECT_EQ(Text(d.median), "5E+0");

  // Endpoint mode along the items: the first and the last only.
  ListSource ends({"3", "9", "1", "7"}, 2, 1);
  d.Compute(ends, 0);
  EXPECT_EQ(d.count, 2);
  EXPECT_EQ(Text(d.minimum) + " " + Text(d.maximum), "3E+0 7E+0");
}

TEST(HistogramBinTableTest, InsertKeepsKeysAscendingAndGrowsByTen) {
  HistogramBinTable table(20, 5);
  EXPECT_EQ(table.Count(), 5);
  EXPECT_EQ(table.At(4).key, 4);
  EXPECT_EQ(table.At(4).frequency, 0u);
  table.At(0).colour = 7;
  // A bin with key 3 exists already; the new one goes in front of it and both stay.
  table.Insert(3, 2, 99);
  EXPECT_EQ(table.At(3).key, 3);
  EXPECT_EQ(table.At(3).frequency, 2u);
  EXPECT_EQ(table.At(4).key, 3);
  EXPECT_EQ(table.At(4).colour, 99) << "the bins moved up take the new colour";
  EXPECT_EQ(table.At(2).colour, 25407);
  table.Insert(9, 1, 5);
  EXPECT_EQ(table.At(6).key, 9);
  ASSERT_NE(table.FindKey(9), nullptr);
  EXPECT_EQ(table.FindKey(8), nullptr);
  for (int32_t k = 10; table.Count() < 20; ++k) table.Insert(k, 1, 5);
  table.At(0).colour = 1234;
  // The table now holds 20 bins, its full capacity, so this insert makes it grow to 30.
  table.Insert(100, 4, 6);
  EXPECT_EQ(table.Capacity(), 30);
  EXPECT_EQ(table.Count(), 21);
  EXPECT_EQ(table.At(5).colour, 1234) << "every bin takes bin 0's colour";
  EXPECT_EQ(table.At(20).key, 100);
  int32_t key = 0;
  uint32_t frequency = 0;
  table.GetEntry(20, key, frequency);
  EXPECT_EQ(frequency, 4u);
}

}  // namespace
