// The MathML export of large formulas, against the 60 Hz frame (16.7 ms): a
// 20 x 20 matrix of short sums and a row of 2000 terms, each converted with
// both parts (content from the kernel's parse, presentation from the
// objects), as a Copy Special writes them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_math_kernel.h"
#include "mathml/export/mathml_converter.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/compound_math_object.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

LMORef Run(const std::string& text) { return LMORef(new StringMathObject(QVString(text.c_str()))); }

void Export(benchmark::State& state, const LMORef& formula) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  size_t length = 0;
  for (auto _ : state) {
    std::u16string out;
    MathMLConverter().Convert(formula, out, kMathMLContent | kMathMLPresentation, false);
    length = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["units"] = static_cast<double>(length);
}

void BM_MathMLExportMatrix20(benchmark::State& state) {
  std::vector<LMORef> cells;
  for (int i = 0; i < 400; ++i) cells.push_back(Run("x+" + std::to_string(i)));
  Export(state, LMORef(new MatrixMathObject(LMORef(new SMathInputArray(cells, 20, 20)))));
}
BENCHMARK(BM_MathMLExportMatrix20)->Unit(benchmark::kMillisecond);

// 2000 terms x_k^2 + ..., each a run and a power.
void BM_MathMLExportLongRow(benchmark::State& state) {
  std::vector<LMORef> items;
  for (int i = 0; i < 2000; ++i) {
    items.push_back(Run((i == 0 ? "x" : "+x") + std::to_string(i % 10)));
    items.push_back(LMORef(new PowerMathObject(Run("2"))));
  }
  Export(state, LMORef(new VectoredCompoundLinearMathObject(std::move(items))));
}
BENCHMARK(BM_MathMLExportLongRow)->Unit(benchmark::kMillisecond);

}  // namespace
