// Factorisation with radicals and over the complex numbers: the methods
// rFactor, factor in Complex mode and the partial-fraction expansion use to
// split what stays whole over the integers. Trees are consumed unless a
// comment says otherwise; variables are only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Every factor of the expression (a product's factors, or the expression
// alone) split into linear and quadratic factors in x with radicals.
CasNode* CasFactorProductOverRadicals(CasNode* expression, const CasNode* x, uint32_t mode);
// The expression factored over the integers, then every factor over the
// radicals in x.
CasNode* CasFactorThenRadicals(CasNode* expression, const CasNode* x);
// One side of rFactor (numerator or denominator): in one variable the
// factors over the radicals, in Real mode with non-real factors paired back
// (the plain factorisation when a non-real one stays).
CasNode* CasRFactorPart(CasNode* expression, uint32_t thorough);
// The non-real factors of a product multiplied in pairs back into real ones.
CasNode* CasPairNonRealFactors(CasNode* product);
// A sum with complex coefficients factored with i as a temporary variable.
CasNode* CasFactorComplexSum(CasNode* sum);
// The leading coefficients of the sums in the main kernel taken out in
// front of them (with two kernels the one of higher degree is used).
CasNode* CasLeadingCoefficientsOut(CasNode* expression);
// (expression / lc, expanded) · lc for the leading coefficient lc in x.
CasNode* CasLeadingCoefficientOut(CasNode* expression, const CasNode* x);
// Every complex number a + b·i outside held nodes written a + b·__30.
CasNode* CasHideImaginaryUnit(CasNode* tree);
// 1 when a power with a fraction exponent is reached through sums,
// products and power bases (the tree is only read).
int CasHasRadicalExponent(const CasNode* tree);
