// Assistant-mode arithmetic: sums, products and powers stay as the user
// typed them; lists are distributed, and relations are combined side by
// side with the sign reasoning that multiplying an inequality needs.
#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/assistant/assistant_rules.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/input/parse_tree_builder.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// Applies the arithmetic rules of Assistant mode to one node at a time, without collecting terms:
// 5-3 becomes the sum 5+(-3). Subtraction turns into a sum with a negated term, and division
// normally into a product with a reciprocal, so lists, matrices and relations meet the same rules
// there. PreStep deals with lists and matrices before the relation code sees a node. Inequalities
// are multiplied through a running left side, right side and direction, updated factor by factor.
// The rules take over the node they are given, so callers must go on with the returned pointer.
constexpr int kZero = 0;
constexpr int kPositive = 1;
constexpr int kNegative = 2;

bool IsInequality(const CasNode* n) { return CasIsInequalityOpcode(n->opcode) != 0; }
bool IsNotEqual(const CasNode* n) { return n->opcode == kOpNotEqual; }
bool IsEquation(const CasNode* n) { return n->opcode == kOpEqual; }
bool IsAnyRelation(const CasNode* n) { return IsEquation(n) || IsNotEqual(n) || IsInequality(n); }

CasNode* Side(const CasNode* r, uint32_t i) { return CasGetArg(const_cast<CasNode*>(r), i); }

// A new unevaluated node of op with the two operands joined (nested nodes
// of the same opcode flattened).
CasNode* Join(uint8_t op, CasNode* a, CasNode* b) {
  // A null a marks an empty accumulator, so the first operand is taken as it is, with no
  // one-argument node around it.
  if (a == nullptr) return b;
  CasNode* n = a->opcode == op ? a : CasNewUnary(op, a);
  // The arguments are copied before b is freed, since args points into b. Joining a+b with c+d
  // gives one sum of four terms.
  if (b->opcode == op) {
    std::vector<CasNode*> args = CasArgVector(b);
    for (CasNode* x : args) n = CasAppendArg(n, CasCopyTree(x));
    CasFreeTree(b);
  } else {
    n = CasAppendArg(n, b);
  }
  return CasUpdateConstantFlag(n);
}

// The sign of a value: 0 zero, 1 positive, 2 negative, 3 unknown.
int SignOf(const CasNode* x) {
  // Any other answer from CasSign is folded into 3, so callers have one value to test for an
  // undecided sign.
  int s = CasSign(x);
  return s >= 0 && s <= 2 ? s : 3;
}

// 1 when a relation argument does not evaluate (a copy, Assistant mode off).
bool RelationFails(const CasNode* r) {
  // The check needs the full evaluator, hence the mode guard, which holds until the return.
  // Evaluating a copy keeps the typed relation available for the answer.
  CasAssistantModeOff off;
  CasNode* v = CasEvaluate(CasCopyTree(r));
  bool failed = v->opcode == kOpResultWord;
  CasFreeTree(v);
  return failed;
}

// Direction 1 without strict gives >=, -1 with strict gives <. Direction 0 would fall in with the
// less-than side, so callers rule it out first.
uint8_t DirectedOp(int direction, bool strict) {
  if (direction > 0) return strict ? kOpGreater : kOpGreaterEqual;
  return strict ? kOpLess : kOpLessEqual;
}

bool IsStrictOp(uint8_t op) { return op == kOpLess || op == kOpGreater; }

// The pre-step of sums and products: 1 when *slot holds the answer.
int PreStep(CasNode** slot) {
  CasNode* n = *slot;
  if (n->count == 0) {
    CasFreeTree(n);
    *slot = CasNewIntegerFromInt32(0);
    return 1;
  }
  if (n->count == 1) {
    *slot = CasUnwrapFirstArg(n);
    return 1;
  }
  *slot = n = CasFlattenSameOpcode(n);
  if (CasScreenArgs(slot) != 0) return 1;
  // Screening can replace the node through slot, so n has to be read again before use.
  n = *slot;
  // Lists are spread before the matrix and relation tests, so each element goes through those
  // tests as a node of its own.
  if (CasHasArgWithOpcode(n, kOpList)) {
    *slot = CasAssistDistribute(n, kOpList);
    return 1;
  }
  // A node with a matrix anywhere inside ends here: relations are refused, shapes are checked, and
  // the arithmetic is left as typed. The relation code does not meet matrices.
  if (CasTreeHasOpcode(n, kOpMatrix)) {
    *slot = CasMatrixShapeCheck(n);
    return 1;
  }
  return 0;
}

