// What the statistics and sequence graph windows ask of the Statistics and
// Sequence applications, through one hook table those applications install.
// Until then the defaults answer "nothing prepared": no statistics graphs,
// no calculation result, dialogs cancelled, sequence type 0.
#pragma once

#include <cstdint>

#include "statistics/app/stat_graph_setting.h"

class GraphPlotEngine;
class QVModuleWindow;

struct StatGraphServices {
  // The statistics graphs prepared from the settings (all ten for
  // allGraphs, else the selected ones) into records, which the caller then
  // owns: false, with records null, when nothing is prepared.
  bool (*prepareStatGraphs)(bool allGraphs, StatGraphRecords* records);
  // The prepared graphs are of the second kind (those of the Graph
  // Function check item).
  bool (*isSecondStatGraphKind)();
  // The prepared graphs drawn by the engine: 0 when drawn.
  uint32_t (*drawStatGraphs)(GraphPlotEngine& engine);
  void (*clearStatResultVariables)();
  // The statistics graph setup dialog: the button that closed it.
  uint16_t (*setStatGraphs)(int32_t a, int32_t b);
  // The calculation dialog for a calculation code: the closing button.
  uint16_t (*setCalculation)(int32_t a, int32_t b, int32_t code);
  // The last calculation's results gathered: false when there are none.
  bool (*collectStatResults)();
  void (*fillStatResultWindow)(QVModuleWindow* window);
  void (*clearStatGraphData)();
  void (*setStatGraphFunctionFlag)(uint8_t on);
  // The settings table a window was handed (3209) released.
  void (*freeStatGraphTable)(void* table);
  // The prepared statistics graphs from a table handed over with 3209.
  bool (*prepareStatGraphsFromTable)(void* table);
  // The stored sequence type (field 4 of the "Sequence" record).
  int32_t (*sequenceType)();
  // The statistics graphs of the settings prepared without showing an
  // error (the Statistics graph editor's Draw): false, records null, when
  // nothing is prepared.
  bool (*prepareStatGraphsQuietly)(StatGraphRecords* records);
};

// Installs the hooks (null members keep their defaults); null restores
// every default.
void SetStatGraphServices(const StatGraphServices* services);
const StatGraphServices& StatServices();
