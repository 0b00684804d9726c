// The four basic operations on random 15-digit operands: GCC's 64-bit
// decimal floating point as the reference, the number layer (error and class
// tests, unpacking, the engine routine, rounding to 15 digits and packing)
// and the built-in engine's routine alone on work numbers, all in the same
// run. The counter vs_dec64 is the time divided by the reference's on the
// same pool, both timed in alternation (bench_ratio.h).
//
// Each runs over a pool of 1024 operand pairs (the argument /1024) and over
// one of 16384 (/16384). The small pool repeats often enough for the branch
// predictor to learn its outcomes; the large one shows the cost of the
// branches that random operands decide (signs, order, carries).
//
//   taskset -c 3 qv_bench_numbers --benchmark_filter='Add|Subtract|Multiply|Divide'
#include <benchmark/benchmark.h>
#include <decimal/decimal>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/random_operands.h"
#include "numbers/arithmetic.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"

namespace {

using bench::Operand;
using std::decimal::decimal64;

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
    p.a.push_back(bench::ToObcd(x));
    p.da.push_back(ToDecimal64(x));
  }
  for (const Operand& x : RandomOperands(2, pairs)) {
    p.b.push_back(bench::ToObcd(x));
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

// One operation of GCC's decimal floating point on pair i of the pool.
template <int Kind>
void Decimal64Once(const Pools& p, size_t i) {
  decimal64 a = p.da[i];
  decimal64 b = p.db[i];
  benchmark::DoNotOptimize(a);
  benchmark::DoNotOptimize(b);
  decimal64 r = Kind == 0 ? a + b : Kind == 1 ? a - b : Kind == 2 ? a * b : a / b;
  benchmark::DoNotOptimize(r);
}

// Counter vs_dec64: the time of `own` on the pool's pairs divided by the
// reference's, timed in alternation.
template <int Kind, typename Own>
void SetRatio(benchmark::State& state, const Pools& p, Own own) {
  if (!bench::MeasuresRatios(state)) return;
  size_t pairs = p.a.size();
  auto t = bench::PairedTimes(pairs, pairs, 9, own, [&p](size_t i) { Decimal64Once<Kind>(p, i); });
  state.counters["vs_dec64"] = t[0] / t[1];
}

template <int Kind, uint16_t (*Op)(OBCD*, const OBCD*)>
void NumberLayer(benchmark::State& state) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  auto once = [&p](size_t i) {
    OBCD a = p.a[i];
    Op(&a, &p.b[i]);
    benchmark::DoNotOptimize(a);
  };
  size_t i = 0;
  for (auto _ : state) {
    once(i);
    i = (i + 1) % pairs;
  }
  SetRatio<Kind>(state, p, once);
}

template <int Kind, typename Slot>
void EngineSlot(benchmark::State& state, Slot slot) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  auto once = [&p, slot](size_t i) {
    BcdWorkNumber a = p.wa[i];
    BcdWorkNumber b = p.wb[i];
    slot(&a, &b);
    benchmark::DoNotOptimize(a);
  };
  size_t i = 0;
  for (auto _ : state) {
    once(i);
    i = (i + 1) % pairs;
  }
  SetRatio<Kind>(state, p, once);
}

template <int Kind>
void Decimal64(benchmark::State& state) {
  const size_t pairs = static_cast<size_t>(state.range(0));
  const Pools& p = GetPools(pairs);
  size_t i = 0;
  for (auto _ : state) {
    Decimal64Once<Kind>(p, i);
    i = (i + 1) % pairs;
  }
}

void BM_Decimal64Add(benchmark::State& s) { Decimal64<0>(s); }
void BM_Decimal64Subtract(benchmark::State& s) { Decimal64<1>(s); }
void BM_Decimal64Multiply(benchmark::State& s) { Decimal64<2>(s); }
void BM_Decimal64Divide(benchmark::State& s) { Decimal64<3>(s); }
void BM_BcdAdd(benchmark::State& s) { NumberLayer<0, BcdAdd>(s); }
void BM_BcdSubtract(benchmark::State& s) { NumberLayer<1, BcdSubtract>(s); }
void BM_BcdMultiply(benchmark::State& s) { NumberLayer<2, BcdMultiply>(s); }
void BM_BcdDivide(benchmark::State& s) { NumberLayer<3, BcdDivide>(s); }
void BM_EngineAdd(benchmark::State& s) { EngineSlot<0>(s, BcdBuiltinAdd); }
void BM_EngineSubtract(benchmark::State& s) { EngineSlot<1>(s, BcdBuiltinSubtract); }
void BM_EngineMultiply(benchmark::State& s) { EngineSlot<2>(s, BcdBuiltinMultiply); }
void BM_EngineDivide(benchmark::State& s) { EngineSlot<3>(s, BcdBuiltinDivide); }

}  // namespace

// The reference, then the benchmarks compared with it, pool by pool.
#define QV_OPERATION_BENCHMARKS(op, pool)          \
  BENCHMARK(BM_Decimal64##op)->Arg(pool);          \
  BENCHMARK(BM_Bcd##op)->Arg(pool);                \
  BENCHMARK(BM_Engine##op)->Arg(pool)

QV_OPERATION_BENCHMARKS(Add, 1024);
QV_OPERATION_BENCHMARKS(Add, 16384);
QV_OPERATION_BENCHMARKS(Subtract, 1024);
QV_OPERATION_BENCHMARKS(Subtract, 16384);
QV_OPERATION_BENCHMARKS(Multiply, 1024);
QV_OPERATION_BENCHMARKS(Multiply, 16384);
QV_OPERATION_BENCHMARKS(Divide, 1024);
QV_OPERATION_BENCHMARKS(Divide, 16384);
