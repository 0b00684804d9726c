// The Tangent page's text form for `dump` (window kind 198): the page and
// status lines every page shares, the three buttons' entries, the eight
// boxes and the box whose field has the input focus.
#include <cstdio>

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/fields/diffcalc_value_field.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_module.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "mathml/unicode_converter.h"

namespace diffcalc {

// Gives false with nothing written unless the Tangent module is found, no popup covers the frame
// and the notebook exists; these tests come before the first output. A null window and a window of
// another class both end as a null module, since dynamic_cast gives null for each.
bool DumpTangentModule(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kTangentModuleKind) : nullptr;
  auto* module = dynamic_cast<IADiffCalcTangentModule*>(window);
  if (module == nullptr || PopupCoversFrame() || module->Notebook() == nullptr) return false;
  DumpPageLine(*module->Notebook(), out);
  DumpStatusLine(module, out);
  // The toolbar's line and the boxes' lines are left out separately when their object is missing,
  // and the dump still counts as done.
  if (const TangentToolbar* bar = module->Controller())
    std::fprintf(out, "tangent mode=%d active=%d tangent=%d\n", bar->GetPointMode(), bar->GetActivePoint(),
                 bar->GetTangentVisibility());
  if (IADiffCalcTangentWindow* panel = module->TangentWindow()) {
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
    // Stays -1 when there is no focus or it is on something other than a box's field, so the focus
    // line is written either way.
    int focused = -1;
    for (int i = 0; i < kTangentBoxCount; ++i) {
      if (focus != nullptr && panel->Box(i)->GetField() == focus) focused = i;
      const bool readOnly = panel->Box(i)->GetField()->IsReadOnly();
      std::fprintf(out, "value %d %s %s\n", i, readOnly ? "ro" : "rw",
                   Utf8FromCalcTextEscaped(panel->BoxText(i).c_str()).c_str());
    }
    std::fprintf(out, "focus %d\n", focused);
  }
  return true;
}

}  // namespace diffcalc
