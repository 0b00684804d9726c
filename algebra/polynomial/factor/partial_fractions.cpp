// Partial fraction expansion over the factors the factoriser finds: the
// pseudo-division splits off the polynomial part, the extended gcd splits
// coprime factors apart, and a power of one factor is developed in powers of
// its base.
#include "algebra/polynomial/factor/partial_fractions.h"

#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "numbers/obcd_text.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

using Terms = std::vector<CasNode*>;

CasPartialFractionFactoriser g_factoriser = CasFactorForPartialFractions;


bool IsResultWord(const CasNode* n) { return n->opcode == kOpResultWord; }
bool HoldsResultWord(const CasNode* n) { return IsResultWord(n) || CasTreeHasOpcode(n, kOpResultWord); }
bool IsOneOrMinusOne(const CasNode* n) { return n->opcode == kOpInteger && (CasIsOne(n) || CasIsMinusOne(n)); }

// The terms as one evaluated sum; a result word among them is the answer.
CasNode* SumOf(Terms& terms) {
  for (size_t i = 0; i < terms.size(); ++i) {
    if (!IsResultWord(terms[i])) continue;
    CasNode* word = terms[i];
    for (size_t j = 0; j < terms.size(); ++j)
      if (j != i) CasFreeTree(terms[j]);
    terms.clear();
    return word;
  }
  CasNode* sum = CasNewNode(kOpSum, 0);
  for (CasNode* t : terms) CasAppendArg(sum, t);
  terms.clear();
  return CasNormalizeSum(sum);
}

// q·den + r = m·num: the quotient; *r and *m set.
CasNode* PseudoDivide(const CasNode* num, const CasNode* den, const CasNode* x, CasNode** r, CasNode** m) {
  return CasPseudoDivide(Copy(num), Copy(den), Copy(x), r, m);
}

CasNode* Expand(const CasNode* x, CasNode* e);
CasNode* ExpandOver(const CasNode* x, CasNode* e, const Terms* known);

// The polynomial part and the reduced proper fraction of num/den added to
// the terms; a result word when the division meets one.
void AddPowerTerms(Terms& terms, CasNode* num, CasNode* den, const CasNode* x) {
  CasNode *r = nullptr, *m = nullptr;
  CasNode* q = PseudoDivide(num, den, x, &r, &m);
  CasFreeTree(num);
  if (!CasIsOne(m)) {
    q = CasDiv(q, Copy(m));
    den = CasMul(den, Copy(m));
  }
  CasFreeTree(m);
  if (!CasIsZero(q))
    terms.push_back(q);
  else
    CasFreeTree(q);
  if (CasIsZero(r)) {
    CasFreeTree(r);
    if (IsResultWord(den))
      terms.push_back(den);
    else
      CasFreeTree(den);
    return;
  }
  CasCancelCommonFactor(&r, &den);
  terms.push_back(CasDiv(r, den));
}

// The factors of a product node as a vector of copies; the node is freed.
Terms TakeFactors(CasNode* product) {
  Terms factors;
  for (CasNode* f : CasArgVector(product)) factors.push_back(Copy(f));
  CasFreeTree(product);
  return factors;
}

// The product of the factors, evaluated; the vector's trees are consumed.
CasNode* ProductOf(const Terms& factors, size_t from) {
  CasNode* p = CasIntOne();
  for (size_t i = from; i < factors.size(); ++i) p = CasMul(p, factors[i]);
  return p;
}

bool IsIntegerPower(const CasNode* f) { return f->opcode == kOpPower && CasGetArg(const_cast<CasNode*>(f), 1)->opcode == kOpInteger; }
const CasNode* BaseOf(const CasNode* f) { return f->opcode == kOpPower ? CasFirstArg(f) : f; }

// The gcd runs with the held atoms as opaque coefficients, so that a factor
// k such as 1 + ⅈ² is not zero to it (b = x² + 1 and x − ⅈ are then "coprime"):
// true when k is zero once the atoms are numbers again.
bool VanishesReleased(const CasNode* k) {
  if (!CasTreeHasOpcode(k, kOpHeld)) return false;
  CasNode* value = CasEvaluateExpanded(CasReleaseHeldAtoms(Copy(k)));
  const bool zero = CasIsZero(value);
  CasFreeTree(value);
  return zero;
}

