// The order of kernels by their dependence on the variable, the dominant
// kernel of an expression, the leading-term method for polynomials in one
// kernel, and the integral of an expression linear in a derivative node.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

// An operator without arguments counts as a leaf too, so callers can read argument 0 of anything
// else.
bool IsLeaf(const CasNode* t) { return t->opcode < kCasFirstOperator || t->count == 0; }
bool IsDiffOrDelta(const CasNode* t) { return t->opcode == kOpDiff || t->opcode == kOpDelta; }
// Null is accepted and is not zero, so an unset remainder does not pass as a complete integration.
bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }

// The degree of e in its own dominant kernel (0 without one).
int32_t DegreeInKernel(const CasNode* e, const CasNode* x) {
  CasNode* k = CasDominantKernel(e, x);
  if (k == nullptr) return 0;
  const int32_t d = CasDegree(e, k);
  CasFreeTree(k);
  return d;
}

// The order of the dominant kernels of a and b.
int CompareDominant(const CasNode* a, const CasNode* b, const CasNode* x) {
  // An expression without a kernel yields null, which CasCompareKernels ranks lowest.
  CasNode* ka = CasDominantKernel(a, x);
  CasNode* kb = CasDominantKernel(b, x);
  const int c = CasCompareKernels(ka, kb, x);
  if (ka != nullptr) CasFreeTree(ka);
  if (kb != nullptr) CasFreeTree(kb);
  return c;
}

// Gives no tie: equal degrees yield −1. The callers therefore test for equal trees first.
int CompareByDegrees(const CasNode* a, const CasNode* b, const CasNode* x) {
  return DegreeInKernel(a, x) > DegreeInKernel(b, x) ? 1 : -1;
}

// The comparison of two-argument a with b.
int CompareBinary(const CasNode* a, const CasNode* b, const CasNode* x) {
  // Derivative and delta nodes rank above everything else; between two of them the general tree
  // order decides.
  if (IsDiffOrDelta(a)) {
    if (IsDiffOrDelta(b)) {
      const int c = CasCompareTrees(a, b);
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return 1;
  }
  if (IsDiffOrDelta(b)) return -1;
  const bool bBinary = b->count == 2;
  const CasNode* a0 = CasArgOf(a, 0);
  const CasNode* a1 = CasArgOf(a, 1);
  // With x in argument 0, a outranks any b that does not have two arguments. Otherwise the
  // dominant kernels of the first arguments decide, then the degrees of the second ones.
  if (CasHoldsVar(a0, x)) {
    if (!bBinary) return 1;
    const int c = CompareDominant(a0, CasArgOf(b, 0), x);
    if (c != 0) return c;
    if (CasTreesEqual(a1, CasArgOf(b, 1))) return 0;
    return CompareByDegrees(a1, CasArgOf(b, 1), x);
  }
  if (!bBinary) {
    // Here x is at most in argument 1, so its kernel stands for a: 2^x against ln(x) compares x
    // with ln(x) and gives −1. A tie goes to a, so 2^ln(x) ranks above ln(x).
    CasNode* k = CasDominantKernel(a1, x);
    const int c = CasCompareKernels(k, b, x);
    if (k != nullptr) CasFreeTree(k);
    return c < 0 ? -1 : 1;
  }
  // x in the first argument outranks x in the second alone.
  if (CasHoldsVar(CasArgOf(b, 0), x)) return -1;
  const int c = CompareDominant(a1, CasArgOf(b, 1), x);
  if (c != 0) return c;
  if (CasTreesEqual(a1, CasArgOf(b, 1))) return 0;
  return CompareByDegrees(a1, CasArgOf(b, 1), x);
}

}  // namespace

