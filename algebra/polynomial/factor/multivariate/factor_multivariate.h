// Factorisation of polynomials in several kernels over the integers by
// evaluation and lifting: one kernel is the main variable x, the others are
// set to small positive integers, the univariate image is factored, and
// subsets of its factors are lifted back to factors of the polynomial.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

// The expanded square-free polynomial e factored over the integers in the
// kernels of the list (both consumed): a product of the factors found, one
// factor alone, or e itself when it cannot be split.
CasNode* CasFactorMultivariate(CasNode* e, CasNode* kernels);

// The index of the main variable among the kernels (only read): the first
// kernel in which e has degree 1, else the one of highest degree, the
// earliest on ties.
size_t CasMainVariable(const CasNode* e, const std::vector<CasNode*>& kernels);

// The evaluation tuples: n positive values with sum s, stepped through in a
// fixed order. The first is (s − n + 1, 1, …, 1); CasNextComposition steps
// to the next one and answers 0 when there is none.
void CasFirstComposition(uint16_t* values, int n, int s);
int CasNextComposition(uint16_t* values, int n, int s);

// Limits of the search: evaluation tuples tried, image factors searched
// and liftings in all; beyond them the polynomial, or the rest of it, comes
// back unsplit.
inline constexpr int kCasMaxEvaluationTuples = 64;
inline constexpr size_t kCasMaxImageFactors = 20;
inline constexpr int kCasMaxLiftings = 2000;
