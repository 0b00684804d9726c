/*
 * Rewrites a tree into the form shown in Assistant mode and puts its factors and terms in reading
 * order. The entry points consume their tree and return the new one; most of the work is done by
 * small one-node functions that CasDisplayBottomUp applies arguments first.
 * CasAssistantDisplayForm also sets a kernel flag that CasDisplayForm reads, so it has to run
 * before CasTidyForAssistant if the flag is to count there. The other two entry points hold
 * term-order mode 1 through a scope object during the call.
 */
#include "algebra/core/output/assistant_display.h"

#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/polynomial_order.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"

namespace {

// Matches exactly the integers 1 over 2, as a fraction or a quotient; 2/4 or a decimal 0.5 is not
// recognised and keeps its power form.
bool IsHalf(const CasNode* n) {
  if (n->opcode != kOpFraction && n->opcode != kOpDivision) return false;
  if (n->count != 2) return false;
  return CasIsIntegerEqual(CasFirstArg(n), 1) && CasIsIntegerEqual(CasCellItem(CasRestCells(n)), 2);
}

// Needs a node with at least two arguments; the callers here test the count first.
CasNode* SecondArgument(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

// Takes the two arguments of a binary node and frees the node.
void Split(CasNode* n, CasNode** a, CasNode** b) {
  *a = CasCopyTree(CasFirstArg(n));
  *b = CasCopyTree(SecondArgument(n));
  // The arguments were copied above because freeing the node frees them with it.
  CasFreeTree(n);
}

// One node of the Assistant form: flattened sums and products, e^1 as e,
// x^(1/2) as the square root of x, a - b as a + (-b), bound-variable scopes
// unwrapped.
CasNode* AssistantOne(CasNode* n) {
  switch (n->opcode) {
    case kOpSum:
    // A held sum or product keeps its nesting.
    case kOpProduct: return (n->flags & kCasHold) != 0 ? n : CasFlattenSameOpcode(n);
    case kOpPower: {
      if (n->count != 2) return n;
      CasNode* exponent = SecondArgument(n);
      if (CasFirstArg(n)->opcode == kOpEuler && CasIsIntegerEqual(exponent, 1)) {
        CasFreeTree(n);
        return CasEuler();
      }
      if (!IsHalf(exponent)) return n;
      CasNode *base, *half;
      Split(n, &base, &half);
      CasFreeTree(half);
      return CasNewUnary(kOpSquareRoot, base);
    }
    case kOpSubtraction: {
      if (n->count != 2) return n;
      CasNode *a, *b;
      Split(n, &a, &b);
      return CasNewBinaryRaw(kOpSum, a, CasNewUnary(kOpNegation, b));
    }
    case kOpBindScope:
    case kOpReleaseScope: return n->count > 0 ? CasUnwrapFirstArg(n) : n;
    default: return n;
  }
}

bool IsReciprocal(const CasNode* n) {
  return n->opcode == kOpPower && n->count == 2 && (n->flags & kCasHold) == 0 &&
         CasIsMinusOne(SecondArgument(n));
}

// a * b^(-1) -> a/b for every factor b^(-1) after the first; a product left
// with one factor is that factor.
CasNode* QuotientOne(CasNode* n) {
  if (n->opcode != kOpProduct || n->count < 2 || CasGetRawDisplay() != 0) return n;
  bool any = false;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) any = any || IsReciprocal(CasCellItem(c));
  if (!any) return n;
  CasNode* rebuilt = CasNewNode(kOpProduct, 0);
  CasNode* last = nullptr;
  // last is the factor still waiting, because the next one may divide it. For a·b^(-1)·c·d^(-1), a
  // waits and becomes a/b, c pushes that out and becomes c/d, giving (a/b)·(c/d). A reciprocal in
  // first place has nothing to divide and stays a power.
  auto take = [&](CasNode* factor) {
    if (last != nullptr && IsReciprocal(factor)) {
      CasNode* base = CasCopyTree(CasFirstArg(factor));
      CasFreeTree(factor);
      factor = CasNewBinaryRaw(kOpDivision, last, base);
    } else if (last != nullptr) {
      rebuilt = CasAppendArg(rebuilt, last);
    }
    last = factor;
  };
  take(CasCopyTree(CasFirstArg(n)));
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) take(CasCopyTree(CasCellItem(c)));
  // The factor still waiting when the loop ends has not been stored yet.
  rebuilt = CasAppendArg(rebuilt, last);
  CasFreeTree(n);
  if (rebuilt->count == 1) return CasUnwrapFirstArg(rebuilt);
  return rebuilt;
}

