// The comparison that decides relations, the operand check of the
// relational operators, the sameness of two relations and the matching of
// solution families in the integer constant constn.
#include "algebra/numbers/relations/relation_forms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/solve/solve_methods.h"

namespace {

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The rows of a matrix are matrix nodes themselves, so a column shows as a first row with a single
// entry.
bool IsColumnMatrix(const CasNode* m) {
  return m->opcode == kOpMatrix && (m->count == 2 || m->count == 3) && Arg(m, 0)->opcode == kOpMatrix &&
         Arg(m, 0)->count == 1;
}

bool FinCalcWithList(const CasNode* x) {
  return x->opcode == kOpFinCalc && x->count >= 3 && CasHasArgWithOpcode(Arg(x, 2), kOpList);
}

// The sign of an approximated value beyond ±1e-10: 1, 2, or 3 inside.
int SignBeyondE10(CasNode* value) {
  value = CasApproximateTree(value);
  int answer = 3;
  // A real inside the bound keeps the answer 3, since rounding alone could have produced it. An
  // integer carries no rounding error and skips the bound.
  if (value->opcode == kOpReal && CasRealIsBelowE10(CasRealValue(value)) == 0) answer = CasSign(value);
  if (value->opcode == kOpInteger) answer = CasSign(value);
  CasFreeTree(value);
  return answer == 1 || answer == 2 || answer == 0 ? answer : 3;
}

// The sign of a sum d from its first term t and the rest r: their common
// sign where they share one; for opposite signs, the sign of
// 1 + (negative part)/(positive part) beyond ±1e-10, or 0 when that is 0;
// 3 when undecided.
int CompareSumTerms(const CasNode* d) {
  // d is only borrowed and must be a sum with a first term; both parts are copies freed at the
  // end.
  CasNode* t = CasCopyTree(Arg(d, 0));
  CasNode* r = CasSub(CasCopyTree(d), CasCopyTree(t));
  int st = CasIsZero(t) ? 0 : CasSign(t);
  int sr = CasIsZero(r) ? 0 : CasSign(r);
  int answer = 3;
  // Zero parts are tested before CasSign and leave the answer undecided, as does a sign code of 3,
  // which matches no branch below.
  if (st == 0 || sr == 0) {
    answer = 3;
  } else if (st == 1 && sr == 1) {
    answer = 1;
  } else if (st == 2 && sr == 2) {
    answer = 2;
  } else if ((st == 1 && sr == 2) || (st == 2 && sr == 1)) {
    // With p positive, d = p·(1 + n/p) has the sign of the bracket. For 5 and −3 that is 1 − 3/5 =
    // 2/5, answer 1; for 3 and −5 it is 1 − 5/3 = −2/3, answer 2. The bound thus applies to a
    // ratio: parts of 3e-12 and −1e-12 give 2/3 and are decided, though their sum is far below
    // 1e-10.
    CasNode* p = st == 1 ? t : r;
    CasNode* n = st == 1 ? r : t;
    CasNode* q = CasEvaluateExpanded(CasAdd(CasDiv(CasCopyTree(n), CasCopyTree(p)), CasNewIntegerFromInt32(1)));
    if (CasIsZero(q)) {
      answer = 0;
      CasFreeTree(q);
    } else {
      int s = SignBeyondE10(q);
      // Only the exact zero test above may answer 0; an approximated zero does not prove equality.
      answer = s == 0 ? 3 : s;
    }
  }
  CasFreeTree(t);
  CasFreeTree(r);
  return answer;
}

// A small d = a − b (under 31 nodes) rewritten where that may decide its
// sign: logarithms of both kinds combined, trigonometric functions written as
// exponentials when that leaves no complex part (consumed).
CasNode* RewriteSmallDifference(CasNode* d) {
  if (CasTreeSize(d) >= 31) return d;
  if (CasTreeHasOpcode(d, kOpLn) && CasTreeHasOpcode(d, kOpLog)) d = CasReleaseHeldOperators(CasCombineLogs(d));
  if (!CasTreeHasOpcode3(d, kOpSin, kOpCos, kOpTan)) return d;
  // The rewrite runs on a copy, so d is still there to return when the result is unchanged, holds
  // a complex part or is a result word.
  CasNode* rewritten = CasTrigToExpTree(CasCopyTree(d));
  if (CasTreesEqual(rewritten, d)) {
    CasFreeTree(rewritten);
    return d;
  }
  rewritten = CasEvaluateExpanded(rewritten);
  if (CasTreeHasOpcode(rewritten, kOpComplex) || rewritten->opcode == kOpResultWord) {
    CasFreeTree(rewritten);
    return d;
  }
  CasFreeTree(d);
  return rewritten;
}

bool HasVariable(const CasNode* x) { return CasTreeHasOpcode(x, kOpVariable) != 0; }

// 1 when judge(x) (x consumed) gives false, which it does for zero.
bool JudgesFalse(CasNode* x) {
  CasNode* verdict = CasJudgeValue(x);
  bool no = CasTruthOf(verdict) == 0;
  CasFreeTree(verdict);
  return no;
}

// Two relations can be compared through this one expression, left minus right, however their terms
// are spread over the sides. The caller owns the new tree.
CasNode* DifferenceOf(const CasNode* r) { return CasSub(CasCopyTree(Arg(r, 0)), CasCopyTree(Arg(r, 1))); }

// A relation with constn replaced by the integer k and evaluated again.
CasNode* AtConstn(const CasNode* r, const CasNode* constn, int k) {
  CasNode* copy = CasCopyTree(r);
  CasNode* value = CasNewIntegerFromInt32(k);
  // The replacement goes through the address of the copy because evaluating again can give it a
  // new root; r itself stays as it was.
  CasReplaceAndReevaluate(&copy, constn, value);
  CasFreeTree(value);
  return copy;
}

bool IsPlainRelation(const CasNode* x) { return CasIsRelation(x) && x->count == 2; }

}  // namespace

