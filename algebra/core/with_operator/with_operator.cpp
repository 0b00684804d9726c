// The with-operator: the preparation step before the arguments are
// evaluated, the handler, substitution of equations and the collection and
// orientation of conditions.
#include "algebra/core/with_operator/with_operator.h"

#include <vector>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/with_operator/with_disjunction.h"
#include "algebra/core/with_operator/with_rewrites.h"
#include "algebra/core/with_operator/with_solutions.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/user_function_calls.h"
#include "algebra/core/variables/variable_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/random/range_appoint.h"
#include "algebra/numbers/relations/relations.h"
#include "algebra/polynomial/inequalities/solve_inequality.h"

namespace {

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsInequality(const CasNode* n) { return n != nullptr && CasIsInequalityOpcode(n->opcode) != 0; }
// n must not be null: IsInequality tests for that, the comparison with kOpNotEqual reads n
// directly.
bool IsConditionKind(const CasNode* n) { return IsInequality(n) || n->opcode == kOpNotEqual; }
bool IsRelation(const CasNode* n) { return n != nullptr && CasIsRelation(n) != 0; }
bool RealMode() { return CasGetKernelComplexFlag() == 0; }

// CasEvalWith clears this flag before the preparation and reads it at its end: when set, the
// result is evaluated once more, because a substitution leaves new parts that have not been
// simplified.
void SetChanged() { CasState().withChanged = 1; }

// hold(..., v) of the variable somewhere in e.
bool HoldsVariable(const CasNode* e, const CasNode* v) {
  if (e == nullptr || CasIsLeafOpcode(e->opcode) || e->count == 0) return false;
  CasDepthGuard guard;
  if (e->opcode == kOpBindScope && e->count >= 2 && CasTreeContains(v, Arg(e, 1))) return true;
  for (uint32_t i = 0; i < e->count; ++i)
    if (HoldsVariable(Arg(e, i), v)) return true;
  return false;
}

// The variable has to stand on the left: x = 1 qualifies, 1 = x does not, since the sides are not
// exchanged here.
bool IsUnboundVariableEquation(const CasNode* c) {
  return c->opcode == kOpEqual && c->count == 2 && Arg(c, 0)->opcode == kOpVariable &&
         CasIsVariableUnbound(Arg(c, 0)) != 0;
}

// The equation v = w of an unbound variable v substituted into the
// expression *slot before it is evaluated (not where a hold names v).
void SubstituteInto(CasNode** slot, const CasNode* c) {
  const CasNode* v = Arg(c, 0);
  // One hold that names v blocks the substitution for the whole expression, also in the parts
  // outside that hold.
  if (HoldsVariable(*slot, v)) return;
  if (CasReplaceSubtree(slot, v, Arg(c, 1)) != 0) SetChanged();
}

// The conditions of a list or and node, in order (the nodes themselves).
void Flatten(const CasNode* c, std::vector<const CasNode*>* out) {
  if (c->opcode == kOpList || c->opcode == kOpAnd) {
    CasDepthGuard guard;
    for (uint32_t i = 0; i < c->count; ++i) Flatten(Arg(c, i), out);
    return;
  }
  // The pointers lead into c, so they are valid only while c lives and must not be freed. An empty
  // list adds nothing, and duplicates stay.
  out->push_back(c);
}

// The variable a relation bounds: its left side when that is a variable.
const CasNode* BoundVariable(const CasNode* r) {
  if (!IsRelation(r) || r->count != 2) return nullptr;
  return Arg(r, 0)->opcode == kOpVariable ? Arg(r, 0) : nullptr;
}

// A relation with the variable on the left (a copy).
CasNode* Oriented(const CasNode* r) {
  // 3<x comes back as x>3. With a variable on both sides, as in x<y, the order stays. The caller
  // owns the copy.
  CasNode* copy = CasCopyTree(r);
  if (IsRelation(copy) && copy->count == 2 && Arg(copy, 1)->opcode == kOpVariable &&
      Arg(copy, 0)->opcode != kOpVariable)
    copy = CasExchangeSides(copy);
  return copy;
}

// The preparation under a list or and node of conditions: its equations of
// unbound variables substituted, and the sign attributes of its inequalities
// set, except for a variable that a later inequality names too (neither of
// the two then sets any).
void PrepareList(CasNode** slot, const CasNode* c) {
  std::vector<const CasNode*> conditions;
  Flatten(c, &conditions);
  std::vector<const CasNode*> inequalities;
  // Equations are substituted during this pass, before any sign is set, so that the assumptions
  // below also reach variables that a substitution brought into *slot.
  for (const CasNode* x : conditions) {
    if (IsInequality(x) && BoundVariable(x) != nullptr) inequalities.push_back(x);
    else if (IsUnboundVariableEquation(x)) SubstituteInto(slot, x);
  }
  // For x>1, x<5 and y>0, the search from x>1 finds x in x<5 and drops both, while y>0 keeps its
  // effect. A relation such as y>x also counts as naming x.
  std::vector<bool> dropped(inequalities.size(), false);
  for (size_t i = 0; i < inequalities.size(); ++i) {
    if (dropped[i]) continue;
    const CasNode* v = BoundVariable(inequalities[i]);
    bool later = false;
    for (size_t j = i + 1; j < inequalities.size(); ++j) {
      if (CasTreeContains(v, inequalities[j])) {
        dropped[j] = true;
        later = true;
      }
    }
    if (later) dropped[i] = true;
  }
  // The signs are set only after all dropping is decided, because a later entry can still drop an
  // earlier one.
  for (size_t i = 0; i < inequalities.size(); ++i)
    if (!dropped[i]) CasApplyAssumption(*slot, inequalities[i]);
}

bool AllEquations(const CasNode* c) {
  std::vector<const CasNode*> conditions;
  Flatten(c, &conditions);
  for (const CasNode* x : conditions)
    if (x->opcode != kOpEqual) return false;
  // A condition without any parts, such as an empty list, does not count as all equations.
  return !conditions.empty();
}

// A family of solutions with constn under two bounds: its members between
// them (rangeAppoint), a bound itself left out where it is strict. Values
// excluded beside the bounds (x≠a, which joining two ranges leaves, as
// 1<x<3 or 3<x<4 becomes 1<x<4 and x≠3) are dropped from the members.
CasNode* ConstnRange(CasNode* e, const CasNode* c) {
  // e is only copied here, so a caller that gets an answer must still free e itself. nullptr means
  // that this form does not apply and the next method may be tried.
  if (c->opcode != kOpAnd || !CasTreeHasOpcode(e, kOpConstn)) return nullptr;
  std::vector<const CasNode*> parts, bounds, excluded;
  Flatten(c, &parts);
  for (const CasNode* p : parts) {
    // 1<x and x<4 and x≠3 has three parts: x≠3 goes to excluded, and the two bounds that the test
    // below asks for remain.
    if (parts.size() > 2 && p->opcode == kOpNotEqual) excluded.push_back(p);
    else bounds.push_back(p);
  }
  if (bounds.size() != 2) return nullptr;
  const CasNode* r1 = bounds[0];
  const CasNode* r2 = bounds[1];
  if (!IsRelation(r1) || !IsRelation(r2) || r1->count != 2 || r2->count != 2) return nullptr;
  // The first solution stands for the whole list: its left side names the unknown that both bounds
  // must speak of.
  const CasNode* first = e->opcode == kOpList && e->count > 0 ? Arg(e, 0) : e;
  if (first->opcode != kOpEqual || first->count != 2) return nullptr;
  const CasNode* x = Arg(first, 0);
  // The side of the relation opposite x, whichever side x is on; nullptr when neither side is x,
  // which makes ConstnRange decline.
  auto other = [&](const CasNode* r) -> const CasNode* {
    if (CasTreesEqual(Arg(r, 0), x)) return Arg(r, 1);
    if (CasTreesEqual(Arg(r, 1), x)) return Arg(r, 0);
    return nullptr;
  };
  const CasNode* lower = other(r1);
  const CasNode* upper = other(r2);
  if (lower == nullptr || upper == nullptr) return nullptr;
  CasNode* call = CasNewNode(kOpRangeAppoint, 0);
  call = CasAppendArg(call, CasCopyTree(e));
  call = CasAppendArg(call, CasCopyTree(lower));
  call = CasAppendArg(call, CasCopyTree(upper));
  CasNode* list = CasEvalRangeAppoint(call);
  // Anything but a list is handed back as it came, since the end corrections below need elements
  // to look at.
  if (list->opcode != kOpList) return list;
  auto rightSide = [](const CasNode* s) { return s->opcode == kOpEqual && s->count == 2 ? Arg(s, 1) : s; };
  // The ends are compared as trees with the bounds. If the list is x=0, x=2, x=4 under 0<x<=4, the
  // strict first bound drops x=0, while x=4 stays because its bound is not strict.
  if (IsInequality(r1) && (r1->opcode == kOpLess || r1->opcode == kOpGreater) && list->count > 0 &&
      CasTreesEqual(rightSide(Arg(list, 0)), lower))
    CasDropFirstArgShift(list);
  if ((r2->opcode == kOpLess || r2->opcode == kOpGreater) && list->count > 0 &&
      CasTreesEqual(rightSide(Arg(list, list->count - 1)), upper))
    CasFreeTree(CasPopLastArg(list));
  if (list->count == 0) return CasFreeAndResultWord(list, kCasResultNoSolution);
  // Each x≠a filters the remaining members through CasWithCondition, which consumes the list and
  // returns the new one. When no member is left it returns a result word, and the loop must stop
  // because there is no list to filter any more.
  for (const CasNode* r : excluded) {
    list = CasWithCondition(list, r);
    if (list->opcode == kOpResultWord) break;
  }
  return list;
}

// A family of solutions x = f(constn) under x = a: its member a, as the
// family between the bounds a <= x <= a gives it; nullptr when e is no
// family or a is no plain value.
CasNode* FamilyMemberAt(const CasNode* e, const CasNode* equation) {
  const CasNode* v = Arg(equation, 0);
  const CasNode* w = Arg(equation, 1);
  // The value must be free of variables and of constn, since it serves as both bounds. x = y+1 is
  // therefore refused and left to ordinary substitution.
  if (v->opcode != kOpVariable || !CasTreeHasOpcode(e, kOpConstn) || CasTreeHasOpcode(w, kOpVariable) ||
      CasTreeHasOpcode2(w, kOpConst, kOpConstn))
    return nullptr;
  const CasNode* first = e->opcode == kOpList && e->count > 0 ? Arg(e, 0) : e;
  if (first->opcode != kOpEqual || first->count != 2 || !CasTreesEqual(Arg(first, 0), v)) return nullptr;
  // For x = 6 the bounds are x>=6 and x<=6. Neither is strict, so ConstnRange does not remove a
  // member equal to 6 from either end.
  CasNode* bounds = CasNewBinaryRaw(kOpAnd, CasNewBinaryRaw(kOpGreaterEqual, CasCopyTree(v), CasCopyTree(w)),
                                    CasNewBinaryRaw(kOpLessEqual, CasCopyTree(v), CasCopyTree(w)));
  // Dropping const is allowed because ConstnRange works on a copy of e; the caller still owns the
  // original.
  CasNode* member = ConstnRange(const_cast<CasNode*>(e), bounds);
  CasFreeTree(bounds);
  return member;
}

// signum(u) under a condition, decided by solving u > 0 and u < 0.
CasNode* SignumUnder(const CasNode* e, const CasNode* c) {
  // The condition c implies u > 0 when joining it with a solution of u > 0 gives c back. For
  // signum(x-1) under x>2, x-1>0 gives x>1; x>1 and x>2 is again x>2, so the answer is 1. Under
  // x>0 the join gives x>1, a narrower range, so this test fails and u < 0 is tried next.
  if (e->opcode != kOpSignum || e->count != 1) return nullptr;
  CasNode* v = CasFirstVariableCopy(c);
  if (v == nullptr) return nullptr;
  // The inequalities are solved in real mode. The flag is changed only after the early returns
  // above, so the one restore near the end covers every normal way out.
  uint32_t saved = CasGetKernelComplexFlag();
  CasSetKernelComplexFlag(0);
  CasNode* normal = CasNormalizeRelations(CasCopyTree(c));
  CasNode* answer = nullptr;
  for (uint8_t op : {kOpGreater, kOpLess}) {
    CasNode* solutions = CasSolveInequality(CasNewBinaryRaw(op, CasCopyTree(Arg(e, 0)), CasNewIntegerFromInt32(0)), v);
    std::vector<CasNode*> list;
    if (solutions->opcode == kOpList) list = CasArgVector(solutions);
    else list.push_back(solutions);
    bool found = false;
    for (CasNode* s : list) {
      // Parts of the solution that are no relation, and or or, such as a result word, cannot be
      // joined with the condition and are passed over.
      if (!IsRelation(s) && s->opcode != kOpAnd && s->opcode != kOpOr) continue;
      CasNode* both = CasConjoinRelations(CasCopyTree(s), CasCopyTree(normal));
      if (op == kOpLess) CasSetKernelComplexFlag(saved);
      found = CasRelationsEquivalent(both, normal) != 0;
      CasFreeTree(both);
      if (found) break;
    }
    CasFreeTree(solutions);
    // One solution piece that covers the whole condition is enough; the pieces are tested singly,
    // not as a union.
    if (found) {
      answer = CasNewIntegerFromInt32(op == kOpGreater ? 1 : -1);
      break;
    }
  }
  CasSetKernelComplexFlag(saved);
  CasFreeTree(normal);
  CasFreeTree(v);
  return answer;
}

// int and intg under two bounds, where they are constant over the interval.
CasNode* IntegerPartUnder(const CasNode* e, const CasNode* c) {
  // e is evaluated at both ends of the interval, and the common value is the answer. Under x>1 and
  // x<2, int(x) is taken at 11/10 and 19/10, both giving 1. Under x>1 and x<3 the ends give 1 and
  // 2, so nullptr leaves e to the general path.
  if ((e->opcode != kOpInt && e->opcode != kOpIntg) || c->opcode != kOpAnd || c->count != 2) return nullptr;
  const CasNode* r[2] = {Arg(c, 0), Arg(c, 1)};
  CasNode* v[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (!IsRelation(r[i]) || r[i]->count != 2) return nullptr;
    v[i] = CasFirstVariableCopy(r[i]);
  }
  // Both bounds must be about the same variable, since a single value is put in for it at each
  // end.
  bool same = v[0] != nullptr && v[1] != nullptr && CasTreesEqual(v[0], v[1]);
  CasFreeTree(v[1]);
  if (!same) {
    CasFreeTree(v[0]);
    return nullptr;
  }
  CasNode* values[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    bool leftIsV = CasTreesEqual(Arg(r[i], 0), v[0]);
    CasNode* bound = CasCopyTree(Arg(r[i], leftIsV ? 1 : 0));
    bool strict = r[i]->opcode == kOpLess || r[i]->opcode == kOpGreater;
    // Only a strict integer bound is moved: the value at the integer itself lies outside the
    // interval, as int(2) = 2 does for x<2. A bound such as 5/2 is used as it stands.
    if (strict && bound->opcode == kOpInteger) {
      // v < b (b above v) moves in by -1/10, a bound below v by +1/10.
      bool above = leftIsV ? (r[i]->opcode == kOpLess) : (r[i]->opcode == kOpGreater);
      CasNode* tenth = CasDiv(CasNewIntegerFromInt32(above ? -1 : 1), CasNewIntegerFromInt32(10));
      bound = CasAdd(bound, tenth);
    }
    CasNode* copy = CasCopyTree(e);
    CasNode* value = CasReplaceAndReevaluate(&copy, v[0], bound);
    // Without a new tree from the replacement, the copy itself serves as the value, so each entry
    // holds a tree to compare and free.
    values[i] = value != nullptr ? value : copy;
    CasFreeTree(bound);
  }
  CasFreeTree(v[0]);
  bool equal = CasTreesEqual(values[0], values[1]);
  CasFreeTree(values[1]);
  if (equal) return values[0];
  CasFreeTree(values[0]);
  return nullptr;
}

// An equation puts its value into e, anything else restricts e. e is consumed and c only read.
CasNode* ApplyCondition(CasNode* e, const CasNode* c) {
  return c->opcode == kOpEqual ? CasWithEquation(e, c) : CasWithCondition(e, c);
}

// In the preparation, an inequality under which a held solve, fMin,
// fMax, limit or with is written moves inside it, where that command reads
// it. A with inside gets the condition joined to its own and, when its
// expression is held again, moved further in. False when e is none of these.
bool MoveConditionInside(CasNode* e, const CasNode* c) {
  if (e->opcode != kOpBindScope || e->count < 1) return false;
  CasDepthGuard guard;
  CasNode* held = Arg(e, 0);
  if (held->opcode == kOpSolve || held->opcode == kOpFMin || held->opcode == kOpFMax) {
    // held is hung under the new with node and that node takes its old place, so held must not be
    // freed here. The condition is copied because the caller keeps c.
    CasSetArg(e, 0, CasNewBinaryRaw(kOpWith, held, CasCopyTree(c)));
    return true;
  }
  if (held->opcode != kOpReleaseScope || held->count < 1) return false;
  CasNode* inner = Arg(held, 0);
  if (inner->opcode == kOpLim && inner->count >= 1) {
    CasNode* expr = Arg(inner, 0);
    // When the expression of the limit is itself held, the with goes inside that hold, so that the
    // expression and its condition stay held together.
    if (expr->opcode == kOpBindScope && expr->count >= 1)
      CasSetArg(expr, 0, CasNewBinaryRaw(kOpWith, Arg(expr, 0), CasCopyTree(c)));
    else
      CasSetArg(inner, 0, CasNewBinaryRaw(kOpWith, expr, CasCopyTree(c)));
    return true;
  }
  if (inner->opcode == kOpWith && inner->count == 2) {
    CasNode* own = Arg(inner, 1);
    if (own->opcode == kOpList || own->opcode == kOpAnd)
      CasSetArg(inner, 1, CasAppendArg(own, CasCopyTree(c)));
    else
      CasSetArg(inner, 1, CasNewBinaryRaw(kOpAnd, own, CasCopyTree(c)));
    // The result can be ignored: the condition has already been joined to this with, and the
    // deeper move is an addition for a command held further in.
    MoveConditionInside(Arg(inner, 0), c);
    return true;
  }
  return false;
}

// e under one conjunction of a compound condition, as e | c is evaluated.
CasNode* UnderConjunction(CasNode* e, CasNode* c) { return CasEvalWith(CasNewBinaryRaw(kOpWith, e, c)); }

}  // namespace

