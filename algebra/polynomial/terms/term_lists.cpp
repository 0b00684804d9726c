// Polynomial term lists: accessors, the setting rules and the arithmetic
// over expression coefficients.
#include "algebra/polynomial/terms/term_lists.h"

#include <algorithm>
#include <vector>

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/terms/dense_integer_division.h"
#include "algebra/polynomial/terms/dense_rational_division.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"

namespace {

// Largest tree size, in nodes, that one updated coefficient may have in CasTermsPseudoRemainder;
// it counts while gEliminationLimit is non-zero.
constexpr int32_t kEliminationNodeLimit = 200;
// Acts as a switch: the value is tested against 0 and is not itself the size limit, so 1 and 5000
// have the same effect.
uint32_t gEliminationLimit = 0;

// Degree and coefficient are borrowed from the pair: freeing the pair ends them too.
CasNode* PairDegree(const CasNode* pair) { return CasFirstArg(pair); }
CasNode* PairCoefficient(const CasNode* pair) { return CasCellItem(CasRestCells(pair)); }
// The old coefficient is overwritten without being freed. Callers free it first, or have already
// handed it on to an arithmetic call.
void SetPairCoefficient(CasNode* pair, CasNode* c) { CasRestCells(pair)->item = CasRefOf(c); }

CasNode* NewPair(CasNode* degree, CasNode* coefficient) {
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, degree);
  return CasAppendArg(pair, coefficient);
}

bool IsTermList(const CasNode* list) { return list != nullptr && list->opcode == kOpList; }

// The pairs of a list detached from it into pairs (emptied first, room for
// one more); the list is left empty.
void TakePairsInto(CasNode* list, std::vector<CasNode*>& pairs) {
  pairs.clear();
  pairs.reserve(list->count + 1u);
  if (list->count == 0) return;
  pairs.push_back(CasFirstArg(list));
  CasArgCell* c = CasRestCells(list);
  while (c != nullptr) {
    pairs.push_back(CasCellItem(c));
    // CasFreeCell gives back the following cell, so the chain is released while it is walked; the
    // pairs themselves stay alive and now belong to the vector.
    c = CasFreeCell(c);
  }
  // With count and links cleared, the list node can later be freed or refilled without touching
  // the pairs taken out.
  list->count = 0;
  list->first = 0;
  list->rest = 0;
}

// The same as a new vector.
std::vector<CasNode*> TakePairs(CasNode* list) {
  std::vector<CasNode*> pairs;
  TakePairsInto(list, pairs);
  return pairs;
}

// Puts the pairs into the emptied list, their cells linked from the last
// one back (appending one at a time walks the chain each time).
void PutPairs(CasNode* list, const std::vector<CasNode*>& pairs) {
  // Besides keeping the list empty, this return protects pairs.size() - 1 below from wrapping
  // round for size 0.
  if (pairs.empty()) return;
  CasArgCell* rest = nullptr;
  // pairs[0] gets no cell, as the first pair sits in the node itself. For three pairs, cells are
  // made for index 2 and then index 1.
  for (size_t i = pairs.size() - 1; i > 0; --i) rest = CasNewCell(pairs[i], rest);
  CasSetFirstArg(list, pairs[0]);
  CasSetRestCells(list, rest);
  list->count = static_cast<uint16_t>(pairs.size());
}

// The pair holding that degree, or null.
CasNode* FindPair(const CasNode* list, const BigInt* degree) {
  if (!IsTermList(list) || list->count == 0) return nullptr;
  const CasNode* p = CasFirstArg(list);
  const CasArgCell* c = CasRestCells(list);
  for (;;) {
    // BigIntCompare answers 0 for equal, 1 when the first number is greater and 2 when it is
    // smaller; the whole file relies on these codes.
    int cmp = BigIntCompare(CasIntegerValue(PairDegree(p)), degree);
    if (cmp == 0) return const_cast<CasNode*>(p);
    // The descending order lets the search stop at the first smaller degree: in a list with
    // degrees 5, 3, 1, a search for 4 passes 5 and gives up at 3.
    if (cmp == 2 || c == nullptr) return nullptr;
    p = CasCellItem(c);
    c = CasCellNext(c);
  }
}

// Both outcomes are a fresh node, so the caller owns the result and must free it or pass it on,
// even when it is zero.
CasNode* CoefficientAt(const CasNode* list, const BigInt* degree) {
  CasNode* p = FindPair(list, degree);
  return p != nullptr ? CasCopyTree(PairCoefficient(p)) : CasIntZero();
}

