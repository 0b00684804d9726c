// Second-order recurrences: constant-coefficient linear recurrences with
// every case of the characteristic roots, products of powers of the two
// previous terms through logarithms, and relations holding one term only.
#include "algebra/polynomial/recurrences/rsolve_second_order.h"

#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/recurrences/rsolve_internal.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/core/evaluation/substitution.h"

using namespace rsolve;

namespace {

// Classifies the right side of aₙ₊₂ = s and builds closed forms from two consecutive given values.
// Form 6 is the linear relation aₙ₊₂ + P·aₙ₊₁ + Q·aₙ + R = 0, with everything moved to the left,
// and its outputs fit CasRSolveLinearSecond. Form 10 is aₙ₊₂ = c·aₙ₊₁^e1·aₙ^e0, which
// CasRSolveProductSecond turns into the linear case by logarithms. The linear solver picks a
// particular term by the characteristic roots, and the fitting helpers adjust the homogeneous part
// to the values. Relations holding a single term are solved directly and checked against the given
// values.
const CasNode* ArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsVar(const CasNode* x, const CasNode* v) { return x->opcode == kOpVariable && CasTreesEqual(x, v); }

// A square root that is still a power, held in a grouping node so that its
// powers are not expanded.
CasNode* HeldRoot(CasNode* r) {
  if (r->opcode == kOpPower && CasIsOneHalf(ArgOf(r, 1))) return CasNewUnary(kOpGrouping, r);
  return r;
}

// p(n) at n (only read).
CasNode* ValueAt(const CasNode* p, int32_t at) {
  Owned n(CasSeqIndex());
  Owned k(Int(at));
  return At(p, n.get(), k.get());
}

// c₁·r₁ᵐ + c₂·r₂ᵐ (distinct roots) fitted to y1 at n₀ and y2 at n₀ + 1, over
// a common denominator. Consumes everything.
CasNode* TwoRoots(CasNode* r1, CasNode* r2, CasNode* y1, CasNode* y2, uint32_t startsAtZero) {
  Owned R1(r1), R2(r2), Y1(y1), Y2(y2);
  // The constants solve c₁ + c₂ = y1 and c₁·r₁ + c₂·r₂ = y2, so the gap r₁ − r₂ must not be 0.
  // Roots 2 and −1 with y1 = 0, y2 = 3 have gap 3, giving c₁ = 1, c₂ = −1 and the form 2ᵐ − (−1)ᵐ.
  Owned gap(CasSub(Copy(r1), Copy(r2)));
  CasNode* c1 = CasDiv(CasSub(Copy(y2), CasMul(Copy(r2), Copy(y1))), Copy(gap.get()));
  CasNode* c2 = CasDiv(CasSub(CasMul(Copy(r1), Copy(y1)), Copy(y2)), Copy(gap.get()));
  CasNode* sum = CasAdd(CasMul(c1, CasPow(R1.release(), Steps(startsAtZero))),
                        CasMul(c2, CasPow(R2.release(), Steps(startsAtZero))));
  return CasToCommonDenominator(sum);
}

// (c₁ + c₂·m)·rᵐ (a double root) fitted the same way.
CasNode* DoubleRoot(CasNode* r, CasNode* y1, CasNode* y2, uint32_t startsAtZero) {
  Owned R(r), Y1(y1), Y2(y2);
  // At m = 1 the form must give (y1 + c₂)·r = y2, hence c₂ = y2/r − y1. For r = 3, y1 = 1, y2 = 9
  // this is 2, and (1 + 2·m)·3ᵐ gives 1, then 9. The root is −P/2, and it is not 0 because P = 0
  // is handled before the double root.
  CasNode* c2 = CasSub(DivBy(Copy(y2), r), Copy(y1));
  CasNode* lin = CasAdd(Copy(y1), CasMul(c2, Steps(startsAtZero)));
  return CasToCommonDenominator(CasMul(lin, CasPow(R.release(), Steps(startsAtZero))));
}

// The homogeneous part fitted to the values minus the particular term,
// plus the particular term.
CasNode* WithParticular(CasNode* particular, const CasNode* a1, const CasNode* a2, uint32_t startsAtZero,
                        CasNode* (*fit)(CasNode*, CasNode*, CasNode*, CasNode*, uint32_t), CasNode* r1, CasNode* r2) {
  const int32_t n0 = startsAtZero ? 0 : 1;
  CasNode* y1 = CasSub(Copy(a1), ValueAt(particular, n0));
  CasNode* y2 = CasSub(Copy(a2), ValueAt(particular, n0 + 1));
  CasNode* h = fit(r1, r2, y1, y2, startsAtZero);
  // The particular term was only read up to here; it is now either freed or consumed by the sum,
  // so callers must not use it again.
  return IsZero(particular) ? (CasFreeTree(particular), h) : CasAdd(h, particular);
}

// Gives the double root the same signature as TwoRoots, so that WithParticular can call either
// one.
CasNode* FitDouble(CasNode* r, CasNode* unused, CasNode* y1, CasNode* y2, uint32_t startsAtZero) {
  if (unused != nullptr) CasFreeTree(unused);
  return DoubleRoot(r, y1, y2, startsAtZero);
}

}  // namespace

