#include "algebra/core/tree/polynomial_order.h"

#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

// The null-safe second argument the arithmetic evaluators use.
using cas_arith::Second;

namespace {

uint32_t g_descending = 0;
uint8_t g_factorSorting = 0;

constexpr uint32_t kFactorListPasses = 20000;

bool HasVariable(const CasNode* t) { return CasTreeHasOpcode(t, kOpVariable) != 0; }
bool HasComplex(const CasNode* t) { return CasTreeHasOpcode2(t, kOpComplex, kOpImaginaryUnit) != 0; }
bool HasComplexNode(const CasNode* t) { return CasTreeHasOpcode(t, kOpComplex) != 0; }
bool IsNegative(const CasNode* t) { return CasSign(t) == 2; }
bool IsCoefficientProduct(const CasNode* n) { return Op(n) == kOpProduct && CasHasArgs(n) && CasIsNumber(CasFirstArg(n)); }
bool IsWordOrInfinity(const CasNode* n) { return Op(n) == kOpInfinity || Op(n) == kOpResultWord; }

class DescendingCleared {
 public:
  DescendingCleared() : saved_(g_descending) { g_descending = 0; }
  ~DescendingCleared() { g_descending = saved_; }

 private:
  uint32_t saved_;
};

// Sets the factor-sorting mark for one comparison (cleared also when the
// comparison raises).
class FactorSortingMark {
 public:
  FactorSortingMark() { g_factorSorting = 1; }
  ~FactorSortingMark() { g_factorSorting = 0; }
};

// The greatest term of a sum: the kept term is replaced by every later term
// that it precedes.
const CasNode* GreatestTerm(const CasNode* sum) {
  const CasNode* kept = CasFirstArg(sum);
  for (const CasArgCell* c = CasRestCells(sum); c != nullptr; c = CasCellNext(c))
    if (CasComparePolynomialOrder(kept, CasCellItem(c)) == -1) kept = CasCellItem(c);
  return kept;
}

int CompareWithOne(const CasNode* coefficient) {
  CasNode* one = CasIntOne();
  int r = CasCompareNumberValues(coefficient, one);
  CasFreeTree(one);
  return r;
}

// The sign of the approximated a - b: 1 positive real, -1 negative real, 0 otherwise.
int ApproximateDifferenceSign(const CasNode* a, const CasNode* b) {
  CasNode* d = CasApproximateTree(CasSub(CasCopyTree(a), CasCopyTree(b)));
  int sign = Op(d) == kOpReal ? CasNumberSign(d) : 0;
  CasFreeTree(d);
  return sign;
}

int CompareOrdered(const CasNode* a, const CasNode* b);

int CompareInMode3(const CasNode* a, const CasNode* b) {
  CasTermOrderModeScope mode(3);
  return CasComparePolynomialOrder(a, b);
}

int CompareVariableRules(const CasNode* a, const CasNode* b, int32_t m, bool an, bool bn) {
  bool av = HasVariable(a);
  bool bv = HasVariable(b);
  if (av != bv) return av ? 1 : -1;
  if (an) {
    if (bv || Op(a) == kOpComplex) return -1;
    if (m == 3) {
      if (HasComplexNode(b) && !HasComplexNode(a)) return 1;
      if (IsNegative(a)) return -1;
      if (!IsNegative(b)) return -1;
      return 1;
    }
  }
  if (bn) {
    if (av || Op(b) == kOpComplex) return 1;
    if (m == 3) {
      if (HasComplexNode(a) && !HasComplexNode(b)) return -1;
      if (!IsNegative(a)) return 1;
      if (!IsNegative(b)) return -1;
      return 1;
    }
  }
  bool ac = HasComplex(a);
  bool bc = HasComplex(b);
  if (ac != bc) return ac ? -1 : 1;
  if (Op(a) == kOpPi && Op(b) == kOpConstn) return -1;
  if (Op(a) == kOpConstn && Op(b) == kOpPi) return 1;
  return 0;
}

int ComparePowerWithOther(const CasNode* power, const CasNode* other) {
  const CasNode* e = Second(power);
  if (!CasIsNumericExponent(e)) {
    if (CasIsNumber(other) || g_factorSorting) return 1;
    return IsNegative(e) ? -1 : 1;
  }
  if (CasIsNumber(other)) return 1;
  if (CasNumberSign(e) < 0) return -1;
  if (g_factorSorting) return 1;
  return CasIsExponentBelowOne(e) ? -1 : 1;
}

int CompareOtherWithPower(const CasNode* a, const CasNode* b) {
  const CasNode* e = Second(b);
  bool numeric = CasIsNumericExponent(e);
  if (CasIsNumber(a)) return -1;
  if (numeric ? CasIsExponentBelowOne(e) : IsNegative(e)) return 1;
  if (!g_factorSorting) return -1;
  if (!CasTreeHasOpcode(CasFirstArg(b), kOpPower)) return -1;
  return CasCompareTrees(a, b);
}

int CompareSums(const CasNode* a, const CasNode* b) {
  int r = CasComparePolynomialOrder(CasFirstArg(a), CasFirstArg(b));
  if (r != 0) return r;
  if (a->count != b->count) return a->count > b->count ? 1 : -1;
  CasTermOrderModeScope mode(3);
  const CasArgCell* x = CasRestCells(a);
  const CasArgCell* y = CasRestCells(b);
  for (; x != nullptr && y != nullptr; x = CasCellNext(x), y = CasCellNext(y)) {
    r = CasComparePolynomialOrder(CasCellItem(x), CasCellItem(y));
    if (r != 0) return r;
  }
  return 1;
}

int CompareOrdered(const CasNode* a, const CasNode* b) {
  for (;;) {
    if (a == b) return 0;
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    if (CasTreesEqual(a, b)) return 0;
    int32_t m = CasGetTermOrderMode();
    bool an = CasIsNumber(a);
    bool bn = CasIsNumber(b);
    if (an && bn) {
      if (m == 3) return CasCompareNumberValues(b, a);
      return m == 0 ? 0 : CasCompareNumberValues(a, b);
    }
    if (g_descending) {
      if (an && HasComplex(b)) return 1;
      if (!an && bn && HasComplex(a)) return -1;
    } else if (int r = CompareVariableRules(a, b, m, an, bn)) {
      return r;
    }
    bool au = CasTreeHasOpcode(a, kOpUserFunction) != 0;
    bool bu = CasTreeHasOpcode(b, kOpUserFunction) != 0;
    if (au != bu) return au ? 1 : -1;
    if (Op(a) == kOpInfinity) return Op(b) == kOpInfinity ? 0 : -1;
    if (Op(a) == kOpResultWord) return -1;
    if (IsWordOrInfinity(b)) return 1;
    if (Op(a) == kOpNegation || Op(b) == kOpNegation) {
      if (Op(a) == kOpNegation) a = CasHasArgs(a) ? CasFirstArg(a) : nullptr;
      if (Op(b) == kOpNegation) b = CasHasArgs(b) ? CasFirstArg(b) : nullptr;
      continue;
    }
    // A difference kept as written (the parse of a shown result, such as
    // x^4-x^3+x^2) takes its place by its minuend, as the sum it stands for
    // takes it by its first term: x^4-x^3 comes before x^2.
    if (Op(a) == kOpSubtraction || Op(b) == kOpSubtraction) {
      if (Op(a) == kOpSubtraction) a = CasHasArgs(a) ? CasFirstArg(a) : nullptr;
      if (Op(b) == kOpSubtraction) b = CasHasArgs(b) ? CasFirstArg(b) : nullptr;
      continue;
    }
    if (m == 3 && (Op(a) == kOpSum || Op(b) == kOpSum)) {
      const CasNode* x = Op(a) == kOpSum && CasHasArgs(a) ? GreatestTerm(a) : a;
      const CasNode* y = Op(b) == kOpSum && CasHasArgs(b) ? GreatestTerm(b) : b;
      if (x != a || y != b) {
        int r = CasComparePolynomialOrder(x, y);
        if (r != 0) return r;
      }
      if (Op(a) == kOpVariable && ApproximateDifferenceSign(a, b) > 0) return 1;
      if (Op(b) == kOpVariable && ApproximateDifferenceSign(a, b) < 0) return -1;
    }
    if (IsCoefficientProduct(a)) {
      const CasNode* coefficient = CasFirstArg(a);
      if (IsCoefficientProduct(b)) {
        int r = !HasVariable(a) || !HasVariable(b) ? CasCompareTermLists(CasRestCells(a), CasRestCells(b), 1)
                                                   : CasCompareMonomials(a, b);
        if (r != 0) return r;
        if (m == 0) return 0;
        r = CasCompareNumberValues(coefficient, CasFirstArg(b));
        return m == 3 ? -r : r;
      }
      if (HasVariable(a) && HasVariable(b)) {
        int r = CasCompareMonomials(a, b);
        if (r != 0 || m == 0) return r;
      }
      bool bProduct = Op(b) == kOpProduct;
      int r = bProduct ? CasCompareTermSequences(nullptr, CasRestCells(a), CasFirstArg(b), CasRestCells(b), 1)
                       : CasCompareTermSequences(nullptr, CasRestCells(a), b, nullptr, 1);
      if (r == 0 && !bProduct && m != 0) {
        r = CompareWithOne(coefficient);
        return m == 3 ? -r : r;
      }
      return r;
    }
    if (IsCoefficientProduct(b)) return -CasComparePolynomialOrder(b, a);
    bool aProduct = Op(a) == kOpProduct;
    bool bProduct = Op(b) == kOpProduct;
    if (aProduct != bProduct) {
      int r = CasCompareMonomials(a, b);
      if (r != 0) return r;
    }
    bool ap = Op(a) == kOpPower && a->count >= 2;
    bool bp = Op(b) == kOpPower && b->count >= 2;
    if (ap && !bp) return ComparePowerWithOther(a, b);
    if (ap && bp) {
      const CasNode* ea = Second(a);
      const CasNode* eb = Second(b);
      if (CasIsNumericExponent(ea) && CasIsNumericExponent(eb)) {
        int c = CasCompareNumbers(ea, eb);
        if (c == 1) return 1;
        if (c == 2) return -1;
        return CompareInMode3(CasFirstArg(a), CasFirstArg(b));
      }
      int r = CompareInMode3(ea, eb);
      if (r != 0) return r;
      return CompareInMode3(CasFirstArg(a), CasFirstArg(b));
    }
    if (bp) return CompareOtherWithPower(a, b);
    if (aProduct && bProduct) {
      int r = CasCompareMonomials(a, b);
      return r != 0 ? r : CasCompareTrees(a, b);
    }
    if (Op(a) == kOpSum && CasHasArgs(a)) {
      if (Op(b) == kOpSum && CasHasArgs(b)) return CompareSums(a, b);
      if (Op(b) == kOpDisplayGrouping) return -1;
      int r = CasComparePolynomialOrder(CasFirstArg(a), b);
      return r != 0 ? r : 1;
    }
    if (Op(b) == kOpSum && CasHasArgs(b)) {
      if (Op(a) == kOpDisplayGrouping) return 1;
      int r = CasComparePolynomialOrder(a, CasFirstArg(b));
      return r != 0 ? r : -1;
    }
    return CasCompareTrees(a, b);
  }
}

// Sums the degrees of a factor list's elements; null when one is undetermined.
CasNode* TotalDegree(const CasNode* list) {
  CasNode* total = CasIntZero();
  if (!CasHasArgs(list)) return total;
  auto add = [&total](const CasNode* element) {
    if (total == nullptr) return;
    CasNode* d = CasDegree(element);
    if (d == nullptr) {
      CasFreeTree(total);
      total = nullptr;
      return;
    }
    total = CasAdd(total, d);
  };
  add(CasFirstArg(list));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) add(CasCellItem(c));
  return total;
}

