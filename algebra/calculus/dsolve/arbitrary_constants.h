// Folder algebra/calculus/dsolve: differential equations. Here: the
// arbitrary constants const(n) (opcode 97) and constn(n) (opcode 98), n from
// 1 to 256, and the counter that numbers the constants the kernel creates;
// the kernel reset sets it to 1 before every calculation.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of const and constn: the node itself for an integer 1 to 256
// (an integral decimal becomes that integer), error word 43 for an argument
// that is not a number, error word 16 for any other number.
CasNode* CasConstCommand(CasNode* node);

uint16_t CasGetConstantCounter();
void CasSetConstantCounter(uint16_t value);

// const(counter), const(counter + 1), const(counter + 2), marked final; a
// number above 256 is reduced by 256, a negative one gives result word 16.
CasNode* CasFirstConstant();
CasNode* CasSecondConstant();
CasNode* CasThirdConstant();
// const(k) by the same rule.
CasNode* CasConstantNode(int32_t k);
// After a solved equation of order k: the counter advanced by k, wrapping
// from 256 back to 1.
void CasAdvanceConstantCounter(uint16_t k);
