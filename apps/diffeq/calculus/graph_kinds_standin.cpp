// Stand-in for the hooks of the derivative-trace graph (kind 3 of the graph
// module), which its page issue brings: it carries its page's toolbar, kept
// in step with the page window's, and otherwise the plain graph window's
// menu and handling; its refresh plots f and f' and the cursor pad. Kinds 1
// and 2, the tangent and the derivative graphs, are real (tangent/, deriv/).
// The real kind hooks replace this file.
#include <new>

#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/draw_bracket.h"
#include "guikit/core/peg_message.h"

namespace diffcalc {

namespace {

void RefreshKind(IADiffCalcGraphModule* module, const PegMessage&) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return;
  int32_t code = 0;
  {
    DrawBracket bracket(module);
    tool->ClearGraphs();
    tool->AddFunctionGraph(0);
    tool->AddDerivativeGraph();
    module->SetDisplayBits(3);
    tool->ResetTraceStep();
    code = tool->Replot(false);
    module->DrawCursorPad(kPadNoKey);
    module->Invalidate();
    module->Draw();
  }
  if (code != 0 && code != -1) ReportErrorAndClosePage(code);
}

int16_t Command(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  // A synchronisation this view posted to its partner and that came back
  // through a window that passes commands on to the frame: already done.
  const bool toolbarCommand = IsGraphToolCommand(command) || (command >= 3313 && command <= 3315);
  if (toolbarCommand && message.source == module) return 0;
  if (command == 3313 || command == 3314 || command == 3315) {
    if (module->derivativeTraceToolbar != nullptr) module->derivativeTraceToolbar->OnCurveSetCommand(message, module);
    return 0;
  }
  if (IsGraphToolCommand(command)) {
    if (module->derivativeTraceToolbar != nullptr) module->derivativeTraceToolbar->OnGraphToolCommand(message, module);
    // The view keeps its trace: the tool choice only shows in the toolbars.
    if (command == 3008) return 0;
  }
  return static_cast<int16_t>(module->GraphHandle(message));
}

int16_t Key(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t key = message.iData;
  const bool pad = key == 13 || (key >= 606 && key <= 609);
  if (pad) {
    module->DrawCursorPad(key);
    return 0;
  }
  return static_cast<int16_t>(module->GraphHandle(message));
}

}  // namespace

void ApplyPageKind(IADiffCalcGraphModule* module) {
  if (module->Kind() == 1) {
    ApplyTangentKind(module);
    return;
  }
  if (module->Kind() == 2) {
    ApplyDerivativeKind(module);
    return;
  }
  ApplyPlainKind(module);
  IADiffCalcGraphModule::Hooks& hooks = module->KindHooks();
  module->derivativeTraceToolbar.reset(new (std::nothrow) DerivativeTraceToolbar);
  hooks.toolbarFill = [](IADiffCalcGraphModule* m) {
    if (m->derivativeTraceToolbar != nullptr) m->derivativeTraceToolbar->Fill(m->Toolbar());
  };
  hooks.menuUpdate = [](IADiffCalcGraphModule*) {};
  hooks.release = [](IADiffCalcGraphModule* m) { m->derivativeTraceToolbar.reset(); };
  hooks.refresh = RefreshKind;
  hooks.command = Command;
  hooks.key = Key;
}

}  // namespace diffcalc
