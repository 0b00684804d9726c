// The factorial operator n! (opcode 33).
#pragma once

#include <functional>

#include "algebra/core/tree/node.h"

// The handler of the factorial: exact n! up to 298, decimal n! below 450
// while the calculation approximates, every other factorial unevaluated.
// Consumes node.
CasNode* CasFactorial(CasNode* node);
// Every factorial of the tree whose argument is u + m, m an integer of
// magnitude below 16, written u!·(u + 1)···(u + m) for m > 0 and
// u!/(u·(u − 1)···(u + m + 1)) for m < 0; other factorials unchanged.
// Consumes the tree.
CasNode* CasExpandFactorialShift(CasNode* tree);
// The tree that stands for u! (u only read), or nullptr to leave the
// factorial as it is.
using CasFactorialBase = std::function<CasNode*(const CasNode* u)>;
// The walk behind CasExpandFactorialShift with the stand-for of u! chosen by
// the caller (the sums put a working variable there, so that the evaluator
// cannot fold the factors back into a factorial). *tooLarge (when given) is
// set when a factorial was left because its shift is 16 or more in size or
// base gave nothing. Consumes t.
CasNode* CasShiftFactorials(CasNode* t, const CasFactorialBase& base, bool* tooLarge);
