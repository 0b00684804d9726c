// The Taylor engine's dispatcher, the polynomial path and the rules for sums
// and products.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/series_rules.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/series_term_lists.h"

namespace {

// How often CasSeriesProduct raises the order while its first factor shows no term.
constexpr int32_t kRetries = 8;
// Size limit below which AtInfinity brings the inverted expression over a common denominator.
constexpr int32_t kInversionNodes = 200;
// Size limit below which CasSeriesSum rewrites mixed logarithms in its coefficients.
constexpr int32_t kLogNormalizeNodes = 100;

bool FreeOf(const CasNode* tree, const CasNode* x) { return CasTreeContains(x, tree) == 0; }

bool IsInfinity(const CasNode* n) { return n->opcode == kOpInfinity; }

// The term list's exponents shifted by delta (only read), in place.
CasNode* ShiftExponents(CasNode* terms, const CasNode* delta) {
  // Adding the same delta to every exponent keeps the list in decreasing order, so no sorting is
  // needed afterwards.
  if (CasIsZero(delta)) return terms;
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    CasSetArg(pair, 0, CasAdd(CasGetArg(pair, 0), CasCopyTree(delta)));
  }
  return terms;
}

// The series at an infinite point: f(1/x) at 0 from the infinity's side.
CasNode* AtInfinity(CasNode* s, int32_t n, uint8_t* flag) {
  // Read before s is freed. As x goes to minus infinity, 1/x reaches 0 from below, hence direction
  // −1. The record that comes back has the point 0 and the inverted expression, so its exponents
  // count powers of 1/x.
  const int32_t direction = CasIsMinusInfinity(SeriesField(s, kSeriesPoint)) ? -1 : 1;
  CasNode* x = CasCopyTree(SeriesField(s, kSeriesVariable));
  CasNode* inverted = CasSubstituteValue(CasCopyTree(SeriesField(s, kSeriesExpression)), x,
                                         CasPow(CasCopyTree(x), CasIntMinusOne()));
  if (CasTreeSize(inverted) < kInversionNodes) inverted = CasCommonDenominatorTree(inverted);
  CasFreeTree(s);
  return CasSeriesTerms(CasNewSeriesRecord(x, CasIntZero(), inverted, direction), n, flag);
}

// Expands by collecting terms of the shifted expression. The known order becomes n and not n + 1,
// so asking again for order n repeats the work.
CasNode* PolynomialPath(CasNode* s, int32_t n) {
  const CasNode* x = SeriesField(s, kSeriesVariable);
  CasNode* terms = CasPolynomialTerms(CasShiftToPoint(SeriesField(s, kSeriesExpression), x, SeriesField(s, kSeriesPoint)), x);
  // A coefficient that still holds x means the expression was no polynomial after all, and the
  // record fails.
  if (terms->opcode == kOpResultWord || CasTreeContains(x, terms)) {
    CasFreeTree(terms);
    return SeriesFail(s);
  }
  CasSeriesSetTerms(s, CasSeriesTruncate(terms, n));
  SeriesSetKnown(s, n);
  return s;
}

// Picks the rule by the outermost operator. CasSeriesTerms has already dealt with infinite points
// and polynomial-like expressions, so the rules do not meet them from here.
CasNode* Dispatch(CasNode* s, int32_t n, uint8_t* flag) {
  switch (SeriesField(s, kSeriesExpression)->opcode) {
    case kOpProduct: return CasSeriesProduct(s, n, flag);
    case kOpSum: return CasSeriesSum(s, n, flag);
    case kOpPower: return CasSeriesPower(s, n, flag);
    case kOpAbs: case kOpFactorial: return SeriesFail(s);
    case kOpLn: return CasSeriesLn(s, n, flag);
    case kOpLog: return CasSeriesLog(s, n, flag);
    case kOpSin: case kOpCos: case kOpTan: case kOpArcSin: case kOpArcCos: case kOpArcTan:
    case kOpSinh: case kOpCosh: case kOpTanh: case kOpArcSinh: case kOpArcCosh: case kOpArcTanh:
      return CasSeriesByRewrite(s, n, flag);
    default: return CasSeriesByDerivatives(s, n, flag);
  }
}

// Known orders compared: 1 when a is greater than b (infinities included).
bool KnownAbove(const CasNode* a, const CasNode* b) {
  // The infinities are settled first, so that CasCompareNumbers gets plain numbers. Equal orders
  // answer false: a record known to order 3 has final terms below 3, which covers a request for 2
  // but not one for 3.
  if (CasIsPlusInfinity(a)) return !CasIsPlusInfinity(b);
  if (CasIsMinusInfinity(a) || CasIsPlusInfinity(b)) return false;
  if (CasIsMinusInfinity(b)) return true;
  return CasCompareNumbers(a, b) == 1;
}

}  // namespace

