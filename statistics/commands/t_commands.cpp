// The T tests and intervals (standard deviation from the sample) and the
// two-sample F test.
#include "numbers/obcd.h"
#include "statistics/commands/app_services.h"
#include "statistics/commands/command_frame.h"
#include "statistics/commands/data_mode_args.h"
#include "statistics/commands/stat_commands.h"
#include "statistics/hypothesis/f_test.h"
#include "statistics/hypothesis/t_tests.h"

namespace {

using P = StatPos;
// The order of the arguments after the leading ones. In number mode they are mean, deviation and
// size, read back as num[0] to num[2]; in list mode a data list and its frequencies. kSizeFreq
// thus stands for a size in one table and for frequencies in the other.
constexpr StatPos kOneNumbers[] = {P::kData, P::kSizeFreq, P::kNumber};
constexpr StatPos kOneLists[] = {P::kData, P::kSizeFreq};
// The two samples follow each other here, while the list form names both data lists before both
// frequency lists. The pooled setting comes last and takes no place in num.
constexpr StatPos kTwoNumbers[] = {P::kData, P::kNumber, P::kSizeFreq, P::kData, P::kNumber, P::kSizeFreq,
                                   P::kPooled};
constexpr StatPos kTwoLists[] = {P::kData, P::kData, P::kSizeFreq, P::kSizeFreq, P::kPooled};
constexpr StatPos kFNumbers[] = {P::kData, P::kSizeFreq, P::kData, P::kSizeFreq};
constexpr StatPos kFLists[] = {P::kData, P::kData, P::kSizeFreq, P::kSizeFreq};

// The first member is true for the commands that use a condition, and the second counts the
// leading numbers: 1 for mu0 or the level, 0 where there is none. The counts 3 and 2 are the
// lengths of the tables before them and must change with them.
constexpr StatDataLayout kOneSampleTTest{true, 1, kOneNumbers, 3, kOneLists, 2, 1, 1};
constexpr StatDataLayout kTwoSampleTTest{true, 0, kTwoNumbers, 7, kTwoLists, 5, 2, 2};
constexpr StatDataLayout kOneSampleTInt{false, 1, kOneNumbers, 3, kOneLists, 2, 1, 1};
constexpr StatDataLayout kTwoSampleTInt{false, 1, kTwoNumbers, 7, kTwoLists, 5, 2, 2};
constexpr StatDataLayout kTwoSampleFTest{true, 0, kFNumbers, 4, kFLists, 4, 2, 2};

// The mode takes bits 1 and 2, the pooled choice 4 and 8, so they can be joined by OR: list mode
// with pooling gives 2 | 8 = 10.
uint32_t ModeBits(const StatDataArgs& a) { return a.listMode ? 2u : 1u; }
uint32_t PooledBits(const StatDataArgs& a) { return a.pooled ? 8u : 4u; }

// The two-sample summary values as stored: list mode the kernel's, number
// mode the arguments (x̄1, sx1, n1, x̄2, sx2, n2 at positions 0..5).
struct TwoSummary {
  // Members are grouped by quantity, not by sample, so number mode must fill them from num in the
  // order 0, 3, 1, 4, 2, 5.
  OBCD xbar1, xbar2, sx1, sx2, n1, n2;
};

}  // namespace

// Each handler runs the same chain: read the arguments, fill a record, call the calculation, store
// the results. Every step runs only while code is 0, and Finish gets the code on failures too.
uint16_t StatCmdOneSampleTTest(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // The bounds 3 and 5 match the shortest and longest forms: condition, mu0 and one list make 3;
  // condition, mu0, mean, deviation and size make 5.
  uint16_t code = StatReadDataArgs(cursor, kOneSampleTTest, 3, 5, &a);
  StatOneSampleTTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.condition = a.condition;
    r.mu0 = a.lead[0], r.xbar = a.num[0], r.sx = a.num[1], r.n = a.num[2];
    r.list = a.data[0], r.frequencies = a.freq[0], r.useFrequencies = a.useFreq[0];
    code = StatOneSampleTTest(a.listMode, &r);
  }
  // The answer stored is the hypothesised mean mu0, not the test statistic.
  if (code == 0) run.StoreAnswer(a.lead[0]);
  if (code == 0) {
    // In list mode the summary values come from the calculation's record; in number mode the
    // arguments are stored back, so the same variables are set either way.
    bool l = a.listMode != 0;
    run.Store(kResT, r.t);
    run.Store(kResProb, r.p);
    run.Store(kResMean, l ? r.xbarResult : a.num[0]);
    run.Store(kResSx, l ? r.sxResult : a.num[1]);
    run.Store(kResN, l ? r.nResult : a.num[2]);
    run.Store(kResSxAlt, l ? r.sxResult : a.num[1]);
  }
  return run.Finish(code, 104, ModeBits(a) | StatConditionDetail(a.condition));
}

