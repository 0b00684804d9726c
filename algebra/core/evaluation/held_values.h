// Held values (opcode 89) that a rewrite pass wrapped around occurrences it
// decided to leave alone, and their release when the pass ends.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Replaces, in place, the first held value whose argument has opcode op by
// that argument; 1 when one was found. Depth first, the node before its
// arguments; leaves, nodes without arguments, other held values, the binding
// commands (diff, integral, lim, taylor, sum and product signs, with) and
// the grouping nodes 90 to 92 are not entered.
uint32_t CasUnholdOpcode(CasNode** slot, uint8_t op);
// The same for a held ln or log.
uint32_t CasUnholdLogarithm(CasNode** slot);
// 1 for the binding commands and the held and grouping nodes 89 to 92.
int CasIsBindingOrHeld(const CasNode* node);
