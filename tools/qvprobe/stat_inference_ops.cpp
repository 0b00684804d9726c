// `qvprobe stat` calls of the sample summaries, the Z and T tests and
// intervals, the F test and the linear-regression T test. A sample is given as typed statistics or, when its mean
// argument is a list, from that list: its n argument is then a frequency
// list, or a number or `-` for none (the kernel runs in list mode, and both
// samples of a two-sample call must agree).
#include <initializer_list>
#include <string>
#include <utility>

#include "numbers/obcd.h"
#include "statistics/descriptive/list_routines.h"
#include "statistics/distributions/sample_summary.h"
#include "statistics/hypothesis/f_test.h"
#include "statistics/hypothesis/linreg_t_test.h"
#include "statistics/hypothesis/t_tests.h"
#include "statistics/hypothesis/z_tests.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

// Every OBCD of a record set to undefined, so unwritten results show.
void PresetResults(std::initializer_list<OBCD*> results) {
  for (OBCD* r : results) *r = Undef();
}

// Built from the argument's own c_str() pointers, so keep call.args alive and unchanged until the
// kernel call that uses the reference has returned.
StatListRef Ref(const StatArg& arg) { return {arg.folder.c_str(), arg.name.c_str()}; }

// One sample: typed (mean [sx] n) or a list (mean argument) with its
// frequency list (n argument). sx is read only for typed T samples.
struct Sample {
  // Chooses between the two forms: false means the numbers below were typed, true means data names
  // the list to read.
  bool list = false;
  // In list mode mean and sx keep these initial values and n becomes undefined; for typed samples
  // sx stays at its initial value unless the caller gave an sx position.
  OBCD mean{}, sx{}, n{};
  StatListRef data{}, frequencies{};
  // Stays 0 unless the n argument names a list, so a number or `-` there leaves frequencies an
  // empty reference that is marked unused.
  uint16_t useFrequencies = 0;
};

// The three positions are zero-based argument indexes. sxAt 0 stands for "no sx argument", which
// works because argument 0 is the condition or the level in each op that calls this. For
// onesampleztest the call (3, 0, 4) takes XBAR from argument 3 and N from argument 4. On false the
// op must return before it calls the kernel.
bool ReadSample(StatCall& call, size_t meanAt, size_t sxAt, size_t nAt, Sample* s) {
  // The kind of the mean argument alone picks the form: a variable name means list mode, anything
  // else must read as a number further down.
  if (meanAt < call.args.size() && call.args[meanAt].kind == StatArg::kVariable) {
    s->list = true;
    s->data = Ref(call.args[meanAt]);
    const StatArg& n = call.args[nAt];
    if (n.kind == StatArg::kVariable) {
      s->frequencies = Ref(n);
      s->useFrequencies = 1;
    } else if (n.kind != StatArg::kNone && n.kind != StatArg::kNumber) {
      // Messages count arguments from 1, so nAt 4 is reported as "argument 5".
      call.problem = "argument " + std::to_string(nAt + 1) + " is no frequency list, number or -";
      return false;
    }
    // A number typed for n beside a list is accepted but its value is dropped; the record gets an
    // undefined n.
    s->n = Undef();
    return true;
  }
  // Typed form: each value must read as a number, and the first one that does not ends the
  // reading.
  if (!call.Number(meanAt, &s->mean)) return false;
  if (sxAt != 0 && !call.Number(sxAt, &s->sx)) return false;
  return call.Number(nAt, &s->n);
}

// The sample into a record's fields (sx null: a Z record, which has none).
void Put(const Sample& s, OBCD* mean, OBCD* sx, OBCD* n, StatListRef* list, StatListRef* frequencies,
         uint16_t* useFrequencies) {
  *mean = s.mean;
  // The target is left untouched when sx is null; the F test also passes null here, because its SX
  // value travels through the mean slot.
  if (sx != nullptr) *sx = s.sx;
  *n = s.n;
  *list = s.data;
  *frequencies = s.frequencies;
  *useFrequencies = s.useFrequencies;
}

