// The Z tests and intervals (known standard deviation) and the proportion
// tests and intervals.
#include "statistics/commands/app_services.h"
#include "statistics/commands/command_frame.h"
#include "statistics/commands/data_mode_args.h"
#include "statistics/commands/stat_commands.h"
#include "statistics/hypothesis/z_tests.h"

namespace {

using P = StatPos;
// The known deviation is a leading argument here, so only mean and size follow it in number mode:
// num[0] and num[1].
constexpr StatPos kOneNumbers[] = {P::kData, P::kSizeFreq};
constexpr StatPos kOneLists[] = {P::kData, P::kSizeFreq};
constexpr StatPos kTwoNumbers[] = {P::kData, P::kSizeFreq, P::kData, P::kSizeFreq};
constexpr StatPos kTwoLists[] = {P::kData, P::kData, P::kSizeFreq, P::kSizeFreq};

// The second member again counts the leading numbers: mu0 and sigma, or both sigmas, make 2; the
// two-sample interval has level and both sigmas, so 3. The handlers below read them from lead in
// that order.
constexpr StatDataLayout kOneSampleZTest{true, 2, kOneNumbers, 2, kOneLists, 2, 1, 1};
constexpr StatDataLayout kTwoSampleZTest{true, 2, kTwoNumbers, 4, kTwoLists, 4, 2, 2};
constexpr StatDataLayout kOneSampleZInt{false, 2, kOneNumbers, 2, kOneLists, 2, 1, 1};
constexpr StatDataLayout kTwoSampleZInt{false, 3, kTwoNumbers, 4, kTwoLists, 4, 2, 2};

// The proportion commands have no list form and pass the constant 1 instead.
uint32_t ModeBits(const StatDataArgs& a) { return a.listMode ? 2u : 1u; }

// The condition text then count plain numbers (min arguments, 8 beyond).
uint16_t ReadConditionAndNumbers(const char* cursor, bool condition, uint16_t count, int32_t* code_condition,
                                 OBCD* values) {
  // Minimum and maximum are equal, so the count must be exact: a condition and 3 numbers require 4
  // arguments.
  uint16_t code = StatCheckArgumentCount(cursor, count + (condition ? 1u : 0u), count + (condition ? 1u : 0u), 8);
  if (code == 0 && condition) {
    code = StatReadConditionArgument(&cursor, code_condition, false);
    // The condition reader's cursor has to be moved over the comma before the numbers; otherwise
    // the first number would be read as an empty argument.
    if (code == 0) ProgSkipSeparator(&cursor);
  }
  if (code != 0) return code;
  // Five slots bound count; the callers ask for 3 or 4 here, and for up to 5 in
  // ReadProportionNumbers.
  ProgArgSlot slots[5];
  uint8_t types[5];
  code = StatReadNumbers(&cursor, count, slots, types);
  // Only the real parts are passed on. After a failure nothing is copied, so values may be used
  // only when the returned code is 0.
  for (uint16_t i = 0; code == 0 && i < count; ++i) values[i] = slots[i].re;
  return code;
}

// The numbers of the proportion intervals (too many: 45).
uint16_t ReadProportionNumbers(const char* cursor, uint16_t count, OBCD* values) {
  uint16_t code = StatCheckArgumentCount(cursor, count, count, 45);
  if (code != 0) return code;
  ProgArgSlot slots[5];
  // Static, so the 30720 bytes do not lie on the stack; all calls share it, and only the numbers
  // taken from the slots outlast the call.
  static uint8_t work[kProgWorkSize];
  const int32_t none[] = {-1};
  code = StatReadNumbersInf(&cursor, slots, work, count, 0, none);
  for (uint16_t i = 0; code == 0 && i < count; ++i) values[i] = slots[i].re;
  return code;
}

}  // namespace

// Follows the same chain as the T handlers, each step guarded by code, with sigma taken from the
// arguments and not estimated from the sample.
uint16_t StatCmdOneSampleZTest(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // Condition, mu0, sigma and a list make 4; with mean and size in place of the list there are 5.
  uint16_t code = StatReadDataArgs(cursor, kOneSampleZTest, 4, 5, &a);
  StatOneSampleZTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.condition = a.condition;
    r.mu0 = a.lead[0], r.sigma = a.lead[1], r.xbar = a.num[0], r.n = a.num[1];
    r.list = a.data[0], r.frequencies = a.freq[0], r.useFrequencies = a.useFreq[0];
    code = StatOneSampleZTest(a.listMode, &r);
  }
  // As in the one-sample T test, the answer is the hypothesised mean; the two-sample tests store
  // none.
  if (code == 0) run.StoreAnswer(a.lead[0]);
  if (code == 0) {
    run.Store(kResZ, r.z);
    run.Store(kResProb, r.p);
    run.Store(kResMean, a.listMode ? r.xbarResult : a.num[0]);
    // The sample's own deviation can be computed only from a list. Number mode has no such value,
    // since sigma is the known one, so both of its names are left unstored.
    if (a.listMode) run.Store(kResSx, r.sx, true);
    run.Store(kResN, a.listMode ? r.nResult : a.num[1]);
    if (a.listMode) run.Store(kResSxAlt, r.sx);
  }
  return run.Finish(code, 100, ModeBits(a) | StatConditionDetail(a.condition));
}

