// The hyperbolic functions sinh, cosh and tanh of the algebra kernel and
// their inverses sinh⁻¹, cosh⁻¹ and tanh⁻¹. They follow the circular
// functions: compositions with the inverses, imaginary arguments (which
// turn them into circular ones and back), infinities, decimals, complex
// arguments through the complex-number layer, symmetry, and for the
// inverses the undoing of f(u) of a numeric u into the principal range
// and the real domain ("Non-Real in Calc" outside Complex mode).
#pragma once

#include "algebra/core/tree/node.h"

// Handlers of opcodes 27 to 32, argument evaluated; each consumes its node.
CasNode* CasEvalSinh(CasNode* node);
CasNode* CasEvalCosh(CasNode* node);
CasNode* CasEvalTanh(CasNode* node);
CasNode* CasEvalArsinh(CasNode* node);
CasNode* CasEvalArcosh(CasNode* node);
CasNode* CasEvalArtanh(CasNode* node);

// The numeric functions of a decimal node, its 12 bytes replaced in place
// (a failing status frees it and gives the result word of that status).
CasNode* CasSinhOfReal(CasNode* real);
CasNode* CasCoshOfReal(CasNode* real);
CasNode* CasTanhOfReal(CasNode* real);
CasNode* CasArsinhOfReal(CasNode* real);
// cosh⁻¹ and tanh⁻¹ of a node whose argument is a decimal: below 1
// (magnitude above 1) the complex value a + b·i; tanh⁻¹ of a decimal that
// rounds to ±1 at 11 digits is the infinity of its sign.
CasNode* CasArcoshOfReal(CasNode* node);
CasNode* CasArtanhOfReal(CasNode* node);