// The kernel mode of two samples; false (problem set) when they differ.
bool BothModes(StatCall& call, const Sample& a, const Sample& b, uint16_t* mode) {
  // The two-sample kernel calls take a single mode for the whole record, so one typed and one list
  // sample cannot be expressed. Two lists give mode 1, two typed samples mode 0.
  if (a.list != b.list) {
    call.problem = "both samples must be typed or both lists";
    return false;
  }
  *mode = a.list ? 1 : 0;
  return true;
}

// Shows the results in the order given. The values are read through their pointers here, so call
// it after the kernel has filled the record.
void Outs(StatCall& call, std::initializer_list<std::pair<const char*, const OBCD*>> outs) {
  for (const auto& [name, value] : outs) call.Out(name, *value);
}

// The frequency argument is optional: when it leaves fname empty, the kernel gets the use flag 0,
// otherwise 1. The three results start undefined and are shown whatever code comes back.
int32_t SampleSummaryOp(StatCall& call) {
  std::string folder, name, ffolder, fname;
  if (!call.Variable(0, &folder, &name) || !call.Variable(1, &ffolder, &fname, true)) return 0;
  OBCD n = Undef(), mean = Undef(), sx = Undef();
  int32_t code = StatSampleSummary(&n, {folder.c_str(), name.c_str()}, {ffolder.c_str(), fname.c_str()},
                                   fname.empty() ? 0 : 1, &mean, &sx);
  Outs(call, {{"n", &n}, {"xbar", &mean}, {"sx", &sx}});
  return code;
}

// Serves both testonevarsums and testonevarsumsfreq. The number of arguments, not the name of the
// op, decides which kernel function runs: one argument gives the plain sums, two the sums with
// frequencies.
int32_t TestOneVarSumsOp(StatCall& call) {
  std::string folder, name, ffolder, fname;
  bool frequencies = call.args.size() == 2;
  if (!call.Variable(0, &folder, &name) || (frequencies && !call.Variable(1, &ffolder, &fname))) return 0;
  StatOneVarResult r;
  // Preset by a loop because the results sit in an array instead of named fields.
  for (OBCD& v : r.values) v = Undef();
  StatListRef list{folder.c_str(), name.c_str()};
  int32_t code = frequencies ? StatTestOneVarSumsFreq(list, {ffolder.c_str(), fname.c_str()}, &r)
                             : StatTestOneVarSums(list, &r);
  // Position is the only link between these labels and r.values: label i belongs to values[i], so
  // "sumx2" shows values[3]. Keep the order and the bound of the loop in step with the array.
  const char* names[] = {"n", "xbar", "sumx", "sumx2", "sigmax", "sx"};
  for (int i = 0; i < 6; ++i) call.Out(names[i], r.values[i]);
  return code;
}

// onesampleztest COND MU0 SIGMA XBAR N
int32_t OneSampleZTestOp(StatCall& call) {
  StatOneSampleZTestRecord r;
  // Inputs and results have separate fields (xbar and xbarResult, n and nResult). Only results are
  // preset, and it is the result fields that are shown at the end.
  PresetResults({&r.z, &r.p, &r.xbarResult, &r.sx, &r.nResult});
  Sample s;
  if (!call.Integer(0, &r.condition) || !call.Number(1, &r.mu0) || !call.Number(2, &r.sigma) ||
      !ReadSample(call, 3, 0, 4, &s))
    return 0;
  Put(s, &r.xbar, nullptr, &r.n, &r.list, &r.frequencies, &r.useFrequencies);
  // With one sample there is nothing to agree on, so the mode comes straight from its form: 1 for
  // a list, 0 for typed numbers.
  int32_t code = StatOneSampleZTest(s.list ? 1 : 0, &r);
  Outs(call, {{"z", &r.z}, {"p", &r.p}, {"xbar", &r.xbarResult}, {"sx", &r.sx}, {"n", &r.nResult}});
  return code;
}

