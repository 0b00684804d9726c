// The rewrites of limits before any method: numerator and denominator
// divided by their dominant exponential, (-1)^x as an oscillation,
// factorials by Stirling's formula, factorial quotients, the factorial-root
// rule, and ln terms of a sum gathered into one ln.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// Size bounds checked before any common denominator is formed: a sum over 100 nodes, or any tree
// over 450, comes back from CasLimDivideDominantPower unchanged.
constexpr int32_t kDominantSumNodes = 100;
constexpr int32_t kDominantNodes = 450;

bool IsPower(const CasNode* f) { return f != nullptr && f->opcode == kOpPower && f->count == 2; }
// Base and Exponent need a node for which IsPower holds, and return pointers into it that must not
// be freed. IsPower itself accepts null.
const CasNode* Base(const CasNode* p) { return CasFirstArg(p); }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

bool IsLeaf(const CasNode* f) { return !CasHasArgs(f); }

// The kept candidate of the dominant-power search and the combined power
// (b's base)^(a's exponent) when one was produced.
struct Dominant {
  // A borrowed pointer into the searched numerator or denominator, so that tree must outlive its
  // use. The combined power below is owned and must be freed or handed on.
  const CasNode* best = nullptr;
  CasNode* combined = nullptr;
};

// A new tree in either case, for CasSub to consume. A candidate that is no power counts as having
// exponent 0.
CasNode* ExponentOf(const CasNode* f) { return IsPower(f) ? CasCopyTree(Exponent(f)) : CasIntZero(); }

// Whether candidate b replaces the kept candidate a; a combined power may be
// produced (into dom).
bool Replaces(const CasNode* a, const CasNode* b, Dominant* dom) {
  // The exponents are compared first. If they differ by an integer the bases decide, otherwise the
  // sign in front of the difference does. A candidate b that is not a power never replaces a.
  CasNode* d = IsPower(b) ? CasSub(ExponentOf(a), ExponentOf(b)) : ExponentOf(a);
  bool replace;
  if (d->opcode == kOpInteger) {
    CasNode* baseDiff = CasSub(CasCopyTree(IsPower(a) ? Base(a) : a), CasCopyTree(IsPower(b) ? Base(b) : b));
    if (!CasHasLeadingMinus(baseDiff)) {
      replace = false;
    } else if (!IsPower(b)) {
      replace = false;
    } else if (IsPower(a) && baseDiff->opcode == kOpInteger) {
      // With numeric bases a stays the kept candidate and the larger base is joined to a's
      // exponent instead. For a = 2^(x+1) and b = 3^x the exponents differ by 1 and the bases by
      // -1, so 3^(x+1) is produced.
      replace = false;
      if (dom->combined != nullptr) CasFreeTree(dom->combined);
      dom->combined = CasNewBinaryRaw(kOpPower, CasCopyTree(Base(b)), CasCopyTree(Exponent(a)));
    } else {
      replace = true;
    }
    CasFreeTree(baseDiff);
  } else {
    // The exponents differ by more than an integer: for 2^x against 2^(3·x) the difference is
    // -2·x, whose leading minus lets b replace a.
    replace = CasHasLeadingMinus(d) && IsPower(b);
  }
  CasFreeTree(d);
  return replace;
}

void Consider(const CasNode* candidate, Dominant* dom) {
  if (dom->best == nullptr || Replaces(dom->best, candidate, dom)) dom->best = candidate;
}

// Searches f for candidates; answers whether one was found in it.
bool SearchDominant(const CasNode* f, const CasNode* x, Dominant* dom) {
  CasDepthGuard guard;
  // Only powers with x in the exponent are candidates. Base -1 is left out because (-1)^x
  // oscillates instead of growing. The search stops at a match, so the exponent of 2^(3^x) is not
  // searched for a second candidate.
  if (IsPower(f) && CasTreeContains(x, Exponent(f)) && !CasIsMinusOne(Base(f))) {
    Consider(f, dom);
    return true;
  }
  if (IsLeaf(f) || f->opcode == kOpResultWord) return false;
  bool found = false;
  for (uint32_t i = 0; i < f->count; ++i) {
    const CasNode* arg = CasGetArg(const_cast<CasNode*>(f), i);
    if (SearchDominant(arg, x, dom)) {
      found = true;
      if (!IsPower(arg)) Consider(arg, dom);
    }
  }
  return found;
}