// Positive means that a ranks above b. Null is lowest, then leaves, then compound nodes. Neither
// argument is consumed.
int CasCompareKernels(const CasNode* a, const CasNode* b, const CasNode* x) {
  CasDepthGuard guard;
  if (a == nullptr) return b == nullptr ? 0 : -1;
  if (b == nullptr) return 1;
  if (CasCompareTrees(a, b) == 0) return 0;
  if (IsLeaf(a)) return -1;
  if (IsLeaf(b)) return 1;
  if (a->count == 2) return CompareBinary(a, b, x);
  // CompareBinary needs its first argument to have two arguments, so the pair is exchanged and the
  // sign reversed.
  if (b->count == 2) return -CompareBinary(b, a, x);
  const CasNode* a0 = CasArgOf(a, 0);
  const CasNode* b0 = CasArgOf(b, 0);
  if (CasTreesEqual(a0, b0)) {
    if (a->opcode == b->opcode) return 0;
    // For the same argument, ln ranks below the other functions.
    if (a->opcode == kOpLn) return -1;
    if (b->opcode == kOpLn) return 1;
    return 1;
  }
  // With different arguments the inner kernels decide, then the degrees: sin(x^2) and sin(x) share
  // the kernel x, and degree 2 against 1 ranks the first higher. If either argument has no kernel,
  // the result is 0.
  CasNode* ka = CasDominantKernel(a0, x);
  CasNode* kb = CasDominantKernel(b0, x);
  int c = 0;
  if (ka != nullptr && kb != nullptr) {
    c = CasCompareKernels(ka, kb, x);
    if (c == 0) c = CasDegree(a0, ka) > CasDegree(b0, kb) ? 1 : -1;
  }
  if (ka != nullptr) CasFreeTree(ka);
  if (kb != nullptr) CasFreeTree(kb);
  return c;
}

// Returns a copy that the caller frees, or null when e does not depend on x. For x·ln(x)^2 the
// candidates are x and ln(x), and ln(x) wins.
CasNode* CasDominantKernel(const CasNode* e, const CasNode* x) {
  CasDepthGuard guard;
  if (e == nullptr) return nullptr;
  if (IsLeaf(e)) return CasTreesEqual(e, x) ? CasCopyTree(e) : nullptr;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    CasNode* best = nullptr;
    for (uint32_t i = 0; i < e->count; ++i) {
      CasNode* k = CasDominantKernel(CasArgOf(e, i), x);
      if (k == nullptr) continue;
      // Only a strictly higher kernel replaces the best one, so the first of equals is kept.
      if (best == nullptr || CasCompareKernels(k, best, x) > 0) {
        if (best != nullptr) CasFreeTree(best);
        best = k;
      } else {
        CasFreeTree(k);
      }
    }
    return best;
  }
  // An integer power is seen as a power of its base, so that its exponent can serve as a degree in
  // that kernel. A power with any other exponent is a kernel itself.
  if (e->opcode == kOpPower && e->count == 2 && CasArgOf(e, 1)->opcode == kOpInteger)
    return CasDominantKernel(CasArgOf(e, 0), x);
  return CasHoldsVar(e, x) ? CasCopyTree(e) : nullptr;
}

