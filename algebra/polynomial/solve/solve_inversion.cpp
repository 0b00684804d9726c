// The inversion of an equation's outer function: an equation linear in one
// kernel K holding the variable is isolated to K = c, and K's function is
// inverted into a list of simpler expressions whose zeros are the solutions
// (u − arcsin(c) − 2·constn·π and the like). The solver takes each of them
// in its next pass. Kernels whose inverse can bring false solutions set the
// inversion mark so that solve checks its candidates.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


CasNode* ListOf(CasNode* a, CasNode* b = nullptr) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, a);
  if (b != nullptr) CasAppendArg(list, b);
  return list;
}

int IsResultWordNode(const CasNode* n) { return n->opcode == kOpResultWord; }

// u − value, with the evaluated arithmetic.
CasNode* Minus(CasNode* u, CasNode* value) { return CasAdd(u, CasExpandProduct(CasIntMinusOne(), value)); }

// The one-argument function applied to value and evaluated.
CasNode* Apply(uint8_t opcode, CasNode* value) { return CasEvaluate(CasNewUnary(opcode, value)); }

// A fresh 2·constn(k)·π.
CasNode* TwoConstnPi() { return CasMul(CasIntTwo(), CasNewConstnPiMultiple()); }

int HasVariableNode(const CasNode* tree) { return CasTreeHasOpcode(tree, kOpVariable); }

int RealMode() { return CasGetKernelComplexFlag() == 0; }

// sin(u) = c: u − a − 2·k1·π and u − (π − a) − 2·k2·π, one constant for
// both inside the inequality solver.
CasNode* InvertSin(CasNode* u, CasNode* c) {
  CasNode* a = Apply(kOpArcSin, c);
  if (IsResultWordNode(a)) {
    CasFreeTree(u);
    return ListOf(a);
  }
  CasNode* k1 = TwoConstnPi();
  CasNode* k2 = CasGetSolveInequalityFlag() == 1 ? Copy(k1) : TwoConstnPi();
  CasNode* first = Minus(Minus(Copy(u), Copy(a)), k1);
  CasNode* second = Minus(Minus(u, CasSub(CasPi(), a)), k2);
  return ListOf(first, second);
}

// cos(u) = c: u − arccos(c) − 2·k1·π and u + arccos(c) − 2·k2·π.
CasNode* InvertCos(CasNode* u, CasNode* c) {
  CasNode* a = Apply(kOpArcCos, c);
  if (IsResultWordNode(a)) {
    CasFreeTree(u);
    return ListOf(a);
  }
  CasNode* k1 = TwoConstnPi();
  CasNode* k2 = TwoConstnPi();
  CasNode* first = Minus(Minus(Copy(u), Copy(a)), k1);
  CasNode* second = Minus(CasAdd(u, a), k2);
  return ListOf(first, second);
}

// tan(u) = c: t = u − arctan(c) − 2·k·π and t − π.
CasNode* InvertTan(CasNode* u, CasNode* c) {
  CasNode* a = Apply(kOpArcTan, c);
  if (IsResultWordNode(a)) {
    CasFreeTree(u);
    return ListOf(a);
  }
  CasNode* t = Minus(Minus(u, a), TwoConstnPi());
  CasNode* second = Minus(Copy(t), CasPi());
  return ListOf(t, second);
}

// The numerator (index 0) or denominator (1) of a fraction node is odd.
int FractionPartOdd(const CasNode* fraction, uint32_t index) {
  const BigInt* b = CasIntegerValue(CasGetArg(const_cast<CasNode*>(fraction), index));
  return BigIntMag(b)[0] & 1;
}

// |p| > |q| for the fraction p/q.
int FractionAboveOne(const CasNode* fraction) {
  CasNode* magnitude = Apply(kOpAbs, Copy(fraction));
  CasNode* one = CasIntOne();
  CasNode* difference = CasSub(magnitude, one);
  const int above = CasIsPositive(difference);
  CasFreeTree(difference);
  return above;
}

int IsNumber(const CasNode* n) {
  return n->opcode == kOpInteger || n->opcode == kOpReal || n->opcode == kOpFraction;
}

// Whether b^(p/q) = c can hold for a real b.
int RootOfRealCheck(const CasNode* exponent, const CasNode* c) {
  if (CasIsPositive(c) || (c->opcode == kOpInteger && CasIsZero(c)) || !IsNumber(c)) return 1;
  if (!CasIsNegative(c)) return 1;
  if (FractionAboveOne(exponent)) return 1;
  if (!RealMode()) return 0;
  return FractionPartOdd(exponent, 0) && FractionPartOdd(exponent, 1);
}

// 1 when the relation (read) evaluates to true at variable = value, 0 when
// to false, −1 when it stays undecided.
int HoldsAt(const CasNode* relation, const CasNode* variable, const CasNode* value) {
  CasNode* t = CasJudgeValue(CasSubstituteExact(Copy(relation), variable, value));
  const int verdict = CasTruthOf(t);
  CasFreeTree(t);
  return verdict;
}