// Sets the coefficient of a degree in place: the pair is found by walking
// the list once, then its coefficient is replaced, or its cell unlinked for
// a zero, or a new pair linked in before the first lower degree (taking all
// pairs out and putting them back made every update cost the whole list).
void SetAt(CasNode* list, CasNode* degreeNode, CasNode* coefficient) {
  // This points into degreeNode, so degreeNode has to outlive the last comparison of the walk.
  const BigInt* d = CasIntegerValue(degreeNode);
  const bool zero = CasIsZero(coefficient) != 0;
  // The list's pairs: the first in the node, the others in cells; `before`
  // is the cell ahead of `cell` (null while at the first cell).
  CasArgCell* before = nullptr;
  CasArgCell* cell = CasRestCells(list);
  CasNode* pair = list->count != 0 ? CasFirstArg(list) : nullptr;
  bool atFirst = true;
  while (pair != nullptr) {
    const int cmp = BigIntCompare(CasIntegerValue(PairDegree(pair)), d);
    if (cmp == 0) {
      CasFreeTree(degreeNode);
      if (!zero) {
        CasFreeTree(PairCoefficient(pair));
        SetPairCoefficient(pair, coefficient);
        return;
      }
      CasFreeTree(coefficient);
      // The first pair has no cell of its own to unlink; it is popped from the node instead.
      if (atFirst) {
        CasFreeTree(CasPopFirstArg(list));
        return;
      }
      // The freed cell yields its successor, which must be hooked to the node or to the cell
      // before it, or the rest of the chain would be lost.
      CasArgCell* next = CasFreeCell(cell);
      if (before == nullptr) {
        CasSetRestCells(list, next);
      } else {
        before->next = CasRefOf(next);
      }
      --list->count;
      CasFreeTree(pair);
      return;
    }
    if (cmp != 1) break;  // a lower degree: the new pair goes ahead of it
    // On leaving the first pair, cell already denotes the second pair, so it advances from the
    // second step on. Setting degree 2 in a list with degrees 5, 3, 1 ends with before at 3 and
    // cell at 1, and the new cell goes between them.
    if (!atFirst) {
      before = cell;
      cell = CasCellNext(cell);
    }
    atFirst = false;
    pair = cell != nullptr ? CasCellItem(cell) : nullptr;
  }
  // Storing zero at a degree the list doesn't hold changes nothing, which keeps zero coefficients
  // out of the list.
  if (zero) {
    CasFreeTree(coefficient);
    CasFreeTree(degreeNode);
    return;
  }
  CasNode* fresh = NewPair(degreeNode, coefficient);
  if (atFirst) {
    CasPrependArg(list, fresh);
    return;
  }
  // Ahead of `cell` (or at the end when cell is null), after `before`.
  CasArgCell* link = CasNewCell(fresh, cell);
  // Without a cell before it, the new cell directly follows the pair held in the node.
  if (before == nullptr) {
    CasSetRestCells(list, link);
  } else {
    before->next = CasRefOf(link);
  }
  ++list->count;
}

// A term list's coefficients read and written degree by degree, as the
// divisions do for every degree below the leading one: held by degree in a
// vector while the list's degrees run from 0 to kDenseDegrees (a walk of
// the list for each read and write made a division of degree D cost D
// times its steps), and through the list itself otherwise. Put back into
// the list, in descending degree, by PutBack.
constexpr int32_t kDenseDegrees = 65535;

// In dense mode the vector owns the coefficients and the list is empty, so code must not read the
// list directly between construction and PutBack. No destructor puts them back: each user calls
// PutBack before the list is used or freed.
class TermsByDegree {
 public:
  explicit TermsByDegree(CasNode* list) : list_(list) {
    if (!IsTermList(list)) return;
    // Starting at -1 gives an empty list a vector of size 0. It still counts as dense, which is
    // how an empty quotient list starts out.
    int32_t top = -1;
    bool fits = true;
    ForEachPairOf(list, [&](const CasNode* pair) {
      const CasNode* d = PairDegree(pair);
      // One degree that is no integer, is negative or is above the limit keeps the whole list in
      // list mode. The range test comes before the conversion to 32 bits, so the conversion sees
      // just values that fit.
      if (d->opcode != kOpInteger || BigIntIsNegative(CasIntegerValue(d)) ||
          BigIntCompareInt32(CasIntegerValue(d), kDenseDegrees) == 1) {
        fits = false;
      } else {
        top = std::max(top, BigIntToInt32(CasIntegerValue(d)));
      }
    });
    if (!fits) return;
    dense_ = true;
    byDegree_.assign(static_cast<size_t>(top + 1), nullptr);
    for (CasNode* pair : TakePairs(list)) {
      byDegree_[static_cast<size_t>(BigIntToInt32(CasIntegerValue(PairDegree(pair))))] = PairCoefficient(pair);
      // The coefficient now belongs to the vector; the zero put in its place is what gets freed
      // with the pair.
      SetPairCoefficient(pair, CasIntZero());
      CasFreeTree(pair);
    }
  }
  TermsByDegree(const TermsByDegree&) = delete;
  TermsByDegree& operator=(const TermsByDegree&) = delete;

  // A copy of the coefficient of that degree (the integer 0 without one).
  CasNode* At(const BigInt* degree) const {
    if (!dense_) return CoefficientAt(list_, degree);
    // In dense mode no such degree can be present, so the answer is zero without an index being
    // formed.
    if (BigIntIsNegative(degree) || BigIntCompareInt32(degree, kDenseDegrees) == 1) return CasIntZero();
    const size_t j = Index(degree);
    return j < byDegree_.size() && byDegree_[j] != nullptr ? CasCopyTree(byDegree_[j]) : CasIntZero();
  }
  // Sets the coefficient of that degree (consumed; zero removes the degree).
  void Set(const BigInt* degree, CasNode* coefficient) {
    if (!dense_ || BigIntIsNegative(degree) || BigIntCompareInt32(degree, kDenseDegrees) == 1) {
      // A degree the vector can't hold ends dense mode for good: PutBack restores the list and
      // clears dense_, and later reads and writes go through the list.
      if (dense_) PutBack();
      CasTermsSetCoefficientBig(list_, degree, coefficient);
      return;
    }
    const size_t j = Index(degree);
    const bool zero = CasIsZero(coefficient) != 0;
    // Degrees past the end count as zero, so a zero needs no storage there, while another value
    // extends the vector with empty slots.
    if (j >= byDegree_.size()) {
      if (zero) {
        CasFreeTree(coefficient);
        return;
      }
      byDegree_.resize(j + 1, nullptr);
    }
    // The old coefficient is freed, so the new one must not be that same tree. At hands out
    // copies, which keeps the two apart.
    if (byDegree_[j] != nullptr) CasFreeTree(byDegree_[j]);
    if (zero) CasFreeTree(coefficient);
    byDegree_[j] = zero ? nullptr : coefficient;
  }
  // The coefficients back in the list (nothing to do while it is used
  // directly).
  void PutBack() {
    if (!dense_) return;
    // Clearing the flag makes a second call do nothing, so callers may call PutBack even after Set
    // has already fallen back to the list.
    dense_ = false;
    std::vector<CasNode*> pairs;
    // Going from the highest index down gives the descending order that FindPair and SetAt depend
    // on. The test j-- > 0 still visits index 0 without the unsigned counter wrapping inside the
    // loop.
    for (size_t j = byDegree_.size(); j-- > 0;)
      if (byDegree_[j] != nullptr) pairs.push_back(NewPair(CasNewIntegerFromInt32(static_cast<int32_t>(j)), byDegree_[j]));
    byDegree_.clear();
    PutPairs(list_, pairs);
  }

