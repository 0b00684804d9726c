// Stand-ins for the command families of later Program groups, until they
// arrive: the sequence commands whose texts are not transcribed yet
// (SeqType's recursion-type texts and the nine recursion-formula names of
// SeqSelOn and SeqSelOff). Each command
// answers 2 ("Invalid Syntax") without reading its arguments.
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/prog_graph_commands.h"

namespace prog {

uint16_t ProgSequenceSelectCommand(ProgPosition*, uint16_t) { return 2; }
uint16_t ProgSeqTypeCommand(ProgPosition*) { return 2; }

}  // namespace prog
