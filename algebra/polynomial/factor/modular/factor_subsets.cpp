// Modular factor lists: member degrees, subset sums and splits by mask,
// products, and the exponent gcd of the substitution y = x^k.
#include "algebra/polynomial/factor/modular/factor_subsets.h"

#include <numeric>
#include <set>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"

namespace {

std::vector<const CasNode*> Members(const CasNode* list) {
  std::vector<const CasNode*> members;
  if (list == nullptr || list->count == 0) return members;
  members.push_back(CasFirstArg(list));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) members.push_back(CasCellItem(c));
  return members;
}

}  // namespace

int16_t CasMinFactorDegree(const CasNode* list) {
  std::vector<const CasNode*> members = Members(list);
  if (members.empty()) return 0;
  int16_t least = CasIntTermsDegree(members[0]);
  for (const CasNode* m : members) least = std::min(least, CasIntTermsDegree(m));
  return least;
}

int32_t CasSubsetDegreeSum(const CasNode* list, uint32_t mask) {
  std::vector<const CasNode*> members = Members(list);
  int32_t sum = 0;
  for (size_t i = 0; i < members.size() && i < 32; ++i)
    if (mask & (1u << i)) sum += CasIntTermsDegree(members[i]);
  return sum;
}

std::vector<int16_t> CasSubsetDegreeSums(const CasNode* list) {
  std::vector<const CasNode*> members = Members(list);
  std::vector<int16_t> sums;
  size_t n = members.size();
  if (n < 2 || n > kCasMaxRecombinedFactors) return sums;
  std::vector<int32_t> degrees;
  for (const CasNode* m : members) degrees.push_back(CasIntTermsDegree(m));
  std::set<int32_t> seen;
  for (uint32_t mask = 1; mask + 1 < (1u << n); ++mask) {
    if ((mask & 1023) == 0) CasBreakCheck();
    int32_t sum = 0;
    for (size_t i = 0; i < n; ++i)
      if (mask & (1u << i)) sum += degrees[i];
    seen.insert(sum);
  }
  for (int32_t s : seen) sums.push_back(static_cast<int16_t>(s));
  return sums;
}

CasNode* CasDegreeSetToList(const std::vector<int16_t>& degrees) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (int16_t d : degrees) CasAppendArg(list, CasNewIntegerFromInt32(d));
  return list;
}

void CasSplitFactorsByMask(const CasNode* list, uint32_t mask, CasNode** selected, CasNode** others) {
  *selected = CasNewNode(kOpList, 0);
  *others = CasNewNode(kOpList, 0);
  std::vector<const CasNode*> members = Members(list);
  for (size_t i = 0; i < members.size(); ++i)
    CasAppendArg(i < 32 && (mask & (1u << i)) ? *selected : *others, CasCopyTree(members[i]));
}

CasNode* CasIntTermsProduct(CasNode* list) {
  CasNode* product = CasIntTermsOne();
  std::vector<const CasNode*> members = Members(list);
  for (const CasNode* m : members) product = CasIntTermsMultiply(product, CasCopyTree(m));
  CasFreeTree(list);
  return product;
}

CasNode* CasFactorListScaleDegrees(CasNode* list, int16_t k) {
  for (const CasNode* m : Members(list)) CasIntTermsScaleDegrees(const_cast<CasNode*>(m), k);
  return list;
}

int16_t CasExponentGcd(const CasNode* f) {
  if (f->count < 2) return 1;
  int32_t g = 0;
  BigInt* c = nullptr;
  BigInt* d = nullptr;
  const CasArgCell* cell = CasIntTermsFirst(f, &c, &d);
  for (;;) {
    g = std::gcd(g, static_cast<int32_t>(BigIntToInt16(d)));
    if (cell == nullptr) break;
    cell = CasIntTermsNext(cell, &c, &d);
  }
  if (g == CasIntTermsDegree(f)) return CasSmallestPrimeCofactor(static_cast<int16_t>(g));
  return static_cast<int16_t>(g);
}

int16_t CasSmallestPrimeCofactor(int16_t n) {
  if (n < 4) return 1;
  for (uint32_t i = 0; i < 15; ++i) {
    int16_t p = static_cast<int16_t>(CasPrimeAt(i));
    if (n % p == 0) return static_cast<int16_t>(n / p);
  }
  return 1;
}
