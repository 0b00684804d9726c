// Lists of modular factors in the factor search: degrees of members and of
// subsets chosen by a mask (bit i selects member i), the set of subset
// degree sums, products, and the exponent gcd and prime cofactor that drive
// the substitution y = x^k. Lists are only read unless a comment says
// otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"

inline constexpr uint32_t kCasMaxRecombinedFactors = 15;
// Beyond that, single modular factors are still lifted as linear factors,
// up to this many (a mask of 32 bits).
inline constexpr uint32_t kCasMaxSingleLiftFactors = 31;

// The smallest member degree (0 for an empty list).
int16_t CasMinFactorDegree(const CasNode* list);
// The sum of the degrees of the members the mask selects.
int32_t CasSubsetDegreeSum(const CasNode* list, uint32_t mask);
// The ascending degree sums of all proper non-empty subsets; empty for one
// member or for more than 15.
std::vector<int16_t> CasSubsetDegreeSums(const CasNode* list);
// The same as a list node of integer nodes.
CasNode* CasDegreeSetToList(const std::vector<int16_t>& degrees);
// Copies of the selected members and of the others, as two lists.
void CasSplitFactorsByMask(const CasNode* list, uint32_t mask, CasNode** selected, CasNode** others);
// The product of the members (consumed); [[0, 1]] for an empty list.
CasNode* CasIntTermsProduct(CasNode* list);
// Every member's degrees multiplied by k, in place.
CasNode* CasFactorListScaleDegrees(CasNode* list, int16_t k);
// The gcd of all degrees of f (1 for fewer than two terms); when it equals
// the degree, CasSmallestPrimeCofactor of it instead.
int16_t CasExponentGcd(const CasNode* f);
// n/p for the first of the 15 smallest primes p dividing n when n >= 4,
// else 1.
int16_t CasSmallestPrimeCofactor(int16_t n);
