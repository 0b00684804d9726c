// The commands that rearrange equations and inequalities step by step:
// exchange, getLeft, getRight, absExpand, andConnect, arrange, replace,
// rewrite, eliminate and invert, and the substitution of equations.
#include "algebra/core/evaluation/equation_commands.h"

#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/user_function_calls.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/relations/relations.h"

namespace {

// Codes compared with the results of CasSign. CasAbsExpand treats a sign that is none of these
// three as positive.
constexpr int kSignZero = 0;
constexpr int kSignNegative = 2;
constexpr int kSignUnknown = 3;

CasNode* Fail(CasNode* n, uint16_t code) { return CasFailWith(n, code); }
bool Assistant() { return CasGetAssistantMode() != 0; }

bool IsJoin(const CasNode* n) { return n->opcode == kOpAnd || n->opcode == kOpOr || n->opcode == kOpXor; }

// A side that varies: it holds a variable, const or constn.
bool Varies(const CasNode* side) {
  return CasTreeHasOpcode(side, kOpVariable) || CasTreeHasOpcode2(side, kOpConst, kOpConstn);
}

bool IsStrict(uint8_t op) { return op == kOpLess || op == kOpGreater; }

CasNode* Final(CasNode* n) {
  n->flags |= kCasFinal;
  return n;
}

// a op b as a fresh relation node.
CasNode* Relation(uint8_t op, CasNode* a, CasNode* b) { return CasNewBinaryRaw(op, a, b); }

// In assistant mode the difference stays as written, so x + 1 and 3 give the node (x + 1) - 3;
// otherwise CasSub forms it.
CasNode* SubtractSides(CasNode* l, CasNode* r) {
  if (Assistant()) return CasNewBinaryRaw(kOpSubtraction, l, r);
  return CasSub(l, r);
}

// The side with its modulus taken off (abs(u) -> u, (w^k)^(1/2) -> w).
CasNode* StripModulus(CasNode* side) {
  if (side->opcode == kOpAbs) return CasUnwrapFirstArg(side);
  if (side->opcode == kOpPower && CasGetArg(side, 0)->opcode == kOpPower) {
    // The inner power is popped first, so freeing side removes only the outer shell and its
    // exponent. A power whose base is no power is returned unchanged.
    CasNode* base = CasPopFirstArg(side);
    CasFreeTree(side);
    return CasUnwrapFirstArg(base);
  }
  return side;
}

// One relation's elimination of v by the solutions of e.
CasNode* EliminateOne(CasNode* r, const CasNode* v, const CasNode* e) {
  if (!CasIsRelation(r) || v->opcode != kOpVariable) return Fail(r, kCasErrWrongArgumentType);
  // A relation without v has nothing to eliminate and is returned before any solving.
  if (CasTreeContains(v, r) == 0) return r;
  CasNode* solutions = CasSolve(CasEquationToDifference(CasCopyTree(e)), v);
  // The solver's result word becomes the answer in place of r.
  if (solutions->opcode == kOpResultWord) {
    CasFreeTree(r);
    return solutions;
  }
  // Only a single solution of the form v = value can be put in. Several solutions, or one of
  // another form, end in the domain error below.
  if (solutions->opcode == kOpList && solutions->count == 1) {
    const CasNode* s = CasGetArg(solutions, 0);
    if (s->opcode == kOpEqual && CasTreesEqual(CasGetArg(const_cast<CasNode*>(s), 0), v)) {
      CasNode* list = CasNewUnary(kOpList, CasCopyTree(s));
      CasFreeTree(solutions);
      CasNode* result = CasSubstituteEquations(r, list);
      CasFreeTree(list);
      // Assistant mode leaves the substituted relation as it is, so that the user can take the
      // next step; otherwise it is evaluated and its products of sums are expanded.
      if (!Assistant() && result->opcode != kOpResultWord)
        result = CasExpandProductsOfSums(CasEvaluate(result), 1);
      return result;
    }
  }
  CasFreeTree(solutions);
  return Fail(r, kCasErrDomain);
}

// andConnect through the common varying side E of the two relations.
CasNode* ConnectOnCommonSide(CasNode* r1, CasNode* r2, const CasNode* common) {
  CasNode* e = CasCopyTree(common);
  CasNode* temp = CasNewVariable("0");
  // The temporary stays bound while the relations and their join are evaluated, and is unbound
  // before the result is looked at.
  CasBindVariable(temp);
  CasReplaceSubtree(&r1, e, temp);
  CasReplaceSubtree(&r2, e, temp);
  // The two relations are evaluated with assistant mode off, which lasts for this block only; the
  // join after it runs in the caller's mode.
  if (Assistant()) {
    CasAssistantModeOff off;
    r1 = CasEvaluate(r1);
    r2 = CasEvaluate(r2);
  }
  CasNode* both = CasApplyOperator(CasNewBinaryRaw(kOpAnd, r1, r2));
  CasUnbindVariable(temp);
  int truth = CasTruthOf(both);
  if (truth == 1) {
    CasFreeTree(both);
    CasFreeTree(temp);
    // The join holds for every value, which is expressed as the relation e = e. The tree e itself
    // becomes one side, so it is not freed here.
    return Relation(kOpEqual, CasCopyTree(e), e);
  }
  if (both->opcode == kOpResultWord || truth == 0) {
    CasFreeTree(temp);
    CasFreeTree(e);
    return CasFreeAndResultWord(both, kCasResultNoSolution);
  }
  // The real side returns before temp and e are freed; the replacement leaves both of them owned
  // by this function.
  CasReplaceSubtree(&both, temp, e);
  CasFreeTree(temp);
  CasFreeTree(e);
  if (both->opcode == kOpAnd) both->flags |= kCasFinal;
  return both;
}

// The room two inequalities leave for the side they share, the upper bound
// minus the lower: negative (or zero where one is strict) when they
// contradict each other; nullptr when they share no side.
CasNode* SharedSideGap(const CasNode* r1, const CasNode* r2) {
  int d1 = CasRelationDirection(r1);
  int d2 = CasRelationDirection(r2);
  CasNode* l1 = CasGetArg(const_cast<CasNode*>(r1), 0);
  CasNode* q1 = CasGetArg(const_cast<CasNode*>(r1), 1);
  CasNode* l2 = CasGetArg(const_cast<CasNode*>(r2), 0);
  CasNode* q2 = CasGetArg(const_cast<CasNode*>(r2), 1);
  auto gap = [](const CasNode* a, const CasNode* b, bool negate) {
    CasNode* g = CasSub(CasCopyTree(a), CasCopyTree(b));
    return negate ? CasMul(CasNewIntegerFromInt32(-1), g) : g;
  };
  // Opposite directions bound the shared side from both ends when it stands on the same side of
  // both relations.
  if (d1 != d2) {
    if (CasTreesEqual(l1, l2)) return gap(q1, q2, d1 == 1);
    if (CasTreesEqual(q1, q2)) return gap(l1, l2, d1 == -1);
    return nullptr;
  }
  // With equal directions the shared side must stand crosswise, as in 5 < x and x < 3: there l1 -
  // q2 is 2 and is negated to -2.
  if (CasTreesEqual(q1, l2)) return gap(l1, q2, d1 == -1);
  if (CasTreesEqual(l1, q2)) return gap(q1, l2, d1 == 1);
  return nullptr;
}

// The stored value of a variable, again and again while it changes.
CasNode* StoredValueOf(CasNode* v) {
  for (int round = 0; round < 256 && v->opcode == kOpVariable; ++round) {
    CasBreakCheck();
    // The lookup overwrites v, so a copy is needed to see whether anything changed.
    CasNode* before = CasCopyTree(v);
    if (CasLookupVariable(&v) == 0 || CasTreesEqual(before, v)) {
      CasFreeTree(before);
      return v;
    }
    CasFreeTree(before);
  }
  return v;
}

}  // namespace

