// The Taylor engine's rules for the trigonometric and hyperbolic functions
// and their inverses (rewritten into exponentials and logarithms, with the
// coefficients brought back to real or normal form), and Taylor's formula by
// repeated differentiation for every other function.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/series_rules.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/complex/complex_expansion.h"

namespace {

using PairFunction = CasNode* (*)(CasNode* c);

// Nodes built through here keep the written shape of the rewrite, where CasMul, CasAdd and CasPow
// evaluate as they build. Both operands pass into the new node.
CasNode* Raw(uint8_t op, CasNode* a, CasNode* b) { return CasNewBinaryRaw(op, a, b); }
CasNode* ExpOf(CasNode* exponent) { return Raw(kOpPower, CasEuler(), exponent); }
CasNode* LnOfRaw(CasNode* a) { return CasNewUnary(kOpLn, a); }
CasNode* I() { return CasImaginaryUnit(); }
CasNode* Half() { return CasHalf(); }

// c·e^(k·u) + d·e^(−k·u): the sine, cosine and hyperbolic forms (k = i for
// the circular functions, 1 for the hyperbolic ones).
CasNode* ExponentialPair(CasNode* c, CasNode* d, const CasNode* u, bool circular) {
  // Ownership of c and d moves into the result, while u is only copied, once for each exponent.
  CasNode* up = circular ? CasMul(I(), CasCopyTree(u)) : CasCopyTree(u);
  CasNode* down = CasMul(circular ? CasMinusImaginaryUnit() : CasIntMinusOne(), CasCopyTree(u));
  return Raw(kOpSum, Raw(kOpProduct, c, ExpOf(up)), Raw(kOpProduct, d, ExpOf(down)));
}

// (1 − u²)^(1/2) evaluated.
CasNode* RootOneMinusSquare(const CasNode* u) {
  return CasPow(CasSub(CasIntOne(), CasPow(CasCopyTree(u), CasIntTwo())), CasHalf());
}

// The rewritten form of f, or null when the function has no rewrite here.
CasNode* Rewritten(const CasNode* f) {
  // Anything without exactly one argument gets no rewrite, so CasSeriesByRewrite sends it to
  // repeated differentiation.
  if (f->count != 1) return nullptr;
  const CasNode* u = CasFirstArg(f);
  switch (f->opcode) {
    // The two coefficients are 1/(2i) and −1/(2i), so at u = 0 the exponentials cancel to 0 as sin
    // 0 must. Cosine uses 1/2 twice and gives 1 there.
    case kOpSin: return ExponentialPair(CasDiv(Half(), I()), CasMul(CasIntMinusOne(), CasDiv(Half(), I())), u, true);
    case kOpCos: return ExponentialPair(Half(), Half(), u, true);
    case kOpSinh: return ExponentialPair(Half(), CasMinusHalf(), u, false);
    case kOpCosh: return ExponentialPair(Half(), Half(), u, false);
    // The quotient stays in terms of sine and cosine instead of going straight to exponentials.
    // CasSeriesByRewrite applies no coefficient clean-up to the tangents themselves.
    case kOpTan:
      return Raw(kOpProduct, CasNewUnary(kOpSin, CasCopyTree(u)), Raw(kOpPower, CasNewUnary(kOpCos, CasCopyTree(u)), CasIntMinusOne()));
    case kOpTanh:
      return Raw(kOpProduct, CasNewUnary(kOpSinh, CasCopyTree(u)), Raw(kOpPower, CasNewUnary(kOpCosh, CasCopyTree(u)), CasIntMinusOne()));
    case kOpArcSin:
      return Raw(kOpProduct, CasMinusImaginaryUnit(), LnOfRaw(CasAdd(CasMul(I(), CasCopyTree(u)), RootOneMinusSquare(u))));
    // This is π/2 minus the arcsine form above, hence the factor i in place of −i. At u = 0 the
    // logarithm is ln 1 = 0 and π/2 remains.
    case kOpArcCos:
      return Raw(kOpSum, CasHalfPi(), Raw(kOpProduct, I(), LnOfRaw(CasAdd(CasMul(I(), CasCopyTree(u)), RootOneMinusSquare(u)))));
    // (i/2)·ln(1 − iu) − (i/2)·ln(1 + iu). To first order the halves give u/2 + u/2 = u. The tree
    // iu is copied for the first logarithm and handed over to the second, so the two statements
    // must keep this order.
    case kOpArcTan: {
      CasNode* iu = CasMul(I(), CasCopyTree(u));
      CasNode* minus = LnOfRaw(CasSub(CasIntOne(), CasCopyTree(iu)));
      CasNode* plus = LnOfRaw(CasAdd(CasIntOne(), iu));
      CasNode* first = Raw(kOpProduct, CasMul(Half(), I()), minus);
      return Raw(kOpSum, first, Raw(kOpProduct, CasMul(CasMinusHalf(), I()), plus));
    }
    case kOpArcSinh:
      return LnOfRaw(CasAdd(CasCopyTree(u), CasPow(CasAdd(CasPow(CasCopyTree(u), CasIntTwo()), CasIntOne()), CasHalf())));
    // The two roots stay separate because √(u+1)·√(u−1) and √(u²−1) differ for negative u. At u =
    // −2 the product is i·i√3 = −√3, while the single root would be +√3.
    case kOpArcCosh: {
      CasNode* roots = CasMul(CasPow(CasAdd(CasCopyTree(u), CasIntOne()), CasHalf()),
                              CasPow(CasSub(CasCopyTree(u), CasIntOne()), CasHalf()));
      return LnOfRaw(CasAdd(CasCopyTree(u), roots));
    }
    case kOpArcTanh:
      return Raw(kOpSum, Raw(kOpProduct, Half(), LnOfRaw(CasAdd(CasIntOne(), CasCopyTree(u)))),
                 Raw(kOpProduct, CasMinusHalf(), LnOfRaw(CasSub(CasIntOne(), CasCopyTree(u)))));
    default: return nullptr;
  }
}

// Takes ownership of both trees, frees the loser and returns the other. On equal size the current
// tree stays, and a candidate that is a result word never wins, so a failed normalisation cannot
// replace a good coefficient.
CasNode* Smaller(CasNode* current, CasNode* candidate) {
  if (candidate->opcode != kOpResultWord && CasTreeSize(candidate) < CasTreeSize(current)) {
    CasFreeTree(current);
    return candidate;
  }
  CasFreeTree(candidate);
  return current;
}

CasNode* ComplexNormalized(CasNode* c) {
  // Coefficients with special functions pass through untouched. Otherwise a copy is normalised, so
  // the original is still there for the size comparison.
  if (CasContainsSpecialFunction(c)) return c;
  CasNode* normal = CasCommonDenominatorTree(CasComplexPartNormalize(CasComplexNormalizeTree(CasCopyTree(c))));
  return Smaller(c, normal);
}

// A coefficient from exponential back to trigonometric form and complex-
// normalised, each form kept only when smaller.
CasNode* RealifyCoefficient(CasNode* c) {
  CasNode* trig = CasEvaluateExpanded(CasExpToTrigRewrite(CasEvaluateExpanded(CasCopyTree(c))));
  c = Smaller(c, trig);
  c = ComplexNormalized(c);
  // Full simplification runs only when a logarithm is left after both size contests, and its
  // result is taken without comparing sizes.
  if (CasTreeHasOpcode2(c, kOpLn, kOpLog)) c = CasSimplify(c);
  return c;
}

// The lighter clean-up for arcsine and arccosine: no return to trigonometric form and no common
// denominator.
CasNode* NormalizeCoefficient(CasNode* c) {
  if (CasContainsSpecialFunction(c)) return c;
  return Smaller(c, CasComplexPartNormalizeTree(CasComplexNormalizeTree(CasCopyTree(c))));
}

CasNode* MapCoefficients(CasNode* s, PairFunction fn) {
  CasNode* terms = SeriesField(s, kSeriesTermList);
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    // The function consumes the old coefficient and its return value takes the same slot, so it
    // must hand back an owned tree. Exponents in slot 0 are not touched.
    CasSetArg(pair, 1, fn(CasGetArg(pair, 1)));
  }
  return s;
}