// b^e = 0 with the variable in the exponent: the base must vanish where
// e > 0. The zeros of b that meet the conditions of e > 0, as expressions
// variable − value (empty: no solution); null when the case cannot be
// decided here (the equation then stays unsolved).
CasNode* InvertZeroPower(const CasNode* b, const CasNode* e, const CasNode* variable) {
  const uint32_t raise37 = !RealMode() && CasGetKernelFlag37() == 0;
  if (raise37) CasSetKernelFlag37(1);
  CasNode* conditions = CasSolveInequality(CasNewBinaryRaw(kOpGreater, Copy(e), CasIntZero()), variable);
  if (raise37) CasSetKernelFlag37(0);
  if (conditions->opcode != kOpList) {
    CasFreeTree(conditions);
    return nullptr;
  }
  if (conditions->count == 1 && CasFirstArg(conditions)->opcode == kOpEqual &&
      CasTreesEqual(CasFirstArg(CasFirstArg(conditions)), CasGetArg(CasFirstArg(conditions), 1))) {
    CasFreeTree(conditions);
    return ListOf(Copy(b));
  }
  if (conditions->count == 0) return conditions;
  const int16_t counter = CasGetConstnCounter();
  CasNode* zeros = CasSolve(CasCopyTree(b), variable);
  CasSetConstnCounter(counter);
  CasNode* result = nullptr;
  if (zeros->opcode == kOpList && !CasTreeHasOpcode(zeros, kOpConstn)) {
    result = CasNewNode(kOpList, 0);
    for (uint32_t i = 0; i < zeros->count && result != nullptr; ++i) {
      const CasNode* z = CasGetArg(zeros, i);
      if (z->opcode != kOpEqual || !CasTreesEqual(CasFirstArg(z), variable)) {
        CasFreeTree(result);
        result = nullptr;
        break;
      }
      const CasNode* value = CasGetArg(const_cast<CasNode*>(z), 1);
      int keep = 1;
      for (uint32_t j = 0; j < conditions->count && keep; ++j)
        keep = HoldsAt(CasGetArg(conditions, j), variable, value) != 0;
      if (keep) CasAppendArg(result, Minus(Copy(variable), Copy(value)));
    }
  }
  CasFreeTree(zeros);
  CasFreeTree(conditions);
  return result;
}

// b^e = c (power consumed, c consumed). Null when no rule applies.
CasNode* InvertPower(CasNode* power, CasNode* c, const CasNode* variable) {
  power = CasRealsToFractions(power);
  CasNode* b = CasPopFirstArg(power);
  CasNode* e = CasPopFirstArg(power);
  CasFreeTree(power);
  const int inBase = CasTreeContains(variable, b);
  const int inExponent = CasTreeContains(variable, e);
  CasNode* result = nullptr;
  if (inBase && e->opcode == kOpFraction) {
    if (!RootOfRealCheck(e, c)) {
      result = CasNewNode(kOpList, 0);
    } else {
      const int even = !FractionPartOdd(e, 0);
      CasNode* root = CasPow(Copy(c), CasPow(Copy(e), CasIntMinusOne()));
      if ((RealMode() || CasGetKernelFlag37()) && even) {
        // Built one after the other: the second consumes root.
        CasNode* plus = CasAdd(Copy(b), Copy(root));
        result = ListOf(plus, Minus(Copy(b), root));
      } else
        result = ListOf(Minus(Copy(b), root));
    }
  } else if (inBase) {
    const int eHasVariable = HasVariableNode(e);
    const int cZero = CasIsZero(c);
    if (cZero && inExponent) {
      result = InvertZeroPower(b, e, variable);
    } else if (!RealMode()) {
      if (CasIsOne(c) && eHasVariable)
        result = ListOf(CasMul(Apply(kOpLn, Copy(b)), Copy(e)));
      else if (!cZero)
        result = ListOf(Minus(Copy(b), CasPow(CasEuler(), CasDiv(Apply(kOpLn, Copy(c)), Copy(e)))));
      else if (!inExponent)
        result = ListOf(Copy(b));
    } else if (!eHasVariable && CasIsPositive(c)) {
      result = ListOf(Minus(Copy(b), CasPow(CasEuler(), CasDiv(Apply(kOpLn, Copy(c)), Copy(e)))));
    } else if (!eHasVariable && !CasTreeHasOpcode(e, kOpString) && e->opcode != kOpInteger &&
               !HasVariableNode(c) && !(cZero && CasIsPositive(e))) {
      result = CasNewNode(kOpList, 0);
    } else if (CasIsOne(c) && eHasVariable) {
      result = ListOf(CasMul(Apply(kOpLn, Copy(b)), Copy(e)));
    } else if (cZero && !inExponent) {
      // b^e = 0 with e free of the variable: the base vanishes.
      result = ListOf(Copy(b));
    } else if (!eHasVariable) {
      result = ListOf(Minus(Copy(b), CasPow(Copy(c), CasPow(Copy(e), CasIntMinusOne()))));
    }
    // Otherwise (b^e = c with the variable in both) not inverted.
  } else if (inExponent) {
    if (b->opcode == kOpInteger && CasIsIntegerEqual(b, 10)) {
      result = ListOf(Minus(Copy(e), Apply(kOpLog, Copy(c))));
    } else if (!(CasIsZero(b) && CasIsZero(c))) {
      CasNode* base = Copy(b);
      CasNode* value = Copy(c);
      if (RealMode() && !CasIsPositive(base)) {
        if (!HasVariableNode(base)) base = Apply(kOpAbs, base);
        if (!HasVariableNode(value)) value = Apply(kOpAbs, value);
      }
      CasNode* quotient = CasEvaluate(CasDiv(Apply(kOpLn, value), Apply(kOpLn, base)));
      result = ListOf(Minus(Copy(e), quotient));
    }
  }
  CasFreeTree(b);
  CasFreeTree(e);
  CasFreeTree(c);
  return result;
}

}  // namespace

