// Resultants: the subresultant sequence on term lists and the entry for
// rational expressions.
#include "algebra/polynomial/systems/resultants.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Consumes r and wraps it as a term list. A zero r gives the empty list, not [[0, 0]], because the
// sequence below recognises the zero polynomial by count == 0; any other r gives [[0, r]].
CasNode* ConstantList(CasNode* r) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasIsZero(r)) {
    CasFreeTree(r);
    return list;
  }
  CasNode* pair = CasNewNode(kOpList, 0);
  CasAppendArg(pair, CasIntZero());
  CasAppendArg(pair, r);
  CasAppendArg(list, pair);
  return list;
}

// Reads base and copies it, so the caller still owns its tree and can go on using g, h or a
// leading coefficient after the call.
CasNode* PowerOf(const CasNode* base, int32_t k) {
  return CasEvaluateExpanded(CasPow(CasCopyTree(base), CasNewIntegerFromInt32(k)));
}

// 1 when b (a constant term list) is plus or minus the constant term of a
// two-term list a.
int IsPlusMinusConstantTerm(const CasNode* a, const CasNode* b) {
  if (a->count != 2 || b->count != 1) return 0;
  CasNode* second = CasGetArg(const_cast<CasNode*>(a), 1);
  if (!CasIsZero(CasFirstArg(second))) return 0;
  const CasNode* c = CasGetArg(second, 1);
  const CasNode* bc = CasGetArg(CasFirstArg(b), 1);
  if (CasTreesEqual(c, bc)) return 1;
  CasNode* neg = CasEvaluateExpanded(CasMul(CasIntMinusOne(), CasCopyTree(c)));
  const int equal = CasTreesEqual(neg, bc);
  CasFreeTree(neg);
  return equal;
}

}  // namespace

CasNode* CasTermsResultant(CasNode* a, CasNode* b, uint8_t* flag) {
  CasDepthGuard guard;
  // The resultant with the zero polynomial is zero.
  if (a->count == 0 || b->count == 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewNode(kOpList, 0);
  }
  int32_t m = CasTermsDegree(a);
  int32_t n = CasTermsDegree(b);
  // Exchanging the arguments changes the sign by (-1)^(m·n), so the result is negated when both
  // degrees are odd, as for 1 and 3. The inner call sees the larger degree first and does not swap
  // again.
  if (n > m) {
    CasNode* r = CasTermsResultant(b, a, flag);
    if ((m & 1) && (n & 1)) r = CasTermsScale(r, CasIntMinusOne());
    return r;
  }
  // Here m >= n, so a zero m means that both inputs are non-zero constants.
  if (m == 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return ConstantList(CasIntOne());
  }
  if (n == 0) {
    CasNode* bc = CasTermsLeadingCoefficient(b);
    CasNode* r;
    if (IsPlusMinusConstantTerm(a, b)) {
      CasNode* lc = CasTermsLeadingCoefficient(a);
      r = CasEvaluateExpanded(CasMul(bc, PowerOf(lc, m)));
      CasFreeTree(lc);
      if (flag) *flag = 1;
    } else {
      r = PowerOf(bc, m);
      CasFreeTree(bc);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return ConstantList(r);
  }
  CasNode* g = CasIntOne();
  CasNode* h = CasIntOne();
  int sign = 0;
  // Each pass replaces the pair (a, b) by (b, remainder), with m and n as the degrees of the
  // current pair. Both odd degrees flip the sign. The loop ends on an empty remainder or one of
  // degree 0.
  for (bool last = false; !last;) {
    const int32_t delta = m - n;
    if ((m & 1) && (n & 1)) sign ^= 1;
    uint32_t aborted = 0;
    // The remainder consumes a, but b is copied because it becomes the next a.
    CasNode* r = CasTermsPseudoRemainder(a, CasCopyTree(b), &aborted);
    if (!aborted && r->count == 0) last = true;
    a = b;
    b = r;
    m = n;
    n = CasTermsDegree(r);
    if (n == 0) last = true;
    if (b->count) {
      // This division must come before g and h are updated, since the divisor g·h^delta belongs to
      // the previous step. It is exact and holds back the growth of the coefficients; in the first
      // pass it is 1.
      CasNode* divisor = CasEvaluateExpanded(CasMul(CasCopyTree(g), PowerOf(h, delta)));
      CasTermsExactDivideScalar(b, divisor);
    }
    CasFreeTree(g);
    g = CasTermsLeadingCoefficient(a);
    if (delta == 1) {
      CasFreeTree(h);
      h = CasCopyTree(g);
    } else if (delta >= 2) {
      // h becomes g^delta / h^(delta-1): for delta 2 that is g²/h. The case delta 1 reduces to g,
      // and equal degrees leave h as it is.
      CasNode* next = CasExactDivide(PowerOf(g, delta), PowerOf(h, delta - 1));
      CasFreeTree(h);
      h = next;
    }
  }
  CasNode* result;
  if (b->count == 0) {
    result = CasNewNode(kOpList, 0);
  } else {
    // b is now the constant r, and the result is r^m / h^(m-1), or r itself for m = 1. For x² + 1
    // and x - 2 the first remainder is 5 and m becomes 1, giving 5, the value of x² + 1 at 2.
    CasNode* r = CasTermsLeadingCoefficient(b);
    if (m > 1) {
      CasNode* power = PowerOf(r, m);
      CasFreeTree(r);
      r = CasExactDivide(power, PowerOf(h, m - 1));
    }
    if (sign) r = CasEvaluateExpanded(CasMul(CasIntMinusOne(), r));
    result = ConstantList(r);
  }
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(g);
  CasFreeTree(h);
  return result;
}

CasNode* CasResultant(CasNode* a, CasNode* b, CasNode* variable, uint8_t* flag) {
  CasNode* na = nullptr;
  CasNode* da = nullptr;
  CasNode* nb = nullptr;
  CasNode* db = nullptr;
  CasSplitFraction(CasToCommonDenominator(a), &na, &da);
  CasSplitFraction(CasToCommonDenominator(b), &nb, &db);
  // Non-polynomial parts are held as atoms before the term lists are built, and put back once the
  // resultant is an expression again.
  CasNode* ta = CasPolynomialTerms(CasHoldNonPolynomialPartsEx(na), variable);
  CasNode* tb = CasPolynomialTerms(CasHoldNonPolynomialPartsEx(nb), variable);
  CasNode* r = CasReleaseHeldAtoms(CasPolynomialFromTerms(CasTermsResultant(ta, tb, flag), variable));
  CasNode* den = CasMul(da, db);
  if (CasIsIntegerEqual(den, 1)) {
    CasFreeTree(den);
    return r;
  }
  return CasDiv(r, den);
}

CasNode* CasResultantSimple(CasNode* a, CasNode* b, CasNode* variable) {
  return CasResultant(a, b, variable, nullptr);
}
