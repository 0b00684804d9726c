// The inverse trigonometric functions sin⁻¹, cos⁻¹ and tan⁻¹ of the algebra
// kernel and the angle reductions they use. Results are in radians.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

// Handlers of opcodes 24, 25 and 26, argument evaluated; each consumes its
// node. Exact angles for the table arguments, f⁻¹(f(u)) of a numeric u
// reduced into the principal range, the real domain [−1, 1] enforced with
// "Non-Real in Calc" outside Complex mode, decimals evaluated, imaginary
// arguments turned hyperbolic; what no rule covers stays f⁻¹(x).
CasNode* CasEvalArcsin(CasNode* node);
CasNode* CasEvalArccos(CasNode* node);
CasNode* CasEvalArctan(CasNode* node);

// A real angle (consumed) reduced to one with the same sine in [−π/2, π/2],
// the same cosine in [0, π], or the same tangent in (−π/2, π/2]. *flipped
// tells whether the reduction reflected the angle. An angle without a
// numeric value comes back unchanged.
CasNode* CasReduceForArcsin(CasNode* angle, uint32_t* flipped);
CasNode* CasReduceForArccos(CasNode* angle, uint32_t* flipped);
CasNode* CasReduceForArctan(CasNode* angle);
// 1 when the real angle has a numeric value below 10^12·π in magnitude, so
// that the reductions count whole periods exactly; the undoing rules leave
// f⁻¹(f(u)) alone otherwise. Only reads the angle.
int CasAngleReducible(const CasNode* angle);

// 1 after replacing *node by the arcsin of its argument from the table of
// exact values, else 0 (the node untouched, its opcode not looked at).
int CasArcsinExactValue(CasNode** node);

// The numeric routine applied to a decimal node in place; a failing status
// frees the node and gives the result word of that status.
CasNode* CasRealFunctionInPlace(CasNode* real, OBCD* (*routine)(OBCD*, OBCD, uint32_t*));

// The numeric inverse functions of a node whose argument is a decimal real.
CasNode* CasArcsinOfReal(CasNode* node);
CasNode* CasArccosOfReal(CasNode* node);
CasNode* CasArctanOfReal(CasNode* real);

// Shared with the hyperbolic inverses.
//
// The product of exactly two factors sin(u)⁻¹·cos(u), sin(u)·cos(u)⁻¹,
// sin(u)·tan(u)⁻¹, cos(u)·tan(u) (and the same with sinh, cosh, tanh)
// rewritten, unevaluated, as tan(u)⁻¹, tan(u), cos(u) or sin(u); a product
// led by a power whose exponent is not −1 brought to a common denominator
// when that is free of variables and differs. *changed is 1 when a rewrite
// happened (the product is then consumed), else the product comes back.
CasNode* CasRecognizeTrigQuotient(CasNode* product, uint32_t* changed);
// A product argument of the unary node rewritten by CasRecognizeTrigQuotient
// in place; true when it changed (the caller evaluates the node again).
bool CasReplaceTrigQuotientArg(CasNode* node);
// For f(x) (f the node's opcode: sin⁻¹, cos⁻¹ or tanh⁻¹) whose argument
// holds one constn and no variable and is linear in it: the constn set to
// the one integer that keeps x inside [−1, 1] and f applied again (answer
// 1, *node replaced; also when a solve answered a result word, which then
// replaces it), 0 when no integer does, 2 when nothing was done.
int CasFixConstnInDomain(CasNode** node);
// c·(a + b·q^(1/2)) with c, a, b, q rational (b may be absent) multiplied
// out to c·a + c·b·q^(1/2); anything else comes back. Consumes x.
CasNode* CasDistributeOverSurd(CasNode* x);
// CasTreesEqual(a, b) with b freed.
int CasTreesEqualFreeSecond(const CasNode* a, CasNode* b);