// Accepts only a relation with exactly two sides; the exchange itself is shared with CasAbsExpand,
// which uses it to bring a modulus to the left.
CasNode* CasEvalExchange(CasNode* node) {
  if (CasScreenUnary(&node) != 0) return node;
  CasNode* r = CasUnwrapFirstArg(node);
  if (!CasIsRelation(r) || r->count != 2) return Fail(r, kCasErrWrongArgumentType);
  return CasExchangeSides(r);
}

namespace {

// Side is 0 for left and 1 for right. Joins are accepted as well as relations, so the left of (x >
// 1 and x < 3) is x > 1. The side is copied because freeing the node frees the whole relation.
CasNode* GetSide(CasNode* node, uint32_t side) {
  if (CasScreenUnaryPart(&node) != 0) return node;
  CasNode* r = CasGetArg(node, 0);
  if (!(CasIsRelation(r) || IsJoin(r)) || r->count != 2) return Fail(node, kCasErrWrongArgumentType);
  CasNode* answer = CasCopyTree(CasGetArg(r, side));
  CasFreeTree(node);
  return answer;
}

}  // namespace

CasNode* CasEvalGetLeft(CasNode* node) { return GetSide(node, 0); }
CasNode* CasEvalGetRight(CasNode* node) { return GetSide(node, 1); }

