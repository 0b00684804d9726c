// The D Trace page's text form for `dump` (window kind 196): the page line
// every page shares, then the table window's lines (`table 196 …`, `header`,
// one `row I X|…` a shown row, `value`, `title`) and `curveset B` (bit 0 f,
// bit 1 f', bit 2 f'').
#include <cstdio>

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_module.h"
#include "framework/window_dumps.h"

namespace diffcalc {

bool DumpDerivativeTraceModule(std::FILE* out) {
  IADiffCalcDerivativeTraceModule* module = FindDerivativeTraceModule();
  if (module == nullptr || PopupCoversFrame() || module->Notebook() == nullptr) return false;
  DumpPageLine(*module->Notebook(), out);
  module->Dump(out);
  std::fprintf(out, "curveset %u\n", static_cast<unsigned>(module->CurveSet()));
  return true;
}

}  // namespace diffcalc
