// Work over whole lists: one element read out of an n-element list (flat in
// n: a list's layout is checked once, not at every element), the linear
// regression of an n-point list pair (linear in n) and the descending sort
// of an ascending 9,999-element list that the list editor's Sort runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "numbers/obcd_values.h"
#include "statistics/descriptive/sort_lists.h"
#include "statistics/regression/regression_front.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// list1 = 1..n and list2 = 2·x + (x mod 7) in "main".
void MakeLists(uint32_t n) {
  McsInitArena();
  McsCreateList("main", "list1", sizeof(OBCD), n, kElementReal);
  McsCreateList("main", "list2", sizeof(OBCD), n, kElementReal);
  for (uint32_t i = 0; i < n; ++i) {
    const auto x = static_cast<int32_t>(i + 1);
    OBCD a = ObcdFromInt(x), b = ObcdFromInt(2 * x + x % 7);
    McsWriteListElement("main", "list1", sizeof a, i, kElementReal, &a);
    McsWriteListElement("main", "list2", sizeof b, i, kElementReal, &b);
  }
}

void BM_ListElementRead(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  MakeLists(n);
  OBCD x{};
  uint32_t i = 0;
  for (auto _ : state) {
    // Alternating lists and elements, as a loop over a list pair reads them.
    McsReadListElement("main", (i & 1) ? "list2" : "list1", sizeof x, (i * 7919) % n, nullptr, &x);
    benchmark::DoNotOptimize(x);
    ++i;
  }
}
BENCHMARK(BM_ListElementRead)->Arg(1000)->Arg(9999);

void BM_LinearRegression(benchmark::State& state) {
  MakeLists(static_cast<uint32_t>(state.range(0)));
  StatLinearFitRecord record{};
  for (auto _ : state) {
    const uint16_t code = StatLinearFit({"main", "list1"}, {"main", "list2"}, {"main", "list1"}, 0, &record);
    if (code != 0) {
      state.SkipWithError(("the fit failed with " + std::to_string(code)).c_str());
      break;
    }
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_LinearRegression)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

void BM_ListEditorSortDescending(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    MakeLists(n);
    state.ResumeTiming();
    const uint16_t code = StatSortListsDescending(0, {"main", "list1"}, nullptr);
    if (code != 0) {
      state.SkipWithError(("the sort failed with " + std::to_string(code)).c_str());
      break;
    }
  }
}
// 1,000 to 8,000 values: n log n, 8× the values at most 10.5× the time.
BENCHMARK(BM_ListEditorSortDescending)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(9999)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