int CasRSolveClassifySecondOrder(const CasNode* s, CasNode** out1, CasNode** out2, CasNode** out3) {
  Names names;
  *out1 = *out2 = *out3 = nullptr;
  // Without aₙ the relation does not reach back two steps, and with n its coefficients are not
  // constant; neither is handled here.
  if (!Has(s, names.an) || Has(s, names.n)) return 0;
  if (IsVar(s, names.an)) {
    *out1 = Int(0);
    *out2 = Int(-1);
    *out3 = Int(0);
    return 6;
  }
  if (s->opcode == kOpProduct && !Has(s, names.an1)) {
    // A term such as aₙ² still holds aₙ after the division and falls through to the factored forms
    // below. For −4·aₙ the quotient is −4, so Q becomes 4.
    Owned c(DivBy(Copy(s), names.an));
    if (!Has(c.get(), names.an)) {
      *out1 = Int(0);
      *out2 = CasMul(Int(-1), c.release());
      *out3 = Int(0);
      return 6;
    }
  }
  bool linear = false;
  if (s->opcode == kOpSum) {
    Owned alpha(Int(0)), beta(Int(0)), gamma(Int(0));
    linear = true;
    for (uint32_t i = 0; i < s->count && linear; ++i) {
      CasBreakCheck();
      const CasNode* t = ArgOf(s, i);
      bool h1 = Has(t, names.an1), h0 = Has(t, names.an);
      if (h1 && h0) {
        linear = false;
      } else if (h1) {
        CasNode* q = DivBy(Copy(t), names.an1);
        if (Has(q, names.an1)) {
          CasFreeTree(q);
          return 0;
        }
        alpha.reset(CasAdd(alpha.release(), q));
      } else if (h0) {
        CasNode* q = DivBy(Copy(t), names.an);
        // A nonlinear aₙ term only ends the linear reading and leaves the factored form to be
        // tried, while a nonlinear term in aₙ₊₁ alone gives up at once.
        if (Has(q, names.an)) {
          CasFreeTree(q);
          linear = false;
        } else {
          beta.reset(CasAdd(beta.release(), q));
        }
      } else {
        gamma.reset(CasAdd(gamma.release(), Copy(t)));
      }
    }
    // The signs flip because the terms move to the left side: s = 3·aₙ₊₁ − 2·aₙ + 5 gives P = −3,
    // Q = 2, R = −5.
    if (linear) {
      *out1 = CasMul(Int(-1), alpha.release());
      *out2 = CasMul(Int(-1), beta.release());
      *out3 = CasMul(Int(-1), gamma.release());
      return 6;
    }
  }
  Owned f(CasFactorPolynomial(Copy(s)));
  const CasNode* F = f.get();
  auto freeOfBoth = [&](const CasNode* x) { return !Has(x, names.an) && !Has(x, names.an1); };
  if (F->opcode == kOpProduct) {
    // Exponents of equal bases add up and the remaining factors multiply into c, so 3·aₙ₊₁²·aₙ
    // gives e1 = 2, e0 = 1, c = 3. A factor that mixes a term with anything else, such as aₙ + 1,
    // makes the whole relation unrecognised.
    Owned e1(Int(0)), e0(Int(0)), c(Int(1));
    for (uint32_t i = 0; i < F->count; ++i) {
      const CasNode* g = ArgOf(F, i);
      if (IsVar(g, names.an)) {
        e0.reset(CasAdd(e0.release(), Int(1)));
      } else if (IsVar(g, names.an1)) {
        e1.reset(CasAdd(e1.release(), Int(1)));
      } else if (g->opcode == kOpPower && freeOfBoth(ArgOf(g, 1)) && IsVar(ArgOf(g, 0), names.an)) {
        e0.reset(CasAdd(e0.release(), Copy(ArgOf(g, 1))));
      } else if (g->opcode == kOpPower && freeOfBoth(ArgOf(g, 1)) && IsVar(ArgOf(g, 0), names.an1)) {
        e1.reset(CasAdd(e1.release(), Copy(ArgOf(g, 1))));
      } else if (freeOfBoth(g)) {
        c.reset(CasMul(c.release(), Copy(g)));
      } else {
        return 0;
      }
    }
    *out1 = e1.release();
    *out2 = e0.release();
    *out3 = c.release();
    return 10;
  }
  if (F->opcode == kOpPower && freeOfBoth(ArgOf(F, 1)) && !Has(ArgOf(F, 0), names.an1)) {
    const CasNode* E = ArgOf(F, 1);
    Owned b(CasFactorPolynomial(Copy(ArgOf(F, 0))));
    if (IsVar(b.get(), names.an)) {
      *out1 = Int(0);
      *out2 = Copy(E);
      *out3 = Int(1);
      return 10;
    }
    if (b.get()->opcode == kOpProduct) {
      Owned d(Int(1));
      for (uint32_t i = 0; i < b.get()->count; ++i) {
        const CasNode* g = ArgOf(b.get(), i);
        if (IsVar(g, names.an)) continue;
        if (Has(g, names.an)) return 0;
        d.reset(CasMul(d.release(), Copy(g)));
      }
      // (d·aₙ)ᴱ is split into dᴱ·aₙᴱ only for a positive d, as the split can fail for other values
      // when E is not an integer. The square root of 4·aₙ gives d = 4, E = 1/2 and so c = 2.
      if (CasSign(d.get()) != 1) return 0;
      *out1 = Int(0);
      *out2 = Copy(E);
      *out3 = CasPow(d.release(), Copy(E));
      return 10;
    }
  }
  return 0;
}