// Marks the variable in e only when the bound settles its sign. x<0 and x<-2 make it negative; x<3
// says nothing, since x may be 2. With <= and >= a zero bound does not count, because x may then
// be 0. Relations of other shapes leave e untouched.
void CasApplyAssumption(CasNode* e, const CasNode* inequality) {
  CasNode* r = Oriented(inequality);
  // x and b point into r, so r may be freed only after the marks are set.
  const CasNode* x = BoundVariable(r);
  if (x == nullptr || !IsInequality(r)) {
    CasFreeTree(r);
    return;
  }
  const CasNode* b = Arg(r, 1);
  int sign = CasSign(b);  // 0 zero, 1 positive, 2 negative
  bool negative = false, positive = false;
  switch (r->opcode) {
    case kOpLess: negative = sign == 0 || sign == 2; break;
    case kOpGreater: positive = sign == 0 || sign == 1; break;
    case kOpLessEqual: negative = sign == 2; break;
    case kOpGreaterEqual: positive = sign == 1; break;
    default: break;
  }
  if (positive || negative) {
    // Both signs are written, so the new assumption also clears an opposite mark set earlier. When
    // neither sign is settled, existing marks stay as they are.
    CasMarkVariableReal(e, x, 1);
    CasMarkVariablePositive(e, x, positive ? 1 : 0);
    CasMarkVariableNegative(e, x, negative ? 1 : 0);
  }
  CasFreeTree(r);
}

