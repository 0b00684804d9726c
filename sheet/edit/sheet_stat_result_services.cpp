#include "sheet/edit/sheet_stat_result_services.h"

namespace {

bool NoResultWindow(uint16_t, const StatCalcSetup&) { return false; }
void NoRefresh(QVModuleWindow*) {}
void NoClear(QVModuleWindow*) {}

constexpr SheetStatResultServices kDefaults{NoResultWindow, NoRefresh, NoClear};
SheetStatResultServices g_services = kDefaults;

}  // namespace

void SetSheetStatResultServices(const SheetStatResultServices* services) {
  g_services = kDefaults;
  if (services == nullptr) return;
  if (services->showResults != nullptr) g_services.showResults = services->showResults;
  if (services->refreshResultWindow != nullptr) g_services.refreshResultWindow = services->refreshResultWindow;
  if (services->clearResultWindow != nullptr) g_services.clearResultWindow = services->clearResultWindow;
}

const SheetStatResultServices& SheetStatResultServicesTable() { return g_services; }