// twosampleztest COND SIGMA1 SIGMA2 XBAR1 N1 XBAR2 N2
int32_t TwoSampleZTestOp(StatCall& call) {
  StatTwoSampleZTestRecord r;
  PresetResults(
      {&r.z, &r.p, &r.xbar1Result, &r.xbar2Result, &r.sx1, &r.sx2, &r.n1Result, &r.n2Result});
  Sample a, b;
  uint16_t mode = 0;
  // The checks run left to right and stop at the first failure. BothModes must stay last, since it
  // compares the forms that the two ReadSample calls have just found.
  if (!call.Integer(0, &r.condition) || !call.Number(1, &r.sigma1) || !call.Number(2, &r.sigma2) ||
      !ReadSample(call, 3, 0, 4, &a) || !ReadSample(call, 5, 0, 6, &b) || !BothModes(call, a, b, &mode))
    return 0;
  Put(a, &r.xbar1, nullptr, &r.n1, &r.list1, &r.frequencies1, &r.useFrequencies1);
  Put(b, &r.xbar2, nullptr, &r.n2, &r.list2, &r.frequencies2, &r.useFrequencies2);
  int32_t code = StatTwoSampleZTest(mode, &r);
  Outs(call, {{"z", &r.z}, {"p", &r.p}, {"xbar1", &r.xbar1Result}, {"xbar2", &r.xbar2Result}, {"sx1", &r.sx1},
              {"sx2", &r.sx2}, {"n1", &r.n1Result}, {"n2", &r.n2Result}});
  return code;
}

// onepropztest COND P0 X N
int32_t OnePropZTestOp(StatCall& call) {
  StatOnePropZTestRecord r;
  PresetResults({&r.z, &r.p, &r.phat});
  if (!call.Integer(0, &r.condition) || !call.Number(1, &r.p0) || !call.Number(2, &r.x) || !call.Number(3, &r.n))
    return 0;
  // Mode is fixed at 0: X and N are read as plain numbers and there is no list form of this test.
  int32_t code = StatOnePropZTest(0, &r);
  Outs(call, {{"z", &r.z}, {"p", &r.p}, {"phat", &r.phat}});
  return code;
}

// twopropztest COND X1 N1 X2 N2
int32_t TwoPropZTestOp(StatCall& call) {
  StatTwoPropZTestRecord r;
  PresetResults({&r.z, &r.p, &r.phat1, &r.phat2, &r.phat});
  if (!call.Integer(0, &r.condition) || !call.Number(1, &r.x1) || !call.Number(2, &r.n1) ||
      !call.Number(3, &r.x2) || !call.Number(4, &r.n2))
    return 0;
  // Mode 0 again, as both counts and both sizes are typed.
  int32_t code = StatTwoPropZTest(0, &r);
  Outs(call, {{"z", &r.z}, {"p", &r.p}, {"phat1", &r.phat1}, {"phat2", &r.phat2}, {"phat", &r.phat}});
  return code;
}

// onesamplezint C SIGMA XBAR N
int32_t OneSampleZIntOp(StatCall& call) {
  StatOneSampleZIntRecord r;
  PresetResults({&r.lower, &r.upper, &r.sx, &r.xbarResult, &r.nResult});
  Sample s;
  // The level takes the place of the condition as argument 0, so an sxAt of 0 still cannot be
  // mistaken for a real sx position.
  if (!call.Number(0, &r.level) || !call.Number(1, &r.sigma) || !ReadSample(call, 2, 0, 3, &s)) return 0;
  Put(s, &r.xbar, nullptr, &r.n, &r.list, &r.frequencies, &r.useFrequencies);
  int32_t code = StatOneSampleZInt(s.list ? 1 : 0, &r);
  Outs(call, {{"lower", &r.lower}, {"upper", &r.upper}, {"sx", &r.sx}, {"xbar", &r.xbarResult}, {"n", &r.nResult}});
  return code;
}

