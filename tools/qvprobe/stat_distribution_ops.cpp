// `qvprobe stat` calls of the gamma and beta functions and the chi-square,
// t, F, Poisson, binomial, geometric and hypergeometric distributions.
#include <string>

#include "numbers/obcd.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/chi_square_distribution.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/geometric_distribution.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/poisson_distribution.h"
#include "statistics/distributions/t_distribution.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

// Reads arguments 0..count-1 as numbers.
bool Numbers(StatCall& call, size_t count, OBCD* out) {
  // Stops at the first argument that cannot be read and leaves the later elements unset, so a
  // caller must not use the array after false. The array needs room for count values.
  for (size_t i = 0; i < count; ++i)
    if (!call.Number(i, &out[i])) return false;
  return true;
}

// An optional lower bound: `-` gives null.
bool Lower(StatCall& call, size_t i, OBCD* value, const OBCD** lower) {
  // Only an argument of the none kind means no bound. A missing argument goes on to call.Number
  // like a number would, so the absence of a bound has to be written out.
  if (i < call.args.size() && call.args[i].kind == StatArg::kNone) {
    *lower = nullptr;
    return true;
  }
  *lower = value;
  // *lower already points at the caller's variable, which is filled here. That variable therefore
  // has to live until the kernel has run.
  return call.Number(i, value);
}

// Functions of pointer arguments writing one value.
template <uint16_t (*F)(const OBCD*, OBCD*)>
int32_t Pointer1(StatCall& call) {
  OBCD v[1];
  // The 0 returned here is no kernel's success: the kernel was not called and no result was put
  // out.
  if (!Numbers(call, 1, v)) return 0;
  // The preset makes a result that the kernel leaves unwritten show as undefined instead of as
  // whatever the stack held.
  OBCD out = Undef();
  int32_t code = F(&v[0], &out);
  call.Out("out", out);
  return code;
}

// The kernel is a template argument, so each instantiation is a plain function with the handler
// signature and can stand in the operation table without a wrapper of its own.
template <uint16_t (*F)(const OBCD*, const OBCD*, OBCD*)>
int32_t Pointer2(StatCall& call) {
  OBCD v[2];
  if (!Numbers(call, 2, v)) return 0;
  OBCD out = Undef();
  int32_t code = F(&v[0], &v[1], &out);
  call.Out("out", out);
  return code;
}

int32_t LnBetaHalfOp(StatCall& call) {
  OBCD x{};
  if (!call.Number(0, &x)) return 0;
  OBCD out = Undef();
  StatLnBetaHalf(&x, &out);
  call.Out("out", out);
  // The code comes from the result itself: an error value left in out supplies it.
  return BcdErrorCode(&out);
}

int32_t LnBetaOp(StatCall& call) {
  OBCD v[2];
  if (!Numbers(call, 2, v)) return 0;
  OBCD out = Undef();
  StatLnBeta(&v[0], &v[1], &out);
  call.Out("out", out);
  return BcdErrorCode(&out);
}

// Four inputs give two results. Both are put out whatever the code is, so what a failing call left
// in them can be seen.
int32_t IncompleteBetaOp(StatCall& call) {
  OBCD v[4];
  if (!Numbers(call, 4, v)) return 0;
  OBCD i = Undef(), j = Undef();
  int32_t code = StatIncompleteBeta(&v[0], &v[1], &v[2], &v[3], &i, &j);
  call.Out("i", i);
  call.Out("j", j);
  return code;
}

// By-value kernels writing one value named `name`.
template <uint16_t (*F)(OBCD, OBCD, OBCD*)>
int32_t Value2(StatCall& call) {
  // The kernel receives copies of these values, unlike the kernels behind Pointer2, which get
  // their addresses.
  OBCD v[2];
  if (!Numbers(call, 2, v)) return 0;
  OBCD out = Undef();
  int32_t code = F(v[0], v[1], &out);
  call.Out("out", out);
  return code;
}

// The label is a template argument too, because kernels of this shape report under different
// names: StatInvFCdf under out, StatGeometricCdfRange under result.
template <uint16_t (*F)(OBCD, OBCD, OBCD, OBCD*), const char* Name>
int32_t Value3(StatCall& call) {
  OBCD v[3];
  if (!Numbers(call, 3, v)) return 0;
  OBCD out = Undef();
  int32_t code = F(v[0], v[1], v[2], &out);
  call.Out(Name, out);
  return code;
}

