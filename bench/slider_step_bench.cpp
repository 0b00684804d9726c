// One step of a Dynamic Graph slider: the Right key on the slider of a in
// y = a x^2 + b x + c (half-height graph window, Initial View Window, axes
// shown) stores the value and its record, and the graphs are drawn again and
// composed, with the owner's notification that follows it dispatched too;
// the keys alternate Right and Left so that every step moves. frame_fraction
// is the time of one step over the 16.67 ms of a 60 Hz frame (target at most
// 1). Pin it with taskset. BM_DynamicGraphStep times one step of Dynamic
// Graph's own stepping over the same graph; BM_ConicSliderStep one slider
// step in the Conics window, where the ellipse x^2/a + y^2 = 1 is
// classified and drawn again from its equation with the slider's value.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "platform/host_display.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/sliders/install_slider_window_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/kit_fixture.h"

namespace {

constexpr double kStepFrameSeconds = 1.0 / 60.0;

std::string g_quadratic;

bool FindQuadratic(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  if (number != 1) return false;
  if (text != nullptr) *text = g_quadratic;
  if (second != nullptr) second->clear();
  if (info != nullptr) {
    info->typeCode = 3123;
    info->selected = 1;
    info->colour = 0x633F;
  }
  return true;
}

// A fresh main memory with the settings and View Window of a fresh
// calculator, so that no benchmark meets what one before it stored.
void ResetCalculatorState() {
  platform::ResetHostDisplay();
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::ResetGraphViewDefaults();
}

// The calculator, its kernel started once, its state fresh at every call,
// y1 = a x^2 + b x + c as the only function.
bool StartWithQuadratic() {
  static const bool started = [] {
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    InstallSliderWindowServices();
    ResetCalculatorState();
    return shell::StartAlgebraKernel();
  }();
  if (!started) return false;
  ResetCalculatorState();
  std::vector<uint8_t> tokens(4096, 0);
  uint32_t length = 0, position = 0;
  TokeniseText("a*x^2+b*x+c", tokens.data(), &length, &position);
  g_quadratic.assign(reinterpret_cast<const char*>(tokens.data()), length);
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindQuadratic;
  SetGraphAppServices(services);
  return true;
}

QVMainFrame* NewFrame(qvtest::KitRun& run) {
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  return frame;
}

// The window shown as the frame's only one.
GraphWindow* ShowInFrame(QVMainFrame* frame, GraphWindow* window) {
  frame->ShowPrimaryWindow(window, true);
  window->HandleMessage(PegMessage(kMsgShow, window));
  return window;
}

// Dynamic Graph's command: the slider window over the graph window.
void OpenSliders(GraphWindow* window, qvtest::KitRun& run) {
  PegMessage dynamic(kMsgCommand, window);
  dynamic.iData = 3226;
  window->HandleMessage(dynamic);
  run.Flush();
}

// The timed loop: Right and Left alternate, so that every step moves.
void StepRightAndLeft(benchmark::State& state, GraphWindow* window, qvtest::KitRun& run) {
  bool right = true;
  for (auto _ : state) {
    PegMessage key(kMsgKey, window);
    key.SetKey(right ? 609 : 608);
    right = !right;
    window->HandleMessage(key);
    run.Flush();
    benchmark::ClobberMemory();
  }
}

void ReportFrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStepFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SliderStep(benchmark::State& state) {
  if (!StartWithQuadratic()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  QVMainFrame* frame = NewFrame(run);
  GraphWindow* window = ShowInFrame(frame, new GraphWindow(QVMainFrame::LowerHalf(), frame, 0));
  OpenSliders(window, run);
  if (window->SliderWindow() == nullptr || window->StateCode() != 38)
    return state.SkipWithError("the slider window did not open");
  StepRightAndLeft(state, window, run);
  if (window->LastDrawCode() != 0 || window->StateCode() != 38) state.SkipWithError("the graphs were not drawn");
  ReportFrameFraction(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

// One Dynamic Graph step (state 29): a runs from -10 to 10 by 1, the Right
// and Left keys alternate; each stores a and draws the graph again.
void BM_DynamicGraphStep(benchmark::State& state) {
  if (!StartWithQuadratic()) return state.SkipWithError("the kernel did not start");
  const char* ranges[6] = {"-10", "10", "1", "0", "1", "1"};
  for (int i = 0; i < 6; ++i) {
    OBCD x{};
    BcdFromText(ranges[i], &x);
    shell::WriteSystemValue(kDynamicRangeTokens[i], x.b);
  }
  // Dynamic Graph steps a; b and c keep the values they hold.
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  const OBCD b = ObcdFromInt(2), c = ObcdFromInt(-3);
  McsDeleteItem(folder, "b");
  McsDeleteItem(folder, "c");
  if (McsCreateNumberVariable(folder, "b", &b) != 0 || McsCreateNumberVariable(folder, "c", &c) != 0)
    return state.SkipWithError("b and c were not stored");
  qvtest::KitRun run;
  QVMainFrame* frame = NewFrame(run);
  GraphWindow* window = ShowInFrame(frame, new GraphWindow(QVMainFrame::LowerHalf(), frame, 0));
  if (StartDynamicGraph(*window->Engine(), 204, true) != 0) return state.SkipWithError("Dynamic Graph did not start");
  window->SetStateCode(29);
  run.Flush();
  StepRightAndLeft(state, window, run);
  if (window->StateCode() != 29) state.SkipWithError("the graphs were not drawn");
  ReportFrameFraction(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_DynamicGraphStep)->Unit(benchmark::kMillisecond);

// One slider step in the Conics window: a runs over 1 to 10 (from its
// default range, Right and Left alternating) in the ellipse x^2/a + y^2 = 1.
void BM_ConicSliderStep(benchmark::State& state) {
  if (!StartWithQuadratic()) return state.SkipWithError("the kernel did not start");
  std::vector<uint8_t> tokens(4096, 0);
  uint32_t length = 0, position = 0;
  TokeniseText("x^2/a+y^2=1", tokens.data(), &length, &position);
  McsDeleteItem("system", "ConicsEq");
  McsStoreItem("system", "ConicsEq", 5, (length + 4) & ~3u, tokens.data());
  const OBCD four = ObcdFromInt(4);
  char folder[9] = {};
  McsGetCurrentFolder(folder, nullptr, nullptr);
  McsDeleteItem(folder, "a");
  McsCreateNumberVariable(folder, "a", &four);
  qvtest::KitRun run;
  QVMainFrame* frame = NewFrame(run);
  GraphWindow* window = ShowInFrame(frame, new ConicsGraphWindow(QVMainFrame::LowerHalf(), frame));
  OpenSliders(window, run);
  if (window->SliderWindow() == nullptr || window->StateCode() != 38 || window->Engine()->GraphCount() == 0)
    return state.SkipWithError("the conic's slider window did not open");
  StepRightAndLeft(state, window, run);
  if (window->StateCode() != 38 || window->Engine()->GraphCount() == 0) state.SkipWithError("the conic was not drawn");
  ReportFrameFraction(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_ConicSliderStep)->Unit(benchmark::kMillisecond);

}  // namespace
