// Factorisation over the radicals: the quadratic formula, binomials through
// roots of unity and of −1, and square roots with squared factors out.
#include "algebra/polynomial/factor/radical_factoring.h"

#include <numeric>
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/factor/binomial_factoring.h"
#include "algebra/polynomial/factor/factor_radicals.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

CasNode* I(int32_t v) { return CasNewIntegerFromInt32(v); }

// One term as a two-element list, degree first and coefficient second. The coefficient becomes
// part of the new node, so a caller that still needs it passes a copy.
CasNode* Pair(int32_t degree, CasNode* coefficient) {
  CasNode* p = CasNewNode(kOpList, 0);
  CasAppendArg(p, I(degree));
  CasAppendArg(p, coefficient);
  return p;
}

// The term list q·x + p (the zero constant left out).
CasNode* Linear(CasNode* q, CasNode* p) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, Pair(1, q));
  // Term lists hold no zero coefficients: the callers below count the pairs to tell a monomial
  // from a binomial.
  if (CasIsZero(p))
    CasFreeTree(p);
  else
    CasAppendArg(list, Pair(0, p));
  return list;
}

// A factor free of the variable, as a term list with the single degree 0.
CasNode* Constant(CasNode* a) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, Pair(0, a));
  return list;
}

// The coefficient as a new tree, zero when the degree is absent, so that the caller can free the
// term list and still use the result.
CasNode* Coefficient(const CasNode* terms, int32_t degree) {
  CasNode* c = CasPolyCoefficient(terms, degree);
  return c ? Copy(c) : CasIntZero();
}

// −1 stands for a degree that is not an integer node.
int32_t PairDegree(const CasNode* pair) {
  const CasNode* d = CasFirstArg(pair);
  return d->opcode == kOpInteger ? BigIntToInt32(CasIntegerValue(d)) : -1;
}

// The factors (term lists with any coefficients, consumed) with every
// degree multiplied by k: factors of the quadratic in x^k.
CasNode* ScaleFactorDegrees(CasNode* factors, int32_t k) {
  CasNode* out = CasNewNode(kOpList, 0);
  // The children still belong to the old list, so coefficients are copied before it is freed. With
  // k = 2 the factor y − 4 becomes x^2 − 4; the constant keeps degree 0.
  for (const CasNode* f : CasArgVector(factors)) {
    CasNode* scaled = CasNewNode(kOpList, 0);
    for (CasNode* p : CasArgVector(f)) CasAppendArg(scaled, Pair(PairDegree(p) * k, Copy(CasGetArg(p, 1))));
    CasAppendArg(out, scaled);
  }
  CasFreeTree(factors);
  return out;
}

// The square root in the mode: a power 1/2 in mode 0, squared factors out
// otherwise.
CasNode* Root(CasNode* e, uint32_t mode) { return mode == 0 ? CasPow(e, CasHalf()) : CasSqrtExtract(e); }

int HoldsVariable(const CasNode* e) { return CasTreeHasOpcode(e, kOpVariable) || CasTreeHasOpcode(e, kOpConstn); }

CasNode* ListOf(CasNode* item) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, item);
  return list;
}

}  // namespace

// Splits a·x^2 + c as a difference of squares, consuming a and c. With q = √a and p = √(−c) the
// factors are q·x + p and q·x − p: 4x^2 − 9 gives 2x + 3 and 2x − 3.
CasNode* CasFactorQuadraticNoLinear(CasNode* a, CasNode* c, uint32_t mode) {
  CasNode* list = CasNewNode(kOpList, 0);
  // A leading minus in a is moved out of the root: with q = √(−a) and p = √c the factors are q·x +
  // p and −q·x + p. For −4x^2 + 9 that is (2x + 3)(−2x + 3).
  if (CasHasNegativeLead(a)) {
    CasNode* p = Root(c, mode);
    CasNode* q = Root(CasMul(CasIntMinusOne(), a), mode);
    CasAppendArg(list, Linear(Copy(q), Copy(p)));
    CasAppendArg(list, Linear(CasMul(CasIntMinusOne(), q), p));
    return list;
  }
  if (mode == 2 && (HoldsVariable(a) || HoldsVariable(c)) && CasIsPositive(c)) {
    c = CasDiv(c, a);
    a = CasIntOne();
  }
  CasNode* p = Root(CasMul(CasIntMinusOne(), c), mode);
  CasNode* q = Root(a, mode);
  CasAppendArg(list, Linear(Copy(q), Copy(p)));
  CasAppendArg(list, Linear(q, CasMul(CasIntMinusOne(), p)));
  return list;
}

