// The opcodes the calculus code names, from the kernel's one opcode table.
// The table is included inside the namespace calc_op because the core's
// node.h still declares a few leaf opcodes under the same names; calculus
// code writes calc_op::kOpDiff, calc_op::kOpPower and so on.
#pragma once

#include <cstdint>

namespace calc_op {
#include "algebra/core/generated/opcode_names.h"
}  // namespace calc_op