CasNode* BorrowedFactorList(const CasNode* product);
void FreeBorrowedList(CasNode* list, CasNode* owned);

// The monomial's factor list, borrowing the tree's own nodes: no copies are
// made, so every node a comparison meets belongs to the trees compared (the
// memo of CasComparePolynomialOrder relies on it). *owned receives the one
// node the list owns (the exponent 1 of a lone factor), or null.
CasNode* MonomialList(const CasNode* x, CasNode** owned) {
  *owned = nullptr;
  if (Op(x) == kOpProduct) return BorrowedFactorList(x);
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, const_cast<CasNode*>(x));
  *owned = CasIntOne();
  return CasAppendArg(list, *owned);
}

// Results of comparisons between operator nodes, kept while the outermost
// comparison runs: nested sums and products meet the same pairs again at
// every level, and without the memo the work grows exponentially with the
// nesting. The trees compared are not changed while it runs, and every node a
// comparison meets belongs to them, so a node's address names it.
struct MemoKey {
  const CasNode* a;
  const CasNode* b;
  uint32_t flags;
  bool operator==(const MemoKey& o) const { return a == o.a && b == o.b && flags == o.flags; }
};
struct MemoHash {
  size_t operator()(const MemoKey& k) const {
    size_t h = std::hash<const void*>()(k.a);
    h ^= std::hash<const void*>()(k.b) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (k.flags * 0x85ebca6bu);
  }
};
uint32_t g_compareDepth = 0;
std::unordered_map<MemoKey, int8_t, MemoHash>& Memo() {
  static std::unordered_map<MemoKey, int8_t, MemoHash> memo;
  return memo;
}

