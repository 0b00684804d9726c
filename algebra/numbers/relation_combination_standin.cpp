// Stand-ins for the combination of relations and the condition normal forms,
// until the relation normal-form share builds them (see the header). The
// conjunction and disjunction follow the interval tables of two relations
// on one left side, but leave every undecided comparison as the and / or
// node; the families in constn never match; shared inequalities are not
// joined.
#include "algebra/numbers/relation_combination_standin.h"

#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expression_sign.h"
#include "algebra/numbers/logical_operators.h"
#include "algebra/numbers/relation_forms.h"

namespace {

// The const_cast in the const overloads only satisfies CasGetArg's signature; nothing is written
// through it, and the pointer returned still belongs to n.
CasNode* Left(CasNode* n) { return CasGetArg(n, 0); }
CasNode* Right(CasNode* n) { return CasGetArg(n, 1); }
const CasNode* Left(const CasNode* n) { return CasGetArg(const_cast<CasNode*>(n), 0); }
const CasNode* Right(const CasNode* n) { return CasGetArg(const_cast<CasNode*>(n), 1); }

bool IsRelation2(const CasNode* n) { return CasIsRelation(n) && n->count == 2; }
bool IsInequality2(const CasNode* n) { return CasIsInequalityOpcode(n->opcode) && n->count == 2; }
bool IsUpper(uint8_t op) { return op == kOpLess || op == kOpLessEqual; }
bool IsLower(uint8_t op) { return op == kOpGreater || op == kOpGreaterEqual; }

// Consumes d, so a caller can pass a freshly built difference or sum without keeping a pointer to
// free.
bool SumIsZero(CasNode* d) {
  bool zero = CasIsZero(d) != 0;
  CasFreeTree(d);
  return zero;
}

// Brings r2 onto r1's left side; false when the two left sides differ.
bool Align(CasNode* r1, CasNode** r2) {
  // Both tests work on copies because r1 and *r2 must survive a mismatch: Combine then still puts
  // them into a raw node.
  if (SumIsZero(CasSub(CasCopyTree(Left(r1)), CasCopyTree(Left(*r2))))) return true;
  if (!SumIsZero(CasAdd(CasCopyTree(Left(r1)), CasCopyTree(Left(*r2))))) return false;
  CasNode* old = *r2;
  // With r1 as x < 3 and r2 as -x < 2, the left sides add up to zero, so r2 is multiplied by -1
  // and becomes x > -2. The sign of the right side and the direction of the operator have to
  // change together.
  CasNode* b = CasMul(CasNewIntegerFromInt32(-1), CasCopyTree(Right(old)));
  *r2 = CasNewBinaryRaw(CasMirrorInequalityOpcode(old->opcode), CasCopyTree(Left(r1)), b);
  CasFreeTree(old);
  return true;
}

// What a table cell asks for.
enum Pick { kR1, kR2, kFalse, kTrue, kNode, kR1Equal, kR1NotEqual, kR1LessEqual, kR1GreaterEqual, kR2Less, kR2Greater };

// Consumes both relations and returns the one tree that replaces them. The picks that name an
// operator overwrite the opcode in place and keep the right side; this holds because the tables
// use them only when the right sides are equal, as in x <= 3 and x >= 3, which becomes x = 3.
CasNode* Apply(Pick pick, CasNode* r1, CasNode* r2, uint8_t join) {
  switch (pick) {
    case kR1: CasFreeTree(r2); return r1;
    case kR2: CasFreeTree(r1); return r2;
    case kFalse: CasFreeTree(r2); return CasFailWith(r1, kCasResultFalse);
    case kTrue: CasFreeTree(r2); return CasFailWith(r1, kCasResultTrue);
    case kNode: return CasNewBinaryRaw(join, r1, r2);
    case kR1Equal: CasFreeTree(r2); r1->opcode = kOpEqual; return r1;
    case kR1NotEqual: CasFreeTree(r2); r1->opcode = kOpNotEqual; return r1;
    case kR1LessEqual: CasFreeTree(r2); r1->opcode = kOpLessEqual; return r1;
    case kR1GreaterEqual: CasFreeTree(r2); r1->opcode = kOpGreaterEqual; return r1;
    case kR2Less: CasFreeTree(r1); r2->opcode = kOpLess; return r2;
    default: CasFreeTree(r1); r2->opcode = kOpGreater; return r2;  // kR2Greater
  }
}

// Picks by the comparison c of the right sides (0 equal, 1 a > b, 2 a < b).
Pick By(int c, Pick equal, Pick greater, Pick less) { return c == 0 ? equal : (c == 1 ? greater : less); }

// Treats the relations as sets and picks their intersection, with a and b as the right sides of r1
// and r2. For x < 5 and x <= 3, c is 1 and kR2 keeps x <= 3. It relies on the order set by
// Combine: an equation or not-equal paired with an inequality arrives as o1, so the branches for
// an inequality o1 need no case for = or ≠ in o2.
Pick AndPick(uint8_t o1, uint8_t o2, int c) {
  if (o1 == kOpEqual) {
    switch (o2) {
      case kOpEqual: return By(c, kR1, kFalse, kFalse);
      case kOpNotEqual: return By(c, kFalse, kR1, kR1);
      case kOpLess: return By(c, kFalse, kFalse, kR1);
      case kOpLessEqual: return By(c, kR1, kFalse, kR1);
      case kOpGreater: return By(c, kFalse, kR1, kFalse);
      default: return By(c, kR1, kR1, kFalse);
    }
  }
  if (o1 == kOpNotEqual) {
    switch (o2) {
      // Two different excluded points do not fit into one relation, so x ≠ 3 and x ≠ 5 stays a
      // node.
      case kOpNotEqual: return By(c, kR1, kNode, kNode);
      case kOpLess: return By(c, kR2, kR2, kNode);
      // x ≠ 3 and x <= 3 loses just its end point and becomes x < 3. In x ≠ 3 and x <= 5 the hole
      // lies inside the interval, so the node stays.
      case kOpLessEqual: return By(c, kR2Less, kR2, kNode);
      case kOpGreater: return By(c, kR2, kNode, kR2);
      default: return By(c, kR2Greater, kNode, kR2);
    }
  }
  if (IsUpper(o1)) {
    if (o2 == kOpLess) return By(c, kR2, kR2, kR1);
    if (o2 == kOpLessEqual) return By(c, kR1, kR2, kR1);
    // Only two closed bounds can meet in a point. With a > b, as in x <= 5 and x >= 3, the result
    // is a proper interval that needs both relations; with a < b nothing is left.
    if (o1 == kOpLessEqual && o2 == kOpGreaterEqual) return By(c, kR1Equal, kNode, kFalse);
    return By(c, kFalse, kNode, kFalse);
  }
  if (o2 == kOpLess) return By(c, kFalse, kFalse, kNode);
  if (o2 == kOpLessEqual) return o1 == kOpGreaterEqual ? By(c, kR1Equal, kFalse, kNode) : By(c, kFalse, kFalse, kNode);
  if (o2 == kOpGreater) return By(c, kR2, kR1, kR2);
  return By(c, kR1, kR1, kR2);
}

// The counterpart of AndPick for unions, with the same demand on the operand order. x < 5 or x > 3
// has c = 1 and covers everything, so it gives kTrue; x < 3 or x > 5 has c = 2 and leaves a gap,
// so it stays a node.
Pick OrPick(uint8_t o1, uint8_t o2, int c) {
  if (o1 == kOpEqual) {
    switch (o2) {
      case kOpEqual: return By(c, kR1, kNode, kNode);
      case kOpNotEqual: return By(c, kTrue, kR2, kR2);
      case kOpLess:
      case kOpLessEqual: return By(c, kR1LessEqual, kNode, kR2);
      default: return By(c, kR1GreaterEqual, kR2, kNode);
    }
  }
  if (o1 == kOpNotEqual) {
    if (o2 == kOpNotEqual) return By(c, kR1, kNode, kNode);
    bool weak = o2 == kOpLessEqual || o2 == kOpGreaterEqual;
    // x ≠ a misses only a, so the union is true when r2 covers a. x ≠ 3 or x < 5 has c = 2 and an
    // upper bound, hence true; x ≠ 3 or x < 2 has c = 1, adds nothing to r1, and r1 stays.
    return By(c, weak ? kTrue : kR1, IsLower(o2) ? kTrue : kR1, IsUpper(o2) ? kTrue : kR1);
  }
  if (IsUpper(o1)) {
    if (o2 == kOpLess) return By(c, kR1, kR1, kR2);
    if (o2 == kOpLessEqual) return By(c, kR2, kR1, kR2);
    // Two strict bounds at the same value miss just that value: x < 3 or x > 3 is x ≠ 3.
    if (o1 == kOpLess && o2 == kOpGreater) return By(c, kR1NotEqual, kTrue, kNode);
    return By(c, kTrue, kTrue, kNode);
  }
  if (o2 == kOpLess) return o1 == kOpGreater ? By(c, kR1NotEqual, kNode, kTrue) : By(c, kTrue, kNode, kTrue);
  if (o2 == kOpLessEqual) return By(c, kTrue, kNode, kTrue);
  if (o2 == kOpGreater) return By(c, kR1, kR2, kR1);
  return By(c, kR2, kR2, kR1);
}

CasNode* Combine(CasNode* r1, CasNode* r2, uint8_t join) {
  if (!IsRelation2(r1) || !IsRelation2(r2)) return CasNewBinaryRaw(join, r1, r2);
  // The tables cover only one order of mixed kinds: equation first, then not-equal, then
  // inequality. The exchange is allowed because and and or are commutative, but it also shows in
  // the result: an undecided pair comes back with its operands in the new order.
  bool swap = (CasIsInequalityOpcode(r1->opcode) && !CasIsInequalityOpcode(r2->opcode)) ||
              (r1->opcode == kOpNotEqual && r2->opcode == kOpEqual);
  if (swap) {
    CasNode* t = r1;
    r1 = r2;
    r2 = t;
  }
  if (!Align(r1, &r2)) return CasNewBinaryRaw(join, r1, r2);
  int c = CasCompareExpressions(Right(r1), Right(r2));
  // Right sides whose order is not known cannot index the tables. The raw node built here holds r2
  // as Align left it, possibly rewritten onto r1's left side.
  if (c != 0 && c != 1 && c != 2) return CasNewBinaryRaw(join, r1, r2);
  Pick pick = join == kOpAnd ? AndPick(r1->opcode, r2->opcode, c) : OrPick(r1->opcode, r2->opcode, c);
  return Apply(pick, r1, r2, join);
}

bool HasConstants(const CasNode* x) { return CasTreeHasOpcode2(x, kOpConst, kOpConstn) != 0; }

// The and node of the two halves of a chained inequality (consumed).
CasNode* SplitChain(CasNode* n) {
  CasNode* a = Left(n);
  CasNode* b = Right(n);
  CasNode* first;
  CasNode* second;
  // (1 < x) < 5 gives 1 < x and x < 5: the inner relation is copied whole, and its inner neighbour
  // x is copied again as the shared term of the other half.
  if (IsInequality2(a)) {
    first = CasCopyTree(a);
    second = CasNewBinaryRaw(n->opcode, CasCopyTree(Right(a)), CasCopyTree(b));
  } else {
    first = CasNewBinaryRaw(n->opcode, CasCopyTree(a), CasCopyTree(Left(b)));
    second = CasCopyTree(b);
  }
  CasFreeTree(n);
  return CasNewBinaryRaw(kOpAnd, first, second);
}

bool IsChain(const CasNode* n) { return IsInequality2(n) && (IsInequality2(Left(n)) || IsInequality2(Right(n))); }

}  // namespace