// Consumes the node and returns the tree that takes its place, which need not be a with node:
// callers must check the opcode before they split it.
CasNode* CasPrepareWith(CasNode* with) {
  if (with == nullptr || with->opcode != kOpWith || with->count != 2) return with;
  CasNode* e = Arg(with, 0);
  const CasNode* c = Arg(with, 1);
  bool listLike = c->opcode == kOpList || c->opcode == kOpAnd;
  if (!IsInequality(c) && !listLike) {
    if (IsUnboundVariableEquation(c)) {
      // Solutions x = a written out are judged by x = b after evaluation,
      // not rewritten into a = b.
      if (CasIsValueSolutionsOf(e, Arg(c, 0)) == 0) SubstituteInto(&e, c);
      // The equation names the variable, not its stored value: kept as the
      // variable, x = 1 stays a condition while x holds 3 (a text parsed to
      // be kept has no scope that binds it, as a typed entry has).
      Arg(c, 0)->flags |= kCasFinal;
    } else if (CasGetInternalEvaluation() != 0 && CasTreeHasOpcode(e, kOpPiecewise) && IsRelation(c) && c->count == 2) {
      CasReplaceSubtree(&e, Arg(c, 0), Arg(c, 1));
    }
    // The substitution works on the local pointer e and may have put a different tree there, so it
    // has to be stored back in the node.
    CasSetArg(with, 0, e);
    return with;
  }
  if (IsInequality(c) && MoveConditionInside(e, c)) {
    // Emptying the slot first detaches e, so that freeing the with node does not free the
    // expression that is returned.
    CasSetArg(with, 0, nullptr);
    CasFreeTree(with);
    return e;
  }
  if (IsInequality(c)) {
    CasApplyAssumption(e, c);
    return with;
  }
  PrepareList(&e, c);
  CasSetArg(with, 0, e);
  // e | a=1 and b=2 becomes (e | a=1) | b=2. This is done for an and node alone; a list of
  // equations keeps its single with node. The conditions are copied, because the originals go with
  // the old node.
  if (c->opcode == kOpAnd && AllEquations(c)) {
    std::vector<const CasNode*> conditions;
    Flatten(c, &conditions);
    CasNode* nested = CasPopFirstArg(with);
    for (const CasNode* x : conditions) nested = CasNewBinaryRaw(kOpWith, nested, CasCopyTree(x));
    CasFreeTree(with);
    return nested;
  }
  return with;
}