// The split of r/(c·A·B) over the first factor A = b^n and the rest B by
// s·b + t·B = k·g with g = ±1: t·r/(c·k·g·A) + s·r/(c·k·g·B·b^(n−1)).
// False (nothing consumed) when the gcd is not ±1. With irreducible set,
// the factors are the factoriser's own, and the second part is expanded
// over the factors of B (and b^(n−1)) without factoring B again: a
// denominator of many factors, such as 1 + x^84 with its four cyclotomic
// factors, would otherwise be factored anew at each split.
bool SplitCoprime(Terms& terms, const Terms& factors, const CasNode* r, const CasNode* c, const CasNode* x,
                  bool irreducible) {
  const CasNode* A = factors[0];
  const CasNode* b = BaseOf(A);
  Terms rest;
  for (size_t i = 1; i < factors.size(); ++i) rest.push_back(Copy(factors[i]));
  CasNode* B = ProductOf(rest, 0);
  CasNode *s = nullptr, *t = nullptr, *k = nullptr;
  CasNode* g = CasExtendedGcd(Copy(b), CasEvaluateExpanded(Copy(B)), x, &s, &t, &k);
  const bool coprime = g != nullptr && !HoldsResultWord(g) && IsOneOrMinusOne(g) && k != nullptr && !CasIsZero(k) &&
                       !VanishesReleased(k);
  if (!coprime) {
    for (CasNode* n : {g, s, t, k, B})
      if (n) CasFreeTree(n);
    return false;
  }
  CasNode* ck = CasMul(CasMul(Copy(c), k), g);  // k·g: both ±1 signs kept
  CasNode* first = CasEvaluateExpanded(CasMul(t, Copy(r)));
  const Terms alone{const_cast<CasNode*>(A)};
  terms.push_back(ExpandOver(x, CasDiv(first, CasMul(Copy(ck), Copy(A))), irreducible ? &alone : nullptr));
  CasNode* second = CasEvaluateExpanded(CasMul(s, Copy(r)));
  CasNode* over = CasMul(ck, B);
  Terms known;
  if (IsIntegerPower(A)) {
    known.push_back(CasDecrementExponent(Copy(A)));
    over = CasMul(over, Copy(known.back()));
  }
  for (size_t i = 1; i < factors.size(); ++i) known.push_back(Copy(factors[i]));
  terms.push_back(ExpandOver(x, CasDiv(second, over), irreducible ? &known : nullptr));
  for (CasNode* f : known) CasFreeTree(f);
  return true;
}

// True for a polynomial in x with rational coefficients: integers,
// fractions and x under sums, products and natural powers.
bool IsRationalPolynomial(const CasNode* e, const CasNode* x) {
  if (e->opcode == kOpInteger || e->opcode == kOpFraction) return true;
  if (CasTreesEqual(e, x)) return true;
  if (e->opcode == kOpPower) {
    const CasNode* exponent = CasGetArg(const_cast<CasNode*>(e), 1);
    return e->count == 2 && exponent->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(exponent)) &&
           IsRationalPolynomial(CasFirstArg(e), x);
  }
  if (e->opcode != kOpSum && e->opcode != kOpProduct) return false;
  for (const CasNode* a : CasArgVector(const_cast<CasNode*>(e)))
    if (!IsRationalPolynomial(a, x)) return false;
  return true;
}