// The power of -1 to x or -x becomes sin(x).
CasNode* MinusOnePowers(CasNode* f, const CasNode* x, const CasNode* minusX) {
  CasDepthGuard guard;
  if (IsLeaf(f) || f->opcode == kOpResultWord) return f;
  for (uint32_t i = 0; i < f->count; ++i) CasSetArg(f, i, MinusOnePowers(CasGetArg(f, i), x, minusX));
  // sin(x) is not equal to (-1)^x; it only stands in for a bounded factor without a limit at
  // infinity. The exponent must match exactly, so (-1)^(2·x) is not rewritten.
  if (IsPower(f) && CasIsMinusOne(Base(f)) && (CasTreesEqual(Exponent(f), x) || CasTreesEqual(Exponent(f), minusX))) {
    CasFreeTree(f);
    return CasNewUnary(kOpSin, CasCopyTree(x));
  }
  return CasUpdateConstantFlag(f);
}

// Replaces n! by n^n·e^(-n)·(2πn)^(1/2), working from the arguments upwards. The ratio of the two
// tends to 1 only as n grows: at n = 10 the formula gives about 3598696 against 3628800.
// Factorials free of x, such as 5!, stay exact.
CasNode* Stirling(CasNode* f, const CasNode* x) {
  CasDepthGuard guard;
  if (IsLeaf(f) || f->opcode == kOpResultWord) return f;
  for (uint32_t i = 0; i < f->count; ++i) CasSetArg(f, i, Stirling(CasGetArg(f, i), x));
  if (f->opcode != kOpFactorial || f->count != 1 || !CasTreeContains(x, CasFirstArg(f))) return CasUpdateConstantFlag(f);
  // n is taken out of f and owned here. The power and the exponential get copies, and the root,
  // built last, takes n itself.
  CasNode* n = CasUnwrapFirstArg(f);
  CasNode* power = CasNewBinaryRaw(kOpPower, CasCopyTree(n), CasCopyTree(n));
  CasNode* exp = CasNewBinaryRaw(kOpPower, CasEuler(), CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasCopyTree(n)));
  CasNode* root = CasNewBinaryRaw(kOpPower, CasNewBinaryRaw(kOpProduct, CasTwoPi(), n), CasHalf());
  CasNode* product = CasNewBinaryRaw(kOpProduct, power, exp);
  CasAppendArg(product, root);
  return CasUpdateConstantFlag(product);
}

// (u!)^(x^-1) with u a polynomial in x of leading coefficient 1.
bool IsFactorialRoot(const CasNode* f, const CasNode* x) {
  if (!IsPower(f) || Base(f)->opcode != kOpFactorial) return false;
  // Built through CasPow so that it has the evaluated form an exponent 1/x is expected to have in
  // f when the trees are compared.
  CasNode* inverse = CasPow(CasCopyTree(x), CasIntMinusOne());
  const bool rootExponent = CasTreesEqual(Exponent(f), inverse) != 0;
  CasFreeTree(inverse);
  if (!rootExponent) return false;
  const CasNode* u = CasFirstArg(Base(f));
  if (!CasIsPolynomialIn(u, x) || !CasTreeContains(x, u)) return false;
  CasNode* lc = CasLeadingCoefficientAnyExponent(u, x);
  // The coefficient matters: (x!)^(1/x) grows like x/e, but ((2·x)!)^(1/x) grows like (2·x/e)^2,
  // and the constant e in CasLimFactorialRoot would not hold for it.
  const bool one = CasIsOne(lc) != 0;
  CasFreeTree(lc);
  return one;
}

bool IsLinearPolynomial(const CasNode* f, const CasNode* x) {
  return CasIsPolynomialIn(f, x) && CasTreeContains(x, f) && CasDegree(f, x) == 1;
}

