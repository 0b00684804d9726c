// The Taylor engine's rules for powers, exponentials and logarithms: the
// power rule by J. C. P. Miller's coefficient recurrence, the exponential
// and logarithm recurrences, and the rewrites of general powers and log.
#include <vector>

#include "algebra/calculus/services/kernel_services.h"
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
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/series_term_lists.h"

namespace {

constexpr int32_t kRetries = 8;
// CasSeriesPower checks both the requested order and the order shifted by the leading exponent
// against this bound, and fails outside it.
constexpr int32_t kOrderBound = 32767;
// A leading coefficient with fewer nodes than this gets full simplification, and a larger one only
// has its logarithms unified.
constexpr int32_t kSimplifyG0Nodes = 51;

bool FreeOf(const CasNode* tree, const CasNode* x) { return CasTreeContains(x, tree) == 0; }

// The rule's expression put back and the record returned.
CasNode* Restore(CasNode* s, CasNode* f) {
  // Either way the caller gives up f: it is freed when the expansion failed and becomes the
  // record's expression otherwise. Rules can therefore end with this call without testing the
  // outcome first.
  if (SeriesFailed(s)) {
    CasFreeTree(f);
    return s;
  }
  return CasSeriesSetExpression(s, f);
}

// Frees only f, so other owned trees must be released before the call. Pointers into f, such as
// the base and exponent, are dead afterwards.
CasNode* FailWith(CasNode* s, CasNode* f) {
  CasFreeTree(f);
  return SeriesFail(s);
}

// A term list whose exponents are all integers (the lowest included).
bool IntegerExponents(CasNode* s) { return CasSeriesHasFractionalExponent(s) == 0; }

CasNode* SinglePairList(CasNode* exponent, CasNode* coefficient) {
  CasNode* list = CasNewNode(kOpList, 0);
  return CasUpdateConstantFlag(CasAppendArg(list, SeriesPair(exponent, coefficient)));
}

// The record expanded again (from scratch) while its term list is empty, at
// most kRetries times, raising the order each time.
CasNode* RetryWhileEmpty(CasNode* s, int32_t order, uint8_t* flag) {
  // The first retry already uses order + 1, so the last one reaches order + 8. Only the local copy
  // of the order rises, and the caller's value stays as it was.
  for (int32_t retry = 0; retry < kRetries && !SeriesFailed(s) && SeriesField(s, kSeriesTermList)->count == 0; ++retry)
    s = SeriesReexpand(s, ++order, flag);
  return s;
}

// 1 when the term list holds a term of exponent 0 or 1.
bool HasLowTerm(CasNode* terms) {
  for (uint32_t i = 0; i < terms->count; ++i) {
    const CasNode* e = CasFirstArg(CasGetArg(terms, i));
    if (CasIsIntegerEqual(e, 0) || CasIsIntegerEqual(e, 1)) return true;
  }
  return false;
}

// Tests the node kind only, so a symbolic constant such as π does not count even though its value
// is real.
bool IsRealNumber(const CasNode* v) {
  return v->opcode == kOpInteger || v->opcode == kOpFraction || v->opcode == kOpReal;
}

// ln(c) evaluated.
CasNode* LnOf(CasNode* c) { return CasEvalLn(CasNewUnary(kOpLn, c)); }

}  // namespace

// Slot k holds the coefficient of exponent k, or k + shift when a shift is given: with shift 3/2,
// slot 2 becomes exponent 7/2. Ownership of the coefficients moves into the list and the slots are
// cleared, so the caller has nothing left to free in g. The shift is only copied.
CasNode* SeriesListFromDense(std::vector<CasNode*>& g, const CasNode* shift) {
  CasNode* list = CasNewNode(kOpList, 0);
  // Counting down puts the highest exponent first. The decrement inside the test lets the unsigned
  // index stop after slot 0.
  for (size_t k = g.size(); k-- > 0;) {
    CasNode* c = g[k];
    g[k] = nullptr;
    if (c == nullptr) continue;
    if (CasIsZero(c)) {
      CasFreeTree(c);
      continue;
    }
    CasNode* e = CasNewIntegerFromInt32(static_cast<int32_t>(k));
    if (shift != nullptr) e = CasAdd(e, CasCopyTree(shift));
    CasAppendArg(list, SeriesPair(e, c));
  }
  return CasUpdateConstantFlag(list);
}