// Counts the comparisons in progress and empties the memo when the
// outermost one ends, also when a comparison raises.
class MemoScope {
 public:
  MemoScope() { ++g_compareDepth; }
  ~MemoScope() {
    if (--g_compareDepth == 0 && !Memo().empty()) Memo().clear();
  }
};

// The factor lists and degrees of the terms of an open CasMonomialCacheScope,
// one entry a term and term order mode, made when first asked for.
struct CachedMonomial {
  CasNode* list = nullptr;
  CasNode* owned = nullptr;
  CasNode* degree = nullptr;
  bool degreeMade = false;
};
struct MonomialCache {
  std::unordered_map<const CasNode*, bool> terms;
  std::unordered_map<MemoKey, CachedMonomial, MemoHash> entries;
};
MonomialCache* g_monomialCache = nullptr;

// The cached entry of a term of the open scope, or null. Only outside a
// factor sort: making a list there ends the factor-sorting mark as a side
// effect, which the cache must not skip.
CachedMonomial* CachedMonomialOf(const CasNode* x) {
  if (g_monomialCache == nullptr || g_factorSorting != 0 || g_monomialCache->terms.count(x) == 0) return nullptr;
  const MemoKey key{x, nullptr, static_cast<uint32_t>(CasGetTermOrderMode())};
  auto found = g_monomialCache->entries.find(key);
  if (found != g_monomialCache->entries.end()) return &found->second;
  CachedMonomial entry;
  entry.list = MonomialList(x, &entry.owned);
  return &g_monomialCache->entries.emplace(key, entry).first->second;
}

}  // namespace