// Integrates the leading term c·k^n by parts: with C the integral of c, it gives C·k^n and leaves
// n·C·k'·k^(n−1) to subtract. For ln(x)^2, C is x, the remainder is −2·ln(x), then 2, and the sum
// is x·ln(x)^2 − 2·x·ln(x) + 2·x. Consumes e; on failure returns 0 and hands back what is left
// through rest.
CasNode* CasIntegrateKernelPolynomial(CasNode* e, const CasNode* k, const CasNode* x, int once, CasNode** rest) {
  CasDepthGuard guard;
  CasBreakCheck();
  auto fail = [&](CasNode* left) {
    *rest = left;
    return CasIntZero();
  };
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), k);
  if (terms->opcode != kOpList || terms->count == 0) {
    CasFreeTree(terms);
    return fail(e);
  }
  CasNode* lead = CasArgOf(terms, 0);
  // The first entry is the leading term, a pair of degree and coefficient. The method counts the
  // degree down, so it must be an integer.
  if (CasArgOf(lead, 0)->opcode != kOpInteger) {
    CasFreeTree(terms);
    return fail(e);
  }
  const int32_t n = CasSmallInt(CasArgOf(lead, 0));
  // Degree 0 means that k has gone, and the general integration takes over.
  if (n == 0) {
    CasFreeTree(terms);
    return CasIntegrateCascade(e, x, rest);
  }
  CasNode* c = CasCopyTree(CasArgOf(lead, 1));
  CasFreeTree(terms);
  CasNode* r = nullptr;
  CasNode* ci = CasIntegrateCascade(CasCopyTree(c), x, &r);
  // The coefficient must integrate completely, with a remainder of exactly 0 and a nonzero result;
  // a partial integral cannot be used for the step by parts.
  const bool complete = r != nullptr && IsZeroInt(r) && ci != nullptr && !IsZeroInt(ci);
  if (r != nullptr) CasFreeTree(r);
  if (!complete || CasIsUnsignedInfinity(ci) || ci->opcode == kOpResultWord || ci->opcode == kOpUndefined) {
    if (ci != nullptr) CasFreeTree(ci);
    CasFreeTree(c);
    return fail(e);
  }
  CasNode* kc = CasDominantKernel(ci, x);
  // By parts helps only if the coefficient's integral ranks below k; otherwise it would bring k
  // back into the remainder.
  const int order = CasCompareKernels(kc, k, x);
  if (kc != nullptr) CasFreeTree(kc);
  CasNode* dk = CasDerivative(CasCopyTree(k), x);
  CasNode* nn = CasNewIntegerFromInt32(n);
  CasNode* result = nullptr;
  if (order < 0) {
    // dk and c are consumed in this branch, unlike in the next one, which works on copies and
    // leaves them to the common cleanup.
    CasNode* lower = CasMul(CasMul(CasCopyTree(nn), CasCopyTree(ci)),
                            CasMul(dk, CasPow(CasCopyTree(k), CasNewIntegerFromInt32(n - 1))));
    CasNode* e2 = CasEvaluateExpanded(
        CasSub(CasSub(CasCopyTree(e), CasMul(c, CasPow(CasCopyTree(k), CasCopyTree(nn)))), lower));
    if (e2->opcode == kOpResultWord) {
      CasFreeTree(ci);
      CasFreeTree(nn);
      CasFreeTree(e);
      return fail(e2);
    }
    // The method ends when the degree in k does not drop.
    if (CasDegree(e2, k) >= n && !CasIsZero(e2)) {
      CasFreeTree(e2);
      CasFreeTree(ci);
      CasFreeTree(nn);
      return fail(e);
    }
    CasNode* head = CasMul(ci, CasPow(CasCopyTree(k), nn));
    CasNode* r2 = nullptr;
    CasNode* tail = CasIntegrateKernelPolynomial(e2, k, x, 0, &r2);
    // An incomplete tail undoes the whole step: the partial results are freed and e goes back
    // unchanged.
    if (!IsZeroInt(r2)) {
      CasFreeTree(head);
      CasFreeTree(tail);
      CasFreeTree(r2);
      return fail(e);
    }
    CasFreeTree(r2);
    CasFreeTree(e);
    *rest = CasIntZero();
    return CasAdd(head, tail);
  }
  // The coefficient's integral is linear in k, say a·k + b, so c contains a·k' and a·k'·k^n
  // integrates to a·k^(n+1)/(n+1). For ln(x)/x, a is 1, nothing remains, and the result is
  // ln(x)^2/2. The recursive call passes once = 1, so this step is not applied twice in
  // succession.
  if (order == 0 && CasDegree(ci, k) < 2 && once == 0) {
    CasNode* ct = CasPolynomialTerms(CasCopyTree(ci), k);
    CasNode* a = nullptr;
    for (uint32_t i = 0; i < ct->count; ++i)
      if (CasIsIntegerEqual(CasArgOf(CasArgOf(ct, i), 0), 1)) a = CasCopyTree(CasArgOf(CasArgOf(ct, i), 1));
    CasFreeTree(ct);
    // a must be free of x, or it could not be taken out of the integral.
    if (a != nullptr && !CasHoldsVar(a, x)) {
      CasNode* e2 = CasEvaluateExpanded(
          CasSub(CasCopyTree(e), CasMul(CasCopyTree(a), CasMul(CasCopyTree(dk), CasPow(CasCopyTree(k), CasCopyTree(nn))))));
      if (CasDegree(e2, k) < n || CasIsZero(e2)) {
        CasNode* r2 = nullptr;
        CasNode* tail = CasIntegrateKernelPolynomial(e2, k, x, 1, &r2);
        if (IsZeroInt(r2)) {
          result = CasAdd(tail, CasMul(CasDiv(CasCopyTree(a), CasAdd(CasCopyTree(nn), CasIntOne())),
                                       CasPow(CasCopyTree(k), CasAdd(CasCopyTree(nn), CasIntOne()))));
        } else {
          CasFreeTree(tail);
        }
        CasFreeTree(r2);
      } else {
        CasFreeTree(e2);
      }
    }
    if (a != nullptr) CasFreeTree(a);
  }
  // Reached when the order is above 0 or after the linear case, successful or not; result tells
  // which.
  CasFreeTree(dk);
  CasFreeTree(nn);
  CasFreeTree(ci);
  CasFreeTree(c);
  if (result == nullptr) return fail(e);
  CasFreeTree(e);
  *rest = CasIntZero();
  return result;
}

