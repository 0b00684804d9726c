// The sum evaluator: flatten, let containers and relations take over, sort
// in the term order, fold the numbers into one leading term, then merge
// neighbouring like terms.
#include <vector>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/relations/relations.h"

using namespace cas_arith;

namespace {

// The single survivor of "x + 0".
CasNode* Survivor(CasNode* x) {
  // The zero shortcut in CasEvalSum returns before arguments are screened or surveyed, so operands
  // that cannot take a scalar 0 become error words here. A list with elements passes through as it
  // is.
  if (Op(x) == kOpMatrix) return CasFreeAndResultWord(x, kCasErrInvalidSyntax);
  if (Op(x) == kOpString || (Op(x) == kOpList && x->count == 0)) return CasFreeAndResultWord(x, kCasErrWrongArgumentType);
  return x;
}

bool IsPositiveNumber(const CasNode* q) { return CasIsRealNumber(q) && CasNumberSign(q) > 0; }

// The numeric sum of two folded items.
CasNode* NumericSum(CasNode* a, CasNode* b) {
  if (IsWord(a) && IsWord(b)) return MergeWords(a, b);
  // A lone result word absorbs the other operand, which has to be freed because both operands are
  // consumed.
  if (IsWord(a)) {
    CasFreeTree(b);
    return a;
  }
  if (IsWord(b)) {
    CasFreeTree(a);
    return b;
  }
  bool ai = Op(a) == kOpInfinity;
  bool bi = Op(b) == kOpInfinity;
  if (!ai && !bi) return CasAddNumbers(a, b);
  // An infinity absorbs a finite number: ∞ + 5 frees the 5 and returns the infinity.
  if (ai != bi) {
    CasFreeTree(ai ? b : a);
    return ai ? a : b;
  }
  const CasNode* sa = InfinityDirection(a);
  const CasNode* sb = InfinityDirection(b);
  if (sb == nullptr || CasIsZero(sb) || sa == nullptr) return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
  // Two infinities are compared by the quotient of their directions. Directions 1 and 1 give 1, so
  // one infinity is kept; 1 and -1 give -1, so the sum is undefined. The directions are copied
  // because CasDiv consumes its operands while a and b still hold the originals.
  CasNode* q = CasDiv(CasCopyTree(sb), CasCopyTree(sa));
  // A complex quotient settles neither case, so both infinities stay side by side in an
  // unevaluated sum.
  if (Op(q) == kOpComplex) {
    CasFreeTree(q);
    return CasNewBinary(kOpSum, a, b);
  }
  bool positive = IsPositiveNumber(q);
  CasFreeTree(q);
  if (positive) {
    CasFreeTree(a);
    return b;
  }
  return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
}

// The like-term rule: a and b rank equal in the term order. nullptr when
// they cancel.
CasNode* MergeLikeTerms(CasNode* a, CasNode* b) {
  // Equal terms without a coefficient, as in x + x, become 2·x. One copy is enough, so b is freed.
  if (Op(a) != kOpProduct && Op(b) != kOpProduct) {
    CasFreeTree(b);
    return CasNewBinary(kOpProduct, CasIntTwo(), a);
  }
  // Read before split takes a apart; it becomes the flags of the rebuilt product, since a new
  // numeric coefficient does not change whether the term is constant.
  uint8_t constant = a->flags & kCasConstant;
  // Returns the numeric coefficient of t, or 1 if it has none, and consumes t. The other factors
  // go to rest, or are freed when rest is null. For 2·x + x, a yields 2 and leaves x in rest, b
  // yields 1 and is freed, and the result is 3·x.
  auto split = [](CasNode* t, std::vector<CasNode*>* rest) -> CasNode* {
    if (Op(t) != kOpProduct) {
      if (rest != nullptr) rest->push_back(t);
      else CasFreeTree(t);
      return CasIntOne();
    }
    std::vector<CasNode*> factors = TakeArgs(t);
    CasNode* coefficient = nullptr;
    size_t from = 0;
    if (!factors.empty() && CasIsNumber(factors[0])) {
      coefficient = factors[0];
      from = 1;
    }
    for (size_t i = from; i < factors.size(); ++i) {
      if (rest != nullptr) rest->push_back(factors[i]);
      else CasFreeTree(factors[i]);
    }
    return coefficient != nullptr ? coefficient : CasIntOne();
  };
  std::vector<CasNode*> rest;
  CasNode* ca = split(a, &rest);
  CasNode* cb = split(b, nullptr);
  CasNode* sum = CasAddNumbers(ca, cb);
  if (CasIsZero(sum)) {
    CasFreeTree(sum);
    for (CasNode* r : rest) CasFreeTree(r);
    return nullptr;
  }
  // Only an integer 1 is dropped as a coefficient; a one held in another number form stays in the
  // product.
  if (CasIsOne(sum) && Op(sum) == kOpInteger) {
    CasFreeTree(sum);
    if (rest.size() == 1) return rest[0];
    return CasUpdateConstantFlag(BuildNode(kOpProduct, rest));
  }
  rest.insert(rest.begin(), sum);
  CasNode* product = BuildNode(kOpProduct, rest);
  product->flags = constant;
  return product;
}

// The relation-sum rule for two relations.
CasNode* CombineRelationSum(CasNode* a, CasNode* b) {
  int da = CasRelationDirection(a);
  int db = CasRelationDirection(b);
  CasNode *al, *ar, *bl, *br;
  // Direction 0 marks an equation. Two equations add side by side: x = 1 and y = 2 give x + y = 1
  // + 2.
  if (da == 0 && db == 0) {
    CasSplitBinary(a, &al, &ar);
    CasSplitBinary(b, &bl, &br);
    return CasNewBinary(kOpEqual, CasAdd(al, bl), CasAdd(ar, br));
  }
  if (da == 0 || db == 0) {
    const CasNode* eq = da == 0 ? a : b;
    if (CasIsNonReal(CasFirstArg(eq)) || CasIsNonReal(Second(eq))) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
  }
  // Opposite inequalities are turned the same way before their sides are added: x < 1 with y > 2
  // uses 2 < y and gives x + 2 < 1 + y.
  if (da != 0 && db != 0 && da != db) b = CasExchangeSides(b);
  bool aNonStrict = Op(a) == kOpLessEqual || Op(a) == kOpGreaterEqual;
  // The strict operator wins, and an equation yields to the other operator: ≤ with < gives <, ≤
  // with ≤ gives ≤, < with = gives <. This must follow the exchange, so that b's operator already
  // points the same way as a's.
  uint8_t kind = (Op(a) == kOpEqual || (Op(b) != kOpEqual && aNonStrict)) ? Op(b) : Op(a);
  CasSplitBinary(b, &bl, &br);
  a->first = CasRefOf(CasAdd(CasFirstArg(a), bl));
  CasRestCells(a)->item = CasRefOf(CasAdd(Second(a), br));
  a->opcode = kind;
  return a;
}

// Sums holding inequalities or not-equal relations.
CasNode* RelationSum(CasNode* node) {
  int relations = 0;
  bool notEqual = false;
  std::vector<CasNode*> args = TakeArgs(node);
  for (CasNode* a : args) {
    if (Op(a) == kOpNotEqual) notEqual = true;
    if (Op(a) == kOpNotEqual || CasIsInequalityOpcode(Op(a))) ++relations;
  }
  // A not-equal relation cannot be combined with an inequality or with another not-equal relation.
  if (notEqual && relations >= 2) {
    for (CasNode* a : args) CasFreeTree(a);
    return CasNewResultWord(kCasErrWrongArgumentType);
  }
  // The not-equal relation travels as > so that the splitting and combining steps can treat it as
  // an inequality. The check above leaves no other inequality beside it, so a > that comes out can
  // be turned back into not-equal below.
  for (CasNode* a : args)
    if (Op(a) == kOpNotEqual) a->opcode = kOpGreater;
  CasNode* relation;
  CasNode* rest;
  if (!CasSplitRelationArgs(BuildNode(kOpSum, args), &relation, &rest, CombineRelationSum))
    return CasNewResultWord(kCasErrDomain);
  if (rest->count > 0) {
    CasNode* others = CasNormalizeSum(rest);
    if (CasIsNonReal(others)) return CasFreeTwoAndResultWord(relation, others, kCasErrDomain);
    // The terms that are not relations are added to both sides: (x < 1) + y becomes x + y < 1 + y.
    // The left side gets a copy because CasAdd consumes its operands and the right side still
    // needs the tree.
    relation->first = CasRefOf(CasAdd(CasFirstArg(relation), CasCopyTree(others)));
    CasRestCells(relation)->item = CasRefOf(CasAdd(Second(relation), others));
  } else {
    CasFree(rest);
  }
  if (IsWord(relation)) {
    relation->flags &= static_cast<uint8_t>(~kCasConstant);
    return relation;
  }
  if (notEqual && Op(relation) == kOpGreater) relation->opcode = kOpNotEqual;
  if (!CasIsRelation(relation)) return CasFreeAndResultWord(relation, kCasErrDomain);
  relation->flags &= static_cast<uint8_t>(~kCasConstant);
  relation = CasApplyOperator(relation);
  if (Op(relation) == kOpNotEqual) relation = CasNormalizeNotEqual(relation);
  return relation;
}

// True when some term after the first holds an infinity.
bool LaterHasInfinity(const std::vector<CasNode*>& terms, size_t from) {
  for (size_t i = from; i < terms.size(); ++i) {
    // The infinity test takes a chain of argument cells, so each term is wrapped in a one-cell
    // chain on the stack.
    CasArgCell cell{CasRefOf(terms[i]), 0};
    if (CasCellsHaveInfinity(&cell)) return true;
  }
  return false;
}

// A sum of two real numbers, neither of them zero: what the general path
// below makes of it (an exact constant beside a decimal approximated, the
// two sorted in the term order, then folded into one number), without its
// flattening, screening, survey and scratch lists, none of which changes a
// number. A loop adding two numbers on every pass comes here.
CasNode* SumOfTwoReals(CasNode* node) {
  CasNode* items[2];
  CasSplitBinary(node, &items[0], &items[1]);
  ApproximateConstantsIfReal(items, 2);
  {
    CasTermOrderModeScope mode(2);
    CasSortNodes(items, 2, 1, CasCompareTerms);
  }
  return NumericSum(items[0], items[1]);
}

}  // namespace