// Returns a new flat list of copies owned by the caller. Each relation is turned to have its
// variable on the left, the side CasWithCondition looks at: 3<x and y<2 becomes the list x>3, y<2.
CasNode* CasCollectConditions(const CasNode* condition) {
  std::vector<const CasNode*> conditions;
  Flatten(condition, &conditions);
  CasNode* list = CasNewNode(kOpList, 0);
  for (const CasNode* x : conditions) list = CasAppendArg(list, Oriented(x));
  return list;
}

// Consumes e and only reads the equation. The order matters: solutions and families are judged
// first, because plain substitution of x=2 into the solution x=2 would turn it into 2=2 and lose
// the variable.
CasNode* CasWithEquation(CasNode* e, const CasNode* equation) {
  if (equation->opcode != kOpEqual || equation->count != 2) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  const CasNode* v = Arg(equation, 0);
  const CasNode* w = Arg(equation, 1);
  if (IsRelation(w)) return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
  if (CasNode* kept = CasSolutionsUnderEquation(e, equation)) return kept;
  if (CasNode* member = FamilyMemberAt(e, equation)) {
    CasFreeTree(e);
    return member;
  }
  // With a decimal number in the pattern, as in f(0.5), e is approximated first, so that a call
  // written with an exact number can be compared with it.
  if (v->opcode == kOpUserFunction && CasTreeHasOpcode(v, kOpReal)) e = CasApproximateTree(e);
  if (CasSubstitutePattern(&e, v, w, 1) != 0) {
    // The mark makes CasEvalWith evaluate again, and the final flags are cleared so that this
    // evaluation works on the changed tree.
    SetChanged();
    e = CasClearFinalFlags(e);
  }
  if (CasInSolveArgContext() == 0 && e->opcode == kOpWith && e->count == 2) e = CasUnwrapFirstArg(e);
  return e;
}

