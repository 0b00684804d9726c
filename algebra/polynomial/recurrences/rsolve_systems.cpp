// Coupled systems of two first-order recurrences: the linear reading of a
// right side, the homogeneous system through its eigenvalues (or the second-
// order recurrence each sequence satisfies) and the affine system through
// its fixed point or, when 1 is an eigenvalue, by eliminating b.
#include "algebra/polynomial/recurrences/rsolve_systems.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/recurrences/rsolve_first_order.h"
#include "algebra/polynomial/recurrences/rsolve_internal.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/recurrences/rsolve_second_order.h"

using namespace rsolve;

namespace {

const CasNode* ArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// {aₙ = a, bₙ = b}.
CasNode* Pair(CasNode* a, CasNode* b) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewBinary(kOpEqual, CasSeqTerm(0, 0), a));
  CasAppendArg(list, CasNewBinary(kOpEqual, CasSeqTerm(1, 0), b));
  return CasUpdateConstantFlag(list);
}

// The right side of the equation at i of a list whose left side is v, or
// null (only read).
const CasNode* SideOf(const CasNode* list, const CasNode* v) {
  // The result points into the list, so it is valid only while the list lives and must be copied
  // to be kept. A null or non-list argument gives null.
  if (list == nullptr || list->opcode != kOpList) return nullptr;
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* eq = ArgOf(list, i);
    if (eq->opcode == kOpEqual && eq->count == 2 && CasTreesEqual(ArgOf(eq, 0), v)) return ArgOf(eq, 1);
  }
  return nullptr;
}

// x over its denominator with the numerator expanded.
CasNode* ExpandedOverDenominator(CasNode* x) {
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasSplitFraction(x, &num, &den);
  return CasDiv(CasEvaluateExpanded(num), den);
}

// The right side of the equation in a one-element list, as a tree the caller owns; the list is
// consumed. Anything else, such as the empty list, gives null.
CasNode* RightOf(CasNode* list) {
  CasNode* t = nullptr;
  if (list->opcode == kOpList && list->count == 1) t = Copy(ArgOf(CasFirstArg(list), 1));
  CasFreeTree(list);
  return t;
}

}  // namespace

// Reads the side as alpha·aₙ + beta·bₙ + gamma by dividing terms by aₙ or bₙ and requiring the
// quotient to be free of that name. For 2·aₙ + 3·bₙ + 5 it gives 2, 3, 5 and form 11. On a nonzero
// result the caller owns all three trees; on 0 they are null.
int CasRSolveClassifySystemSide(const CasNode* s, CasNode** alpha, CasNode** beta, CasNode** gamma) {
  Names names;
  *alpha = *beta = *gamma = nullptr;
  if (Has(s, names.n)) return 0;
  if (s->opcode == kOpVariable) {
    if (CasTreesEqual(s, names.an)) {
      *alpha = Int(1);
      *beta = Int(0);
    } else if (CasTreesEqual(s, names.bn)) {
      *alpha = Int(0);
      *beta = Int(1);
    } else {
      return 0;
    }
    *gamma = Int(0);
    return 7;
  }
  if (s->opcode < kOpFraction || s->count < 2) return 0;
  if (s->opcode == kOpProduct) {
    // 3·aₙ leaves 3 and is accepted, 3·bₙ still holds names and goes on to the division by bₙ, and
    // aₙ·bₙ or aₙ² fails both divisions.
    Owned q(DivBy(Copy(s), names.an));
    if (!CasSeqHasName(q.get(), kSeqSetAny)) {
      *alpha = q.release();
      *beta = Int(0);
    } else {
      q.reset(DivBy(Copy(s), names.bn));
      if (CasSeqHasName(q.get(), kSeqSetAny)) return 0;
      *alpha = Int(0);
      *beta = q.release();
    }
    *gamma = Int(0);
    return 7;
  }
  if (s->opcode != kOpSum) return 0;
  // Collected in owners and handed out only after the last term, so that a refusal in the middle
  // frees the partial sums and leaves the outputs null.
  Owned A(Int(0)), B(Int(0)), G(Int(0));
  for (uint32_t i = 0; i < s->count; ++i) {
    CasBreakCheck();
    const CasNode* t = ArgOf(s, i);
    if (Has(t, names.an)) {
      if (Has(t, names.bn)) return 0;
      Owned q(DivBy(Copy(t), names.an));
      if (Has(q.get(), names.an)) return 0;
      A.reset(CasAdd(A.release(), q.release()));
    } else if (Has(t, names.bn)) {
      Owned q(DivBy(Copy(t), names.bn));
      if (Has(q.get(), names.bn)) return 0;
      B.reset(CasAdd(B.release(), q.release()));
    } else {
      G.reset(CasAdd(G.release(), Copy(t)));
    }
  }
  const int form = IsZero(G.get()) ? 7 : 11;
  *alpha = A.release();
  *beta = B.release();
  *gamma = G.release();
  return form;
}