// ln(u) or log(u) holding x whose argument tends to a positive value, plus
// infinity, or 0 from above; kind fixes ln or log once one was accepted.
bool TendsToEdge(const CasNode* t, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                 uint8_t* kind) {
  if ((t->opcode != kOpLn && t->opcode != kOpLog) || t->count != 1 || !CasTreeContains(x, t)) return false;
  // ln and log terms cannot share one logarithm, so the first accepted term settles which of the
  // two is gathered and the other kind is refused from then on.
  if (*kind != 0 && t->opcode != *kind) return false;
  CasNode* L = CasLimitOf(CasCopyTree(CasFirstArg(t)), x, a, direction, depth, 0);
  // The failure test comes first because the later tests read L. A negative finite limit is
  // refused, and a limit of 0 counts only with direction > 0.
  const bool accepted = !CasLimIsFailure(L) &&
                        (CasIsPlusInfinity(L) || (L->opcode != kOpResultWord && CasIsPositive(L) && !CasIsZero(L)) ||
                         (CasIsZero(L) && direction > 0));
  if (L != nullptr) CasFreeTree(L);
  if (accepted) *kind = t->opcode;
  return accepted;
}

}  // namespace

// Consumes f and returns either f itself or the rewritten quotient. Numerator and denominator are
// split from a copy, so every early exit can still hand back f untouched.
CasNode* CasLimDivideDominantPower(CasNode* f, const CasNode* x) {
  if (!CasTreeHasOpcode(f, kOpPower) || (f->opcode == kOpSum && CasTreeSize(f) > kDominantSumNodes) ||
      CasTreeSize(f) > kDominantNodes)
    return f;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(CasCommonDenominatorTree(CasCopyTree(f)), &n, &d);
  if (n == nullptr || CasIsOne(d) || (IsLeaf(n) && IsLeaf(d))) {
    if (n != nullptr) CasFreeTree(n);
    CasFreeTree(d);
    return f;
  }
  Dominant dn;
  Dominant dd;
  const bool inN = SearchDominant(n, x, &dn);
  const bool inD = SearchDominant(d, x, &dd);
  Dominant both;
  // One combined power at most goes on: the numerator's wins and the denominator's is then freed.
  // It is placed in both before the next comparison, since Replaces frees an earlier one when it
  // produces another.
  both.combined = dn.combined != nullptr ? dn.combined : dd.combined;
  if (dn.combined != nullptr && dd.combined != nullptr) CasFreeTree(dd.combined);
  const CasNode* dominant = nullptr;
  if (inN && inD) {
    dominant = dn.best;
    // This comparison may itself produce a combined power. For (2^x+1)/(3^x+1) it answers false
    // but leaves 3^x in both, and the branch for combined powers then divides both sides by 3^x.
    if (Replaces(dn.best, dd.best, &both)) dominant = dd.best;
  }
  CasNode* result = nullptr;
  if (both.combined != nullptr) {
    CasNode* c = both.combined;
    CasNode* newN;
    // A numerator that is one power with the same exponent keeps a single power: 2^x over 3^x
    // becomes (2/3)^x.
    if (IsPower(n) && CasTreesEqual(Exponent(n), Exponent(c))) {
      newN = CasPow(CasDiv(CasCopyTree(Base(n)), CasCopyTree(Base(c))), CasCopyTree(Exponent(n)));
    } else {
      newN = CasNormalizeProductPowers(CasSplitPowerSums(CasDiv(CasCopyTree(n), CasCopyTree(c))));
    }
    CasNode* newD = CasEvaluateExpanded(CasDiv(CasCopyTree(d), CasCopyTree(c)));
    result = CasDiv(newN, newD);
    CasFreeTree(c);
  } else if (dominant != nullptr && IsPower(dominant) && !CasTreeContains(x, Base(dominant))) {
    CasNode* newN = CasEvaluateExpanded(CasDiv(CasCopyTree(n), CasCopyTree(dominant)));
    CasNode* newD = CasEvaluateExpanded(CasDiv(CasCopyTree(d), CasCopyTree(dominant)));
    result = CasDiv(newN, newD);
  }
  // dominant points into n or d, so they are freed only after the last division.
  CasFreeTree(n);
  CasFreeTree(d);
  if (result == nullptr) return f;
  CasFreeTree(f);
  return result;
}