// Consumes e. It returns e when the condition has no bearing on it, a narrowed form where it has,
// or a result word such as No Solution when they contradict each other.
CasNode* CasWithCondition(CasNode* e, const CasNode* r) {
  // While the arguments of a solve are evaluated the condition is attached instead of applied. One
  // that the outermost with already names is not attached twice, which matters because CasEvalWith
  // may go over its conditions repeatedly.
  if (CasInSolveArgContext() != 0) {
    if (e->opcode == kOpWith && e->count == 2 && CasTreeContains(r, Arg(e, 1))) return e;
    return CasNewBinaryRaw(kOpWith, e, CasCopyTree(r));
  }
  if (!IsConditionKind(r) || r->count != 2) return e;
  const CasNode* left = Arg(r, 0);
  const CasNode* right = Arg(r, 1);
  bool leftKind = left->opcode == kOpVariable || left->opcode == kOpConst || left->opcode == kOpConstn;
  if (!leftKind || IsRelation(left) || IsRelation(right) || !CasTreeContains(left, e)) return e;
  // The right side must be a fixed real value or an infinity. x>2 goes on, while x>a, with a
  // variable on the right, returns e unchanged.
  bool numeric = CasIsRealConstant(right) || CasIsSignedInfinity(right) ||
                 ((right->flags & kCasConstant) != 0 && !CasTreeHasOpcode(right, kOpVariable));
  if (!numeric || CasTreeHasOpcode2(right, kOpComplex, kOpImaginaryUnit)) return e;
  // A solution range of the variable (2 < x, -3 < x < 3) is narrowed to
  // the part the inequality keeps, not only kept when they overlap.
  if (IsInequality(r))
    if (CasNode* range = CasRangeUnderInequality(e, r)) return range;
  // Each element is judged by itself and those that fail are left out: x=1, x=5 under x>2 keeps
  // the list x=5. Elements are copied, so e is freed as a whole afterwards. If none remains, the
  // answer is No Solution.
  if (e->opcode == kOpList) {
    CasNode* out = CasNewNode(kOpList, 0);
    std::vector<CasNode*> elements = CasArgVector(e);
    for (CasNode* x : elements) {
      CasBreakCheck();
      CasNode* y = CasWithCondition(CasCopyTree(x), r);
      if (CasTruthOf(y) == 0) CasFreeTree(y);
      else out = CasAppendArg(out, y);
    }
    CasFreeTree(e);
    if (out->count == 0) return CasFreeAndResultWord(out, kCasResultNoSolution);
    return out;
  }
  // All parts of an and must survive. They are judged as a list, and if three parts come back as
  // two, one of them contradicted r and the whole and has no solution. The count is therefore
  // taken before the filtering.
  if (e->opcode == kOpAnd) {
    CasNode* list = CasCollectConditions(e);
    uint32_t before = list->count;
    CasFreeTree(e);
    list = CasWithCondition(list, r);
    if (list->opcode != kOpList || list->count < before) return CasFreeAndResultWord(list, kCasResultNoSolution);
    if (list->count == 1) return CasUnwrapFirstArg(list);
    std::vector<CasNode*> parts = CasArgVector(list);
    CasNode* joined = CasCopyTree(parts[0]);
    // The surviving parts are joined again one at a time, stopping as soon as the join is false.
    // The test after the loop turns that into No Solution.
    for (size_t i = 1; i < parts.size(); ++i) {
      joined = CasConjoinRelations(joined, CasCopyTree(parts[i]));
      if (CasTruthOf(joined) == 0) break;
    }
    CasFreeTree(list);
    if (CasTruthOf(joined) == 0) return CasFreeAndResultWord(joined, kCasResultNoSolution);
    return joined;
  }
  // The rewriting comes before the real mode check, so that the check judges the form the
  // condition leaves. x≠a takes part in the rewriting in real mode only.
  if (IsInequality(r) || (r->opcode == kOpNotEqual && RealMode())) e = CasRewriteUnderCondition(e, r);
  if (e->opcode == kOpResultWord) return e;
  if (RealMode() && CasMayBeNonRealUnder(e, r)) return CasFailWith(e, kCasErrNonRealInCalc);
  // The join serves as a test and is thrown away. x=5 under x>2 is returned as x=5, without the
  // condition added; x=1 under x>2 becomes No Solution.
  if (IsRelation(e)) {
    CasNode* both = CasConjoinRelations(CasCopyTree(e), CasCopyTree(r));
    bool contradiction = CasTruthOf(both) == 0;
    CasFreeTree(both);
    if (contradiction) return CasFreeAndResultWord(e, kCasResultNoSolution);
  }
  return e;
}