CasNode* CasAndOfRelations(CasNode* r1, CasNode* r2) { return Combine(r1, r2, kOpAnd); }
CasNode* CasOrOfRelations(CasNode* r1, CasNode* r2) { return Combine(r1, r2, kOpOr); }

CasNode* CasSplitChainedInequality(CasNode* tree) {
  CasDepthGuard guard;
  if (!CasHasArgs(tree)) return tree;
  // The recursive call consumes the child and may return a different node, so its result must be
  // stored back. Children are finished before the node itself is tested for a chain.
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasSplitChainedInequality(CasGetArg(tree, i)));
  return IsChain(tree) ? SplitChain(tree) : tree;
}

CasNode* CasStandardizeRelationsDeep(CasNode* tree) {
  CasDepthGuard guard;
  if (!CasHasArgs(tree)) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasStandardizeRelationsDeep(CasGetArg(tree, i)));
  return IsRelation2(tree) ? CasRelationToStandardForm(tree) : tree;
}

CasNode* CasJudgeAndStandardize(CasNode* condition, CasNode* judged) {
  // Tested before the judgement, so a condition with const or constn comes back untouched even
  // when judged holds a truth word.
  if (HasConstants(condition)) {
    CasFreeTree(judged);
    return condition;
  }
  if (CasTruthOf(judged) >= 0) {
    CasFreeTree(condition);
    return judged;
  }
  CasFreeTree(judged);
  // Splitting has to come first: standard form subtracts one side from the other, which for (1 <
  // x) < 5 would take 5 from a relation.
  condition = CasSplitChainedInequality(condition);
  return CasStandardizeRelationsDeep(condition);
}

