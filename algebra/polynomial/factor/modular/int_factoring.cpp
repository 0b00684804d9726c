// The univariate factor driver over the integers: the work list of
// CasFactorIntTerms, the smallest-factor search and the choice of prime.
#include "algebra/polynomial/factor/modular/int_factoring.h"

#include <algorithm>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/berlekamp.h"
#include "algebra/polynomial/factor/modular/cyclotomic_recognition.h"
#include "algebra/polynomial/factor/modular/factor_bound.h"
#include "algebra/polynomial/factor/modular/factor_subsets.h"
#include "algebra/polynomial/factor/modular/hensel_pair.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/mod_term_lists.h"

namespace {

constexpr uint32_t kGoodPrimesExamined = 6;
constexpr uint32_t kFewModularFactors = 4;

std::vector<CasNode*> TakeMembers(CasNode* list) {
  std::vector<CasNode*> members;
  if (list->count != 0) {
    CasArgCell* cells = CasArgsToCells(list);
    while (cells != nullptr) {
      members.push_back(CasCellItem(cells));
      cells = CasFreeCell(cells);
    }
  } else {
    CasFreeTree(list);
  }
  return members;
}

std::vector<int16_t> CutDegrees(const std::vector<int16_t>& degrees, int32_t limit) {
  std::vector<int16_t> kept;
  for (int16_t d : degrees)
    if (d <= limit) kept.push_back(d);
  return kept;
}

// 1 when the integer p divides the big integer n (only read).
bool Divides(int32_t p, const BigInt* n) {
  BigInt* r = BigIntMod(BigIntCopy(n), BigIntFromInt32(p));
  bool zero = BigIntIsZero(r);
  BigIntFree(r);
  return zero;
}

}  // namespace

int CasModIsNotSquareFree(const CasNode* f, const BigInt* p) {
  CasNode* reduced = CasIntTermsReduceMod(CasCopyTree(f), BigIntCopy(p));
  CasNode* derivative = CasModTermsDerivative(CasCopyTree(reduced), BigIntCopy(p));
  if (derivative->count == 0) {
    CasFreeTree(reduced);
    CasFreeTree(derivative);
    return 1;
  }
  CasNode* g = CasModTermsGcd(reduced, derivative, BigIntCopy(p));
  int bad = CasIntTermsDegree(g) >= 1 ? 1 : 0;
  CasFreeTree(g);
  return bad;
}

int CasIsBadPrime(const CasNode* f, const BigInt* p) {
  BigInt* lc = CasIntTermsLeadingCoefficient(f);
  BigInt* r = BigIntMod(lc, BigIntCopy(p));
  bool divides = BigIntIsZero(r);
  BigIntFree(r);
  if (divides) return 1;
  return CasModIsNotSquareFree(f, p);
}

int32_t CasChoosePrime(const CasNode* f, CasNode** factors, std::vector<int16_t>* degrees, const BigInt* d) {
  int32_t best = 0;
  CasNode* bestFactors = nullptr;
  uint32_t good = 0;
  degrees->clear();
  for (uint32_t index = 1;; ++index) {
    CasBreakCheck();
    int32_t p = static_cast<int32_t>(CasPrimeAt(index));
    if (p == 0) break;
    if (Divides(p, d)) continue;
    BigInt* prime = BigIntFromInt32(p);
    if (CasIsBadPrime(f, prime)) {
      BigIntFree(prime);
      continue;
    }
    ++good;
    BigInt* inverse = nullptr;
    CasNode* monic = CasModTermsMonicInverse(CasIntTermsReduceMod(CasCopyTree(f), BigIntCopy(prime)), BigIntCopy(prime), &inverse);
    BigIntFree(inverse);
    CasNode* list = CasBerlekampFactor(monic, BigIntCopy(prime));
    // The first member times lc f modulo p, so that the product is f mod p.
    CasNode* first = CasFirstArg(list);
    CasNode* scaled = CasTermsScaleMod(first, CasNewIntegerNode(CasIntTermsLeadingCoefficient(f)), CasNewIntegerCopy(prime));
    CasSetFirstArg(list, scaled);
    uint32_t count = list->count;
    std::vector<int16_t> own = CasSubsetDegreeSums(list);
    size_t before = degrees->size();
    bool stop = false;
    if (good == 1) {
      *degrees = own;
    } else {
      std::vector<int16_t> common;
      std::set_intersection(degrees->begin(), degrees->end(), own.begin(), own.end(), std::back_inserter(common));
      *degrees = common;
      stop = degrees->size() == before || degrees->empty();
    }
    bool better = bestFactors == nullptr || list->count < bestFactors->count ||
                  (list->count == bestFactors->count && CasMinFactorDegree(list) >= CasMinFactorDegree(bestFactors));
    if (better) {
      if (bestFactors != nullptr) CasFreeTree(bestFactors);
      bestFactors = list;
      best = p;
    } else {
      CasFreeTree(list);
    }
    BigIntFree(prime);
    if (stop || count < kFewModularFactors || good >= kGoodPrimesExamined) break;
  }
  *factors = bestFactors != nullptr ? bestFactors : CasNewNode(kOpList, 0);
  return best;
}