namespace {

// Serves the two-sample test and interval. Both store the same values, but the interval puts the
// deviations before the means and the test the means first, so the two branches are not
// interchangeable where order counts.
void StoreTwoSampleT(StatCommandRun& run, const StatDataArgs& a, const TwoSummary& s, const OBCD& df,
                     const OBCD& sp, bool interval) {
  run.Store(kResDf, df);
  if (interval) {
    run.Store(kResSx1, s.sx1);
    run.Store(kResSx2, s.sx2);
    run.Store(kResMean1, s.xbar1);
    run.Store(kResMean2, s.xbar2);
  } else {
    run.Store(kResMean1, s.xbar1);
    run.Store(kResMean2, s.xbar2);
    run.Store(kResSx1, s.sx1);
    run.Store(kResSx2, s.sx2);
  }
  run.Store(kResN1, s.n1);
  run.Store(kResN2, s.n2);
  // Sp is stored only when pooled, under two names; the first store passes true, as do the other
  // stores in these handlers that depend on the mode, apart from the Alt names.
  if (a.pooled) run.Store(kResSp, sp, true);
  run.Store(kResSx1Alt, s.sx1);
  run.Store(kResSx2Alt, s.sx2);
  if (a.pooled) run.Store(kResSpAlt, sp);
}

}  // namespace

uint16_t StatCmdTwoSampleTTest(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // Condition and two lists make the minimum of 3; condition, six numbers and the pooled setting
  // make the maximum of 8.
  uint16_t code = StatReadDataArgs(cursor, kTwoSampleTTest, 3, 8, &a);
  StatTwoSampleTTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.condition = a.condition;
    r.xbar1 = a.num[0], r.sx1 = a.num[1], r.n1 = a.num[2], r.xbar2 = a.num[3], r.sx2 = a.num[4], r.n2 = a.num[5];
    r.list1 = a.data[0], r.list2 = a.data[1], r.frequencies1 = a.freq[0], r.frequencies2 = a.freq[1];
    r.useFrequencies1 = a.useFreq[0], r.useFrequencies2 = a.useFreq[1];
    r.pooled = a.pooled;
    code = StatTwoSampleTTest(a.listMode, &r);
  }
  if (code == 0) {
    run.Store(kResT, r.t);
    run.Store(kResProb, r.p);
    // Both forms must follow the member order of TwoSummary: a swap would compile, since all
    // members are of one type, and store values under wrong names.
    TwoSummary s = a.listMode ? TwoSummary{r.xbar1Result, r.xbar2Result, r.sx1Result, r.sx2Result, r.n1Result,
                                           r.n2Result}
                              : TwoSummary{a.num[0], a.num[3], a.num[1], a.num[4], a.num[2], a.num[5]};
    StoreTwoSampleT(run, a, s, r.df, r.sp, false);
  }
  // Number mode without pooling gives 1 | 4 = 5, to which the condition's bits are added.
  return run.Finish(code, 105, ModeBits(a) | PooledBits(a) | StatConditionDetail(a.condition));
}