CasNode* CasRSolveLinearSecond(CasNode* p, CasNode* q, CasNode* r, CasNode* a1, CasNode* a2, uint32_t startsAtZero) {
  Owned P(p), Q(q), R(r), A1(a1), A2(a2);
  Owned n(CasSeqIndex());
  // D is a quarter of the discriminant of x² + P·x + Q, so D = 0 means a double root. P + Q = −1
  // means that 1 is a root. Both are simplified first so that the exact tests below can see these
  // values.
  Owned D(Simplified(CasSub(CasDiv(CasPow(Copy(p), Int(2)), Int(4)), Copy(q))));
  Owned S(Simplified(CasAdd(Copy(p), Copy(q))));
  const bool noR = IsZero(r);
  CasNode* result = nullptr;
  if (IsZero(p)) {
    if (CasIsMinusOne(q)) {
      // Roots 1 and −1: u·(−1)ⁿ + (2·(A1 + A2) − 2·R·n + w)/4.
      CasNode* u = CasDiv(CasSub(CasMul(Int(2), CasSub(Copy(a1), Copy(a2))), Copy(r)), Int(4));
      if (!startsAtZero) u = CasMul(Int(-1), u);
      // The choice of w makes −2·R·n + w equal R at the first index for both starts: 0 + R at n =
      // 0, and −2·R + 3·R at n = 1.
      CasNode* w = startsAtZero ? Copy(r) : CasMul(Int(3), Copy(r));
      CasNode* alternating = CasNewUnary(kOpGrouping, CasPow(Int(-1), Copy(n.get())));
      CasNode* rest = CasAdd(CasSub(CasMul(Int(2), CasAdd(Copy(a1), Copy(a2))), CasMul(CasMul(Int(2), Copy(r)), Copy(n.get()))), w);
      result = CasAdd(CasMul(u, alternating), CasDiv(rest, Int(4)));
    } else {
      CasNode* root = CasPow(CasMul(Int(-1), Copy(q)), CasDiv(Int(1), Int(2)));
      // The constant −R/(Q + 1) solves the relation, and Q = −1 was taken out above because it
      // would divide by 0. With Q = −4 and R = 3 the constant is 1, and indeed 1 = 4·1 − 3.
      CasNode* particular = noR ? Int(0) : CasDiv(CasMul(Int(-1), Copy(r)), CasAdd(Copy(q), Int(1)));
      CasNode* negRoot = CasMul(Int(-1), Copy(root));
      result = WithParticular(particular, a1, a2, startsAtZero, TwoRoots, root, negRoot);
    }
  } else if (IsZero(D.get())) {
    // With P = −2 constants and multiples of n already solve the homogeneous relation, so R needs
    // an n² term. For R = −2 and the values 0 and 1 from n = 0, both c₁ and c₀ are 0 and the
    // result is n².
    if (IsZero(Owned(CasAdd(Copy(p), Int(2))).get())) {
      // Double root 1: −R·n²/2 + c₁·n + c₀.
      CasNode* c1;
      CasNode* c0;
      if (startsAtZero) {
        c1 = CasAdd(CasSub(Copy(a2), Copy(a1)), CasDiv(Copy(r), Int(2)));
        c0 = Copy(a1);
      } else {
        c1 = CasAdd(CasSub(Copy(a2), Copy(a1)), CasDiv(CasMul(Int(3), Copy(r)), Int(2)));
        c0 = CasSub(CasSub(CasMul(Int(2), Copy(a1)), Copy(a2)), Copy(r));
      }
      CasNode* quad = CasDiv(CasMul(CasMul(Int(-1), Copy(r)), CasPow(Copy(n.get()), Int(2))), Int(2));
      result = CasToCommonDenominator(CasAdd(CasAdd(quad, CasMul(c1, Copy(n.get()))), c0));
    } else {
      CasNode* root = HeldRoot(CasDiv(Copy(p), Int(-2)));
      // This is −R/(1 + P + Q) with Q = P²/4 put in; P = −2, which would make it divide by 0, has
      // its own branch above.
      CasNode* particular =
          noR ? Int(0) : CasDiv(CasMul(Int(-4), Copy(r)), CasPow(CasAdd(Copy(p), Int(2)), Int(2)));
      result = WithParticular(particular, a1, a2, startsAtZero, FitDouble, root, nullptr);
    }
  } else if (CasIsMinusOne(S.get())) {
    // Roots 1 and −(P + 1).
    CasNode* other = CasMul(Int(-1), CasAdd(Copy(p), Int(1)));
    // As 1 is a root, a constant cannot absorb R and a multiple of n is used. P = −3, Q = 2, R = 1
    // gives the term n. P + 2 is not 0 here, since P = −2 with Q = 1 is a double root.
    CasNode* particular =
        noR ? Int(0) : CasDiv(CasMul(CasMul(Int(-1), Copy(r)), Copy(n.get())), CasAdd(Copy(p), Int(2)));
    result = WithParticular(particular, a1, a2, startsAtZero, TwoRoots, Int(1), other);
  } else {
    CasNode* disc = CasSub(CasPow(Copy(p), Int(2)), CasMul(Int(4), Copy(q)));
    Owned s(HeldRoot(CasPow(Simplified(disc), CasDiv(Int(1), Int(2)))));
    CasNode* r1 = CasDiv(CasAdd(CasMul(Int(-1), Copy(p)), Copy(s.get())), Int(2));
    CasNode* r2 = CasDiv(CasSub(CasMul(Int(-1), Copy(p)), Copy(s.get())), Int(2));
    // 1 + P + Q is not 0 here, because the branch for the root 1 has already taken that case.
    CasNode* particular = noR ? Int(0) : CasDiv(CasMul(Int(-1), Copy(r)), CasAdd(CasAdd(Int(1), Copy(p)), Copy(q)));
    result = WithParticular(particular, a1, a2, startsAtZero, TwoRoots, r1, r2);
  }
  return Solution(result);
}

