/*
 * Routes statistics results from the sheet to whichever window hooks are installed. The table
 * starts with hooks that do nothing and installing replaces just the non-null members, so every
 * entry stays callable without a null test.
 */
#include "sheet/edit/sheet_stat_result_services.h"

#include "statistics/commands/app_services.h"
#include "system/setup_flags.h"

namespace {

bool NoResultWindow(uint16_t, const StatCalcSetup&) { return false; }
void NoRefresh(QVModuleWindow*) {}
void NoClear(QVModuleWindow*) {}

constexpr SheetStatResultServices kDefaults{NoResultWindow, NoRefresh, NoClear};
SheetStatResultServices g_services = kDefaults;

// The setup byte that shows the linear regression as a+b·x.
constexpr uint32_t kSetupLinearSecondForm = 51;
constexpr int16_t kLinearRegression = 3;
constexpr int16_t kLinearSecondForm = 14;

}  // namespace

bool ShowSheetStatResults(uint16_t windowId, StatCalcSetup& results) {
  // The caller's record itself is changed, so it holds type 14 instead of 3 after the call, even
  // when no window opens.
  if (shell::GetSetupFlag(kSetupLinearSecondForm) == 1 && results.type == kLinearRegression)
    results.type = kLinearSecondForm;
  return g_services.showResults(windowId, results);
}

void SetSheetStatResultServices(const SheetStatResultServices* services) {
  // Starting again from the defaults keeps hooks of an earlier installation from surviving a table
  // that leaves them null.
  g_services = kDefaults;
  if (services == nullptr) return;
  if (services->showResults != nullptr) g_services.showResults = services->showResults;
  if (services->refreshResultWindow != nullptr) g_services.refreshResultWindow = services->refreshResultWindow;
  if (services->clearResultWindow != nullptr) g_services.clearResultWindow = services->clearResultWindow;
}

const SheetStatResultServices& SheetStatResultServicesTable() { return g_services; }
