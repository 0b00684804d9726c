// The rSolve handler: argument forms and their checks, the relabelling to
// the working letter a (a and b for systems), the normalisation of the
// relation, the choice of method and the result forms.
#include "algebra/polynomial/recurrences/rsolve_command.h"

#include <initializer_list>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/recurrences/rsolve_first_order.h"
#include "algebra/polynomial/recurrences/rsolve_internal.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/recurrences/rsolve_second_order.h"
#include "algebra/polynomial/recurrences/rsolve_systems.h"
#include "algebra/polynomial/solve/solve.h"

using namespace rsolve;

namespace {

// The cast only lets const callers use CasGetArg. The result is borrowed from n and is invalid
// once n has been freed.
CasNode* ArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsEquation(const CasNode* n) { return n != nullptr && n->opcode == kOpEqual && n->count == 2; }

// Frees the whole command, so argument pointers taken from it must not be used after this call.
CasNode* Fail(CasNode* node, uint16_t code) { return CasFreeAndResultWord(node, code); }

// {copy of x}.
CasNode* ListOf(const CasNode* x) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, Copy(x));
  return CasUpdateConstantFlag(list);
}

// A condition: its initial name's letter and index and its value (a copy
// in exact form; the name itself when unspecified). False for a wrong form.
struct Condition {
  // Letters count 0, 1, 2 for a, b, c. The struct does not free value: the callers hand it to an
  // Owned right after reading, which also covers their early error returns.
  int letter = 0;
  int index = 0;
  bool specified = false;
  CasNode* value = nullptr;
};

bool ReadCondition(const CasNode* c, uint32_t allowIndex2, Condition* out) {
  if (!IsEquation(c)) return false;
  const CasNode* left = ArgOf(c, 0);
  if (left->opcode != kOpVariable || !CasSeqParseInitialName(allowIndex2, CasVariableName(left), &out->letter, &out->index)) {
    return false;
  }
  const CasNode* value = ArgOf(c, 1);
  // A condition such as a0 = a0 gives no value, and counts as unspecified; its value is then the
  // name itself. If a value is given, it must not contain a sequence name, so a0 = a1 is refused.
  out->specified = !CasTreesEqual(left, value);
  if (out->specified && CasSeqHasName(value, kSeqSetAny)) return false;
  out->value = out->specified ? CasRealsToFractions(Copy(value)) : Copy(left);
  return true;
}

void Relabel(CasNode** slot, int letter) {
  // Each swap undoes itself, so the same call takes an expression to the working letter a and
  // later takes the answer back. Letter 0 needs no change.
  if (letter == 1) CasSeqRelabel(slot, kSeqSwapAB);
  if (letter == 2) CasSeqRelabel(slot, kSeqSwapAC);
}

// The method's answer turned into the command's: a Break word as it is, the
// empty list as {the recurrence}, else relabelled back to the letter.
CasNode* Finish(CasNode* result, const CasNode* original, int letter) {
  // Only lists are relabelled; other result words leave here as they came. The original was copied
  // before any relabelling, so an unsolved recurrence is shown with the user's own letter.
  if (CasResultWordHasCode(result, kCasErrBreak)) return result;
  if (IsEmptyList(result)) {
    CasFreeTree(result);
    return ListOf(original);
  }
  if (result->opcode == kOpList) Relabel(&result, letter);
  return result;
}

// The isolated right side s of term t from r (consumed): null with *s set,
// or the word to answer.
CasNode* Isolate(CasNode* r, const CasNode* t, CasNode** s) { return OneSolution(Solved(r, t), t, s); }