int16_t CasFindSmallestFactor(const CasNode* f, int16_t minimum, CasNode** g, CasNode** h) {
  *g = nullptr;
  *h = nullptr;
  CasNode* factors = nullptr;
  std::vector<int16_t> degrees;
  BigInt* one = BigIntFromByte(1);
  int32_t p = CasChoosePrime(f, &factors, &degrees, one);
  BigIntFree(one);
  degrees = CutDegrees(degrees, (CasIntTermsDegree(f) + 1) / 2);
  // More modular factors than subsets are tried for: the degree set is
  // empty, but linear factors can still be lifted one at a time.
  if (p != 0 && degrees.empty() && minimum <= 1 && factors->count > kCasMaxRecombinedFactors &&
      CasMinFactorDegree(factors) == 1)
    degrees.push_back(1);
  int16_t found = 0;
  if (p != 0 && !degrees.empty()) {
    uint32_t status = 0;
    BigInt* bound = CasFactorCoefficientBound(f, &status);
    if (status == 0) {
      BigInt* prime = BigIntFromInt32(p);
      for (int16_t degree : degrees) {
        if (degree < minimum) continue;
        uint32_t mask = 0;
        if (CasRecombineFactors(f, factors, degree, bound, prime, g, h, &mask)) {
          found = degree;
          break;
        }
      }
      BigIntFree(prime);
    }
    BigIntFree(bound);
  }
  CasFreeTree(factors);
  return found;
}

CasNode* CasFactorIntTermsModular(CasNode* f, BigInt** prime, int16_t* exponent, const BigInt* d) {
  CasNode* factors = nullptr;
  std::vector<int16_t> degrees;
  int32_t p = CasChoosePrime(f, &factors, &degrees, d);
  *prime = BigIntFromInt32(p);
  *exponent = 0;
  uint32_t status = 0;
  BigInt* bound = CasFactorCoefficientBound(f, &status);
  if (status != 0) {
    BigIntFree(bound);
    CasFreeTree(factors);
    CasFreeTree(f);
    return CasNewResultWord(kCasErrOverflow);
  }
  CasNode* results = CasNewNode(kOpList, 0);
  degrees = CutDegrees(degrees, (CasIntTermsDegree(f) + 1) / 2);
  size_t position = 0;
  while (p != 0 && position < degrees.size()) {
    CasNode* G = nullptr;
    CasNode* H = nullptr;
    uint32_t mask = 0;
    if (CasRecombineFactors(f, factors, degrees[position], bound, *prime, &G, &H, &mask)) {
      CasAppendArg(results, G);
      CasFreeTree(f);
      f = H;
      CasNode* selected = nullptr;
      CasNode* others = nullptr;
      CasSplitFactorsByMask(factors, mask, &selected, &others);
      CasFreeTree(selected);
      CasFreeTree(factors);
      factors = others;
      degrees = CutDegrees(degrees, (CasIntTermsDegree(f) + 1) / 2);
    } else {
      ++position;
    }
  }
  CasAppendArg(results, f);
  CasFreeTree(factors);
  BigInt* target = BigIntMultiply(BigIntDouble(bound), BigIntCopy(d));
  *exponent = p != 0 ? CasLiftingExponent(*prime, target) : 0;
  BigIntFree(target);
  return results;
}

