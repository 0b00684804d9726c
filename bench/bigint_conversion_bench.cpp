// A big integer converted to decimal text (what printing an exact result
// does), read back from it (what entering one does) and converted to a
// 12-byte decimal (what approximating one does), for values
// of 20, 100, 300 and 611 decimal digits. 611 digits is close to the largest
// value a big integer holds (256^254 - 1 has 612); the Taylor expansions of
// large order convert thousands of such values.
//
//   taskset -c 3 qv_bench_bigint_conversion
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "numbers/engine/bcd_records.h"
#include "testing/cas_kernel_fixture.h"

namespace {

// A value of `digits` random decimal digits (the first one not 0), built once.
const BigInt* Value(int digits) {
  static const bool started = qvtest::StartCasKernel();
  (void)started;
  std::mt19937 rng(static_cast<uint32_t>(digits));
  std::string text(static_cast<size_t>(digits), '0');
  for (char& c : text) c = static_cast<char>('0' + rng() % 10);
  text[0] = static_cast<char>('1' + rng() % 9);
  return BigIntFromDecimalText(text.c_str());
}

void bigint_to_decimal_text(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  const BigInt* value = Value(digits);
  for (auto _ : state) {
    CasCountedText* t = BigIntToCountedDecimal(BigIntCopy(value));
    if (t->length != digits) state.SkipWithError("wrong digit count");
    CasFree(t);
  }
}
BENCHMARK(bigint_to_decimal_text)->Arg(20)->Arg(100)->Arg(300)->Arg(611)->Unit(benchmark::kMicrosecond);

void bigint_from_decimal_text(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  CasCountedText* t = BigIntToCountedDecimal(BigIntCopy(Value(digits)));
  const std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
  CasFree(t);
  for (auto _ : state) {
    BigInt* b = BigIntFromDecimalText(text.c_str());
    if (BigIntIsSpecial(b)) state.SkipWithError("the value overflowed");
    BigIntFree(b);
  }
}
BENCHMARK(bigint_from_decimal_text)->Arg(20)->Arg(100)->Arg(300)->Arg(611)->Unit(benchmark::kMicrosecond);

void bigint_to_real(benchmark::State& state) {
  const BigInt* value = Value(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    OBCD out;
    uint32_t status = 0;
    BigIntToReal(&out, BigIntCopy(value), &status);
    benchmark::DoNotOptimize(out);
    if (status != 0) state.SkipWithError("the conversion failed");
  }
}
BENCHMARK(bigint_to_real)->Arg(20)->Arg(100)->Arg(300)->Arg(611)->Unit(benchmark::kMicrosecond);

}  // namespace
