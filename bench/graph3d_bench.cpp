// The 3D graph window's work a user waits for, against the 60 Hz frame
// (16.7 ms): one rotation step's redraw of three 25 × 25 surfaces
// (frame_fraction at most 1), and z = x² − y² computed on 25 × 25 grid
// lines (at most 30 frames, half a second).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apps/graphtable/graph3d/graph3d_window.h"
#include "apps/graphtable/graph_table_services.h"
#include "bench/frame_time.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

// Turns source text such as "x*y/3" into the token string that SetFunctionList is given; the error
// value is local and not reported to the caller.
std::string Tokens(const char* text) {
  QVString tokens;
  uint32_t error = 0;
  graphtable::TokeniseToQVString(&tokens, QVString(text), &error);
  return tokens.Text();
}

// A 3D graph window with its surfaces listed but not yet computed. The constructor sets up memory,
// kernel and services before it creates the frame and window; Evaluate must run before a benchmark
// that only draws.
struct Graph3DBench {
  explicit Graph3DBench(const std::vector<const char*>& surfaces) {
    McsInitArena();
    shell::StartAlgebraKernel();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    graphtable::InstallGraphTableServices();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    window = new graphtable::DDDGraphWindow(QVMainFrame::ModuleArea(), frame);
    frame->ShowPrimaryWindow(window, false);
    kit.manager().AddChild(frame, false);
    kit.DrawAll();
    std::vector<std::string> first, none;
    std::vector<uint32_t> kinds;
    std::vector<uint16_t> fill, line;
    for (const char* s : surfaces) {
      first.push_back(Tokens(s));
      none.emplace_back();
      kinds.push_back(0);
      fill.push_back(0x633F);
      line.push_back(0);
    }
    // The six lists run in parallel, one entry per surface, so three expressions give six lists of
    // length three. The list of empty strings serves for two of them.
    window->SetFunctionList(first, none, none, kinds, fill, line);
  }
  // Every surface of the list computed, as ReDraw does.
  void Evaluate() {
    for (uint32_t i = 0; i < window->FunctionCount(); ++i) {
      window->SetCurrentFunction(i);
      window->EvaluateFunction();
    }
  }
  ~Graph3DBench() { kit.manager().Destroy(frame, false); }
  // Declared first, so the kit exists before the constructor body uses its manager and outlives
  // the destructor body that destroys the frame through it.
  qvtest::KitRun kit;
  QVMainFrame* frame = nullptr;
  graphtable::DDDGraphWindow* window = nullptr;
};

void BM_Redraw3D(benchmark::State& state) {
  Graph3DBench bench({"x^2-y^2", "x*y/3", "sin(x)+cos(y)"});
  // Computed once before the timed loop, so that the loop measures turning and drawing alone.
  bench.Evaluate();
  int32_t theta = 20;
  for (auto _ : state) {
    // Steps down by 10 and wraps from -170 to 180: the timed angles run 10, 0, ..., -170, 180,
    // 170, which makes 36 different views before one repeats.
    theta = theta <= -170 ? 180 : theta - 10;
    bench.window->SetAngles(theta, 70);
    bench.window->DrawSurfaces();
  }
  // The rate is frames' worth of time per second elapsed, and the inversion makes it elapsed time
  // per frame's worth: 100 iterations in 0.5 s at 1/60 s a frame give 0.5 / 1.667 = 0.3.
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Redraw3D)->Unit(benchmark::kMillisecond);

void BM_Evaluate3D(benchmark::State& state) {
  Graph3DBench bench({"x^2-y^2"});
  for (auto _ : state) bench.Evaluate();
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Evaluate3D)->Unit(benchmark::kMillisecond);

}  // namespace