uint16_t StatCmdTwoSampleZTest(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // Condition, two sigmas and two lists make 5; with two pairs of mean and size there are 7.
  uint16_t code = StatReadDataArgs(cursor, kTwoSampleZTest, 5, 7, &a);
  StatTwoSampleZTestRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.condition = a.condition;
    r.sigma1 = a.lead[0], r.sigma2 = a.lead[1];
    // The pairs are mean and size, so the second sample starts at num[2], not at num[3] as in the
    // T commands.
    r.xbar1 = a.num[0], r.n1 = a.num[1], r.xbar2 = a.num[2], r.n2 = a.num[3];
    r.list1 = a.data[0], r.list2 = a.data[1], r.frequencies1 = a.freq[0], r.frequencies2 = a.freq[1];
    r.useFrequencies1 = a.useFreq[0], r.useFrequencies2 = a.useFreq[1];
    code = StatTwoSampleZTest(a.listMode, &r);
  }
  if (code == 0) {
    bool l = a.listMode != 0;
    run.Store(kResZ, r.z);
    run.Store(kResProb, r.p);
    run.Store(kResMean1, l ? r.xbar1Result : a.num[0]);
    run.Store(kResMean2, l ? r.xbar2Result : a.num[2]);
    // The deviations appear only in list mode, here and under their Alt names below; the means and
    // sizes are stored in both modes.
    if (l) run.Store(kResSx1, r.sx1, true);
    if (l) run.Store(kResSx2, r.sx2, true);
    run.Store(kResN1, l ? r.n1Result : a.num[1]);
    run.Store(kResN2, l ? r.n2Result : a.num[3]);
    if (l) run.Store(kResSx1Alt, r.sx1);
    if (l) run.Store(kResSx2Alt, r.sx2);
  }
  return run.Finish(code, 101, ModeBits(a) | StatConditionDetail(a.condition));
}

uint16_t StatCmdOnePropZTest(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  StatOnePropZTestRecord r;
  // The condition is written straight into the record, so v holds only the numbers p0, x and n;
  // the other fields are filled once the read succeeded.
  uint16_t code = ReadConditionAndNumbers(cursor, true, 3, &r.condition, v);
  if (code == 0) {
    r.setup = StatSetupWord();
    r.p0 = v[0], r.x = v[1], r.n = v[2];
    // Mode 0 is fixed, as the counts are given as plain numbers.
    code = StatOnePropZTest(0, &r);
  }
  // The hypothesised proportion p0 is the answer stored.
  if (code == 0) run.StoreAnswer(v[0]);
  if (code == 0) {
    run.Store(kResZ, r.z);
    run.Store(kResProb, r.p);
    run.Store(kResPhat, r.phat);
    // The size comes from the arguments, as the calculation does not have to report it.
    run.Store(kResN, v[2]);
  }
  return run.Finish(code, 102, 1 | StatConditionDetail(r.condition));
}

uint16_t StatCmdTwoPropZTest(const char* cursor) {
  StatCommandRun run;
  OBCD v[4];
  StatTwoPropZTestRecord r;
  uint16_t code = ReadConditionAndNumbers(cursor, true, 4, &r.condition, v);
  if (code == 0) {
    r.setup = StatSetupWord();
    // Successes and size alternate by sample: x1, n1, x2, n2. The sizes stored below are therefore
    // v[1] and v[3].
    r.x1 = v[0], r.n1 = v[1], r.x2 = v[2], r.n2 = v[3];
    code = StatTwoPropZTest(0, &r);
  }
  if (code == 0) {
    run.Store(kResZ, r.z);
    run.Store(kResProb, r.p);
    // Three proportions are stored: one for each sample and the record's phat under the name
    // without a number.
    run.Store(kResPhat1, r.phat1);
    run.Store(kResPhat2, r.phat2);
    run.Store(kResPhat, r.phat);
    run.Store(kResN1, v[1]);
    run.Store(kResN2, v[3]);
  }
  return run.Finish(code, 103, 1 | StatConditionDetail(r.condition));
}

