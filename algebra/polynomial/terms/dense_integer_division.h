// The pseudo-remainder and exact quotient of term lists whose coefficients
// are all integers, on dense arrays of big integers: the same steps as the
// divisions on coefficient trees, without evaluating a tree for each of the
// m·n coefficient updates (the gcd of x^1000 - 1 and x - 1 made half a
// million of them).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

// True for a term list of integer pairs with degrees 0..32767, the lists
// these divisions take (only read).
bool CasIsSmallIntegerTermList(const CasNode* list);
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
// The same pseudo-division on arrays (deg a ≥ deg b ≥ 1, else false): a
// becomes the remainder; when quotient is non-null it receives the quotient
// and *multiplier the integer l^(deg a − deg b + 1). *widest, when widest is
// non-null, is raised to the length in bytes of the longest integer met,
// operands included. False when a big integer overflows, a and the outputs
// then holding partial values for the caller to free.
bool CasBigPolyPseudoDivide(CasBigPoly& a, const CasBigPoly& b, CasBigPoly* quotient, BigInt** multiplier,
                            uint32_t* widest);