CasNode* CasRSolveProductSecond(CasNode* e1, CasNode* e0, CasNode* c, CasNode* a1, CasNode* a2,
                                uint32_t startsAtZero) {
  Owned E1(e1), E0(e0), C(c), A1(a1), A2(a2);
  const bool zero1 = IsZero(a1), zero2 = IsZero(a2);
  if (!zero1 && !zero2) {
    // Complex mode covers the whole block, since the logarithm of a negative c or given value is
    // not real.
    CasComplexModeScope complex(1);
    CasNode* lnc = CasApplyUnary(kOpLn, C.release());
    // With bₙ = ln aₙ the relation reads bₙ₊₂ = e1·bₙ₊₁ + e0·bₙ + ln c, so P = −e1, Q = −e0 and R
    // = −ln c. The given values become logarithms too, and the closed form t turns back into eᵗ.
    CasNode* inner = CasRSolveLinearSecond(CasMul(Int(-1), E1.release()), CasMul(Int(-1), E0.release()),
                                           CasMul(Int(-1), lnc), CasApplyUnary(kOpLn, A1.release()),
                                           CasApplyUnary(kOpLn, A2.release()), startsAtZero);
    if (IsEmptyList(inner) || inner->opcode != kOpList || inner->count != 1) return inner;
    CasNode* t = CasEvaluateExpanded(Copy(ArgOf(CasFirstArg(inner), 1)));
    CasFreeTree(inner);
    return Solution(CasPow(CasEuler(), t));
  }
  // A zero value: the sequence is 0 from there on only when both given
  // values are 0 and the exponents are positive (0⁰ and 1/0 stay unsolved).
  (void)startsAtZero;
  // e0 must be strictly positive, while e1 may be 0, because aₙ₊₁ is then absent from the product.
  const bool positive0 = CasSign(E0.get()) == 1;
  const bool positive1 = IsZero(E1.get()) || CasSign(E1.get()) == 1;
  if (zero1 && zero2 && positive0 && positive1) return Solution(Int(0));
  return EmptyList();
}