CasNode* CasEvalAbsExpand(CasNode* node) {
  if (node->count != 1) return Fail(node, kCasErrArgumentCount);
  return CasAbsExpand(CasUnwrapFirstArg(node));
}

// A square root counts only when its base is not constant: (x^2)^(1/2) qualifies, 2^(1/2) does
// not. For abs the argument is not looked at.
int CasIsAbsLike(const CasNode* n) {
  if (n->opcode == kOpAbs) return 1;
  if (n->opcode == kOpPower && n->count == 2 && CasIsOneHalf(CasGetArg(const_cast<CasNode*>(n), 1)))
    return (CasGetArg(const_cast<CasNode*>(n), 0)->flags & kCasConstant) == 0 ? 1 : 0;
  return 0;
}

// Works on an evaluated copy, so a side that is still unevaluated gets a sign while n keeps its
// form.
int CasEvaluatedSign(const CasNode* n) {
  CasNode* v = CasEvaluate(CasCopyTree(n));
  int sign = CasSign(v);
  CasFreeTree(v);
  return sign;
}

// Takes r over and splits abs(u) op c by the sign of c. For c > 0, abs(u) < c becomes u < c and u
// > -c, while abs(u) > c becomes u > c or u < -c. Relations with no modulus, with one on both
// sides, or with a c of unknown sign come back unsplit.
CasNode* CasAbsExpand(CasNode* r) {
  if (!CasIsRelation(r) || r->count != 2) {
    if (CasResultWordHasCode(r, kCasErrNonRealInCalc)) return Fail(r, kCasErrNonRealInCalc);
    return r;
  }
  if (CasIsNonReal(CasGetArg(r, 0)) || CasIsNonReal(CasGetArg(r, 1))) return Fail(r, kCasErrWrongArgumentType);
  bool leftAbs = CasIsAbsLike(CasGetArg(r, 0)) != 0;
  bool rightAbs = CasIsAbsLike(CasGetArg(r, 1)) != 0;
  if (leftAbs && rightAbs) return r;
  // From here on the modulus stands on the left. The opcode is read only after this exchange, so
  // it is the one that belongs to the exchanged sides.
  if (rightAbs) r = CasExchangeSides(r);
  else if (!leftAbs) return r;
  CasNode* left = CasGetArg(r, 0);
  if ((left->flags & kCasConstant) != 0) return r;
  int s = CasEvaluatedSign(CasGetArg(r, 1));
  if (s == kSignUnknown) return r;
  uint8_t op = r->opcode;
  // The first pop takes the left side off, which makes the right side the first argument for the
  // second pop. Then r is an empty shell.
  CasNode* u = StripModulus(CasPopFirstArg(r));
  CasNode* right = CasPopFirstArg(r);
  CasFreeTree(r);
  // A modulus is never below zero, so against 0 the relations = and <= both mean u = 0, < has no
  // solution, and > and != mean u != 0. The default case, >=, always holds and is written u = u.
  if (s == kSignZero) {
    switch (op) {
      case kOpEqual:
      case kOpLessEqual: return Relation(kOpEqual, u, right);
      case kOpLess: return CasFreeTwoAndResultWord(u, right, kCasResultNoSolution);
      case kOpGreater:
      case kOpNotEqual: return Relation(kOpNotEqual, u, right);
      default: CasFreeTree(right); return Relation(kOpEqual, CasCopyTree(u), u);
    }
  }
  // Against a negative c the relations =, < and <= cannot hold, while >, >= and != always do and
  // become u = u. For a positive c the cases only choose the join: both bounds are needed for <,
  // <= and !=, and either one is enough for =, > and >=.
  bool neg = s == kSignNegative;
  uint8_t join = kOpAnd;
  switch (op) {
    case kOpEqual:
      if (neg) return CasFreeTwoAndResultWord(u, right, kCasResultNoSolution);
      join = kOpOr;
      break;
    case kOpLess:
    case kOpLessEqual:
      if (neg) return CasFreeTwoAndResultWord(u, right, kCasResultNoSolution);
      join = kOpAnd;
      break;
    case kOpGreater:
    case kOpGreaterEqual:
      if (neg) {
        CasFreeTree(right);
        return Relation(kOpEqual, CasCopyTree(u), u);
      }
      join = kOpOr;
      break;
    default:
      if (neg) {
        CasFreeTree(right);
        return Relation(kOpEqual, CasCopyTree(u), u);
      }
      join = kOpAnd;
      break;
  }
  // The mirrored half is built first, from copies of u and right, because the next line hands the
  // originals to the other half.
  CasNode* mirrored = Relation(CasMirrorRelationOpcode(op), CasCopyTree(u), CasAssistNegate(CasCopyTree(right)));
  return Final(CasNewBinaryRaw(join, Relation(op, u, right), mirrored));
}

