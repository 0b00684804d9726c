// The Deriv page's text form for `dump` (window kind 197): the page line
// every page shares, then the table window's lines (`table 197 …`, `header`,
// one `row I X|Y` a shown row, `value`, `title`).
#include <cstdio>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_module.h"
#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "framework/window_dumps.h"

namespace diffcalc {

bool DumpDerivativeModule(std::FILE* out) {
  IADiffCalcDerivativeModule* module = FindDerivativeModule();
  if (module == nullptr || PopupCoversFrame() || module->Notebook() == nullptr) return false;
  DumpPageLine(*module->Notebook(), out);
  module->Dump(out);
  return true;
}

}  // namespace diffcalc