// c·f1·…·fk when den (expanded, only read) is the product of the known
// factors (only read) times a constant c, else null. Taken only where the
// factoriser would factor den over the rationals (rational coefficients,
// and above degree 3 when partial fractions split quadratics by radicals),
// so that its factors are these.
CasNode* FactoredFromKnown(const CasNode* den, const Terms& known, const CasNode* x) {
  if (g_factoriser != CasFactorForPartialFractions || !IsRationalPolynomial(den, x)) return nullptr;
  if (CasGetPartialFractionFlag() != 0 && CasDegree(den, x) <= 3) return nullptr;
  for (const CasNode* f : known)
    if (!IsRationalPolynomial(f, x)) return nullptr;
  CasNode* product = CasIntOne();
  for (const CasNode* f : known) product = CasMul(product, Copy(f));
  CasNode *r = nullptr, *m = nullptr;
  product = CasEvaluateExpanded(product);
  CasNode* q = PseudoDivide(den, product, x, &r, &m);
  CasFreeTree(product);
  const bool exact = !HoldsResultWord(q) && !HoldsResultWord(m) && CasIsZero(r) && !CasTermsContain(x, q) &&
                     !CasTermsContain(x, m) && !CasIsZero(q);
  CasFreeTree(r);
  if (!exact) {
    CasFreeTree(q);
    CasFreeTree(m);
    return nullptr;
  }
  CasNode* factored = CasNewNode(kOpProduct, 0);
  CasAppendArg(factored, CasDiv(q, m));
  for (const CasNode* f : known) CasAppendArg(factored, Copy(f));
  return factored;
}

// r/(c·F) for one factor F: a power of a base is developed in powers of it.
void SingleFactor(Terms& terms, CasNode* r, CasNode* c, CasNode* F, const CasNode* x) {
  if (IsIntegerPower(F) && !CasTreeHasOpcode(r, kOpAbs) && !HoldsResultWord(r)) {
    const CasNode* b = CasFirstArg(F);
    const int32_t degB = CasDegree(b, x);
    while (degB > 0 && CasDegree(r, x) >= degB && F->opcode == kOpPower) {
      CasBreakCheck();
      CasNode *rest = nullptr, *m = nullptr;
      CasNode* q = PseudoDivide(r, b, x, &rest, &m);
      if (HoldsResultWord(q) || HoldsResultWord(m)) {
        CasFreeTree(rest);
        CasFreeTree(m);
        CasFreeTree(q);
        break;
      }
      CasFreeTree(r);
      if (!CasIsOne(m))
        c = CasMul(c, m);
      else
        CasFreeTree(m);
      if (!CasIsZero(rest))
        AddPowerTerms(terms, rest, CasMul(Copy(c), Copy(F)), x);
      else
        CasFreeTree(rest);
      F = CasDecrementExponent(F);
      r = q;
    }
  }
  AddPowerTerms(terms, r, CasMul(c, F), x);
}

CasNode* CoreOver(CasNode* numerator, CasNode* denominator, const CasNode* x, const Terms* known);

// A sum term by term; a product or power over its denominator.
CasNode* Expand(const CasNode* x, CasNode* e) { return ExpandOver(x, e, nullptr); }

// The same with the denominator's factors known (null: found by the
// factoriser).
CasNode* ExpandOver(const CasNode* x, CasNode* e, const Terms* known) {
  CasDepthGuard guard;
  CasBreakCheck();
  if (e == nullptr || CasIsLeafOpcode(e->opcode) || !CasTermsContain(x, e)) return e;
  if (e->opcode == kOpSum) {
    CasNode* sum = CasNewNode(kOpSum, 0);
    for (CasNode* t : CasArgVector(e)) CasAppendArg(sum, Expand(x, Copy(t)));
    CasFreeTree(e);
    return CasNormalizeSum(sum);
  }
  if (e->opcode != kOpProduct && e->opcode != kOpPower) return e;
  CasNode *n = nullptr, *d = nullptr;
  CasCombineAndSplit(e, &n, &d);
  if (d->opcode == kOpInteger && (CasIsZero(d) || CasIsOne(d))) {
    CasFreeTree(d);
    return n;
  }
  return CoreOver(n, CasEvaluateExpanded(d), x, known);
}

}  // namespace

CasNode* CasPartialFractions(CasNode* expression, const CasNode* x) {
  if (expression == nullptr || CasIsLeafOpcode(expression->opcode) || !CasTermsContain(x, expression)) return expression;
  if (CasTreeHasOpcode(expression, kOpAbs) && CasTreeSize(expression) > 20) return expression;
  CasRewriteMemoCall memo(CasRewriteKind::kPartialFractions, {expression, x});
  if (memo.Found()) {
    CasFreeTree(expression);
    return memo.Answer(0);
  }
  CasNode* expanded = CasReleaseHeldAtoms(Expand(x, CasHoldNonIntegerPowers(CasSplitComplexNumbers(expression))));
  memo.Keep({expanded});
  return expanded;
}

