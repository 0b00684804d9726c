// The four basic operations on random 15-digit operands: the number layer
// (error and class tests, unpacking, the engine routine through its dispatch
// function, rounding to 15 digits and packing), the built-in engine's routine
// alone on work numbers, and GCC's 64-bit decimal floating point as the
// reference, all in the same run.
//
// Each runs over a pool of 1024 operand pairs (the argument /1024) and over
// one of 16384 (/16384). The small pool repeats often enough for the branch
// predictor to learn its outcomes; the large one shows the cost of the
// branches that random operands decide (signs, order, carries).
//
//   qv_bench_numbers --benchmark_filter=Add
#include <benchmark/benchmark.h>
#include <decimal/decimal>

#include <cstdint>
#include <random>
#include <vector>

#include "numbers/arithmetic.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_routines.h"

namespace {

using std::decimal::decimal64;


struct Operand {
  bool negative;
  uint64_t mantissa;  // 15 digits
  int exponent;
};

OBCD ToObcd(const Operand& x) {
  OBCD r = {};
  BcdDigits d = 0;
  uint64_t m = x.mantissa;
  for (int p = 15; p >= 1; --p, m /= 10) d |= BcdDigitAt(static_cast<unsigned>(m % 10), p);
  BcdStoreDigits(&r, d);
  BcdSetWordOf(&r, BcdWordOfValue(x.exponent + 1000 + (x.negative ? 5000 : 0)));
  return r;
}

decimal64 ToDecimal64(const Operand& x) {
  decimal64 v = std::decimal::make_decimal64(static_cast<long long>(x.mantissa), x.exponent - 14);
  return x.negative ? -v : v;
}

// Operands with exponents close together, so that sums and differences
// overlap, and results far from the limits.
std::vector<Operand> RandomOperands(uint64_t seed, size_t pairs) {
  std::mt19937_64 rng(seed);
  std::vector<Operand> v(pairs);
  for (Operand& x : v) {
    x.negative = rng() % 2 == 1;
    x.mantissa = 100000000000000ull + rng() % 900000000000000ull;
    x.exponent = static_cast<int>(rng() % 21) - 10;
  }
  return v;
}

struct Pools {
  std::vector<OBCD> a, b;
  std::vector<BcdWorkNumber> wa, wb;
  std::vector<decimal64> da, db;
};

Pools MakePools(size_t pairs) {
  Pools p;
  for (const Operand& x : RandomOperands(1, pairs)) {
    p.a.push_back(ToObcd(x));
    p.da.push_back(ToDecimal64(x));
  }
  for (const Operand& x : RandomOperands(2, pairs)) {
    p.b.push_back(ToObcd(x));
    p.db.push_back(ToDecimal64(x));
  }
  for (size_t i = 0; i < pairs; ++i) {
    BcdWorkNumber w;
    BcdEngineUnpack(&p.a[i], &w);
    p.wa.push_back(w);
    BcdEngineUnpack(&p.b[i], &w);
    p.wb.push_back(w);
  }
  return p;
}

const Pools& GetPools(size_t pairs) {
  static const Pools small = MakePools(1024);
  static const Pools large = MakePools(16384);
  return pairs == 1024 ? small : large;
}

template <uint16_t (*Op)(OBCD*, const OBCD*)>
void NumberLayer(benchmark::State& state) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  size_t i = 0;
  for (auto _ : state) {
    OBCD a = p.a[i];
    Op(&a, &p.b[i]);
    benchmark::DoNotOptimize(a);
    i = (i + 1) % pairs;
  }
}

template <typename Slot>
void EngineSlot(benchmark::State& state, Slot slot) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  size_t i = 0;
  for (auto _ : state) {
    BcdWorkNumber a = p.wa[i];
    BcdWorkNumber b = p.wb[i];
    slot(&a, &b);
    benchmark::DoNotOptimize(a);
    i = (i + 1) % pairs;
  }
}

template <int Kind>
void Decimal64(benchmark::State& state) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  size_t i = 0;
  for (auto _ : state) {
    decimal64 a = p.da[i];
    decimal64 b = p.db[i];
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    decimal64 r = Kind == 0 ? a + b : Kind == 1 ? a - b : Kind == 2 ? a * b : a / b;
    benchmark::DoNotOptimize(r);
    i = (i + 1) % pairs;
  }
}

