// Series term lists: the variant of the term list whose exponents are any
// numbers (integers, fractions, decimals) compared by value, as the Taylor
// engine keeps truncated series with fractional or negative exponents. A
// list node (7) of pairs [exponent, coefficient] in decreasing order of
// exponent as far as the comparison decides, no zero coefficient; the empty
// list is the zero series.
#pragma once

#include "algebra/core/tree/node.h"

// The term coefficient·x^exponent added into the list (changed in place and
// returned): the coefficient at an equal exponent becomes the sum, a new
// pair is linked in before the first smaller exponent, a pair whose sum is
// zero is removed. A stored coefficient is expanded when it holds no ln, log
// or e and has fewer than 500 nodes, or holds one of them and has fewer than
// 200, or is a polynomial in π. Exponent and coefficient are consumed.
CasNode* CasTermListAddTerm(CasNode* list, CasNode* exponent, CasNode* coefficient);
// The product of two series term lists; both consumed.
CasNode* CasTermListMultiply(CasNode* a, CasNode* b);
// The same product without the pairs whose exponents add up past limit (an
// integer, read; null for none), which a truncated series drops: their
// coefficients are never formed.
CasNode* CasTermListMultiplyUpTo(CasNode* a, CasNode* b, const CasNode* limit);
// 1 when a pair other than the last (lowest) has an exponent that is not an
// integer node; 0 for lists of fewer than two pairs. The list is only read.
int CasTermsNonIntegerExponent(const CasNode* list);

// Walking the pairs: CasSeriesFirst gives the first pair's coefficient and
// exponent (borrowed) and answers the cell after it; CasSeriesNext gives the
// pair of a cell and answers the next cell (null when given null).
CasArgCell* CasSeriesFirst(const CasNode* series, CasNode** coefficient, CasNode** exponent);
CasArgCell* CasSeriesNext(CasArgCell* cell, CasNode** coefficient, CasNode** exponent);
// Copies of the first pair's exponent (null for the empty series) and
// coefficient (the integer 0 for the empty series); the series is only read.
CasNode* CasSeriesLeadingExponent(const CasNode* series);
CasNode* CasSeriesLeadingCoefficient(const CasNode* series);
// The first pair's coefficient replaced (the old one freed); for the empty
// series the coefficient is freed. Answers the series.
CasNode* CasSeriesSetLeadingCoefficient(CasNode* series, CasNode* coefficient);
// The coefficient at the exponent set (changed in place and returned): a
// pair is linked in before the first smaller exponent or appended, an equal
// exponent has its coefficient replaced, a zero coefficient removes the
// pair. The coefficient is stored by the size rule above. Exponent and
// coefficient are consumed.
CasNode* CasSeriesSetCoefficient(CasNode* series, CasNode* exponent, CasNode* coefficient);
