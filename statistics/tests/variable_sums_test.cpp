// The shared list routines and the one- and two-variable sums on list
// variables: results, the codes written into them, frequency copies and
// lists that hold expression images.
#include "statistics/descriptive/variable_sums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/break_poll.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Runs the list statistics routines on list variables in main memory and compares their results as
// text. Each test starts with a fresh arena and a running kernel, and List creates a variable and
// returns a reference to it by name, so a later call can name the same list again. A failure can
// appear in two places, in the return value and as an error value inside a result, which prints as
// "err" and its code. The tests check both, since a call may return 0 and still leave an error in
// a single field.
class StatListTest : public ::testing::Test {
 protected:
  // The kernel evaluates the image elements the walks meet.
  void SetUp() override {
    McsInitArena();
    ASSERT_TRUE(qvtest::StartCasKernel());
  }
  // The break poll outlives a test, so it is reset here, where it also happens after a failed
  // assertion. Otherwise a poll that reports a break would end the sums of later tests.
  void TearDown() override {
    platform::SetBreakPoll(nullptr);
    qvtest::StopCasKernel();
  }

  // A list of reals in main; an entry "@" becomes an 8-byte image element.
  static StatListRef List(const char* name, const std::vector<const char*>& values) {
    // The list is created with 12-byte real elements; writing an image then changes the type and
    // size of that one element, which gives a mixed list.
    EXPECT_EQ(McsCreateList("main", name, 12, static_cast<uint32_t>(values.size()), kElementReal), 0);
    for (uint32_t i = 0; i < values.size(); ++i) {
      if (std::string(values[i]) == "@") {
        uint8_t image[8] = {8, 0};
        EXPECT_EQ(McsWriteListElement("main", name, 8, i, kElementImage, image), 0);
      } else {
        OBCD v = Num(values[i]);
        EXPECT_EQ(McsWriteListElement("main", name, 12, i, kElementReal, &v), 0);
      }
    }
    return {"main", name};
  }