CasNode* CasLimMinusOnePower(CasNode* f, const CasNode* x) {
  if (!CasTreeHasOpcode(f, kOpPower) || CasTreeHasOpcode3(f, kOpSin, kOpCos, kOpTan)) return f;
  CasNode* minusX = CasEvaluateExpanded(CasMul(CasIntMinusOne(), CasCopyTree(x)));
  f = MinusOnePowers(f, x, minusX);
  CasFreeTree(minusX);
  return CasEvaluate(f);
}

CasNode* CasLimStirling(CasNode* f, const CasNode* x) {
  if (!CasTreeHasOpcode(f, kOpFactorial)) return f;
  return CasEvaluate(Stirling(f, x));
}

CasNode* CasLimFactorialQuotient(CasNode* f, const CasNode* x) {
  if (!CasTreeHasOpcode(f, kOpFactorial)) return f;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(f, &n, &d);
  // A null numerator from the split stands for 1.
  if (n == nullptr) n = CasIntOne();
  CasNode* r;
  if (n->opcode == kOpFactorial && CasTreeHasOpcode(d, kOpFactorial)) {
    if (d->opcode == kOpSum) {
      // Each term is divided by the numerator and the reciprocal taken afterwards: x!/(x! +
      // (x+1)!) becomes (x!/x! + (x+1)!/x!)^(-1), which lets factorials cancel term by term.
      for (uint32_t i = 0; i < d->count; ++i) CasSetArg(d, i, CasDiv(CasGetArg(d, i), CasCopyTree(n)));
      CasFreeTree(n);
      r = CasPow(CasEvaluate(CasUpdateConstantFlag(d)), CasIntMinusOne());
    } else {
      r = CasPow(CasDiv(d, n), CasIntMinusOne());
    }
  } else {
    r = CasDiv(n, d);
  }
  if (CasHasArgs(r) && r->opcode != kOpResultWord) {
    // Stirling's formula comes after the divisions, so that exact cancellation gets the first
    // chance and only the factorials left over are approximated.
    for (uint32_t i = 0; i < r->count; ++i) CasSetArg(r, i, CasLimStirling(CasGetArg(r, i), x));
    r = CasEvaluate(CasUpdateConstantFlag(r));
  }
  return r;
}

CasNode* CasLimFactorialRoot(const CasNode* f, const CasNode* x, const CasNode* a, const CasNode* c,
                             const CasNode* k) {
  if (!CasIsPlusInfinity(a) || !CasTreeHasOpcode(f, kOpFactorial)) return nullptr;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(CasCopyTree(f), &n, &d);
  CasNode* r = nullptr;
  if (n != nullptr) {
    if (IsLinearPolynomial(n, x) && IsFactorialRoot(d, x)) {
      // Since (u!)^(1/x) grows like x/e, a linear numerator m·x+b over it tends to m·e:
      // (3·x+1)/(x!)^(1/x) gives 3·e. The opposite quotient below gives the reciprocal, so
      // (x!)^(1/x)/(2·x) tends to 1/(2·e).
      r = CasMul(CasEuler(), CasLeadingCoefficientAnyExponent(n, x));
    } else if (IsLinearPolynomial(d, x) && IsFactorialRoot(n, x)) {
      r = CasPow(CasMul(CasEuler(), CasLeadingCoefficientAnyExponent(d, x)), CasIntMinusOne());
    }
    CasFreeTree(n);
  }
  CasFreeTree(d);
  if (r == nullptr) return nullptr;
  // The answer is c times the limit found, plus k; c and k are copied and remain the caller's.
  return CasAdd(CasMul(CasCopyTree(c), r), CasCopyTree(k));
}

