// The closed forms of first-order recurrences (forms 1 to 5, 8 and 9), the
// explicit relations aₙ₊₁ = f(n) and aₙ = f(n), and the rewrites that tidy
// their powers of n.
#include <cstring>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/recurrences/rsolve_first_order.h"
#include "algebra/polynomial/recurrences/rsolve_internal.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/recurrences/rsolve_second_order.h"
#include "algebra/polynomial/solve/solve.h"

using namespace rsolve;

namespace {

// Turns an already classified first-order recurrence into its closed form aₙ = T. The coefficients
// and the initial value a come in as trees that the form methods consume, and startsAtZero says
// whether a belongs to index 0 or index 1. Summation, product and affine methods are the base
// cases; the exponential, linear and fractional linear methods reduce themselves to one of these,
// take the bare T back out with RightSide, and transform it. An empty list is the answer for no
// solution, so a null from RightSide has to be passed on as one. The remaining functions rewrite
// powers of n so that results come out in one consistent shape.
const CasNode* ArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The right side of a method's {aₙ = T} (the list consumed), or null.
CasNode* RightSide(CasNode* list) {
  // Anything but a list of exactly one equation leaves t null. T is copied because it belongs to
  // the list, which is freed on both paths.
  CasNode* t = nullptr;
  if (list->opcode == kOpList && list->count == 1 && CasFirstArg(list)->opcode == kOpEqual) {
    t = Copy(ArgOf(CasFirstArg(list), 1));
  }
  CasFreeTree(list);
  return t;
}

// True when a tree holds the variable named "0".
bool HoldsZeroName(const CasNode* tree) {
  CasNode* zero = CasNewVariable("0");
  bool has = Has(tree, zero);
  CasFreeTree(zero);
  return has;
}

// Σ (sumSign) or Π (productSign) of f(k) for k from the first index to n − 1.
CasNode* IndexOperator(uint8_t op, CasNode* f, uint32_t startsAtZero) {
  // The name is picked while f still holds n, so the substituted index cannot collide with a
  // variable already in f.
  CasNode* k = CasRSolvePickIndexName(f);
  k->flags |= kCasFinal;
  Owned n(CasSeqIndex());
  CasSubstituteAndReevaluate(&f, n.get(), k);
  CasNode* node = CasNewNode(op, 0);
  CasAppendArg(node, f);
  CasAppendArg(node, k);
  CasAppendArg(node, Int(startsAtZero ? 0 : 1));
  CasAppendArg(node, CasSub(CasSeqIndex(), Int(1)));
  CasNode* value = CasEvaluate(node);
  // "0" is the last resort of CasRSolvePickIndexName, taken when its other names all occur in f.
  // If it survives evaluation, the result would show a variable that is no real name, so the call
  // ends in an error instead.
  if (HoldsZeroName(value)) CasRaiseError(kCasErrInsufficientMemory);
  return value;
}

// The first power under e (e itself, its arguments and a product argument's
// factors) whose exponent holds n and whose base has a denominator other
// than 1 (*v gets that denominator).
const CasNode* PowerWithBaseDenominator(const CasNode* e, CasNode** v) {
  // The search goes no deeper than the factors of a product inside a sum. In 3 + 5·(1/2)ⁿ it finds
  // (1/2)ⁿ and sets *v to 2. The returned pointer lies inside e and is valid only as long as e is,
  // while *v belongs to the caller.
  Owned n(CasSeqIndex());
  auto test = [&](const CasNode* x) -> bool {
    if (x->opcode != kOpPower || !Has(ArgOf(x, 1), n.get())) return false;
    CasNode* u = nullptr;
    CasNode* d = nullptr;
    CasSplitFraction(Copy(ArgOf(x, 0)), &u, &d);
    CasFreeTree(u);
    if (IsOne(d)) {
      CasFreeTree(d);
      return false;
    }
    *v = d;
    return true;
  };
  if (test(e)) return e;
  if (e->opcode != kOpSum && e->opcode != kOpProduct) return nullptr;
  for (uint32_t i = 0; i < e->count; ++i) {
    const CasNode* a = ArgOf(e, i);
    if (test(a)) return a;
    if (a->opcode == kOpProduct) {
      for (uint32_t j = 0; j < a->count; ++j) {
        if (test(ArgOf(a, j))) return ArgOf(a, j);
      }
    }
  }
  return nullptr;
}

// The factors of a power-free product term: base^(e − n)·baseⁿ for each
// power whose exponent minus n is free of n.
CasNode* SeparateTerm(CasNode* x, const CasNode* n) {
  // Exponent minus n being free of n means the exponent is n plus a constant: n + 1 qualifies, 2·n
  // does not.
  auto splits = [&](const CasNode* f) {
    if (f->opcode != kOpPower) return false;
    Owned d(CasSub(Copy(ArgOf(f, 1)), Copy(n)));
    return !Has(d.get(), n);
  };
  if (x->opcode == kOpPower && splits(x)) {
    CasNode* c = CasPow(Copy(ArgOf(x, 0)), CasSub(Copy(ArgOf(x, 1)), Copy(n)));
    CasNode* bn = CasPow(Copy(ArgOf(x, 0)), Copy(n));
    CasFreeTree(x);
    // For 2^(n + 1) the constant part c is 2 and the result is 2·2ⁿ; for plain 2ⁿ it is 1 and is
    // dropped.
    return IsOne(c) ? (CasFreeTree(c), bn) : HeldProduct(c, bn);
  }
  if (x->opcode != kOpProduct) return x;
  bool any = false;
  for (uint32_t i = 0; i < x->count && !any; ++i) any = splits(ArgOf(x, i));
  if (!any) return x;
  // The bⁿ factors share the exponent n: one power of the product of
  // their bases (2ⁿ·(3/2)ⁿ is 3ⁿ).
  CasNode* c = Int(1);
  // With 5·2^(n + 1)·(3/2)ⁿ, c gathers 5 and 2 to 10 and base gathers 2 and 3/2 to 3, which gives
  // 10·3ⁿ.
  CasNode* base = Int(1);
  for (uint32_t i = 0; i < x->count; ++i) {
    const CasNode* f = ArgOf(x, i);
    if (splits(f)) {
      c = CasMul(c, CasPow(Copy(ArgOf(f, 0)), CasSub(Copy(ArgOf(f, 1)), Copy(n))));
      base = CasMul(base, Copy(ArgOf(f, 0)));
    } else {
      c = CasMul(c, Copy(f));
    }
  }
  CasFreeTree(x);
  CasNode* powers = CasPow(base, Copy(n));
  if (IsOne(c)) {
    CasFreeTree(c);
    return powers;
  }
  return HeldProduct(c, powers);
}

}  // namespace