CasNode* CasEvalAndConnect(CasNode* node) {
  if (node->count != 2) return Fail(node, kCasErrArgumentCount);
  CasNode* r1 = CasGetArg(node, 0);
  CasNode* r2 = CasGetArg(node, 1);
  // Each side must be free of relations at its top, which rules out chains such as a < b < c.
  auto plain = [](const CasNode* r) {
    return CasIsRelation(r) && r->count == 2 && !CasIsRelation(CasGetArg(const_cast<CasNode*>(r), 0)) &&
           !CasIsRelation(CasGetArg(const_cast<CasNode*>(r), 1));
  };
  if (!plain(r1) || !plain(r2)) return Fail(node, kCasErrWrongArgumentType);
  // Ordering needs real sides. The error is attached to a copy of the offending relation, not to
  // the whole command, so the copy must be made before node is freed.
  for (CasNode* r : {r1, r2}) {
    if (CasIsInequalityOpcode(r->opcode) && (CasIsNonReal(CasGetArg(r, 0)) || CasIsNonReal(CasGetArg(r, 1)))) {
      CasNode* bad = CasCopyTree(r);
      CasFreeTree(node);
      return Fail(bad, kCasErrDomain);
    }
  }
  // From here r1 and r2 are owned separately and each path below must pass them on or free them.
  CasSplitBinary(node, &r1, &r2);
  CasNode* a1 = CasGetArg(r1, 0);
  CasNode* b1 = CasGetArg(r1, 1);
  CasNode* a2 = CasGetArg(r2, 0);
  CasNode* b2 = CasGetArg(r2, 1);
  // True when exactly one side varies, that is, when an expression is compared with a constant.
  bool one1 = Varies(a1) != Varies(b1);
  bool one2 = Varies(a2) != Varies(b2);
  if (one1 && one2) {
    const CasNode* e1 = Varies(a1) ? a1 : b1;
    const CasNode* e2 = Varies(a2) ? a2 : b2;
    if (CasTreesEqual(e1, e2)) {
      // The shared side lies inside r1, which the call consumes, so it is passed as a copy.
      CasNode* common = CasCopyTree(e1);
      CasNode* answer = ConnectOnCommonSide(r1, r2, common);
      CasFreeTree(common);
      return answer;
    }
  }
  if (CasIsInequalityOpcode(r1->opcode) && CasIsInequalityOpcode(r2->opcode)) {
    if (CasNode* g = SharedSideGap(r1, r2)) {
      int s = CasSign(g);
      CasFreeTree(g);
      bool nonStrict = !IsStrict(r1->opcode) && !IsStrict(r2->opcode);
      // A gap of zero still leaves one point when neither relation is strict: x <= y and y <= x
      // are joined, while x < y and y < x have no solution. A positive or unknown gap proves
      // nothing and the relations are joined.
      bool contradiction = nonStrict ? s == kSignNegative : (s == kSignNegative || s == kSignZero);
      if (contradiction) return CasFreeTwoAndResultWord(r1, r2, kCasResultNoSolution);
    }
  }
  return Final(CasNewBinaryRaw(kOpAnd, r1, r2));
}

