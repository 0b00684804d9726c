#include "framework/window_dumps.h"

#include "framework/qv_main_frame.h"

namespace {

WindowDumpFn g_dumps[256] = {};

}  // namespace

void RegisterWindowDump(uint8_t kind, WindowDumpFn dump) { g_dumps[kind] = dump; }

bool DumpActiveWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || g_dumps[active->type_code] == nullptr) return false;
  return g_dumps[active->type_code](out);
}
