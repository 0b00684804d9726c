// The Probability experiments' simulation with a scripted generator: the
// table's columns by kind, draws without replacement, colours without
// balls left out, the sample's first 100 outcomes, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/statistics/probability/prob_experiment.h"
#include "numbers/obcd.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

// Feeds the simulation numbers from a fixed list, so tables and samples can be compared as exact
// texts. Run fills the list and the experiment, then calls RunProbabilityExperiment, which draws
// through the source that SetUp installed. The read position and call count are shared by a whole
// test and return to zero only in SetUp, so a second Run in one test goes on from the position
// where the first stopped.
std::vector<OBCD> g_probValues;
size_t g_probNext = 0;
size_t g_probCalls = 0;

uint16_t ScriptedProbValue(OBCD* u) {
  ++g_probCalls;
  // An empty list makes the generator fail with code 4, and RefusedExperiments expects that same
  // code back as the experiment's error.
  if (g_probValues.empty()) return 4;
  *u = g_probValues[g_probNext++ % g_probValues.size()];
  return 0;
}

class ProbExperimentTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    CasKernelTest::SetUp();
    g_probNext = 0;
    g_probCalls = 0;
    SetProbRandomSource(ScriptedProbValue);
  }
  void TearDown() override {
    SetProbRandomSource(nullptr);
    CasKernelTest::TearDown();
  }
  static ProbExperimentResult Run(uint8_t kind, const char* trials, const char* faces,
                                  std::vector<const char*> values, std::vector<int32_t> balls = {}) {
    g_probValues.clear();
    for (const char* v : values) g_probValues.push_back(qvtest::Num(v));
    ProbExperiment e;
    e.kind = kind;
    e.trials = trials;
    e.faces = faces;
    for (size_t c = 0; c < balls.size() && c < 6; ++c) e.balls[c] = balls[c];
    return RunProbabilityExperiment(e);
  }
};

TEST_F(ProbExperimentTest, OneFaceNeedsNoGenerator) {
  const ProbExperimentResult r = Run(kProbOneDie, "5", "1", {});
  EXPECT_EQ(r.error, 0u);
  EXPECT_EQ(r.table, "[[1],[5]]");
  EXPECT_EQ(r.sample, "{1,1,1,1,1}");
  EXPECT_EQ(g_probCalls, 0u);
}

TEST_F(ProbExperimentTest, TwoDiceTablesHaveAllTheirColumns) {
  // A value u gives the face 1 + the whole part of u * faces: 0.5 * 6 gives 4 and 0.99 * 6 gives
  // 6. Both trials therefore add to 10, the ninth column of 2 to 12.
  ProbExperimentResult r = Run(kProbDiceAdded, "2", "6", {"0.5", "0.99"});
  ASSERT_EQ(r.error, 0u);
  EXPECT_EQ(r.table, "[[2,3,4,5,6,7,8,9,10,11,12],[0,0,0,0,0,0,0,0,2,0,0]]");
  EXPECT_EQ(r.sample, "{{4,6},{4,6}}");
  r = Run(kProbDiceMultiplied, "1", "6", {"0.5", "0.99"});
  ASSERT_EQ(r.error, 0u);
  // Only the top row is counted, cut off where the second row begins; its commas plus one must
  // reach 6 * 6 = 36, the largest product.
  const std::string top = r.table.substr(0, r.table.find("],["));
  EXPECT_EQ(std::count(top.begin(), top.end(), ',') + 1, 36) << r.table;
  EXPECT_EQ(r.sample, "{{4,6}}");
}

TEST_F(ProbExperimentTest, ContainersDrawByColourShares) {
  // Without replacement, as many trials as balls: the table is the counts.
  ProbExperimentResult r = Run(kProbWithoutReplacement, "6", "6", {"0.5", "0.1", "0.9"}, {1, 2, 0, 3, 0, 0});
  ASSERT_EQ(r.error, 0u);
  EXPECT_EQ(r.table, "[[A,B,D],[1,2,3]]");
  // Only C filled, with replacement: one column, a sample of 100 C.
  r = Run(kProbWithReplacement, "150", "6", {"0.3"}, {0, 0, 4, 0, 0, 0});
  ASSERT_EQ(r.error, 0u);
  EXPECT_EQ(r.table, "[[C],[150]]");
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += i == 0 ? "C" : ",C";
  EXPECT_EQ(r.sample, "{" + hundred + "}");
}

TEST_F(ProbExperimentTest, SampleKeepsTheFirstHundred) {
  // The values alternate over 150 draws, 0.01 giving face 1 and 0.99 face 6, hence 75 each: the
  // table counts every trial though the sample stops at 100.
  const ProbExperimentResult r = Run(kProbOneDie, "150", "6", {"0.01", "0.99"});
  ASSERT_EQ(r.error, 0u);
  EXPECT_EQ(r.table, "[[1,2,3,4,5,6],[75,0,0,0,0,75]]");
  EXPECT_EQ(std::count(r.sample.begin(), r.sample.end(), ',') + 1, 100);
}

TEST_F(ProbExperimentTest, RefusedExperiments) {
  // Code 43 is for text that is no number, 16 for a value outside its limits: 0 or 1001 trials, 21
  // faces, no balls, a negative count, four draws from three balls, or a generator value of 1 or
  // below 0.
  const struct {
    uint8_t kind;
    const char* trials;
    const char* faces;
    std::vector<const char*> values;
    std::vector<int32_t> balls;
    uint32_t error;
  } cases[] = {
      {kProbOneDie, "12a", "6", {"0.5"}, {}, 43},
      {kProbOneDie, "-", "6", {"0.5"}, {}, 43},
      {kProbOneDie, "0", "6", {"0.5"}, {}, 16},
      {kProbOneDie, "1001", "6", {"0.5"}, {}, 16},
      {kProbOneDie, "3", "21", {"0.5"}, {}, 16},
      {kProbOneDie, "3", "x", {"0.5"}, {}, 43},
      {kProbWithReplacement, "3", "6", {"0.5"}, {}, 16},
      {kProbWithReplacement, "3", "6", {"0.5"}, {1, -1}, 16},
      {kProbWithoutReplacement, "4", "6", {"0.5"}, {1, 2}, 16},
      {kProbOneDie, "3", "6", {"1"}, {}, 16},
      {kProbOneDie, "3", "6", {"-0.1"}, {}, 16},
      {kProbOneDie, "3", "6", {}, {}, 4},
  };
  for (const auto& c : cases) {
    const ProbExperimentResult r = Run(c.kind, c.trials, c.faces, c.values, c.balls);
    EXPECT_EQ(r.error, c.error) << c.trials << " " << c.faces;
    EXPECT_TRUE(r.table.empty());
    EXPECT_TRUE(r.sample.empty());
  }
}

}  // namespace