// The first-order method for the right side s (consumed) with value A.
CasNode* FirstOrderMethod(CasNode* s, CasNode* a, uint32_t startsAtZero) {
  Names names;
  Owned S(s), A(a);
  // Both dispatchers fill these shared operands and pass them on to the solver for the recognised
  // form. The initial value is released only in the branch that is taken, so for an unrecognised
  // form it stays with its Owned and is freed there.
  CasNode* o[4] = {nullptr, nullptr, nullptr, nullptr};
  auto dispatchSum = [&](const CasNode* sum) -> CasNode* {
    int form = CasRSolveClassifySum(sum, &o[0], &o[1], &o[2]);
    switch (form) {
      case 1: return CasRSolveSummation(o[0], A.release(), startsAtZero);
      case 2: return CasRSolveTelescopeProduct(o[0], A.release(), startsAtZero);
      case 3: return CasRSolveAffine(o[0], o[1], A.release(), startsAtZero);
      case 4: return CasRSolveAffineExponential(o[0], o[1], o[2], A.release(), startsAtZero);
      case 5: return CasRSolveAffineLinear(o[0], o[1], o[2], A.release(), startsAtZero);
      default: return nullptr;
    }
  };
  auto dispatchProduct = [&](const CasNode* product) -> CasNode* {
    int form = CasRSolveClassifyProduct(product, &o[0], &o[1], &o[2], &o[3]);
    switch (form) {
      case 2: return CasRSolveTelescopeProduct(o[0], A.release(), startsAtZero);
      case 3: return CasRSolveAffine(o[0], o[1], A.release(), startsAtZero);
      case 8: return CasRSolveMobius(o[0], o[1], o[2], o[3], A.release(), startsAtZero);
      case 9: return CasRSolvePowerMap(o[0], o[1], A.release(), startsAtZero);
      default: return nullptr;
    }
  };
  CasNode* result = nullptr;
  const CasNode* x = S.get();
  if (x->opcode == kOpVariable) {
    // The recurrence aₙ₊₁ = aₙ keeps its value, so the initial value is the whole answer. Any
    // other single variable falls through to the empty list.
    result = CasTreesEqual(x, names.an) ? Solution(A.release()) : nullptr;
  } else if (x->opcode == kOpSum) {
    result = dispatchSum(x);
    // The second attempt on a factored form is made only if the first classification recognised
    // nothing and left the operands empty. Otherwise the second classifier would overwrite
    // operands already stored.
    if (result == nullptr && o[0] == nullptr) {
      Owned f(CasFactorPolynomial(Copy(x)));
      if (f.get()->opcode == kOpProduct) result = dispatchProduct(f.get());
    }
  } else if (x->opcode == kOpProduct) {
    result = dispatchProduct(x);
    // The reverse of the case above: a product that is not recognised is expanded, and tried as a
    // sum if the expansion gives one.
    if (result == nullptr && o[0] == nullptr) {
      Owned e(CasEvaluateExpanded(Copy(x)));
      if (e.get()->opcode == kOpSum) result = dispatchSum(e.get());
    }
  } else if (x->opcode == kOpPower) {
    int form = CasRSolveClassifyPower(x, &o[0], &o[1]);
    // A power yields only two of the four operands that CasRSolveMobius takes, so the first two
    // are filled in with the constants 0 and 1. A product classified as form 8 supplies all four
    // itself.
    if (form == 8) result = CasRSolveMobius(Int(0), Int(1), o[0], o[1], A.release(), startsAtZero);
    if (form == 9) result = CasRSolvePowerMap(o[0], o[1], A.release(), startsAtZero);
  }
  // A missing result becomes the empty list, which Finish turns into the list holding the original
  // recurrence.
  return result != nullptr ? result : EmptyList();
}

