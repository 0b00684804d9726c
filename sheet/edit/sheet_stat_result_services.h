// What the Spreadsheet asks of the Statistics application to show the
// results of a calculation on a range: its result window (3210) or its
// "DispStat" window (3208) opened beside the sheet with the results, a
// result window refreshed without a calculation, and a result window
// emptied (nothing to compute). The Statistics
// application installs the table; until then nothing is shown.
#pragma once

#include <cstdint>

#include "system/window_kinds.h"

class QVModuleWindow;
struct StatCalcSetup;

inline constexpr uint16_t kSheetStatResultWindowId = 3210;
// The "DispStat" window is kDispStatWindowId (3208). A result window beside
// the sheet, and one that shows a regression's form (the kind Picture Plot's
// statistics follow).
inline constexpr uint8_t kSheetStatResultWindowKind = 241;
inline constexpr uint8_t kSheetStatFormWindowKind = 246;

struct SheetStatResultServices {
  // Opens the window (3210 or 3208; focus for 3208) and hands it the
  // results: false when none opened.
  bool (*showResults)(uint16_t windowId, const StatCalcSetup& results);
  // The result window shows the stored results again (no calculation).
  void (*refreshResultWindow)(QVModuleWindow* window);
  // The result window shows no statistics.
  void (*clearResultWindow)(QVModuleWindow* window);
};

// The results in the window windowId (3210 beside the sheet, 3208 the
// "DispStat" window), the linear regression in its second form (a+b·x: the
// record's type 3 becomes 14) when setup byte 51 is 1: the Spreadsheet's
// statistics and the charts' regressions show them so. False when no
// window opened.
bool ShowSheetStatResults(uint16_t windowId, StatCalcSetup& results);

// Installs the hooks (null members keep their defaults); null restores
// every default.
void SetSheetStatResultServices(const SheetStatResultServices* services);
const SheetStatResultServices& SheetStatResultServicesTable();