  static std::vector<std::string> Texts(const StatOneVarResult& r) {
    std::vector<std::string> out;
    for (const OBCD& v : r.values) out.push_back(Text(v));
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(StatListTest, OneVariableSums) {
  StatOneVarResult r;
  EXPECT_EQ(StatOneVarSums(List("a", {"2", "4", "4", "4", "5", "5", "7", "9"}), &r), 0);
  // The count is 8, the sum 40, the mean 40/8 = 5 and the sum of squares 232. The population
  // deviation is sqrt(232/8 - 25) = 2 and the sample deviation sqrt(32/7).
  EXPECT_EQ(Texts(r), (Strings{"8E+0", "5E+0", "4E+1", "2.32E+2", "2E+0", "2.13808993529939E+0"}));
  // With one value the sample deviation would divide by n - 1 = 0, so its field holds an error
  // while the call still succeeds.
  EXPECT_EQ(StatOneVarSums(List("b", {"3"}), &r), 0);
  EXPECT_EQ(Text(r.values[kStatSigmaX]), "0E+0");
  EXPECT_EQ(Text(r.values[kStatSX]), "err53");
  // The sum 3E600 can be represented, but the squares, near 1E1200, cannot. Only the overflowing
  // field is expected to hold the error, not the sum.
  EXPECT_EQ(StatOneVarSums(List("c", {"1E600", "2E600"}), &r), 0);
  EXPECT_EQ(Text(r.values[kStatSumX]), "3E+600");
  EXPECT_EQ(Text(r.values[kStatSumX2]), "err15");
  EXPECT_EQ(StatOneVarSums({"main", "none"}, &r), 1);
  EXPECT_EQ(Text(r.values[kStatN]), "err65");
}

TEST_F(StatListTest, OneVariableSumsWithFrequencies) {
  StatOneVarResult r;
  StatListRef data = List("x", {"1", "2"});
  // Fractional frequencies are accepted: n is 0.5 + 0.25 = 0.75. The call returns 0 although the
  // sample deviation holds an error.
  EXPECT_EQ(StatOneVarSumsFreq(data, List("f1", {"0.5", "0.25"}), &r), 0);
  EXPECT_EQ(Text(r.values[kStatN]), "7.5E-1");
  EXPECT_EQ(Text(r.values[kStatSX]), "err17");
  struct Case {
    std::vector<const char*> frequencies;
    const char* code;
  };
  // Code 9 stands for two cases here: a total of zero without negatives, and fewer frequencies
  // than values. Negative frequencies differ by their total: 1 and -1 add up to 0 and give 53, 2
  // and -1 add up to 1 and give 16.
  const Case cases[] = {{{"0", "0"}, "err9"}, {{"1", "-1"}, "err53"}, {{"2", "-1"}, "err16"}, {{"1"}, "err9"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StatOneVarSumsFreq(data, List("f", c.frequencies), &r), 1) << c.code;
    // A failed call writes its code into every field, so no value of an earlier call survives in
    // the reused record.
    for (const OBCD& v : r.values) EXPECT_EQ(Text(v), c.code);
  }
}

TEST_F(StatListTest, SumOfProducts) {
  OBCD s{};
  // 1*4 + 2*5 + 3*6 = 32. The frequencies 1, 1, 2 further down double the last product: 4 + 10 +
  // 36 = 50.
  EXPECT_EQ(StatSumXY(List("x", {"1", "2", "3"}), List("y", {"4", "5", "6"}), &s), 0);
  EXPECT_EQ(Text(s), "3.2E+1");
  EXPECT_EQ(StatSumXY({"main", "x"}, List("z", {"4", "5"}), &s), 1);
  EXPECT_EQ(Text(s), "err9");
  EXPECT_EQ(StatSumXYFreq({"main", "x"}, {"main", "y"}, List("f", {"1", "1", "2"}), &s), 0);
  EXPECT_EQ(Text(s), "5E+1");
}

TEST_F(StatListTest, FrequencyCopies) {
  struct Case {
    std::vector<const char*> values;
    uint16_t integerCode;
    uint16_t realCode;
  };
  // The first code is from the integer pass, the second from the general one. 2.5 and 65536 fail
  // only as integers, while 1E10, 1E-10 and -1 fail in both. An error value among the frequencies
  // comes back as its own code, so err7 gives 7.
  const Case cases[] = {
      {{"1", "2", "0"}, 0, 0},  {{"1", "2.5"}, 16, 0}, {{"65536"}, 53, 0}, {{"100000"}, 53, 0},
      {{"0.5"}, 16, 0},         {{"1E10"}, 53, 53},    {{"1E-10"}, 16, 16}, {{"-1"}, 16, 16},
      {{"undef"}, 8, 8},        {{"err7"}, 7, 7},
  };
  for (const Case& c : cases) {
    std::vector<OBCD> source;
    for (const char* v : c.values) source.push_back(Num(v));
    std::vector<OBCD> target(source.size());
    uint32_t total = 0;
    auto n = static_cast<uint16_t>(source.size());
    EXPECT_EQ(StatCopyIntegerFrequencies(source.data(), target.data(), n, &total), c.integerCode) << c.values[0];
    OBCD realTotal{};
    EXPECT_EQ(StatCopyFrequencies(source.data(), source.data(), n, &total, &realTotal), c.realCode) << c.values[0];
  }
  std::vector<OBCD> f = {Num("1"), Num("2"), Num("0")};
  uint32_t total = 0;
  ASSERT_EQ(StatCopyIntegerFrequencies(f.data(), f.data(), 3, &total), 0);
  EXPECT_EQ(total, 3u);
  // The integer pass stores each count inside the element, and StatCachedFrequency reads it from
  // there, so the pass must have succeeded first.
  EXPECT_EQ(StatCachedFrequency(f[0]), 1u);
  EXPECT_EQ(StatCachedFrequency(f[1]), 2u);
  EXPECT_EQ(StatCachedFrequency(f[2]), 0u);
  // A failed integer pass leaves a shared array as it was for the real pass.
  std::vector<OBCD> mixed = {Num("3"), Num("2.5")};
  OBCD realTotal{};
  ASSERT_EQ(StatCopyFrequencies(mixed.data(), mixed.data(), 2, &total, &realTotal), 0);
  // This total marks that the frequencies were not all integers; the sum 3 + 2.5 is then in
  // realTotal.
  EXPECT_EQ(total, 0xFFFFFFFFu);
  EXPECT_EQ(Text(realTotal), "5.5E+0");
  // Comparing the bytes, not the printed value, would reveal a count left in the element by the
  // failed integer pass.
  EXPECT_EQ(qvtest::Hex(mixed[0]), qvtest::Hex(Num("3")));
}

TEST_F(StatListTest, SortMinimumAndMaximum) {
  StatListRef key = List("k", {"2", "1"}), carried = List("c", {"10", "20"});
  // Sorting the keys 2, 1 swaps them, and the carried list must follow, so 20 comes first.
  ASSERT_EQ(StatHeapSortPaired(2, key, carried, 0), 0);
  OBCD a{}, b{};
  ASSERT_EQ(McsReadListElement("main", "k", 12, 0, nullptr, &a), 0);
  ASSERT_EQ(McsReadListElement("main", "c", 12, 0, nullptr, &b), 0);
  EXPECT_EQ(Text(a), "1E+0");
  EXPECT_EQ(Text(b), "2E+1");
  OBCD lo{}, hi{};
  EXPECT_EQ(StatListMinMax(List("m", {"3", "1", "3"}), &lo, &hi), 0);
  EXPECT_EQ(Text(lo) + " " + Text(hi), "1E+0 3E+0");
  StatListRef data = List("d", {"5", "1", "9"});
  // The frequency 0 takes the value 1 out, which leaves 5 and 9. With all frequencies 0 no value
  // is left, and the call fails with 53.
  EXPECT_EQ(StatListMinMaxFreq(data, List("f", {"1", "0", "2"}), &lo, &hi), 0);
  EXPECT_EQ(Text(lo) + " " + Text(hi), "5E+0 9E+0");
  EXPECT_EQ(StatListMinMaxFreq(data, List("g", {"0", "0", "0"}), &lo, &hi), 53);
  // Extra frequencies beyond the data are not read.
  EXPECT_EQ(StatListMinMaxFreq(data, List("h", {"1", "1", "1", "-1", "2"}), &lo, &hi), 0);
  EXPECT_EQ(Text(lo) + " " + Text(hi), "1E+0 9E+0");
}

TEST_F(StatListTest, PackedWalksRefuseImageElements) {
  StatListRef mixed = List("i", {"1", "@", "3"});
  StatListRef plain = List("p", {"1", "2", "3"});
  StatOneVarResult r;
  OBCD s{}, lo{}, hi{}, total{};
  // Without frequencies n is still 3 and the call returns 0; the image shows up as an error in the
  // mean. An image among the frequencies leaves even n without a value.
  EXPECT_EQ(StatOneVarSums(mixed, &r), 0);
  EXPECT_EQ(Text(r.values[kStatN]), "3E+0");
  EXPECT_EQ(Text(r.values[kStatMean]), "err8");
  EXPECT_EQ(StatOneVarSumsFreq(plain, mixed, &r), 1);
  EXPECT_EQ(Text(r.values[kStatN]), "err8");
  EXPECT_EQ(StatSumXY(mixed, plain, &s), 1);
  EXPECT_EQ(Text(s), "err8");
  EXPECT_EQ(StatFrequencyTotal(mixed, &total), 1);
  EXPECT_EQ(Text(total), "err8");
  // The sort refuses an image in the key list and in the carried list alike.
  EXPECT_EQ(StatHeapSortPaired(3, mixed, plain, 0), 8);
  EXPECT_EQ(StatHeapSortPaired(3, plain, mixed, 0), 8);
  EXPECT_EQ(StatListMinMaxFreq(mixed, plain, &lo, &hi), 8);
  // The element-by-element walk evaluates images; the stand-in evaluation fails.
  EXPECT_EQ(StatListMinMax(mixed, &lo, &hi), 4);
}

uint32_t AlwaysBreak() { return 1; }

TEST_F(StatListTest, BreakEndsTheSums) {
  StatListRef list = List("a", {"1", "2", "3"});
  platform::SetBreakPoll(AlwaysBreak);
  StatOneVarResult r;
  // The poll reports a break every time it is asked, so even three elements are enough to end the
  // walk, and the result holds the break's code.
  EXPECT_EQ(StatOneVarSums(list, &r), 1);
  EXPECT_EQ(Text(r.values[kStatSX]), "err1");
}

}  // namespace
