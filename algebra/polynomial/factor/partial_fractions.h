// Partial fraction expansion: every rational part of an expression in one
// variable rewritten as a polynomial plus proper fractions over the powers
// of the factors of its denominator. Integration, the transforms, limits and
// the two-argument expand use it. Trees are consumed unless a comment says
// otherwise; the variable is only read.
#pragma once

#include "algebra/core/tree/node.h"
#include "numbers/obcd.h"

// The expression expanded in x, term by term. Unchanged for a null tree or a
// leaf, when x does not occur through sums, products and powers, or when it
// holds abs and has more than 20 nodes.
CasNode* CasPartialFractions(CasNode* expression, const CasNode* x);
// The expansion of numerator/denominator (the denominator expanded).
CasNode* CasPartialFractionCore(CasNode* numerator, CasNode* denominator, const CasNode* x);
// The factors of the product that hold x as a product node; the others are
// multiplied into *independent (which starts at 1 when null).
CasNode* CasSplitDependentFactors(CasNode* product, CasNode** independent, const CasNode* x);
// The power with its exponent lowered by one (evaluated).
CasNode* CasDecrementExponent(CasNode* power);
// The factorisation the core splits the denominator with
// (CasFactorForPartialFractions unless replaced); answers the previous one.
// Tests replace it to hand the core factors that are not coprime.
using CasPartialFractionFactoriser = CasNode* (*)(CasNode* denominator);
CasPartialFractionFactoriser CasSetPartialFractionFactoriser(CasPartialFractionFactoriser factoriser);
// −9E999, the most negative decimal, that the calculus code starts searches from.
OBCD* CasRealMinusMax(OBCD* out);
