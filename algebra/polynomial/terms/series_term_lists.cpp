// Series term lists with numeric exponents: walking the pairs, setting and
// adding a term, and multiplying.
#include "algebra/polynomial/terms/series_term_lists.h"

#include <vector>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

struct Term {
  CasNode* exponent;
  CasNode* coefficient;
};

// The pairs of the list handed out; the list node, its cells and the pair
// shells are freed.
std::vector<Term> TakeTerms(CasNode* list) {
  std::vector<Term> terms;
  terms.reserve(list->count);
  while (list->count > 0) {
    CasNode* pair = CasPopFirstArg(list);
    CasNode* exponent = CasPopFirstArg(pair);
    CasNode* coefficient = CasPopFirstArg(pair);
    CasFreeTree(pair);
    terms.push_back({exponent, coefficient});
  }
  CasFreeTree(list);
  return terms;
}

CasNode* MakeList(const std::vector<Term>& terms) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (const Term& t : terms) {
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, t.exponent);
    CasAppendArg(list, CasUpdateConstantFlag(CasAppendArg(pair, t.coefficient)));
  }
  return CasUpdateConstantFlag(list);
}

// A polynomial in π with rational coefficients (the coefficients of a
// series in degrees or grads): numbers and π under sums, products and
// powers to integer exponents.
bool IsPolynomialInPi(const CasNode* c) {
  CasDepthGuard guard;
  if (c->opcode == kOpInteger || c->opcode == kOpFraction || c->opcode == kOpPi) return true;
  if (c->opcode == kOpPower)
    return c->count == 2 && CasGetArg(const_cast<CasNode*>(c), 1)->opcode == kOpInteger && IsPolynomialInPi(CasFirstArg(c));
  if (c->opcode != kOpSum && c->opcode != kOpProduct) return false;
  for (uint32_t i = 0; i < c->count; ++i)
    if (!IsPolynomialInPi(CasGetArg(const_cast<CasNode*>(c), i))) return false;
  return true;
}

// The size rule for stored coefficients; a polynomial in π is expanded
// whatever its size, its expanded form being the smallest (a grouped one
// grows with every product of a series of high order).
CasNode* StoredForm(CasNode* c) {
  if (CasTreeHasOpcode(c, kOpPi) && IsPolynomialInPi(c)) return CasEvaluateExpanded(c);
  const int32_t size = CasTreeSize(c);
  const bool logs = CasTreeHasOpcode3(c, kOpLn, kOpLog, kOpEuler) != 0 || c->opcode == kOpEuler;
  if ((!logs && size < 500) || (logs && size < 200)) return CasEvaluateExpanded(c);
  return c;
}

bool IsZeroCoefficient(const CasNode* c) { return CasIsZero(c) != 0; }

// Adds the term into the sorted vector (consuming exponent and coefficient).
void AddInto(std::vector<Term>& terms, CasNode* exponent, CasNode* coefficient) {
  size_t i = 0;
  for (; i < terms.size(); ++i) {
    const int cmp = CasCompareNumbers(exponent, terms[i].exponent);
    if (cmp == 0) {
      CasNode* sum = StoredForm(CasAdd(coefficient, terms[i].coefficient));
      CasFreeTree(exponent);
      if (IsZeroCoefficient(sum)) {
        CasFreeTree(sum);
        CasFreeTree(terms[i].exponent);
        terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        terms[i].coefficient = sum;
      }
      return;
    }
    if (cmp == 1) break;  // the new exponent is greater: it goes in front
  }
  coefficient = StoredForm(coefficient);
  if (IsZeroCoefficient(coefficient)) {
    CasFreeTree(coefficient);
    CasFreeTree(exponent);
    return;
  }
  terms.insert(terms.begin() + static_cast<std::ptrdiff_t>(i), {exponent, coefficient});
}

void FreeTerms(std::vector<Term>& terms) {
  for (Term& t : terms) {
    CasFreeTree(t.exponent);
    CasFreeTree(t.coefficient);
  }
  terms.clear();
}

// The integer value of an exponent node within ±2^20, for the dense product.
bool SmallExponent(const CasNode* e, int32_t* v) {
  if (e->opcode != kOpInteger) return false;
  const BigInt* b = CasIntegerValue(e);
  if (BigIntCompareInt32(b, 1 << 20) == 1 || BigIntCompareInt32(b, -(1 << 20)) == -1) return false;
  *v = BigIntToInt32(b);
  return true;
}

// The product when every exponent is a small integer: coefficients summed
// by exponent in an array, each stored once by the size rule; pairs whose
// exponents add up past *cap (when given) are not formed. Null when some
// exponent is not a small integer.
CasNode* DenseProduct(const std::vector<Term>& a, const std::vector<Term>& b, const int32_t* cap) {
  std::vector<int32_t> ea(a.size()), eb(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (!SmallExponent(a[i].exponent, &ea[i])) return nullptr;
  for (size_t j = 0; j < b.size(); ++j)
    if (!SmallExponent(b[j].exponent, &eb[j])) return nullptr;
  // Both lists are sorted decreasing: the highest sum comes first.
  int32_t high = ea.front() + eb.front();
  const int32_t low = ea.back() + eb.back();
  if (cap != nullptr && *cap < high) high = *cap < low ? low : *cap;
  std::vector<CasNode*> sums(static_cast<size_t>(high - low + 1), nullptr);
  for (size_t i = 0; i < a.size(); ++i) {
    CasBreakCheck();
    for (size_t j = 0; j < b.size(); ++j) {
      if (ea[i] + eb[j] > high) continue;
      CasNode*& slot = sums[static_cast<size_t>(high - (ea[i] + eb[j]))];
      CasNode* term = CasMul(CasCopyTree(a[i].coefficient), CasCopyTree(b[j].coefficient));
      slot = slot == nullptr ? term : CasAdd(slot, term);
      // Polynomials in π summed expanded as they come: a sum of their
      // unexpanded products held for every exponent outgrows the heap.
      if (CasTreeHasOpcode(slot, kOpPi) && IsPolynomialInPi(slot)) slot = CasEvaluateExpanded(slot);
    }
  }
  std::vector<Term> product;
  for (size_t k = 0; k < sums.size(); ++k) {
    if (sums[k] == nullptr) continue;
    CasNode* c = StoredForm(sums[k]);
    if (IsZeroCoefficient(c)) {
      CasFreeTree(c);
      continue;
    }
    product.push_back({CasNewIntegerFromInt32(high - static_cast<int32_t>(k)), c});
  }
  return MakeList(product);
}

}  // namespace

