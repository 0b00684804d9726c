// Small questions asked of single nodes: is it the integer 0, 1 or -1, one
// half, an infinity, an imaginary number. Nodes are only read (except
// CasIsRealRoundedOne, which may round the decimal it accepts); a missing
// node answers 0.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

int CasIsIntegerEqual(const CasNode* node, uint32_t k);     // integer k, k below 256
int CasIsNegIntegerEqual(const CasNode* node, uint32_t k);  // integer -k
int CasIsZero(const CasNode* node);      // integer or decimal 0
int CasIsOne(const CasNode* node);       // integer or decimal 1
int CasIsMinusOne(const CasNode* node);  // integer or decimal -1
int CasIsRealZero(const CasNode* node);
int CasIsRealOne(const CasNode* node);
// A decimal that equals 1 after rounding to 11 significant digits; the node
// then holds the rounded value.
int CasIsRealRoundedOne(CasNode* node);
int CasIsOneHalf(const CasNode* node);       // decimal 0.5 or the fraction 1/2
int CasIsMinusOneHalf(const CasNode* node);  // decimal -0.5 or the fraction -1/2
int CasIsPureImaginary(const CasNode* node);
int CasIsImaginaryUnit(const CasNode* node);
int CasIsUnsignedInfinity(const CasNode* node);
int CasIsPlusInfinity(const CasNode* node);
int CasIsMinusInfinity(const CasNode* node);
int CasIsSignedInfinity(const CasNode* node);
// Only in Assistant mode: the evaluated copy is the unsigned infinity.
int CasIsUnsignedInfinityValue(const CasNode* node);
// The tree holds the unsigned infinity, a result word or an Undefined node.
int CasHasUndefinedPart(const CasNode* tree);
// The node carries the constant flag and approximates to a decimal.
int CasIsConstantDecimalValue(const CasNode* node);
// -1 for a missing node, 1 for a non-integer or a negative integer, else the
// sign of n - k (k >= 0).
int CasCompareWithSmallInt(const CasNode* node, int32_t k);
