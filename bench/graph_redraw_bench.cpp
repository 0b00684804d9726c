// A full ReDraw of the graph window: 3014 through HandleMessage with
// y1 = sin(x) (radian) and y2 = x^3 - 3x over the Initial View Window, axes
// shown, composition included; half and full layout (arg 0), Connect and
// Plot draw types (arg 1). BackgroundOnly draws an empty table, PlotOnly the
// two curves without axes. frame_fraction is the time of one redraw over the
// 16.67 ms of a 60 Hz frame. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

constexpr double kRedrawFrameSeconds = 1.0 / 60.0;

std::string g_benchTokens[2];
int g_benchCurves = 2;

bool FindBenchFunction(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  if (number < 1 || number > g_benchCurves) return false;
  if (text != nullptr) *text = g_benchTokens[number - 1];
  if (second != nullptr) second->clear();
  if (info != nullptr) {
    info->typeCode = 3123;
    info->selected = 1;
    info->colour = number == 1 ? 0x633F : 0xF986;
  }
  return true;
}

std::string Tokens(const char* text) {
  std::vector<uint8_t> tokens(4096, 0);
  uint32_t length = 0, position = 0;
  TokeniseText(text, tokens.data(), &length, &position);
  return reinterpret_cast<const char*>(tokens.data());
}

void RunRedraw(benchmark::State& state, bool fullHeight, bool connect, int curves, bool axes) {
  // The calculator is set up once per process: the kernel keeps its arena.
  static const bool started = [] {
    platform::ResetHostDisplay();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    McsInitArena();
    shell::RecreateSystemDefaults();
    shell::ResetGraphViewDefaults();
    return shell::StartAlgebraKernel();
  }();
  if (!started) return state.SkipWithError("the kernel did not start");
  shell::SetSetupFlag(2, 1);
  shell::SetSetupFlag(25, connect ? 0 : 1);
  shell::SetSetupFlag(16, axes ? 2 : 0);
  shell::SetSetupFlag(15, axes ? 2 : 0);
  g_benchTokens[0] = Tokens("sin(x)");
  g_benchTokens[1] = Tokens("x^3-3x");
  g_benchCurves = curves;
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindBenchFunction;
  SetGraphAppServices(services);
  qvtest::KitRun run;
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* window =
      new GraphWindow(fullHeight ? QVMainFrame::ModuleArea() : QVMainFrame::LowerHalf(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  PegMessage show(kMsgShow, window);
  window->HandleMessage(show);
  if (fullHeight) window->Resize(window->outer);
  PegMessage draw(kMsgCommand, window);
  draw.iData = kCmdDrawSheet;
  window->HandleMessage(draw);
  PegMessage redraw(kMsgCommand, window);
  redraw.iData = kCmdReDraw;
  for (auto _ : state) {
    window->HandleMessage(redraw);

    benchmark::ClobberMemory();
  }
  if (window->LastDrawCode() != 0 || window->Engine()->GraphCount() != curves)
    state.SkipWithError("the graphs were not drawn");
  state.counters["frame_fraction"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRedrawFrameSeconds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}

void BM_FullRedraw(benchmark::State& state) { RunRedraw(state, state.range(0) != 0, state.range(1) != 0, 2, true); }
BENCHMARK(BM_FullRedraw)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"full", "connect"})->Unit(benchmark::kMillisecond);

void BM_BackgroundOnly(benchmark::State& state) { RunRedraw(state, false, true, 0, true); }
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_PlotOnly(benchmark::State& state) { RunRedraw(state, false, true, 2, false); }
BENCHMARK(BM_PlotOnly)->Unit(benchmark::kMillisecond);

}  // namespace
