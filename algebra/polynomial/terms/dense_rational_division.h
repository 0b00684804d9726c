// The pseudo-remainder and pseudo-division of term lists whose coefficients
// are integers and fractions, made on dense integer arrays. Each list is
// scaled to integers by the lcm of its denominators (D for a, E for b);
// with δ = deg a − deg b, the integer pseudo-division of D·a by E·b leaves
// the remainder D·E^(δ+1)·r and the quotient D·E^δ·q, so the tree
// division's r and q are the integer results divided once. The tree
// division reduces a fraction at each of its m·n coefficient updates
// instead (Hermite reduction divided by x^30 + x + 1 in 1,600 of them).
//
// Each coefficient comes out as the reduced number the tree division gives.
// The tree division turns to decimals when an unreduced product passes the
// big integer's length; these functions decline unless every integer they
// meet is under half that length, which bounds every product on the tree
// division's way. Lists of integers alone are left to the integer division
// (they decline), as are lists with any other coefficient.
#pragma once

#include "algebra/core/tree/node.h"

// The pseudo-remainder of a by b (both only read; deg a ≥ deg b ≥ 1) as a
// new term list in *result; false, with *result untouched, as above.
bool CasRatTermsPseudoRemainderDense(const CasNode* a, const CasNode* b, CasNode** result);
// The pseudo-division of a by b (only read; deg a ≥ deg b ≥ 1): *quotient
// and *remainder new term lists, *multiplier l^(deg a − deg b + 1) for b's
// leading coefficient l; false, with the outputs untouched, as above.
bool CasRatTermsPseudoDivideDense(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder,
                                  CasNode** multiplier);