CasNode* FirstOrder(CasNode* node) {
  const CasNode* relation = ArgOf(node, 0);
  Condition c;
  if (!IsEquation(relation) || !ReadCondition(ArgOf(node, 1), 0, &c)) return Fail(node, kCasErrWrongArgumentType);
  Owned value(c.value);
  // The set constants for the three letters must be consecutive, because the letter is added as an
  // offset. The test is made on the user's letters, before relabelling.
  if (CasSeqHasName(relation, kSeqSetForeignA1 + static_cast<uint32_t>(c.letter))) {
    return Fail(node, kCasErrWrongArgumentType);
  }
  // Two copies are taken before the node is freed: one is kept for an unsolved answer, the other
  // is relabelled and solved.
  Owned original(Copy(relation));
  CasNode* rel = Copy(relation);
  CasFreeTree(node);
  Relabel(&rel, c.letter);
  // Relabelling works through the address of the pointer and may replace the tree, so the value is
  // released first and the resulting pointer is put back.
  CasNode* v = value.release();
  Relabel(&v, c.letter);
  value.reset(v);
  const uint32_t startsAtZero = c.index == 0 ? 1 : 0;
  Names names;
  Owned r(Normalised(rel));
  const bool hasAn = Has(r.get(), names.an), hasAn1 = Has(r.get(), names.an1);
  // Without aₙ there is nothing to iterate. If aₙ₊₁ is missing too, the equation does not concern
  // the sequence and is an error; if just one of the two occurs, the equation determines the
  // sequence explicitly. The fifth argument tells which one occurs, 1 for aₙ₊₁ and 0 for aₙ.
  if (!hasAn) {
    if (!hasAn1) return CasNewResultWord(kCasErrWrongArgumentType);
    return CasRSolveExplicitFirst(r.release(), value.get(), c.index, c.specified, 1, c.letter);
  }
  if (!hasAn1) return CasRSolveExplicitFirst(r.release(), value.get(), c.index, c.specified, 0, c.letter);
  CasNode* s = nullptr;
  if (CasNode* word = Isolate(r.release(), names.an1, &s)) return word;
  // The classifiers look at the top operator and its arguments, so the isolated side is expanded,
  // put over a common denominator and has its scaled powers split before they see it.
  s = CasEvaluateExpanded(s);
  s = CasToCommonDenominator(s);
  s = CasRSolveSplitScaledPower(s);
  return Finish(FirstOrderMethod(s, value.release(), startsAtZero), original.get(), c.letter);
}

// The condition of the first-order relation r (in a) given in a second-order
// call: {condition} or a result word. case II (r holds aₙ₊₁ and aₙ₊₂) is
// shifted down in *r.
CasNode* FirstOrderCondition(CasNode** r, const Condition& c1, const Condition& c2, uint32_t startsAtZero) {
  Names names;
  // The caller comes here with exactly two of the three terms present and aₙ or aₙ₊₂ missing, so
  // the absence of aₙ means that the relation links aₙ₊₁ and aₙ₊₂.
  const bool caseOne = Has(*r, names.an);
  CasNode* condition = nullptr;
  if (c1.specified) {
    // A first-order relation has room for one initial value. If two are given, the second must
    // agree with the first through the relation, or the answer is a domain error.
    if (c2.specified && !CasRSolveCheckTwoValues(*r, c1.value, c2.value, startsAtZero)) {
      return CasNewResultWord(kCasErrDomain);
    }
    condition = CasNewBinary(kOpEqual, CasSeqInitial(0, startsAtZero ? 0 : 1), Copy(c1.value));
  } else if (c2.specified) {
    // If only the second value is known and the sequence starts at 0, that value belongs to a₁ and
    // serves directly as a condition at index 1.
    if (startsAtZero) {
      condition = CasNewBinary(kOpEqual, CasSeqInitial(0, 1), Copy(c2.value));
    } else {
      // Here only a₂ is known, and a₁ is computed backwards. With aₙ and aₙ₊₁ present, n = 1 makes
      // aₙ₊₁ equal to a₂ and the relation is solved for aₙ; with aₙ₊₁ and aₙ₊₂ present, n = 0
      // makes aₙ₊₂ equal to a₂ and it is solved for aₙ₊₁.
      Owned at(Int(caseOne ? 1 : 0));
      CasNode* x = At(*r, names.n, at.get());
      CasSubstituteAndReevaluate(&x, caseOne ? names.an1 : names.an2, c2.value);
      const CasNode* t = caseOne ? names.an : names.an1;
      CasNode* value = nullptr;
      if (CasNode* word = Isolate(x, t, &value)) return word;
      condition = CasNewBinary(kOpEqual, CasSeqInitial(0, 1), value);
    }
  } else {
    // With no value given, the condition is a₁ = a₁, the form that ReadCondition takes as
    // unspecified.
    condition = CasNewBinary(kOpEqual, CasSeqInitial(0, 1), CasSeqInitial(0, 1));
  }
  if (!caseOne) {
    *r = ShiftDown(*r, 1);
    // This order matters: aₙ₊₁ must become aₙ before aₙ₊₂ becomes aₙ₊₁, or both terms would end up
    // as aₙ. The shift comes after the condition is built, because the backward computation above
    // needs the unshifted relation.
    CasSeqRelabel(r, kSeqAn1ToAn);
    CasSeqRelabel(r, kSeqAn2ToAn1);
  }
  return condition;
}