// The arguments reach the kernel in the order of the line, so the order of the kernel's parameters
// is also the order to type them in.
template <uint16_t (*F)(OBCD, OBCD, OBCD, OBCD, OBCD*), const char* Name>
int32_t Value4(StatCall& call) {
  OBCD v[4];
  if (!Numbers(call, 4, v)) return 0;
  OBCD out = Undef();
  int32_t code = F(v[0], v[1], v[2], v[3], &out);
  call.Out(Name, out);
  return code;
}

// Named arrays are needed here because a string literal cannot be a template argument, while the
// address of a constant with static storage can.
constexpr char kOut[] = "out";
constexpr char kResult[] = "result";

// Inputs and results share one record, so the order of the arguments is fixed by the reads below,
// x before df, and not by the kernel's signature.
int32_t ChiSquarePdfOp(StatCall& call) {
  StatChiSquareRecord r;
  r.density = r.probability = Undef();
  if (!call.Number(0, &r.x) || !call.Number(1, &r.df)) return 0;
  int32_t code = StatChiSquarePdf(&r);
  call.Out("density", r.density);
  return code;
}

// The interval form reads the bounds into lower and upper where the density form reads x, and puts
// out only the probability.
int32_t ChiSquareCdfOp(StatCall& call) {
  StatChiSquareRecord r;
  r.density = r.probability = Undef();
  if (!call.Number(0, &r.lower) || !call.Number(1, &r.upper) || !call.Number(2, &r.df)) return 0;
  int32_t code = StatChiSquareCdf(&r);
  call.Out("probability", r.probability);
  return code;
}

// Serves the kernels that take a Poisson record. The mean comes first: "poissonpdf 3 2" sets mu to
// 3 and x to 2.
template <uint16_t (*F)(StatPoissonRecord*)>
int32_t PoissonRecordOp(StatCall& call) {
  StatPoissonRecord r;
  r.result = Undef();
  if (!call.Number(0, &r.mu) || !call.Number(1, &r.x)) return 0;
  int32_t code = F(&r);
  call.Out("result", r.result);
  return code;
}

// The order is n, p, x: "binomialpdf 10 0.5 3" sets n to 10, p to 0.5 and x to 3.
template <uint16_t (*F)(StatBinomialRecord*)>
int32_t BinomialRecordOp(StatCall& call) {
  StatBinomialRecord r;
  r.result = Undef();
  if (!call.Number(0, &r.n) || !call.Number(1, &r.p) || !call.Number(2, &r.x)) return 0;
  int32_t code = F(&r);
  call.Out("result", r.result);
  return code;
}

// These kernels take an additional leading number, which is passed as 0, so the Poisson and
// binomial pattern of a lone record pointer does not fit them.
template <uint16_t (*F)(uint32_t, StatGeometricRecord*)>
int32_t GeometricRecordOp(StatCall& call) {
  StatGeometricRecord r;
  r.result = Undef();
  if (!call.Number(0, &r.p) || !call.Number(1, &r.x)) return 0;
  int32_t code = F(0, &r);
  call.Out("result", r.result);
  return code;
}

// The bound is argument 0, and its place must be filled even when there is none: "poissoncdf - 4
// 2" passes a null lower bound, then 4 and 2.
int32_t PoissonCdfOp(StatCall& call) {
  OBCD lowerValue{}, v[2];
  const OBCD* lower = nullptr;
  if (!Lower(call, 0, &lowerValue, &lower) || !call.Number(1, &v[0]) || !call.Number(2, &v[1])) return 0;
  OBCD out = Undef();
  int32_t code = StatPoissonCdf(lower, v[0], v[1], &out);
  call.Out("out", out);
  return code;
}

int32_t BinomialCdfOp(StatCall& call) {
  // lowerValue is declared in this frame because lower may point at it during the kernel call.
  OBCD lowerValue{}, v[3];
  const OBCD* lower = nullptr;
  if (!Lower(call, 0, &lowerValue, &lower) || !call.Number(1, &v[0]) || !call.Number(2, &v[1]) ||
      !call.Number(3, &v[2]))
    return 0;
  OBCD out = Undef();
  int32_t code = StatBinomialCdf(lower, v[0], v[1], v[2], &out);
  call.Out("out", out);
  return code;
}