// Solves by the discriminant. For 2x^2 − 3x + 1: d = 9 − 8 = 1, r = 1, h = 1/4, u1 = (−3 − 1)/4 =
// −1 and u2 = (−3 + 1)/4 = −1/2, so the list holds 2, x − 1 and x − 1/2. The u are the negated
// roots, which is why they are added to x.
CasNode* CasFactorQuadratic(CasNode* terms, uint32_t mode) {
  CasNode* a = Coefficient(terms, 2);
  CasNode* b = Coefficient(terms, 1);
  CasNode* c = Coefficient(terms, 0);
  CasFreeTree(terms);
  // Without a linear term no discriminant is needed, and the coefficients' own roots can go into
  // the factors.
  if (CasIsZero(b)) {
    CasFreeTree(b);
    if (mode == 2 && HoldsVariable(a) && HoldsVariable(c)) {
      c = CasCombine(CasDiv(c, a));
      a = CasIntOne();
    }
    return CasFactorQuadraticNoLinear(a, c, mode);
  }
  CasNode* d = CasEvaluateExpanded(CasSub(CasPow(Copy(b), I(2)), CasMul(I(4), CasMul(Copy(a), Copy(c)))));
  CasNode* r = Root(d, mode);
  CasNode* h = CasDiv(CasHalf(), Copy(a));
  CasNode* u1 = CasMul(CasSub(Copy(b), Copy(r)), Copy(h));
  // The last use of b, r and h, which are consumed here; the line above had to work on copies.
  // Only a and c are still owned after it.
  CasNode* u2 = CasMul(CasAdd(b, r), h);
  if (HoldsVariable(a) && HoldsVariable(c)) {
    u1 = CasCombine(u1);
    u2 = CasCombine(u2);
  }
  CasFreeTree(c);
  CasNode* list = CasNewNode(kOpList, 0);
  // The two linear factors are monic, so the leading coefficient goes in as a factor of its own
  // unless it is 1.
  if (!CasIsOne(a))
    CasAppendArg(list, Constant(a));
  else
    CasFreeTree(a);
  CasAppendArg(list, Linear(CasIntOne(), u1));
  CasAppendArg(list, Linear(CasIntOne(), u2));
  return list;
}

// The solutions w of w^n = −1. In the real case that is −1 for odd n and an empty list for even n.
CasNode* CasRootsOfMinusOne(int32_t n, uint32_t realOnly) {
  CasNode* list = CasNewNode(kOpList, 0);
  if (realOnly) {
    if (n % 2 != 0) CasAppendArg(list, CasIntMinusOne());
    return list;
  }
  // The angles are the odd multiples of π/n: for n = 2 they are π/2 and 3π/2, which give ⅈ and −ⅈ.
  for (int32_t k = 0; k < n; ++k) {
    CasNode* angle = CasMul(CasDiv(I(2 * k + 1), I(n)), CasPi());
    CasNode* cosine = CasApplyUnary(kOpCos, Copy(angle));
    CasNode* w = CasAdd(cosine, CasMul(CasImaginaryUnit(), CasApplyUnary(kOpSin, angle)));
    CasAppendArg(list, w);
  }
  return list;
}

// Factors a·x^n + b through x^n = c with c = −b/a: each n-th root w of 1 or −1 gives the factor x
// − w·r, where r is the n-th root of |c| for a numeric c. The leading term must be the first pair.
// Example with realOnly: x^3 + 8 has c = −8, so w = −1, r = 2 and the factor is x + 2.
CasNode* CasFactorBinomialLinear(CasNode* terms, uint32_t realOnly) {
  const CasNode* first = CasFirstArg(terms);
  const int32_t n = PairDegree(first);
  CasNode* a = Copy(CasGetArg(const_cast<CasNode*>(first), 1));
  CasNode* b = Coefficient(terms, 0);
  CasFreeTree(terms);
  CasNode* c = CasEvaluateExpanded(CasMul(CasIntMinusOne(), CasDiv(b, Copy(a))));
  CasNode* roots = nullptr;
  if (CasHasNegativeLead(c)) {
    // A leading minus does not settle the sign of a value that holds a variable, so c keeps it and
    // the single root 1 leaves the factor x − c^(1/n).
    if (realOnly && HoldsVariable(c)) {
      roots = ListOf(CasIntOne());
    } else {
      // The minus moves from c into the roots of −1, so that the radical below is taken of the
      // negated value.
      c = CasEvaluateExpanded(CasMul(CasIntMinusOne(), c));
      roots = CasRootsOfMinusOne(n, realOnly);
    }
  } else {
    BigInt* big = BigIntFromInt32(n);
    roots = CasRootsOfUnity(big, realOnly);
    BigIntFree(big);
  }
  CasNode* r = CasPow(c, CasDiv(CasIntOne(), I(n)));
  CasNode* list = CasNewNode(kOpList, 0);
  for (CasNode* w : CasArgVector(roots)) CasAppendArg(list, Linear(CasIntOne(), CasMul(CasIntMinusOne(), CasMul(Copy(w), Copy(r)))));
  CasFreeTree(roots);
  CasFreeTree(r);
  if (!CasIsOne(a))
    CasAppendArg(list, Constant(a));
  else
    CasFreeTree(a);
  return list;
}