// Adds up left sides and right sides separately, with a plain term on both: (a=b)+3 gives a+3=b+3.
// The refusals come before the sides are built, so a failure has just n to dispose of.
CasNode* RelationSum(CasNode* n) {
  std::vector<CasNode*> args = CasArgVector(n);
  for (CasNode* a : args)
    if (IsAnyRelation(a) && RelationFails(a)) return CasFailWith(n, kCasErrDomain);
  bool hasInequality = false, hasNotEqual = false;
  int notEquals = 0;
  for (CasNode* a : args) {
    hasInequality |= IsInequality(a);
    if (IsNotEqual(a)) ++notEquals;
  }
  hasNotEqual = notEquals > 0;
  // Unequal sides can add up to equal ones: 1!=2 plus 2!=1 gives 3 on both sides. A not-equal may
  // therefore join equations and plain terms, but not a second not-equal or an inequality.
  if (hasNotEqual && (hasInequality || notEquals > 1)) return CasFailWith(n, kCasErrWrongArgumentType);
  // Order is defined for real values, so one inequality is enough to have both sides of the
  // relations and the plain terms tested.
  if (hasInequality) {
    for (CasNode* a : args) {
      if (IsAnyRelation(a) ? (CasIsNonReal(Side(a, 0)) || CasIsNonReal(Side(a, 1))) : CasIsNonReal(a) != 0)
        return CasFailWith(n, kCasErrDomain);
    }
  }
  CasNode* left = nullptr;
  CasNode* right = nullptr;
  int direction = 0;
  bool strict = false;
  for (CasNode* a : args) {
    CasNode* l = nullptr;
    CasNode* r = nullptr;
    if (IsAnyRelation(a)) {
      l = CasCopyTree(Side(a, 0));
      r = CasCopyTree(Side(a, 1));
      if (IsInequality(a)) {
        int d = CasRelationDirection(a);
        // The first inequality fixes the direction; a later one pointing the other way has its
        // sides swapped. (a<b)+(c>d) becomes a+d<b+c.
        if (direction == 0) direction = d;
        else if (d != direction) std::swap(l, r);
        // One strict inequality makes the whole sum strict: a<b plus c<=d gives a+c<b+d.
        strict |= IsStrictOp(a->opcode);
      }
    } else {
      l = CasCopyTree(a);
      r = CasCopyTree(a);
    }
    left = Join(kOpSum, left, l);
    right = Join(kOpSum, right, r);
  }
  CasFreeTree(n);
  // Not-equal can be tested first because its mixture with inequalities was refused above. With
  // neither kind present, the relations were equations.
  uint8_t op = hasNotEqual ? kOpNotEqual : hasInequality ? DirectedOp(direction, strict) : kOpEqual;
  return CasNewBinaryRaw(op, left, right);
}

// The accumulated relation of a product.
struct Accumulated {
  CasNode* left = nullptr;
  CasNode* right = nullptr;
  int direction = 0;  // +1 left above right, -1 left below right, 0 none yet
  // Set once a factor is known to be zero: both sides are then zero, and the answer becomes an
  // equation whatever the direction says.
  bool equation = false;
  bool strict = false;
};

// Takes over l and r. The old sides may end up under a new product node, so pointers to them
// should not be used after this call.
void Times(Accumulated* acc, CasNode* l, CasNode* r) {
  acc->left = Join(kOpProduct, acc->left, l);
  acc->right = Join(kOpProduct, acc->right, r);
}

// The smaller and larger side of a directed relation.
void Ends(const CasNode* l, const CasNode* r, int direction, const CasNode** small, const CasNode** large) {
  *small = direction > 0 ? r : l;
  *large = direction > 0 ? l : r;
}

// An unknown sign, 3, passes neither this test nor the next one, so an undecided side counts as a
// failed condition.
bool NonNegative(int s) { return s == kZero || s == kPositive; }
bool NonPositive(int s) { return s == kZero || s == kNegative; }

