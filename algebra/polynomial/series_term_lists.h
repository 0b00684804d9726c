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
// 200. Exponent and coefficient are consumed.
CasNode* CasTermListAddTerm(CasNode* list, CasNode* exponent, CasNode* coefficient);
// The product of two series term lists; both consumed.
CasNode* CasTermListMultiply(CasNode* a, CasNode* b);
// 1 when a pair other than the last (lowest) has an exponent that is not an
// integer node; 0 for lists of fewer than two pairs. The list is only read.
int CasTermsNonIntegerExponent(const CasNode* list);
