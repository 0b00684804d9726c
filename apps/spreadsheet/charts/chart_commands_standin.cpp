// The chart window's fitting and styling commands, consumed and doing
// nothing until the chart interaction is built.
#include "apps/spreadsheet/charts/chart_modes_standin.h"

bool RunChartCommandStandin(CalcGraphModuleWindow&, uint16_t command) {
  return (command >= 2281 && command <= 2288) || (command >= 2303 && command <= 2306) || command == 2293 ||
         command == 2294 || command == 2653 || command == 1028;
}
