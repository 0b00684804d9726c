// Stand-ins for the command families and services of later Program groups,
// until they arrive: application windows and graph sheets, graph functions,
// drawing, graph memories, sequence selection and the other graph commands,
// setup, variables and folders, communication,
// the Statistics application's commands, and the refresh of the graph
// applications after a run. Each command answers 2 ("Invalid Syntax")
// without reading its arguments.
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"

namespace prog {

uint16_t ProgAppWindowCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgGraphFunctionCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgDrawCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgMemoryCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSequenceSelectCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgGraphCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSheetCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSetupCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgVariableCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgCommunicationCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgStatAppCommand(ProgPosition*, uint16_t) { return 2; }

void ProgRefreshAfterChange() { VariablesChangedFlag() = false; }

}  // namespace prog
