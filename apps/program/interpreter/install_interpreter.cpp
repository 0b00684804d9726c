#include "apps/program/interpreter/install_interpreter.h"

#include <cstring>
#include <string>

#include "algebra/core/entries/program_calls.h"
#include "algebra/core/entries/program_services.h"
#include "algebra/core/entries/statement_runner.h"
#include "apps/program/interpreter/prog_define.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/prog_run.h"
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

int32_t NoGraphPlotTest(const OBCD*, const OBCD*) { return -1; }
int32_t NoGraphPxlTest(int16_t, int16_t) { return -1; }

const CasProgramServices kKernelServices = {ParseParametersForKernel, StoreFunctionForKernel, NoGraphPlotTest,
                                            NoGraphPxlTest};

}  // namespace

void InstallProgramInterpreter() {
  CasSetLineRunner(&ProgRunLine);
  CasSetFunctionRunner(&ProgCallAsFunction);
  // A text program named in an expression opens in the text window, as a
  // call of it in a program does.
  CasSetOutputWindowOpener(&OpenProgTextOut);
  ProgInstallServices(&ProgTokenTextServices());
  CasSetProgramServices(&kKernelServices);
}

}  // namespace prog