int32_t GeometricCdfOp(StatCall& call) {
  OBCD lowerValue{}, v[2];
  const OBCD* lower = nullptr;
  if (!Lower(call, 0, &lowerValue, &lower) || !call.Number(1, &v[0]) || !call.Number(2, &v[1])) return 0;
  OBCD out = Undef();
  int32_t code = StatGeometricCdf(lower, v[0], v[1], &out);
  // The label is result here, whereas the Poisson and binomial counterparts use out. A reader of
  // the output has to look for the right one.
  call.Out("result", out);
  return code;
}

int32_t HypergeometricCdfOp(StatCall& call) {
  OBCD lowerValue{}, v[4];
  const OBCD* lower = nullptr;
  if (!Lower(call, 0, &lowerValue, &lower)) return 0;
  // The bound takes argument 0, so v[0] is argument 1 and v[3] is argument 4. Numbers cannot be
  // used for this because it starts reading at argument 0.
  for (size_t i = 0; i < 4; ++i)
    if (!call.Number(i + 1, &v[i])) return 0;
  OBCD out = Undef();
  int32_t code = StatHypergeometricCdf(lower, v[0], v[1], v[2], v[3], &out);
  call.Out("result", out);
  return code;
}

template <uint16_t (*F)(OBCD, OBCD, OBCD*)>
int32_t ListOp(StatCall& call) {
  OBCD v[2];
  if (!Numbers(call, 2, v)) return 0;
  // Static storage keeps the thousand values off the stack. They survive from call to call, and
  // from one instantiation's run to its next, so all slots are reset first; otherwise values of an
  // earlier, longer list could show behind a shorter one.
  static OBCD slots[1000];
  for (OBCD& s : slots) s = Undef();
  int32_t code = F(v[0], v[1], slots);
  // Starts at -1 so that only a converted value can pass the range test. The limit 999 is the last
  // index of slots. An n of 3 prints four values, slots[0] to slots[3]; after a nonzero code no
  // list is put out.
  int16_t n = -1;
  if (code == 0 && BcdToInt16(&v[0], &n) == 0 && n >= 0 && n <= 999) {
    std::string text = "{";
    for (int i = 0; i <= n; ++i) text += (i ? "," : "") + NumberText(slots[i]);
    call.OutText("slots", text + "}");
  }
  return code;
}

// The combinatorial routines: result, then the error output.
template <void (*F)(OBCD*, OBCD, OBCD, uint16_t*)>
int32_t Combinatorial2(StatCall& call) {
  OBCD v[2];
  if (!Numbers(call, 2, v)) return 0;
  OBCD out = Undef();
  // Starts at 0, so the output reads error=0 when the routine reports nothing.
  uint16_t error = 0;
  F(&out, v[0], v[1], &error);
  call.Out("result", out);
  call.OutText("error", std::to_string(error));
  // The routine's error is put out as a value of its own and the returned code stays 0, so a
  // failure has to be read from error.
  return 0;
}

// Follows Combinatorial2 with one input, the result again being written through the first
// parameter and the error through the last.
int32_t FactorialOp(StatCall& call) {
  OBCD n{};
  if (!call.Number(0, &n)) return 0;
  OBCD out = Undef();
  uint16_t error = 0;
  StatFactorial(&out, n, &error);
  call.Out("result", out);
  call.OutText("error", std::to_string(error));
  return 0;
}

// The t operations that work on a record start from this one. Each puts out only some of the four
// results; the input fields are not set here and must be read by the operation before its kernel
// runs.
StatTRecord PresetT() {
  StatTRecord r;
  r.density = r.probability = r.lowerBound = r.upperBound = Undef();
  return r;
}

int32_t TPdfOp(StatCall& call) {
  StatTRecord r = PresetT();
  if (!call.Number(0, &r.x) || !call.Number(1, &r.df)) return 0;
  int32_t code = StatTPdf(&r);
  call.Out("density", r.density);
  return code;
}

