// The Statistics application's handlers by command token, installed into
// the interpreter's table.
#include "apps/statistics/commands/stat_app_commands.h"
#include "statistics/commands/app_command_table.h"

namespace {

template <int16_t Code>
uint16_t Calculation(const char* cursor) {
  return RunStatCommand(cursor, Code);
}

uint16_t SortAscending(const char* cursor) { return MultiSortCommand(cursor, true); }
uint16_t SortDescending(const char* cursor) { return MultiSortCommand(cursor, false); }

const StatAppCommandEntry kHandlers[] = {
    {0xE869, Calculation<3>},       // LinearReg
    {0xE86A, Calculation<4>},       // MedMedLine
    {0xE86B, Calculation<5>},       // QuadReg
    {0xE86C, Calculation<6>},       // CubicReg
    {0xE86D, Calculation<7>},       // QuartReg
    {0xE86E, Calculation<8>},       // LogReg
    {0xE86F, Calculation<9>},       // ExpReg
    {0xE870, Calculation<10>},      // abExpReg
    {0xE871, Calculation<11>},      // PowerReg
    {0xE872, Calculation<12>},      // SinReg
    {0xE873, Calculation<13>},      // LogisticReg
    {0xE874, Calculation<1>},       // OneVariable
    {0xE875, Calculation<2>},       // TwoVariable
    {0xE876, DispStatCommand},      // DispStat
    {0xE877, StatGraphCommand},     // StatGraph
    {0xE878, StatGraphSelCommand},  // StatGraphSel
    {0xE891, DrawStatCommand},      // DrawStat
    {0xE892, SortAscending},        // MultiSortA
    {0xE893, SortDescending},       // MultiSortD
    {0xE894, DispListEditorCommand},     // DispListEditor
    {0xE897, DefaultListEditorCommand},  // DefaultListEditor
};

}  // namespace

void InstallStatisticsProgramCommands() {
  StatInstallAppCommands(kHandlers, sizeof kHandlers / sizeof kHandlers[0]);
}