CasMonomialCacheScope::CasMonomialCacheScope(CasNode* const* terms, uint32_t count)
    : previous_(g_monomialCache), uncaught_(std::uncaught_exceptions()) {
  auto* cache = new MonomialCache;
  for (uint32_t i = 0; i < count; ++i) cache->terms.emplace(terms[i], true);
  g_monomialCache = cache;
}

CasMonomialCacheScope::~CasMonomialCacheScope() {
  MonomialCache* cache = g_monomialCache;
  g_monomialCache = static_cast<MonomialCache*>(previous_);
  // After a raise the kernel's heap is reset as a whole: nothing is freed.
  if (std::uncaught_exceptions() == uncaught_) {
    for (auto& [key, entry] : cache->entries) {
      FreeBorrowedList(entry.list, entry.owned);
      CasFreeTree(entry.degree);
    }
  }
  delete cache;
}

int CasComparePolynomialOrder(const CasNode* a, const CasNode* b) {
  CasDepthGuard guard;
  MemoScope scope;
  // Leaves are cheap to compare and may be temporaries: only pairs of
  // operator nodes are remembered, and only inside another comparison (the
  // outermost pair is never met again while it runs), so a flat comparison
  // costs no memo work.
  if (g_compareDepth == 1 || a == nullptr || b == nullptr || a->opcode < kCasFirstOperator ||
      b->opcode < kCasFirstOperator)
    return CompareOrdered(a, b);
  uint32_t mode = static_cast<uint32_t>(CasGetTermOrderMode()) & 0xFF;
  MemoKey key{a, b, mode | (g_descending != 0 ? 0x100u : 0u) | (g_factorSorting != 0 ? 0x200u : 0u)};
  auto found = Memo().find(key);
  if (found != Memo().end()) return found->second;
  CasBreakCheck();
  int r = CompareOrdered(a, b);
  Memo().emplace(key, static_cast<int8_t>(r));
  return r;
}

