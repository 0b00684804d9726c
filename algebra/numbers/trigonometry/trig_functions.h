// Folder algebra/numbers/trigonometry: sin, cos and tan with the reductions
// they share, sin⁻¹, cos⁻¹ and tan⁻¹, the hyperbolic functions and their
// inverses, trigToExp and expToTrig, tExpand and tCollect, angle marks and
// coordinate conversions, and dms/toDMS. Like every kernel folder it may
// call any other folder of the kernel (its libraries call each other both
// ways) and the number, storage and platform layers; it reaches the layers
// above the kernel only through hooks.
//
// The trigonometric functions sin, cos and tan of the algebra kernel, and
// the reductions they share with the inverse and hyperbolic functions.
// Angles are radians: the evaluation drivers convert arguments from the
// angle unit before the handlers run.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers of sin (21), cos (22) and tan (23), argument evaluated;
// each consumes its node. Rational multiples of π with denominators 1, 2,
// 3, 4, 5, 6, 8, 10 and 12 give exact values, a sum holding a multiple of
// π/2 is shifted (not in Assistant mode), whole periods of constn are
// dropped, compositions with the inverses collapse, imaginary arguments
// turn hyperbolic, decimal arguments are evaluated, and signs are pulled
// out by symmetry; what no rule covers stays f(x).
CasNode* CasEvalSin(CasNode* node);
CasNode* CasEvalCos(CasNode* node);
CasNode* CasEvalTan(CasNode* node);

// 1 when *angle is 0, π or a rational multiple c·π, after reducing it in
// place into (−π, π] (an integer multiple becomes 0 or π, a fraction's
// numerator is brought strictly between −q and q); 0 otherwise, *angle
// untouched. A numerator in a special state is never reduced.
int CasReducePiMultiple(CasNode** angle);
// CasReducePiMultiple on the node's (first) argument.
int CasReduceArgumentPiMultiple(CasNode* node);
// The exact sine (tangent) of the reduced angle that is the node's argument,
// the node freed; the node itself when the angle is not in the table. The
// node's own opcode is not looked at.
CasNode* CasSinExactValue(CasNode* node);
CasNode* CasTanExactValue(CasNode* node);

// The class of a term of a sum with respect to multiples of π/2.
enum class CasPiTermClass : uint8_t { kNone, kZero, kPi, kHalfPi, kMinusHalfPi };
// The class of *term; a product c·π is reduced in place first, and
// *reduced is set when that changed it.
CasPiTermClass CasClassifyPiTerm(uint32_t* reduced, CasNode** term);
// The class of the first term of the sum *sum that has one, with that term
// removed (a sum left with one term gives way to it); kNone and the sum (its
// multiples of π reduced) when no term has a class.
CasPiTermClass CasExtractPiTerm(CasNode** sum);

// sin, cos or tan whose argument is a·n + b, n the constn of lowest index:
// a whole number of periods a·n dropped (sin(k·π·n) = 0 as well); any other
// node is returned untouched. Consumes and returns the node.
CasNode* CasDropConstnPeriods(CasNode* node);

// f(−u) rewritten −f(u) for an odd function f (sin, tan and the odd
// inverse and hyperbolic functions), or f(u) for an even one (cos, cosh,
// abs), the node evaluated again; 1 when *node was rewritten.
int CasApplyOddSymmetry(CasNode** node);
int CasApplyEvenSymmetry(CasNode** node);

// The numeric functions of a decimal node (its 12 bytes replaced in place);
// a failure frees the node and gives the result word of its status (the
// tangent's Undefined becomes the unsigned infinity).
CasNode* CasSinOfReal(CasNode* real);
CasNode* CasCosOfReal(CasNode* real);
CasNode* CasTanOfReal(CasNode* real);

// A complex number with a decimal real part, or a symbolic complex pair:
// the arguments the elementary functions hand to the complex layer.
int CasIsDecimalComplex(const CasNode* x);

// sin, cos and tan of the complex argument a + b·i of the node (a complex
// number or a symbolic complex pair): a complex number when both parts are
// numbers (in decimals when one is a decimal), else the symbolic pair of
// the parts. Any other node is evaluated normally. Consume the node.
CasNode* CasComplexSin(CasNode* node);
CasNode* CasComplexCos(CasNode* node);
CasNode* CasComplexTan(CasNode* node);