// Tries k, x, y, z, then the other letters from a to w, then k0 to k9, and returns the first one
// that q does not hold. The caller owns the returned variable; q is only read.
CasNode* CasRSolvePickIndexName(const CasNode* q) {
  static const char* const kFirst[] = {"k", "x", "y", "z"};
  auto freeName = [&](const char* name) -> CasNode* {
    CasNode* v = CasNewVariable(name);
    if (!Has(q, v)) return v;
    CasFreeTree(v);
    return nullptr;
  };
  for (const char* name : kFirst) {
    if (CasNode* v = freeName(name)) return v;
  }
  for (char c = 'a'; c <= 'w'; ++c) {
    // k was tried above, and n is the sequence index itself, so it must never serve as the running
    // index.
    if (c == 'k' || c == 'n') continue;
    const char name[2] = {c, 0};
    if (CasNode* v = freeName(name)) return v;
  }
  for (char c = '0'; c <= '9'; ++c) {
    const char name[3] = {'k', c, 0};
    if (CasNode* v = freeName(name)) return v;
  }
  return CasNewVariable("0");
}

// Solves aₙ₊₁ = aₙ + q(n) by adding up the increments: aₙ = a + Σ q(k) for k up to n − 1. With q =
// 2·n and a = 5 at index 0 this is 5 + n·(n − 1).
CasNode* CasRSolveSummation(CasNode* q, CasNode* a, uint32_t startsAtZero) {
  CasNode* s = IndexOperator(kOpSumSign, q, startsAtZero);
  return Solution(CasAdd(a, s));
}