// twosamplezint C SIGMA1 SIGMA2 XBAR1 N1 XBAR2 N2
int32_t TwoSampleZIntOp(StatCall& call) {
  StatTwoSampleZIntRecord r;
  PresetResults(
      {&r.lower, &r.upper, &r.sx1, &r.sx2, &r.xbar1Result, &r.xbar2Result, &r.n1Result, &r.n2Result});
  Sample a, b;
  uint16_t mode = 0;
  // Same argument positions as twosampleztest; only argument 0 differs, a level read as a number
  // instead of an integer condition.
  if (!call.Number(0, &r.level) || !call.Number(1, &r.sigma1) || !call.Number(2, &r.sigma2) ||
      !ReadSample(call, 3, 0, 4, &a) || !ReadSample(call, 5, 0, 6, &b) || !BothModes(call, a, b, &mode))
    return 0;
  Put(a, &r.xbar1, nullptr, &r.n1, &r.list1, &r.frequencies1, &r.useFrequencies1);
  Put(b, &r.xbar2, nullptr, &r.n2, &r.list2, &r.frequencies2, &r.useFrequencies2);
  int32_t code = StatTwoSampleZInt(mode, &r);
  Outs(call, {{"lower", &r.lower}, {"upper", &r.upper}, {"sx1", &r.sx1}, {"sx2", &r.sx2},
              {"xbar1", &r.xbar1Result}, {"xbar2", &r.xbar2Result}, {"n1", &r.n1Result}, {"n2", &r.n2Result}});
  return code;
}

// onepropzint C X N
int32_t OnePropZIntOp(StatCall& call) {
  StatOnePropZIntRecord r;
  PresetResults({&r.lower, &r.upper, &r.phat});
  if (!call.Number(0, &r.level) || !call.Number(1, &r.x) || !call.Number(2, &r.n)) return 0;
  // Typed numbers only, hence mode 0.
  int32_t code = StatOnePropZInt(0, &r);
  Outs(call, {{"lower", &r.lower}, {"upper", &r.upper}, {"phat", &r.phat}});
  return code;
}

// twopropzint C X1 N1 X2 N2
int32_t TwoPropZIntOp(StatCall& call) {
  StatTwoPropZIntRecord r;
  PresetResults({&r.lower, &r.upper, &r.phat1, &r.phat2});
  if (!call.Number(0, &r.level) || !call.Number(1, &r.x1) || !call.Number(2, &r.n1) || !call.Number(3, &r.x2) ||
      !call.Number(4, &r.n2))
    return 0;
  int32_t code = StatTwoPropZInt(0, &r);
  Outs(call, {{"lower", &r.lower}, {"upper", &r.upper}, {"phat1", &r.phat1}, {"phat2", &r.phat2}});
  return code;
}

// onesamplettest COND MU0 XBAR SX N
int32_t OneSampleTTestOp(StatCall& call) {
  StatOneSampleTTestRecord r;
  PresetResults({&r.t, &r.p, &r.xbarResult, &r.sxResult, &r.nResult});
  Sample s;
  // Unlike the Z ops this passes a real sx position (3). For a list sample the arguments must
  // still keep their places, but the SX argument is not looked at.
  if (!call.Integer(0, &r.condition) || !call.Number(1, &r.mu0) || !ReadSample(call, 2, 3, 4, &s)) return 0;
  Put(s, &r.xbar, &r.sx, &r.n, &r.list, &r.frequencies, &r.useFrequencies);
  int32_t code = StatOneSampleTTest(s.list ? 1 : 0, &r);
  Outs(call, {{"t", &r.t}, {"p", &r.p}, {"xbar", &r.xbarResult}, {"sx", &r.sxResult}, {"n", &r.nResult}});
  return code;
}

// twosamplettest COND XBAR1 SX1 N1 XBAR2 SX2 N2 POOLED
int32_t TwoSampleTTestOp(StatCall& call) {
  StatTwoSampleTTestRecord r;
  PresetResults({&r.t, &r.p, &r.df, &r.xbar1Result, &r.xbar2Result, &r.sx1Result,
                                           &r.sx2Result, &r.n1Result, &r.n2Result, &r.sp});
  Sample a, b;
  uint16_t mode = 0;
  // Read into a signed local because call.Integer fills an int32_t, while the record's field is
  // set as unsigned.
  int32_t pooled = 0;
  if (!call.Integer(0, &r.condition) || !ReadSample(call, 1, 2, 3, &a) || !ReadSample(call, 4, 5, 6, &b) ||
      !call.Integer(7, &pooled) || !BothModes(call, a, b, &mode))
    return 0;
  Put(a, &r.xbar1, &r.sx1, &r.n1, &r.list1, &r.frequencies1, &r.useFrequencies1);
  Put(b, &r.xbar2, &r.sx2, &r.n2, &r.list2, &r.frequencies2, &r.useFrequencies2);
  // Passed on as typed, without reducing it to 0 or 1.
  r.pooled = static_cast<uint32_t>(pooled);
  int32_t code = StatTwoSampleTTest(mode, &r);
  Outs(call, {{"t", &r.t}, {"p", &r.p}, {"df", &r.df}, {"xbar1", &r.xbar1Result}, {"xbar2", &r.xbar2Result},
              {"sx1", &r.sx1Result}, {"sx2", &r.sx2Result}, {"n1", &r.n1Result}, {"n2", &r.n2Result},
              {"sp", &r.sp}});
  return code;
}