// Works on the matrix with rows (α1, β1) and (α2, β2), split by whether its determinant is 0 and
// whether its eigenvalues coincide. All six trees are consumed.
CasNode* CasRSolveSystemHomogeneous(CasNode* alpha1, CasNode* beta1, CasNode* alpha2, CasNode* beta2, CasNode* a,
                                    CasNode* b, uint32_t startsAtZero) {
  Owned a1(alpha1), b1(beta1), a2(alpha2), b2(beta2), A(a), B(b);
  // The discriminant trace² − 4·det of the characteristic polynomial, written as (α1 − β2)² +
  // 4·β1·α2; it is 0 when the eigenvalues coincide.
  Owned delta(Simplified(CasAdd(CasPow(CasSub(Copy(alpha1), Copy(beta2)), Int(2)),
                                CasMul(CasMul(Int(4), Copy(beta1)), Copy(alpha2)))));
  Owned d(Simplified(CasSub(CasMul(Copy(beta1), Copy(alpha2)), CasMul(Copy(alpha1), Copy(beta2)))));
  if (!IsZero(d.get()) && !IsZero(delta.get())) {
    if (CasTreesEqual(alpha1, beta2) && CasTreesEqual(beta1, alpha2)) {
      // In this symmetric case aₙ + bₙ is multiplied by α1 + β1 per step and aₙ − bₙ by α1 − β1,
      // so no root is needed. With rows (2, 1) and (1, 2), values 1 and 0 and n₀ = 0, aₙ = (3ⁿ +
      // 1)/2, which runs 1, 2, 5.
      Owned plus(CasMul(CasAdd(Copy(a), Copy(b)), CasPow(CasAdd(Copy(alpha1), Copy(beta1)), Steps(startsAtZero))));
      Owned minus(CasMul(CasSub(Copy(a), Copy(b)), CasPow(CasSub(Copy(alpha1), Copy(beta1)), Steps(startsAtZero))));
      CasNode* an = CasDiv(CasAdd(Copy(plus.get()), Copy(minus.get())), Int(2));
      CasNode* bn = CasDiv(CasSub(plus.release(), minus.release()), Int(2));
      return Pair(an, bn);
    }
    CasNode* root = CasPow(Copy(delta.get()), CasDiv(Int(1), Int(2)));
    if (root->opcode == kOpPower) root = CasNewUnary(kOpGrouping, root);
    Owned s(root);
    Owned trace(CasAdd(Copy(alpha1), Copy(beta2)));
    Owned gap(CasSub(Copy(beta2), Copy(alpha1)));
    Owned twoA2(CasMul(Int(2), Copy(alpha2)));
    Owned l1(CasDiv(CasSub(Copy(trace.get()), Copy(s.get())), Int(2)));
    Owned l2(CasDiv(CasAdd(Copy(trace.get()), Copy(s.get())), Int(2)));
    Owned w1(DivBy(CasSub(Copy(gap.get()), Copy(s.get())), twoA2.get()));
    Owned w2(DivBy(CasAdd(Copy(gap.get()), Copy(s.get())), twoA2.get()));
    // Each w is chosen so that aₙ + w·bₙ is multiplied by one eigenvalue per step, l1 = α1 + w1·α2
    // and l2 = α1 + w2·α2; u1 and u2 are the starting values of these two combinations.
    Owned u1(CasAdd(Copy(a), CasMul(Copy(w1.get()), Copy(b))));
    Owned u2(CasAdd(Copy(a), CasMul(Copy(w2.get()), Copy(b))));
    Owned p1(CasPow(Copy(l1.get()), Steps(startsAtZero)));
    Owned p2(CasPow(Copy(l2.get()), Steps(startsAtZero)));
    // Solves aₙ + w1·bₙ = u1·p1 and aₙ + w2·bₙ = u2·p2 for aₙ and, below, bₙ. Both divide by w2 −
    // w1, which equals s/α2, hence the factor α2 and the division by s.
    CasNode* an = CasSub(CasMul(CasMul(Copy(w2.get()), Copy(u1.get())), Copy(p1.get())),
                         CasMul(CasMul(Copy(w1.get()), Copy(u2.get())), Copy(p2.get())));
    an = DivBy(CasMul(Copy(alpha2), an), s.get());
    CasNode* bn = CasSub(CasMul(Copy(u2.get()), Copy(p2.get())), CasMul(Copy(u1.get()), Copy(p1.get())));
    bn = DivBy(CasMul(Copy(alpha2), bn), s.get());
    return Pair(ExpandedOverDenominator(an), ExpandedOverDenominator(bn));
  }
  if (!IsZero(d.get())) {
    Owned tr(Simplified(CasAdd(Copy(alpha1), Copy(beta2))));
    Owned det(Simplified(CasSub(CasMul(Copy(alpha1), Copy(beta2)), CasMul(Copy(beta1), Copy(alpha2)))));
    if (!IsZero(det.get())) {
      // With a double eigenvalue each sequence satisfies xₙ₊₂ − tr·xₙ₊₁ + det·xₙ = 0 by itself, so
      // the solver needs only its values at n₀ and n₀ + 1. Rows (3, 1) and (−1, 1) give tr 4 and
      // det 4; from 1 and 0 the next a is 3, then 4·3 − 4·1 = 8.
      CasNode* next = CasAdd(CasMul(Copy(alpha1), Copy(a)), CasMul(Copy(beta1), Copy(b)));
      CasNode* ra = RightOf(CasRSolveLinearSecond(CasMul(Int(-1), Copy(tr.get())), Copy(det.get()), Int(0), Copy(a),
                                                  next, startsAtZero));
      if (ra == nullptr) return EmptyList();
      Owned an(ra);
      next = CasAdd(CasMul(Copy(alpha2), Copy(a)), CasMul(Copy(beta2), Copy(b)));
      CasNode* rb = RightOf(CasRSolveLinearSecond(CasMul(Int(-1), Copy(tr.get())), Copy(det.get()), Int(0), Copy(b),
                                                  next, startsAtZero));
      if (rb == nullptr) return EmptyList();
      return Pair(an.release(), rb);
    }
    if (!IsZero(tr.get())) {
      Owned ca(Simplified(CasSub(CasAdd(CasMul(Copy(alpha1), Copy(a)), CasMul(Copy(beta1), Copy(b))),
                                 CasMul(Copy(tr.get()), Copy(a)))));
      Owned cb(Simplified(CasSub(CasAdd(CasMul(Copy(alpha2), Copy(a)), CasMul(Copy(beta2), Copy(b))),
                                 CasMul(Copy(tr.get()), Copy(b)))));
      if (!IsZero(ca.get()) || !IsZero(cb.get())) return EmptyList();
      CasNode* ra = RightOf(CasRSolveAffine(Copy(tr.get()), Int(0), A.release(), startsAtZero));
      CasNode* rb = RightOf(CasRSolveAffine(Copy(tr.get()), Int(0), B.release(), startsAtZero));
      if (ra == nullptr || rb == nullptr) {
        if (ra != nullptr) CasFreeTree(ra);
        if (rb != nullptr) CasFreeTree(rb);
        return EmptyList();
      }
      return Pair(ra, rb);
    }
    // Nilpotent: zero from the second term on, so the closed form 0 holds
    // only when both given values are 0.
    if (IsZero(a) && IsZero(b)) return Pair(Int(0), Int(0));
    return EmptyList();
  }
  // A singular matrix: the values must lie on its range, (A, B) ∥ (α1, α2),
  // for the sequence to be the geometric one; otherwise (and for
  // unspecified values, which cannot be checked) no closed form is given.
  if (CasSeqHasName(a, kSeqSetAny) || CasSeqHasName(b, kSeqSetAny) || IsZero(alpha1)) return EmptyList();
  Owned check(Simplified(CasSub(CasMul(Copy(alpha2), Copy(a)), CasMul(Copy(alpha1), Copy(b)))));
  if (!IsZero(check.get())) return EmptyList();
  // Values with α2·A = α1·B are both multiplied by (α1² + β1·α2)/α1 at each step. Rows (1, 2) and
  // (2, 4) with values 1 and 2 give the factor 5, and the next values are 5 and 10.
  Owned g(CasPow(DivBy(CasAdd(CasPow(Copy(alpha1), Int(2)), CasMul(Copy(beta1), Copy(alpha2))), alpha1),
                 Steps(startsAtZero)));
  if (!IsZero(alpha2)) {
    CasNode* bn = CasMul(Copy(b), Copy(g.get()));
    CasNode* an = CasMul(DivBy(CasMul(Copy(alpha1), Copy(b)), alpha2), g.release());
    return Pair(an, bn);
  }
  CasNode* an = CasMul(Copy(a), Copy(g.get()));
  CasNode* bn = CasMul(DivBy(CasMul(Copy(alpha2), Copy(a)), alpha1), g.release());
  return Pair(an, bn);
}

