// Folder algebra/polynomial/gcd: gcds and the normal forms built on them —
// polynomial and extended gcds with gcd and lcm, numerator/denominator
// splitting, common denominators and combine, square-free decomposition,
// content and the quotient normal form. Like every kernel folder it may call
// any other folder of the kernel (its libraries call each other both ways)
// and the number, storage and platform layers; it reaches the layers above
// the kernel only through hooks.
//
// Greatest common divisors of expressions: integers, fractions, products and
// powers structurally, polynomials in any number of kernels by the
// subresultant remainder sequence over term lists, recursing kernel by
// kernel through the coefficients; the pseudo-division of two expressions in
// a variable, and the gcd (59) and lcm (167) commands. Expression arguments
// are consumed unless stated; a gcd that cannot be determined is 1.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasGcd(CasNode* a, CasNode* b);
// g, with *a := *a/g and *b := *b/g.
CasNode* CasGcdCofactors(CasNode** a, CasNode** b);
CasNode* CasGcdProductCofactors(CasNode** product, CasNode** other);
CasNode* CasGcdPowerCofactors(CasNode** power, CasNode** other);
CasNode* CasGcdPowersCofactors(CasNode** a, CasNode** b);
// The gcd of the integer node and the integer content of e.
CasNode* CasGcdWithInteger(CasNode* integer, CasNode* e);
// The gcd of two expanded expressions through a common kernel.
CasNode* CasPolynomialGcd(CasNode* a, CasNode* b);
// The gcd of two term lists in one kernel: a term list, or a plain
// expression (the content) where the polynomial part is 1.
CasNode* CasTermsGcd(CasNode* a, CasNode* b);
CasNode* CasGcdForCommand(CasNode* a, CasNode* b);
// The quotient q with multiplier·a = q·b + remainder, as polynomials in
// variable (consumed). A zero divisor gives q = 0, the remainder a and the
// multiplier 1.
CasNode* CasPseudoDivide(CasNode* a, CasNode* b, CasNode* variable, CasNode** remainder, CasNode** multiplier);

// The handlers of gcd (59) and lcm (167).
CasNode* CasEvalGcd(CasNode* node);
CasNode* CasEvalLcm(CasNode* node);

// The extended gcd of two term lists in one kernel: g with s·a + t·b = k·g
// (s belongs to the first argument). A zero divisor ends the sequence.
CasNode* CasTermsExtendedGcd(CasNode* a, CasNode* b, CasNode** s, CasNode** t, CasNode** k);
// The same for expressions in variable (only read): s·a + t·b = k·g.
CasNode* CasExtendedGcd(CasNode* a, CasNode* b, const CasNode* variable, CasNode** s, CasNode** t, CasNode** k);