// Chooses the method by the shape of the term list and answers a list of term lists; whatever fits
// no method comes back whole as the only factor. Terms are expected in descending degree, as the
// second pair of a binomial is read as its lowest.
CasNode* CasFactorTermsOverRadicals(CasNode* terms, const CasNode* x, uint32_t mode) {
  CasDepthGuard guard;
  if (terms->opcode != kOpList || !CasTermsHaveNaturalDegrees(terms)) return ListOf(terms);
  if (CasTermsDegree(terms) == 2) return CasFactorQuadratic(terms, mode);
  if (terms->count == 2) {
    const int32_t low = PairDegree(CasGetArg(terms, 1));
    CasNode* xPower = nullptr;
    // The common power of x is split off first, leaving a binomial with a constant term. x^5 −
    // 4x^3 has low = 3: x^2 − 4 goes to the quadratic and x^3 is appended at the end.
    if (low > 0) {
      CasNode* reduced = CasNewNode(kOpList, 0);
      for (CasNode* p : CasArgVector(terms)) CasAppendArg(reduced, Pair(PairDegree(p) - low, Copy(CasGetArg(p, 1))));
      CasFreeTree(terms);
      terms = reduced;
      CasNode* xp = CasNewNode(kOpList, 0);
      CasAppendArg(xp, Pair(low, CasIntOne()));
      xPower = xp;
    }
    CasNode* result = nullptr;
    if (CasTermsDegree(terms) == 2)
      result = CasFactorQuadratic(terms, mode);
    else if (CasTermsDegree(terms) == 1)
      result = ListOf(terms);
    else
      result = CasFactorBinomialLinear(terms, mode == 2);
    if (xPower) CasAppendArg(result, xPower);
    return result;
  }
  if (terms->count == 3) {
    // The gcd of the degrees, read from any coefficients (not only integers).
    int32_t k = 0;
    // Starting from 0 works because gcd(0, d) = d, and a constant term of degree 0 leaves k
    // unchanged.
    for (const CasNode* p : CasArgVector(terms)) k = std::gcd(k, PairDegree(p));
    // Three distinct multiples of k up to 2k can only be 2k, k and 0, so this is a quadratic in
    // x^k. x^4 − 5x^2 + 4 has k = 2 and becomes y^2 − 5y + 4, then x^2 − 4 and x^2 − 1, which the
    // recursion splits further. x^6 + x^4 + x^2 has k = 2 but degree 6, and stays whole.
    if (k >= 2 && CasTermsDegree(terms) == 2 * k) {
      CasNode* reduced = CasNewNode(kOpList, 0);
      for (CasNode* p : CasArgVector(terms)) CasAppendArg(reduced, Pair(PairDegree(p) / k, Copy(CasGetArg(p, 1))));
      CasFreeTree(terms);
      CasNode* factors = ScaleFactorDegrees(CasFactorQuadratic(reduced, mode), k);
      CasNode* result = CasNewNode(kOpList, 0);
      for (CasNode* f : CasArgVector(factors)) {
        if (CasTermsDegree(f) == 0) {
          CasAppendArg(result, Copy(f));
          continue;
        }
        // Each factor here has degree k, half that of the input, so the recursion ends.
        CasNode* sub = CasFactorTermsOverRadicals(Copy(f), x, mode);
        for (CasNode* g : CasArgVector(sub)) CasAppendArg(result, Copy(g));
        CasFreeTree(sub);
      }
      CasFreeTree(factors);
      return result;
    }
  }
  return ListOf(terms);
}