// Expands u^v for a numeric v. The base is expanded first and divided by its lowest power (x −
// a)^e. The recurrence then raises the remaining series to v, and its exponents are moved up by
// e·v at the end.
CasNode* CasSeriesPower(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  const CasNode* x = SeriesField(s, kSeriesVariable);
  const CasNode* u = CasFirstArg(f);
  const CasNode* v = CasGetArg(f, 1);
  // Both hand-overs put f back into the record first, because the called rule takes the expression
  // out again.
  if (FreeOf(u, x)) return CasSeriesExp(CasSeriesSetExpression(s, f), n, flag);
  if (!FreeOf(v, x)) return CasSeriesGeneralPower(CasSeriesSetExpression(s, f), n, flag);
  if (n < -kOrderBound || n > kOrderBound) return FailWith(s, f);
  CasSeriesSetExpression(s, CasCopyTree(u));
  s = CasSeriesTerms(s, n, flag);
  if (SeriesFailed(s)) return FailWith(s, f);
  CasNode* terms = SeriesField(s, kSeriesTermList);
  // A base with no terms up to order n is returned as it stands: (x³)² to order 2 has no terms,
  // and neither has x³.
  if (terms->count == 0 && v->opcode == kOpInteger && CasNumberSign(v) >= 0) return Restore(s, f);
  if (SeriesTermsHoldResultWord(terms) || CasTermsNonIntegerExponent(terms) || !IsRealNumber(v)) return FailWith(s, f);
  // The base is expanded further until a term of exponent 0 or 1 appears. For x³ none ever does,
  // so all eight retries run and the work goes on with the terms found.
  for (int32_t retry = 0, order = n; retry < kRetries && !SeriesFailed(s) &&
                                     (SeriesField(s, kSeriesTermList)->count == 0 || !HasLowTerm(SeriesField(s, kSeriesTermList)));
       ++retry)
    s = SeriesReexpand(s, ++order, flag);
  if (SeriesFailed(s) || SeriesField(s, kSeriesTermList)->count == 0) return FailWith(s, f);
  terms = SeriesField(s, kSeriesTermList);
  CasNode* e = CasCopyTree(SeriesLowestExponent(terms));
  CasNode* ev = nullptr;  // e·v when e is not 0
  if (!CasIsZero(e)) {
    ev = CasMul(CasCopyTree(e), CasCopyTree(v));
    // A decimal v passes the earlier number test, but the shift e·v becomes an exponent in the
    // term list and must be an exact integer or fraction.
    if (ev->opcode != kOpInteger && ev->opcode != kOpFraction) {
      CasFreeTree(e);
      CasFreeTree(ev);
      return FailWith(s, f);
    }
  } else if (terms->count == 1) {
    // The base is a bare constant here, so the result is one evaluated power and needs no
    // recurrence.
    CasNode* value = CasPow(CasCopyTree(SeriesLowestCoefficient(terms)), CasCopyTree(v));
    CasFreeTree(e);
    if (value->opcode == kOpResultWord) {
      CasFreeTree(value);
      return FailWith(s, f);
    }
    CasSeriesSetTerms(s, SinglePairList(CasIntZero(), value));
    SeriesSetKnown(s, n + 1);
    return Restore(s, f);
  }
  int32_t order = n;
  CasNode* sign = nullptr;
  if (ev != nullptr) {
    // The base divided by (x − a)^e so that its series starts at exponent 0.
    CasNode* shifted = CasSub(CasCopyTree(x), CasCopyTree(SeriesField(s, kSeriesPoint)));
    CasNode* base = CasMul(CasPow(shifted, CasMul(CasIntMinusOne(), CasCopyTree(e))), CasCopyTree(u));
    CasSeriesSetExpression(s, CasEvaluateExpanded(base));
    // The final shift by e·v uses up part of the order. For (x² + x³)³ to order 8, e = 2 and e·v =
    // 6, so 1 + x is needed only to order 2. Its cube begins 1 + 3x + 3x², which shifts to x⁶ +
    // 3x⁷ + 3x⁸. A negative e·v raises the order instead.
    order = n - SeriesIntegerPart(ev);
    if (order < -kOrderBound || order > kOrderBound) {
      CasFreeTree(e);
      CasFreeTree(ev);
      return FailWith(s, f);
    }
    s = RetryWhileEmpty(SeriesReexpand(s, order, flag), order, flag);
    if (SeriesFailed(s) || SeriesField(s, kSeriesTermList)->count == 0) {
      CasFreeTree(e);
      CasFreeTree(ev);
      return FailWith(s, f);
    }
    // Only an expansion from the left with a fractional v gets an extra factor. For √(x²) at 0, e
    // = 2 and v = 1/2 give 1·(−1) = −1, so the term is −x, which equals |x| on that side.
    if (SeriesDirection(s) == -1 && v->opcode == kOpFraction)
      sign = CasMul(CasPow(CasPow(CasIntMinusOne(), CasCopyTree(e)), CasCopyTree(v)),
                    CasPow(CasIntMinusOne(), CasCopyTree(ev)));
  }
  CasFreeTree(e);
  // The normalised base must be a power series with integer exponents and a
  // constant term.
  terms = SeriesField(s, kSeriesTermList);
  // The entries point into the record's term list, which therefore must not be replaced until the
  // recurrence has finished. A null entry stands for a zero coefficient.
  const std::vector<const CasNode*> w = SeriesDense(terms, order < 0 ? 0 : order);
  if (!IntegerExponents(s) || CasSeriesHasNegativeLeading(s) || w.empty() || w[0] == nullptr ||
      SeriesTermsHoldResultWord(terms)) {
    CasFreeTree(ev);
    CasFreeTree(sign);
    return FailWith(s, f);
  }
  const CasNode* w0 = w[0];
  // The first coefficient is w0^v. If that power evaluates to a result word there is nothing to
  // start the recurrence from.
  CasNode* g0 = CasPow(CasCopyTree(w0), CasCopyTree(v));
  if (g0->opcode == kOpResultWord) {
    CasFreeTree(g0);
    CasFreeTree(ev);
    CasFreeTree(sign);
    return FailWith(s, f);
  }
  // Later coefficients are built from g0, so logarithms mixed with complex parts are reduced once
  // here before they spread through the recurrence.
  if (CasTreeHasOpcode(g0, kOpLn) && CasTreeHasOpcode(g0, kOpComplex)) {
    g0 = CasTreeSize(g0) < kSimplifyG0Nodes ? CasSimplify(g0) : CasUnifyLogarithms(g0);
    g0 = CasReleaseHeldOperators(g0);
  }
  // The vector g owns the new coefficients, and view holds the same pointers read-only for the
  // convolutions. Both must be filled together, and only g is freed.
  std::vector<CasNode*> g(w.size(), nullptr);
  std::vector<const CasNode*> view(w.size(), nullptr);
  g[0] = g0;
  view[0] = g0;
  for (int32_t k = 1; k <= order; ++k) {
    CasBreakCheck();
    // Comparing coefficients in w·g′ = v·w′·g gives k·w0·g_k as v times the first sum minus the
    // second. The second sum leaves out its top term because that one holds the unknown g_k. For
    // (1 + x)³, g1 = 3, and at k = 2 the sums give (3·3 − 3)/(2·1) = 3.
    CasNode* full = CasSeriesTidyCoefficient(CasMul(CasCopyTree(v), SeriesConvolveDense(view, w, k, true)));
    CasNode* part = CasSeriesTidyCoefficient(SeriesConvolveDense(w, view, k, false));
    CasNode* difference = CasSeriesTidyCoefficient(CasSub(full, part));
    CasNode* gk = CasSeriesTidyCoefficient(
        CasDiv(difference, CasMul(CasNewIntegerFromInt32(k), CasCopyTree(w0))));
    if (gk->opcode == kOpResultWord) {
      for (CasNode* c : g) CasFreeTree(c);
      CasFreeTree(gk);
      CasFreeTree(ev);
      CasFreeTree(sign);
      return FailWith(s, f);
    }
    // A zero coefficient leaves its slot null in both vectors, and the recurrence carries on with
    // the next k.
    if (CasIsZero(gk)) {
      CasFreeTree(gk);
      continue;
    }
    g[static_cast<size_t>(k)] = gk;
    view[static_cast<size_t>(k)] = gk;
  }
  // The factor is applied after the recurrence, since it scales the finished series as a whole.
  if (sign != nullptr)
    for (CasNode*& c : g)
      if (c != nullptr) c = CasMul(CasCopyTree(sign), c);
  // Replacing the term list ends the use of w, and the list takes over the coefficients in g. The
  // trees ev and sign are still owned here and are freed next.
  CasSeriesSetTerms(s, SeriesListFromDense(g, ev));
  CasFreeTree(ev);
  CasFreeTree(sign);
  SeriesSetKnown(s, n + 1);
  return Restore(s, f);
}