// Solves aₙ₊₁ = p(n)·aₙ by multiplying up the factors. With p = n + 1 and a = 1 at index 0 the
// product of k + 1 for k = 0 to n − 1 is n!, which is why the factorials are simplified.
CasNode* CasRSolveTelescopeProduct(CasNode* p, CasNode* a, uint32_t startsAtZero) {
  CasNode* s = IndexOperator(kOpProductSign, p, startsAtZero);
  return Solution(CasMul(a, CasSimplifyFactorials(s)));
}

// Solves aₙ₊₁ = p·aₙ + c around the fixed point f = c/(1 − p): the distance a − f grows by the
// factor p in each step. With p = 2, c = 1 and a = 1 at index 0, f is −1 and the result 2·2ⁿ − 1
// gives 1, 3, 7.
CasNode* CasRSolveAffine(CasNode* p, CasNode* c, CasNode* a, uint32_t startsAtZero) {
  CasNode* m = Steps(startsAtZero);
  // This test has to come before the division by 1 − p below; with p = 1 the sequence is
  // arithmetic and has no such fixed point.
  if (IsOne(p)) {
    CasFreeTree(p);
    return Solution(CasAdd(a, CasMul(c, m)));
  }
  if (IsZero(c)) {
    CasFreeTree(c);
    return Solution(CasMul(a, CasPow(p, m)));
  }
  CasNode* f = CasDiv(c, CasSub(Int(1), Copy(p)));
  CasNode* rest = CasMul(CasSub(a, Copy(f)), CasPow(p, m));
  return Solution(CasAdd(f, rest));
}

// Solves aₙ₊₁ = p·aₙ + e·baseⁿ. Dividing by p^(n + 1) turns it into a plain summation for aₙ/pⁿ
// with increment (e/p)·(base/p)ⁿ, and the final product with pⁿ undoes the scaling. p must not be
// zero; CasRSolveClassifySum does not report this form for a zero p. With p = 2, e = 1, base = 3
// and a = 1 at index 0, the sum gives (3/2)ⁿ and the result is 3ⁿ.
CasNode* CasRSolveAffineExponential(CasNode* p, CasNode* e, CasNode* base, CasNode* a, uint32_t startsAtZero) {
  Owned n(CasSeqIndex());
  if (IsOne(p)) {
    CasFreeTree(p);
    return CasRSolveSummation(CasMul(e, CasPow(base, Copy(n.get()))), a, startsAtZero);
  }
  CasNode* q = CasMul(DivBy(e, p), CasPow(DivBy(base, p), Copy(n.get())));
  // The start value is scaled like the sequence: a/p⁰ is a itself, a/p¹ needs the division.
  CasNode* start = startsAtZero ? a : DivBy(a, p);
  CasNode* t = RightSide(CasRSolveSummation(q, start, startsAtZero));
  if (t == nullptr) {
    CasFreeTree(p);
    return EmptyList();
  }
  return Solution(CasRSolveSeparatePowers(CasMul(t, CasPow(p, Copy(n.get())))));
}

// Solves aₙ₊₁ = p·aₙ + l·n + c as a particular solution plus a multiple of a power of p. With p =
// 2, l = 1, c = 0 and a = 1 at index 0, s is −1, P(n) is −n − 1, the remaining start value is 2,
// and the result is 2·2ⁿ − n − 1.
CasNode* CasRSolveAffineLinear(CasNode* p, CasNode* l, CasNode* c, CasNode* a, uint32_t startsAtZero) {
  Owned n(CasSeqIndex());
  if (IsOne(p)) {
    CasFreeTree(p);
    return CasRSolveSummation(CasAdd(CasMul(l, Copy(n.get())), c), a, startsAtZero);
  }
  Owned s(CasSub(Int(1), Copy(p)));
  // The particular solution P(n) = l·n/s + (c·s − l)/s².
  CasNode* slope = DivBy(Copy(l), s.get());
  CasNode* offset = CasDiv(CasSub(CasMul(c, Copy(s.get())), l), CasPow(Copy(s.get()), Int(2)));
  Owned particular(CasAdd(CasMul(slope, Copy(n.get())), offset));
  Owned n0(Int(startsAtZero ? 0 : 1));
  // Subtracting P at the first index leaves a purely homogeneous recurrence, hence the zero
  // constant passed to CasRSolveAffine.
  CasNode* start = CasSub(a, At(particular.get(), n.get(), n0.get()));
  CasNode* t = RightSide(CasRSolveAffine(p, Int(0), start, startsAtZero));
  if (t == nullptr) return EmptyList();
  return Solution(CasRSolveSeparatePowers(CasAdd(t, particular.release())));
}