CasNode* SecondOrder(CasNode* node) {
  const CasNode* relation = ArgOf(node, 0);
  Condition first, second;
  if (!IsEquation(relation) || !ReadCondition(ArgOf(node, 1), 1, &first)) return Fail(node, kCasErrWrongArgumentType);
  Owned firstValue(first.value);
  if (!ReadCondition(ArgOf(node, 2), 1, &second)) return Fail(node, kCasErrWrongArgumentType);
  Owned secondValue(second.value);
  // Both conditions must name the letter of the sequence.
  if (first.letter != second.letter) return Fail(node, kCasErrWrongArgumentType);
  const int letter = second.letter;
  const int low = first.index < second.index ? first.index : second.index;
  const int high = first.index < second.index ? second.index : first.index;
  // The two indices must be 0 and 1 or 1 and 2, in either order. Equal indices and the pair 0 and
  // 2 are refused.
  if (!((low == 0 && high == 1) || (low == 1 && high == 2))) return Fail(node, kCasErrWrongArgumentType);
  const uint32_t startsAtZero = low == 0 ? 1 : 0;
  if (CasSeqHasName(relation, kSeqSetForeignA2 + static_cast<uint32_t>(letter))) {
    return Fail(node, kCasErrWrongArgumentType);
  }
  // From here on c1 is the condition with the lower index, whichever way round the user wrote
  // them.
  Condition c1 = first.index == low ? first : second;
  Condition c2 = first.index == low ? second : first;
  Owned original(Copy(relation));
  CasNode* rel = Copy(relation);
  CasFreeTree(node);
  Relabel(&rel, letter);
  // Fresh copies are relabelled because firstValue and secondValue still own the originals. After
  // this, A1 and A2 own the copies and c1 and c2 merely point to them.
  CasNode* v1 = Copy(c1.value);
  CasNode* v2 = Copy(c2.value);
  Relabel(&v1, letter);
  Relabel(&v2, letter);
  Owned A1(v1), A2(v2);
  c1.value = v1;
  c2.value = v2;
  Names names;
  Owned r(Normalised(rel));
  const bool h0 = Has(r.get(), names.an), h1 = Has(r.get(), names.an1), h2 = Has(r.get(), names.an2);
  const int present = (h0 ? 1 : 0) + (h1 ? 1 : 0) + (h2 ? 1 : 0);
  if (present == 0) return CasNewResultWord(kCasErrWrongArgumentType);
  // With a single term of the sequence present, the equation gives it explicitly. The argument
  // before the letter is the shift of that term: 0, 1 or 2.
  if (present == 1) {
    return CasRSolveExplicitSecond(r.release(), v1, v2, startsAtZero ? 0 : 1, c1.specified, c2.specified,
                                   h0 ? 0 : h1 ? 1 : 2, letter);
  }
  // Two neighbouring terms make a first-order relation, which is solved by a new call with one
  // condition. A relation in aₙ and aₙ₊₂ without aₙ₊₁ does not come here; it goes on to the
  // second-order method.
  if (!h2 || !h0) {
    CasNode* x = r.release();
    CasNode* condition = FirstOrderCondition(&x, c1, c2, startsAtZero);
    if (condition->opcode == kOpResultWord) {
      CasFreeTree(x);
      return condition;
    }
    CasNode* result = Recurse(CasNewBinary(kOpEqual, x, Int(0)), condition);
    // The answer is used only if its first equation has aₙ alone on the left. A Break word is
    // passed on, and anything else is replaced by the original recurrence.
    if (result->opcode == kOpList && result->count > 0 && IsEquation(CasFirstArg(result)) &&
        CasTreesEqual(ArgOf(CasFirstArg(result), 0), names.an)) {
      return Finish(result, original.get(), letter);
    }
    if (CasResultWordHasCode(result, kCasErrBreak)) return result;
    CasFreeTree(result);
    return ListOf(original.get());
  }
  CasNode* s = nullptr;
  if (CasNode* word = Isolate(r.release(), names.an2, &s)) return word;
  s = CasEvaluateExpanded(s);
  s = CasRSolveSplitScaledPower(s);
  s = CasRSolveSplitScaledPower(s);
  Owned S(s);
  CasNode* o[3] = {nullptr, nullptr, nullptr};
  CasNode* result = nullptr;
  // As in the first-order method, the two initial values are released only in the branch that
  // hands them to a solver; for an unrecognised form they are freed by A1 and A2.
  switch (CasRSolveClassifySecondOrder(S.get(), &o[0], &o[1], &o[2])) {
    case 6: result = CasRSolveLinearSecond(o[0], o[1], o[2], A1.release(), A2.release(), startsAtZero); break;
    case 10: result = CasRSolveProductSecond(o[0], o[1], o[2], A1.release(), A2.release(), startsAtZero); break;
    default: result = EmptyList(); break;
  }
  return Finish(result, original.get(), letter);
}

