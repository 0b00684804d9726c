// The operator nodes the kernel makes without arguments. Every other
// operator node has at least one, and the handlers, the printer and the
// tree walks take its first argument without looking; a stored image with
// such a node of count 0 is damaged.
#pragma once

#include <cstdint>

#include "algebra/core/tree/opcodes.h"

// The commands the parser makes with count 0 when they are typed without
// arguments: rand() and the Assistant's apply, select, move, cursor, insert
// and completeSqr.
inline constexpr bool CasTakesNoArguments(uint8_t op) {
  return op == kOpRand || op == kOpApply || op == kOpSelect || (op >= kOpMove && op <= kOpCompleteSqr);
}

// 1 when a node of op may have count 0 as the kernel makes it: the commands
// above and the empty-list command, the words ans and done as typed, the
// empty list and matrix (and matrix row), the bare imaginary unit (which
// the searches for complex values look for), the result nodes of results
// and of their display form (Identity, No Solution, Overflow, Undefined,
// FALSE, TRUE, done) and the failure marker of the kernel's own methods.
inline constexpr bool CasMayHaveNoArguments(uint8_t op) {
  switch (op) {
    case kOpList:
    case kOpMatrix:
    case kOpImaginaryUnit:
    case kOpAns:
    case kOpIdentity:
    case kOpNoSolution:
    case kOpOverflowNode:
    case kOpUndefined:
    case kOpMarker:
    case kOpFalse:
    case kOpTrue:
    case kOpDone:
    case kOpEmptyListCommand: return true;
    default: return CasTakesNoArguments(op);
  }
}
