// Folder algebra/numbers/expressions: what the numbers layer answers about
// whole expressions — comparison and sign, the collection of variables,
// substitution in text, direct numeric evaluation of application trees with
// its binding table, and the arbitrary constants. Like every kernel folder
// it may call any other folder of the kernel (its libraries call each other
// both ways) and the number, storage and platform layers; it reaches the
// layers above the kernel only through hooks.
//
// The comparison and sign of expressions. Comparison answers: 0 equal, 1 the
// first operand greater, 2 the first less, 3 undecided. An order is proved
// only for expressions without variables: exactly when both are numbers,
// through a 15-digit approximation otherwise. Nothing is consumed unless
// stated.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

int CasCompareExpressions(const CasNode* a, const CasNode* b);
// For operands that are numbers or infinities; others go to CasCompareExpressions.
int CasCompareValues(const CasNode* a, const CasNode* b);
// 1 proved positive, 2 proved negative, else CasCompareExpressions(x, 0).
int CasSign(const CasNode* x);
// 1 when x is proved positive or compares equal to or above 0.
int CasIsNonNegative(const CasNode* x);
int CasCompareWithOne(const CasNode* x);
// CasCompareValues(|x|, 1).
int CasCompareMagnitudeWithOne(const CasNode* x);
// 1 after replacing *slot: a constant non-number by the absolute value of its
// approximation (an infinity by +infinity), a negative number by its
// absolute value; else 0 and the node unchanged.
int CasAbsForCompare(CasNode** slot);
// By approximated values with a 1e-6 cut-off; consumes a and b.
int CasCompareApprox(CasNode* a, CasNode* b, uint32_t absolute);
// The value as a signed 16-bit integer; raises 15 / 16 / 4 when impossible.
int16_t CasNodeToInt16(const CasNode* node);
int16_t CasNodeToInt16Domain(const CasNode* node);
int16_t CasNodeToInt16Memory(const CasNode* node);
// l = r and l ≠ r become the evaluated l + (-1)·r; lists and matrices
// element by element; anything else unchanged. Consumes node.
CasNode* CasEquationToDifference(CasNode* node);
// Exchanges the sides of a relation in place and mirrors its operator; a
// non-relation becomes the error word 43.
CasNode* CasSwapRelationSides(CasNode* relation);
int CasIntSign(int32_t v);