// Writes e as a·d + b and, with D the antiderivative of d, returns a·D plus the integral of b −
// a'·D. For e = 2·d + x the factor 2 has derivative 0, so this is x^2/2 + 2·D. Consumes d in every
// case; e is consumed on success and handed back through rest on failure.
CasNode* CasIntegrateLinearInDerivative(CasNode* e, CasNode* d, const CasNode* x, CasNode** rest) {
  auto fail = [&]() {
    CasFreeTree(d);
    *rest = e;
    return CasIntZero();
  };
  if (CasDegree(e, d) != 1) return fail();
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), d);
  CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
  CasNode* b = terms->count > 1 ? CasCopyTree(CasArgOf(CasArgOf(terms, 1), 1)) : CasIntZero();
  CasFreeTree(terms);
  const CasNode* f = CasArgOf(d, 0);
  const CasNode* y = CasArgOf(d, 1);
  CasNode* anti = nullptr;
  // For a derivative in another variable y, f is integrated in x first and the result is then
  // differentiated in y to the same order.
  if (!CasTreesEqual(y, x)) {
    CasNode* r = nullptr;
    CasNode* g = CasIntegrateCascade(CasCopyTree(f), x, &r);
    const bool ok = r != nullptr && IsZeroInt(r);
    if (r != nullptr) CasFreeTree(r);
    if (!ok) {
      CasFreeTree(g);
      CasFreeTree(a);
      CasFreeTree(b);
      return fail();
    }
    anti = CasNewBinary(kOpDiff, g, CasCopyTree(y));
    if (d->count >= 3) CasAppendArg(anti, CasCopyTree(CasArgOf(d, 2)));
    anti = CasEvaluate(anti);
  } else if (d->count == 2) {
    anti = CasCopyTree(f);
  } else if (d->count == 3) {
    // Integrating lowers the order by one, and order 1 leaves f itself.
    CasNode* order = CasEvaluate(CasSub(CasCopyTree(CasArgOf(d, 2)), CasIntOne()));
    if (CasIsZero(order)) {
      CasFreeTree(order);
      anti = CasCopyTree(f);
    } else {
      anti = CasNewBinary(kOpDiff, CasCopyTree(f), CasCopyTree(y));
      CasAppendArg(anti, order);
    }
  } else {
    // With any other number of arguments d is treated as constant in x, which gives d·x.
    anti = CasMul(CasCopyTree(d), CasCopyTree(x));
  }
  CasNode* da = CasDerivative(CasCopyTree(a), x);
  CasNode* r = nullptr;
  CasNode* big = CasIntegrateCascade(CasSub(b, CasMul(da, CasCopyTree(anti))), x, &r);
  // The remaining integral must be complete too, otherwise e is handed back whole.
  const bool ok = r != nullptr && IsZeroInt(r);
  if (r != nullptr) CasFreeTree(r);
  if (!ok) {
    CasFreeTree(big);
    CasFreeTree(anti);
    CasFreeTree(a);
    return fail();
  }
  // d is freed only now because f and y point into it.
  CasFreeTree(d);
  CasFreeTree(e);
  *rest = CasIntZero();
  return CasAdd(big, CasMul(a, anti));
}