int CasRSolveCheckTwoValues(const CasNode* r, const CasNode* a1, const CasNode* a2, uint32_t startsAtZero) {
  Names names;
  const int32_t n0 = startsAtZero ? 0 : 1;
  // A relation without aₙ links aₙ₊₁ and aₙ₊₂, so it meets the two given values one index earlier.
  // For aₙ₊₂ − 2·aₙ₊₁ with values 3 and 6 from n = 1, n is set to 0 and 6 − 2·3 = 0 confirms them.
  // A difference not reduced to exactly 0 counts as disagreement.
  const bool caseOne = Has(r, names.an);
  Owned at(Int(caseOne ? n0 : n0 - 1));
  CasNode* x = At(r, names.n, at.get());
  CasSubstituteAndReevaluate(&x, caseOne ? names.an : names.an1, a1);
  CasSubstituteAndReevaluate(&x, caseOne ? names.an1 : names.an2, a2);
  Owned check(CasSimplifyLight(x));
  return IsZero(check.get()) ? 1 : 0;
}

CasNode* CasRSolveExplicitSecond(CasNode* r, const CasNode* a1, const CasNode* a2, int lowIndex, int hasValue1,
                                 int hasValue2, int which, int letter) {
  Names names;
  const CasNode* t = which == 0 ? names.an : which == 1 ? names.an1 : names.an2;
  CasNode* f = nullptr;
  if (CasNode* word = OneSolution(Solved(r, t), t, &f)) return word;
  Owned rhs(f);
  if (hasValue1) {
    // The right side describes the term at n + which, so the value at lowIndex belongs to n =
    // lowIndex − which: for aₙ₊₁ and lowIndex 1 the check uses n = 0. It must run before the shift
    // below changes the meaning of n.
    Owned at(Int(lowIndex - which));
    Owned check(At(rhs.get(), names.n, at.get()));
    if (!CasTreesEqual(check.get(), a1)) return CasNewResultWord(kCasErrDomain);
  }
  if (hasValue2) {
    Owned at(Int(lowIndex + 1 - which));
    Owned check(At(rhs.get(), names.n, at.get()));
    if (!CasTreesEqual(check.get(), a2)) return CasNewResultWord(kCasErrDomain);
  }
  CasNode* closed = rhs.release();
  // aₙ₊₂ = n² has to be answered as aₙ = (n − 2)², so n moves down by the shift of the solved
  // term.
  if (which > 0) closed = ShiftDown(closed, which);
  CasNode* list = Solution(closed);
  // Solution writes aₙ, so the caller's letter is put back only once the list is complete.
  if (letter == 1) CasSeqRelabel(&list, kSeqSwapAB);
  if (letter == 2) CasSeqRelabel(&list, kSeqSwapAC);
  return list;
}
