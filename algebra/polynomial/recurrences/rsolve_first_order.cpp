// The classifiers of first-order right sides aₙ₊₁ = s: sums, products and
// powers read as one of the forms of rsolve_first_order.h, and the split of
// scaled powers (c·aₙ)ᵏ that comes before the classification.
#include "algebra/polynomial/recurrences/rsolve_first_order.h"

#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/recurrences/rsolve_internal.h"

using namespace rsolve;

namespace {

// Recognises which solvable form a first-order right side has and extracts its coefficients as new
// trees owned by the caller. The return value is the form number, and 0 means no match with the
// outputs left null; the outputs follow the parameter order of the matching method in
// rsolve_first_methods.cpp. Sums, products and single powers have separate classifiers, and the
// product classifier relies on CasRSolveSplitLinear for its linear factors. The tests work by
// dividing by aₙ or n and checking whether the quotient still holds that name.
const CasNode* ArgOf(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsVar(const CasNode* x, const CasNode* v) { return x->opcode == kOpVariable && CasTreesEqual(x, v); }

// The power in *slot split when it qualifies; true when rewritten.
bool SplitOne(CasNode** slot, const Names& names) {
  CasNode* x = *slot;
  if (x->opcode != kOpPower || x->count != 2) return false;
  const CasNode* base = ArgOf(x, 0);
  const CasNode* t = nullptr;
  // The base must hold exactly one of aₙ and aₙ₊₁; with both, no single one could be pulled out.
  if (Has(base, names.an) && !Has(base, names.an1)) t = names.an;
  else if (Has(base, names.an1) && !Has(base, names.an)) t = names.an1;
  if (t == nullptr) return false;
  Owned q(DivBy(Copy(base), t));
  // The factor has to be known positive, since (q·t)ᵏ = qᵏ·tᵏ can fail otherwise: with q = t = −1
  // and k = 1/2 the left side is 1 and the right side is −1. (2·aₙ)^(1/2) passes and becomes
  // aₙ^(1/2)·2^(1/2).
  if (Has(q.get(), t) || CasSign(q.get()) != 1 || IsOne(q.get())) return false;
  const CasNode* k = ArgOf(x, 1);
  CasNode* tk = CasPow(Copy(t), Copy(k));
  CasNode* qk = CasPow(q.release(), Copy(k));
  *slot = HeldProduct(tk, qk);
  CasFreeTree(x);
  return true;
}

// Adds t to the accumulator (consumes t).
void Accumulate(CasNode** sum, CasNode* t) { *sum = *sum == nullptr ? t : CasAdd(*sum, t); }


}  // namespace

// Looks at the expression itself and its direct arguments, and rewrites at most one power per
// call.
CasNode* CasRSolveSplitScaledPower(CasNode* expression) {
  Names names;
  if (SplitOne(&expression, names)) return expression;
  if (expression->opcode < kOpFraction || expression->count == 0) return expression;
  CasNode* first = CasFirstArg(expression);
  if (SplitOne(&first, names)) {
    // The first argument is not part of the rest cells, so it is written back through its own
    // setter, while the loop below stores into the cell.
    CasSetFirstArg(expression, first);
    return expression;
  }
  for (CasArgCell* c = CasRestCells(expression); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasCellItem(c);
    if (SplitOne(&item, names)) {
      c->item = CasRefOf(item);
      return expression;
    }
  }
  return expression;
}

// Reads a product as coefficient·bⁿ, adds the coefficient to *e and sets *g to bⁿ if it is still
// null. For 5·3^(n + 2) the exponent offset is 2, the coefficient 5·9 = 45 and *g becomes 3ⁿ. On a
// return of 0 both *e and *g are as they were, so the caller can go on with them.
int CasRSolveMatchExponential(const CasNode* term, CasNode** e, CasNode** g) {
  Names names;
  Owned c(Int(1));
  Owned gTerm(nullptr);
  for (uint32_t i = 0; i < term->count; ++i) {
    const CasNode* f = ArgOf(term, i);
    if (f->opcode != kOpPower) {
      // A factor holding n would make the coefficient depend on n.
      if (Has(f, names.n)) return 0;
      c.reset(CasMul(c.release(), Copy(f)));
      continue;
    }
    const CasNode* base = ArgOf(f, 0);
    const CasNode* ex = ArgOf(f, 1);
    // Every power factor must have its n in the exponent and none in the base.
    if (Has(base, names.n) || !Has(ex, names.n)) return 0;
    Owned d(CasSub(Copy(ex), Copy(names.n)));
    if (Has(d.get(), names.n)) return 0;
    Owned bn(CasPow(Copy(base), Copy(names.n)));
    if (gTerm.get() != nullptr && !CasTreesEqual(gTerm.get(), bn.get())) return 0;
    // All exponential terms of one sum have to share the same bⁿ, because their coefficients are
    // added up in a single *e.
    if (*g != nullptr && !CasTreesEqual(*g, bn.get())) return 0;
    if (gTerm.get() == nullptr) gTerm.reset(bn.release());
    c.reset(CasMul(c.release(), CasPow(Copy(base), d.release())));
  }
  if (gTerm.get() == nullptr) return 0;
  Accumulate(e, c.release());
  if (*g == nullptr) *g = gTerm.release();
  return 1;
}

// Returns 2 when all terms hold aₙ, else 1 for aₙ + q(n), 3 for p·aₙ + c, 4 for p·aₙ + e·bⁿ and 5
// for p·aₙ + l·n + c.
int CasRSolveClassifySum(const CasNode* sum, CasNode** out1, CasNode** out2, CasNode** out3) {
  Names names;
  *out1 = *out2 = *out3 = nullptr;
  const uint32_t count = sum->count;
  // Homogeneous: every term holds aₙ.
  if (count > 0 && Has(ArgOf(sum, 0), names.an)) {
    Owned p(Int(0));
    bool all = true;
    for (uint32_t i = 0; i < count; ++i) {
      CasBreakCheck();
      const CasNode* t = ArgOf(sum, i);
      if (!Has(t, names.an)) {
        all = false;
        break;
      }
      // If aₙ survives the division, the term is not linear in aₙ. With n·aₙ + 2·aₙ the quotients
      // add up to p = n + 2.
      CasNode* q = DivBy(Copy(t), names.an);
      if (Has(q, names.an)) {
        CasFreeTree(q);
        return 0;
      }
      p.reset(CasAdd(p.release(), q));
    }
    if (all) {
      *out1 = p.release();
      return 2;
    }
  }
  // Terms are collected by kind: P the coefficient of aₙ, C the constants, L the coefficient of n,
  // E the coefficient of the shared power G, and R whatever depends on n in another way.
  Owned P(Int(0)), C(Int(0)), L(Int(0)), E(Int(0)), R(Int(0));
  CasNode* gRaw = nullptr;
  Owned G(nullptr);
  for (uint32_t i = 0; i < count; ++i) {
    CasBreakCheck();
    const CasNode* t = ArgOf(sum, i);
    if (Has(t, names.an)) {
      P.reset(CasAdd(P.release(), DivBy(Copy(t), names.an)));
      // Once a term without aₙ is present, the coefficient of aₙ must be constant, as forms 3 to 5
      // assume.
      if (Has(P.get(), names.an) || Has(P.get(), names.n)) return 0;
    } else if (!Has(t, names.n)) {
      C.reset(CasAdd(C.release(), Copy(t)));
    } else if (IsVar(t, names.n)) {
      L.reset(CasAdd(L.release(), Int(1)));
    } else if (t->opcode == kOpProduct) {
      Owned q(DivBy(Copy(t), names.n));
      if (!Has(q.get(), names.n)) {
        L.reset(CasAdd(L.release(), q.release()));
      } else {
        // The matcher updates plain pointers, so E and G give up their trees for the call and take
        // them back afterwards, whether it matched or not.
        CasNode* e = E.release();
        gRaw = G.release();
        if (!CasRSolveMatchExponential(t, &e, &gRaw)) R.reset(CasAdd(R.release(), Copy(t)));
        E.reset(e);
        G.reset(gRaw);
      }
    } else if (t->opcode == kOpPower && !Has(ArgOf(t, 0), names.n) && Has(ArgOf(t, 1), names.n)) {
      Owned d(CasSub(Copy(ArgOf(t, 1)), Copy(names.n)));
      // An exponent such as 2·n is not n plus a constant, so the term goes to the remainder.
      if (Has(d.get(), names.n)) {
        R.reset(CasAdd(R.release(), Copy(t)));
        continue;
      }
      Owned bn(CasPow(Copy(ArgOf(t, 0)), Copy(names.n)));
      if (G.get() != nullptr && !CasTreesEqual(G.get(), bn.get())) return 0;
      E.reset(CasAdd(E.release(), CasPow(Copy(ArgOf(t, 0)), d.release())));
      if (G.get() == nullptr) G.reset(bn.release());
    } else {
      R.reset(CasAdd(R.release(), Copy(t)));
    }
  }
  // With coefficient 1 the recurrence is a pure summation and any function of n will do, so all
  // the collected parts are added together again. aₙ + n² gives q = n² from R alone.
  if (IsOne(P.get())) {
    CasNode* q = CasAdd(C.release(), CasMul(L.release(), Copy(names.n)));
    if (G.get() != nullptr) q = CasAdd(q, CasMul(E.release(), G.release()));
    *out1 = CasAdd(q, R.release());
    return 1;
  }
  // For other coefficients no form covers a remainder, and P = 0 means that the aₙ terms are
  // missing or cancel.
  if (IsZero(P.get()) || !IsZero(R.get())) return 0;
  if (IsZero(E.get())) {
    *out1 = P.release();
    // 2·aₙ + 3·n + 1 gives p = 2, l = 3, c = 1 and form 5; without the n term it would be form 3.
    if (!IsZero(L.get())) {
      *out2 = L.release();
      *out3 = C.release();
      return 5;
    }
    *out2 = C.release();
    return 3;
  }
  // Form 4 has no room for a constant or linear part next to the exponential one. 2·aₙ + 5·3ⁿ
  // gives p = 2, e = 5 and base 3.
  if (!IsZero(C.get()) || !IsZero(L.get()) || G.get() == nullptr || G.get()->opcode != kOpPower) return 0;
  *out1 = P.release();
  *out2 = E.release();
  *out3 = Copy(ArgOf(G.get(), 0));
  return 4;
}

// Writes x as p·aₙ + q. x must hold aₙ: a lone variable is taken to be aₙ without a check. On
// failure both outputs are freed and reset to null.
int CasRSolveSplitLinear(const CasNode* x, CasNode** p, CasNode** q) {
  Names names;
  *p = *q = nullptr;
  if (x->opcode == kOpVariable) {
    *p = Int(1);
    *q = Int(0);
  } else if (x->opcode == kOpProduct) {
    *p = DivBy(Copy(x), names.an);
    *q = Int(0);
  } else if (x->opcode == kOpSum) {
    // The terms with aₙ are gathered and factored before the division, so that r·aₙ + s·aₙ can
    // give p = r + s.
    CasNode* free = Int(0);
    CasNode* held = Int(0);
    for (uint32_t i = 0; i < x->count; ++i) {
      const CasNode* t = ArgOf(x, i);
      if (Has(t, names.an)) held = CasAdd(held, Copy(t));
      else free = CasAdd(free, Copy(t));
    }
    *q = free;
    *p = DivBy(CasFactorPolynomial(held), names.an);
  } else {
    return 0;
  }
  if (Has(*p, names.an)) {
    CasFreeTree(*p);
    CasFreeTree(*q);
    *p = *q = nullptr;
    return 0;
  }
  return 1;
}

// Tries the simplest reading first: a multiple of aₙ (form 2 or 3), then c·aₙᵏ (form 9), then a
// quotient of linear expressions (form 8, or form 3 when the denominator is constant).
int CasRSolveClassifyProduct(const CasNode* product, CasNode** out1, CasNode** out2, CasNode** out3,
                             CasNode** out4) {
  Names names;
  *out1 = *out2 = *out3 = *out4 = nullptr;
  Owned q(DivBy(Copy(product), names.an));
  if (!Has(q.get(), names.an)) {
    bool dependsOnN = Has(q.get(), names.n);
    *out1 = q.release();
    // A factor that depends on n needs the telescoping product; a constant one is the affine case
    // with c = 0.
    if (dependsOnN) return 2;
    *out2 = Int(0);
    return 3;
  }
  if (Has(product, names.n)) return 0;
  // Power map c·aₙᵏ.
  {
    Owned c(Int(1)), k(Int(1));
    bool other = false;
    for (uint32_t i = 0; i < product->count && !other; ++i) {
      const CasNode* f = ArgOf(product, i);
      if (f->opcode == kOpPower && Has(ArgOf(f, 1), names.an)) return 0;
      if (f->opcode == kOpPower && IsVar(ArgOf(f, 0), names.an)) {
        // k still being 1 means that no power of aₙ has been seen yet; a second one ends the
        // classification.
        if (!IsOne(k.get())) return 0;
        k.reset(Copy(ArgOf(f, 1)));
      } else if (Has(f, names.an)) {
        // aₙ occurs here in some other shape, such as aₙ + 1, so the power map is given up and the
        // linear quotient below is tried.
        other = true;
      } else {
        c.reset(CasMul(c.release(), Copy(f)));
      }
    }
    if (!other) {
      *out1 = k.release();
      *out2 = c.release();
      return 9;
    }
  }
  // Fractional linear (α·aₙ + β)/(γ·aₙ + δ).
  Owned alpha(nullptr), beta(nullptr), gamma(nullptr), delta(nullptr), K(Int(1));
  for (uint32_t i = 0; i < product->count; ++i) {
    const CasNode* f = ArgOf(product, i);
    if (f->opcode == kOpPower && Has(ArgOf(f, 1), names.an)) return 0;
    CasNode* p = nullptr;
    CasNode* r = nullptr;
    if (f->opcode == kOpPower && Has(ArgOf(f, 0), names.an)) {
      // A factor with aₙ in its base can only be the denominator, which requires the exponent −1,
      // and only one denominator is accepted.
      if (!CasIsMinusOne(ArgOf(f, 1)) || gamma.get() != nullptr) return 0;
      if (!CasRSolveSplitLinear(ArgOf(f, 0), &p, &r)) return 0;
      gamma.reset(p);
      delta.reset(r);
    } else if (Has(f, names.an)) {
      if (alpha.get() != nullptr) return 0;
      if (!CasRSolveSplitLinear(f, &p, &r)) return 0;
      alpha.reset(p);
      beta.reset(r);
    } else {
      K.reset(CasMul(K.release(), Copy(f)));
    }
  }
  // With no numerator factor holding aₙ the numerator is the constant 1, that is 0·aₙ + 1; a
  // missing denominator is filled in the same way below.
  if (alpha.get() == nullptr) {
    alpha.reset(Int(0));
    beta.reset(Int(1));
  }
  if (gamma.get() == nullptr) {
    gamma.reset(Int(0));
    delta.reset(Int(1));
  }
  // The constant factors multiply only the numerator. 2·(aₙ + 1)·(aₙ + 3)⁻¹ ends with α = 2, β =
  // 2, γ = 1, δ = 3.
  alpha.reset(CasMul(alpha.release(), Copy(K.get())));
  beta.reset(CasMul(beta.release(), Copy(K.get())));
  if (!IsZero(gamma.get())) {
    *out1 = alpha.release();
    *out2 = beta.release();
    *out3 = gamma.release();
    *out4 = delta.release();
    return 8;
  }
  *out1 = DivBy(alpha.release(), delta.get());
  *out2 = DivBy(beta.release(), delta.get());
  return 3;
}

// Handles a right side that is one power. Form 8 here returns only γ and δ, because the numerator
// is 1, meaning α = 0 and β = 1: (2·aₙ + 3)⁻¹ gives γ = 2 and δ = 3. Form 9 returns k with the
// factor c = 1.
int CasRSolveClassifyPower(const CasNode* power, CasNode** out1, CasNode** out2) {
  Names names;
  *out1 = *out2 = nullptr;
  const CasNode* base = ArgOf(power, 0);
  const CasNode* k = ArgOf(power, 1);
  if (Has(power, names.n) || Has(k, names.an)) return 0;
  // The reciprocal is tested first, so 1/aₙ is reported as form 8 with γ = 1 and δ = 0, not as a
  // power map with k = −1.
  if (CasIsMinusOne(k)) {
    Owned gamma(nullptr), delta(Int(0));
    if (IsVar(base, names.an)) {
      gamma.reset(Int(1));
    } else if (base->opcode == kOpProduct) {
      gamma.reset(DivBy(Copy(base), names.an));
    } else if (base->opcode == kOpSum) {
      CasNode* held = Int(0);
      for (uint32_t i = 0; i < base->count; ++i) {
        const CasNode* t = ArgOf(base, i);
        if (Has(t, names.an)) held = CasAdd(held, Copy(t));
        else delta.reset(CasAdd(delta.release(), Copy(t)));
      }
      gamma.reset(DivBy(CasFactorPolynomial(held), names.an));
    } else {
      return 0;
    }
    // A γ that still holds aₙ means the denominator is not linear, as in 1/(aₙ² + 1).
    if (Has(gamma.get(), names.an)) return 0;
    *out1 = gamma.release();
    *out2 = delta.release();
    return 8;
  }
  if (IsVar(base, names.an)) {
    *out1 = Copy(k);
    *out2 = Int(1);
    return 9;
  }
  return 0;
}