// One inequality factor a op b joined to an accumulated relation that has a
// direction; false when the product is not decided (word 43).
bool MultiplyInequalities(Accumulated* acc, const CasNode* ineq) {
  // Works on the smaller and larger side of each relation instead of left and right, which leaves
  // four sign cases. Each case needs both relations to stay on one side of zero.
  int d2 = CasRelationDirection(ineq);
  const CasNode* aSmall = nullptr;
  const CasNode* aLarge = nullptr;
  const CasNode* nSmall = nullptr;
  const CasNode* nLarge = nullptr;
  Ends(acc->left, acc->right, acc->direction, &aSmall, &aLarge);
  Ends(Side(ineq, 0), Side(ineq, 1), d2, &nSmall, &nLarge);
  // The signs are read before Times changes the accumulated sides, which aSmall and aLarge point
  // at.
  int sAs = SignOf(aSmall), sAl = SignOf(aLarge), sNs = SignOf(nSmall), sNl = SignOf(nLarge);
  // The factor that goes with the accumulated smaller side, and whether
  // that product is the larger one.
  const CasNode* withSmall = nullptr;
  const CasNode* withLarge = nullptr;
  bool reversed = false;
  // Both at or above zero: the order is kept. 2<3 and 4<5 give 2*4=8 below 3*5=15.
  if (NonNegative(sAs) && NonNegative(sNs)) {
    withSmall = nSmall;
    withLarge = nLarge;
  } else if (!NonNegative(sAs)) {
    if (!NonPositive(sAl)) return false;
    // Both at or below zero: the order turns round. -3<-2 and -5<-4 give 15 above 8.
    if (NonPositive(sNl)) {
      withSmall = nSmall;
      withLarge = nLarge;
      reversed = true;
    } else {
      // Accumulated at or below zero, new at or above it: crosswise pairing keeps the order. -3<-2
      // and 4<5 give -3*5=-15 below -2*4=-8.
      if (!NonNegative(sNs)) return false;
      withSmall = nLarge;
      withLarge = nSmall;
    }
  } else {
    // Accumulated at or above zero, new at or below it: crosswise pairing reverses the order. 2<3
    // and -5<-4 give 2*-4=-8 above 3*-5=-15.
    if (!NonPositive(sNl)) return false;
    withSmall = nLarge;
    withLarge = nSmall;
    reversed = true;
  }
  // Must be read before the direction is flipped below. For 2<3 times -4>-5 the left side gets -4
  // and the right side -5, and the flip then gives -8>-15.
  bool smallOnLeft = acc->direction < 0;
  CasNode* l = CasCopyTree(smallOnLeft ? withSmall : withLarge);
  CasNode* r = CasCopyTree(smallOnLeft ? withLarge : withSmall);
  Times(acc, l, r);
  if (reversed) acc->direction = -acc->direction;
  acc->strict |= IsStrictOp(ineq->opcode);
  return true;
}

// One factor of a product with inequalities; false for word 43.
bool MultiplyFactor(Accumulated* acc, const CasNode* f) {
  if (!IsAnyRelation(f)) {
    // A plain factor multiplies both sides, so its sign is what counts: -2 turns < into >. An
    // unknown sign is accepted just when a zero factor has already settled the relation.
    int s = SignOf(f);
    if (s == kZero) acc->equation = true;
    else if (s == kNegative) acc->direction = -acc->direction;
    else if (s != kPositive && !acc->equation) return false;
    Times(acc, CasCopyTree(f), CasCopyTree(f));
    return true;
  }
  if (IsEquation(f)) {
    // Both sides of an equation have the same value, so one known sign is enough: for x=-2 the
    // right side shows that the direction flips, although x alone is undecided.
    int sl = SignOf(Side(f, 0)), sr = SignOf(Side(f, 1));
    if (sl == kZero || sr == kZero) acc->equation = true;
    else if (sl == kNegative || sr == kNegative) acc->direction = -acc->direction;
    else if (sl == 3 && sr == 3) return false;
    Times(acc, CasCopyTree(Side(f, 0)), CasCopyTree(Side(f, 1)));
    return true;
  }
  // No inequality has come yet, so the accumulated sides are equal in value and the sign of either
  // serves. Negative factors seen earlier flipped a direction of 0 without effect and are
  // accounted for here: -2 times a<b starts as -2*a>-2*b.
  if (acc->direction == 0) {
    int sl = SignOf(acc->left), sr = SignOf(acc->right);
    if (sl == 3 && sr == 3) return false;
    int d = CasRelationDirection(f);
    acc->direction = (sl == kNegative || sr == kNegative) ? -d : d;
    acc->strict |= IsStrictOp(f->opcode);
    Times(acc, CasCopyTree(Side(f, 0)), CasCopyTree(Side(f, 1)));
    return true;
  }
  return MultiplyInequalities(acc, f);
}