// A negation -a as (-1)*a (a leading number of a product negated instead),
// a quotient a/b as a*b^(-1) when asked: new trees.
CasNode* SignedProduct(const CasNode* n, bool quotients) {
  if (n->opcode == kOpNegation && n->count == 1) {
    const CasNode* a = CasFirstArg(n);
    // With a number in front the sign goes into it, so -(3·x) compares as (-3)·x and not as
    // (-1)·(3·x).
    if (a->opcode == kOpProduct && a->count > 0 && CasIsNumber(CasFirstArg(a))) {
      CasNode* copy = CasCopyTree(a);
      CasNode* lead = CasFirstArg(copy);
      // The negation consumes lead, so its result must be put back in the same place.
      CasSetFirstArg(copy, CasNegateForDisplay(lead));
      return copy;
    }
    return CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasCopyTree(a));
  }
  if (quotients && n->opcode == kOpDivision && n->count == 2)
    return CasNewBinaryRaw(kOpProduct, CasCopyTree(CasFirstArg(n)),
                           CasNewBinaryRaw(kOpPower, CasCopyTree(SecondArgument(n)), CasIntMinusOne()));
  return CasCopyTree(n);
}

// The signed forms exist only for the comparison and are freed again; the factors in the tree keep
// their own form.
int CompareFactors(const CasNode* a, const CasNode* b) {
  CasNode* x = SignedProduct(a, false);
  CasNode* y = SignedProduct(b, false);
  int r = CasCompareTerms(x, y);
  CasFreeTree(x);
  CasFreeTree(y);
  return r;
}

bool StartsWithOne(const CasNode* n) {
  return n->opcode == kOpProduct && n->count > 0 && CasIsIntegerEqual(CasFirstArg(n), 1);
}

int CompareTerms(const CasNode* a, const CasNode* b) {
  if ((a->opcode == kOpWrapper) != (b->opcode == kOpWrapper)) return a->opcode == kOpWrapper ? 1 : -1;
  CasNode* x = SignedProduct(a, true);
  CasNode* y = SignedProduct(b, true);
  // The sign is turned round so that the term the display order ranks greater compares as the
  // smaller one.
  int r = -CasCompareDisplayOrder(x, y);
  CasFreeTree(x);
  CasFreeTree(y);
  if (r != 0) return r;
  // Ties are real here: a/b and a·b^(-1) have the same signed form, and so have -x and (-1)·x.
  // Quotients then go before other terms, negations after the rest, and products starting with a
  // written 1 last.
  const bool qa = a->opcode == kOpDivision, qb = b->opcode == kOpDivision;
  if (qa != qb) return qa ? -1 : 1;
  const bool na = a->opcode == kOpNegation, nb = b->opcode == kOpNegation;
  if (na != nb) return na ? 1 : -1;
  const bool oa = StartsWithOne(a), ob = StartsWithOne(b);
  if (oa != ob) return oa ? 1 : -1;
  return 0;
}

CasNode* SortOne(CasNode* n) {
  if (n->count < 2) return n;
  if (n->opcode == kOpProduct) return CasSortArgs(n, 1, CompareFactors);
  if (n->opcode == kOpSum) return CasSortArgs(n, 1, CompareTerms);
  return n;
}

}  // namespace

CasNode* CasAssistantDisplayForm(CasNode* tree) {
  // Set before the null test, so the flag changes even for a null tree, and it stays set after the
  // return.
  CasSetAssistantDisplay(1);
  if (tree == nullptr) return tree;
  tree = CasImaginaryUnitLast(tree);
  tree = CasDisplayBottomUp(tree, AssistantOne);
  return CasMinusToNegation(tree);
}

CasNode* CasOrderForAssistant(CasNode* tree) {
  CasTermOrderModeScope order(1);
  // Quotients are made before sorting because QuotientOne pairs a reciprocal with the factor
  // standing just before it; sorted first, the two could be separated.
  tree = CasDisplayBottomUp(tree, QuotientOne);
  return CasDisplayBottomUp(tree, SortOne);
}

CasNode* CasTidyForAssistant(CasNode* tree) {
  CasTermOrderModeScope order(1);
  return CasDisplayForm(tree, 0);
}
