// finCalc kinds 98 and 99 against the statistics engine: the list forms,
// the normal, t and F entries, the tail of the inverse normal distribution,
// the checks, and the note of a discrete inverse that depends on the last
// digit of its probability.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_note_mode.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "algebra/core/entries/entry_text.h"
#include "algebra/matrix/financial/fin_calc_distributions.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class FinCalcDistributions : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
    CasClearKernelNote(0);
  }
  void TearDown() override {
    CasClearKernelNote(0);
    qvtest::CasKernelTest::TearDown();
  }

  // The printed result of one entry, or "code N" for an error.
  std::string Entry(const char* text) {
    std::string out;
    int16_t code = CasRunEntryToText(text, &out);
    return code != 0 ? "code " + std::to_string(code) : out;
  }

  std::string Note() {
    char text[kCasResultTextCapacity] = {};
    return CasGetResultText(text) != 0 ? std::string(text) : std::string("(none)");
  }
};

TEST_F(FinCalcDistributions, ListFormsOfTheBinomialDistribution) {
  EXPECT_EQ(Entry("finCalc(98,7,{3,0.5})"), "{0.125,0.375,0.375,0.125}");
  EXPECT_EQ(Entry("finCalc(98,3,{1,0.5})"), "{0.5,1}");
  EXPECT_EQ(Entry("finCalc(98,7,{-1,0.5})"), "{}");
  EXPECT_EQ(Entry("finCalc(98,7,{1000,0.5})"), "code 16");
}

TEST_F(FinCalcDistributions, StatusesVariablesAndCounts) {
  EXPECT_EQ(Entry("finCalc(98,7,{3,10,0.5})"), "0.1171875");
  EXPECT_EQ(Entry("finCalc(98,7,{3,10,1.5})"), "code 53");  // the engine's status
  EXPECT_EQ(Entry("finCalc(98,10,{0,0})"), "code 53");  // t density with df 0
  EXPECT_EQ(Entry("finCalc(98,2,{3,2,5,7})"), "code 16");  // F bounds reversed
  EXPECT_EQ(Entry("finCalc(98,16,{1,2})"), "code 16");
  EXPECT_EQ(Entry("finCalc(99,8,{0.5,2})"), "code 16");
  EXPECT_EQ(Entry("finCalc(98,0,{1,2})"), "code 45");
  EXPECT_EQ(Entry("finCalc(99,2,{0.5,2})"), "code 45");
}

// The normal, t and F entries of the engine, their first result: P(-1 <
// Z < 1), the normal density at 0, P(0 < T < 1) with df 2 = 1/(2 sqrt 3),
// 1/pi, t with upper tail 0.05 for df 10, P(4 < F < 99) = 1/5 - 1/100 for
// F(2, 2), its density at 1 and its upper 5% point.
TEST_F(FinCalcDistributions, NormalTAndFEntries) {
  const struct {
    const char *entry, *result;
  } cases[] = {
      {"finCalc(98,6,{-1,1,1,0})", "0.6826894921"},  {"finCalc(98,8,{0,1,0})", "0.3989422804"},
      {"finCalc(98,1,{0,1,2})", "0.2886751346"},     {"finCalc(98,10,{0,1})", "0.3183098862"},
      {"finCalc(99,1,{0.05,10})", "1.812461123"},   {"finCalc(98,2,{4,99,2,2})", "0.19"},
      {"finCalc(98,11,{1,2,2})", "0.25"},    {"finCalc(99,2,{0.05,2,2})", "19"},
  };
  for (const auto& c : cases) EXPECT_EQ(Entry(c.entry), c.result) << c.entry;
}

TEST_F(FinCalcDistributions, TailOfTheInverseNormal) {
  EXPECT_EQ(Entry("finCalc(99,6,{\"r\",0.25,1,0})"), "0.6744897502");
  EXPECT_EQ(Entry("finCalc(99,6,{\"C\",0.25,1,0})"), "-0.318639364");  // the lower end
  EXPECT_EQ(Entry("finCalc(99,6,{1,0.25,1,0})"), "0.6744897502");
  EXPECT_EQ(Entry("finCalc(99,6,{0.25,1,0})"), "-0.6744897502");  // three values: the left tail
  EXPECT_EQ(Entry("finCalc(99,6,{\"x\",0.5,1,0})"), "code 43");
  EXPECT_EQ(Entry("finCalc(99,6,{2,0.5,1,0})"), "code 16");
  EXPECT_EQ(Entry("finCalc(99,6,{0.5,0.5,1,0})"), "code 43");
  EXPECT_EQ(Entry("finCalc(99,6,{0.5,1})"), "code 45");
}

TEST_F(FinCalcDistributions, NoteOfADiscreteInverse) {
  // The geometric inverse with p = 0.5: P(X <= 1) = 0.5, P(X <= 2) = 0.75.
  // Note mode off: no note.
  EXPECT_EQ(Entry("finCalc(99,5,{0.6,0.5})"), "2");
  EXPECT_EQ(Note(), "(none)");
  CasClearKernelNote(1);
  // 0.6 lowered by one unit of its last digit is 0.5, where the answer is 1.
  EXPECT_EQ(Entry("finCalc(99,5,{0.6,0.5})"), "2");
  EXPECT_EQ(Note(), "    prob = 0.6\n    xInv = 2\n----------------------\nprob-0.1 = 0.5\n   *xInv = 1");
  // 0.7 lowered to 0.69: the same answer, the note is cleared.
  EXPECT_EQ(Entry("finCalc(99,5,{0.7,0.5})"), "2");
  EXPECT_EQ(Note(), "(none)");
  EXPECT_EQ(CasGetResultTextCode(), 1u);
}

TEST(FinCalcStepDown, LastNonZeroDigit) {
  const struct {
    const char *prob, *lowered, *step;
  } cases[] = {{"0.5", "4E-1", "1E-1"},          {"1", "9E-1", "1E-1"},
               {"0.25", "2.4E-1", "1E-2"},       {"0.1", "0E+0", "1E-1"},
               {"0.123456789012345", "1.23456789012344E-1", "1E-15"}};
  for (const auto& c : cases) {
    OBCD lowered, step;
    ASSERT_TRUE(CasFinStepDown(Num(c.prob), &lowered, &step)) << c.prob;
    EXPECT_EQ(Text(lowered), c.lowered) << c.prob;
    EXPECT_EQ(Text(step), c.step) << c.prob;
  }
  OBCD lowered, step;
  EXPECT_FALSE(CasFinStepDown(Num("0"), &lowered, &step));
}

}  // namespace
