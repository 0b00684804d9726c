// The inverse trigonometric functions sin⁻¹, cos⁻¹ and tan⁻¹ of the algebra
// kernel and the angle reductions they use. Results are in radians.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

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

// 1 after replacing *node by the arcsin of its argument from the table of
// exact values, else 0 (the node untouched, its opcode not looked at).
int CasArcsinExactValue(CasNode** node);

// The numeric inverse functions of a node whose argument is a decimal real.
CasNode* CasArcsinOfReal(CasNode* node);
CasNode* CasArccosOfReal(CasNode* node);
CasNode* CasArctanOfReal(CasNode* real);