// Only assistant mode does any sorting; otherwise the screened argument is returned as it is.
CasNode* CasEvalArrange(CasNode* node) {
  if (Assistant() ? CasAssistScreen(&node) != 0 : CasScreenUnaryAllRelations(&node) != 0) return node;
  CasNode* x = CasUnwrapFirstArg(node);
  if (!Assistant()) return x;
  uint32_t rows = 0, columns = 0;
  // An expression with a matrix shape is evaluated to a real matrix first, and the sorting then
  // works inside each entry, so entries keep their places.
  if (x->opcode == kOpMatrix || CasMatrixShape(x, &rows, &columns) != 0) {
    x = CasEvaluate(x);
    if (x->opcode != kOpMatrix) return Fail(x, kCasErrWrongArgumentType);
    return CasMapArgsWithValue(x, kOpArrange, [](CasNode* row, uint32_t) {
      return CasMapArgsWithValue(row, 0, [](CasNode* e, uint32_t) { return CasSortForDisplay(e); });
    });
  }
  return CasSortForDisplay(x);
}

// Stored values go in first and the assistant evaluation follows. An expression with a matrix
// shape is evaluated to a matrix and handled entry by entry, while a matrix already written out
// goes through as a whole.
CasNode* CasEvalReplace(CasNode* node) {
  if (Assistant() ? CasAssistScreen(&node) != 0 : CasScreenUnaryAllRelations(&node) != 0) return node;
  CasNode* x = CasUnwrapFirstArg(node);
  uint32_t rows = 0, columns = 0;
  if (x->opcode != kOpMatrix && CasMatrixShape(x, &rows, &columns) != 0) {
    x = CasEvaluate(x);
    if (x->opcode != kOpMatrix) return Fail(x, kCasErrWrongArgumentType);
    return CasMapArgsWithValue(x, 0, [](CasNode* row, uint32_t) {
      return CasMapArgsWithValue(row, 0, [](CasNode* e, uint32_t) {
        return CasEvaluateAssistant(CasSubstituteStoredValues(e));
      });
    });
  }
  return CasEvaluateAssistant(CasSubstituteStoredValues(x));
}

// Moves everything to the left: x + 1 < 3 becomes a difference of x + 1 and 3, compared with 0.
// Subtracting the same amount from both sides does not turn an inequality, so the opcode is kept.
CasNode* CasEvalRewrite(CasNode* node) {
  if (CasScreenArgs(&node) != 0) return node;
  CasNode* r = CasUnwrapFirstArg(node);
  if (r->opcode == kOpList) {
    for (uint32_t i = 0; i < r->count; ++i) {
      // Each element runs through the whole command as a copy, so the list stays intact until its
      // result is known. The first element with an error ends the loop, and that error replaces
      // the entire list.
      CasNode* e = CasEvalRewrite(CasNewUnary(kOpRewrite, CasCopyTree(CasGetArg(r, i))));
      if (CasFirstErrorCode(e) != 0) {
        CasFreeTree(r);
        return e;
      }
      CasFreeTree(CasGetArg(r, i));
      CasSetArg(r, i, e);
    }
    return r;
  }
  if (!CasIsRelation(r) || r->count != 2) return Fail(r, kCasErrWrongArgumentType);
  uint8_t op = r->opcode;
  CasNode* l = CasPopFirstArg(r);
  CasNode* q = CasPopFirstArg(r);
  CasFreeTree(r);
  return Relation(op, SubtractSides(l, q), CasNewIntegerFromInt32(0));
}

// Arguments are the relation or list of relations, the variable, and the equation to solve for it;
// the third must be an equation before screening starts.
CasNode* CasEvalEliminate(CasNode* node) {
  if (node->count != 3) return Fail(node, kCasErrArgumentCount);
  if (CasGetArg(node, 2)->opcode != kOpEqual) return Fail(node, kCasErrWrongArgumentType);
  if (CasScreenArgs(&node) != 0) return node;
  CasNode* r = CasPopFirstArg(node);
  CasNode* v = CasPopFirstArg(node);
  CasNode* e = CasPopFirstArg(node);
  CasFreeTree(node);
  CasNode* answer = nullptr;
  if (r->opcode == kOpList) {
    if (r->count == 0) {
      answer = Fail(r, kCasErrWrongArgumentType);
    } else {
      std::vector<CasNode*> elements = CasArgVector(r);
      CasNode* list = CasNewNode(kOpList, 0);
      for (CasNode* element : elements) {
        CasBreakCheck();
        // An element that fails leaves its error word at its own place in the list, and the other
        // elements are still worked out.
        list = CasAppendArg(list, EliminateOne(CasCopyTree(element), v, e));
      }
      CasFreeTree(r);
      answer = list;
    }
  } else {
    answer = EliminateOne(r, v, e);
  }
  CasFreeTree(v);
  CasFreeTree(e);
  return answer;
}