// The permutation that takes the first condition's letter to a and the
// second's to b, as relabelling steps, and back.
void ToWorkingLetters(CasNode** slot, int first, int second) {
  if (first == 0 && second == 2) CasSeqRelabel(slot, kSeqSwapBC);
  if (first == 1 && second == 0) CasSeqRelabel(slot, kSeqSwapAB);
  // Conditions on b and then c: the first swap takes b to a and a to b, the second takes c to b
  // and moves the former a on to c. Conditions on a and then b need no step at all.
  if (first == 1 && second == 2) {
    CasSeqRelabel(slot, kSeqSwapAB);
    CasSeqRelabel(slot, kSeqSwapBC);
  }
  if (first == 2 && second == 0) {
    CasSeqRelabel(slot, kSeqSwapAC);
    CasSeqRelabel(slot, kSeqSwapBC);
  }
  if (first == 2 && second == 1) CasSeqRelabel(slot, kSeqSwapAC);
}

void FromWorkingLetters(CasNode** slot, int first, int second) {
  if (first == 0 && second == 2) CasSeqRelabel(slot, kSeqSwapBC);
  if (first == 1 && second == 0) CasSeqRelabel(slot, kSeqSwapAB);
  // A single swap is its own inverse, but a cycle of three letters is not, so the second swap
  // differs from the one used on the way in. Here a goes to b, and b goes to a and then to c,
  // which undoes the case for b and c above.
  if (first == 1 && second == 2) {
    CasSeqRelabel(slot, kSeqSwapAB);
    CasSeqRelabel(slot, kSeqSwapAC);
  }
  if (first == 2 && second == 0) {
    CasSeqRelabel(slot, kSeqSwapAB);
    CasSeqRelabel(slot, kSeqSwapBC);
  }
  if (first == 2 && second == 1) CasSeqRelabel(slot, kSeqSwapAC);
}

// The right side of the first equation of a recursive answer whose left
// side is v, or null.
const CasNode* SolvedSide(const CasNode* result, const CasNode* v) {
  // The returned side is borrowed from result, so result must stay alive while the side is in use;
  // Triangular keeps both answers in Owned for this reason.
  if (result->opcode != kOpList || result->count == 0) return nullptr;
  const CasNode* eq = CasFirstArg(result);
  if (!IsEquation(eq) || !CasTreesEqual(ArgOf(eq, 0), v)) return nullptr;
  return ArgOf(eq, 1);
}