// Combines in one of three ways: with a not-equal factor, with equations alone, or with
// inequalities, where the signs decide the direction. The sides are built from copies, so n stays
// whole while its factors are read.
CasNode* RelationProduct(CasNode* n) {
  std::vector<CasNode*> args = CasArgVector(n);
  for (CasNode* a : args)
    if (IsAnyRelation(a) && RelationFails(a)) return CasFailWith(n, kCasErrDomain);
  bool hasInequality = false;
  int notEquals = 0;
  for (CasNode* a : args) {
    hasInequality |= IsInequality(a);
    if (IsNotEqual(a)) ++notEquals;
  }
  if (notEquals > 0) {
    if (hasInequality) return CasFailWith(n, kCasErrWrongArgumentType);
    bool equation = false;
    CasNode* left = nullptr;
    CasNode* right = nullptr;
    for (CasNode* a : args) {
      if (!IsAnyRelation(a)) {
        int s = SignOf(a);
        // A factor of unknown sign might be zero, which would turn the not-equal into an equation,
        // so the product is refused. The partial sides are separate copies and have to be freed as
        // well as n.
        if (s == 3) {
          CasFreeTree(left);
          CasFreeTree(right);
          return CasFailWith(n, kCasErrWrongArgumentType);
        }
        equation |= s == kZero;
        left = Join(kOpProduct, left, CasCopyTree(a));
        right = Join(kOpProduct, right, CasCopyTree(a));
        continue;
      }
      if (IsEquation(a)) {
        int sl = SignOf(Side(a, 0)), sr = SignOf(Side(a, 1));
        if (sl == 3 && sr == 3) {
          CasFreeTree(left);
          CasFreeTree(right);
          return CasFailWith(n, kCasErrWrongArgumentType);
        }
        equation |= sl == kZero || sr == kZero;
      }
      left = Join(kOpProduct, left, CasCopyTree(Side(a, 0)));
      right = Join(kOpProduct, right, CasCopyTree(Side(a, 1)));
    }
    CasFreeTree(n);
    return CasNewBinaryRaw(equation ? kOpEqual : kOpNotEqual, left, right);
  }
  Accumulated acc;
  // With equations and plain factors alone no sign is needed: 3*(a=b) gives 3*a=3*b.
  if (!hasInequality) {
    for (CasNode* a : args) {
      bool rel = IsAnyRelation(a);
      Times(&acc, CasCopyTree(rel ? Side(a, 0) : a), CasCopyTree(rel ? Side(a, 1) : a));
    }
    CasFreeTree(n);
    return CasNewBinaryRaw(kOpEqual, acc.left, acc.right);
  }
  bool ok = true;
  for (size_t i = 0; i < args.size() && ok; ++i) {
    CasNode* a = args[i];
    // The first factor just fills the sides, and an unknown sign is not refused yet. If an
    // inequality follows, MultiplyFactor tests the sign of the accumulated sides.
    if (i == 0) {
      bool rel = IsAnyRelation(a);
      Times(&acc, CasCopyTree(rel ? Side(a, 0) : a), CasCopyTree(rel ? Side(a, 1) : a));
      if (IsInequality(a)) {
        acc.direction = CasRelationDirection(a);
        acc.strict = IsStrictOp(a->opcode);
      } else if (!rel && SignOf(a) == kZero) {
        acc.equation = true;
      }
      continue;
    }
    ok = MultiplyFactor(&acc, a);
  }
  // The sides are copies, so n can go before the outcome is looked at; on refusal both partial
  // sides are given up too.
  CasFreeTree(n);
  if (!ok) return CasFreeTwoAndResultWord(acc.left, acc.right, kCasErrWrongArgumentType);
  uint8_t op = acc.equation || acc.direction == 0 ? kOpEqual : DirectedOp(acc.direction, acc.strict);
  return CasNewBinaryRaw(op, acc.left, acc.right);
}

bool HasRelationArg(const CasNode* n) {
  for (uint32_t i = 0; i < n->count; ++i)
    if (IsAnyRelation(Side(n, i))) return true;
  return false;
}

bool IsIntegerNode(const CasNode* n) { return n->opcode == kOpInteger; }

// (a op b)^c through the relation-kind tests.
CasNode* RelationPower(CasNode* power) {
  CasNode* base = Side(power, 0);
  CasNode* exponent = Side(power, 1);
  // The two kind tests answer with the opcode that holds after raising, or 0 for a refusal, and
  // get a throwaway copy of the base. Only e1 is tested; e2 goes to the right side unseen, so both
  // must be equal in value.
  auto tryPair = [&](const CasNode* e1, const CasNode* e2) -> CasNode* {
    CasNode* test = CasNewBinaryRaw(base->opcode, CasCopyTree(Side(base, 0)), CasCopyTree(Side(base, 1)));
    uint8_t kind = IsNotEqual(base) ? CasNotEqualPowerKind(test, e1) : CasPowerRelationKind(test, e1);
    CasFreeTree(test);
    if (kind == 0) return nullptr;
    return CasNewBinaryRaw(kind, CasMakePowerRaw(CasCopyTree(Side(base, 0)), CasCopyTree(e1)),
                           CasMakePowerRaw(CasCopyTree(Side(base, 1)), CasCopyTree(e2)));
  };
  CasNode* answer = nullptr;
  // With an exponent c=d, either side may be the one that can be judged. If testing c fails, d is
  // tested instead and the answer is built as a^d against b^c.
  if (IsEquation(exponent)) {
    answer = tryPair(Side(exponent, 0), Side(exponent, 1));
    if (answer == nullptr) answer = tryPair(Side(exponent, 1), Side(exponent, 0));
  } else {
    answer = tryPair(exponent, exponent);
  }
  if (answer == nullptr) return CasFailWith(power, kCasErrDomain);
  CasFreeTree(power);
  return answer;
}

