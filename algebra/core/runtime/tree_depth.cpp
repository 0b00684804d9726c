#include "algebra/core/runtime/tree_depth.h"

#include "algebra/core/runtime/error_trap.h"

namespace {
uint32_t g_depth = 0;
}  // namespace

uint32_t CasTreeDepth() { return g_depth; }

CasDepthGuard::CasDepthGuard() {
  if (g_depth >= kCasMaxTreeDepth) CasRaiseError(kCasErrInsufficientMemory);
  ++g_depth;
}

CasDepthGuard::~CasDepthGuard() { --g_depth; }