// Consumes the node. The order is: conditions already reduced to a truth value, application
// evaluation, preparation, the special forms for families, signum and integer parts, compound
// conditions, and last the conditions one by one.
CasNode* CasEvalWith(CasNode* with) {
  if (with->count != 2) return with;
  if (RealMode() && with->opcode != kOpResultWord && CasIsNonReal(with)) return CasFailWith(with, kCasErrNonRealInCalc);
  const CasNode* c = Arg(with, 1);
  bool conditionKind = IsRelation(c) || c->opcode == kOpList || CasIsLogicOpcode(c);
  // The condition has been decided or is no condition. False gives No Solution and true gives the
  // expression. Another result word is itself the answer during application evaluation; in the
  // remaining cases the expression stands alone.
  if (!conditionKind) {
    int truth = CasTruthOf(c);
    if (c->opcode == kOpResultWord && truth == 0) return CasFreeAndResultWord(with, kCasResultNoSolution);
    if (c->opcode == kOpResultWord && truth == 1) return CasUnwrapFirstArg(with);
    if (c->opcode == kOpResultWord && CasInAppEvaluation() != 0) {
      CasNode* word = CasCopyTree(c);
      CasFreeTree(with);
      return word;
    }
    return CasUnwrapFirstArg(with);
  }
  if (CasInAppEvaluation() != 0) {
    // Here only an equation is carried out; with another condition, or a user function in the
    // expression, the node stays whole.
    if (c->opcode != kOpEqual || c->count != 2 || CasTreeHasOpcode(Arg(with, 0), kOpUserFunction)) return with;
    if (IsRelation(Arg(c, 1))) return CasFailWith(with, kCasErrWrongArgumentType);
    // c points into the with node, which the next line consumes, so the equation has to be copied
    // first.
    CasNode* condition = CasCopyTree(c);
    CasNode* e = CasUnwrapFirstArg(with);
    e = CasSubstitutePartial(e, Arg(condition, 0), Arg(condition, 1));
    CasFreeTree(condition);
    return e;
  }
  if (CasInSolveArgContext() != 0 && c->opcode != kOpEqual && c->opcode != kOpList) return with;
  // Must come before the preparation, which may already substitute and set the flag.
  CasState().withChanged = 0;
  with = CasPrepareWith(with);
  // An inequality moved inside a hold leaves no with node on top. The rearranged tree is then
  // evaluated from the start, with its final flags cleared.
  if (with->opcode != kOpWith || with->count != 2) return CasEvaluate(CasClearFinalFlags(with));
  CasNode* e = nullptr;
  CasNode* condition = nullptr;
  CasSplitBinary(with, &e, &condition);
  // These three only read their arguments and answer nullptr when they do not apply, so they can
  // be tried in turn and both trees are freed here once one succeeds.
  CasNode* answer = ConstnRange(e, condition);
  if (answer == nullptr) answer = SignumUnder(e, condition);
  if (answer == nullptr) answer = IntegerPartUnder(e, condition);
  if (answer != nullptr) {
    CasFreeTree(e);
    CasFreeTree(condition);
    return answer;
  }
  if (CasIsCompoundCondition(condition)) {
    answer = CasWithCompoundCondition(e, condition, UnderConjunction);
    CasFreeTree(condition);
    return answer;
  }
  if (condition->opcode == kOpAnd || condition->opcode == kOpList) {
    CasNode* list = CasCollectConditions(condition);
    if (list->count == 0) {
      CasFreeTree(list);
      CasFreeTree(condition);
      return CasFreeAndResultWord(e, kCasErrWrongArgumentType);
    }
    std::vector<CasNode*> conditions = CasArgVector(list);
    // There are as many passes as conditions, because one substitution can bring in a variable
    // that an earlier condition speaks of. With y=2, x=y and e = x, a first pass turns x into y
    // and a second turns y into 2. A result word ends both loops.
    for (size_t pass = 0; pass < conditions.size() && e->opcode != kOpResultWord; ++pass) {
      for (CasNode* x : conditions) {
        CasBreakCheck();
        e = ApplyCondition(e, x);
        if (e->opcode == kOpResultWord) break;
      }
    }
    CasFreeTree(list);
  } else {
    e = ApplyCondition(e, condition);
  }
  CasFreeTree(condition);
  // In assistant mode the substituted expression is returned without the further evaluation. A
  // result word needs none.
  if (CasGetAssistantMode() != 0 || e->opcode == kOpResultWord) return e;
  if (CasState().withChanged != 0) e = CasEvaluate(CasClearFinalFlags(e));
  return e;
}