// Multiplies out one factor against the terms of a sum.
CasNode* DistributeOverTerms(CasNode* sum, const CasNode* factor, bool factorFirst) {
  // Frees sum but only reads factor, which stays with the caller. factorFirst decides the order
  // within each product: 2*(x+y) becomes 2*x+2*y.
  CasNode* out = CasNewNode(kOpSum, 0);
  std::vector<CasNode*> terms = CasArgVector(sum);
  for (CasNode* t : terms) {
    CasNode* p = factorFirst ? Join(kOpProduct, CasCopyTree(factor), CasCopyTree(t))
                             : Join(kOpProduct, CasCopyTree(t), CasCopyTree(factor));
    out = CasAppendArg(out, CasAssistProduct(p));
  }
  CasFreeTree(sum);
  return CasUpdateConstantFlag(out);
}

}  // namespace

// Takes over both operands and only builds the node; the power rules run when the result is passed
// to CasAssistPower.
CasNode* CasMakePowerRaw(CasNode* base, CasNode* exponent) {
  return CasUpdateConstantFlag(CasNewBinaryRaw(kOpPower, base, exponent));
}

// PreStep works through the local n, so when it reports 1, n already is the finished answer.
CasNode* CasAssistSum(CasNode* n) {
  if (PreStep(&n) != 0) return n;
  if (HasRelationArg(n)) return RelationSum(n);
  return CasUpdateConstantFlag(n);
}

// Beyond the shared steps one numeric case is worked out: an integer times an integer to the power
// -1, the form in which CasAssistDivide passes on a quotient. 6/4 arrives as 6*4^-1 and goes to
// ExprDivide.
CasNode* CasAssistProduct(CasNode* n) {
  if (PreStep(&n) != 0) return n;
  if (HasRelationArg(n)) return RelationProduct(n);
  if (n->count == 2) {
    CasNode* c = Side(n, 0);
    CasNode* p = Side(n, 1);
    if (IsIntegerNode(c) && p->opcode == kOpPower && p->count == 2 && IsIntegerNode(Side(p, 0)) &&
        CasIsMinusOne(Side(p, 1))) {
      CasNode* d = CasCopyTree(Side(p, 0));
      CasNode* numerator = CasCopyTree(c);
      CasFreeTree(n);
      return ExprDivide(numerator, d);
    }
  }
  return CasUpdateConstantFlag(n);
}

// Tries lists first, then matrices, then relations. Mode 1 drops an exponent of 1, while mode 0
// leaves a typed x^1 alone. A node without exactly two arguments comes back unchanged.
CasNode* CasAssistPower(CasNode* n, uint32_t mode) {
  if (n->count != 2) return n;
  if (CasScreenArgs(&n) != 0) return n;
  CasNode* base = Side(n, 0);
  CasNode* exponent = Side(n, 1);
  uint32_t rows = 0, columns = 0;
  if (base->opcode == kOpList || exponent->opcode == kOpList) {
    if (CasMatrixShape(base, &rows, &columns) != 0 || CasMatrixShape(exponent, &rows, &columns) != 0)
      CasRaiseError(kCasErrWrongArgumentType);
    return CasAssistMapBinary(n, kOpList);
  }
  if (CasTreeHasOpcode(n, kOpMatrix)) {
    uint32_t r2 = 0, c2 = 0;
    if (CasMatrixShape(base, &rows, &columns) != 0 && CasMatrixShape(exponent, &r2, &c2) != 0)
      CasRaiseError(kCasErrWrongArgumentType);
    if (IsAnyRelation(base)) CasRaiseError(kCasErrWrongArgumentType);
    // Called for the errors it raises, not for the sizes: a 2x3 matrix to the power 2 is rejected
    // as not square, and a valid power stays as typed.
    CasMatrixShape(n, &rows, &columns);
    return n;
  }
  // Past this line the exponent is plain or an equation, which RelationPower relies on.
  if (IsNotEqual(exponent) || IsInequality(exponent)) return CasFailWith(n, kCasErrWrongArgumentType);
  if (IsNotEqual(base) || IsInequality(base)) return RelationPower(n);
  if (IsEquation(base)) {
    if (IsAnyRelation(exponent) && !IsEquation(exponent)) return CasFailWith(n, kCasErrWrongArgumentType);
    if (exponent->opcode == kOpList || exponent->opcode == kOpMatrix) return CasFailWith(n, kCasErrWrongArgumentType);
    // (a=b)^(c=d) pairs the sides to a^c=b^d; a plain exponent goes on both, so (a=b)^2 gives
    // a^2=b^2.
    bool pairwise = IsEquation(exponent);
    CasNode* l = CasMakePowerRaw(CasCopyTree(Side(base, 0)), CasCopyTree(pairwise ? Side(exponent, 0) : exponent));
    CasNode* r = CasMakePowerRaw(CasCopyTree(Side(base, 1)), CasCopyTree(pairwise ? Side(exponent, 1) : exponent));
    CasFreeTree(n);
    return CasNewBinaryRaw(kOpEqual, l, r);
  }
  // A plain base is repeated on both sides: 2^(x=3) gives 2^x=2^3.
  if (IsEquation(exponent)) {
    CasNode* l = CasMakePowerRaw(CasCopyTree(base), CasCopyTree(Side(exponent, 0)));
    CasNode* r = CasMakePowerRaw(CasCopyTree(base), CasCopyTree(Side(exponent, 1)));
    CasFreeTree(n);
    return CasNewBinaryRaw(kOpEqual, l, r);
  }
  if (mode == 1 && CasIsIntegerEqual(exponent, 1)) return CasUnwrapFirstArg(n);
  return CasUpdateConstantFlag(n);
}

