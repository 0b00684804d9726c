// Fractions: expressions split into numerator and denominator, sums brought
// over a common denominator, and the combine (60), numerator (44) and
// denominator (45) commands. Trees are consumed unless stated; a
// denominator of 1 means there is none.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// While set (the default), split sums and products are cancelled by their gcd.
void CasSetCancellationFlag(uint32_t on);
uint32_t CasCancellationFlag();
// While set (the solver sets it), a power counts as a denominator only when
// its exponent is known negative.
void CasSetStrictDenominatorFlag(uint32_t on);
uint32_t CasStrictDenominatorFlag();

void CasSplitFraction(CasNode* e, CasNode** numerator, CasNode** denominator);
void CasSplitFractionCancelled(CasNode* e, CasNode** numerator, CasNode** denominator);
void CasCancelCommonFactor(CasNode** numerator, CasNode** denominator);
CasNode* CasGcdCofactorsReleased(CasNode** a, CasNode** b);
void CasSplitRational(CasNode* e, CasNode** numerator, CasNode** denominator);
void CasSplitSum(CasNode* sum, CasNode** numerator, CasNode** denominator);
void CasSplitIntegerPower(CasNode* power, CasNode** numerator, CasNode** denominator);
CasNode* CasToCommonDenominator(CasNode* e);
// n·d^(-1) of the split (cancelled) product, resp. of the split sum.
CasNode* CasProductOverCommonDenominator(CasNode* product);
CasNode* CasSumOverCommonDenominator(CasNode* sum);
// A complex number with a fraction part and no zero part as the product
// n·d^(-1), unevaluated and marked final; any other number unchanged.
CasNode* CasComplexOverCommonDenominator(CasNode* z);
// The arguments of a product or sum (the base of an integer power) combined
// and the node evaluated again, then over a common denominator and split;
// an error word gives (error word, 1).
void CasCombineAndSplit(CasNode* e, CasNode** numerator, CasNode** denominator);
// Appends the factor; a 1 is freed instead once the product holds two or more.
void CasAppendFactor(CasNode* factor, CasNode** product);
void CasNumeratorDenominator(CasNode* e, CasNode** numerator, CasNode** denominator);
CasNode* CasCombine(CasNode* e);
// 1 when a leading number is negative (the node is only read).
int CasHasNegativeLead(const CasNode* node);

// The handlers of combine (60), numerator (44) and denominator (45).
CasNode* CasEvalCombine(CasNode* node);
CasNode* CasEvalNumerator(CasNode* node);
CasNode* CasEvalDenominator(CasNode* node);