uint16_t StatCmdOneSampleZInt(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // Level, sigma and a list make 3; with mean and size in place of the list there are 4.
  uint16_t code = StatReadDataArgs(cursor, kOneSampleZInt, 3, 4, &a);
  StatOneSampleZIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.level = a.lead[0], r.sigma = a.lead[1], r.xbar = a.num[0], r.n = a.num[1];
    r.list = a.data[0], r.frequencies = a.freq[0], r.useFrequencies = a.useFreq[0];
    code = StatOneSampleZInt(a.listMode, &r);
  }
  if (code == 0) {
    bool l = a.listMode != 0;
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    // Stored before the mean here, while the test stores it after the mean; again only list mode
    // has it.
    if (l) run.Store(kResSx, r.sx, true);
    run.Store(kResMean, l ? r.xbarResult : a.num[0]);
    run.Store(kResN, l ? r.nResult : a.num[1]);
    if (l) run.Store(kResSxAlt, r.sx);
  }
  return run.Finish(code, 112, ModeBits(a));
}

uint16_t StatCmdTwoSampleZInt(const char* cursor) {
  StatCommandRun run;
  StatDataArgs a;
  // Level, two sigmas and two lists make 5; with two pairs of mean and size there are 7.
  uint16_t code = StatReadDataArgs(cursor, kTwoSampleZInt, 5, 7, &a);
  StatTwoSampleZIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    // Three leading numbers, so the sigmas sit at lead[1] and lead[2], one place later than in the
    // two-sample test.
    r.level = a.lead[0], r.sigma1 = a.lead[1], r.sigma2 = a.lead[2];
    r.xbar1 = a.num[0], r.n1 = a.num[1], r.xbar2 = a.num[2], r.n2 = a.num[3];
    r.list1 = a.data[0], r.list2 = a.data[1], r.frequencies1 = a.freq[0], r.frequencies2 = a.freq[1];
    r.useFrequencies1 = a.useFreq[0], r.useFrequencies2 = a.useFreq[1];
    code = StatTwoSampleZInt(a.listMode, &r);
  }
  if (code == 0) {
    bool l = a.listMode != 0;
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    if (l) run.Store(kResSx1, r.sx1, true);
    if (l) run.Store(kResSx2, r.sx2, true);
    run.Store(kResMean1, l ? r.xbar1Result : a.num[0]);
    run.Store(kResMean2, l ? r.xbar2Result : a.num[2]);
    run.Store(kResN1, l ? r.n1Result : a.num[1]);
    run.Store(kResN2, l ? r.n2Result : a.num[3]);
    if (l) run.Store(kResSx1Alt, r.sx1);
    if (l) run.Store(kResSx2Alt, r.sx2);
  }
  return run.Finish(code, 113, ModeBits(a));
}

uint16_t StatCmdOnePropZInt(const char* cursor) {
  StatCommandRun run;
  OBCD v[3];
  // The level is read as an ordinary number in v[0], which moves x and n to v[1] and v[2].
  uint16_t code = ReadProportionNumbers(cursor, 3, v);
  StatOnePropZIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    r.level = v[0], r.x = v[1], r.n = v[2];
    code = StatOnePropZInt(0, &r);
  }
  if (code == 0) {
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    run.Store(kResPhat, r.phat);
    run.Store(kResN, v[2]);
  }
  // Detail 1 means number mode alone, since an interval has no condition to add.
  return run.Finish(code, 114, 1);
}

uint16_t StatCmdTwoPropZInt(const char* cursor) {
  StatCommandRun run;
  OBCD v[5];
  uint16_t code = ReadProportionNumbers(cursor, 5, v);
  StatTwoPropZIntRecord r;
  if (code == 0) {
    r.setup = StatSetupWord();
    // The level shifts everything by one against the two-proportion test: the sizes are v[2] and
    // v[4], and the stores below must use these.
    r.level = v[0], r.x1 = v[1], r.n1 = v[2], r.x2 = v[3], r.n2 = v[4];
    code = StatTwoPropZInt(0, &r);
  }
  // No phat without a number is stored here, unlike in the test.
  if (code == 0) {
    run.Store(kResLower, r.lower);
    run.Store(kResUpper, r.upper);
    run.Store(kResPhat1, r.phat1);
    run.Store(kResPhat2, r.phat2);
    run.Store(kResN1, v[2]);
    run.Store(kResN2, v[4]);
  }
  return run.Finish(code, 115, 1);
}
