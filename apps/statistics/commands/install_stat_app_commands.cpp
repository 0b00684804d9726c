// The Statistics application's handlers by command token, installed into
// the interpreter's table.
#include "apps/statistics/commands/stat_app_commands.h"
#include "statistics/commands/app_command_table.h"

namespace {

// Binds each command token to a handler of one shape: a function that takes the statement text and
// returns 0 or an error code. Work that needs an extra argument gets it fixed here, since the
// table can hold only plain function pointers. The template makes a separate function for each
// calculation code, and two small wrappers fix the sort direction.
template <int16_t Code>
uint16_t Calculation(const char* cursor) {
  return RunStatCommand(cursor, Code);
}

uint16_t SortAscending(const char* cursor) { return MultiSortCommand(cursor, true); }
uint16_t SortDescending(const char* cursor) { return MultiSortCommand(cursor, false); }

// The calculation codes do not follow token order: 0xE869 starts at 3, and codes 1 and 2 come
// after 13. They must agree with the codes FormOf tests, because 12 and 13 select an argument form
// without a frequency.
const StatAppCommandEntry kHandlers[] = {
    {0xE869, "LinearReg", Calculation<3>},
    {0xE86A, "MedMedLine", Calculation<4>},
    {0xE86B, "QuadReg", Calculation<5>},
    {0xE86C, "CubicReg", Calculation<6>},
    {0xE86D, "QuartReg", Calculation<7>},
    {0xE86E, "LogReg", Calculation<8>},
    {0xE86F, "ExpReg", Calculation<9>},
    {0xE870, "abExpReg", Calculation<10>},
    {0xE871, "PowerReg", Calculation<11>},
    {0xE872, "SinReg", Calculation<12>},
    {0xE873, "LogisticReg", Calculation<13>},
    {0xE874, "OneVariable", Calculation<1>},
    {0xE875, "TwoVariable", Calculation<2>},
    {0xE876, "DispStat", DispStatCommand},
    {0xE877, "StatGraph", StatGraphCommand},
    {0xE878, "StatGraphSel", StatGraphSelCommand},
    {0xE891, "DrawStat", DrawStatCommand},
    {0xE892, "MultiSortA", SortAscending},
    {0xE893, "MultiSortD", SortDescending},
    {0xE894, "DispListEditor", DispListEditorCommand},
    {0xE897, "DefaultListEditor", DefaultListEditorCommand},
};

}  // namespace

void InstallStatisticsProgramCommands() {
  StatInstallAppCommands(kHandlers, sizeof kHandlers / sizeof kHandlers[0]);
}