// Takes over x. This and CasAssistNegation call each other to negate the parts of fractions and
// relations.
CasNode* CasAssistNegate(CasNode* x) { return CasAssistNegation(CasNewUnary(kOpNegation, x)); }

CasNode* CasAssistNegation(CasNode* n) {
  if (n->count != 1) return CasUpdateConstantFlag(n);
  CasNode* x = Side(n, 0);
  // A nonzero integer takes the sign into its value, 5 to -5. Zero stays under the negation node,
  // so a typed -0 is kept.
  if (x->opcode == kOpInteger && !CasIsZero(x)) {
    CasNode* negated = CasNewIntegerNode(BigIntNegate(BigIntCopy(CasIntegerValue(x))));
    CasFreeTree(n);
    return negated;
  }
  if (x->opcode == kOpFraction && x->count == 2) {
    // Negating the numerator is enough: -(3/4) becomes (-3)/4.
    x = CasUnwrapFirstArg(n);
    CasSetArg(x, 0, CasAssistNegate(CasGetArg(x, 0)));
    return x;
  }
  if (x->opcode == kOpMatrix) return CasUpdateConstantFlag(n);
  if (x->opcode == kOpList) {
    if (CasScreenUnary(&n) != 0) return n;
    return n;
  }
  if (IsAnyRelation(x)) {
    x = CasUnwrapFirstArg(n);
    // Negation reverses order, so the opcode is mirrored along with negating both sides: -(2<3)
    // becomes -2>-3.
    x->opcode = CasMirrorRelationOpcode(x->opcode);
    CasSetArg(x, 0, CasAssistNegate(CasGetArg(x, 0)));
    CasSetArg(x, 1, CasAssistNegate(CasGetArg(x, 1)));
    return x;
  }
  return CasUpdateConstantFlag(n);
}

// The sum rules do the rest: in (a<b)-(c<d) the second relation is negated to -c>-d, and the sum
// swaps its sides to reach a+(-d)<b+(-c).
CasNode* CasAssistSubtract(CasNode* n) {
  if (n->count != 2) return CasUpdateConstantFlag(n);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  CasSplitBinary(n, &a, &b);
  return CasAssistSum(CasNewBinaryRaw(kOpSum, a, CasAssistNegate(b)));
}

CasNode* CasAssistDivide(CasNode* n) {
  if (n->count != 2) return CasUpdateConstantFlag(n);
  // During in-app evaluation the division keeps its typed form. The reciprocal is computed as a
  // probe: a result word becomes the answer, anything else is thrown away.
  if (CasInAppEvaluation() != 0) {
    CasNode* reciprocal = CasAssistPower(CasMakePowerRaw(CasCopyTree(Side(n, 1)), CasNewIntegerFromInt32(-1)), 0);
    if (reciprocal->opcode != kOpResultWord) {
      CasFreeTree(reciprocal);
      return CasUpdateConstantFlag(n);
    }
    CasFreeTree(n);
    return reciprocal;
  }
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  CasSplitBinary(n, &a, &b);
  // A list divisor is mapped by the power rule first: 6/{2,3} reaches the product as
  // 6*{2^-1,3^-1}, which spreads into one quotient per element.
  CasNode* reciprocal = CasAssistPower(CasMakePowerRaw(b, CasNewIntegerFromInt32(-1)), 0);
  return CasAssistProduct(CasNewBinaryRaw(kOpProduct, a, reciprocal));
}

