// Stand-in for the graph module and the three page modules of pages 1 to 3,
// which are not built yet: each answers null, so that a page shows its tab
// with no window. The real modules replace this file.
#include "apps/diffeq/calculus/page_modules.h"

namespace diffcalc {

QVModuleWindow* CreateGraphModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*, uint8_t, uint8_t, int32_t) {
  return nullptr;
}

void SetGraphModuleClosing(QVModuleWindow*) {}

QVModuleWindow* CreateTangentModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*) { return nullptr; }

QVModuleWindow* CreateDerivativeModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*) { return nullptr; }

QVModuleWindow* CreateDerivativeTraceModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*, int32_t* code) {
  if (code != nullptr) *code = 0;
  return nullptr;
}

}  // namespace diffcalc