// lowerBound and upperBound are results and differ from the inputs lower and upper in the same
// record, so both pairs can be present at once.
int32_t TCdfOp(StatCall& call) {
  StatTRecord r = PresetT();
  if (!call.Number(0, &r.lower) || !call.Number(1, &r.upper) || !call.Number(2, &r.df)) return 0;
  int32_t code = StatTCdf(&r);
  call.Out("probability", r.probability);
  call.Out("lowerbound", r.lowerBound);
  call.Out("upperbound", r.upperBound);
  return code;
}

// Takes the inputs of TCdfOp in the same order and uses the same three labels, so the output of
// the two can be compared line by line.
int32_t TCdfByValueOp(StatCall& call) {
  OBCD v[3];
  if (!Numbers(call, 3, v)) return 0;
  OBCD p = Undef(), lower = Undef(), upper = Undef();
  int32_t code = StatTCdfByValue(v[0], v[1], v[2], &p, &lower, &upper);
  call.Out("probability", p);
  call.Out("lowerbound", lower);
  call.Out("upperbound", upper);
  return code;
}

// Starts from an area instead of an interval and puts out only the two bounds; density and
// probability keep their preset.
int32_t TCriticalValueOp(StatCall& call) {
  StatTRecord r = PresetT();
  if (!call.Number(0, &r.area) || !call.Number(1, &r.df)) return 0;
  int32_t code = StatTCriticalValue(&r);
  call.Out("lowerbound", r.lowerBound);
  call.Out("upperbound", r.upperBound);
  return code;
}

StatFRecord PresetF() {
  StatFRecord r;
  r.density = r.probability = Undef();
  return r;
}

// The numerator's degrees of freedom come before the denominator's, and swapping them asks for a
// different distribution.
int32_t FPdfOp(StatCall& call) {
  StatFRecord r = PresetF();
  if (!call.Number(0, &r.x) || !call.Number(1, &r.ndf) || !call.Number(2, &r.ddf)) return 0;
  int32_t code = StatFPdf(&r);
  call.Out("density", r.density);
  return code;
}

// As an example, "fcdf 0 2 3 10" sets lower to 0, upper to 2, ndf to 3 and ddf to 10.
int32_t FCdfOp(StatCall& call) {
  StatFRecord r = PresetF();
  if (!call.Number(0, &r.lower) || !call.Number(1, &r.upper) || !call.Number(2, &r.ndf) || !call.Number(3, &r.ddf))
    return 0;
  int32_t code = StatFCdf(&r);
  call.Out("probability", r.probability);
  return code;
}

// No code of its own: the code of the error value left in p.
int32_t FRatioPValueOp(StatCall& call) {
  OBCD v[4];
  if (!Numbers(call, 4, v)) return 0;
  OBCD f = Undef(), p = Undef();
  // Only p decides the code. An error value in f alone would show in the output but not in the
  // code.
  StatFRatioPValue(&v[0], &v[1], &v[2], &v[3], &f, &p);
  call.Out("f", f);
  call.Out("p", p);
  return BcdErrorCode(&p);
}

