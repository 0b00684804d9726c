/*
 * Answers window queries through one file-wide function pointer; while none is installed, every
 * query gives false.
 */
#include "plot/fieldgraph/field_graph_windows.h"

namespace {

FieldGraphWindowTest g_test = nullptr;

}  // namespace

void SetFieldGraphWindowTest(FieldGraphWindowTest test) { g_test = test; }

bool IsFieldGraphWindow(const QVModuleWindow* window) {
  return window != nullptr && g_test != nullptr && g_test(window);
}