// After the shift, powers of x stand for powers of x − a: x² at a = 3 becomes x² + 6x + 9, which
// reads (x − 3)² + 6·(x − 3) + 9 about the point.
CasNode* CasShiftToPoint(const CasNode* f, const CasNode* x, const CasNode* a) {
  if (CasIsZero(a)) return CasCopyTree(f);
  CasNode* shifted = CasSubstituteValue(CasCopyTree(f), x, CasAdd(CasCopyTree(x), CasCopyTree(a)));
  return CasEvaluateExpanded(shifted);
}

int CasIsPolynomialLike(const CasNode* f, const CasNode* x, const CasNode* a) {
  CasDepthGuard guard;
  const uint8_t op = f->opcode;
  if (op == kOpInfinity) return 0;
  // This relies on the numbering of the opcodes: whatever lies below kOpFraction is accepted
  // without a look at its arguments. Infinity has been refused just before.
  if (op < kOpFraction || op == kOpFraction || op == kOpComplex) return 1;
  if (op == kOpSum || op == kOpProduct) {
    for (uint32_t i = 0; i < f->count; ++i)
      if (!CasIsPolynomialLike(CasGetArg(const_cast<CasNode*>(f), i), x, a)) return 0;
    return 1;
  }
  if (op == kOpPower && f->count == 2) {
    const CasNode* base = CasFirstArg(f);
    const CasNode* exponent = CasGetArg(const_cast<CasNode*>(f), 1);
    if (!FreeOf(exponent, x) || CasTreeHasOpcode(f, kOpInfinity)) return 0;
    // With an exponent that is not an integer, the power passes only as a constant.
    if (exponent->opcode != kOpInteger) return FreeOf(base, x) ? 1 : 0;
    if (CasNumberSign(exponent) >= 0) return CasIsPolynomialLike(base, x, a);
    // A negative power passes when its base is exactly the local variable. At a = 2 the base x − 2
    // plus 2 gives x, so (x − 2)^(−3) is accepted; at 0 or an infinity the base must be x itself.
    if (IsInfinity(a) || CasIsZero(a)) return CasTreesEqual(base, x);
    CasNode* moved = CasAdd(CasCopyTree(base), CasCopyTree(a));
    const int same = CasTreesEqual(moved, x);
    CasFreeTree(moved);
    return same;
  }
  // Other functions pass as constants: sin(2) does, sin(x) does not.
  return FreeOf(f, x) && !CasTreeHasOpcode(f, kOpInfinity) ? 1 : 0;
}

CasNode* CasSeriesOfPolynomial(CasNode* record, int32_t n) {
  // The record arrives without its first field. It has to be put in before any field is read, or
  // the field positions would be off by one.
  CasPrependArg(record, CasNewIntegerFromInt32(n));
  const CasNode* x = SeriesField(record, kSeriesVariable);
  const CasNode* a = SeriesField(record, kSeriesPoint);
  const CasNode* f = SeriesField(record, kSeriesExpression);
  if (!IsInfinity(a)) {
    CasNode* terms = CasPolynomialTerms(CasShiftToPoint(f, x, a), x);
    if (terms->opcode == kOpResultWord) return SeriesFail(record);
    return CasSeriesSetTerms(record, CasSeriesTruncate(terms, n));
  }
  CasNode* terms = CasPolynomialTerms(CasCopyTree(f), x);
  if (terms->opcode == kOpResultWord) return SeriesFail(record);
  // For n = 2 and x + x^(−1) + x^(−3) the limit is −2: the exponents 1 and −1 are kept and −3 is
  // cut. Negated and prepended, the kept ones read 1, −1.
  CasNode* limit = CasNewIntegerFromInt32(-n);
  CasNode* kept = CasNewNode(kOpList, 0);
  while (terms->count > 0) {
    CasNode* pair = CasPopFirstArg(terms);
    if (CasCompareNumbers(CasFirstArg(pair), limit) == 2) {
      CasFreeTree(pair);
      break;  // this and every later (smaller) exponent is cut
    }
    // Exponents count powers of 1/x; prepending keeps them decreasing, so
    // that the lowest (a negative one for a positive power of x) stays last.
    CasSetArg(pair, 0, CasMul(CasIntMinusOne(), CasGetArg(pair, 0)));
    CasPrependArg(kept, pair);
  }
  CasFreeTree(terms);
  CasFreeTree(limit);
  return CasSeriesSetTerms(record, CasUpdateConstantFlag(kept));
}