// Solves aₙ₊₁ = c·aₙᵏ. After m steps a has the exponent K = kᵐ and c has 1 + k + … + k^(m − 1) =
// (K − 1)/(k − 1), so k must not be 1. With k = 2, c = 3 and a = 1 at index 0 the result 3^(2ⁿ −
// 1) gives 1, 3, 27.
CasNode* CasRSolvePowerMap(CasNode* k, CasNode* c, CasNode* a, uint32_t startsAtZero) {
  if (IsZero(a)) {
    CasFreeTree(k);
    CasFreeTree(c);
    return Solution(a);
  }
  Owned K(CasPow(Copy(k), Steps(startsAtZero)));
  CasNode* exponent = CasDiv(CasSub(Copy(K.get()), Int(1)), CasSub(k, Int(1)));
  return Solution(CasMul(CasPow(a, K.release()), CasPow(c, exponent)));
}

// Solves aₙ₊₁ = (α·aₙ + β)/(γ·aₙ + δ). Special cases are peeled off first: a zero first
// denominator, γ = 0, β = 0 and a zero determinant. What remains is solved through the fixed
// points of the map.
CasNode* CasRSolveMobius(CasNode* alpha, CasNode* beta, CasNode* gamma, CasNode* delta, CasNode* a,
                         uint32_t startsAtZero) {
  Owned al(alpha), be(beta), ga(gamma), de(delta), A(a);
  {
    Owned first(CasAdd(CasMul(Copy(ga.get()), Copy(A.get())), Copy(de.get())));
    // Here the very first step would divide by zero, so there is no sequence to describe.
    if (IsZero(first.get())) return EmptyList();
  }
  if (IsZero(ga.get())) {
    return CasRSolveAffine(DivBy(al.release(), de.get()), DivBy(be.release(), de.get()), A.release(), startsAtZero);
  }
  CasNode* result = nullptr;
  if (!IsZero(be.get())) {
    Owned det(CasSub(CasMul(Copy(al.get()), Copy(de.get())), CasMul(Copy(be.get()), Copy(ga.get()))));
    // With αδ = βγ the fraction is the constant α/γ, so one formula covers the whole sequence only
    // if it starts at that value.
    if (IsZero(det.get())) {
      Owned ratio(DivBy(Copy(al.get()), ga.get()));
      if (!CasTreesEqual(ratio.get(), A.get())) return EmptyList();
      return Solution(A.release());
    }
    Names names;
    // The fixed points: γ·x² + (δ − α)·x − β = 0 in the dummy bₙ.
    CasNode* x = names.bn;
    CasNode* poly = CasAdd(CasMul(Copy(ga.get()), CasPow(Copy(x), Int(2))),
                           CasSub(CasMul(CasSub(Copy(de.get()), Copy(al.get())), Copy(x)), Copy(be.get())));
    Owned roots(Solved(poly, x));
    if (roots.get()->opcode == kOpResultWord) return roots.release();
    if (roots.get()->opcode != kOpList || roots.get()->count < 1 || roots.get()->count > 2) return EmptyList();
    for (uint32_t i = 0; i < roots.get()->count; ++i) {
      const CasNode* eq = ArgOf(roots.get(), i);
      // Each root must have the form bₙ = value with a value free of bₙ, because the code below
      // uses the right sides as the fixed points.
      if (eq->opcode != kOpEqual || !CasTreesEqual(ArgOf(eq, 0), x) || Has(ArgOf(eq, 1), x)) return EmptyList();
    }
    Owned m(Steps(startsAtZero));
    if (roots.get()->count == 2) {
      const CasNode* x2 = ArgOf(ArgOf(roots.get(), 0), 1);
      const CasNode* x1 = ArgOf(ArgOf(roots.get(), 1), 1);
      // A sequence that starts on a fixed point stays there. Returning now also keeps A − x1 from
      // being zero in the quotient below.
      if (CasTreesEqual(A.get(), x1) || CasTreesEqual(A.get(), x2)) return Solution(A.release());
      // The quotient (aₙ − x2)/(aₙ − x1) is multiplied by K in each step, so it equals rho·Kᵐ, and
      // solving for aₙ gives num/den. For (aₙ + 2)/aₙ with a = 1 at index 0, x2 = 2 and x1 = −1,
      // rho and K are both −1/2; at n = 1 the quotient is 1/4 and aₙ is 2.25/0.75 = 3.
      CasNode* rho = CasDiv(CasSub(Copy(A.get()), Copy(x2)), CasSub(Copy(A.get()), Copy(x1)));
      CasNode* K = CasDiv(CasAdd(CasMul(Copy(ga.get()), Copy(x1)), Copy(de.get())),
                          CasAdd(CasMul(Copy(ga.get()), Copy(x2)), Copy(de.get())));
      Owned rk(CasMul(rho, CasPow(K, m.release())));
      CasNode* num = CasSub(Copy(x2), CasMul(Copy(x1), Copy(rk.get())));
      CasNode* den = CasSub(Int(1), rk.release());
      result = CasToCommonDenominator(CasDiv(num, den));
    } else {
      const CasNode* x0 = ArgOf(ArgOf(roots.get(), 0), 1);
      if (CasTreesEqual(A.get(), x0)) return Solution(A.release());
      // With a double fixed point x0 the reciprocal 1/(aₙ − x0) is arithmetic and grows by γ/(γ·x0
      // + δ) per step. For −1/(aₙ + 2) with a = 1 at index 0, x0 is −1, the reciprocal is 1/2 + n,
      // and a₁ is −1 + 2/3 = −1/3.
      CasNode* inv = CasDiv(Int(1), CasSub(Copy(A.get()), Copy(x0)));
      CasNode* step = CasDiv(CasMul(Copy(ga.get()), m.release()),
                             CasAdd(CasMul(Copy(ga.get()), Copy(x0)), Copy(de.get())));
      result = CasAdd(Copy(x0), CasDiv(Int(1), CasToCommonDenominator(CasAdd(inv, step))));
    }
  } else {
    if (IsZero(A.get())) return Solution(A.release());
    if (IsZero(al.get())) return EmptyList();
    // With β = 0 the reciprocals obey the affine recurrence 1/aₙ₊₁ = (δ/α)·(1/aₙ) + γ/α, which is
    // why A and α had to be nonzero. For aₙ/(aₙ + 1) with a = 1 at index 0 the reciprocal is 1 +
    // n.
    CasNode* inner = CasRSolveAffine(DivBy(Copy(de.get()), al.get()), DivBy(Copy(ga.get()), al.get()),
                                     CasDiv(Int(1), A.release()), startsAtZero);
    CasNode* t = RightSide(inner);
    if (t == nullptr) return EmptyList();
    result = CasDiv(Int(1), t);
  }
  // Each pass clears one base denominator, and a result may hold several; four passes are the
  // upper limit.
  for (int i = 0; i < 4; ++i) {
    CasBreakCheck();
    if (!CasRSolveClearBaseDenominators(&result)) break;
  }
  return Solution(result);
}

