#include "framework/window_dumps.h"

#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_dialog.h"
#include "guikit/widgets/windows/peg_message_window.h"

namespace {

WindowDumpFn g_dumps[256] = {};
DialogDumpFn g_dialog_dumps[8] = {};

}  // namespace

void RegisterWindowDump(uint8_t kind, WindowDumpFn dump) { g_dumps[kind] = dump; }

bool DumpActiveWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || g_dumps[active->type_code] == nullptr) return false;
  return g_dumps[active->type_code](out);
}

void RegisterDialogDump(DialogDumpFn dump) {
  for (DialogDumpFn& slot : g_dialog_dumps) {
    if (slot == dump) return;
    if (slot == nullptr) {
      slot = dump;
      return;
    }
  }
}

bool DumpRegisteredDialog(PegThing* dialog, std::FILE* out) {
  for (DialogDumpFn dump : g_dialog_dumps)
    if (dump != nullptr && dump(dialog, out)) return true;
  return false;
}

bool FrameCoveredByPopup() {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* c = manager != nullptr ? manager->first_child : nullptr; c != nullptr; c = c->next) {
    if (dynamic_cast<QVMainFrame*>(c) != nullptr) return false;
    if (dynamic_cast<PegMessageWindow*>(c) != nullptr || dynamic_cast<PegDialog*>(c) != nullptr) return true;
  }
  return false;
}