// onesampletint C XBAR SX N
int32_t OneSampleTIntOp(StatCall& call) {
  StatOneSampleTIntRecord r;
  PresetResults({&r.lower, &r.upper, &r.sxResult, &r.xbarResult, &r.nResult});
  Sample s;
  if (!call.Number(0, &r.level) || !ReadSample(call, 1, 2, 3, &s)) return 0;
  Put(s, &r.xbar, &r.sx, &r.n, &r.list, &r.frequencies, &r.useFrequencies);
  int32_t code = StatOneSampleTInt(s.list ? 1 : 0, &r);
  Outs(call,
       {{"lower", &r.lower}, {"upper", &r.upper}, {"sx", &r.sxResult}, {"xbar", &r.xbarResult}, {"n", &r.nResult}});
  return code;
}

// twosampletint C XBAR1 SX1 N1 XBAR2 SX2 N2 POOLED
int32_t TwoSampleTIntOp(StatCall& call) {
  StatTwoSampleTIntRecord r;
  PresetResults({&r.lower, &r.upper, &r.df, &r.sx1Result, &r.sx2Result, &r.xbar1Result,
                                          &r.xbar2Result, &r.n1Result, &r.n2Result, &r.sp});
  Sample a, b;
  uint16_t mode = 0;
  int32_t pooled = 0;
  // Each sample takes three places, XBAR, SX and N, so the first uses 1 to 3, the second 4 to 6,
  // and POOLED follows at 7.
  if (!call.Number(0, &r.level) || !ReadSample(call, 1, 2, 3, &a) || !ReadSample(call, 4, 5, 6, &b) ||
      !call.Integer(7, &pooled) || !BothModes(call, a, b, &mode))
    return 0;
  Put(a, &r.xbar1, &r.sx1, &r.n1, &r.list1, &r.frequencies1, &r.useFrequencies1);
  Put(b, &r.xbar2, &r.sx2, &r.n2, &r.list2, &r.frequencies2, &r.useFrequencies2);
  r.pooled = static_cast<uint32_t>(pooled);
  int32_t code = StatTwoSampleTInt(mode, &r);
  Outs(call, {{"lower", &r.lower}, {"upper", &r.upper}, {"df", &r.df}, {"sx1", &r.sx1Result},
              {"sx2", &r.sx2Result}, {"xbar1", &r.xbar1Result}, {"xbar2", &r.xbar2Result}, {"n1", &r.n1Result},
              {"n2", &r.n2Result}, {"sp", &r.sp}});
  return code;
}

