// The page switch's graph module: made for a page's kind, marked closing
// when the page goes, its dump registered with the application.
#include <cstdio>

#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/page_modules.h"
#include "framework/qv_main_frame.h"
#include "framework/window_dumps.h"
#include "plot/graphwindow/graph_window_dump.h"

namespace diffcalc {

QVModuleWindow* CreateGraphModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame, uint8_t kind,
                                  uint8_t notify, int32_t argument) {
  auto* module = new IADiffCalcGraphModule(rect, document, frame, kind, notify, static_cast<uint8_t>(argument));
  if (!module->IsComplete()) {
    delete module;
    return nullptr;
  }
  return module;
}

void SetGraphModuleClosing(QVModuleWindow* graph) {
  if (auto* module = dynamic_cast<IADiffCalcGraphModule*>(graph)) module->SetClosing();
}

bool DumpGraphModuleWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* window = frame != nullptr ? frame->FindWindowByKind(kGraphModuleKind) : nullptr;
  auto* module = dynamic_cast<IADiffCalcGraphModule*>(window);
  if (module == nullptr) return false;
  // On a page the page window's lines come first.
  QVModuleWindow* partner = frame->GetOtherWindow(module);
  if (partner != nullptr && partner->type_code != kGraphModuleKind) DumpWindowOfKind(partner->type_code, out);
  DumpGraphWindow(*module, out);
  DumpGraphModule(*module, out);
  return true;
}

void RegisterGraphModuleDump() { RegisterWindowDump(kGraphModuleKind, DumpGraphModuleWindow); }

}  // namespace diffcalc