// r must have two operands. Less-than forms exchange their sides, so only > and >= remain among
// the orderings: x<3 becomes 3-x>0 and x>=2 becomes x-2>=0. Other relations keep their operator
// and the order of their sides.
CasNode* CasConditionToZeroForm(const CasNode* r) {
  CasNode* l = CasCopyTree(Arg(r, 0));
  CasNode* q = CasCopyTree(Arg(r, 1));
  uint8_t op = r->opcode;
  if (op == kOpLess || op == kOpLessEqual) {
    std::swap(l, q);
    op = op == kOpLess ? kOpGreater : kOpGreaterEqual;
  }
  return CasNewBinaryRaw(op, CasSub(l, q), CasNewIntegerFromInt32(0));
}

// x<3 and 3>x differ as trees, but both have the zero form 3-x>0 and so count as the same. The
// comparison is one of form: 0 means that no match was found, not that the conditions differ in
// meaning.
int CasSameCondition(const CasNode* a, const CasNode* b) {
  if (CasTreesEqual(a, b)) return 1;
  if (!IsRelation(a) || !IsRelation(b) || a->count != 2 || b->count != 2) return 0;
  CasNode* za = CasConditionToZeroForm(a);
  CasNode* zb = CasConditionToZeroForm(b);
  int same = CasTreesEqual(za, zb);
  CasFreeTree(za);
  CasFreeTree(zb);
  return same;
}