// A triangular system: the sequence `first` (0 a, 1 b) solved alone from
// its right side sFirst, then the other from sOther with it substituted.
CasNode* Triangular(const CasNode* sFirst, const CasNode* sOther, int first, const CasNode* vFirst,
                    const CasNode* vOther, uint32_t startsAtZero, bool* solved) {
  *solved = false;
  const int other = 1 - first;
  const int index = startsAtZero ? 0 : 1;
  Owned termFirst(CasSeqTerm(first, 0)), termOther(CasSeqTerm(other, 0));
  CasNode* r1 = Recurse(CasNewBinary(kOpEqual, CasSeqTerm(first, 1), Copy(sFirst)),
                        CasNewBinary(kOpEqual, CasSeqInitial(first, index), Copy(vFirst)));
  Owned R1(r1);
  // There are three outcomes: a Break word with solved false, null when either sequence has no
  // closed form, and the finished list with solved true. The caller returns the original relations
  // for the null case.
  if (CasResultWordHasCode(r1, kCasErrBreak)) return R1.release();
  const CasNode* xFirst = SolvedSide(r1, termFirst.get());
  if (xFirst == nullptr) return nullptr;
  CasNode* s2 = Copy(sOther);
  // Putting in the closed form removes the first sequence from the other equation. If aₙ = 2ⁿ and
  // bₙ₊₁ = bₙ + aₙ, what is left is bₙ₊₁ = bₙ + 2ⁿ, a recurrence in b alone that the next call can
  // solve.
  CasSubstituteAndReevaluate(&s2, termFirst.get(), xFirst);
  CasNode* r2 = Recurse(CasNewBinary(kOpEqual, CasSeqTerm(other, 1), s2),
                        CasNewBinary(kOpEqual, CasSeqInitial(other, index), Copy(vOther)));
  Owned R2(r2);
  if (CasResultWordHasCode(r2, kCasErrBreak)) return R2.release();
  const CasNode* xOther = SolvedSide(r2, termOther.get());
  if (xOther == nullptr) return nullptr;
  *solved = true;
  CasNode* list = CasNewNode(kOpList, 0);
  // The list gives a before b, whichever of them was solved first.
  const CasNode* xa = first == 0 ? xFirst : xOther;
  const CasNode* xb = first == 0 ? xOther : xFirst;
  CasAppendArg(list, CasNewBinary(kOpEqual, CasSeqTerm(0, 0), Copy(xa)));
  CasAppendArg(list, CasNewBinary(kOpEqual, CasSeqTerm(1, 0), Copy(xb)));
  return CasUpdateConstantFlag(list);
}

