// Term lists of an expression: an expression read as a polynomial in one
// variable (or kernel) and rebuilt, and the collect command. Degrees of the
// lists built here are any constant expressions; a list is a polynomial term
// list (term_lists.h) when they are non-negative integers.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

struct BigInt;

// The term list of the expanded expression (consumed) in variable (only
// read); a result word is returned unchanged.
CasNode* CasPolynomialTerms(CasNode* expression, const CasNode* variable);
CasNode* CasPolynomialTermsNoExpand(CasNode* expression, const CasNode* variable);
// As CasPolynomialTerms, with any power of the variable taken as a term of
// that degree: x^n gives [[n, 1]], reals in exponents made exact fractions.
// Degrees that cannot be ordered stay in arrival order.
CasNode* CasPolynomialTermsAnyExponent(CasNode* expression, const CasNode* variable);
// The leading coefficient of that term list of a copy (neither consumed).
CasNode* CasLeadingCoefficientAnyExponent(const CasNode* expression, const CasNode* variable);
// The expanded expression rebuilt from its term list: like terms merged.
// Both consumed.
CasNode* CasCollectPolynomial(CasNode* expression, CasNode* variable);
// The display order of degrees: 1 when a comes first, 0 for a tie, -1 when b
// does. Numbers by value, larger first, and so constants whose values
// compare; others by the term order in mode 3.
int CasCompareTermDegrees(const CasNode* a, const CasNode* b);
// A new list of the pairs in that order (consumes the list); anything but a
// list of two or more pairs is returned unchanged.
CasNode* CasSortTermPairs(CasNode* list);
// c·power with short cuts: a zero c gives 0 (the result word 251 when the
// power holds an infinity), a c of 1 the power, a power of 1 c, else the
// evaluated product. Both consumed.
CasNode* CasMulSimplifyingOnes(CasNode* c, CasNode* power);
// The evaluated sum of coefficient·variable^degree (0 for the empty list);
// a non-list is returned unchanged. Both consumed.
CasNode* CasPolynomialFromTerms(CasNode* list, CasNode* variable);
// The same sum left unevaluated (a single term alone).
CasNode* CasPolynomialFromTermsRaw(CasNode* list, CasNode* variable);
// content·primitive polynomial, a negative leading coefficient taken out.
CasNode* CasPolynomialFromTermsWithContent(CasNode* list, CasNode* variable);
// 1 when the first coefficient is a negative number or a product led by one.
int CasTermsLeadingNegative(const CasNode* list);
// Every coefficient multiplied by -1 (distributed); returns the list.
CasNode* CasTermsNegateAll(CasNode* list);
// 1 when every degree is a non-negative integer node (a polynomial term list).
int CasTermsHaveNaturalDegrees(const CasNode* list);
// The gcd of integer coefficients, each divided by it in place; the sign of
// a single coefficient is kept. A new big integer.
BigInt* CasTermsIntegerGcd(CasNode* list);

// The handler of collect (57) and of its display form (58).
CasNode* CasEvalCollect(CasNode* node);
// collect's parenthesis mark: 1 after the display form (opcode 58) set it.
uint32_t CasCollectParenMark();
