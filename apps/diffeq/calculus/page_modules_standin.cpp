// Stand-in for the page modules of pages 2 and 3 (Deriv and D Trace), which
// are not built yet: each answers null, so that a page shows its graph view
// beside the Function page. The real modules replace this file.
#include "apps/diffeq/calculus/page_modules.h"

namespace diffcalc {

QVModuleWindow* CreateDerivativeModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*) { return nullptr; }

QVModuleWindow* CreateDerivativeTraceModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*, int32_t* code) {
  if (code != nullptr) *code = 0;
  return nullptr;
}

}  // namespace diffcalc
