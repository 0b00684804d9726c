/*
 * Supplies the out-of-line parts of the depth guard: counter access and raise.
 */
#include "algebra/core/runtime/tree_depth.h"

#include "algebra/core/runtime/error_trap.h"

uint32_t CasTreeDepth() { return g_casGuardedLevels; }

void CasRaiseTreeTooDeep() { CasRaiseError(kCasErrInsufficientMemory); }
