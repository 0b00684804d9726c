/*
 * Runs single statistics routines by name and reports what they answer. FindStatOp turns a name
 * into a StatOp, whose run function reads typed arguments from the StatCall, calls the engine
 * routine and appends the results to call.outputs. When a reader refuses an argument it sets
 * call.problem and the entry returns 0 without reaching the routine, so a 0 is the routine's own
 * code only while problem is empty. Result slots usually start from Undef(), which makes one that
 * was left alone visible. Lists and matrices are passed on by folder and name, so the strings
 * behind such a reference must outlive the engine call.
 */
#include "tools/qvprobe/stat_ops.h"

#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "statistics/core/argument_checks.h"
#include "statistics/descriptive/list_routines.h"
#include "statistics/descriptive/variable_sums.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/regression/regression_front.h"
#include "storage/memory/element_variables.h"
#include "statistics/distributions/error_function.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/numeric/complex_operations.h"
#include "statistics/numeric/fraction_approx.h"
#include "storage/memory/calc_error_map.h"

namespace statprobe {

namespace {

// The mapped code is itself the answer, so nothing is appended to the outputs.
int32_t McsErrorToCalcErrorOp(StatCall& call) {
  int32_t code = 0;
  if (!call.Integer(0, &code)) return 0;
  return McsErrorToCalcError(code);
}

// A check of one value: its code.
template <uint16_t (*Check)(const OBCD*)>
int32_t CheckOp(StatCall& call) {
  OBCD x{};
  return call.Number(0, &x) ? Check(&x) : 0;
}

// The || stops at the first unreadable bound, so call.problem names the earliest bad argument.
int32_t CheckOrderedOp(StatCall& call) {
  OBCD lower{}, upper{};
  if (!call.Number(0, &lower) || !call.Number(1, &upper)) return 0;
  return StatCheckOrdered(&lower, &upper);
}

// An operation on one value in place: its code and the value.
template <uint16_t (*Op)(OBCD*)>
int32_t InPlaceOp(StatCall& call) {
  OBCD x{};
  if (!call.Number(0, &x)) return 0;
  // Op overwrites x, so x is printed only after this call; printed earlier it would show the
  // input.
  int32_t code = Op(&x);
  call.Out("x", x);
  return code;
}

// The sum is printed whatever the code is, so after a failure it reads as undefined unless the
// routine wrote to it.
int32_t MatrixRowSumOp(StatCall& call) {
  std::string folder, name;
  int32_t row = 0, n = 0;
  if (!call.Variable(0, &folder, &name) || !call.Integer(1, &row) || !call.Integer(2, &n)) return 0;
  OBCD sum = Undef();
  int32_t code = StatMatrixRowSum(folder.c_str(), name.c_str(), row, n, &sum);
  call.Out("sum", sum);
  return code;
}

int32_t ErfOp(StatCall& call) {
  OBCD x{};
  int32_t flag = 0;
  if (!call.Number(0, &x) || !call.Integer(1, &flag)) return 0;
  OBCD out = Undef();
  // The flag is read as signed and passed as unsigned, so -1 arrives as 4294967295.
  int32_t code = StatErf(&x, static_cast<uint32_t>(flag), &out);
  call.Out("out", out);
  return code;
}

int32_t ErfInverseOp(StatCall& call) {
  OBCD y{};
  if (!call.Number(0, &y)) return 0;
  OBCD out = Undef();
  int32_t code = StatErfInverse(&y, &out);
  call.Out("out", out);
  return code;
}

// A routine that only writes a constant.
template <void (*Set)(OBCD*)>
int32_t ConstantOp(StatCall& call) {
  // Set returns nothing, so the code is a fixed 0 and the printed value is the only sign of what
  // the routine did.
  OBCD out = Undef();
  Set(&out);
  call.Out("out", out);
  return 0;
}

int32_t InverseTailEdgesOp(StatCall& call) {
  OBCD p{};
  if (!call.Number(0, &p)) return 0;
  OBCD out = Undef();
  // The routine reports in two ways, a returned result and an error through a pointer. The result
  // becomes the entry's code and the error is printed as text, so neither hides the other.
  uint16_t error = 0;
  int32_t result = StatInverseTailEdges(&p, &out, &error);
  call.Out("out", out);
  call.OutText("error", std::to_string(error));
  return result;
}

// Turns a yes or no test of two values into the code 1 or 0. Nothing is printed, so the code is
// the whole answer.
template <bool (*Test)(OBCD, OBCD)>
int32_t VanishedOp(StatCall& call) {
  OBCD d{}, c{};
  if (!call.Number(0, &d) || !call.Number(1, &c)) return 0;
  return Test(d, c) ? 1 : 0;
}

// The tail as a letter: L, C or R in either case.
bool Tail(StatCall& call, size_t i, int32_t* tail) {
  std::string folder, name;
  // A bare letter reaches this point as a variable reference in folder main, so it is matched by
  // its name. The same letter in another folder falls through to the problem below.
  if (i < call.args.size() && call.args[i].kind == StatArg::kVariable && call.args[i].folder == "main") {
    const std::string& t = call.args[i].name;
    // The comma stores the constant first and then returns true. Returning the assignment alone
    // would yield the constant's own truth value, so a tail constant of 0 would look like a failed
    // read.
    if (t == "L" || t == "l") return *tail = kStatTailLeft, true;
    if (t == "C" || t == "c") return *tail = kStatTailCenter, true;
    if (t == "R" || t == "r") return *tail = kStatTailRight, true;
  }
  // Indexes count from 0 but messages count from 1: a bad tail at i = 0 is reported as argument 1.
  call.problem = "argument " + std::to_string(i + 1) + " is no tail (L, C or R)";
  return false;
}

// Sets only the six result fields to undefined. The input fields are left for the entry to fill
// before it calls a kernel.
StatNormalRecord PresetNormal() {
  StatNormalRecord r;
  r.density = r.p = r.x1 = r.x2 = r.zLow = r.zUp = Undef();
  return r;
}

// The arguments come as x, sigma, mu: the deviation stands before the mean, here and in the two
// entries below.
int32_t NormalPdfOp(StatCall& call) {
  StatNormalRecord r = PresetNormal();
  if (!call.Number(0, &r.x) || !call.Number(1, &r.sigma) || !call.Number(2, &r.mu)) return 0;
  int32_t code = StatNormalPdf(0, &r);
  call.Out("density", r.density);
  return code;
}

int32_t NormalCdfOp(StatCall& call) {
  StatNormalRecord r = PresetNormal();
  if (!call.Number(0, &r.lower) || !call.Number(1, &r.upper) || !call.Number(2, &r.sigma) ||
      !call.Number(3, &r.mu))
    return 0;
  int32_t code = StatNormalCdf(0, &r);
  call.Out("p", r.p);
  call.Out("zlow", r.zLow);
  call.Out("zup", r.zUp);
  return code;
}

// Both bounds are printed for every tail, so a bound the routine does not set for the chosen tail
// shows as undefined.
int32_t InvNormalCdfOp(StatCall& call) {
  StatNormalRecord r = PresetNormal();
  if (!Tail(call, 0, &r.tail) || !call.Number(1, &r.area) || !call.Number(2, &r.sigma) || !call.Number(3, &r.mu))
    return 0;
  int32_t code = StatInvNormalCdf(0, &r);
  call.Out("x1", r.x1);
  call.Out("x2", r.x2);
  return code;
}

int32_t FractionApproxOp(StatCall& call) {
  OBCD x{};
  int32_t digits = 0;
  if (!call.Number(0, &x) || !call.Integer(1, &digits)) return 0;
  OBCD num = Undef(), den = Undef();
  int32_t code = StatFractionApprox(&x, &num, &den, static_cast<uint16_t>(digits));
  // The routine receives the address of x, so x is printed again after the call to show any change
  // made to it.
  call.Out("x", x);
  call.Out("num", num);
  call.Out("den", den);
  return code;
}

int32_t ComplexCompareAbsOp(StatCall& call) {
  CBCD a{}, b{};
  if (!call.Complex(0, &a) || !call.Complex(1, &b)) return 0;
  int32_t code = StatComplexCompareAbs(&a, &b);
  // The first operand is printed after the call, so whatever the routine leaves in it appears
  // beside the code.
  call.Out("a", a);
  return code;
}

int32_t ComplexIsZeroOp(StatCall& call) {
  CBCD z{};
  if (!call.Complex(0, &z)) return 0;
  int32_t code = StatComplexIsZero(&z);
  call.Out("z", z);
  return code;
}

int32_t ComplexExpOp(StatCall& call) {
  CBCD z{};
  int32_t allowed = 0;
  if (!call.Complex(0, &z) || !call.Integer(1, &allowed)) return 0;
  int32_t code = StatComplexExp(&z, static_cast<uint16_t>(allowed));
  call.Out("z", z);
  return code;
}

// One body serves the operations that replace z by their result and need no further argument.
// Those with an extra argument, such as ComplexExpOp, have entries of their own.
template <uint16_t (*Op)(CBCD*)>
int32_t ComplexInPlaceOp(StatCall& call) {
  CBCD z{};
  if (!call.Complex(0, &z)) return 0;
  int32_t code = Op(&z);
  call.Out("z", z);
  return code;
}

int32_t ComplexArgumentOp(StatCall& call) {
  CBCD z{};
  int32_t unit = 0;
  if (!call.Complex(0, &z) || !call.Integer(1, &unit)) return 0;
  int32_t code = StatComplexArgument(&z, static_cast<uint16_t>(unit));
  call.Out("z", z);
  return code;
}

// List arguments as list references (their names live in the call).
bool Lists(StatCall& call, size_t count, std::vector<std::string>* names, std::vector<StatListRef>* refs) {
  // Sized once, before any pointer is taken: growing the vector later could move the strings and
  // leave the references dangling. List i keeps its folder at 2i and its name at 2i + 1, so the
  // third list uses slots 4 and 5.
  names->resize(2 * count);
  for (size_t i = 0; i < count; ++i)
    if (!call.Variable(i, &(*names)[2 * i], &(*names)[2 * i + 1])) return false;
  // References are built in a second pass, when every string has its final text. They point into
  // names, so the caller must keep that vector alive and unchanged while it uses refs.
  for (size_t i = 0; i < count; ++i) refs->push_back({(*names)[2 * i].c_str(), (*names)[2 * i + 1].c_str()});
  return true;
}

// The position of a label is the index in r.values, so the two orders must stay in step; index 4
// prints as sigmax and index 5 as sx.
void OutOneVar(StatCall& call, const StatOneVarResult& r) {
  const char* names[] = {"n", "xbar", "sumx", "sumx2", "sigmax", "sx"};
  for (int i = 0; i < 6; ++i) call.Out(names[i], r.values[i]);
}

StatOneVarResult PresetOneVar() {
  StatOneVarResult r;
  for (OBCD& v : r.values) v = Undef();
  return r;
}

int32_t OneVarSumsOp(StatCall& call) {
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  if (!Lists(call, 1, &names, &refs)) return 0;
  StatOneVarResult r = PresetOneVar();
  int32_t code = StatOneVarSums(refs[0], &r);
  OutOneVar(call, r);
  return code;
}

int32_t OneVarSumsFreqOp(StatCall& call) {
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  if (!Lists(call, 2, &names, &refs)) return 0;
  StatOneVarResult r = PresetOneVar();
  int32_t code = StatOneVarSumsFreq(refs[0], refs[1], &r);
  OutOneVar(call, r);
  return code;
}

int32_t SumXYOp(StatCall& call) {
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  // The table lists this function twice, as sumxy with 2 arguments and sumxyfreq with 3. The
  // number of arguments present, not the name, picks the routine.
  bool frequencies = call.args.size() == 3;
  if (!Lists(call, frequencies ? 3 : 2, &names, &refs)) return 0;
  OBCD sum = Undef();
  int32_t code = frequencies ? StatSumXYFreq(refs[0], refs[1], refs[2], &sum) : StatSumXY(refs[0], refs[1], &sum);
  call.Out("sumxy", sum);
  return code;
}

int32_t FrequencyTotalOp(StatCall& call) {
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  if (!Lists(call, 1, &names, &refs)) return 0;
  OBCD total = Undef();
  int32_t code = StatFrequencyTotal(refs[0], &total);
  call.Out("total", total);
  return code;
}

// The list's 12-byte elements as an array (the copy routines' source).
bool ListArray(StatCall& call, std::vector<OBCD>* values) {
  // These strings live only in this function, which is enough because the elements are copied into
  // values before it returns.
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  if (!Lists(call, 1, &names, &refs)) return false;
  uint16_t count = 0;
  // Any nonzero answer is reported as a problem with the argument, so it is not mistaken for a
  // code of the routine under test.
  if (McsGetListSize(refs[0].folder, refs[0].name, nullptr, nullptr, nullptr, &count) != 0) {
    call.problem = "argument 1 is no list";
    return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    OBCD v{};
    // The read asks for the full size of an OBCD. On a failure the elements already pushed stay in
    // values, but both callers stop on false and do not use them.
    if (McsReadListElement(refs[0].folder, refs[0].name, sizeof v, i, nullptr, &v) != 0) {
      call.problem = "argument 1 holds an element of fewer than 12 bytes";
      return false;
    }
    values->push_back(v);
  }
  return true;
}

int32_t CopyIntegerFrequenciesOp(StatCall& call) {
  std::vector<OBCD> values;
  if (!ListArray(call, &values)) return 0;
  uint32_t total = 0;
  // The size came from a 16-bit count in ListArray, so this cast loses nothing.
  auto count = static_cast<uint16_t>(values.size());
  // Source and destination are the same array, so the loop below looks at the elements as the copy
  // left them.
  int32_t code = StatCopyIntegerFrequencies(values.data(), values.data(), count, &total);
  std::string cached;
  // A comma goes in front of each number but the first: cached frequencies 2 and 3 give {2,3}, and
  // an empty list gives {}.
  for (const OBCD& v : values) cached += (cached.empty() ? "" : ",") + std::to_string(StatCachedFrequency(v));
  call.OutText("total", std::to_string(total));
  call.OutText("cached", "{" + cached + "}");
  return code;
}

int32_t CopyFrequenciesOp(StatCall& call) {
  std::vector<OBCD> values;
  if (!ListArray(call, &values)) return 0;
  // Two totals are kept apart: the integer one starts at 0, the decimal one undefined, so only the
  // second can show that it was never written.
  uint32_t integerTotal = 0;
  OBCD total = Undef();
  auto count = static_cast<uint16_t>(values.size());
  int32_t code = StatCopyFrequencies(values.data(), values.data(), count, &integerTotal, &total);
  call.OutText("itotal", std::to_string(integerTotal));
  call.Out("total", total);
  return code;
}

// The lists are handed over by name, not as copies, so their contents are read back for printing
// only after the sort. The count comes first and the order last among the arguments.
int32_t HeapSortPairedOp(StatCall& call) {
  int32_t n = 0, order = 0;
  std::string keyFolder, keyName, carriedFolder, carriedName;
  if (!call.Integer(0, &n) || !call.Variable(1, &keyFolder, &keyName) ||
      !call.Variable(2, &carriedFolder, &carriedName) || !call.Integer(3, &order))
    return 0;
  int32_t code = StatHeapSortPaired(static_cast<uint16_t>(n), {keyFolder.c_str(), keyName.c_str()},
                                    {carriedFolder.c_str(), carriedName.c_str()}, static_cast<uint16_t>(order));
  call.OutVariable("key", keyFolder, keyName);
  call.OutVariable("carried", carriedFolder, carriedName);
  return code;
}

int32_t ListMinMaxOp(StatCall& call) {
  std::vector<std::string> names;
  std::vector<StatListRef> refs;
  // As in SumXYOp, a second argument selects the variant with frequencies; listminmax and
  // listminmaxfreq both lead here.
  bool frequencies = call.args.size() == 2;
  if (!Lists(call, frequencies ? 2 : 1, &names, &refs)) return 0;
  OBCD minimum = Undef(), maximum = Undef();
  int32_t code = frequencies ? StatListMinMaxFreq(refs[0], refs[1], &minimum, &maximum)
                             : StatListMinMax(refs[0], &minimum, &maximum);
  call.Out("min", minimum);
  call.Out("max", maximum);
  return code;
}

// An optional list argument (`-`): an empty reference.
bool OptionalList(StatCall& call, size_t i, std::string* folder, std::string* name, StatListRef* ref) {
  // The reference points into the caller's strings, so they must outlive it and must not be
  // assigned again. For `-` both strings are cleared and the reference holds two empty names, not
  // null pointers.
  if (!call.Variable(i, folder, name, true)) return false;
  *ref = {folder->c_str(), name->c_str()};
  return true;
}

// Evaluates given coefficients against the data: they are read from the list in argument 5 into an
// array, while x, y and the frequencies go on as references.
int32_t RegressionResultsOp(StatCall& call) {
  int32_t model = 0, hasFrequencies = 0;
  std::string xf, xn, yf, yn, ff, fn, cf, cn;
  StatListRef x{}, y{}, f{};
  if (!call.Integer(0, &model) || !call.Variable(1, &xf, &xn) || !call.Variable(2, &yf, &yn) ||
      !OptionalList(call, 3, &ff, &fn, &f) || !call.Variable(4, &cf, &cn) || !call.Integer(5, &hasFrequencies))
    return 0;
  // Taken only now, because reading an argument assigns to these strings and could invalidate a
  // pointer taken earlier.
  x = {xf.c_str(), xn.c_str()};
  y = {yf.c_str(), yn.c_str()};
  OBCD coefficients[5] = {};
  for (uint32_t i = 0; i < 5; ++i) McsReadListElement(cf.c_str(), cn.c_str(), 12, i, nullptr, &coefficients[i]);
  OBCD mse = Undef(), r2 = Undef();
  int32_t code = StatRegressionResults(static_cast<uint16_t>(model), x, y, f, coefficients,
                                       static_cast<uint16_t>(hasFrequencies), &mse, &r2);
  call.Out("mse", mse);
  call.Out("r2", r2);
  return code;
}

int32_t LinearFitOp(StatCall& call) {
  int32_t hasFrequencies = 0;
  std::string xf, xn, yf, yn, ff, fn;
  StatListRef f{};
  if (!call.Variable(0, &xf, &xn) || !call.Variable(1, &yf, &yn) || !OptionalList(call, 2, &ff, &fn, &f) ||
      !call.Integer(3, &hasFrequencies))
    return 0;
  StatLinearFitRecord record;
  // Every slot starts undefined, although only four of them are printed below.
  for (OBCD& v : record.values) v = Undef();
  int32_t code = StatLinearFit({xf.c_str(), xn.c_str()}, {yf.c_str(), yn.c_str()}, f,
                               static_cast<uint16_t>(hasFrequencies), &record);
  // The printed slots are not contiguous: a and b are 0 and 1, r and r2 are 5 and 6. A change in
  // the record's layout has to be followed here.
  call.Out("a", record.values[0]);
  call.Out("b", record.values[1]);
  call.Out("r", record.values[5]);
  call.Out("r2", record.values[6]);
  return code;
}

// Each issue that builds engine functions adds their entries here.
const StatOp kOps[] = {
    {"mcserrortocalcerror", 1, McsErrorToCalcErrorOp},
    // Argument and result checks.
    {"checkpositive", 1, CheckOp<StatCheckPositive>},
    {"checkinteger", 1, CheckOp<StatCheckInteger>},
    {"checknonnegativeinteger", 1, CheckOp<StatCheckNonNegativeInteger>},
    {"checkpositiveinteger", 1, CheckOp<StatCheckPositiveInteger>},
    {"checkprobability", 1, CheckOp<StatCheckProbability>},
    {"checknonnegative", 1, CheckOp<StatCheckNonNegative>},
    {"checkconfidencelevel", 1, CheckOp<StatCheckConfidenceLevel>},
    {"checkordered", 2, CheckOrderedOp},
    {"flushtiny", 1, InPlaceOp<StatFlushTiny>},
    {"classifyresult", 1, InPlaceOp<StatClassifyResult>},
    {"matrixrowsum", 3, MatrixRowSumOp},
    // Error function and shared distribution routines.
    {"erf", 2, ErfOp},
    {"erfinverse", 1, ErfInverseOp},
    {"minusinfinitybound", 0, ConstantOp<StatMinusInfinityBound>},
    {"plusinfinitybound", 0, ConstantOp<StatPlusInfinityBound>},
    {"settenthousandth", 0, ConstantOp<StatSetTenThousandth>},
    {"inversetailedges", 1, InverseTailEdgesOp},
    {"differencevanished", 2, VanishedOp<StatDifferenceVanished>},
    {"differencevanishedatone", 2, VanishedOp<StatDifferenceVanishedAtOne>},
    // Normal distribution (record kernels: the fields they read, in order).
    {"normalpdf", 3, NormalPdfOp},
    {"normalcdf", 4, NormalCdfOp},
    {"invnormalcdf", 4, InvNormalCdfOp},
    // Fractions and complex numbers.
    {"fractionapprox", 2, FractionApproxOp},
    {"complexcompareabs", 2, ComplexCompareAbsOp},
    {"complexiszero", 1, ComplexIsZeroOp},
    {"complexexp", 2, ComplexExpOp},
    {"complexnegate", 1, ComplexInPlaceOp<StatComplexNegate>},
    {"complexsquare", 1, ComplexInPlaceOp<StatComplexSquare>},
    {"complexargument", 2, ComplexArgumentOp},
    // Shared list routines, one- and two-variable sums.
    {"frequencytotal", 1, FrequencyTotalOp},
    {"copyintegerfrequencies", 1, CopyIntegerFrequenciesOp},
    {"copyfrequencies", 1, CopyFrequenciesOp},
    {"heapsortpaired", 4, HeapSortPairedOp},
    {"listminmax", 1, ListMinMaxOp},
    {"listminmaxfreq", 2, ListMinMaxOp},
    {"onevarsums", 1, OneVarSumsOp},
    {"onevarsumsfreq", 2, OneVarSumsFreqOp},
    {"sumxy", 2, SumXYOp},
    {"sumxyfreq", 3, SumXYOp},
    // Regression front and straight-line fit.
    {"regressionresults", 6, RegressionResultsOp},
    {"linearfit", 4, LinearFitOp},
};

}  // namespace

// The bounds test comes first, so args[i] is not touched when the argument is missing. On failure
// out keeps its old value.
bool StatCall::Number(size_t i, OBCD* out) {
  if (i >= args.size() || args[i].kind != StatArg::kNumber) {
    problem = "argument " + std::to_string(i + 1) + " is no number";
    return false;
  }
  *out = args[i].value.re;
  return true;
}

// Accepts a number only if it is whole and BcdToInt32 can convert it. If Number refuses the
// argument, its own message stays in problem.
bool StatCall::Integer(size_t i, int32_t* out) {
  OBCD x{};
  if (!Number(i, &x)) return false;
  // The integer part is taken on a copy because BcdIntPart works in place and x is still needed.
  // For 2.5 the copy becomes 2, the comparison fails and the argument is refused.
  OBCD whole = x;
  BcdIntPart(&whole);
  if (BcdCompareEqual(&whole, &x) != 1 || BcdToInt32(&x, out) != 0) {
    problem = "argument " + std::to_string(i + 1) + " is no 32-bit integer";
    return false;
  }
  return true;
}

bool StatCall::Complex(size_t i, CBCD* out) {
  if (i >= args.size() || (args[i].kind != StatArg::kNumber && args[i].kind != StatArg::kComplex)) {
    problem = "argument " + std::to_string(i + 1) + " is no number";
    return false;
  }
  *out = args[i].value;
  // A plain number counts only through its real part, so the imaginary part is overwritten
  // whatever the argument held there.
  if (args[i].kind == StatArg::kNumber) out->im = OBCD{};
  return true;
}

// The optional flag permits an argument written as `-`, not one that is absent: past the end of
// args the read fails either way.
bool StatCall::Variable(size_t i, std::string* folder, std::string* name, bool optional) {
  if (i < args.size() && optional && args[i].kind == StatArg::kNone) {
    folder->clear();
    name->clear();
    return true;
  }
  if (i >= args.size() || args[i].kind != StatArg::kVariable) {
    problem = "argument " + std::to_string(i + 1) + " is no variable";
    return false;
  }
  *folder = args[i].folder;
  *name = args[i].name;
  return true;
}

bool StatCall::Text(size_t i, std::string* out) {
  if (i >= args.size() || args[i].kind != StatArg::kText) {
    problem = "argument " + std::to_string(i + 1) + " is no text";
    return false;
  }
  *out = args[i].text;
  return true;
}

void StatCall::Out(const char* name, const OBCD& value) { OutText(name, NumberText(value)); }

void StatCall::Out(const char* name, const CBCD& value) { OutText(name, ComplexText(value)); }

// Reads the stored variable at the moment of the call, so it belongs after the routine that
// changes the variable and before any deletion of it.
void StatCall::OutVariable(const char* name, const std::string& folder, const std::string& variable) {
  int32_t code = 0;
  std::string text = VariableText(folder, variable, &code);
  // Any failure to render the variable prints as the word missing; the entry's own code is not
  // affected.
  OutText(name, code == 0 ? text : "missing");
}

// Each piece brings its own leading space, so calls can follow one another without a separator: p
// and then zlow give " p=... zlow=...".
void StatCall::OutText(const char* name, const std::string& text) {
  outputs += " ";
  outputs += name;
  outputs += "=";
  outputs += text;
}

OBCD Undef() {
  OBCD x{};
  BcdSetUndefined(&x);
  return x;
}

// The first match wins: the table above is searched before the other groups, and those in the
// order listed, so a name repeated in a later group would never be reached. Matching is exact,
// including case.
const StatOp* FindStatOp(const std::string& name) {
  for (const StatOp& op : kOps)
    if (name == op.name) return &op;
  // Each group of entries lives in a file of its own.
  for (auto find : {FindDistributionOp, FindInferenceOp, FindOrderOp, FindAnovaOp, FindNumericOp, FindRandomOp,
                    FindRegressionOp})
    if (const StatOp* op = find(name)) return op;
  return nullptr;
}

}  // namespace statprobe