// nullptr means the operands may be compared; otherwise the caller owns the returned node, a list
// of equations or an error word.
CasNode* CasCheckComparableOperands(const CasNode* a, const CasNode* b) {
  // This has to come before the general rejection of matrices, which would turn the columns into
  // an error. The columns (x, y) and (1, 2) become the list x = 1, y = 2.
  if (CasInSolveArgContext() != 0 && IsColumnMatrix(a) && b->opcode == kOpMatrix && b->count == a->count) {
    bool columns = true;
    for (uint32_t i = 0; i < b->count; ++i) columns = columns && Arg(b, i)->opcode == kOpMatrix && Arg(b, i)->count >= 1;
    if (columns) {
      CasNode* list = CasNewNode(kOpList, 0);
      for (uint32_t i = 0; i < a->count; ++i)
        list = CasAppendArg(list, CasNewBinaryRaw(kOpEqual, CasCopyTree(Arg(Arg(a, i), 0)), CasCopyTree(Arg(Arg(b, i), 0))));
      return list;
    }
  }
  if (a->opcode == kOpMatrix || a->opcode == kOpList || b->opcode == kOpMatrix || b->opcode == kOpList)
    return CasNewResultWord(kCasErrWrongArgumentType);
  if (FinCalcWithList(a) || FinCalcWithList(b)) return CasNewResultWord(kCasErrWrongArgumentType);
  return nullptr;
}

// Answers 0 for equal, 1 for a greater, 2 for a less and 3 for undecided, and consumes neither
// operand. The cheap tree comparison comes first, then the sign of a − b.
int CasCompareForRelation(const CasNode* a, const CasNode* b) {
  // Equal trees that hold an infinity do not count as equal at once, since ∞ − ∞ has no definite
  // value; they go through the difference.
  bool infinite = CasTreeHasOpcode(a, kOpInfinity) || CasTreeHasOpcode(b, kOpInfinity);
  if (!infinite && CasTreesEqual(a, b)) return 0;
  CasNode* d = CasSub(CasCopyTree(a), CasCopyTree(b));
  bool word = CasTreeHasOpcode(d, kOpResultWord) != 0;
  bool dInfinite = CasTreeHasOpcode(d, kOpInfinity) != 0;
  // A difference that still depends on something unknown, such as x − 2, ends here as undecided.
  // Result words and infinities are let through because they have branches of their own below.
  if (!CasIsNumericTree(d) && !word && !dInfinite) {
    CasFreeTree(d);
    return 3;
  }
  if (CasInAppEvaluation() != 0 && CasIsZero(d)) {
    CasFreeTree(d);
    return 0;
  }
  if (word) {
    CasFreeTree(d);
    CasNode* one = CasNewIntegerFromInt32(1);
    int answer = 3;
    if (CasSign(a) == 1 && CasCompareExpressions(b, one) == 2) answer = 1;
    else if (CasSign(a) == 2 && CasCompareExpressions(b, one) == 1) answer = 2;
    CasFreeTree(one);
    return answer;
  }
  if (dInfinite) {
    int answer = 3;
    // A sign is read only when the whole difference has collapsed into one infinity node and
    // neither side holds a variable; a larger expression containing an infinity stays undecided.
    if (!HasVariable(a) && !HasVariable(b) && d->opcode == kOpInfinity) {
      int s = CasSign(d);
      answer = s == 1 || s == 2 ? s : 3;
    }
    CasFreeTree(d);
    return answer;
  }
  d = CasEvaluateExpanded(RewriteSmallDifference(d));
  int answer;
  // An exact constant needs no approximation, so its sign is taken without the 1e-10 bound,
  // however small it is.
  if (CasIsExactConstant(d)) {
    answer = CasSign(d);
    CasFreeTree(d);
  } else if (d->opcode == kOpSum && d->count >= 2) {
    answer = CompareSumTerms(d);
    CasFreeTree(d);
  } else {
    answer = SignBeyondE10(d);
    // As in CompareSumTerms, a zero found by approximation is turned into undecided.
    if (answer == 0) answer = 3;
  }
  return answer;
}