// Consumes s and answers a record or the failure node. The rules for sums and products call back
// into this function for their parts, which is why it guards the depth and checks for a break.
CasNode* CasSeriesTerms(CasNode* s, int32_t n, uint8_t* flag) {
  CasDepthGuard guard;
  CasBreakCheck();
  const CasNode* known = SeriesField(s, kSeriesKnownOrder);
  // Minus infinity marks a record that was not expanded yet, so there is nothing to compare.
  if (!CasIsMinusInfinity(known)) {
    CasNode* order = CasNewIntegerFromInt32(n);
    const bool done = KnownAbove(known, order);
    CasFreeTree(order);
    if (done) return s;
  }
  // Must come before the polynomial test, which also accepts expressions at an infinite point,
  // while PolynomialPath shifts by the point.
  if (IsInfinity(SeriesField(s, kSeriesPoint))) return AtInfinity(s, n, flag);
  if (CasIsPolynomialLike(SeriesField(s, kSeriesExpression), SeriesField(s, kSeriesVariable), SeriesField(s, kSeriesPoint)))
    return PolynomialPath(s, n);
  return CasSeriesTidy(Dispatch(s, n, flag));
}

// Expands the first term in s itself and every further term in a sibling record, then merges the
// term lists. While this runs, the expression of s is the sum of the terms merged so far; the full
// f is put back at the end.
CasNode* CasSeriesSum(CasNode* s, int32_t n, uint8_t* flag) {
  *flag = 1;
  CasNode* f = SeriesTakeExpression(s);
  CasSeriesSetExpression(s, CasCopyTree(CasFirstArg(f)));
  s = CasSeriesTerms(s, n, flag);
  int32_t current = n;
  for (uint32_t i = 1; i < f->count && !SeriesFailed(s); ++i) {
    CasBreakCheck();
    CasNode* t = CasSeriesTerms(SeriesSibling(s, CasCopyTree(CasGetArg(f, i))), current, flag);
    if (SeriesFailed(t)) {
      CasFreeTree(t);
      s = SeriesFail(s);
      break;
    }
    const CasNode* ks = SeriesField(s, kSeriesKnownOrder);
    const CasNode* kt = SeriesField(t, kSeriesKnownOrder);
    const bool sInfinite = ks->opcode == kOpInfinity;
    const bool tInfinite = kt->opcode == kOpInfinity;
    // Both lists must reach equally far before they are added. If s is known to 3 and t to 4,
    // current becomes 4 and s is expanded again to that order, which works because its expression
    // is the partial sum.
    if ((sInfinite && !tInfinite) || (!sInfinite && !tInfinite && CasCompareNumbers(kt, ks) == 1)) {
      current = SeriesIntegerPart(kt);
      SeriesSetField(s, kSeriesKnownOrder, CasCopyTree(kt));
      s = CasSeriesTerms(s, current, flag);
      if (SeriesFailed(s)) {
        CasFreeTree(t);
        break;
      }
    }
    CasNode* sum = CasGetArg(s, kSeriesTermList);
    CasNode* add = CasGetArg(t, kSeriesTermList);
    // The old list is now held by sum and will be consumed by the merging. The empty list takes
    // its place, so that CasSeriesSetTerms later frees that one and not the list in use.
    CasSetArg(s, kSeriesTermList, CasNewNode(kOpList, 0));
    while (add->count > 0) {
      CasNode* pair = CasPopFirstArg(add);
      CasNode* e = CasPopFirstArg(pair);
      CasNode* c = CasPopFirstArg(pair);
      CasFreeTree(pair);
      sum = CasTermListAddTerm(sum, e, c);
    }
    CasSeriesSetTerms(s, sum);
    CasFreeTree(t);
    // Keeps expression and terms of s in step, so that a later expansion in this loop covers all
    // terms added so far.
    CasSeriesSetExpression(s, CasNewBinaryRaw(kOpSum, CasCopyTree(SeriesField(s, kSeriesExpression)), CasCopyTree(CasGetArg(f, i))));
  }
  if (SeriesFailed(s)) {
    CasFreeTree(f);
    return SeriesFail(s);
  }
  CasSeriesSetExpression(s, f);
  CasNode* terms = SeriesField(s, kSeriesTermList);
  // The same logarithm could appear in two notations, which would keep coefficients from
  // combining; all are brought to ln while the list is small.
  if (CasTreeHasOpcode(terms, kOpLog) && CasTreeHasOpcode(terms, kOpLn) && CasTreeSize(terms) < kLogNormalizeNodes)
    CasSeriesSetTerms(s, CasEvaluateExpanded(CasLogToLn(CasCopyTree(terms))));
  return s;
}