int CasCompareDisplayOrder(const CasNode* a, const CasNode* b) {
  int r = CasComparePolynomialOrder(a, b);
  return g_descending ? -r : r;
}

void CasSetDescendingOrder(uint32_t on) { g_descending = on; }
uint8_t CasFactorSortingMark() { return g_factorSorting; }
uint32_t CasGetDescendingOrder() { return g_descending; }

int CasCompareMonomials(const CasNode* a, const CasNode* b) {
  DescendingCleared cleared;
  CasNode* ownedA = nullptr;
  CasNode* ownedB = nullptr;
  CachedMonomial* ca = CachedMonomialOf(a);
  CasNode* la = ca != nullptr ? ca->list : MonomialList(a, &ownedA);
  CachedMonomial* cb = CachedMonomialOf(b);
  CasNode* lb = cb != nullptr ? cb->list : MonomialList(b, &ownedB);
  int r = 0;
  if (ca != nullptr && cb != nullptr) {
    // As CasCompareDegrees, with each degree made once.
    if (!ca->degreeMade) {
      ca->degree = TotalDegree(la);
      ca->degreeMade = true;
    }
    if (ca->degree != nullptr && !cb->degreeMade) {
      cb->degree = TotalDegree(lb);
      cb->degreeMade = true;
    }
    if (ca->degree != nullptr && cb->degree != nullptr) {
      const int c = CasCompareNumbers(ca->degree, cb->degree);
      r = c == 2 ? -1 : c == 1 ? 1 : 0;
    }
  } else {
    r = CasCompareDegrees(la, lb);
  }
  if (r == 0) {
    const CasArgCell* x = CasHasArgs(la) ? CasRestCells(la) : nullptr;
    const CasArgCell* y = CasHasArgs(lb) ? CasRestCells(lb) : nullptr;
    r = CasComparePolynomialOrder(CasHasArgs(la) ? CasFirstArg(la) : nullptr, CasHasArgs(lb) ? CasFirstArg(lb) : nullptr);
    for (; r == 0 && x != nullptr && y != nullptr; x = CasCellNext(x), y = CasCellNext(y))
      r = CasComparePolynomialOrder(CasCellItem(x), CasCellItem(y));
    if (r == 0 && (x != nullptr) != (y != nullptr)) r = x != nullptr ? -1 : 1;
  }
  if (ca == nullptr) FreeBorrowedList(la, ownedA);
  if (cb == nullptr) FreeBorrowedList(lb, ownedB);
  return r;
}

int CasCompareDegrees(const CasNode* a, const CasNode* b) {
  CasNode* da = TotalDegree(a);
  CasNode* db = da != nullptr ? TotalDegree(b) : nullptr;
  int r = 0;
  if (da != nullptr && db != nullptr) {
    int c = CasCompareNumbers(da, db);
    r = c == 2 ? -1 : c == 1 ? 1 : 0;
  }
  CasFreeTree(da);
  CasFreeTree(db);
  return r;
}