CasNode* System(CasNode* node) {
  const CasNode* relations = ArgOf(node, 0);
  const CasNode* conditions = ArgOf(node, 1);
  // Empty arguments and unsuitable kinds of conditions are type errors; the next test reports
  // lists of the wrong length as a count error. The order of the two tests decides which error the
  // user sees.
  if (relations->count == 0 || conditions->opcode < kOpFraction || conditions->count == 0) {
    return Fail(node, kCasErrWrongArgumentType);
  }
  if (relations->count != 2 || conditions->opcode != kOpList || conditions->count != 2) {
    return Fail(node, kCasErrArgumentCount);
  }
  if (!IsEquation(ArgOf(relations, 0)) || !IsEquation(ArgOf(relations, 1))) return Fail(node, kCasErrWrongArgumentType);
  Condition c1, c2;
  if (!ReadCondition(ArgOf(conditions, 0), 0, &c1)) return Fail(node, kCasErrWrongArgumentType);
  Owned A(c1.value);
  if (!ReadCondition(ArgOf(conditions, 1), 0, &c2)) return Fail(node, kCasErrWrongArgumentType);
  Owned B(c2.value);
  // Each condition must belong to its own sequence, and both sequences must start at the same
  // index, since a single startsAtZero serves for the whole system.
  if (c1.letter == c2.letter || c1.index != c2.index) return Fail(node, kCasErrWrongArgumentType);
  const uint32_t startsAtZero = c1.index == 0 ? 1 : 0;
  Owned original(Copy(relations));
  CasNode* rel[2] = {Copy(ArgOf(relations, 0)), Copy(ArgOf(relations, 1))};
  CasFreeTree(node);
  Owned own0(rel[0]), own1(rel[1]);
  CasNode* values[2] = {A.release(), B.release()};
  for (CasNode** slot : {&rel[0], &rel[1], &values[0], &values[1]}) ToWorkingLetters(slot, c1.letter, c2.letter);
  own0.reset(rel[0]);
  own1.reset(rel[1]);
  A.reset(values[0]);
  B.reset(values[1]);
  Names names;
  Owned bn1(CasSeqTerm(1, 1));
  for (CasNode* r : rel) {
    if (CasSeqHasName(r, kSeqSetNotSystem)) return CasNewResultWord(kCasErrWrongArgumentType);
  }
  // The shape is a bit mask: 1 for aₙ₊₁ and 2 for bₙ₊₁. Each equation must hold exactly one of
  // them, and not the same one, so 3 and 0 are refused. If the b equation comes first, the two are
  // exchanged so that own0 holds the one for a.
  auto shape = [&](const CasNode* r) { return (Has(r, names.an1) ? 1 : 0) + (Has(r, bn1.get()) ? 2 : 0); };
  if (shape(rel[0]) == 2 && shape(rel[1]) == 1) {
    CasNode* t = own0.release();
    own0.reset(own1.release());
    own1.reset(t);
  } else if (!(shape(rel[0]) == 1 && shape(rel[1]) == 2)) {
    return CasNewResultWord(kCasErrWrongArgumentType);
  }
  CasNode* sa = nullptr;
  CasNode* sb = nullptr;
  if (CasNode* word = Isolate(Simplified(CasEquationToDifference(own0.release())), names.an1, &sa)) {
    // A domain error from the isolation means that no usable right side was found, and the
    // relations are returned unsolved. Other result words are real errors and go to the user.
    if (word->opcode == kOpResultWord && CasResultWordCode(word) != kCasErrDomain) return word;
    CasFreeTree(word);
    return Copy(original.get());
  }
  Owned SA(sa);
  if (CasNode* word = Isolate(Simplified(CasEquationToDifference(own1.release())), bn1.get(), &sb)) {
    if (word->opcode == kOpResultWord && CasResultWordCode(word) != kCasErrDomain) return word;
    CasFreeTree(word);
    return Copy(original.get());
  }
  Owned SB(sb);
  CasNode* result = nullptr;
  bool solved = false;
  // If one right side does not mention the other sequence, that sequence can be solved alone
  // first. The two triangular cases are mirror images, so the second passes sides and values the
  // other way round, with 1 for the letter b.
  if (!Has(sa, names.bn)) {
    result = Triangular(sa, sb, 0, A.get(), B.get(), startsAtZero, &solved);
    if (!solved && result == nullptr) return Copy(original.get());
  } else if (!Has(sb, names.an)) {
    result = Triangular(sb, sa, 1, B.get(), A.get(), startsAtZero, &solved);
    if (!solved && result == nullptr) return Copy(original.get());
  } else {
    // Both sequences occur in both right sides, so neither can be solved first. The expanded sides
    // are classified and the system is solved as a whole.
    Owned ea(CasEvaluateExpanded(SA.release()));
    Owned eb(CasEvaluateExpanded(SB.release()));
    CasNode* p[3] = {nullptr, nullptr, nullptr};
    CasNode* q[3] = {nullptr, nullptr, nullptr};
    const int fa = CasRSolveClassifySystemSide(ea.get(), &p[0], &p[1], &p[2]);
    const int fb = CasRSolveClassifySystemSide(eb.get(), &q[0], &q[1], &q[2]);
    if (fa == 0 || fb == 0) {
      // A classifier may have stored some operands on either side although the pair is unusable,
      // so those that were set are freed here.
      for (CasNode* x : {p[0], p[1], p[2], q[0], q[1], q[2]}) {
        if (x != nullptr) CasFreeTree(x);
      }
      return ListOf(original.get());
    }
    // One side of form 11 is enough for the affine solver, which also takes the third operand of
    // each side. Without it the third operands play no part and are released before the
    // homogeneous solver is called.
    if (fa == 11 || fb == 11) {
      result = CasRSolveSystemAffine(p[0], p[1], q[0], q[1], p[2], q[2], A.release(), B.release(), startsAtZero);
    } else {
      CasFreeTree(p[2]);
      CasFreeTree(q[2]);
      result = CasRSolveSystemHomogeneous(p[0], p[1], q[0], q[1], A.release(), B.release(), startsAtZero);
    }
  }
  if (CasResultWordHasCode(result, kCasErrBreak)) return result;
  if (IsEmptyList(result) || result->opcode != kOpList) {
    CasFreeTree(result);
    return Copy(original.get());
  }
  // Only a solved list gets this far. The unsolved returns use the original, which never left the
  // user's letters.
  FromWorkingLetters(&result, c1.letter, c2.letter);
  return result;
}

