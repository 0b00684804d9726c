// Normal forms of single relations and logical negation. The relations and
// logical nodes built here are raw (not evaluated): the caller evaluates
// when it wants to.
#include "algebra/numbers/relations/relation_forms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/relations/relations.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/tree/tree_compare.h"

namespace {

// Rewrites relations and conditions into fixed shapes and negates them, taking ownership of the
// tree passed in and handing back a tree that may be a different node. CasRelationToStandardForm
// handles one two-sided relation, and CasStandardizeRelationsDeep applies it from the leaves up.
// Chained inequalities are cut by ChainHalves, which has to happen before standardising, since the
// standard form subtracts one side from the other. CasNotOf ties the parts together: it judges a
// copy, picks and standardises either the judged form or the condition, then negates that.
bool HasVariable(const CasNode* x) { return CasTreeHasOpcode(x, kOpVariable) != 0; }
bool HasConstn(const CasNode* x) { return CasTreeHasOpcode(x, kOpConstn) != 0; }

// A product whose first factor is negative.
bool NegativeProduct(const CasNode* x) { return x->opcode == kOpProduct && x->count >= 1 && CasSign(CasFirstArg(x)) == 2; }

// Negation, not mirroring: a < b becomes a >= b here, while CasMirrorInequalityOpcode serves
// exchanged or sign-changed sides. An opcode outside the listed ones falls into the default and
// yields kOpLess, so callers must check for a relation first, as CasNegateLogical does.
uint8_t NegatedOpcode(uint8_t op) {
  switch (op) {
    case kOpEqual: return kOpNotEqual;
    case kOpNotEqual: return kOpEqual;
    case kOpLess: return kOpGreaterEqual;
    case kOpGreater: return kOpLessEqual;
    case kOpLessEqual: return kOpGreater;
    default: return kOpLess;  // kOpGreaterEqual
  }
}

}  // namespace

CasNode* CasRelationToStandardForm(CasNode* relation) {
  if (!CasIsRelation(relation) || relation->count != 2 || CasInWithContext() != 0) return relation;
  uint8_t op = relation->opcode;
  // Everything is gathered in d = left - right, so the relation now reads d op 0. The copies let
  // the relation be freed at once, which is why op is read beforehand.
  CasNode* d = CasSub(CasCopyTree(CasGetArg(relation, 0)), CasCopyTree(CasGetArg(relation, 1)));
  CasFreeTree(relation);
  CasNode* left;
  CasNode* right;
  if (d->opcode == kOpSum) {
    // With a variable present, its terms stay on the left; without one, the terms holding constn
    // stay instead.
    bool byVariable = HasVariable(d);
    CasNode* moved = CasNewIntegerFromInt32(0);
    uint32_t n = d->count;
    for (uint32_t i = 0; i < n; ++i) {
      CasNode* term = CasGetArg(d, i);
      bool stays = byVariable ? HasVariable(term) : HasConstn(term);
      if (!stays) moved = CasAdd(moved, CasCopyTree(term));
    }
    // For x + 3 < 5, d is x - 2 and moved is -2, so right becomes 2. Adding that same 2 to d
    // cancels the moved term and leaves x < 2.
    right = CasMul(CasNewIntegerFromInt32(-1), moved);
    left = CasAdd(d, CasCopyTree(right));
  } else if (!HasVariable(d) && !HasConstn(d) && !CasTreeHasOpcode(d, kOpConst)) {
    left = CasNewIntegerFromInt32(0);
    right = CasMul(CasNewIntegerFromInt32(-1), d);
  } else {
    left = d;
    right = CasNewIntegerFromInt32(0);
  }
  // For a sum only the first term decides, so the outcome depends on the order in which the sum
  // keeps its terms.
  bool negative = NegativeProduct(left) || (left->opcode == kOpSum && left->count >= 1 && NegativeProduct(CasFirstArg(left)));
  if (negative) {
    // Both sides change sign together with the operator: -x < -3 becomes x > 3. Doing only one of
    // these would alter the solutions.
    left = CasExpandProduct(CasNewIntegerFromInt32(-1), left);
    right = CasExpandProduct(CasNewIntegerFromInt32(-1), right);
    op = CasMirrorInequalityOpcode(op);
  }
  return CasNewBinaryRaw(op, left, right);
}