CasNode* CasDegree(const CasNode* factor) {
  if (factor == nullptr) return CasIntZero();
  CasDepthGuard guard;
  switch (factor->opcode) {
    case kOpProduct:
      return TotalDegree(factor);
    case kOpPower: {
      const CasNode* base = CasFirstArg(factor);
      const CasNode* e = Second(factor);
      if (HasVariable(base) && CasIsNumericExponent(e)) {
        CasNode* d = CasDegree(base);
        return d != nullptr ? CasMul(d, CasCopyTree(e)) : nullptr;
      }
      if (HasVariable(e)) return nullptr;
      break;
    }
    case kOpNegation:
      return CasHasArgs(factor) ? CasDegree(CasFirstArg(factor)) : CasIntZero();
    case kOpSum: {
      CasNode* largest = nullptr;
      auto consider = [&largest](const CasNode* term, bool& undetermined) {
        CasNode* d = CasDegree(term);
        if (d == nullptr) {
          undetermined = true;
          return;
        }
        if (largest == nullptr || CasCompareNumbers(d, largest) == 1) {
          CasFreeTree(largest);
          largest = d;
        } else {
          CasFreeTree(d);
        }
      };
      bool undetermined = false;
      if (CasHasArgs(factor)) {
        consider(CasFirstArg(factor), undetermined);
        for (const CasArgCell* c = CasRestCells(factor); !undetermined && c != nullptr; c = CasCellNext(c))
          consider(CasCellItem(c), undetermined);
      }
      if (undetermined) {
        CasFreeTree(largest);
        return nullptr;
      }
      return largest != nullptr ? largest : CasIntZero();
    }
    default:
      break;
  }
  return HasVariable(factor) ? CasIntOne() : CasIntZero();
}

namespace {

// Sorts a factor list in place by the polynomial order: selection by exchange
// over the argument slots, with a bounded number of comparisons.
void SortFactorList(CasNode* list) {
  if (list->count < 2) return;
  uint32_t passes = 0;
  auto slotAfter = [list](CasRef* slot) -> CasRef* {
    if (slot == &list->first) return list->rest != 0 ? &CasCellAt(list->rest)->item : nullptr;
    CasArgCell* cell = reinterpret_cast<CasArgCell*>(slot);
    return cell->next != 0 ? &CasCellAt(cell->next)->item : nullptr;
  };
  for (CasRef* i = &list->first; i != nullptr && passes < kFactorListPasses; i = slotAfter(i)) {
    // Factors that are themselves unflattened products sort their own
    // factors on every comparison; a Break ends such a long sort.
    CasBreakCheck();
    for (CasRef* j = slotAfter(i); j != nullptr && passes < kFactorListPasses; j = slotAfter(j), ++passes) {
      int r;
      {
        FactorSortingMark mark;
        r = CasComparePolynomialOrder(CasNodeAt(*i), CasNodeAt(*j));
      }
      if (r == -1) std::swap(*i, *j);
    }
  }
  g_factorSorting = 0;
}

// A list node whose arguments are the product's own factors (not copies), for
// comparisons that only read them; release it with FreeBorrowedList.
CasNode* BorrowedFactorList(const CasNode* product) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasHasArgs(product)) {
    CasAppendArg(list, const_cast<CasNode*>(CasFirstArg(product)));
    for (const CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c))
      CasAppendArg(list, CasCellItem(c));
  }
  SortFactorList(list);
  return list;
}

// Frees a list's head and cells, leaving the borrowed items alone; a last
// item that the list owns (owned != nullptr) is freed with it.
void FreeBorrowedList(CasNode* list, CasNode* owned) {
  if (list == nullptr) return;
  for (CasArgCell* c = CasRestCells(list); c != nullptr;) c = CasFreeCell(c);
  CasFree(list);
  CasFreeTree(owned);
}

}  // namespace

CasNode* CasFactorList(const CasNode* product) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasHasArgs(product)) {
    CasAppendArg(list, CasCopyTree(CasFirstArg(product)));
    for (const CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c))
      CasAppendArg(list, CasCopyTree(CasCellItem(c)));
  }
  SortFactorList(list);
  return list;
}
