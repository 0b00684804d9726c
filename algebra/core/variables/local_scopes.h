// The local folders "@LOCAL1" to "@LOCAL40" that user-function calls and
// Program subroutines open while they run.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasMaxLocalScopes = 40;

// Opens the next scope (main memory's LocalPush): 0 with *depth the depth
// before the opening (0 for the first), or 112 when 40 are open.
int32_t McsOpenLocalScope(uint32_t* depth);
// Releases the newest scope and empties its folder (nothing when none is
// open).
void McsReleaseLocalScope();
uint32_t McsLocalScopeDepth();