// The level takes the leading place that mu0 has in the test. With no condition the shortest form
// has 2 arguments, level and list, and the longest 4.
uint16_t StatCmdOneSampleTInt(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  uint16_t code = StatReadDataArgs(cursor, kOneSampleTInt, 2, 4, &a);
  StatOneSampleTIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.level = a.lead[0], r.xbar = a.num[0], r.sx = a.num[1], r.n = a.num[2];
    r.list = a.data[0], r.frequencies = a.freq[0], r.useFrequencies = a.useFreq[0];
    code = StatOneSampleTInt(a.listMode, &r);
  }
  if (code == 0) {
    bool l = a.listMode != 0;
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    run.Store(kResSx, l ? r.sxResult : a.num[1]);
    run.Store(kResMean, l ? r.xbarResult : a.num[0]);
    run.Store(kResN, l ? r.nResult : a.num[2]);
    run.Store(kResSxAlt, l ? r.sxResult : a.num[1]);
  }
  return run.Finish(code, 116, ModeBits(a));
}

uint16_t StatCmdTwoSampleTInt(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // The same bounds as the test, but with the level where the test has its condition: level and
  // two lists make 3, level and seven more make 8.
  uint16_t code = StatReadDataArgs(cursor, kTwoSampleTInt, 3, 8, &a);
  StatTwoSampleTIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.level = a.lead[0];
    r.xbar1 = a.num[0], r.sx1 = a.num[1], r.n1 = a.num[2], r.xbar2 = a.num[3], r.sx2 = a.num[4], r.n2 = a.num[5];
    r.list1 = a.data[0], r.list2 = a.data[1], r.frequencies1 = a.freq[0], r.frequencies2 = a.freq[1];
    r.useFrequencies1 = a.useFreq[0], r.useFrequencies2 = a.useFreq[1];
    r.pooled = a.pooled;
    code = StatTwoSampleTInt(a.listMode, &r);
  }
  if (code == 0) {
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    TwoSummary s = a.listMode ? TwoSummary{r.xbar1Result, r.xbar2Result, r.sx1Result, r.sx2Result, r.n1Result,
                                           r.n2Result}
                              : TwoSummary{a.num[0], a.num[3], a.num[1], a.num[4], a.num[2], a.num[5]};
    // The last argument selects the interval's store order.
    StoreTwoSampleT(run, a, s, r.df, r.sp, true);
  }
  return run.Finish(code, 117, ModeBits(a) | PooledBits(a));
}

// Number mode takes no means, so num holds sx1, n1, sx2, n2 at 0 to 3, unlike the T commands,
// where the mean comes first and the deviation is at 1.
uint16_t StatCmdTwoSampleFTest(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  uint16_t code = StatReadDataArgs(cursor, kTwoSampleFTest, 3, 5, &a);
  StatTwoSampleFTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.condition = a.condition;
    r.sx1 = a.num[0], r.n1 = a.num[1], r.sx2 = a.num[2], r.n2 = a.num[3];
    r.list1 = a.data[0], r.list2 = a.data[1], r.frequencies1 = a.freq[0], r.frequencies2 = a.freq[1];
    r.useFrequencies1 = a.useFreq[0], r.useFrequencies2 = a.useFreq[1];
    code = StatTwoSampleFTest(a.listMode, &r);
  }
  if (code == 0) {
    bool l = a.listMode != 0;
    // The references point into r or a, both locals that live until the handler returns; each
    // deviation is stored twice through them.
    const OBCD& sx1 = l ? r.sx1Result : a.num[0];
    const OBCD& sx2 = l ? r.sx2Result : a.num[2];
    run.Store(kResF, r.f);
    run.Store(kResProb, r.p);
    run.Store(kResSx1, sx1);
    run.Store(kResSx2, sx2);
    // The means exist only when the lists were given, so number mode leaves these two variables
    // unstored.
    if (l) run.Store(kResMean1, r.xbar1Result, true);
    if (l) run.Store(kResMean2, r.xbar2Result, true);
    run.Store(kResN1, l ? r.n1Result : a.num[1]);
    run.Store(kResN2, l ? r.n2Result : a.num[3]);
    run.Store(kResSx1Alt, sx1);
    run.Store(kResSx2Alt, sx2);
  }
  return run.Finish(code, 108, ModeBits(a) | StatConditionDetail(a.condition));
}