// Expands b^v for a base b free of the variable: the exponent is expanded first, then g′ =
// ln(b)·v′·g yields the coefficients one after another.
CasNode* CasSeriesExp(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  const CasNode* b = CasFirstArg(f);
  const CasNode* v = CasGetArg(f, 1);
  CasSeriesSetExpression(s, CasCopyTree(v));
  s = CasSeriesTerms(s, n, flag);
  if (SeriesFailed(s)) return FailWith(s, f);
  CasNode* terms = SeriesField(s, kSeriesTermList);
  // An exponent without terms leaves b⁰, so the list becomes the single coefficient 1.
  if (terms->count == 0) {
    CasSeriesSetTerms(s, SinglePairList(CasIntZero(), CasIntOne()));
    SeriesSetExact(s);
    return Restore(s, f);
  }
  // Exponents must be integers, the lowest one too, and not negative.
  if (SeriesTermsHoldResultWord(terms) || !IntegerExponents(s) || CasSeriesHasNegativeLeading(s)) return FailWith(s, f);
  const CasNode* lowest = SeriesLowestExponent(terms);
  if (terms->count == 1 && CasIsZero(lowest)) {
    CasNode* value = CasPow(CasCopyTree(b), CasCopyTree(SeriesLowestCoefficient(terms)));
    CasSeriesSetTerms(s, SinglePairList(CasIntZero(), value));
    SeriesSetExact(s);
    return Restore(s, f);
  }
  const std::vector<const CasNode*> vd = SeriesDense(terms, n < 0 ? 0 : n);
  // When v vanishes at the point, slot 0 of vd is empty and must not be read. The first
  // coefficient is then b⁰ = 1.
  CasNode* e0 = CasIsZero(lowest) ? CasPow(CasCopyTree(b), CasCopyTree(vd[0])) : CasIntOne();
  if (e0->opcode == kOpResultWord) {
    CasFreeTree(e0);
    return FailWith(s, f);
  }
  CasNode* logarithm = LnOf(CasCopyTree(b));
  std::vector<CasNode*> g(vd.size(), nullptr);
  std::vector<const CasNode*> view(vd.size(), nullptr);
  g[0] = e0;
  view[0] = e0;
  for (int32_t k = 1; k <= n; ++k) {
    CasBreakCheck();
    bool beyond = false;
    // The sum weights each coefficient of v by its index, and dividing by k below gives the new
    // coefficient. For e^x this makes 1, 1, 1/2, 1/6. For 2^x each step also brings in ln 2, so
    // the second-order term is (ln 2)²/2.
    CasNode* c = SeriesConvolveDense(view, vd, k, true, &beyond);
    if (beyond) {
      // Coefficients past the exact range: the expansion gives up rather
      // than go on in decimals (seconds a term near a thousand terms).
      for (CasNode* done : g) CasFreeTree(done);
      CasFreeTree(logarithm);
      return FailWith(s, f);
    }
    if (!CasIsOne(logarithm)) c = CasMul(CasCopyTree(logarithm), c);
    if (k != 1) c = CasDiv(c, CasNewIntegerFromInt32(k));
    c = CasSeriesTidyCoefficient(c);
    if (CasIsZero(c)) {
      CasFreeTree(c);
      continue;
    }
    g[static_cast<size_t>(k)] = c;
    view[static_cast<size_t>(k)] = c;
  }
  CasFreeTree(logarithm);
  CasSeriesSetTerms(s, SeriesListFromDense(g, nullptr));
  SeriesSetKnown(s, n + 1);
  return Restore(s, f);
}