// Unless 1 is an eigenvalue, the constants vanish when values are measured from the fixed point.
// Rows (3, 1) and (1, 3) with constants 3 and 3 have the fixed point (−1, −1); from 0 and 0 at n₀
// = 0 the shifted values 1 and 1 grow as 4ⁿ, so aₙ = bₙ = 4ⁿ − 1.
CasNode* CasRSolveSystemAffine(CasNode* alpha1, CasNode* beta1, CasNode* alpha2, CasNode* beta2, CasNode* gamma1,
                               CasNode* gamma2, CasNode* a, CasNode* b, uint32_t startsAtZero) {
  Owned a1(alpha1), b1(beta1), a2(alpha2), b2(beta2), g1(gamma1), g2(gamma2), A(a), B(b);
  Owned am1(CasSub(Copy(alpha1), Int(1)));
  // The determinant of the matrix minus the identity; it is 0 exactly when 1 is an eigenvalue, and
  // then no unique fixed point exists.
  Owned d(Simplified(CasSub(CasMul(Copy(am1.get()), CasSub(Copy(beta2), Int(1))), CasMul(Copy(beta1), Copy(alpha2)))));
  if (!IsZero(d.get())) {
    // The fixed point (x, y) in the dummy unknowns bₙ and cₙ.
    CasNode* x = CasSeqTerm(1, 0);
    CasNode* y = CasSeqTerm(2, 0);
    CasNode* eq1 = CasAdd(CasAdd(CasMul(Copy(am1.get()), Copy(x)), CasMul(Copy(beta1), Copy(y))), Copy(gamma1));
    CasNode* eq2 = CasAdd(CasAdd(CasMul(Copy(alpha2), Copy(x)), CasMul(CasSub(Copy(beta2), Int(1)), Copy(y))),
                          Copy(gamma2));
    CasNode* equations = CasNewNode(kOpList, 0);
    CasAppendArg(equations, eq1);
    CasAppendArg(equations, eq2);
    CasNode* unknowns = CasNewNode(kOpList, 0);
    CasAppendArg(unknowns, Copy(x));
    CasAppendArg(unknowns, Copy(y));
    int status = kCasLinearSolved;
    Owned point(CasSolveLinearSystem(equations, unknowns, &status));
    Owned X(x), Y(y);
    if (status != kCasLinearSolved || point.get()->opcode != kOpList || point.get()->count != 2) return EmptyList();
    const CasNode* xv = SideOf(point.get(), x);
    const CasNode* yv = SideOf(point.get(), y);
    if (xv == nullptr || yv == nullptr) return EmptyList();
    // Six trees are given up here, so the coefficients and given values must not be read after
    // this call.
    Owned inner(CasRSolveSystemHomogeneous(a1.release(), b1.release(), a2.release(), b2.release(),
                                           CasSub(A.release(), Copy(xv)), CasSub(B.release(), Copy(yv)),
                                           startsAtZero));
    Names names;
    const CasNode* ha = SideOf(inner.get(), names.an);
    const CasNode* hb = SideOf(inner.get(), names.bn);
    if (inner.get()->opcode != kOpList || inner.get()->count != 2 || ha == nullptr || hb == nullptr) {
      return EmptyList();
    }
    return Pair(CasEvaluateExpanded(CasAdd(Copy(ha), Copy(xv))), CasEvaluateExpanded(CasAdd(Copy(hb), Copy(yv))));
  }
  // 1 is an eigenvalue: b eliminated, aₙ₊₂ + P·aₙ₊₁ + Q·aₙ + R = 0. The
  // elimination divides by α1 − 1 and by β1; without them no closed form.
  if (IsZero(am1.get()) || IsZero(beta1)) return EmptyList();
  // Since d is 0, k equals β2 − 1, so P is the negated trace and Q the determinant. Rows (2, 1)
  // and (1, 2) with constants 1 and 0 give k = 1, P = −4, Q = 3, R = 1; from 0 and 0 the a values
  // run 0, 1, 3, and 4·1 − 3·0 − 1 = 3.
  Owned k(DivBy(CasMul(Copy(beta1), Copy(alpha2)), am1.get()));
  CasNode* P = CasMul(Int(-1), CasAdd(CasAdd(Copy(alpha1), Int(1)), Copy(k.get())));
  CasNode* Q = CasAdd(Copy(alpha1), Copy(k.get()));
  CasNode* R = CasSub(CasMul(Copy(k.get()), Copy(gamma1)), CasMul(Copy(beta1), Copy(gamma2)));
  CasNode* next = CasAdd(CasAdd(CasMul(Copy(alpha1), Copy(a)), CasMul(Copy(beta1), Copy(b))), Copy(gamma1));
  CasNode* t = RightOf(CasRSolveLinearSecond(P, Q, R, Copy(a), next, startsAtZero));
  if (t == nullptr) return EmptyList();
  Owned T(CasEvaluateExpanded(t));
  Names names;
  Owned up(CasAdd(Copy(names.n), Int(1)));
  CasNode* shifted = Copy(T.get());
  // n is replaced by bₙ and then bₙ by n + 1, so the n inside n + 1 is not itself a target. This
  // relies on the formula for aₙ holding no bₙ of its own.
  CasSubstituteAndReevaluate(&shifted, names.n, names.bn);
  CasSubstituteAndReevaluate(&shifted, names.bn, up.get());
  CasNode* bn = CasSub(CasSub(shifted, CasMul(Copy(alpha1), Copy(T.get()))), Copy(gamma1));
  bn = CasEvaluateExpanded(DivBy(bn, beta1));
  return Pair(T.release(), bn);
}
