// The elementary functions of the number layer against MPFR on the same
// operands, at 53 bits (a double's precision) and at 80 bits (about the 23
// digits the engine works with), in the same run. Each function's number
// layer benchmark (BM_Bcd...) shows in its counters vs_mpfr53 and vs_mpfr80
// its time divided by MPFR's, the three timed in alternation on the same
// operands (bench_ratio.h).
//
//   taskset -c 3 qv_bench_numbers --benchmark_filter='Sqrt|Ln|Log10|Exp|Pow|Sin|Cos|Tan|Asin|Acos|Atan'
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/random_operands.h"
#include "numbers/powers.h"
#include "numbers/trigonometry.h"

namespace {

using bench::Operand;

constexpr size_t kPoolSize = 1024;

// Operands with first digits exponents from low to high, positive or of
// either sign.
struct Shape {
  int low_exponent, high_exponent;
  bool signed_values;
};

std::vector<Operand> RandomPool(uint64_t seed, Shape shape) {
  std::mt19937_64 rng(seed);
  std::vector<Operand> v(kPoolSize);
  for (Operand& x : v) {
    x.negative = shape.signed_values && rng() % 2 == 1;
    x.mantissa = 100000000000000ull + rng() % 900000000000000ull;
    x.exponent = shape.low_exponent + static_cast<int>(rng() % (shape.high_exponent - shape.low_exponent + 1));
  }
  return v;
}

using BcdOne = uint16_t (*)(OBCD* x);
using BcdTwo = uint16_t (*)(OBCD* x, const OBCD* y);
using MpfrOne = int (*)(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd);
using MpfrTwo = int (*)(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, mpfr_rnd_t rnd);

uint16_t SinDegrees(OBCD* x) { return BcdSin(x, kBcdDegrees); }
uint16_t CosDegrees(OBCD* x) { return BcdCos(x, kBcdDegrees); }
uint16_t TanDegrees(OBCD* x) { return BcdTan(x, kBcdDegrees); }
uint16_t SinRadians(OBCD* x) { return BcdSin(x, kBcdRadians); }
uint16_t CosRadians(OBCD* x) { return BcdCos(x, kBcdRadians); }
uint16_t TanRadians(OBCD* x) { return BcdTan(x, kBcdRadians); }
uint16_t AsinRadians(OBCD* x) { return BcdAsin(x, kBcdRadians); }
uint16_t AcosRadians(OBCD* x) { return BcdAcos(x, kBcdRadians); }
uint16_t AtanRadians(OBCD* x) { return BcdAtan(x, kBcdRadians); }
int MpfrSinDegrees(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_sinu(r, x, 360, rnd); }
int MpfrCosDegrees(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_cosu(r, x, 360, rnd); }
int MpfrTanDegrees(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_tanu(r, x, 360, rnd); }
int MpfrSqrt(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_sqrt(r, x, rnd); }

struct Function {
  const char* name;
  Shape x_shape;
  BcdOne bcd;
  MpfrOne mpfr;
  // Two-operand functions (x^y): y's shape and the two-operand forms.
  Shape y_shape = {};
  BcdTwo bcd2 = nullptr;
  MpfrTwo mpfr2 = nullptr;
};

constexpr Shape kPositive = {-20, 20, false};
constexpr Shape kExponent = {-1, 1, true};      // 0.1 to 99.9..., either sign
constexpr Shape kRadians = {-1, 1, true};
constexpr Shape kDegrees = {0, 2, true};
constexpr Shape kBelowOne = {-3, -1, true};     // inside the inverse sine's domain
constexpr Shape kAnyTangent = {-2, 2, true};
constexpr Shape kHyperbolic = {-2, 1, true};
constexpr Shape kBase = {-5, 5, false};
constexpr Shape kPowerExponent = {-1, 0, true};  // x^y stays inside the range

const Function kFunctions[] = {
    {"Sqrt", kPositive, BcdSqrt, MpfrSqrt},
    {"Ln", kPositive, BcdLn, mpfr_log},
    {"Log10", kPositive, BcdLog10, mpfr_log10},
    {"Exp", kExponent, BcdExp, mpfr_exp},
    {"Pow10", kExponent, BcdPow10, mpfr_exp10},
    {"Power", kBase, nullptr, nullptr, kPowerExponent, BcdPower, mpfr_pow},
    {"SinDegrees", kDegrees, SinDegrees, MpfrSinDegrees},
    {"CosDegrees", kDegrees, CosDegrees, MpfrCosDegrees},
    {"TanDegrees", kDegrees, TanDegrees, MpfrTanDegrees},
    {"SinRadians", kRadians, SinRadians, mpfr_sin},
    {"CosRadians", kRadians, CosRadians, mpfr_cos},
    {"TanRadians", kRadians, TanRadians, mpfr_tan},
    {"Asin", kBelowOne, AsinRadians, mpfr_asin},
    {"Acos", kBelowOne, AcosRadians, mpfr_acos},
    {"Atan", kAnyTangent, AtanRadians, mpfr_atan},
    {"Sinh", kHyperbolic, BcdSinh, mpfr_sinh},
    {"Tanh", kHyperbolic, BcdTanh, mpfr_tanh},
};

// One function's operands, for the number layer and for MPFR at a precision.
struct Pool {
  std::vector<OBCD> x, y;
};

Pool BcdPool(const Function& f) {
  Pool p;
  for (const Operand& o : RandomPool(11, f.x_shape)) p.x.push_back(bench::ToObcd(o));
  if (f.bcd2 != nullptr)
    for (const Operand& o : RandomPool(12, f.y_shape)) p.y.push_back(bench::ToObcd(o));
  return p;
}

// MPFR numbers of a precision, freed with the vector.
class MpfrVector {
 public:
  MpfrVector(const std::vector<Operand>& values, mpfr_prec_t precision) : v_(values.size()) {
    for (size_t i = 0; i < v_.size(); ++i) {
      mpfr_init2(v_[i], precision);
      mpfr_set_str(v_[i], bench::ToText(values[i]).c_str(), 10, MPFR_RNDN);
    }
  }
  ~MpfrVector() {
    for (mpfr_t& m : v_) mpfr_clear(m);
  }
  MpfrVector(const MpfrVector&) = delete;
  MpfrVector& operator=(const MpfrVector&) = delete;
  mpfr_srcptr operator[](size_t i) const { return v_[i]; }
  size_t size() const { return v_.size(); }

