// The graph window the graph benchmarks draw in: the calculator set up once
// a process, y1 = sin(x) and y2 = x^3 - 3x (radian) as the stored functions
// (the first `curves` of them selected), and a window opened below Main or
// over the whole module area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace graphbench {

inline std::string g_tokens[20];
inline int g_curves = 2;

inline bool FindFunction(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  if (number < 1 || number > g_curves) return false;
  if (text != nullptr) *text = g_tokens[number - 1];
  if (second != nullptr) second->clear();
  if (info != nullptr) {
    info->typeCode = 3123;
    info->selected = 1;
    info->colour = number % 2 == 1 ? 0x633F : 0xF986;
  }
  return true;
}

inline std::string Tokens(const char* text) {
  std::vector<uint8_t> tokens(4096, 0);
  uint32_t length = 0, position = 0;
  TokeniseText(text, tokens.data(), &length, &position);
  return reinterpret_cast<const char*>(tokens.data());
}

// A fresh main memory with the settings and View Window of a fresh
// calculator, so that a benchmark never meets what one before it changed
// (a View Window scrolled by Trace, setup bytes, stored results).
inline void ResetCalculatorState() {
  platform::ResetHostDisplay();
  ResetGraphAppServices();
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::ResetGraphViewDefaults();
}

// The calculator, its kernel started once a process (the kernel keeps its
// arena) and its state fresh at every call: false when the kernel did not
// start.
inline bool StartCalculator() {
  static const bool started = [] {
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    ResetCalculatorState();
    return shell::StartAlgebraKernel();
  }();
  if (started) ResetCalculatorState();
  return started;
}

// The functions installed (radian) and a shown graph window in the run's
// frame, the sheet drawn. texts, when given, replaces the first functions
// (up to 20).
inline GraphWindow* OpenGraphWindow(qvtest::KitRun& run, bool fullHeight, int curves,
                                    const std::vector<std::string>& texts = {}) {
  shell::SetSetupFlag(2, 1);
  g_tokens[0] = Tokens("sin(x)");
  g_tokens[1] = Tokens("x^3-3x");
  for (size_t i = 0; i < texts.size() && i < 20; ++i) g_tokens[i] = Tokens(texts[i].c_str());
  g_curves = curves;
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindFunction;
  SetGraphAppServices(services);
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* window = new GraphWindow(fullHeight ? QVMainFrame::ModuleArea() : QVMainFrame::LowerHalf(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  PegMessage show(kMsgShow, window);
  window->HandleMessage(show);
  if (fullHeight) window->Resize(window->outer);
  PegMessage draw(kMsgCommand, window);
  draw.iData = kCmdDrawSheet;
  window->HandleMessage(draw);
  return window;
}

}  // namespace graphbench
