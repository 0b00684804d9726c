// The kernel's local scopes are main memory's local levels.
#include "algebra/core/variables/local_scopes.h"

#include "storage/memory/local_levels.h"

int32_t McsOpenLocalScope(uint32_t* depth) { return LocalPush(nullptr, depth); }

void McsReleaseLocalScope() { LocalPop(0); }

uint32_t McsLocalScopeDepth() { return LocalLevel(); }
