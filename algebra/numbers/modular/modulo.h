// The modulo of numeric and polynomial expressions, and the commands mod,
// int, intg and frac. One rule defines them all: the remainder takes the
// sign of the divisor, and an integer part is the dividend minus such a
// remainder. Every operation consumes the trees it is given.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// a mod b for numeric trees, with the sign of b; mod(0, b) = 0 and
// mod(a, 0) = a. Non-numeric operands give the result word 251, a quotient
// that cannot be brought to an integer the result word 15.
CasNode* CasModNumeric(CasNode* a, CasNode* b);
// a (holding variables) with its numeric coefficients reduced modulo the
// numeric b.
CasNode* CasModPolynomial(CasNode* a, CasNode* b);
// The remainder of a modulo b (both holding variables): a collected in b
// with the multiples of b dropped.
CasNode* CasModByExpression(CasNode* a, CasNode* b);
// 1 when a - b or a + b evaluates to 0 (neither consumed).
int CasIsPlusMinus(const CasNode* a, const CasNode* b);
// 1 when tree is a polynomial in its variables (with top set, a tree without
// variables is none). Only reads tree.
int CasIsPolynomialForm(const CasNode* tree, uint32_t top);
// An integer or real node as a signed 32-bit integer; raises 15 when it is
// out of range or any other node. Only reads node.
int32_t CasExponentToInt32(const CasNode* node);

// The integer part toward zero, the greatest integer not above x, and the
// fractional part with the sign of x, of a numeric x.
CasNode* CasTruncate(CasNode* x);
CasNode* CasFloor(CasNode* x);
CasNode* CasFracPart(CasNode* x);
// x (holding constn) itself when it is integer-valued, else the result word
// 18.
CasNode* CasCheckConstnInteger(CasNode* x);

// The handlers of mod, int, intg and frac (arguments evaluated).
CasNode* CasEvalMod(CasNode* node);
CasNode* CasEvalInt(CasNode* node);
CasNode* CasEvalIntg(CasNode* node);
CasNode* CasEvalFrac(CasNode* node);