CasNode* CasPartialFractionCore(CasNode* numerator, CasNode* denominator, const CasNode* x) {
  return CoreOver(numerator, denominator, x, nullptr);
}

namespace {

CasNode* CoreOver(CasNode* numerator, CasNode* denominator, const CasNode* x, const Terms* known) {
  CasDepthGuard guard;
  if (HoldsResultWord(denominator)) {
    CasFreeTree(numerator);
    return denominator;
  }
  CasNode *r = nullptr, *m = nullptr;
  CasNode* q = PseudoDivide(numerator, denominator, x, &r, &m);
  CasFreeTree(numerator);
  if (!CasIsOne(m)) {
    q = CasDiv(q, Copy(m));
    denominator = CasMul(denominator, Copy(m));
  }
  CasFreeTree(m);
  if (CasIsZero(r) || HoldsResultWord(q)) {
    CasFreeTree(r);
    CasFreeTree(denominator);
    return q;
  }
  Terms terms;
  if (!CasIsZero(q))
    terms.push_back(q);
  else
    CasFreeTree(q);
  CasNode* factored = known != nullptr ? FactoredFromKnown(denominator, *known, x) : nullptr;
  if (factored == nullptr) {
    CasExactScope exact;
    factored = g_factoriser(Copy(denominator));
  }
  CasNode* c = nullptr;
  Terms factors = TakeFactors(CasSplitDependentFactors(factored, &c, x));
  // The factoriser gives coprime factors; where two still share a factor
  // (its gcd is not ±1) they are merged into one and the split goes on.
  bool merged_any = false;
  while (factors.size() >= 2) {
    CasBreakCheck();
    if (SplitCoprime(terms, factors, r, c, x, !merged_any)) {
      for (CasNode* f : factors) CasFreeTree(f);
      factors.clear();
      CasFreeTree(r);
      CasFreeTree(c);
      CasFreeTree(denominator);
      return SumOf(terms);
    }
    CasNode* merged = CasEvaluateExpanded(CasMul(factors[0], factors[1]));
    factors.erase(factors.begin());
    factors[0] = merged;
    merged_any = true;
  }
  CasFreeTree(denominator);
  if (factors.empty()) {
    // No factor holds x: r/c is already proper.
    AddPowerTerms(terms, r, c, x);
    return SumOf(terms);
  }
  SingleFactor(terms, r, c, factors[0], x);
  return SumOf(terms);
}

}  // namespace

CasPartialFractionFactoriser CasSetPartialFractionFactoriser(CasPartialFractionFactoriser factoriser) {
  CasPartialFractionFactoriser previous = g_factoriser;
  g_factoriser = factoriser ? factoriser : CasFactorForPartialFractions;
  return previous;
}

CasNode* CasSplitDependentFactors(CasNode* product, CasNode** independent, const CasNode* x) {
  if (*independent == nullptr) *independent = CasIntOne();
  if (product->opcode != kOpProduct) {
    CasNode* alone = CasNewNode(kOpProduct, 0);
    CasAppendArg(alone, product);
    return alone;
  }
  if (product->count == 1) return product;
  CasNode* dependent = CasNewNode(kOpProduct, 0);
  for (CasNode* f : CasArgVector(product)) {
    if ((f->opcode == kOpPower || f->opcode == kOpSum) && CasTermsContain(x, f))
      CasAppendArg(dependent, Copy(f));
    else
      *independent = CasMul(*independent, Copy(f));
  }
  CasFreeTree(product);
  if (CasTermsContain(x, *independent)) {
    CasAppendArg(dependent, *independent);
    *independent = CasIntOne();
  }
  return dependent;
}

CasNode* CasDecrementExponent(CasNode* power) {
  CasNode* exponent = CasCopyTree(CasGetArg(power, 1));
  CasNode* base = CasPopFirstArg(power);
  CasFreeTree(power);
  return CasPow(base, CasSub(exponent, CasIntOne()));
}

OBCD* CasRealMinusMax(OBCD* out) {
  OBCD nine{};
  BcdFromDecimalText("9E999", &nine);
  return CasRealNegate(out, nine);
}
