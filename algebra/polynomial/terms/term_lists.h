// Folder algebra/polynomial/terms: polynomials as term lists — integer gcds
// and exact fractions of big integers, term lists of expressions and their
// arithmetic with collect, held atoms and kernels, expansion in one
// variable, series term lists with numeric exponents, the restricted
// polynomial derivative, and the names the kernel's core uses for this
// library's functions (core_service_names.h). Like every kernel folder it
// may call any other folder of the kernel (its libraries call each other
// both ways) and the number, storage and platform layers; it reaches the
// layers above the kernel only through hooks.
//
// Polynomial term lists and their arithmetic: a polynomial in one kernel as
// a list node (7) of [degree, coefficient] pairs, degrees integer nodes in
// strictly decreasing order, no zero coefficient; the empty list is the zero
// polynomial. Coefficients are arbitrary expressions (polynomials in further
// kernels). Tree arguments are consumed unless a comment says otherwise;
// BigInt degree arguments are borrowed.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

struct BigInt;

// Accessors (the list is only read).
CasArgCell* CasTermsFirst(const CasNode* list, CasNode** coefficient, BigInt** degree);
CasArgCell* CasTermsNext(const CasArgCell* cell, CasNode** coefficient, BigInt** degree);
CasNode* CasPolyCoefficient(const CasNode* list, int32_t degree);
CasNode* CasTermsCoefficientBig(const CasNode* list, const BigInt* degree);
int16_t CasTermsDegree(const CasNode* list);
int CasTermsCompareDegree(const CasNode* list, int32_t degree);
BigInt* CasTermsDegreeBig(const CasNode* list);
CasNode* CasTermsLeadingCoefficient(const CasNode* list);
// Setters: the list is changed in place; the coefficient is consumed.
CasNode* CasTermsSetLeadingCoefficient(CasNode* list, CasNode* coefficient);
void CasTermsSetCoefficient(CasNode* list, int32_t degree, CasNode* coefficient);
void CasTermsSetCoefficientBig(CasNode* list, const BigInt* degree, CasNode* coefficient);
void CasTermsAddToCoefficientBig(CasNode* list, const BigInt* degree, CasNode* value);

// Arithmetic.
CasNode* CasTermsScale(CasNode* list, CasNode* factor);
CasNode* CasTermsDivideScalar(CasNode* list, CasNode* divisor);
CasNode* CasTermsSubtract(CasNode* a, CasNode* b);
CasNode* CasTermsMultiply(CasNode* a, CasNode* b);
// The pseudo-remainder of a by b; *aborted is 1 when a coefficient update had
// to be dropped (an error word, or more than 200 nodes while the elimination
// size limit is set). An empty divisor leaves a unchanged and sets *aborted.
CasNode* CasTermsPseudoRemainder(CasNode* a, CasNode* b, uint32_t* aborted);
// The pseudo-quotient q with multiplier·a = q·b + remainder (deg a ≥ deg b).
// Raises 15 when the multiplier is an infinity. An empty divisor gives the
// quotient 0, the remainder a and the multiplier 1.
CasNode* CasTermsPseudoDivide(CasNode* a, CasNode* b, CasNode** remainder, CasNode** multiplier);
// The pseudo-quotient only, on 16-bit degrees (4 raised beyond 32767); an
// update of two reals below 1E-6 keeps the old value. Both consumed; an
// empty divisor gives the empty list.
CasNode* CasTermsPseudoQuotient(CasNode* a, CasNode* b);
// The quotient of a division known to be exact; the result word 4 when deg a
// is below deg b or b is empty.
CasNode* CasTermsExactQuotient(CasNode* a, CasNode* b);
CasNode* CasExactDivide(CasNode* dividend, CasNode* divisor);
void CasTermsExactDivideScalar(CasNode* list, CasNode* divisor);
// Content: the gcd of the coefficients. The list is not consumed;
// CasTermsPrimitivePart divides it by the content in place.
CasNode* CasTermsPrimitivePart(CasNode* list);
CasNode* CasTermsContent(const CasNode* list);
BigInt* CasIntegerContent(CasNode* expression);
BigInt* CasIntegerContentInto(const CasNode* expanded, BigInt* accumulator);

// The elimination size limit (set while polynomial systems are eliminated).
void CasSetEliminationSizeLimit(uint32_t on);
uint32_t CasEliminationSizeLimit();
