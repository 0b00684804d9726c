// Folder algebra/numbers/exact: exact and approximate numbers — the
// arithmetic of integers, fractions, decimals and complex numbers, exact
// powers and roots, approx and toFrac with the approximate form of
// expressions, the kernel's checked use of decimal values, logarithms and
// abs of numbers, number order, rounding (fRound, sRound) and proper
// fractions. Like every kernel folder it may call any other folder of the
// kernel (its libraries call each other both ways) and the number, storage
// and platform layers; it reaches the layers above the kernel only through
// hooks.
//
// Exact number arithmetic on numeric nodes: integers (1), fractions (5,
// reduced, denominator above 1), decimals (2) and complex numbers (6).
// Exact kinds stay exact; a product, or a sum of fractions, too large for
// the big integer falls back to decimals, an integer sum that overflows
// raises 15. Operations consume their operands (reusing them in place or
// freeing them); comparisons and sign tests only read them. A result word
// met among the operands absorbs the other operand.
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// Fractions.
CasNode* CasEvalFraction(CasNode* fraction);  // the handler of kOpFraction
CasNode* CasNewFraction(CasNode* numerator, CasNode* denominator);
// The node holding value (its count updated). Raises 15 for a value in the
// overflow state; another special state frees the node and gives word 251.
CasNode* CasSetIntegerValue(CasNode* node, BigInt* value);
// Copies of numerator and denominator (an integer n gives n and 1); the node is freed.
void CasSplitFractionValues(CasNode* number, BigInt** numerator, BigInt** denominator);
CasNode* CasIntegerToFraction(CasNode* integer);  // n/1, final; a conversion step only

// Conversions between the kinds.
CasNode* CasIntegerToReal(CasNode* integer);
CasNode* CasFractionToReal(CasNode* fraction);
// Integers and fractions become decimals; other nodes are returned as they are.
CasNode* CasNumberToReal(CasNode* number);
// (x, 0); the zero is a decimal zero for a decimal x. A complex number stays.
CasNode* CasToComplexNumber(CasNode* number);
// Converts the lower kind so that both slots hold numbers of one kind.
void CasCoerceNumbers(CasNode** a, CasNode** b);

// Sums and products; operands that are not numbers go to CasAdd / CasMul.
CasNode* CasAddNumbers(CasNode* a, CasNode* b);
CasNode* CasMultiplyNumbers(CasNode* a, CasNode* b);
CasNode* CasAddIntegers(CasNode* a, CasNode* b);
CasNode* CasAddFractions(CasNode* a, CasNode* b);
CasNode* CasAddReals(CasNode* a, CasNode* b);
CasNode* CasAddComplex(CasNode* a, CasNode* b);
CasNode* CasMultiplyIntegers(CasNode* a, CasNode* b);
CasNode* CasMultiplyFractions(CasNode* a, CasNode* b);
CasNode* CasMultiplyReals(CasNode* a, CasNode* b);
CasNode* CasMultiplyComplex(CasNode* a, CasNode* b);

// Negation and absolute value (in place where the kind allows).
CasNode* CasNegateNumber(CasNode* x);  // a non-number becomes (-1)·x
CasNode* CasNegateInteger(CasNode* x);
CasNode* CasNegateReal(CasNode* x);
CasNode* CasNegateComplex(CasNode* x);
CasNode* CasAbsNumber(CasNode* x, int* sign);  // sign -1 or 1
CasNode* CasAbsReal(CasNode* x, int* sign);

// Reciprocals: 1/0 is the unsigned infinity, 1/0.0 plus infinity; a
// non-number becomes x^(-1).
CasNode* CasReciprocalNumber(CasNode* x);
CasNode* CasReciprocalInteger(CasNode* x);
CasNode* CasReciprocalFraction(CasNode* x);
CasNode* CasReciprocalReal(CasNode* x);
CasNode* CasReciprocalComplex(CasNode* x);

// 0 equal, 1 first greater, 2 first less, 3 no order (complex numbers,
// result words, non-numbers).
int CasCompareNumbers(const CasNode* a, const CasNode* b);
int CasCompareFractions(const CasNode* a, const CasNode* b);  // integers or fractions
int CasCompareReals(const CasNode* a, const CasNode* b);
int CasCompareMagnitudes(const CasNode* a, const CasNode* b);
int CasMagnitudeExceedsOne(const CasNode* x);
int CasIsBelowOneInMagnitude(const CasNode* x);
// -1, 0 or 1; pi and e give 1, every non-number 0.
int CasNumberSign(const CasNode* x);
// 1 when negative; in Assistant mode a fraction's sign is that of
// numerator and denominator together.
int CasIsNegativeNumber(const CasNode* x);

// Integer parts (truncated toward zero for fractions, floor for decimals).
CasNode* CasNumberIntPart(CasNode* x);
CasNode* CasRealIntPart(CasNode* x);
CasNode* CasFractionQuotient(CasNode* x);
CasNode* CasApproxIntPart(CasNode* expression);
