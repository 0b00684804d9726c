/*
 * Counts open levels in one shared counter, tested before it grows: with 32 open, the next entry
 * raises uncounted.
 */
#include "algebra/core/runtime/layer_nesting.h"

#include "algebra/core/runtime/error_trap.h"

namespace {
uint32_t g_levels = 0;
}  // namespace

uint32_t CasLayerNestingDepth() { return g_levels; }

CasLayerNesting::CasLayerNesting() {
  if (g_levels >= kCasMaxLayerNesting) CasRaiseError(kCasErrInsufficientMemory);
  ++g_levels;
}

CasLayerNesting::~CasLayerNesting() { --g_levels; }
