// The sequence graph window's draws a user waits for, against the 60 Hz
// frame (16.7 ms): the 100 terms of a recursion in "SqResult" drawn
// connected (arg 0, G-Connect) and its web graph y = 0.9·a(n) + 1 with the
// line y = x (arg 1): the graph list filled from the sequence, background,
// plotting and composition. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/graph_bench_window.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/datagraph/graph_sequence_graphs.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr double kSequenceFrameSeconds = 1.0 / 60.0;
constexpr int32_t kTerms = 100;

std::string g_recursion;

int32_t FindRecursion(int32_t number, uint8_t* defined, std::string* text, uint16_t) {
  if (defined != nullptr) *defined = number == 1 ? 1 : 0;
  if (text != nullptr) *text = number == 1 ? g_recursion : "";
  return 0;
}

// n and a(n) of a(n+1) = 0.9·a(n) + 1 from a0 = 0, a row a term.
bool StoreSequenceResult() {
  const char* name = "\xe4\x47";  // SqResult
  McsDeleteItem("system", name);
  if (McsCreateMatrix("system", name, 12, kTerms, 2, kElementReal) != 0) return false;
  OBCD a = ObcdFromInt(0);
  const OBCD ratio = ObcdDivide(ObcdFromInt(9), ObcdFromInt(10));
  for (int32_t i = 0; i < kTerms; ++i) {
    const OBCD n = ObcdFromInt(i);
    if (McsWriteMatrixElement("system", name, 12, static_cast<uint32_t>(i), 0, kElementReal, n.b) != 0 ||
        McsWriteMatrixElement("system", name, 12, static_cast<uint32_t>(i), 1, kElementReal, a.b) != 0)
      return false;
    a = ObcdPlus(ObcdMultiply(ratio, a), ObcdFromInt(1));
  }
  return true;
}

void BM_SequenceDraw(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  GraphPlotEngine& engine = *window->Engine();
  g_recursion = graphbench::Tokens("0.9*a") + "\xec\xfe" + graphbench::Tokens("+1");
  GraphAppServices services;
  services.findSequenceFunction = FindRecursion;
  SetGraphAppServices(services);
  if (!StoreSequenceResult()) return state.SkipWithError("the sequence result was not stored");
  const bool web = state.range(0) == 1;
  for (auto _ : state) {
    if (DrawSequenceGraphs(engine, 1, 0, true, web) != 0) return state.SkipWithError("the sequence was not drawn");
    benchmark::ClobberMemory();
  }
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSequenceFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_SequenceDraw)->Arg(0)->Arg(1)->ArgNames({"web"})->Unit(benchmark::kMillisecond);

}  // namespace