// The sine shortcut: at 0, order 1, outside sums, sin(u) ≈ u when u vanishes
// at the point.
bool SineShortcut(CasNode* s, int32_t n, const uint8_t* flag) {
  const CasNode* f = SeriesField(s, kSeriesExpression);
  // The flag must be clear and the order exactly 1. At 0, sin(3x) then expands as plain 3x, with
  // no exponentials built.
  if (f->opcode != kOpSin || *flag != 0 || n != 1 || !CasIsZero(SeriesField(s, kSeriesPoint))) return false;
  const CasNode* x = SeriesField(s, kSeriesVariable);
  CasNode* value = CasSubstituteValue(CasCopyTree(CasFirstArg(f)), x, CasCopyTree(SeriesField(s, kSeriesPoint)));
  // When plain substitution gives a result word, the limit with direction 1 decides instead. The
  // value serves only for the zero test and is freed.
  if (value->opcode == kOpResultWord) {
    CasFreeTree(value);
    value = CasLimitSided(CasCopyTree(CasFirstArg(f)), x, SeriesField(s, kSeriesPoint), 1);
  }
  const bool vanishes = CasIsZero(value) != 0;
  CasFreeTree(value);
  return vanishes;
}

// The value of d at the point: heaviside and delta of a one-sided expansion
// by their limit from that side, everything else by substitution.
CasNode* StepValueOrSubstitute(const CasNode* d, const CasNode* x, const CasNode* a, int32_t direction) {
  if (direction != 0 && (d->opcode == kOpHeaviside || d->opcode == kOpDelta)) {
    CasNode* limit = CasLimitSided(CasCopyTree(d), x, a, direction);
    // A failed limit becomes an undefined result word, the form that the callers already test for.
    if (CasIsSeriesFailure(limit)) {
      CasFreeTree(limit);
      return CasNewResultWord(kCasResultUndefined);
    }
    return limit;
  }
  return CasSubstituteValue(CasCopyTree(d), x, CasCopyTree(a));
}

}  // namespace