// The kernel's complex-results flag set for the duration of a scope.
class RSolveComplexScope {
 public:
  RSolveComplexScope() : saved_(CasGetKernelComplexFlag()) { CasSetKernelComplexFlag(1); }
  // Restoring in the destructor brings the flag back also when an error unwinds through the
  // solving.
  ~RSolveComplexScope() { CasSetKernelComplexFlag(saved_); }
  RSolveComplexScope(const RSolveComplexScope&) = delete;
  RSolveComplexScope& operator=(const RSolveComplexScope&) = delete;

 private:
  uint32_t saved_;
};

// A second-order recurrence whose characteristic roots are complex has a
// real closed form all the same (aₙ₊₂ = −aₙ with real initial values gives
// cos(n·π/2)): in Real mode it is solved with complex results and the
// conjugate powers are expanded into real trigonometric terms; only when
// the expanded answer still holds an imaginary part does "Non-Real in Calc"
// stand.
CasNode* SecondOrderInRealMode(CasNode* node) {
  if (CasGetKernelComplexFlag() != 0) return SecondOrder(node);
  // SecondOrder consumes its node, so the copy is made beforehand for the possible second run with
  // complex results.
  Owned copy(Copy(node));
  CasNode* r = SecondOrder(node);
  // The real-mode answer holds a failed (non-real) value or an imaginary part.
  const bool nonReal = CasResultWordHasCode(r, kCasErrNonRealInCalc) ||
                       (r->opcode == kOpList && CasTreeHasOpcode2(r, kOpComplex, kOpResultWord));
  if (!nonReal) return r;
  CasNode* expanded = nullptr;
  {
    RSolveComplexScope scope;
    expanded = SecondOrder(copy.release());
    if (expanded->opcode == kOpList) expanded = CasComplexExpand(expanded);
  }
  // The second answer counts only if it is a non-empty list with no complex constant and no result
  // word left in it. Otherwise it is freed and the first answer, still held in r, is returned.
  if (expanded->opcode != kOpList || expanded->count == 0 || CasTreeHasOpcode(expanded, kOpComplex) ||
      CasTreeHasOpcode(expanded, kOpResultWord)) {
    CasFreeTree(expanded);
    return r;
  }
  CasFreeTree(r);
  return expanded;
}

}  // namespace

CasNode* CasRSolve(CasNode* node) {
  CasDepthGuard guard;
  // Plain initial names ("a0" … "c2") read as the sequence's.
  static const char* const kPlain[3][3] = {{"a0", "a1", "a2"}, {"b0", "b1", "b2"}, {"c0", "c1", "c2"}};
  for (int letter = 0; letter < 3; ++letter) {
    for (int index = 0; index < 3; ++index) {
      Owned plain(CasNewVariable(kPlain[letter][index]));
      Owned name(CasSeqInitial(letter, index));
      // The substitution is repeated until it finds nothing more to replace. It runs on the whole
      // command, so relations and conditions are covered alike before any form is checked.
      while (CasSubstitutePattern(&node, plain.get(), name.get(), 0)) {
      }
    }
  }
  // Two arguments can mean a system or a single recurrence, and only the list in first place tells
  // them apart, so this test has to come before the plain count of two.
  if (node->count == 2 && ArgOf(node, 0)->opcode == kOpList) return System(node);
  if (node->count == 2) return FirstOrder(node);
  if (node->count == 3) return SecondOrderInRealMode(node);
  return Fail(node, kCasErrArgumentCount);
}