// Multiplies the factors from left to right, s holding the product so far. A negative lowest
// exponent in one series makes higher terms of the other count, so each side is expanded further
// by the amount the other one needs.
CasNode* CasSeriesProduct(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  CasSeriesSetExpression(s, CasCopyTree(CasFirstArg(f)));
  s = CasSeriesTerms(s, n, flag);
  // Without a term the lowest exponent of the first factor is unknown, and the next factor's order
  // depends on it. For n = 2 the orders 3 to 10 are tried in turn.
  for (int32_t retry = 0, raised = n; retry < kRetries && f->count > 1 && !SeriesFailed(s) &&
                                      SeriesField(s, kSeriesTermList)->count == 0;
       ++retry)
    s = SeriesReexpand(s, ++raised, flag);
  CasNode* done = CasCopyTree(CasFirstArg(f));  // the product of the factors taken so far
  for (uint32_t i = 1; i < f->count && !SeriesFailed(s); ++i) {
    CasBreakCheck();
    CasNode* e1 = SeriesLowestExponent(SeriesField(s, kSeriesTermList));
    // Zero stands for a series without negative exponents. The exponent is copied because
    // SeriesLowestExponent points into the list, which may be replaced below.
    e1 = e1 != nullptr && CasNumberSign(e1) < 0 ? CasCopyTree(e1) : CasIntZero();
    // If s starts at exponent −2 and n is 3, the term of exponent 5 in g still contributes to
    // exponent 3, so g is expanded to 3 + 2 = 5.
    CasNode* g = CasSeriesTerms(SeriesSibling(s, CasCopyTree(CasGetArg(f, i))), n - SeriesIntegerPart(e1), flag);
    if (SeriesFailed(g)) {
      CasFreeTree(g);
      CasFreeTree(e1);
      s = SeriesFail(s);
      break;
    }
    CasNode* e2 = SeriesLowestExponent(SeriesField(g, kSeriesTermList));
    e2 = e2 != nullptr && CasNumberSign(e2) < 0 ? CasCopyTree(e2) : CasIntZero();
    // The same need in the other direction, found only once g is known: s is expanded again to n −
    // e2.
    if (!CasIsZero(e2)) {
      CasSeriesSetExpression(s, CasCopyTree(done));
      s = SeriesReexpand(s, n - SeriesIntegerPart(e2), flag);
      if (SeriesFailed(s)) {
        CasFreeTree(g);
        CasFreeTree(e1);
        CasFreeTree(e2);
        break;
      }
    }
    // Shifting by −e1 and −e2 removes the negative exponents from both copies before they are
    // multiplied.
    CasNode* minusE1 = CasMul(CasIntMinusOne(), CasCopyTree(e1));
    CasNode* minusE2 = CasMul(CasIntMinusOne(), CasCopyTree(e2));
    CasNode* a = ShiftExponents(CasCopyTree(SeriesField(s, kSeriesTermList)), minusE1);
    CasNode* b = ShiftExponents(CasCopyTree(SeriesField(g, kSeriesTermList)), minusE2);
    CasFreeTree(minusE1);
    CasFreeTree(minusE2);
    CasFreeTree(g);
    CasNode* shift = CasAdd(e1, e2);
    // Pairs above n − e1 − e2 dropped (not formed), then shifted back by
    // e1 + e2.
    CasNode* limit = CasSub(CasNewIntegerFromInt32(n), CasCopyTree(shift));
    CasNode* product = CasTermListMultiplyUpTo(a, b, limit);
    // Exponents decrease along the list, so the loop can stop at the first pair that is within the
    // limit.
    while (product->count > 0 && CasCompareNumbers(CasFirstArg(CasFirstArg(product)), limit) == 1)
      CasFreeTree(CasPopFirstArg(product));
    CasFreeTree(limit);
    CasSeriesSetTerms(s, ShiftExponents(CasUpdateConstantFlag(product), shift));
    CasFreeTree(shift);
    // All terms up to n are final now, which the known order expresses as n + 1.
    SeriesSetKnown(s, n + 1);
    done = CasNewBinaryRaw(kOpProduct, done, CasCopyTree(CasGetArg(f, i)));
    CasSeriesSetExpression(s, CasCopyTree(done));
  }
  CasFreeTree(done);
  if (SeriesFailed(s)) {
    CasFreeTree(f);
    return SeriesFail(s);
  }
  // A result word among the coefficients cannot be used as a series term, so the whole record
  // fails.
  if (SeriesTermsHoldResultWord(SeriesField(s, kSeriesTermList))) {
    CasFreeTree(f);
    return SeriesFail(s);
  }
  CasSeriesSetExpression(s, f);
  return s;
}