// Takes over both operands and splits a before b, so (a+b)*(c+d) yields a*c+a*d+b*c+b*d in that
// order.
CasNode* CasAssistDistributeProduct(CasNode* a, CasNode* b) {
  if (a->opcode == kOpSum) {
    CasNode* out = CasNewNode(kOpSum, 0);
    std::vector<CasNode*> terms = CasArgVector(a);
    for (CasNode* t : terms) out = Join(kOpSum, out->count == 0 ? nullptr : out, CasAssistDistributeProduct(CasCopyTree(t), CasCopyTree(b)));
    CasFreeTree(a);
    CasFreeTree(b);
    // If a has a single term, Join hands back that term's product unwrapped, so the root need not
    // be a sum.
    return out->opcode == kOpSum ? CasUpdateConstantFlag(out) : out;
  }
  if (b->opcode == kOpSum) {
    CasNode* answer = DistributeOverTerms(b, a, true);
    CasFreeTree(a);
    return answer;
  }
  return CasAssistProduct(Join(kOpProduct, a, b));
}

// Expands the arguments first, so products and powers find their operands already multiplied out.
CasNode* CasAssistExpand(CasNode* n) {
  if (n == nullptr || CasIsLeafOpcode(n->opcode) || n->opcode < kOpFraction || n->count == 0) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, CasAssistExpand(CasGetArg(n, i)));
  switch (n->opcode) {
    case kOpXor: {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      if (n->count != 2) return n;
      CasSplitBinary(n, &a, &b);
      // a xor b becomes (not a and b) or (a and not b). This half uses copies because the other
      // half takes over a and b themselves, so it must be built first.
      CasNode* left = CasNewBinaryRaw(kOpAnd, CasNewUnary(kOpNot, CasCopyTree(a)), CasCopyTree(b));
      CasNode* right = CasNewBinaryRaw(kOpAnd, a, CasNewUnary(kOpNot, b));
      return CasEvaluateAssistant(CasNewBinaryRaw(kOpOr, left, right));
    }
    case kOpProduct: {
      std::vector<CasNode*> factors = CasArgVector(n);
      // Multiplies from the left: (a+b)*c*d first becomes a*c+b*c and then meets d.
      CasNode* acc = CasCopyTree(factors[0]);
      for (size_t i = 1; i < factors.size(); ++i) acc = CasAssistDistributeProduct(acc, CasCopyTree(factors[i]));
      CasFreeTree(n);
      return acc;
    }
    case kOpSum: return CasAssistSum(n);
    case kOpPower: {
      CasNode* base = Side(n, 0);
      CasNode* e = Side(n, 1);
      // Negative, non-integer or longer exponents leave the power as typed.
      if (e->opcode != kOpInteger || CasSign(e) == kNegative || CasIntegerValue(e)->length > 1) return n;
      int32_t k = BigIntToInt32(CasIntegerValue(e));
      if (k == 0) {
        CasFreeTree(n);
        return CasNewIntegerFromInt32(1);
      }
      if (k == 1) return CasUnwrapFirstArg(n);
      // Binomial formula with the power of a falling: (a+b)^2 runs j=2,1,0 and gives a^2, 2*a*b,
      // b^2. Mode 1 turns a^1 into a.
      if (base->opcode == kOpSum && base->count == 2) {
        CasNode* a = Side(base, 0);
        CasNode* b = Side(base, 1);
        CasNode* out = CasNewNode(kOpSum, 0);
        for (int32_t j = k; j >= 0; --j) {
          CasNode* pa = CasAssistPower(CasMakePowerRaw(CasCopyTree(a), CasNewIntegerFromInt32(j)), 1);
          CasNode* pb = CasAssistPower(CasMakePowerRaw(CasCopyTree(b), CasNewIntegerFromInt32(k - j)), 1);
          CasNode* coefficient =
              CasNewIntegerNode(BigIntBinomialByte(static_cast<uint8_t>(k), static_cast<uint8_t>(j)));
          CasNode* term = nullptr;
          // Coefficients of 1 and powers with exponent 0 are left out of the term, and each
          // skipped node is freed because nothing else holds it.
          if (!CasIsOne(coefficient)) term = coefficient;
          else CasFreeTree(coefficient);
          if (j > 0) term = term == nullptr ? pa : Join(kOpProduct, term, pa);
          else CasFreeTree(pa);
          if (k - j > 0) term = term == nullptr ? pb : Join(kOpProduct, term, pb);
          else CasFreeTree(pb);
          if (term == nullptr) term = CasNewIntegerFromInt32(1);
          if (term->opcode == kOpProduct) term = CasAssistProduct(term);
          out = CasAppendArg(out, term);
        }
        CasFreeTree(n);
        return CasUpdateConstantFlag(out);
      }
      // Other sums are multiplied out step by step. The copy in acc counts as the first factor, so
      // k=3 takes two rounds.
      if (base->opcode == kOpSum) {
        CasNode* acc = CasCopyTree(base);
        for (int32_t j = 1; j < k; ++j) acc = CasAssistDistributeProduct(acc, CasCopyTree(base));
        CasFreeTree(n);
        return acc;
      }
      if (base->opcode == kOpProduct) {
        CasNode* out = CasNewNode(kOpProduct, 0);
        std::vector<CasNode*> factors = CasArgVector(base);
        for (CasNode* f : factors)
          out = CasAppendArg(out, CasAssistPower(CasMakePowerRaw(CasCopyTree(f), CasCopyTree(e)), 1));
        CasFreeTree(n);
        return CasUpdateConstantFlag(out);
      }
      return n;
    }
    case kOpNegation:
      // The minus moves into the terms: -(a+b) becomes -a+(-b).
      if (Side(n, 0)->opcode == kOpSum) {
        CasNode* sum = CasUnwrapFirstArg(n);
        for (uint32_t i = 0; i < sum->count; ++i) CasSetArg(sum, i, CasAssistNegate(CasGetArg(sum, i)));
        return CasUpdateConstantFlag(sum);
      }
      return n;
    default: return n;
  }
}