// Each row binds a name to the number of arguments its handler reads and to the handler. The
// number must change together with the handler's reads; an optional bound counts as well, which is
// why poissoncdf has 3 and hypergeometriccdf 5. Names have to be unique, since the lookup stops at
// the first match.
const StatOp kDistributionOps[] = {
    // Gamma and beta functions.
    {"lngamma", 1, Pointer1<StatLnGamma>},
    {"gammap", 2, Pointer2<StatGammaP>},
    {"gammaq", 2, Pointer2<StatGammaQ>},
    {"gammaseries", 2, Pointer2<StatGammaSeries>},
    {"gammacontinuedfraction", 2, Pointer2<StatGammaContinuedFraction>},
    {"tlogkernel", 2, Pointer2<StatTLogKernel>},
    {"lnbetahalf", 1, LnBetaHalfOp},
    {"lnbeta", 2, LnBetaOp},
    {"incompletebeta", 4, IncompleteBetaOp},
    // Chi-square distribution.
    {"chisquarepdf", 2, ChiSquarePdfOp},
    {"chisquarecdf", 3, ChiSquareCdfOp},
    {"invchisquarecdf", 2, Value2<StatInvChiSquareCdf>},
    {"chisquarepdfbyvalue", 2, Value2<StatChiSquarePdfByValue>},
    {"chisquarecdfbyvalue", 3, Value3<StatChiSquareCdfByValue, kOut>},
    // t distribution and t critical value.
    {"tuppertail", 2, Pointer2<StatTUpperTail>},
    {"tpdf", 2, TPdfOp},
    {"tcdf", 3, TCdfOp},
    {"invtcdf", 2, Value2<StatInvTCdf>},
    {"invtuppertail", 2, Value2<StatInvTUpperTail>},
    {"tpdfbyvalue", 2, Value2<StatTPdfByValue>},
    {"tcdfbyvalue", 3, TCdfByValueOp},
    {"tcriticalvalue", 2, TCriticalValueOp},
    {"tquantile", 2, Pointer2<StatTQuantile>},
    // F distribution.
    {"fpdf", 3, FPdfOp},
    {"fcdf", 4, FCdfOp},
    {"invfcdf", 3, Value3<StatInvFCdf, kOut>},
    {"fratiopvalue", 4, FRatioPValueOp},
    {"fpdfbyvalue", 3, Value3<StatFPdfByValue, kOut>},
    {"fcdfbyvalue", 4, Value4<StatFCdfByValue, kOut>},
    // Poisson distribution.
    {"poissonpdf", 2, PoissonRecordOp<StatPoissonPdf>},
    {"poissoncumulative", 2, PoissonRecordOp<StatPoissonCumulative>},
    {"poissoncdf", 3, PoissonCdfOp},
    {"poissoncdfrange", 3, Value3<StatPoissonCdfRange, kOut>},
    {"invpoissoncdf", 2, Value2<StatInvPoissonCdf>},
    {"poissonpdfbyvalue", 2, Value2<StatPoissonPdfByValue>},
    // Binomial distribution.
    {"binomialpdf", 3, BinomialRecordOp<StatBinomialPdf>},
    {"binomialcumulative", 3, BinomialRecordOp<StatBinomialCumulative>},
    {"binomialcdf", 4, BinomialCdfOp},
    {"binomialcdfrange", 4, Value4<StatBinomialCdfRange, kOut>},
    {"invbinomialcdf", 3, Value3<StatInvBinomialCdf, kOut>},
    {"binomialpdfbyvalue", 3, Value3<StatBinomialPdfByValue, kOut>},
    {"binomialpdflist", 2, ListOp<StatBinomialPdfList>},
    {"binomialcdflist", 2, ListOp<StatBinomialCdfList>},
    // Geometric distribution.
    {"geometricpdf", 2, GeometricRecordOp<StatGeometricPdf>},
    {"geometriccumulative", 2, GeometricRecordOp<StatGeometricCumulative>},
    {"geometriccdfrange", 3, Value3<StatGeometricCdfRange, kResult>},
    {"geometriccdf", 3, GeometricCdfOp},
    {"invgeometriccdf", 2, Value2<StatInvGeometricCdf>},
    {"geometricpdfbyvalue", 2, Value2<StatGeometricPdfByValue>},
    // Hypergeometric distribution.
    {"hypergeometricpdf", 4, Value4<StatHypergeometricPdf, kResult>},
    {"hypergeometriccdf", 5, HypergeometricCdfOp},
    {"invhypergeometriccdf", 4, Value4<StatInvHypergeometricCdf, kResult>},
    {"hypergeometriccore", 4, Value4<StatHypergeometricCore, kResult>},
    {"hypergeometricexact", 4, Value4<StatHypergeometricExact, kResult>},
    {"lncombination", 2, Combinatorial2<StatLnCombination>},
    {"combination", 2, Combinatorial2<StatCombination>},
    {"factorial", 1, FactorialOp},
};

}  // namespace

// Compares the whole name, case included. The result points into the static table, so it stays
// valid for the whole run and is not the caller's to free.
const StatOp* FindDistributionOp(const std::string& name) {
  for (const StatOp& op : kDistributionOps)
    if (name == op.name) return &op;
  // An unknown name gives null, so the caller has to test the pointer before using it.
  return nullptr;
}

}  // namespace statprobe