CasNode* CasNegateLogical(CasNode* tree) {
  CasDepthGuard guard;
  if (CasIsRelation(tree)) {
    // The relation is changed in place, so its operands are neither copied nor evaluated again.
    tree->opcode = NegatedOpcode(tree->opcode);
    return tree;
  }
  switch (tree->opcode) {
    case kOpAnd:
    case kOpOr:
      // De Morgan: the negation of x < 1 or x >= 3 is x >= 1 and x < 3. A node without exactly two
      // operands leaves the switch and is wrapped in a not node.
      if (tree->count == 2) {
        CasNode* a = CasNegateLogical(CasCopyTree(CasGetArg(tree, 0)));
        CasNode* b = CasNegateLogical(CasCopyTree(CasGetArg(tree, 1)));
        uint8_t op = tree->opcode == kOpAnd ? kOpOr : kOpAnd;
        CasFreeTree(tree);
        return CasNewBinaryRaw(op, a, b);
      }
      break;
    case kOpNot:
      if (tree->count == 1) {
        CasNode* x = CasCopyTree(CasFirstArg(tree));
        CasFreeTree(tree);
        return x;
      }
      break;
    case kOpXor:
      if (tree->count == 2) {
        // One operand negated: the second when it is a not node and the first is not.
        CasNode* a = CasCopyTree(CasGetArg(tree, 0));
        CasNode* b = CasCopyTree(CasGetArg(tree, 1));
        CasFreeTree(tree);
        // Negating one operand negates an exclusive or. Choosing the one that is already a not
        // node removes a level instead of adding one: the negation of a xor not c is a xor c.
        if (b->opcode == kOpNot && a->opcode != kOpNot) b = CasNegateLogical(b);
        else a = CasNegateLogical(a);
        return CasNewBinaryRaw(kOpXor, a, b);
      }
      break;
    case kOpFalse: return CasFreeAndResultWord(tree, kCasResultTrue);
    case kOpTrue: return CasFreeAndResultWord(tree, kCasResultFalse);
    case kOpResultWord:
      if (CasResultWordHasCode(tree, kCasResultFalse)) return CasFreeAndResultWord(tree, kCasResultTrue);
      if (CasResultWordHasCode(tree, kCasResultTrue)) return CasFreeAndResultWord(tree, kCasResultFalse);
      // Words other than true, false and undefined, such as error words, pass through unchanged;
      // undefined goes on to be wrapped in a not node.
      if (!CasResultWordHasCode(tree, kCasResultUndefined)) return tree;
      break;
    default: break;
  }
  return CasNewUnary(kOpNot, tree);
}

namespace {

bool IsChain(const CasNode* r) {
  return CasIsInequalityOpcode(r->opcode) && r->count == 2 &&
         (CasIsInequalityOpcode(CasFirstArg(r)->opcode) || CasIsInequalityOpcode(CasGetArg(const_cast<CasNode*>(r), 1)->opcode));
}

// Returns a copy, so that new relations own their operands and the source tree can be freed whole.
CasNode* Side(CasNode* r, uint32_t i) { return CasCopyTree(CasGetArg(r, i)); }

// The two halves of a chain (consumed) as (a op1 b, b op2 c).
void ChainHalves(CasNode* chain, CasNode** first, CasNode** second) {
  CasNode* left = CasGetArg(chain, 0);
  // In (a < b) < c the left side is already the first half, and b is copied again to open the
  // second, b < c. The outer operator always belongs to the half that is built new.
  if (CasIsInequalityOpcode(left->opcode) && left->count == 2) {
    *first = CasCopyTree(left);
    *second = CasNewBinaryRaw(chain->opcode, Side(left, 1), Side(chain, 1));
  } else {
    CasNode* right = CasGetArg(chain, 1);
    *first = CasNewBinaryRaw(chain->opcode, Side(chain, 0), Side(right, 0));
    *second = CasCopyTree(right);
  }
  CasFreeTree(chain);
}

// A chain split into the and-node of its two standardised halves.
CasNode* StandardizedHalves(CasNode* chain) {
  CasNode* first;
  CasNode* second;
  ChainHalves(chain, &first, &second);
  return CasNewBinaryRaw(kOpAnd, CasRelationToStandardForm(first), CasRelationToStandardForm(second));
}

// Replaces every argument of an operator node by f of it (f consumes it).
template <typename F>
CasNode* MapArgs(CasNode* tree, F f) {
  // f may free its argument or return another node, so the result has to go straight back into the
  // slot.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, f(CasGetArg(tree, i)));
  return tree;
}

}  // namespace

CasNode* CasStandardizeRelationsDeep(CasNode* tree) {
  if (CasIsLeafOpcode(tree->opcode)) return tree;
  CasDepthGuard guard;
  tree = MapArgs(tree, CasStandardizeRelationsDeep);
  return CasIsRelation(tree) ? CasRelationToStandardForm(tree) : tree;
}

CasNode* CasSplitChainedInequality(CasNode* tree) {
  if (CasIsLeafOpcode(tree->opcode)) return tree;
  CasDepthGuard guard;
  // Arguments are split first; an inner chain has therefore become an and-node by the time its
  // parent is tested.
  tree = MapArgs(tree, CasSplitChainedInequality);
  if (!IsChain(tree)) return tree;
  CasNode* first;
  CasNode* second;
  ChainHalves(tree, &first, &second);
  return CasNewBinaryRaw(kOpAnd, first, second);
}

