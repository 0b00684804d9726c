/*
 * Keeps the live table in a function-local static, filled from the defaults on first use, so it is
 * ready however early it is called.
 */
#include "algebra/core/runtime/statistics_engine.h"

namespace {

StatisticsEngineHooks& Hooks() {
  static StatisticsEngineHooks hooks = StatEngineDefaults();
  return hooks;
}

}  // namespace

const StatisticsEngineHooks& StatEngine() { return Hooks(); }

void SetStatisticsEngineHooks(const StatisticsEngineHooks* hooks) {
  StatisticsEngineHooks& g_hooks = Hooks();
  // Starting from the defaults keeps entries of an earlier installation from surviving where the
  // new table has null.
  g_hooks = StatEngineDefaults();
  if (hooks == nullptr) return;
#define QV_TAKE_ENTRY(entry) \
  if (hooks->entry != nullptr) g_hooks.entry = hooks->entry;
  QV_STATISTICS_ENGINE_ENTRIES(QV_TAKE_ENTRY)
#undef QV_TAKE_ENTRY
}
