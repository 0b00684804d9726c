// Folder algebra/polynomial/factor: factoring — the driver with factor,
// rFactor and factorOut, binomials through cyclotomic polynomials, numeric
// factoring, factoring with radicals and over the complex numbers, and
// partial fractions; in modular/ integer and modular term lists, Berlekamp
// modulo a small prime and the modular method with Hensel lifting; in
// multivariate/ multivariate factoring on sparse polynomials. Like every
// kernel folder it may call any other folder of the kernel (its libraries
// call each other both ways) and the number, storage and platform layers;
// it reaches the layers above the kernel only through hooks.
//
// The factoring driver: which method factors which piece of an expression
// (integers into primes, numerator and denominator apart, products, powers
// and absolute values piecewise, sums first as homogeneous polynomials in
// two kernels, then content, square-free parts and the univariate or
// multivariate method), and the commands factor, rFactor and factorOut.
// Trees are consumed unless stated.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handlers of factor (62), rFactor (80) and factorOut (201).
CasNode* CasEvalFactor(CasNode* node);
CasNode* CasEvalRFactor(CasNode* node);
CasNode* CasEvalFactorOut(CasNode* node);

// The factor-command flag: 1 while factor runs its driver (and rFactor
// without thorough), 2 while rFactor runs it with thorough set, 0 otherwise.
// The scope sets it and gives the previous value back when it ends, also
// when a raise unwinds through it.
void CasSetFactorCommandFlag(uint32_t value);
uint32_t CasGetFactorCommandFlag();
class CasFactorCommandScope {
 public:
  explicit CasFactorCommandScope(uint32_t value);
  ~CasFactorCommandScope();
  CasFactorCommandScope(const CasFactorCommandScope&) = delete;
  CasFactorCommandScope& operator=(const CasFactorCommandScope&) = delete;

 private:
  uint32_t saved_;
};

// The partial-fraction flag: set by the expand command around its
// partial-fraction expansion, cleared by CasFactorForPartialFractions.
void CasSetPartialFractionFlag(uint32_t on);
uint32_t CasGetPartialFractionFlag();

// Numerator and denominator of the expression factored apart; with thorough
// set an integer is factored past the prime table.
CasNode* CasFactorDriver(CasNode* expression, uint32_t thorough);
// Numerator and denominator of the expression through CasFactorPolynomial.
CasNode* CasFactorRational(CasNode* expression);
// A sum as a homogeneous polynomial in two of its kernels (those of kernels,
// only read, when not null): y set to 1, factored, and made homogeneous
// again; the marker node (88) when no pair of kernels fits.
CasNode* CasFactorHomogeneous(CasNode* expression, const CasNode* kernels);
// A product factor by factor, a power through its base, a sum through
// CasFactorSum; anything else unchanged.
CasNode* CasFactorFactors(CasNode* node);
// A square-free primitive sum: by the univariate method in its one kernel,
// or the multivariate method for several.
CasNode* CasFactorSum(CasNode* sum);
// A sum in one kernel: numerically in an approximate calculation, as a
// binomial, over the integers, and in Complex mode under factor over the
// complex numbers.
CasNode* CasFactorUnivariate(CasNode* expression, const CasNode* x);
// As CasFactorFactors, with every sum factored over the complex numbers.
CasNode* CasFactorComplexPass(CasNode* node);

// rFactor's engine: numerator and denominator, unless real numbers, factored
// over the radicals.
CasNode* CasRFactor(CasNode* expression, uint32_t thorough);
// The sum factors of a product that print with a leading minus negated, the
// product multiplied by -1 when an odd number were.
CasNode* CasPositiveSumFactors(CasNode* product);
// The factorisation used by the partial-fraction expansion: with the
// partial-fraction flag set and one variable of degree at most 3, over the
// radicals; the flag is cleared and the sum factors made positive.
CasNode* CasFactorForPartialFractions(CasNode* expression);

// The held product (91) of the prime powers of an integer node: the whole
// trial division (up to its divisor budget) or the prime table only. 0
// stays 0; a negative integer gives -1 times the factored absolute value.
CasNode* CasFactorIntegerFull(CasNode* integer);
CasNode* CasFactorIntegerTable(CasNode* integer);
// A list of [base, exponent] pairs as such a held product: no pair gives 1,
// one pair its factor.
CasNode* CasFactorPairsToHeldProduct(CasNode* pairs);