CasNode* CasFactorOverRadicals(CasNode* expression, const CasNode* x, uint32_t mode) {
  CasDepthGuard guard;
  if (expression->opcode == kOpPower) {
    // The exponent is copied first, because taking the base out changes the power node's
    // arguments.
    CasNode* exponent = Copy(CasGetArg(expression, 1));
    CasNode* base = CasPopFirstArg(expression);
    CasFreeTree(expression);
    return CasPow(CasFactorOverRadicals(base, x, mode), exponent);
  }
  CasNode* list = CasFactorTermsOverRadicals(CasPolynomialTermsNoExpand(expression, x), x, mode);
  return CasFactorTermListBinomials(list, Copy(x));
}

// Each factor of a product is treated on its own; they are never multiplied together first.
CasNode* CasFactorProductOverRadicals(CasNode* expression, const CasNode* x, uint32_t mode) {
  std::vector<CasNode*> factors;
  if (expression->opcode == kOpProduct) {
    for (CasNode* f : CasArgVector(expression)) factors.push_back(Copy(f));
    CasFreeTree(expression);
  } else {
    factors.push_back(expression);
  }
  if (factors.size() == 1) return CasFactorOverRadicals(factors[0], x, mode);
  CasNode* product = CasNewNode(kOpProduct, 0);
  for (CasNode* f : factors) CasAppendArg(product, CasFactorOverRadicals(f, x, mode));
  // A factor may itself have become a product, so nested products are merged into one level.
  return CasFlattenSameOpcode(product);
}

// Collects the factors of all parts in one flat list of term lists instead of building an
// expression.
CasNode* CasFactorProductOverRadicalsTerms(CasNode* expression, const CasNode* x, uint32_t mode) {
  std::vector<CasNode*> factors;
  if (expression->opcode == kOpProduct) {
    for (CasNode* f : CasArgVector(expression)) factors.push_back(Copy(f));
    CasFreeTree(expression);
  } else {
    factors.push_back(expression);
  }
  CasNode* result = CasNewNode(kOpList, 0);
  for (CasNode* f : factors) {
    // Integer exponents are dropped, nested ones too, so multiplicity is not recorded: (x^2 − 4)^3
    // contributes x + 2 and x − 2 once each.
    while (f->opcode == kOpPower && CasGetArg(f, 1)->opcode == kOpInteger) {
      CasNode* base = CasPopFirstArg(f);
      CasFreeTree(f);
      f = base;
    }
    CasNode* list = CasFactorTermsOverRadicals(CasPolynomialTermsNoExpand(f, x), x, mode);
    for (CasNode* t : CasArgVector(list)) CasAppendArg(result, Copy(t));
    CasFreeTree(list);
  }
  return result;
}

CasNode* CasSqrtPower(CasNode* power) {
  CasNode* exponent = CasGetArg(power, 1);
  // The lowest bit of the magnitude decides parity whatever the sign: exponent 6 becomes 3, and −4
  // becomes −2. The halved power carries no absolute value.
  if (exponent->opcode == kOpInteger && (BigIntMag(CasIntegerValue(exponent))[0] & 1) == 0) {
    CasNode* half = CasDiv(Copy(exponent), I(2));
    CasNode* base = CasPopFirstArg(power);
    CasFreeTree(power);
    return CasPow(base, half);
  }
  return CasPow(power, CasHalf());
}

// Sorts the factors of a product into those outside and those left under one root. With y known to
// be positive, 3·y^4 gives y^2·√3. A lone power goes straight to the halving, anything else
// becomes a power 1/2.
CasNode* CasSqrtExtract(CasNode* e) {
  e = CasNormalizeQuotient(e);
  if (e->opcode == kOpPower) return CasSqrtPower(e);
  if (e->opcode != kOpProduct) return CasPow(e, CasHalf());
  CasNode* outside = CasIntOne();
  CasNode* under = CasIntOne();
  for (CasNode* f : CasArgVector(e)) {
    // The root of y^2 is y only when y is not negative, so a factor with a variable stays under
    // the root unless it is known to be strictly positive. This test must come before the one for
    // powers.
    if (HoldsVariable(f) && !CasIsPositiveStrict(f))
      under = CasMul(under, Copy(f));
    else if (f->opcode == kOpPower)
      outside = CasMul(outside, CasSqrtPower(Copy(f)));
    else
      under = CasMul(under, Copy(f));
  }
  CasFreeTree(e);
  return CasMul(outside, CasPow(under, CasHalf()));
}