namespace {

CasNode* FactorIntTerms(CasNode* f, uint32_t substitute, uint32_t* changed) {
  CasDepthGuard guard;
  CasNode* results = CasNewNode(kOpList, 0);
  if (CasIntTermsLeadingNegative(f)) {
    CasIntTermsNegate(f);
    CasNode* minusOne = CasNewNode(kOpList, 0);
    CasIntTermsSetCoefficient(minusOne, 0, BigIntFromInt32(-1));
    CasAppendArg(results, minusOne);
  }
  std::vector<CasNode*> work{f};
  for (size_t next = 0; next < work.size(); ++next) {
    CasBreakCheck();
    CasNode* item = work[next];
    if (CasIntTermsDegree(item) < 2) {
      CasAppendArg(results, item);
      continue;
    }
    BigInt* constant = CasIntTermsCoefficient(item, 0);
    bool noConstant = BigIntIsZero(constant);
    BigIntFree(constant);
    if (noConstant) {
      CasNode* x = CasNewNode(kOpList, 0);
      CasIntTermsSetCoefficient(x, 1, BigIntFromByte(1));
      CasAppendArg(results, x);
      work.push_back(CasIntTermsShiftDegrees(item, 1));
      *changed = 1;
      continue;
    }
    bool split = false;
    if (substitute) {
      int16_t k = CasExponentGcd(item);
      while (k >= 2) {
        CasNode* reduced = CasIntTermsDivideDegrees(CasCopyTree(item), k);
        uint32_t inner = 0;
        CasNode* parts = CasFactorListScaleDegrees(CasFactorIntTerms(reduced, 0, &inner), k);
        if (parts->count > 1) {
          for (CasNode* part : TakeMembers(parts)) work.push_back(part);
          CasFreeTree(item);
          *changed = 1;
          split = true;
          break;
        }
        CasFreeTree(parts);
        k = CasSmallestPrimeCofactor(k);
      }
    }
    if (split) continue;
    *changed = 0;
    if (CasIntTermsAreCyclotomic(item)) {
      CasAppendArg(results, item);
      continue;
    }
    CasNode* cyclotomic = CasNewNode(kOpList, 0);
    CasNode* cofactor = nullptr;
    if (CasIntTermsSplitCyclotomic(item, cyclotomic, &cofactor)) {
      while (cyclotomic->count > 0) CasAppendArg(results, CasPopFirstArg(cyclotomic));
      CasFreeTree(cyclotomic);
      CasFreeTree(item);
      if (CasIntTermsDegree(cofactor) >= 1)
        work.push_back(cofactor);
      else
        CasFreeTree(cofactor);  // the monic cofactor 1
      *changed = 1;
      continue;
    }
    CasFreeTree(cyclotomic);
    CasNode* g = nullptr;
    CasNode* h = nullptr;
    int16_t d = CasFindSmallestFactor(item, 1, &g, &h);
    if (d == 0) {
      CasAppendArg(results, item);
      continue;
    }
    CasFreeTree(item);
    CasAppendArg(results, g);
    int16_t dh = CasIntTermsDegree(h);
    if (dh >= d && dh >= 2) work.push_back(h);
    else CasAppendArg(results, h);
    *changed = 1;
  }
  return results;
}

}  // namespace

// The factors are a function of the list alone, and a calculation meets one
// polynomial many times (an integral by parts factored the denominator
// x^30 + x + 1 fourteen times): they are kept in the calculation's memo,
// with the flag, or that the flag was left as it came.
CasNode* CasFactorIntTerms(CasNode* f, uint32_t substitute, uint32_t* changed) {
  constexpr uint32_t kUntouched = 2;
  CasRewriteMemoCall memo(CasRewriteKind::kFactorIntTerms, {f}, {substitute});
  if (memo.Found()) {
    CasFreeTree(f);
    CasNode* flag = memo.Answer(1);
    const int32_t kept = BigIntToInt32(CasIntegerValue(flag));
    CasFreeTree(flag);
    if (kept != static_cast<int32_t>(kUntouched)) *changed = static_cast<uint32_t>(kept);
    return memo.Answer(0);
  }
  uint32_t flag = kUntouched;
  CasNode* results = FactorIntTerms(f, substitute, &flag);
  if (flag != kUntouched) *changed = flag;
  CasNode* kept = CasNewIntegerFromInt32(static_cast<int32_t>(flag));
  memo.Keep({results, kept});
  CasFreeTree(kept);
  return results;
}