// Swaps the record's expression for its rewritten form, expands that, cleans the coefficients and
// puts the original expression back. The local f owns the original throughout, so each exit must
// free it or return it to the record.
CasNode* CasSeriesByRewrite(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  PairFunction after = nullptr;
  switch (f->opcode) {
    case kOpSin: case kOpCos: case kOpSinh: case kOpCosh: case kOpArcTan: after = RealifyCoefficient; break;
    case kOpArcSin: case kOpArcCos: after = NormalizeCoefficient; break;
    default: break;
  }
  // SineShortcut and CasSeriesByDerivatives both read the expression from the record, so a copy
  // has to be in place before either is called.
  CasSeriesSetExpression(s, CasCopyTree(f));
  CasNode* form;
  if (SineShortcut(s, n, flag)) {
    form = CasCopyTree(CasFirstArg(f));
    after = RealifyCoefficient;
  } else {
    form = Rewritten(f);
  }
  if (form == nullptr) {
    // The record still holds its own copy of the expression, so f can go before the fallback runs.
    CasFreeTree(f);
    return CasSeriesByDerivatives(s, n, flag);
  }
  CasSeriesSetExpression(s, form);
  s = CasSeriesTerms(s, n, flag);
  if (SeriesFailed(s)) {
    CasFreeTree(f);
    return SeriesFail(s);
  }
  if (after != nullptr) MapCoefficients(s, after);
  return CasSeriesSetExpression(s, f);
}

// Builds the terms f⁽ᵏ⁾(a)/k! for k from 0 to n, replacing the derivative tree at each step. With
// n at 0 or below only the constant term is made.
CasNode* CasSeriesByDerivatives(CasNode* s, int32_t n, uint8_t* flag) {
  (void)flag;
  const CasNode* x = SeriesField(s, kSeriesVariable);
  const CasNode* a = SeriesField(s, kSeriesPoint);
  const int32_t direction = SeriesDirection(s);
  const CasNode* f = SeriesField(s, kSeriesExpression);
  CasNode* value = StepValueOrSubstitute(f, x, a, direction);
  if (direction != 0 && (f->opcode == kOpHeaviside || f->opcode == kOpDelta) && CasIsZero(value)) {
    // A step function that vanishes on that side: the zero series.
    CasFreeTree(value);
    CasSeriesSetTerms(s, CasNewNode(kOpList, 0));
    SeriesSetKnown(s, n + 1);
    return s;
  }
  // A nonzero CasPowerToOneMark rejects the value too, even when substitution returned an ordinary
  // tree.
  if (value->opcode == kOpResultWord || CasPowerToOneMark() != 0) {
    CasFreeTree(value);
    return SeriesFail(s);
  }
  CasNode* terms = CasNewNode(kOpList, 0);
  CasAppendArg(terms, SeriesPair(CasIntZero(), value));
  CasNode* d = CasCopyTree(SeriesField(s, kSeriesExpression));
  CasNode* factorial = CasIntOne();
  bool failed = false;
  for (int32_t k = 1; k <= n; ++k) {
    CasBreakCheck();
    d = CasDerivative(d, x);
    // A derivative that still contains an unevaluated diff node cannot be evaluated at the point,
    // so the whole expansion fails instead of returning a shortened list.
    if (CasIsSeriesFailure(d) || d->opcode == kOpResultWord || CasTreeHasOpcode(d, kOpDiff) || d->opcode == kOpDiff) {
      failed = true;
      break;
    }
    // A derivative that is identically zero makes all later ones zero, so a polynomial ends early
    // and is still known through order n.
    if (CasIsZero(d)) break;
    factorial = CasMul(factorial, CasNewIntegerFromInt32(k));
    CasNode* at = StepValueOrSubstitute(d, x, a, direction);
    if (at->opcode == kOpResultWord || at->opcode == kOpUndefined) {
      CasFreeTree(at);
      failed = true;
      break;
    }
    // Prepending leaves the highest exponent first, the same order SeriesListFromDense produces.
    // For x³ at 0, k = 3 gives 6/3! = 1.
    CasPrependArg(terms, SeriesPair(CasNewIntegerFromInt32(k), CasDiv(at, CasCopyTree(factorial))));
  }
  CasFreeTree(d);
  CasFreeTree(factorial);
  if (failed) {
    CasFreeTree(terms);
    return SeriesFail(s);
  }
  CasSeriesSetTerms(s, CasUpdateConstantFlag(terms));
  SeriesSetKnown(s, n + 1);
  return s;
}