CasNode* CasSeriesGeneralPower(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  CasNode* exponent = CasMul(CasCopyTree(CasGetArg(f, 1)), CasNewUnary(kOpLn, CasCopyTree(CasFirstArg(f))));
  // With e as its base the new power passes the FreeOf test in CasSeriesPower and goes on to
  // CasSeriesExp. It does not come back to this rule.
  CasSeriesSetExpression(s, CasNewBinaryRaw(kOpPower, CasEuler(), exponent));
  s = CasSeriesTerms(s, n, flag);
  return Restore(s, f);
}

// Expands ln(u) from the series of u through u·g′ = u′. The series of u must start with a nonzero
// constant term, since each step divides by it.
CasNode* CasSeriesLn(CasNode* s, int32_t n, uint8_t* flag) {
  CasNode* f = SeriesTakeExpression(s);
  CasSeriesSetExpression(s, CasCopyTree(CasFirstArg(f)));
  s = CasSeriesTerms(s, n, flag);
  if (SeriesFailed(s)) return FailWith(s, f);
  CasNode* terms = SeriesField(s, kSeriesTermList);
  // No terms at all would mean the logarithm of zero as far as this order can tell, so the rule
  // fails.
  if (terms->count == 0 || SeriesTermsHoldResultWord(terms) || !IntegerExponents(s)) return FailWith(s, f);
  if (terms->count == 1 && CasIsZero(SeriesLowestExponent(terms))) {
    CasSeriesSetTerms(s, SinglePairList(CasIntZero(), LnOf(CasCopyTree(SeriesLowestCoefficient(terms)))));
    SeriesSetExact(s);
    return Restore(s, f);
  }
  // With a lowest exponent other than 0, as for ln(x) at 0, the expansion would need a logarithmic
  // term that a list of powers cannot hold.
  if (!CasIsZero(SeriesLowestExponent(terms))) return FailWith(s, f);
  const std::vector<const CasNode*> ud = SeriesDense(terms, n < 0 ? 0 : n);
  const CasNode* a0 = ud[0];
  std::vector<CasNode*> g(ud.size(), nullptr);
  std::vector<const CasNode*> view(ud.size(), nullptr);
  // The index weight keeps this value out of the later sums, so it affects the constant term
  // alone. For ln(1 + x) it is 0 and SeriesListFromDense drops it.
  g[0] = LnOf(CasCopyTree(a0));
  view[0] = g[0];
  for (int32_t k = 1; k <= n; ++k) {
    CasBreakCheck();
    const CasNode* ak = ud[static_cast<size_t>(k)];
    CasNode* lead = ak == nullptr ? CasIntZero() : CasCopyTree(ak);
    if (k != 1) lead = CasMul(CasNewIntegerFromInt32(k), lead);
    // k·a0·g_k is k·a_k minus the sum over the coefficients already found. For ln(1 + x), g1 = 1,
    // then g2 = (0 − 1)/2 = −1/2 and g3 = (0 + 1)/3 = 1/3.
    CasNode* c = CasSub(lead, SeriesConvolveDense(ud, view, k, false));
    CasNode* divisor = k == 1 ? CasCopyTree(a0) : CasMul(CasNewIntegerFromInt32(k), CasCopyTree(a0));
    c = CasSeriesTidyCoefficient(CasDiv(c, divisor));
    if (CasIsZero(c)) {
      CasFreeTree(c);
      continue;
    }
    g[static_cast<size_t>(k)] = c;
    view[static_cast<size_t>(k)] = c;
  }
  CasSeriesSetTerms(s, SeriesListFromDense(g, nullptr));
  SeriesSetKnown(s, n + 1);
  return Restore(s, f);
}

CasNode* CasSeriesLog(CasNode* s, int32_t n, uint8_t* flag) {
  // A logarithm with an explicit base has two arguments and goes to repeated differentiation. The
  // expression has not been taken out of the record yet, so it can be passed on unchanged.
  if (SeriesField(s, kSeriesExpression)->count != 1) return CasSeriesByDerivatives(s, n, flag);
  CasNode* f = SeriesTakeExpression(s);
  // log(u) = log(e)·ln(u) holds for whatever base log has, so the constant is obtained by
  // evaluating log(e) and no base is written here.
  CasNode* factor = CasEvaluate(CasNewUnary(kOpLog, CasEuler()));
  CasNode* ln = CasNewUnary(kOpLn, CasCopyTree(CasFirstArg(f)));
  CasSeriesSetExpression(s, CasNewBinaryRaw(kOpProduct, factor, ln));
  s = CasSeriesTerms(s, n, flag);
  return Restore(s, f);
}
