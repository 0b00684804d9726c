// Series term lists with numeric exponents: adding a term and multiplying.
#include "algebra/polynomial/series_term_lists.h"

#include <vector>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact_numbers.h"

namespace {

// Both trees belong to whoever holds the vector: the struct frees nothing, so a filled vector has
// to end in MakeList or FreeTerms.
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

// Moves the trees into a new list in vector order, so the terms must not be freed or used
// afterwards. An empty vector gives the empty list.
CasNode* MakeList(const std::vector<Term>& terms) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (const Term& t : terms) {
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, t.exponent);
    CasAppendArg(list, CasUpdateConstantFlag(CasAppendArg(pair, t.coefficient)));
  }
  return CasUpdateConstantFlag(list);
}

// The size rule for stored coefficients.
CasNode* StoredForm(CasNode* c) {
  const int32_t size = CasTreeSize(c);
  const bool logs = CasTreeHasOpcode3(c, kOpLn, kOpLog, kOpEuler) != 0 || c->opcode == kOpEuler;
  // Expansion can enlarge a big tree greatly, so a coefficient of 500 nodes or more, or 200 when
  // it holds a logarithm or e, is returned as it is.
  if ((!logs && size < 500) || (logs && size < 200)) return CasEvaluateExpanded(c);
  return c;
}

bool IsZeroCoefficient(const CasNode* c) { return CasIsZero(c) != 0; }

// Adds the term into the sorted vector (consuming exponent and coefficient).
void AddInto(std::vector<Term>& terms, CasNode* exponent, CasNode* coefficient) {
  // The scan relies on decreasing exponents. Adding 2 to exponents 3, 1 passes 3 and stops at 1,
  // so the term goes in between; an exponent greater than none of them runs to the end and is
  // appended.
  size_t i = 0;
  for (; i < terms.size(); ++i) {
    const int cmp = CasCompareNumbers(exponent, terms[i].exponent);
    if (cmp == 0) {
      // The addition consumes the stored coefficient, so the entry must be overwritten or erased
      // before the vector is used again.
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

}  // namespace

// The list is taken apart and rebuilt, so the passed pointer is dead afterwards and only the
// returned list may be used.
CasNode* CasTermListAddTerm(CasNode* list, CasNode* exponent, CasNode* coefficient) {
  std::vector<Term> terms = TakeTerms(list);
  AddInto(terms, exponent, coefficient);
  return MakeList(terms);
}

CasNode* CasTermListMultiply(CasNode* a, CasNode* b) {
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
  std::vector<Term> product;
  // A tree can take part in several products, so copies are multiplied and the originals freed
  // after the loops. For (x + 1)·(x − 1) the terms −x and x meet at exponent 1 and cancel, leaving
  // x² − 1.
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
  // Counts the pairs already checked; with three pairs the loop looks at the second and stops,
  // since the last one is exempt.
  uint32_t seen = 1;
  for (const CasArgCell* c = CasRestCells(list); c != nullptr && seen + 1 < list->count; c = CasCellNext(c), ++seen)
    if (nonInteger(CasCellItem(c))) return 1;
  return 0;
}
