// Sign tests of the sign and argument functions.
#pragma once

#include "algebra/core/tree/node.h"

// 1 when the tree prints with a leading minus. The tree is only read.
int CasHasLeadingMinus(const CasNode* tree);
// The signum of a number (consumes x): -1, 0 or 1 for real numbers, the
// direction of a complex number.
CasNode* CasNumberSignum(CasNode* x);
// 1 when every term of the sum has a leading minus.
int CasAllTermsLeadingMinus(const CasNode* sum);
// (−1)·(negated x) for an integer, fraction, product or sum x with a
// leading minus (a sum is multiplied out by −1); other nodes come back
// unchanged. Consumes x.
CasNode* CasFactorOutMinusOne(CasNode* x);
// A complex number with zero real part becomes its imaginary part (also as
// an infinity's sign and as the first factor of a product); 1 when *slot
// changed.
int CasDropZeroRealPart(CasNode** slot);
// sin(u)^2 + cos(u)^2 = 1 in every sum of the tree, bottom up; changed sums
// are evaluated again. Consumes the tree.
CasNode* CasPythagoreanIdentity(CasNode* tree);
// 1 when the tree holds a complex number and no variable, string, const or
// constn. Only reads it.
int CasIsComplexConstant(const CasNode* tree);

// The handlers of signum (15) and arg (17), argument evaluated; consume the node.
CasNode* CasEvalSignum(CasNode* node);
CasNode* CasEvalArg(CasNode* node);
// 1 while the complex expansion that signum and arg call is running (they
// keep to their direct rules then).
uint32_t CasSignumExpansionActive();
// Every signum node of the tree passed through CasEvalSignum, and the
// changed tree evaluated again.
CasNode* CasEvaluateSignums(CasNode* tree);
