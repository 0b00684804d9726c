// tExpand (64) and tCollect (63): the addition theorems applied forwards
// and backwards, both through the exponential form of trig_exp_forms.h
// (sin and cos as powers of e, the exponentials split or multiplied
// together, and written back as cos and sin); tan of a sum or an integer
// multiple has its own formulas. The solver, the solution checks and the
// simplifier call the tree-level operations. Every operation consumes its
// tree.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers (command node consumed).
CasNode* CasEvalTExpand(CasNode* node);
CasNode* CasEvalTCollect(CasNode* node);

// The expansion of a whole tree: in expansion mode 2, complex numbers and
// infinities hidden for the duration, the result evaluated.
CasNode* CasTExpandTree(CasNode* tree);
CasNode* CasTExpandTreeAssistant(CasNode* tree);
// The expansion rewrite of one tree (sin, cos and tan of sums and
// multiples; other nodes have their arguments expanded).
CasNode* CasTrigExpandNode(CasNode* tree);
CasNode* CasTrigExpandNodeAssistant(CasNode* tree);
// tan(u1 + ... + un) as (e1 − e3 + ...)/(1 − e2 + e4 − ...) in the
// elementary symmetric sums of the tan(ui).
CasNode* CasTanOfSum(CasNode* node);
// tan(n·y) for an integer n with |n| at most 32767 by the multiple-angle
// formula (a negative n as −tan(|n|·y)); other nodes unchanged.
CasNode* CasTanOfMultiple(CasNode* node);
// The raw sum, over every choice of k arguments of node from index start
// on, of their product (1 for k = 0). The node is only read.
CasNode* CasElementarySymmetricSum(const CasNode* node, uint32_t start, uint32_t k);

// The collection of a whole tree (the Alt form with the alternative node
// rewrite), and the Assistant-mode collection.
CasNode* CasTCollectTree(CasNode* tree);
CasNode* CasTCollectTreeAlt(CasNode* tree);
CasNode* CasTCollectTreeAssistant(CasNode* tree);
CasNode* CasTrigCollectNode(CasNode* tree);
CasNode* CasTrigCollectNodeAlt(CasNode* tree);
// One product or power of sines and cosines collected through exponentials.
CasNode* CasTrigCollectViaExp(CasNode* tree);
// Products split into numerator and denominator and multiplied out, integer
// powers of sums holding e expanded; bottom-up.
CasNode* CasExpandExpProducts(CasNode* tree);
// 1 when a sum, product or integer power holds sin, cos or tan at its top
// levels. The tree is only read.
int CasHasTrigFactor(const CasNode* tree);

// Complex numbers a + b·i written a + marker(b) (the marker a unary node of
// opcode 10) and infinities wrapped in held nodes, so that the rewrites
// take them as real atoms; Restore undoes both.
CasNode* CasHideComplexAndInfinity(CasNode* tree);
CasNode* CasRestoreComplexAndInfinity(CasNode* tree);
// Assistant mode: π inside the arguments of sin, cos, tan, sinh, cosh and
// tanh replaced by the variable "0" (and back), so that it is not evaluated.
CasNode* CasProtectPiInTrig(CasNode* tree);
CasNode* CasRestorePiInTrig(CasNode* tree);

// Clears the flag that tells CasTrigCollectNode that tCollect is running
// (the kernel reset clears it too).
void CasClearTrigCollectFlag();