// Dispatches on the kernel's function (kernel and c consumed); null when no
// rule applies.
CasNode* CasInvertFunction(CasNode* kernel, CasNode* c, const CasNode* variable, uint32_t* mark) {
  while (kernel->opcode == kOpHeld && kernel->count == 1) {
    CasNode* inner = CasPopFirstArg(kernel);
    CasFreeTree(kernel);
    kernel = inner;
  }
  const uint8_t op = kernel->opcode;
  if (op == kOpPower && kernel->count == 2) {
    *mark = 1;
    return InvertPower(kernel, c, variable);
  }
  if (kernel->count != 1) {
    CasFreeTree(kernel);
    CasFreeTree(c);
    return nullptr;
  }
  CasNode* u = CasPopFirstArg(kernel);
  CasFreeTree(kernel);
  switch (op) {
    case kOpLn:
      *mark = 1;
      if (CasTreeHasOpcode2(c, kOpLn, kOpLog)) c = CasSimplify(c);
      return ListOf(Minus(u, CasPow(CasEuler(), c)));
    case kOpExp:
      return ListOf(Minus(u, Apply(kOpLn, c)));
    case kOpLog:
      *mark = 1;
      return ListOf(Minus(u, CasPow(CasIntTen(), c)));
    case kOpSin:
      return InvertSin(u, c);
    case kOpCos:
      return InvertCos(u, c);
    case kOpTan:
      return InvertTan(u, c);
    case kOpArcSin:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpSin, c)));
    case kOpArcCos:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpCos, c)));
    case kOpArcTan:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpTan, c)));
    case kOpSinh:
      return ListOf(Minus(u, Apply(kOpArcSinh, c)));
    case kOpCosh: {
      CasNode* a = Apply(kOpArcCosh, c);
      if (IsResultWordNode(a)) {
        CasFreeTree(u);
        return ListOf(a);
      }
      CasNode* first = Minus(Copy(u), Copy(a));
      return ListOf(first, CasAdd(u, a));
    }
    case kOpTanh:
      return ListOf(Minus(u, Apply(kOpArcTanh, c)));
    case kOpArcSinh:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpSinh, c)));
    case kOpArcCosh:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpCosh, c)));
    case kOpArcTanh:
      *mark = 1;
      return ListOf(Minus(u, Apply(kOpTanh, c)));
    default:
      CasFreeTree(u);
      CasFreeTree(c);
      return nullptr;
  }
}

void CasSolveByInversion(CasNode* pair, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c,
                         uint32_t* nonPolynomial) {
  (void)c;
  CasNode* terms = CasPopFirstArg(pair);
  CasNode* kernel = CasPopFirstArg(pair);
  CasFreeTree(pair);
  // |K| = c: the polynomials in −w and in w (solve_abs_kernels.cpp).
  if (CasSolveAbsKernelPolynomial(terms, kernel, variable, w1, nonPolynomial)) return;
  CasNode* inverted = nullptr;
  if (CasTermsDegree(terms) == 1) {
    CasNode* c0 = CasPolyCoefficient(terms, 0);
    CasNode* c1 = CasPolyCoefficient(terms, 1);
    CasNode* value = CasEvaluateExpanded(CasExpandProduct(CasIntMinusOne(), CasDiv(c0, c1)));
    uint32_t mark = 0;
    inverted = CasInvertFunction(Copy(kernel), value, variable, &mark);
    if (mark) *nonPolynomial = 1;
  }
  if (inverted == nullptr) {
    CasAppendArg(*s, CasUnsolvedEquation(CasPolynomialFromTerms(terms, kernel)));
    return;
  }
  CasFreeTree(terms);
  CasFreeTree(kernel);
  while (inverted->count) CasAppendArg(*w1, CasPopFirstArg(inverted));
  CasFreeTree(inverted);
}