// Consumes node. The order of the tests decides which kind takes over: a list goes before a
// matrix, a matrix before an inequality, and that before an equation. Only sums without any of
// these reach the sort and merge. Relations come back here through CasAdd, once for each side.
CasNode* CasEvalSum(CasNode* node) {
  CasBreakCheck();
  if (Op(node) != kOpSum) return node;
  if (node->count == 0) return node;
  if (node->count == 1) return CasUnwrapFirstArg(node);
  // Handled before the shortcut for two reals, which relies on neither operand being zero. The
  // second operand is tested first, so when both are zero the first one survives.
  if (node->count == 2 && (CasIsZero(Second(node)) || CasIsZero(CasFirstArg(node)))) {
    CasNode* a;
    CasNode* b;
    CasSplitBinary(node, &a, &b);
    if (CasIsZero(b)) {
      CasFreeTree(b);
      return Survivor(a);
    }
    CasFreeTree(a);
    return Survivor(b);
  }
  if (node->count == 2 && CasIsRealNumber(CasFirstArg(node)) && CasIsRealNumber(Second(node)))
    return SumOfTwoReals(node);
  node = CasFlattenSum(node);
  if (CasScreenArgs(&node)) return node;
  const ArgKinds kinds = SurveyArgs(node);
  if (kinds.list) return CasDistributeOverContainers(node, kOpList);
  if (kinds.matrix) return CasDistributeOverMatrices(node);
  if (kinds.inequalityOrNotEqual) return RelationSum(node);
  if (kinds.equation) {
    // Distribution may return something other than an equation, and only an equation is
    // normalized.
    CasNode* r = CasDistributeOverContainers(node, kOpEqual);
    return Op(r) == kOpEqual ? CasNormalizeEquation(r) : r;
  }
  if (kinds.undefined) {
    CasFreeTree(node);
    return CasNewNode(kOpUndefined, 0);
  }
  ScratchArgs termScratch;
  std::vector<CasNode*>& terms = *termScratch;
  // The terms now belong to the scratch list, so every path below must free each one or pass it
  // on.
  TakeArgsInto(node, terms);
  ApproximateConstantsIfReal(terms);
  {
    // Sorted as CasSortArgs sorts the node's arguments, without building a node.
    CasTermOrderModeScope mode(2);
    CasSortNodes(terms.data(), terms.size(), 1, CasCompareTerms);
  }
  // Fold the leading numbers, infinities and result words.
  size_t next = 1;
  CasNode* first = terms[0];
  while (next < terms.size() && IsFoldable(terms[next])) first = NumericSum(first, terms[next++]);
  terms.erase(terms.begin() + 1, terms.begin() + static_cast<long>(next));
  terms[0] = first;
  if (terms.size() == 1) return first;
  // Undefined or infinity absorbs the remaining terms, unless one of them holds an infinity
  // itself; then the sum goes on to the merge.
  if ((CasResultWordHasCode(first, kCasResultUndefined) || Op(first) == kOpInfinity) && !LaterHasInfinity(terms, 1)) {
    for (size_t i = 1; i < terms.size(); ++i) CasFreeTree(terms[i]);
    return first;
  }
  if (CasIsZero(first)) {
    CasFreeTree(first);
    terms.erase(terms.begin());
  }
  // Merge neighbouring like terms.
  ScratchArgs keptScratch;
  std::vector<CasNode*>& kept = *keptScratch;
  kept.reserve(terms.size());
  {
    CasTermOrderModeScope mode(0);
    CasNode* current = nullptr;
    // Comparing neighbours is enough because like terms were sorted together. A merged term stays
    // current, so x + x + x grows to 2·x and then 3·x. After a cancellation current is null and
    // the next term starts afresh.
    for (CasNode* t : terms) {
      if (current == nullptr) {
        current = t;
      } else if (CasCompareTerms(current, t) == 0) {
        current = MergeLikeTerms(current, t);
      } else {
        kept.push_back(current);
        current = t;
      }
    }
    if (current != nullptr) kept.push_back(current);
  }
  // Everything cancelled, as in x + (-1)·x.
  if (kept.empty()) return CasIntZero();
  if (kept.size() == 1) return CasUpdateConstantFlag(kept[0]);
  return CasUpdateConstantFlag(BuildNode(kOpSum, kept));
}
