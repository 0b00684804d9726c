#include "apps/program/interpreter/install_interpreter.h"

#include "algebra/core/entries/program_calls.h"
#include "algebra/core/entries/statement_runner.h"
#include "apps/program/interpreter/prog_run.h"
#include "statistics/commands/program_services.h"

namespace prog {

void InstallProgramInterpreter() {
  CasSetLineRunner(&ProgRunLine);
  CasSetFunctionRunner(&ProgCallAsFunction);
  ProgInstallServices(&ProgTokenTextServices());
}

}  // namespace prog