CasNode* CasNormalizeRelation(CasNode* relation) {
  if (!IsRelation2(relation)) return relation;
  // Only = and ≠ are settled by equal sides here; a < a goes on to the steps below.
  if (CasTreesEqual(Left(relation), Right(relation))) {
    if (relation->opcode == kOpEqual) return CasFreeAndResultWord(relation, kCasResultTrue);
    if (relation->opcode == kOpNotEqual) return CasFreeAndResultWord(relation, kCasResultFalse);
  }
  // Checked before the exchange of sides, which would otherwise turn (1 < x) < y into y > (1 < x).
  if (IsChain(relation)) {
    // The middle term goes on the left of both halves.
    CasNode* both = SplitChain(relation);
    CasNode* first = CasGetArg(both, 0);
    // 1 < x < 5 becomes x > 1 and x < 5. Only the first half needs turning, as SplitChain already
    // puts the middle term on the left of the second. CasSetArg does not free the replaced half,
    // so that is done afterwards, once its sides are copied.
    CasSetArg(both, 0, CasNewBinaryRaw(CasMirrorInequalityOpcode(first->opcode), CasCopyTree(Right(first)), CasCopyTree(Left(first))));
    CasFreeTree(first);
    return both;
  }
  // Only a bare variable counts: 3 < x becomes x > 3, while 3 < 2x and the equation 3 = x keep
  // their order.
  if (CasIsInequalityOpcode(relation->opcode) && Right(relation)->opcode == kOpVariable) {
    CasNode* swapped = CasNewBinaryRaw(CasMirrorInequalityOpcode(relation->opcode), CasCopyTree(Right(relation)), CasCopyTree(Left(relation)));
    CasFreeTree(relation);
    return swapped;
  }
  return relation;
}

