// Stand-in for main memory's local folders, until they arrive: only the
// depth is counted (no folder is created and nothing is stored in it).
#include "algebra/core/variables/local_scopes.h"

namespace {
uint32_t g_depth = 0;
}

int32_t McsOpenLocalScope(uint32_t* depth) {
  if (g_depth >= kCasMaxLocalScopes) return 112;
  *depth = g_depth++;
  return 0;
}

void McsReleaseLocalScope() {
  if (g_depth > 0) --g_depth;
}

uint32_t McsLocalScopeDepth() { return g_depth; }
