// Rewriting between trigonometric (and hyperbolic) functions and powers of
// e: the commands trigToExp (69) and expToTrig (68) and the primitives that
// tExpand, tCollect, the simplifier, the solver and the calculus call on
// single nodes or whole trees. Results are often built unevaluated and
// marked changed (flag kCasReplaced); the tree-level operations end with
// CasReevaluateChanged. Every operation consumes its tree unless it says
// otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/trigonometry/trig_to_exp.h"

// The handlers of trigToExp and expToTrig (command node consumed).
CasNode* CasEvalTrigToExp(CasNode* node);
CasNode* CasEvalExpToTrig(CasNode* node);

// The shell the four trigonometric rewriting commands share: lists and
// matrices element by element, relations side by side, strings and truth
// values 43, a result word passed up. 1 when *slot now holds the answer.
int CasScreenTrigCommand(CasNode** slot);

// One sin, cos (always), tan (withTan), sinh, cosh (withHyperbolic) or tanh
// (both flags) node written with powers of e and marked changed; any other
// node is returned unchanged.
CasNode* CasTrigNodeToExp(CasNode* node, uint32_t withTan, uint32_t withHyperbolic);
// CasTrigNodeToExp with both flags, bottom-up (no re-evaluation).
CasNode* CasTrigToExpArgs(CasNode* tree);

// One inverse trigonometric or hyperbolic function written with ln; the
// tree forms bottom-up, CasInverseTrigToLogTree ending with the
// re-evaluation of the changed nodes.
CasNode* CasInverseTrigNodeToLog(CasNode* node);
CasNode* CasInverseTrigToLogArgs(CasNode* tree);
CasNode* CasInverseTrigToLogTree(CasNode* tree);

// sin and cos written with powers of e through products and powers (sums
// and other functions are not entered), products multiplied out and
// integer powers holding e expanded; the tree form re-evaluates.
CasNode* CasSinCosToExpExpand(CasNode* tree);
CasNode* CasSinCosToExpTree(CasNode* tree);

// e^(i·x), or e^(−i·x) with negate, for the node's (first) argument x, the
// exponent multiplied out; the word Undefined when x holds the unsigned
// infinity. The node is consumed.
CasNode* CasExpOfImaginary(CasNode* node, uint32_t negate);

// Powers of e split, bottom-up: e^(k·i·y) with an integer k other than ±1
// becomes (e^(±i·y))^|k|, e^(a + b + ...) the product e^a·e^b·...
// (unevaluated, so that the parts stay apart for CasExpNodeToTrig).
CasNode* CasSplitExponentials(CasNode* tree);

// The real and imaginary parts of an expression (consumed) by its
// structure: complex numbers, products led by a complex number, sums;
// anything else is taken as real.
void CasSplitRealImaginary(CasNode* expression, CasNode** real, CasNode** imaginary);

// A power e^(a + b·i) rewritten: (cos b + i·sin b)·(cosh a + sinh a) with
// hyperbolic, (cos b + i·sin b)·e^a without; a real exponent only with
// hyperbolic. Other nodes are returned unchanged.
CasNode* CasExpNodeToTrig(CasNode* node, uint32_t hyperbolic);
CasNode* CasExpToTrigHyperbolic(CasNode* tree);
CasNode* CasExpToTrigCircular(CasNode* tree);
// CasExpToTrigCircular with the changed nodes evaluated, repeated until the
// tree no longer changes: every e^(a + b·i) with b not 0 becomes
// (cos b + i·sin b)·e^a; real exponents stay.
CasNode* CasExpToTrigRewrite(CasNode* tree);
// The full expToTrig rewrite: powers of e with hyperbolic forms, every
// remaining e as sinh(1) + cosh(1), then re-evaluated.
CasNode* CasExpToTrigTree(CasNode* tree);

// cosh(x) + sinh(x), each evaluated, as a raw sum marked changed.
CasNode* CasCoshPlusSinh(CasNode* x);
// 1 after replacing the first e node of *slot by sinh(1) + cosh(1), else 0.
int CasReplaceFirstEuler(CasNode** slot);

// 1 for sin, cos and tan nodes (opcodes 21 to 23).
int CasIsSinCosTan(const CasNode* node);