CasNode* CasNotOf(CasNode* tree) {
  // The argument is returned as it stands, neither judged nor standardised.
  if (tree->opcode == kOpNot && tree->count == 1) return CasUnwrapFirstArg(tree);
  return CasNegateLogical(CasPrepareCondition(tree));
}

// The result points into node, so it must not be freed and is valid only as long as node is.
const CasNode* CasFirstRelationLeft(const CasNode* node) {
  while ((node->opcode == kOpAnd || node->opcode == kOpOr) && node->count >= 1) node = CasFirstArg(node);
  return IsRelation2(node) ? Left(node) : nullptr;
}

const CasNode* CasSimpleIntervalVariable(const CasNode* node) {
  while ((node->opcode == kOpAnd || node->opcode == kOpOr) && node->count >= 1) node = CasFirstArg(node);
  // Only the first relation is examined here; the remaining ones are left to
  // CasAllRelationsOnSameLeft.
  if (!IsRelation2(node) || HasConstants(node) || CasTreeHasOpcode(Right(node), kOpVariable)) return nullptr;
  const CasNode* left = Left(node);
  if (left->opcode == kOpSum) {
    // x + y < 3 yields x + y, but x + 1 < 3 yields nullptr because the term 1 holds no variable.
    for (uint32_t i = 0; i < left->count; ++i)
      if (!CasTreeHasOpcode(CasGetArg(const_cast<CasNode*>(left), i), kOpVariable)) return nullptr;
    return left;
  }
  return CasTreeHasOpcode(left, kOpVariable) ? left : nullptr;
}

int CasAllRelationsOnSameLeft(const CasNode* node, const CasNode* left) {
  CasDepthGuard guard;
  if ((node->opcode == kOpAnd || node->opcode == kOpOr) && node->count == 2)
    return CasAllRelationsOnSameLeft(CasFirstArg(node), left) && CasAllRelationsOnSameLeft(Right(node), left);
  // An and or or node without exactly two arguments also ends here and gives 0.
  if (!IsRelation2(node) || !CasTreesEqual(Left(node), left)) return 0;
  return !CasTreeHasOpcode(Right(node), kOpVariable) && !HasConstants(Right(node));
}

// x > 1 and x < 5 passes; x > 1 and y < 5 fails, since the left side x taken from the first
// relation must recur in every other.
int CasIsSimpleIntervalChain(const CasNode* node) {
  const CasNode* left = CasSimpleIntervalVariable(node);
  return left != nullptr && CasAllRelationsOnSameLeft(node, left);
}

CasNode* CasMergeSharedInequalitiesArgs(const CasNode* node) {
  CasNode* copy = CasCopyTree(node);
  // Clears the flags of the root only, not those of its arguments.
  copy->flags = 0;
  return copy;
}

int CasConstnIntervalsMatch(const CasNode*, const CasNode*) { return 0; }
int CasConstnNotEqualMatch(const CasNode*, const CasNode*) { return 0; }