CasNode* CasAssistMapUnary(CasNode* n) {
  CasNode* c = CasGetArg(n, 0);
  if (c->count == 0) CasRaiseError(kCasErrWrongArgumentType);
  // The opcode is saved because n is taken apart next. The container keeps its own opcode, so
  // sin(a=b) becomes sin(a)=sin(b).
  uint8_t f = n->opcode;
  c = CasUnwrapFirstArg(n);
  for (uint32_t i = 0; i < c->count; ++i) CasSetArg(c, i, CasTidyNode(CasNewUnary(f, CasGetArg(c, i))));
  return CasUpdateConstantFlag(c);
}

// k may be a list or a relation opcode, and at least one operand must have it; the other may be
// plain and is then repeated. With k as equality, log(a=b,x) becomes log(a,x)=log(b,x).
CasNode* CasAssistMapBinary(CasNode* n, uint8_t k) {
  CasNode* a = Side(n, 0);
  CasNode* b = Side(n, 1);
  bool ca = a->opcode == k, cb = b->opcode == k;
  if ((ca && a->count == 0) || (cb && b->count == 0)) CasRaiseError(kCasErrWrongArgumentType);
  // Two containers are paired by position: {1,2}^{3,4} gives {1^3,2^4}, while {1,2}^{3,4,5} is a
  // dimension error.
  if (ca && cb && a->count != b->count) CasRaiseError(kCasErrInvalidDimension);
  uint32_t count = ca ? a->count : b->count;
  CasNode* out = CasNewNode(k, 0);
  for (uint32_t i = 0; i < count; ++i) {
    CasNode* x = CasCopyTree(ca ? Side(a, i) : a);
    CasNode* y = CasCopyTree(cb ? Side(b, i) : b);
    out = CasAppendArg(out, CasEvaluateAssistant(CasNewBinaryRaw(n->opcode, x, y)));
  }
  CasFreeTree(n);
  return CasUpdateConstantFlag(out);
}

// Handles any number of arguments and repeats those without opcode k: {1,2}+{3,4}+x gives
// {1+3+x,2+4+x}. If no argument has opcode k, count stays 0 and the result is an empty container.
CasNode* CasAssistDistribute(CasNode* n, uint8_t k) {
  uint32_t count = 0;
  bool found = false;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* a = Side(n, i);
    if (a->opcode != k) continue;
    if (a->count == 0) CasRaiseError(kCasErrWrongArgumentType);
    if (found && a->count != count) CasRaiseError(kCasErrInvalidDimension);
    count = a->count;
    found = true;
  }
  CasNode* out = CasNewNode(k, 0);
  for (uint32_t j = 0; j < count; ++j) {
    CasNode* element = CasNewNode(n->opcode, 0);
    for (uint32_t i = 0; i < n->count; ++i) {
      CasNode* a = Side(n, i);
      element = CasAppendArg(element, CasCopyTree(a->opcode == k ? Side(a, j) : a));
    }
    // Evaluating the new element as a full node lets lists within lists spread in turn.
    out = CasAppendArg(out, CasEvaluateAssistant(element));
  }
  CasFreeTree(n);
  return CasUpdateConstantFlag(out);
}