CasNode* CasTermListAddTerm(CasNode* list, CasNode* exponent, CasNode* coefficient) {
  std::vector<Term> terms = TakeTerms(list);
  AddInto(terms, exponent, coefficient);
  return MakeList(terms);
}

CasNode* CasTermListMultiply(CasNode* a, CasNode* b) { return CasTermListMultiplyUpTo(a, b, nullptr); }

CasNode* CasTermListMultiplyUpTo(CasNode* a, CasNode* b, const CasNode* limit) {
  if (a->count == 0) {
    CasFreeTree(b);
    return a;
  }
  if (b->count == 0) {
    CasFreeTree(a);
    return b;
  }
  std::vector<Term> ta = TakeTerms(a);
  std::vector<Term> tb = TakeTerms(b);
  int32_t cap = 0;
  const bool capped = limit != nullptr && SmallExponent(limit, &cap);
  if (CasNode* dense = DenseProduct(ta, tb, capped ? &cap : nullptr)) {
    FreeTerms(ta);
    FreeTerms(tb);
    return dense;
  }
  std::vector<Term> product;
  for (const Term& p : ta) {
    CasBreakCheck();
    for (const Term& q : tb)
      AddInto(product, CasAdd(CasCopyTree(p.exponent), CasCopyTree(q.exponent)),
              CasMul(CasCopyTree(p.coefficient), CasCopyTree(q.coefficient)));
  }
  FreeTerms(ta);
  FreeTerms(tb);
  return MakeList(product);
}

int CasTermsNonIntegerExponent(const CasNode* list) {
  if (list == nullptr || list->opcode != kOpList || list->count < 2) return 0;
  auto nonInteger = [](const CasNode* pair) {
    return pair->opcode != kOpList || pair->count == 0 || CasFirstArg(pair)->opcode != kOpInteger;
  };
  if (nonInteger(CasFirstArg(list))) return 1;
  uint32_t seen = 1;
  for (const CasArgCell* c = CasRestCells(list); c != nullptr && seen + 1 < list->count; c = CasCellNext(c), ++seen)
    if (nonInteger(CasCellItem(c))) return 1;
  return 0;
}

CasArgCell* CasSeriesFirst(const CasNode* series, CasNode** coefficient, CasNode** exponent) {
  const CasNode* pair = CasFirstArg(series);
  *exponent = CasFirstArg(pair);
  *coefficient = CasGetArg(const_cast<CasNode*>(pair), 1);
  return CasRestCells(series);
}

CasArgCell* CasSeriesNext(CasArgCell* cell, CasNode** coefficient, CasNode** exponent) {
  if (cell == nullptr) return nullptr;
  const CasNode* pair = CasCellItem(cell);
  *exponent = CasFirstArg(pair);
  *coefficient = CasGetArg(const_cast<CasNode*>(pair), 1);
  return CasCellNext(cell);
}

CasNode* CasSeriesLeadingExponent(const CasNode* series) {
  if (series->count == 0) return nullptr;
  return CasCopyTree(CasFirstArg(CasFirstArg(series)));
}

CasNode* CasSeriesLeadingCoefficient(const CasNode* series) {
  if (series->count == 0) return CasIntZero();
  return CasCopyTree(CasGetArg(CasFirstArg(series), 1));
}

CasNode* CasSeriesSetLeadingCoefficient(CasNode* series, CasNode* coefficient) {
  if (series->count == 0) {
    CasFreeTree(coefficient);
    return series;
  }
  CasNode* pair = CasFirstArg(series);
  CasFreeTree(CasGetArg(pair, 1));
  CasSetArg(pair, 1, coefficient);
  CasUpdateConstantFlag(pair);
  return CasUpdateConstantFlag(series);
}

CasNode* CasSeriesSetCoefficient(CasNode* series, CasNode* exponent, CasNode* coefficient) {
  std::vector<Term> terms = TakeTerms(series);
  coefficient = StoredForm(coefficient);
  const bool zero = IsZeroCoefficient(coefficient);
  size_t i = 0;
  for (; i < terms.size(); ++i) {
    const int cmp = CasCompareNumbers(exponent, terms[i].exponent);
    if (cmp == 0) {
      CasFreeTree(exponent);
      CasFreeTree(terms[i].coefficient);
      if (zero) {
        CasFreeTree(coefficient);
        CasFreeTree(terms[i].exponent);
        terms.erase(terms.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        terms[i].coefficient = coefficient;
      }
      return MakeList(terms);
    }
    if (cmp == 1) break;  // the new exponent is greater: it goes in front
  }
  if (zero) {
    CasFreeTree(coefficient);
    CasFreeTree(exponent);
  } else {
    terms.insert(terms.begin() + static_cast<std::ptrdiff_t>(i), {exponent, coefficient});
  }
  return MakeList(terms);
}
