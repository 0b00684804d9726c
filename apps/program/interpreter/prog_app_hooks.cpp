#include "apps/program/interpreter/prog_app_hooks.h"

#include "apps/program/interpreter/prog_dispatch.h"

namespace prog {
namespace {

ProgTextOutFn g_textOut = nullptr;
GraphChangedNotifierFn g_graphNotifier = nullptr;
bool g_graphChanged = false;

}  // namespace

void SetProgTextOutHook(ProgTextOutFn hook) { g_textOut = hook; }
void SetGraphChangedNotifier(GraphChangedNotifierFn notifier) { g_graphNotifier = notifier; }

uint16_t OpenProgTextOut(const char* folder, const char* name) {
  return g_textOut != nullptr ? g_textOut(folder, name) : 0;
}

bool& GraphChangedFlag() { return g_graphChanged; }

void ProgNotifyGraphChanged() {
  if (!g_graphChanged) return;
  if (g_graphNotifier != nullptr) g_graphNotifier();
  g_graphChanged = false;
}

}  // namespace prog
