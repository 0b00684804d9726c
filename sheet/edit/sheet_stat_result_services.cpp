#include "sheet/edit/sheet_stat_result_services.h"

namespace {

bool NoResultWindow(uint16_t, const StatCalcSetup&) { return false; }
void NoRefresh(QVModuleWindow*) {}

constexpr SheetStatResultServices kDefaults{NoResultWindow, NoRefresh};
SheetStatResultServices g_services = kDefaults;

}  // namespace

void SetSheetStatResultServices(const SheetStatResultServices* services) {
  g_services = kDefaults;
  if (services == nullptr) return;
  if (services->showResults != nullptr) g_services.showResults = services->showResults;
  if (services->refreshResultWindow != nullptr) g_services.refreshResultWindow = services->refreshResultWindow;
}

const SheetStatResultServices& SheetStatResultServicesTable() { return g_services; }
