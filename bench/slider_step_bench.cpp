// One step of a Dynamic Graph slider: the Right key on the slider of a in
// y = a x^2 + b x + c (half-height graph window, Initial View Window, axes
// shown) stores the value and its record, and the graphs are drawn again and
// composed, with the owner's notification that follows it dispatched too;
// the keys alternate Right and Left so that every step moves. frame_fraction
// is the time of one step over the 16.67 ms of a 60 Hz frame (target at most
// 1). Pin it with taskset.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/sliders/install_slider_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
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

void BM_SliderStep(benchmark::State& state) {
  static const bool started = [] {
    platform::ResetHostDisplay();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    InstallSliderWindowServices();
    McsInitArena();
    shell::RecreateSystemDefaults();
    shell::ResetGraphViewDefaults();
    return shell::StartAlgebraKernel();
  }();
  if (!started) return state.SkipWithError("the kernel did not start");
  std::vector<uint8_t> tokens(4096, 0);
  uint32_t length = 0, position = 0;
  TokeniseText("a*x^2+b*x+c", tokens.data(), &length, &position);
  g_quadratic.assign(reinterpret_cast<const char*>(tokens.data()), length);
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindQuadratic;
  SetGraphAppServices(services);
  qvtest::KitRun run;
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* window = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  window->HandleMessage(PegMessage(kMsgShow, window));
  PegMessage dynamic(kMsgCommand, window);
  dynamic.iData = 3226;
  window->HandleMessage(dynamic);
  run.Flush();
  if (window->SliderWindow() == nullptr || window->StateCode() != 38)
    return state.SkipWithError("the slider window did not open");
  bool right = true;
  for (auto _ : state) {
    PegMessage key(kMsgKey, window);
    key.SetKey(right ? 609 : 608);
    right = !right;
    window->HandleMessage(key);
    run.Flush();
    benchmark::ClobberMemory();
  }
  if (window->LastDrawCode() != 0 || window->StateCode() != 38) state.SkipWithError("the graphs were not drawn");
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStepFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

}  // namespace