// Exchanges the two variables in e, so y = 2*x becomes x = 2*y; the result is not solved for y.
// When only e is given, the variables are x and y.
CasNode* CasEvalInvert(CasNode* node) {
  if (CasScreenArgs(&node) != 0) return node;
  if (node->count == 1) {
    node = CasAppendArg(node, CasNewVariableX());
    node = CasAppendArg(node, CasNewVariableY());
  }
  if (node->count != 3) return Fail(node, kCasErrArgumentCount);
  CasNode* e = CasGetArg(node, 0);
  if (e->opcode == kOpMatrix || (e->opcode == kOpList && e->count == 0)) return Fail(node, kCasErrWrongArgumentType);
  CasNode* x = CasGetArg(node, 1);
  CasNode* y = CasGetArg(node, 2);
  if (x->opcode != kOpVariable || y->opcode != kOpVariable) return Fail(node, kCasErrWrongArgumentType);
  // The exchange needs a third name: y = 2*x goes to y = 2*t, then x = 2*t, then x = 2*y. Without
  // it, the second replacement would also catch the variables put in by the first.
  CasNode* temp = CasNewVariable("1");
  temp->flags |= kCasFinal;
  CasBindVariable(temp);
  CasReplaceSubtree(&e, x, temp);
  CasReplaceSubtree(&e, y, x);
  CasReplaceSubtree(&e, temp, y);
  CasUnbindVariable(temp);
  CasFreeTree(temp);
  // The slot is emptied so that freeing node takes x and y along but leaves e, which is the
  // result.
  CasSetArg(node, 0, nullptr);
  CasFreeTree(node);
  return e;
}

// Consumes expr and only reads equations, a list or a single equation. They are applied one after
// another, so later ones see the results of earlier ones: x with {x = y, y = 2} becomes y and then
// 2. An unsuitable equation ends the work with an error, even after others were applied.
CasNode* CasSubstituteEquations(CasNode* expr, const CasNode* equations) {
  std::vector<CasNode*> list;
  if (equations->opcode == kOpList) list = CasArgVector(equations);
  else list.push_back(const_cast<CasNode*>(equations));
  for (CasNode* eq : list) {
    CasBreakCheck();
    if (eq->opcode != kOpEqual || eq->count != 2) return Fail(expr, kCasErrWrongArgumentType);
    CasNode* var = CasGetArg(eq, 0);
    CasNode* value = CasGetArg(eq, 1);
    // A constn may only stand for an integer and a const only for a number.
    if (var->opcode == kOpConstn && value->opcode != kOpInteger) return Fail(expr, kCasErrWrongArgumentType);
    if (var->opcode == kOpConst && !CasIsNumber(value)) return Fail(expr, kCasErrWrongArgumentType);
    if (Assistant()) {
      if (CasSubstitutePattern(&expr, var, value, 1) != 0) expr = CasEvaluateAssistant(expr);
    } else {
      // Evaluation runs only after a replacement took place, so an expression without the variable
      // keeps its form.
      if (CasReplaceSubtree(&expr, var, value) != 0) expr = CasReevaluateChanged(expr);
    }
  }
  if (!Assistant()) {
    // A value that is itself a sum or a list can land inside a node of the same kind, so the
    // nesting is removed at the top.
    if (expr->opcode == kOpSum) expr = CasFlattenSum(expr);
    if (expr->opcode == kOpList) expr = CasFlattenSameOpcode(expr);
  }
  return expr;
}

// Replaces variables by their stored values in place and returns the node that now stands there,
// which may be a different one. The value found for a variable is not searched for further
// variables inside it.
CasNode* CasSubstituteStoredValues(CasNode* x) {
  if (x == nullptr) return x;
  if (x->opcode == kOpVariable) return StoredValueOf(x);
  if (CasIsLeafOpcode(x->opcode) || x->opcode < kOpFraction || x->count == 0) return x;
  CasDepthGuard guard;
  // In assistant mode a user function call is evaluated in full with that mode switched off, and
  // its arguments are not visited separately.
  if (x->opcode == kOpUserFunction && Assistant()) {
    CasAssistantModeOff off;
    return CasEvaluate(x);
  }
  // Each result is written back to its slot, because an argument that was a variable may have been
  // replaced by another node.
  for (uint32_t i = 0; i < x->count; ++i) CasSetArg(x, i, CasSubstituteStoredValues(CasGetArg(x, i)));
  return x;
}