 private:
  // Both callers have checked that the degree lies between 0 and kDenseDegrees.
  static size_t Index(const BigInt* degree) { return static_cast<size_t>(BigIntToInt32(degree)); }
  template <class Fn>
  static void ForEachPairOf(const CasNode* list, Fn&& fn) {
    if (list->count == 0) return;
    fn(CasFirstArg(list));
    for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c)) fn(CasCellItem(c));
  }

  CasNode* list_;
  bool dense_ = false;
  std::vector<CasNode*> byDegree_;
};

// Removes the leading pairs of degree n or more.
void DropFromDegree(CasNode* list, const BigInt* n) {
  std::vector<CasNode*> pairs = TakePairs(list);
  // The descending order puts the pairs to drop at the front: with degrees 4, 2, 1 and n = 2,
  // degrees 4 and 2 go and 1 stays. n must not be borrowed from this list, as its pairs are freed
  // while n is still compared.
  size_t i = 0;
  while (i < pairs.size() && BigIntCompare(CasIntegerValue(PairDegree(pairs[i])), n) != 2) CasFreeTree(pairs[i++]);
  pairs.erase(pairs.begin(), pairs.begin() + static_cast<long>(i));
  PutPairs(list, pairs);
}


// The operands are copied because the BigInt arithmetic consumes what it is given, while callers
// keep using their degrees.
BigInt* DegreeSum(const BigInt* a, const BigInt* b) { return BigIntAdd(BigIntCopy(a), BigIntCopy(b)); }
BigInt* DegreeDifference(const BigInt* a, const BigInt* b) { return BigIntSubtract(BigIntCopy(a), BigIntCopy(b)); }

// l·aj − t·bj−k expanded: the update of one coefficient in the pseudo-divisions.
CasNode* EliminationStep(const CasNode* l, CasNode* aj, const CasNode* t, CasNode* bjk) {
  // l and t serve a whole run of coefficients and are copied; aj and bjk are used up. With l = 2,
  // aj = 3, t = 4, bjk = 5 the result is 6 − 20 = −14.
  return CasEvaluateExpanded(CasAdd(CasMul(CasCopyTree(l), aj), CasMul(CasIntMinusOne(), CasMul(CasCopyTree(t), bjk))));
}

}  // namespace

void CasSetEliminationSizeLimit(uint32_t on) { gEliminationLimit = on; }
uint32_t CasEliminationSizeLimit() { return gEliminationLimit; }

CasArgCell* CasTermsFirst(const CasNode* list, CasNode** coefficient, BigInt** degree) {
  // The list must hold at least one pair, since count isn't tested here. Coefficient and degree
  // are borrowed from the list.
  const CasNode* p = CasFirstArg(list);
  *coefficient = PairCoefficient(p);
  *degree = CasIntegerValue(PairDegree(p));
  return CasRestCells(list);
}

CasArgCell* CasTermsNext(const CasArgCell* cell, CasNode** coefficient, BigInt** degree) {
  // At the end of the walk the two outputs keep their former values, so a caller has to test the
  // cell before using them.
  if (cell == nullptr) return nullptr;
  const CasNode* p = CasCellItem(cell);
  *coefficient = PairCoefficient(p);
  *degree = CasIntegerValue(PairDegree(p));
  return CasCellNext(cell);
}

CasNode* CasPolyCoefficient(const CasNode* list, int32_t degree) {
  BigInt* d = BigIntFromInt16(degree);
  CasNode* c = CoefficientAt(list, d);
  BigIntFree(d);
  return c;
}

CasNode* CasTermsCoefficientBig(const CasNode* list, const BigInt* degree) { return CoefficientAt(list, degree); }

// Answers the degree of the first pair, which is the highest. It is borrowed: whoever changes or
// frees the list afterwards must copy it first.
BigInt* CasTermsDegreeBig(const CasNode* list) {
  if (!IsTermList(list) || list->count == 0) return nullptr;
  return CasIntegerValue(PairDegree(CasFirstArg(list)));
}

int16_t CasTermsDegree(const CasNode* list) {
  const BigInt* d = CasTermsDegreeBig(list);
  // An empty list answers 0 just as a non-zero constant does; callers that need the difference
  // look at count.
  return d == nullptr ? 0 : BigIntToInt16(d);
}