void BM_BcdAdd(benchmark::State& s) { NumberLayer<BcdAdd>(s); }
void BM_BcdSubtract(benchmark::State& s) { NumberLayer<BcdSubtract>(s); }
void BM_BcdMultiply(benchmark::State& s) { NumberLayer<BcdMultiply>(s); }
void BM_BcdDivide(benchmark::State& s) { NumberLayer<BcdDivide>(s); }
void BM_EngineAdd(benchmark::State& s) { EngineSlot(s, BcdBuiltinAdd); }
void BM_EngineSubtract(benchmark::State& s) { EngineSlot(s, BcdBuiltinSubtract); }
void BM_EngineMultiply(benchmark::State& s) { EngineSlot(s, BcdBuiltinMultiply); }
void BM_EngineDivide(benchmark::State& s) { EngineSlot(s, BcdBuiltinDivide); }
void BM_Decimal64Add(benchmark::State& s) { Decimal64<0>(s); }
void BM_Decimal64Subtract(benchmark::State& s) { Decimal64<1>(s); }
void BM_Decimal64Multiply(benchmark::State& s) { Decimal64<2>(s); }
void BM_Decimal64Divide(benchmark::State& s) { Decimal64<3>(s); }

}  // namespace

BENCHMARK(BM_BcdAdd)->Arg(1024)->Arg(16384);
BENCHMARK(BM_EngineAdd)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Decimal64Add)->Arg(1024)->Arg(16384);
BENCHMARK(BM_BcdSubtract)->Arg(1024)->Arg(16384);
BENCHMARK(BM_EngineSubtract)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Decimal64Subtract)->Arg(1024)->Arg(16384);
BENCHMARK(BM_BcdMultiply)->Arg(1024)->Arg(16384);
BENCHMARK(BM_EngineMultiply)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Decimal64Multiply)->Arg(1024)->Arg(16384);
BENCHMARK(BM_BcdDivide)->Arg(1024)->Arg(16384);
BENCHMARK(BM_EngineDivide)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Decimal64Divide)->Arg(1024)->Arg(16384);

// ---- Logarithms, exponentials and powers -----------------------------------
//
//   qv_bench_numbers --benchmark_filter='Ln|Exp|Power'

#include "numbers/powers.h"

namespace {

constexpr size_t kPairs = 1024;

// Operands for the elementary functions: positive ones for ln and as bases,
// exponents that keep e^x and x^y inside the number range.
struct FunctionPools {
  std::vector<OBCD> positive, exponent;
};

const FunctionPools& GetFunctionPools() {
  static const FunctionPools pools = [] {
    FunctionPools p;
    std::mt19937_64 rng(3);
    for (size_t i = 0; i < kPairs; ++i) {
      Operand x{false, 100000000000000ull + rng() % 900000000000000ull, static_cast<int>(rng() % 41) - 20};
      p.positive.push_back(ToObcd(x));
      Operand y{rng() % 2 == 1, 100000000000000ull + rng() % 900000000000000ull, static_cast<int>(rng() % 3) - 1};
      p.exponent.push_back(ToObcd(y));
    }
    return p;
  }();
  return pools;
}

template <uint16_t (*Fn)(OBCD*)>
void OneOperand(benchmark::State& state, const std::vector<OBCD>& pool) {
  size_t i = 0;
  for (auto _ : state) {
    OBCD x = pool[i];
    Fn(&x);
    benchmark::DoNotOptimize(x);
    i = (i + 1) % kPairs;
  }
}

void BM_BcdLn(benchmark::State& s) { OneOperand<BcdLn>(s, GetFunctionPools().positive); }
void BM_BcdExp(benchmark::State& s) { OneOperand<BcdExp>(s, GetFunctionPools().exponent); }
void BM_BcdPower(benchmark::State& s) {
  const FunctionPools& p = GetFunctionPools();
  size_t i = 0;
  for (auto _ : s) {
    OBCD x = p.positive[i];
    BcdPower(&x, &p.exponent[i]);
    benchmark::DoNotOptimize(x);
    i = (i + 1) % kPairs;
  }
}

}  // namespace

BENCHMARK(BM_BcdLn);
BENCHMARK(BM_BcdExp);
BENCHMARK(BM_BcdPower);
