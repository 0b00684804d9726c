// Structural rules of the simplifier: powers of products and of sums in the
// exponent split, products flattened, absolute values and powers with equal
// exponents merged, a leading number distributed into a sum, quotients of
// factorials whose arguments differ by integers cancelled, and the step
// functions handed to their rules. Unless a comment says otherwise a rule
// works bottom-up, consumes its tree and rebuilds what it changes without
// evaluating it (rebuilt nodes are marked changed for CasReevaluateChanged).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// (f1·f2·...)^e: every factor known positive gets its own power, the rest
// stays in one power; in Real mode an even root of a negative rest is left.
CasNode* CasSplitPowerOfProduct(CasNode* tree);
// a^(b + c + ...) as the product a^b · a^c · ...
CasNode* CasSplitPowerOfSumExponent(CasNode* tree);
// Products inside products spliced into them.
CasNode* CasFlattenProducts(CasNode* tree);
// |u|^0 is 1, |u|^n with an even integer n is |u^n| evaluated.
CasNode* CasAbsPowers(CasNode* tree);
// The factors |a| and |a|^(-1) of a product gathered into one absolute value.
CasNode* CasMergeAbsFactors(CasNode* tree);
// Powers with equal exponents in a product merged into one power when one of
// the bases is known positive; the root form only for fraction exponents.
// The plain forms work on the node and the products among its arguments,
// the deep forms at every level.
CasNode* CasMergeEqualExponents(CasNode* tree);
CasNode* CasMergeEqualExponentsDeep(CasNode* tree);
CasNode* CasMergeRootFactors(CasNode* tree);
CasNode* CasMergeRootFactorsDeep(CasNode* tree);
// The parts of a power (only read): *exponent the exponent (a pointer into
// the power); for (c^f)^k with an integer k, *nested 1, *exponent f and
// *inner k; *notPositive 1 when the base counted is not known positive.
void CasPowerParts(const CasNode* power, const CasNode** exponent, int* nested, const CasNode** inner, int* notPositive);
// A number c leading a product that holds a sum starting with a number:
// c multiplied into that sum. 1 when the tree in *slot changed.
int CasDistributeCoefficients(CasNode** slot);
// 1 for a number, and for a sum, product or power of two or more arguments
// that are all numeric combinations (only read).
int CasIsNumericCombination(const CasNode* tree);
// 1 when a and b are numbers of one kind equal up to sign (only read).
int CasNumbersEqualUpToSign(const CasNode* a, const CasNode* b);
// Quotients and products of factorials whose arguments differ by integers
// written through the largest one.
CasNode* CasSimplifyFactorials(CasNode* tree);
// The delta and heaviside terms of a tree handed to their rules, the tree
// evaluated again.
CasNode* CasSimplifyDelta(CasNode* tree);
CasNode* CasSimplifyHeaviside(CasNode* tree);