int CasTermsCompareDegree(const CasNode* list, int32_t degree) {
  const BigInt* d = CasTermsDegreeBig(list);
  // For the empty list the answer 0 reads as "equal", whatever degree was asked for.
  return d == nullptr ? 0 : BigIntCompareInt16(d, degree);
}

CasNode* CasTermsLeadingCoefficient(const CasNode* list) {
  if (!IsTermList(list) || list->count == 0) return CasIntZero();
  return CasCopyTree(PairCoefficient(CasFirstArg(list)));
}

CasNode* CasTermsSetLeadingCoefficient(CasNode* list, CasNode* coefficient) {
  if (!IsTermList(list) || list->count == 0) {
    CasFreeTree(coefficient);
    return list;
  }
  CasNode* p = CasFirstArg(list);
  CasFreeTree(PairCoefficient(p));
  // The pair stays in the list whatever the new coefficient is, so a caller that wants to keep the
  // list free of zeros must not pass zero.
  SetPairCoefficient(p, coefficient);
  return list;
}

void CasTermsSetCoefficient(CasNode* list, int32_t degree, CasNode* coefficient) {
  SetAt(list, CasNewInteger(degree), coefficient);
}

void CasTermsSetCoefficientBig(CasNode* list, const BigInt* degree, CasNode* coefficient) {
  SetAt(list, CasNewIntegerCopy(degree), coefficient);
}

void CasTermsAddToCoefficientBig(CasNode* list, const BigInt* degree, CasNode* value) {
  // The old coefficient is read as a copy before the set frees it. A sum recognised as zero makes
  // SetAt remove the pair.
  CasTermsSetCoefficientBig(list, degree, CasAdd(value, CoefficientAt(list, degree)));
}

CasNode* CasTermsScale(CasNode* list, CasNode* factor) {
  if (!IsTermList(list) || list->count == 0) {
    CasFreeTree(factor);
    return list;
  }
  std::vector<CasNode*> pairs = TakePairs(list);
  std::vector<CasNode*> kept;
  for (CasNode* p : pairs) {
    // The old coefficient goes into the product and is used up, so it is replaced on the next line
    // without being freed.
    CasNode* c = CasEvaluateExpanded(CasMul(PairCoefficient(p), CasCopyTree(factor)));
    SetPairCoefficient(p, c);
    // Products that vanish are dropped here; a zero factor therefore leaves the empty list.
    if (CasIsZero(c)) CasFreeTree(p); else kept.push_back(p);
  }
  CasFreeTree(factor);
  PutPairs(list, kept);
  return list;
}

CasNode* CasTermsDivideScalar(CasNode* list, CasNode* divisor) {
  if (IsTermList(list)) {
    std::vector<CasNode*> pairs = TakePairs(list);
    // Quotients are evaluated but not expanded, and every pair is kept, in contrast to
    // CasTermsScale.
    for (CasNode* p : pairs) SetPairCoefficient(p, CasEvaluate(CasDiv(PairCoefficient(p), CasCopyTree(divisor))));
    PutPairs(list, pairs);
  }
  CasFreeTree(divisor);
  return list;
}

CasNode* CasTermsSubtract(CasNode* a, CasNode* b) {
  if (a->count == 0) {
    CasFreeTree(a);
    // 0 − b is b with each coefficient negated.
    return CasTermsScale(b, CasIntMinusOne());
  }
  if (b->count == 0) {
    CasFreeTree(b);
    return a;
  }
  // b is emptied first, so each pair can be freed on its own. The degree is borrowed from the
  // pair, which is why the pair is freed after the coefficient has been set.
  for (CasNode* p : TakePairs(b)) {
    const BigInt* d = CasIntegerValue(PairDegree(p));
    CasTermsSetCoefficientBig(a, d, CasAdd(CasMul(CasIntMinusOne(), CasCopyTree(PairCoefficient(p))), CoefficientAt(a, d)));
    CasFreeTree(p);
  }
  CasFreeTree(b);
  return a;
}