 private:
  std::vector<mpfr_t> v_;
};

// One function's operands for MPFR at a precision, and the result.
struct MpfrPool {
  MpfrPool(const Function& f, mpfr_prec_t precision)
      : x(RandomPool(11, f.x_shape), precision),
        y(f.mpfr2 != nullptr ? RandomPool(12, f.y_shape) : std::vector<Operand>(), precision) {
    mpfr_init2(r, precision);
  }
  ~MpfrPool() { mpfr_clear(r); }
  MpfrPool(const MpfrPool&) = delete;
  MpfrPool& operator=(const MpfrPool&) = delete;

  void Once(const Function& f, size_t i) {
    if (f.mpfr2 != nullptr) {
      f.mpfr2(r, x[i], y[i], MPFR_RNDN);
    } else {
      f.mpfr(r, x[i], MPFR_RNDN);
    }
    benchmark::DoNotOptimize(r);
  }

  MpfrVector x, y;
  mpfr_t r;
};

void Once(const Function& f, const Pool& p, size_t i) {
  OBCD x = p.x[i];
  if (f.bcd2 != nullptr) {
    f.bcd2(&x, &p.y[i]);
  } else {
    f.bcd(&x);
  }
  benchmark::DoNotOptimize(x);
}

void RunMpfr(benchmark::State& state, const Function& f, mpfr_prec_t precision) {
  MpfrPool p(f, precision);
  size_t i = 0;
  for (auto _ : state) {
    p.Once(f, i);
    i = (i + 1) % kPoolSize;
  }
}

void RunBcd(benchmark::State& state, const Function& f) {
  Pool p = BcdPool(f);
  size_t i = 0;
  for (auto _ : state) {
    Once(f, p, i);
    i = (i + 1) % kPoolSize;
  }
  if (!bench::MeasuresRatios(state)) return;
  MpfrPool m53(f, 53), m80(f, 80);
  auto t = bench::PairedTimes(
      kPoolSize, 128, 9, [&](size_t k) { Once(f, p, k); }, [&](size_t k) { m53.Once(f, k); },
      [&](size_t k) { m80.Once(f, k); });
  state.counters["vs_mpfr53"] = t[0] / t[1];
  state.counters["vs_mpfr80"] = t[0] / t[2];
}

const bool kRegistered = [] {
  for (const Function& f : kFunctions) {
    benchmark::RegisterBenchmark((std::string("BM_Mpfr53") + f.name).c_str(),
                                 [&f](benchmark::State& s) { RunMpfr(s, f, 53); });
    benchmark::RegisterBenchmark((std::string("BM_Mpfr80") + f.name).c_str(),
                                 [&f](benchmark::State& s) { RunMpfr(s, f, 80); });
    benchmark::RegisterBenchmark((std::string("BM_Bcd") + f.name).c_str(),
                                 [&f](benchmark::State& s) { RunBcd(s, f); });
  }
  return true;
}();

}  // namespace
