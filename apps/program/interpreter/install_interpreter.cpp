#include "apps/program/interpreter/install_interpreter.h"

#include <cstring>
#include <string>

#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/entries/program/statement_runner.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/prog_run.h"
#include "numbers/engine/host_double.h"
#include "plot/graphwindow/graph_app_services.h"
#include "statistics/commands/program_services.h"

namespace prog {
namespace {

// The kernel's parameter conversion: the normalised list, which must fit
// the length + 1 bytes the kernel gives (8 otherwise).
int32_t ParseParametersForKernel(const char* params, int length, char* out) {
  if (out == nullptr || length < 0) return 2;
  std::string list;
  if (uint16_t code = NormaliseParameterList(params, static_cast<uint32_t>(length), &list)) return code;
  if (list.size() > static_cast<size_t>(length)) return 8;
  std::memcpy(out, list.c_str(), list.size() + 1);
  return 0;
}

// The kernel's point and pixel tests: -1 no graph window, -2 outside, else
// the pixel's state.
int32_t KernelPlotTest(const OBCD* x, const OBCD* y) { return GraphPointTest(BcdObcdToDouble(x), BcdObcdToDouble(y)); }
int32_t KernelPxlTest(int16_t x, int16_t y) { return GraphPixelTest(x, y); }

// The kernel's indirect names read as the interpreter reads a plain name
// (folder\name, a system variable by its keyword); a list of names is none.
int32_t SplitPathForKernel(const char* text, uint32_t length, char* folder, char* name) {
  VarRef ref{};
  if (uint16_t code = ParseVarRef(reinterpret_cast<const uint8_t*>(text), length, &ref, kRefPlain, false)) return code;
  if (ref.kind != 0 && ref.kind != 1) return 38;
  std::memcpy(folder, ref.folder, sizeof ref.folder);
  std::memcpy(name, ref.name, sizeof ref.name);
  return 0;
}

const CasProgramServices kKernelServices = {ParseParametersForKernel, StoreFunctionForKernel, KernelPlotTest,
                                            KernelPxlTest, SplitPathForKernel};

// The refresh of the graph applications goes to the graph window's layer,
// where Graph & Table installs what its open editors and graphs do.
void RefreshGraphApplications(uint32_t argument) { NotifyGraphFunctionsChanged(argument); }

}  // namespace

void InstallProgramInterpreter() {
  CasSetLineRunner(&ProgRunLine);
  CasSetFunctionRunner(&ProgCallAsFunction);
  // A text program named in an expression opens in the text window, as a
  // call of it in a program does.
  CasSetOutputWindowOpener(&OpenProgTextOut);
  // A Main line that changed the graphs tells the graph windows.
  CasSetGraphChangeNotifier(&NotifyGraphChangeAfterLine);
  ProgInstallServices(&ProgTokenTextServices());
  CasSetProgramServices(&kKernelServices);
  ProgGraphServices graph{};
  graph.refresh = RefreshGraphApplications;
  SetProgGraphServices(&graph);
}

}  // namespace prog