CasNode* CasNormalizeRelation(CasNode* relation) {
  if (!CasIsRelation(relation) || relation->count != 2) return relation;
  CasNode* a = CasGetArg(relation, 0);
  CasNode* b = CasGetArg(relation, 1);
  // Only = and ≠ are settled by identical sides; a < a continues to the tests below.
  if (CasTreesEqual(a, b)) {
    if (relation->opcode == kOpEqual) return CasFreeAndResultWord(relation, kCasResultTrue);
    if (relation->opcode == kOpNotEqual) return CasFreeAndResultWord(relation, kCasResultFalse);
  }
  // The middle term is put on the left of both results: (1 < x) < 5 gives x > 1 and x < 5.
  if (CasIsInequalityOpcode(relation->opcode) && CasIsInequalityOpcode(a->opcode) && a->count == 2) {
    // (a op1 b) op2 c: b mirror(op1) a and b op2 c.
    CasNode* lower = CasNewBinaryRaw(CasMirrorInequalityOpcode(a->opcode), Side(a, 1), Side(a, 0));
    CasNode* upper = CasNewBinaryRaw(relation->opcode, Side(a, 1), Side(relation, 1));
    CasFreeTree(relation);
    return CasNewBinaryRaw(kOpAnd, lower, upper);
  }
  if (CasIsInequalityOpcode(relation->opcode) && CasIsInequalityOpcode(b->opcode) && b->count == 2) {
    // a op1 (b op2 c): b op2 c and b mirror(op1) a.
    CasNode* inner = CasCopyTree(b);
    CasNode* outer = CasNewBinaryRaw(CasMirrorInequalityOpcode(relation->opcode), Side(b, 0), Side(relation, 0));
    CasFreeTree(relation);
    return CasNewBinaryRaw(kOpAnd, inner, outer);
  }
  // The left side is not looked at, so y < x is exchanged as well when both are variables.
  if (CasIsInequalityOpcode(relation->opcode) && b->opcode == kOpVariable) return CasExchangeSides(relation);
  return relation;
}

CasNode* CasExchangeSides(CasNode* relation) {
  if (!CasIsRelation(relation) || relation->count != 2) return CasFreeAndResultWord(relation, kCasErrWrongArgumentType);
  return CasSwapRelationSides(relation);
}

CasNode* CasJudgeCopy(const CasNode* condition) {
  return CasJudgeRelation(CasNewUnary(kOpJudge, CasCopyTree(condition)));
}

CasNode* CasJudgeAndStandardize(CasNode* condition, CasNode* judged) {
  // Conditions holding kOpConst or kOpConstn are returned exactly as given, neither split nor
  // standardised, and the judged form is dropped.
  if (CasTreeHasOpcode2(condition, kOpConst, kOpConstn)) {
    CasFreeTree(judged);
    return condition;
  }
  if (judged->opcode == kOpList && judged->count == 1) {
    CasFreeTree(condition);
    // The element is detached before the list is freed, so it outlives its container.
    CasNode* element = CasPopFirstArg(judged);
    CasFreeTree(judged);
    if (!CasIsRelation(element)) return element;
    return IsChain(element) ? StandardizedHalves(element) : CasRelationToStandardForm(element);
  }
  CasNode* use = judged;
  // The judge answers Undefined for a condition it cannot decide: the
  // condition itself is then standardised.
  if (judged->opcode == kOpList || (judged->opcode == kOpResultWord && CasTruthOf(judged) < 0)) {
    CasFreeTree(judged);
    use = condition;
  } else {
    CasFreeTree(condition);
  }
  // Splitting comes first because the standard form of an unsplit (a < b) < c would subtract c
  // from an inequality.
  use = CasSplitChainedInequality(use);
  if (!CasIsLeafOpcode(use->opcode)) use = MapArgs(use, CasStandardizeRelationsDeep);
  return CasIsRelation(use) ? CasRelationToStandardForm(use) : use;
}

CasNode* CasNotOf(CasNode* tree) {
  if (tree->opcode == kOpNot && tree->count == 1) {
    CasNode* x = CasCopyTree(CasFirstArg(tree));
    CasFreeTree(tree);
    return x;
  }
  // The judged copy must exist before the next call, which consumes tree along with it.
  CasNode* judged = CasJudgeCopy(tree);
  return CasNegateLogical(CasJudgeAndStandardize(tree, judged));
}

CasNode* CasNormalizeRelations(CasNode* node) { return CasStandardizeRelationsDeep(node); }