// Multiplies each pair of a with each pair of b and collects equal degrees. For (x + 1)(x − 1),
// degree 1 first receives −1 and then +1, so its pair disappears and x² − 1 remains. Both lists
// are emptied and freed, so a and b must be separate trees, even for a square.
CasNode* CasTermsMultiply(CasNode* a, CasNode* b) {
  if (a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  if (b->count == 0) {
    CasFreeTree(a);
    return b;
  }
  CasNode* product = CasNewNode(kOpList, 0);
  std::vector<CasNode*> pa = TakePairs(a), pb = TakePairs(b);
  for (CasNode* p : pa) {
    CasBreakCheck();
    for (CasNode* q : pb) {
      BigInt* d = DegreeSum(CasIntegerValue(PairDegree(p)), CasIntegerValue(PairDegree(q)));
      CasTermsAddToCoefficientBig(product, d, CasMul(CasCopyTree(PairCoefficient(p)), CasCopyTree(PairCoefficient(q))));
      BigIntFree(d);
    }
  }
  for (CasNode* p : pa) CasFreeTree(p);
  for (CasNode* q : pb) CasFreeTree(q);
  CasFreeTree(a);
  CasFreeTree(b);
  return product;
}

// For k from deg a − deg b down to 0, each coefficient of a below the current top becomes l·aj −
// t·b(j−k), with l the leading coefficient of b and t the one at the top. Dividing x² + 1 by 2x +
// 1 gives −x + 2 after k = 1 and 5 after k = 0, the remainder of 4·(x² + 1). A dividend of lower
// degree comes back unscaled.
CasNode* CasTermsPseudoRemainder(CasNode* a, CasNode* b, uint32_t* aborted) {
  *aborted = 0;
  if (b->count == 0) {  // a zero divisor: nothing can be divided
    *aborted = 1;
    CasFreeTree(b);
    return a;
  }
  const BigInt* n = CasTermsDegreeBig(b);
  // A non-zero constant divides everything, so the remainder is the empty list.
  if (BigIntIsZero(n)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewNode(kOpList, 0);
  }
  if (a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  // The divisor is x itself: the remainder is the constant term, obtained by dropping degree 1 and
  // up.
  if (b->count == 1 && BigIntCompareInt16(n, 1) == 0 && CasIsOne(PairCoefficient(CasFirstArg(b)))) {
    BigInt* one = BigIntFromInt16(1);
    DropFromDegree(a, one);
    BigIntFree(one);
    CasFreeTree(b);
    return a;
  }
  CasNode* dense = nullptr;
  // The dense kernels are tried when the dividend's degree is not below the divisor's. On success
  // they have left a and b to be freed here; otherwise the general loop below does the work.
  if (BigIntCompare(CasTermsDegreeBig(a), n) != 2 &&
      (CasIntTermsPseudoRemainderDense(a, b, &dense) || CasRatTermsPseudoRemainderDense(a, b, &dense))) {
    CasFreeTree(a);
    CasFreeTree(b);
    return dense;
  }
  // n is borrowed from b, whose pairs TermsByDegree takes apart. This copy, l and m must all be
  // read before the two dense views are built.
  BigInt* nb = BigIntCopy(n);
  CasNode* l = CasTermsLeadingCoefficient(b);
  BigInt* m = BigIntCopy(CasTermsDegreeBig(a));
  if (BigIntCompare(m, nb) != 2) {
    TermsByDegree byDegreeA(a);
    TermsByDegree byDegreeB(b);
    BigInt* k = DegreeDifference(m, nb);
    while (!BigIntIsNegative(k)) {
      CasBreakCheck();
      BigInt* top = DegreeSum(nb, k);
      CasNode* t = byDegreeA.At(top);
      BigInt* j = BigIntSubtractByte(BigIntCopy(top), 1);
      while (!BigIntIsNegative(j)) {
        CasNode* aj = byDegreeA.At(j);
        // With t and aj both zero the update would give zero again. A zero t alone is no reason to
        // skip, since aj still has to be multiplied by l.
        if (!(CasIsZero(t) && CasIsZero(aj))) {
          BigInt* jk = DegreeDifference(j, k);
          // For j below k the divisor has no matching term, so the step merely scales aj by l.
          CasNode* bjk = BigIntIsNegative(jk) ? CasIntZero() : byDegreeB.At(jk);
          BigIntFree(jk);
          // Tested now because EliminationStep consumes aj.
          bool ajZero = CasIsZero(aj) != 0;
          CasNode* r = EliminationStep(l, aj, t, bjk);
          // An error result or an oversized coefficient is thrown away and the previous one stays
          // in place, while the loop runs on. Callers must look at aborted before using the
          // returned list as a remainder.
          if (r->opcode == kOpResultWord ||
              (gEliminationLimit != 0 && CasTreeSize(r) > kEliminationNodeLimit)) {
            CasFreeTree(r);
            *aborted = 1;
          } else if (CasIsZero(r) && ajZero) {
            CasFreeTree(r);
          } else {
            byDegreeA.Set(j, r);
          }
        } else {
          CasFreeTree(aj);
        }
        j = BigIntSubtractByte(j, 1);
      }
      BigIntFree(j);
      CasFreeTree(t);
      BigIntFree(top);
      k = BigIntSubtractByte(k, 1);
    }
    BigIntFree(k);
    // DropFromDegree works on the list, which is empty until this call. b is refilled as well, so
    // that freeing it releases its coefficients.
    byDegreeA.PutBack();
    byDegreeB.PutBack();
  }
  // Coefficients at the divisor's degree and above were used as t but not cleared; what remains
  // below is the remainder.
  DropFromDegree(a, nb);
  BigIntFree(nb);
  BigIntFree(m);
  CasFreeTree(l);
  CasFreeTree(b);
  return a;
}

// Yields q and a remainder with multiplier·a = q·b + remainder, where multiplier is l to the power
// deg a − deg b + 1 on the general path. For x² + 1 and 2x + 1: q = 2x − 1, remainder 5,
// multiplier 4, and (2x − 1)(2x + 1) + 5 = 4x² + 4.
CasNode* CasTermsPseudoDivide(CasNode* a, CasNode* b, CasNode** remainder, CasNode** multiplier) {
  if (b->count == 0 || a->count == 0) {  // a zero divisor fails; a zero dividend gives 0
    CasFreeTree(b);
    *remainder = a;
    *multiplier = CasIntOne();
    return CasNewNode(kOpList, 0);
  }
  BigInt* m = BigIntCopy(CasTermsDegreeBig(a));
  BigInt* n = BigIntCopy(CasTermsDegreeBig(b));
  CasNode* q = nullptr;
  // For a constant divisor c0 the quotient is a·c0^m and the multiplier c0^(m+1). With b = 3 and m
  // = 2 that is 9·a and 27. The first power takes a copy of c0, the second uses it up.
  if (BigIntIsZero(n)) {
    CasNode* c0 = CasPolyCoefficient(b, 0);
    q = CasTermsScale(a, CasPow(CasCopyTree(c0), CasNewIntegerCopy(m)));
    *remainder = CasNewNode(kOpList, 0);
    *multiplier = CasPow(c0, CasNewIntegerNode(BigIntAddByte(BigIntCopy(m), 1)));
  } else if (BigIntCompare(m, n) != 2 && (CasIntTermsPseudoDivideDense(a, b, &q, remainder, multiplier) ||
                                          CasRatTermsPseudoDivideDense(a, b, &q, remainder, multiplier))) {
    CasFreeTree(a);
  } else {
    CasNode* l = CasTermsLeadingCoefficient(b);
    q = CasNewNode(kOpList, 0);
    BigInt* k = DegreeDifference(m, n);
    // Taken before the loop counts k down; it becomes the exponent of the multiplier.
    BigInt* span = BigIntAddByte(BigIntCopy(k), 1);
    TermsByDegree byDegreeA(a);
    TermsByDegree byDegreeB(b);
    TermsByDegree byDegreeQ(q);
    while (!BigIntIsNegative(k)) {
      CasBreakCheck();
      BigInt* top = DegreeSum(n, k);
      CasNode* t = byDegreeA.At(top);
      // t has gone through one scaling by l per earlier step, and the k steps still to come would
      // scale this quotient term k more times; the factor l^k supplies them at once.
      byDegreeQ.Set(k, CasMul(CasCopyTree(t), CasEvaluate(CasPow(CasCopyTree(l), CasNewIntegerCopy(k)))));
      BigInt* j = BigIntSubtractByte(BigIntCopy(top), 1);
      while (!BigIntIsNegative(j)) {
        CasNode* aj = byDegreeA.At(j);
        if (!(CasIsZero(t) && CasIsZero(aj))) {
          BigInt* jk = DegreeDifference(j, k);
          CasNode* bjk = BigIntIsNegative(jk) ? CasIntZero() : byDegreeB.At(jk);
          BigIntFree(jk);
          bool ajZero = CasIsZero(aj) != 0;
          CasNode* r = EliminationStep(l, aj, t, bjk);
          if (r->opcode == kOpResultWord || (CasIsZero(r) && ajZero)) CasFreeTree(r);
          else byDegreeA.Set(j, r);
        } else {
          CasFreeTree(aj);
        }
        j = BigIntSubtractByte(j, 1);
      }
      BigIntFree(j);
      CasFreeTree(t);
      BigIntFree(top);
      k = BigIntSubtractByte(k, 1);
    }
    BigIntFree(k);
    byDegreeA.PutBack();
    byDegreeB.PutBack();
    byDegreeQ.PutBack();
    *multiplier = CasEvaluate(CasPow(l, CasNewIntegerNode(span)));
    DropFromDegree(a, n);
    *remainder = a;
  }
  CasFreeTree(b);
  BigIntFree(m);
  BigIntFree(n);
  // A multiplier that evaluated to infinity can't relate q and the remainder to a, so it is raised
  // as an overflow, after the operands have been freed.
  if ((*multiplier)->opcode == kOpInfinity) CasRaiseError(kCasErrOverflow);
  return q;
}

// The quotient of CasTermsPseudoDivide without remainder or multiplier, computed with
// machine-integer degrees and on the list itself. A dividend of lower degree skips the loop and
// gives the empty list.
CasNode* CasTermsPseudoQuotient(CasNode* a, CasNode* b) {
  if (b->count == 0 || a->count == 0) {  // a zero divisor (or dividend): no quotient
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewNode(kOpList, 0);
  }
  int32_t m = CasTermsDegree(a);
  int32_t n = CasTermsDegree(b);
  if (n == 0) {
    CasNode* c0 = CasPolyCoefficient(b, 0);
    CasFreeTree(b);
    return CasTermsScale(a, CasPow(c0, CasNewIntegerFromInt32(m)));
  }
  CasNode* l = CasTermsLeadingCoefficient(b);
  CasNode* q = CasNewNode(kOpList, 0);
  for (int32_t k = m - n; k >= 0; --k) {
    CasBreakCheck();
    CasNode* t = CasPolyCoefficient(a, n + k);
    CasTermsSetCoefficient(q, k, CasMul(CasCopyTree(t), CasPow(CasCopyTree(l), CasNewIntegerFromInt32(k))));
    for (int32_t j = n + k - 1; j >= 0; --j) {
      CasNode* aj = CasPolyCoefficient(a, j);
      // Tested before aj is consumed by the product below.
      bool ajSmall = aj->opcode == kOpReal && CasRealIsBelowMicro(CasRealValue(aj));
      CasNode* bjk = j < k ? CasIntZero() : CasPolyCoefficient(b, j - k);
      CasNode* scaled = CasMul(CasCopyTree(l), aj);
      CasNode* r = CasSub(scaled, CasMul(CasCopyTree(t), bjk));
      // When the old and the new coefficient are both reals that count as tiny, the old one is
      // left in place; a tiny result replacing a larger value is still stored.
      if (r->opcode == kOpReal && CasRealIsBelowMicro(CasRealValue(r)) && ajSmall) CasFreeTree(r);
      else CasTermsSetCoefficient(a, j, r);
    }
    CasFreeTree(t);
  }
  CasFreeTree(l);
  CasFreeTree(a);
  CasFreeTree(b);
  return q;
}

// Long division for a divisor known to divide a; no remainder is reported. For x² − 1 by x + 1, k
// = 1 gives quotient term x and turns the coefficient of x into −1, and k = 0 then gives −1, so q
// = x − 1.
CasNode* CasTermsExactQuotient(CasNode* a, CasNode* b) {
  if (!IsTermList(a) || a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  if (b->count == 0 || BigIntCompare(CasTermsDegreeBig(a), CasTermsDegreeBig(b)) == 2) {
    CasFreeTree(a);
    CasFreeTree(b);
    // This answer is a result word and not a term list, so a caller has to check the opcode before
    // walking it.
    return CasNewResultWord(kCasErrInsufficientMemory);
  }
  BigInt* n = BigIntCopy(CasTermsDegreeBig(b));
  // Division by a bare power of x: coefficients stay, and each degree drops by n, so x⁵ + x³ over
  // x² becomes x³ + x. The order of the pairs is unaffected.
  if (b->count == 1 && !BigIntIsZero(n) && CasIsOne(PairCoefficient(CasFirstArg(b)))) {
    std::vector<CasNode*> pairs = TakePairs(a);
    for (CasNode* p : pairs) {
      CasNode* d = CasNewIntegerNode(DegreeDifference(CasIntegerValue(PairDegree(p)), n));
      CasFreeTree(PairDegree(p));
      CasSetFirstArg(p, d);
    }
    PutPairs(a, pairs);
    BigIntFree(n);
    CasFreeTree(b);
    return a;
  }
  CasNode* dense = nullptr;
  if (CasIntTermsExactQuotientDense(a, b, &dense)) {
    BigIntFree(n);
    CasFreeTree(a);
    CasFreeTree(b);
    return dense;
  }
  CasNode* l = CasTermsLeadingCoefficient(b);
  CasNode* q = CasNewNode(kOpList, 0);
  // The degree of a must be read before byDegreeA empties the list.
  BigInt* k = DegreeDifference(CasTermsDegreeBig(a), n);
  TermsByDegree byDegreeA(a);
  TermsByDegree byDegreeB(b);
  TermsByDegree byDegreeQ(q);
  while (!BigIntIsNegative(k)) {
    CasBreakCheck();
    BigInt* top = DegreeSum(n, k);
    CasNode* qk = CasExactDivide(byDegreeA.At(top), CasCopyTree(l));
    byDegreeQ.Set(k, CasCopyTree(qk));
    BigInt* j = BigIntSubtractByte(BigIntCopy(top), 1);
    // Updates stop at the divisor's degree, since later steps read coefficients of a at n + k,
    // which is n or more. Whatever lies lower would matter just for a remainder.
    while (BigIntCompare(j, n) != 2) {
      CasNode* aj = byDegreeA.At(j);
      bool ajZero = CasIsZero(aj) != 0;
      BigInt* jk = DegreeDifference(j, k);
      // jk may be negative when k exceeds n; At answers zero for it, so aj is then unchanged in
      // value.
      CasNode* r = CasEvaluateExpanded(CasSub(aj, CasMul(CasCopyTree(qk), byDegreeB.At(jk))));
      BigIntFree(jk);
      if (r->opcode == kOpResultWord || (CasIsZero(r) && ajZero)) CasFreeTree(r);
      else byDegreeA.Set(j, r);
      j = BigIntSubtractByte(j, 1);
    }
    BigIntFree(j);
    BigIntFree(top);
    CasFreeTree(qk);
    k = BigIntSubtractByte(k, 1);
  }
  BigIntFree(k);
  byDegreeA.PutBack();
  byDegreeB.PutBack();
  byDegreeQ.PutBack();
  BigIntFree(n);
  CasFreeTree(l);
  CasFreeTree(a);
  CasFreeTree(b);
  return q;
}

namespace {

// c / v for an integer c and a non-zero integer v that divides it, as the
// integer the fraction reduces to; null otherwise (both only read).
CasNode* ExactIntegerQuotient(const CasNode* c, const CasNode* v) {
  if (c->opcode != kOpInteger || v->opcode != kOpInteger) return nullptr;
  const BigInt* a = CasIntegerValue(c);
  const BigInt* b = CasIntegerValue(v);
  // Zero and special values are left to the caller's general path.
  if (BigIntIsSpecial(a) || BigIntIsSpecial(b) || BigIntIsZero(b) || BigIntIsZero(a)) return nullptr;
  BigInt* rest = nullptr;
  BigInt* q = BigIntDivMod(BigIntCopy(a), BigIntCopy(b), &rest);
  // 12 over 4 passes with 3; 7 over 2 leaves a remainder, so its quotient is freed and null is
  // answered.
  const bool exact = rest != nullptr && BigIntIsZero(rest) && !BigIntIsSpecial(q);
  if (rest != nullptr) BigIntFree(rest);
  if (!exact) {
    BigIntFree(q);
    return nullptr;
  }
  return CasNewIntegerNode(q);
}

}  // namespace

// Divides e by v, consuming both. A numeric v is divided into the number or into each coefficient
// of e; otherwise both are written as polynomials in a shared kernel x and passed to
// CasTermsExactQuotient, which calls back here for its coefficients.
CasNode* CasExactDivide(CasNode* e, CasNode* v) {
  if (CasIsNumber(v)) {
    // The subresultant sequence and the primitive parts divide integers by
    // integers that divide them: as integers, where the fraction would cost
    // a gcd.
    if (CasNode* q = ExactIntegerQuotient(e, v)) {
      CasFreeTree(e);
      CasFreeTree(v);
      return q;
    }
    if (CasIsNumber(e)) return CasDiv(CasRealsToFractions(e), CasRealsToFractions(v));
    if (e->opcode == kOpResultWord) {
      CasFreeTree(v);
      return e;
    }
    CasNode* kernels = CasCollectKernels(e);
    if (kernels->count == 0) {
      CasFreeTree(kernels);
      return CasDiv(e, v);
    }
    // The kernel is copied because it belongs to the set freed on the next line.
    CasNode* x = CasCopyTree(CasFirstArg(kernels));
    CasFreeTree(kernels);
    CasNode* terms = CasPolynomialTerms(e, x);
    // Dividing by the number v is done as scaling each coefficient by 1/v.
    return CasPolynomialFromTerms(CasTermsScale(terms, CasDiv(CasIntOne(), v)), x);
  }
  if (CasIsZero(e)) {
    CasFreeTree(v);
    return e;
  }
  CasNode* ke = CasCollectKernels(e);
  CasNode* kv = CasCollectKernels(v);
  CasNode* x = CasSortedFirstCommon(ke, kv);
  CasFreeTree(ke);
  CasFreeTree(kv);
  // With no kernel in common there is no variable to divide in, so a plain quotient is formed.
  if (x == nullptr) return CasDiv(e, v);
  CasNode* vt = CasPolynomialTerms(v, x);
  CasNode* et = CasPolynomialTerms(e, x);
  if (!IsTermList(vt) || vt->count == 0 || !IsTermList(et))  // no exact division to make
  {
    // x is needed for two conversions and each consumes it, hence the copy in the first.
    CasNode* dividend = CasPolynomialFromTerms(et, CasCopyTree(x));
    return CasDiv(dividend, CasPolynomialFromTerms(vt, x));
  }
  return CasPolynomialFromTerms(CasTermsExactQuotient(et, vt), x);
}

// Like CasTermsDivideScalar, but each coefficient goes through CasExactDivide, which can divide
// polynomial coefficients by a polynomial divisor.
void CasTermsExactDivideScalar(CasNode* list, CasNode* divisor) {
  if (IsTermList(list)) {
    std::vector<CasNode*> pairs = TakePairs(list);
    for (CasNode* p : pairs) SetPairCoefficient(p, CasExactDivide(PairCoefficient(p), CasCopyTree(divisor)));
    PutPairs(list, pairs);
  }
  CasFreeTree(divisor);
}

CasNode* CasTermsContent(const CasNode* list) {
  // The empty list answers 1, so a caller may divide by the content without a special case.
  if (!IsTermList(list) || list->count == 0) return CasIntOne();
  CasNode* g = CasCopyTree(PairCoefficient(CasFirstArg(list)));
  for (const CasArgCell* c = CasRestCells(list); c != nullptr; c = CasCellNext(c))
    g = CasGcd(g, CasCopyTree(PairCoefficient(CasCellItem(c))));
  return g;
}

// Divides the list by its content in place and returns that content: 6x² + 9 becomes 2x² + 3 and 3
// is returned.
CasNode* CasTermsPrimitivePart(CasNode* list) {
  if (!IsTermList(list) || list->count == 0) return CasIntOne();
  // The gcd of a single coefficient is that coefficient, so it moves out as the content and 1
  // takes its place, with no division.
  if (list->count == 1) {
    CasNode* p = CasFirstArg(list);
    CasNode* c = PairCoefficient(p);
    SetPairCoefficient(p, CasIntOne());
    return c;
  }
  CasNode* g = CasTermsContent(list);
  if (CasIsZero(g)) return g;  // cannot divide by it
  std::vector<CasNode*> pairs = TakePairs(list);
  for (size_t i = pairs.size(); i-- > 0;)
    SetPairCoefficient(pairs[i], CasExactDivide(PairCoefficient(pairs[i]), CasCopyTree(g)));
  PutPairs(list, pairs);
  return g;
}

BigInt* CasIntegerContentInto(const CasNode* e, BigInt* accumulator) {
  bool factor = false;
  // Looks through nested products at their first factor, where an integer coefficient is expected;
  // later factors are not examined.
  while (e->opcode == kOpProduct && e->count > 0) {
    e = CasFirstArg(e);
    factor = true;
  }
  if (e->opcode == kOpInteger) return BigIntGcd(BigIntCopy(CasIntegerValue(e)), accumulator);
  // Sums are searched term by term unless they were reached through a product: (2x + 4)·y
  // therefore counts as 1, not 2.
  if (!factor && e->opcode == kOpSum && e->count > 0) {
    accumulator = CasIntegerContentInto(CasFirstArg(e), accumulator);
    for (const CasArgCell* c = CasRestCells(e); c != nullptr; c = CasCellNext(c))
      accumulator = CasIntegerContentInto(CasCellItem(c), accumulator);
    return accumulator;
  }
  // A term without a leading integer has content 1, which makes the total 1 whatever was gathered
  // so far. The accumulator is consumed on every path, so callers must use the returned number
  // instead.
  BigIntFree(accumulator);
  return BigIntFromByte(1);
}

BigInt* CasIntegerContent(CasNode* expression) {
  CasNode* e = CasEvaluateExpanded(expression);
  // Starting from 0 works because gcd(0, n) is n: for 6x + 4 the accumulator goes from 0 to 6 and
  // then to 2.
  BigInt* g = CasIntegerContentInto(e, BigIntFromByte(0));
  CasFreeTree(e);
  return g;
}
