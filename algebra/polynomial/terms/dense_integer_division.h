// The pseudo-remainder and exact quotient of term lists whose coefficients
// are all integers, on dense arrays of big integers: the same steps as the
// divisions on coefficient trees, without evaluating a tree for each of the
// m·n coefficient updates (the gcd of x^1000 - 1 and x - 1 made half a
// million of them).
#pragma once

#include "algebra/core/tree/node.h"

// The pseudo-remainder of a by b (both only read; deg a ≥ deg b ≥ 1) as a
// new term list in *result, formed as the tree division forms it; false,
// with *result untouched, when a coefficient or degree is not a small
// integer or a big integer overflows.
bool CasIntTermsPseudoRemainderDense(const CasNode* a, const CasNode* b, CasNode** result);
// The pseudo-division of a by b (only read; deg a ≥ deg b ≥ 1) as the tree
// division forms it: *quotient and *remainder new term lists, *multiplier
// the integer l^(deg a − deg b + 1); false as above.
bool CasIntTermsPseudoDivideDense(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder,
                                  CasNode** multiplier);
// The exact quotient of a by b (only read; deg a ≥ deg b ≥ 1) in *result;
// false as above, and also when a leading division leaves a remainder.
bool CasIntTermsExactQuotientDense(const CasNode* a, const CasNode* b, CasNode** result);