int CasRelationsEquivalent(const CasNode* a, const CasNode* b) {
  if (CasTreesEqual(a, b)) return 1;
  CasDepthGuard guard;
  bool logic = a->opcode == b->opcode && (a->opcode == kOpAnd || a->opcode == kOpOr || a->opcode == kOpXor);
  if (logic && a->count == 2 && b->count == 2) {
    // The operands are tried in order and then crosswise, because these connectives are
    // commutative: x < 1 and y > 2 matches y > 2 and x < 1.
    if (CasRelationsEquivalent(Arg(a, 0), Arg(b, 0)) && CasRelationsEquivalent(Arg(a, 1), Arg(b, 1))) return 1;
    return CasRelationsEquivalent(Arg(a, 0), Arg(b, 1)) && CasRelationsEquivalent(Arg(a, 1), Arg(b, 0));
  }
  if (!IsPlainRelation(a) || !IsPlainRelation(b)) return 0;
  bool inequality = CasIsInequalityOpcode(a->opcode) != 0;
  bool same = a->opcode == b->opcode;
  bool mirrored = inequality && b->opcode == CasMirrorInequalityOpcode(a->opcode);
  if (!same && !mirrored) return 0;
  // For x < 3 and x + 1 < 4 the differences are x − 3 and x + 1 − 4, and subtracting them gives 0.
  // Multiples are not recognised: x < 3 against 2·x < 6 leaves 3 − x.
  if (same && JudgesFalse(CasSub(DifferenceOf(a), DifferenceOf(b)))) return 1;
  // A zero sum means the sides are exchanged, as in x < 3 and 3 > x, or x = 3 and 3 = x.
  // Inequalities need the mirrored operator here, since x < 3 and 3 < x also sum to 0 but
  // contradict each other.
  if ((!inequality || mirrored) && JudgesFalse(CasAdd(DifferenceOf(a), DifferenceOf(b)))) return 1;
  return 0;
}

// Tests a at i1 against b at i2, then a at i3 against b at i4. Two agreeing points are taken as
// the same family, and the second is evaluated only when the first agrees.
int CasSameUnderConstn(const CasNode* a, const CasNode* b, const CasNode* constn, int i1, int i2, int i3, int i4) {
  CasNode* a1 = AtConstn(a, constn, i1);
  CasNode* b1 = AtConstn(b, constn, i2);
  bool first = CasTreesEqual(a1, b1) != 0;
  CasFreeTree(a1);
  CasFreeTree(b1);
  if (!first) return 0;
  CasNode* a2 = AtConstn(a, constn, i3);
  CasNode* b2 = AtConstn(b, constn, i4);
  bool second = CasTreesEqual(a2, b2) != 0;
  CasFreeTree(a2);
  CasFreeTree(b2);
  return second ? 1 : 0;
}

int CasConstnRelationsMatch(const CasNode* a, const CasNode* b) {
  if (!CasTreeHasOpcode(a, kOpConstn) || !CasTreeHasOpcode(b, kOpConstn)) return 0;
  CasNode* constn = CasNewConstn(0);
  // The index is shifted by one or by two, in both directions. For a: x = π + π·constn and b: x =
  // π·constn, a at 0 and b at 1 both give x = π, and a at 1 and b at 2 both give x = 2·π, so the
  // first test succeeds.
  int match = CasSameUnderConstn(a, b, constn, 0, 1, 1, 2) || CasSameUnderConstn(a, b, constn, 0, 2, 1, 3) ||
              CasSameUnderConstn(b, a, constn, 0, 1, 1, 2) || CasSameUnderConstn(b, a, constn, 0, 2, 1, 3);
  CasFreeTree(constn);
  return match;
}

int CasConstnIntervalsMatch(const CasNode* a, const CasNode* b) {
  if (a->opcode != kOpAnd || a->count != 2 || b->count != 2) return 0;
  // The pairs in the same position come first, then the crosswise ones, so the order of the two
  // bounds may differ between a and b.
  static const int kPairs[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  int matched = 0;
  for (const auto& p : kPairs) {
    const CasNode* x = Arg(a, p[0]);
    const CasNode* y = Arg(b, p[1]);
    if (!CasIsInequalityOpcode(x->opcode) || x->opcode != y->opcode) continue;
    // Pairs with different operators were passed over above, but one pair with a common operator
    // that fails to match rejects the intervals at once.
    if (!CasConstnRelationsMatch(x, y)) return 0;
    matched = 1;
  }
  return matched;
}

int CasConstnNotEqualMatch(const CasNode* a, const CasNode* b) {
  if (a->opcode != kOpNotEqual || b->opcode != kOpNotEqual) return 0;
  return CasConstnRelationsMatch(a, b);
}