// Expands the expression and splits the powers term by term, so that 2^(n + 1) + 3 becomes 2·2ⁿ +
// 3. Consumes its argument.
CasNode* CasRSolveSeparatePowers(CasNode* expression) {
  Owned n(CasSeqIndex());
  CasNode* x = CasEvaluateExpanded(expression);
  if (x->opcode != kOpSum) return SeparateTerm(x, n.get());
  CasNode* sum = nullptr;
  for (uint32_t i = 0; i < x->count; ++i) {
    CasBreakCheck();
    CasNode* t = SeparateTerm(Copy(ArgOf(x, i)), n.get());
    sum = sum == nullptr ? t : CasAdd(sum, t);
  }
  CasFreeTree(x);
  return sum == nullptr ? Int(0) : sum;
}

// Multiplies the expression by power = base^E, joining it with an existing power d^F instead of
// merely placing it alongside. Both arguments are consumed. A sum is handled term by term, each
// term with its own copy of the power.
CasNode* CasRSolveMergePower(CasNode* expression, CasNode* power) {
  Owned c(power);
  if (power->opcode != kOpPower) return CasEvaluateExpanded(CasMul(expression, c.release()));
  CasNode* x = CasEvaluateExpanded(expression);
  if (x->opcode == kOpSum) {
    CasNode* sum = nullptr;
    for (uint32_t i = 0; i < x->count; ++i) {
      CasNode* t = CasRSolveMergePower(Copy(ArgOf(x, i)), Copy(power));
      sum = sum == nullptr ? t : CasAdd(sum, t);
    }
    CasFreeTree(x);
    return sum == nullptr ? Int(0) : sum;
  }
  const CasNode* base = ArgOf(power, 0);
  const CasNode* E = ArgOf(power, 1);
  const uint32_t count = x->opcode == kOpProduct ? x->count : 1;
  for (uint32_t i = 0; i < count; ++i) {
    const CasNode* f = x->opcode == kOpProduct ? ArgOf(x, i) : x;
    if (f->opcode != kOpPower) continue;
    const CasNode* d = ArgOf(f, 0);
    const CasNode* F = ArgOf(f, 1);
    Owned diff(CasSub(Copy(E), Copy(F)));
    int sign = IsZero(diff.get()) ? 0 : CasSign(diff.get());
    // Without a known sign of E − F it is unclear which exponent to split, so the next factor is
    // tried; if none fits, the plain product is returned.
    if (sign == 3) continue;
    CasNode* rest = DivBy(Copy(x), f);
    CasNode* dc = CasMul(Copy(d), Copy(base));
    // The bases are joined under the smaller exponent and the surplus stays as a separate power.
    // For (3/2)ⁿ times 2^(n + 1), E − F is 1 and the result is 3ⁿ·2.
    CasNode* merged;
    if (sign == 0) merged = CasMul(rest, CasPow(dc, Copy(F)));
    else if (sign == 1) merged = CasMul(CasMul(rest, CasPow(dc, Copy(F))), CasPow(Copy(base), diff.release()));
    else merged = CasMul(CasMul(rest, CasPow(dc, Copy(E))), CasPow(Copy(d), CasSub(Copy(F), Copy(E))));
    CasFreeTree(x);
    return merged;
  }
  return CasMul(x, c.release());
}