// twosampleftest COND SX1 N1 SX2 N2; a list for SX takes that sample from
// the list (N its frequency list, a number or -).
int32_t TwoSampleFTestOp(StatCall& call) {
  // Typed SX values are carried in Sample::mean, because ReadSample is told that the SX argument
  // is the mean and that there is no sx. With `1 2.5 10 1.5 12` after the op name, a.mean is 2.5
  // and a.n is 10, b.mean is 1.5 and b.n is 12.
  StatTwoSampleFTestRecord r;
  PresetResults({&r.f, &r.p, &r.sx1Result, &r.sx2Result, &r.xbar1Result, &r.xbar2Result, &r.n1Result,
                 &r.n2Result});
  Sample a, b;
  uint16_t mode = 0;
  if (!call.Integer(0, &r.condition) || !ReadSample(call, 1, 0, 2, &a) || !ReadSample(call, 3, 0, 4, &b) ||
      !BothModes(call, a, b, &mode))
    return 0;
  // Here the mean slot is directed to sx1, which puts the typed SX where the test reads it; the
  // record's own sx pointer is therefore null.
  Put(a, &r.sx1, nullptr, &r.n1, &r.list1, &r.frequencies1, &r.useFrequencies1);
  Put(b, &r.sx2, nullptr, &r.n2, &r.list2, &r.frequencies2, &r.useFrequencies2);
  int32_t code = StatTwoSampleFTest(mode, &r);
  Outs(call, {{"f", &r.f}, {"p", &r.p}, {"sx1", &r.sx1Result}, {"sx2", &r.sx2Result}, {"xbar1", &r.xbar1Result},
              {"xbar2", &r.xbar2Result}, {"n1", &r.n1Result}, {"n2", &r.n2Result}});
  return code;
}

// linregttest COND X Y F|-
int32_t LinRegTTestOp(StatCall& call) {
  // Works on lists only, so it skips Sample and fills the list references itself.
  StatLinRegTTestRecord r;
  PresetResults({&r.t, &r.p, &r.df, &r.a, &r.b, &r.se, &r.r, &r.r2, &r.seb});
  std::string xf, xn, yf, yn, ff, fn;
  if (!call.Integer(0, &r.condition) || !call.Variable(1, &xf, &xn) || !call.Variable(2, &yf, &yn) ||
      !call.Variable(3, &ff, &fn, true))
    return 0;
  // The references are made from the local strings above, which must not be changed or go out of
  // scope before the kernel call.
  r.xList = {xf.c_str(), xn.c_str()};
  r.yList = {yf.c_str(), yn.c_str()};
  r.frequencies = {ff.c_str(), fn.c_str()};
  // An empty name means that `-` was given and the regression runs without frequencies.
  r.useFrequencies = fn.empty() ? 0 : 1;
  // Mode 1, the list mode, since X and Y can only be variables.
  int32_t code = StatLinRegTTest(1, &r);
  Outs(call, {{"t", &r.t}, {"p", &r.p}, {"df", &r.df}, {"a", &r.a}, {"b", &r.b}, {"se", &r.se}, {"r", &r.r},
              {"r2", &r.r2}, {"seb", &r.seb}});
  return code;
}

// Each row holds the op name, the number of arguments its usage line lists, and the handler. The
// handlers index arguments by fixed positions, so a change to a usage line has to be made in the
// row and in the handler's indexes together.
const StatOp kInferenceOps[] = {
    // Sample summaries.
    {"samplesummary", 2, SampleSummaryOp},
    {"testonevarsums", 1, TestOneVarSumsOp},
    {"testonevarsumsfreq", 2, TestOneVarSumsOp},
    // Z tests and intervals.
    {"onesampleztest", 5, OneSampleZTestOp},
    {"twosampleztest", 7, TwoSampleZTestOp},
    {"onepropztest", 4, OnePropZTestOp},
    {"twopropztest", 5, TwoPropZTestOp},
    {"onesamplezint", 4, OneSampleZIntOp},
    {"twosamplezint", 7, TwoSampleZIntOp},
    {"onepropzint", 3, OnePropZIntOp},
    {"twopropzint", 5, TwoPropZIntOp},
    // T tests and intervals.
    {"onesamplettest", 5, OneSampleTTestOp},
    {"twosamplettest", 8, TwoSampleTTestOp},
    {"onesampletint", 4, OneSampleTIntOp},
    {"twosampletint", 8, TwoSampleTIntOp},
    // F test and linear-regression T test.
    {"twosampleftest", 5, TwoSampleFTestOp},
    {"linregttest", 4, LinRegTTestOp},
};

}  // namespace

// Compares names exactly, including case, and returns null for an unknown one. The pointer leads
// into the static table, so callers do not free it.
const StatOp* FindInferenceOp(const std::string& name) {
  for (const StatOp& op : kInferenceOps)
    if (name == op.name) return &op;
  return nullptr;
}

}  // namespace statprobe