CasNode* CasLimLnOfRealPowers(CasNode* f, const CasNode* x, const CasNode* a) {
  CasDepthGuard guard;
  if (f == nullptr || !CasHasArgs(f) || !CasTreeContains(x, f)) return f;
  for (uint32_t i = 0; i < f->count; ++i) CasSetArg(f, i, CasLimLnOfRealPowers(CasGetArg(f, i), x, a));
  if (f->opcode != kOpLn || f->count != 1) return f;
  const CasNode* power = CasFirstArg(f);
  if (power->opcode != kOpPower || power->count != 2) return f;
  const CasNode* u = CasGetArg(const_cast<CasNode*>(power), 0);
  const CasNode* v = CasGetArg(const_cast<CasNode*>(power), 1);
  if (CasIsNonReal(u) || CasIsNonReal(v)) return f;
  // ln(u^v) = v·ln(u) needs a positive u: ln((-1)^2) is 0 while 2·ln(-1) is not. Positivity is
  // judged by the value at the point, so ln(x^2) becomes 2·ln(x) at 3 but stays whole at 0.
  CasNode* at = CasSubstituteValue(CasCopyTree(u), x, CasCopyTree(a));
  const bool positive = (CasIsRealNumber(at) && CasNumberSign(at) > 0) || CasIsPlusInfinity(at);
  CasFreeTree(at);
  if (!positive) return f;
  CasNode* product = CasMul(CasCopyTree(v), CasEvaluate(CasNewUnary(kOpLn, CasCopyTree(u))));
  CasFreeTree(f);
  return product;
}

// Gathers logarithms so that differences of infinities turn into one argument: at plus infinity
// ln(x+1) - ln(x) collects x+1 and x^(-1) and ends as ln of their product. Consumes sum; terms
// that do not qualify are added back outside the logarithm.
CasNode* CasLimLnSplit(CasNode* sum, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  if (sum->opcode != kOpSum || !CasTreeHasOpcode2(sum, kOpLn, kOpLog)) return sum;
  uint8_t kind = 0;
  CasNode* others = CasNewNode(kOpSum, 0);
  CasNode* product = CasIntOne();
  bool reduced = false;
  CasArgCell* cells = CasArgsToCells(sum);
  while (cells != nullptr) {
    CasNode* t = CasCellItem(cells);
    cells = CasFreeCell(cells);
    if (TendsToEdge(t, x, a, direction, depth, &kind)) {
      product = CasMul(product, CasUnwrapFirstArg(t));
      reduced = true;
      continue;
    }
    if (t->opcode == kOpProduct) {
      uint32_t at = t->count;
      for (uint32_t i = 0; i < t->count && at == t->count; ++i)
        if (TendsToEdge(CasGetArg(t, i), x, a, direction, depth, &kind)) at = i;
      if (at < t->count) {
        // Copies are used because t may still have to go to others unchanged if the cofactor turns
        // out to hold x.
        CasNode* u = CasCopyTree(CasFirstArg(CasGetArg(t, at)));
        CasNode* rest = CasCopyTree(t);
        CasFreeTree(CasGetArg(rest, at));
        CasSetArg(rest, at, CasIntOne());
        rest = CasEvaluate(CasUpdateConstantFlag(rest));
        // Only a cofactor free of x moves into the exponent, as in 3·ln(u) giving u^3. A term like
        // x·ln(x) stays as it is instead of becoming x^x.
        if (!CasTreeContains(x, rest)) {
          product = CasMul(product, CasPow(u, CasLimFinish(rest)));
          reduced = true;
          CasFreeTree(t);
          continue;
        }
        CasFreeTree(u);
        CasFreeTree(rest);
      }
    }
    CasAppendArg(others, t);
  }
  CasNode* rest = others->count == 0 ? (CasFreeTree(others), CasIntZero()) : CasEvaluate(CasUpdateConstantFlag(others));
  // A product of 1 would add ln(1) = 0, so the remaining terms are the whole answer.
  if (!reduced || CasIsOne(product)) {
    CasFreeTree(product);
    return rest;
  }
  return CasAdd(rest, CasEvaluate(CasNewUnary(kind == kOpLog ? kOpLog : kOpLn, product)));
}
