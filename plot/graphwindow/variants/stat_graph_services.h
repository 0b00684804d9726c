// What the statistics and sequence graph windows ask of the Statistics and
// Sequence applications, through one hook table those applications install.
// Until then the defaults answer "nothing prepared": no statistics graphs,
// no calculation result, dialogs cancelled, sequence type 0.
#pragma once

#include <cstdint>

#include "statistics/app/stat_graph_setting.h"
#include "numbers/engine/bcd_records.h"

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
  // The distribution drawings of the statistics wizard in the graph window
  // (window 204): the graph function (colour RGB565), a shaded region of a
  // "{0,f}" text between two bounds, the point of the curve at x, the two
  // "system" lists drawn as a point graph, a labelled value written into
  // the window, and a message sent to the window (48344 redraw with the new
  // View Window, 48264 after a point graph). The defaults draw nothing.
  // InstallGraphWindowServices puts in the graph window's own drawings.
  void (*setDistGraphFunction)(const char* formula, uint16_t colour) = [](const char*, uint16_t) {};
  void (*addDistShadedRegion)(const char* region, const OBCD& lower, const OBCD& upper, uint16_t colour) =
      [](const char*, const OBCD&, const OBCD&, uint16_t) {};
  void (*plotDistPoint)(const OBCD& x, const OBCD& y) = [](const OBCD&, const OBCD&) {};
  void (*drawDistPointGraph)(const char* xList, const char* yList) = [](const char*, const char*) {};
  void (*writeDistLabel)(const char* label, const char* value) = [](const char*, const char*) {};
  void (*sendDistWindowMessage)(uint16_t type) = [](uint16_t) {};
  // Picture Plot's result dialog of the last regression (type) in the form
  // of its view (0 x-y, 1 t-x, 2 t-y). The default shows nothing.
  void (*showRegressionResultDialog)(int16_t type, int32_t form) = [](int16_t, int32_t) {};
};

// Installs only the result window's two hooks (null keeps what is there);
// the other hooks stay as they are.
void SetStatResultWindowServices(bool (*collect)(), void (*fill)(QVModuleWindow* window));
// Installs only the result dialog's hook (null keeps what is there).
void SetStatResultDialogService(void (*show)(int16_t type, int32_t form));
// Installs only the distribution drawing hooks of services (null members
// keep what is there); null restores their defaults.
void SetStatDistServices(const StatGraphServices* services);

// Installs the hooks (null members keep their defaults); null restores
// every default.
void SetStatGraphServices(const StatGraphServices* services);
const StatGraphServices& StatServices();
