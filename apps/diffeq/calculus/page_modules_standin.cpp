// Stand-in for the page module of page 3 (D Trace), which is not built yet:
// it answers null, so that the page shows its graph view beside the Function
// page. The real module replaces this file.
#include "apps/diffeq/calculus/page_modules.h"

namespace diffcalc {

QVModuleWindow* CreateDerivativeTraceModule(const PegRect&, IADiffCalcDocument*, QVMainFrame*, int32_t* code) {
  if (code != nullptr) *code = 0;
  return nullptr;
}

}  // namespace diffcalc