// Multiplies numerator and denominator by the same power, which leaves the value unchanged and
// removes a fractional base. (1 − (1/2)ⁿ)/(1 + (1/2)ⁿ) is multiplied by 2ⁿ and becomes (2ⁿ −
// 1)/(2ⁿ + 1). Returns 1 after a rewrite, and 0 when no such power was found.
int CasRSolveClearBaseDenominators(CasNode** slot) {
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  CasSplitFraction(*slot, &num, &den);
  *slot = nullptr;
  CasNode* v = nullptr;
  const CasNode* found = PowerWithBaseDenominator(num, &v);
  if (found == nullptr) found = PowerWithBaseDenominator(den, &v);
  if (found == nullptr) {
    *slot = CasDiv(num, den);
    return 0;
  }
  // found points into num or den, so its exponent must be copied before the merges below consume
  // those trees.
  Owned factor(CasPow(v, Copy(ArgOf(found, 1))));
  num = CasRSolveMergePower(num, Copy(factor.get()));
  den = CasRSolveMergePower(den, Copy(factor.get()));
  *slot = CasDiv(num, den);
  return 1;
}

CasNode* CasRSolveExplicitFirst(CasNode* r, const CasNode* value, int index, int hasValue, int which, int letter) {
  // The second-order method with one value: the same check at n = index −
  // which, the same shift and relabelling.
  return CasRSolveExplicitSecond(r, value, value, index, hasValue, 0, which, letter);
}
