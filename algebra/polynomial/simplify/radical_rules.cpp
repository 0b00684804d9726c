// The root rules of the simplifier. Square roots of a + b with a^2 - b^2 a
// perfect square denest exactly; odd roots are denested through a candidate
// found with decimals and accepted only when the exact expansion of its
// power gives the radicand back.
#include "algebra/polynomial/simplify/radical_rules.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/rule_walk.h"

namespace {

// Root indices beyond this are left alone: the rules multiply the radicand
// by powers of the index.
constexpr int32_t kMaxIndex = 1000;

// The count test lets callers use Second on the node right after this check; a null node answers
// false.
bool IsPower(const CasNode* n) { return n != nullptr && n->opcode == kOpPower && n->count == 2; }
const CasNode* Second(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

bool SmallInt(const CasNode* n, int32_t* v) {
  if (n->opcode != kOpInteger || BigIntIsSpecial(CasIntegerValue(n))) return false;
  // Magnitudes up to 2^30 pass, so the value fits an int32_t and can be negated or doubled once
  // without overflow.
  if (BigIntCompareMagnitudeU32(CasIntegerValue(n), 1u << 30) == 1) return false;
  *v = BigIntToInt32(CasIntegerValue(n));
  return true;
}

// The exponent p/q of a root with small p and 1 < q <= kMaxIndex.
bool RootExponent(const CasNode* e, int32_t* p, int32_t* q) {
  // p keeps its sign and may exceed q: -1/2 and 5/3 both pass. A caller that needs a plain root
  // must test p itself.
  if (e->opcode != kOpFraction || e->count != 2) return false;
  if (!SmallInt(CasFirstArg(e), p) || !SmallInt(Second(e), q)) return false;
  return *q > 1 && *q <= kMaxIndex;
}

CasNode* Rational(int32_t p, int32_t q) { return CasDiv(CasNewIntegerFromInt32(p), CasNewIntegerFromInt32(q)); }

bool IsRealNumber(const CasNode* n) { return n->opcode == kOpInteger || n->opcode == kOpFraction || n->opcode == kOpReal; }
bool StartsWithFraction(const CasNode* t) {
  return t->opcode == kOpFraction || (t->opcode == kOpProduct && t->count > 0 && CasFirstArg(t)->opcode == kOpFraction);
}
bool StartsWithComplex(const CasNode* t) {
  return t->opcode == kOpComplex || (t->opcode == kOpProduct && t->count > 0 && CasFirstArg(t)->opcode == kOpComplex);
}

// The evaluated square of a copy of x is an integer.
bool SquareIsInteger(const CasNode* x) {
  // Accepts 3, √5 and 2√3 (square 12), refuses √2/2 (square 1/2). A multiple of i such as i·√2
  // passes too, with square -2, which is why the denesting rules test StartsWithComplex
  // separately.
  CasNode* sq = CasPow(CasCopyTree(x), CasIntTwo());
  bool ok = sq->opcode == kOpInteger;
  CasFreeTree(sq);
  return ok;
}

// √n of a non-negative exact number when it is exact, else null; consumes n.
CasNode* ExactSquareRoot(CasNode* n) {
  // n is freed on this path as well, so a caller must not touch it after the call, whatever the
  // answer.
  if ((n->opcode != kOpInteger && n->opcode != kOpFraction) || CasNumberSign(n) < 0) {
    CasFreeTree(n);
    return nullptr;
  }
  CasNode* r = CasPow(n, CasHalf());
  if (r->opcode == kOpInteger || r->opcode == kOpFraction) return r;
  CasFreeTree(r);
  return nullptr;
}

// Built raw so that u + v stays a two-term sum; the flag makes CasReevaluateChanged apply the
// operator later.
CasNode* ChangedSum(CasNode* u, CasNode* v) {
  CasNode* s = CasNewBinaryRaw(kOpSum, u, v);
  s->flags |= kCasReplaced;
  return s;
}

// base^exponent unevaluated; exponent 1 gives the base.
CasNode* PowerOrBase(CasNode* base, CasNode* exponent) {
  // When the exponent is 1 no power node is built and the exponent is freed here; otherwise both
  // trees pass into the new node.
  if (CasIsOne(exponent)) {
    CasFreeTree(exponent);
    return base;
  }
  CasNode* p = CasMakePower(base, exponent);
  p->flags |= kCasReplaced;
  return p;
}

// The square root of a (integer) + b denested: u + v with (u + v)^2 = a + b,
// or null.
CasNode* SquareDenesting(const CasNode* a, const CasNode* b, int baseSign) {
  // With a and b^2 both integers, a^2 - b^2 is an integer as well, so the test for an exact root
  // below runs on whole numbers.
  if (a->opcode != kOpInteger || b->opcode != kOpProduct || StartsWithComplex(b) || !SquareIsInteger(b)) return nullptr;
  CasNode* diff = CasSub(CasPow(CasCopyTree(a), CasIntTwo()), CasPow(CasCopyTree(b), CasIntTwo()));
  CasNode* d = ExactSquareRoot(diff);
  if (d == nullptr || d->opcode != kOpInteger) {
    if (d != nullptr) CasFreeTree(d);
    return nullptr;
  }
  // With d = √(a^2 - b^2), u = √((a + d)/2) and v = √((a - d)/2) give u^2 + v^2 = a and (2uv)^2 =
  // b^2. For 3 + 2√2: d = √(9 - 8) = 1, u = √2, v = 1, and (√2 + 1)^2 = 3 + 2√2.
  CasNode* u = CasPow(CasDiv(CasAdd(CasCopyTree(a), CasCopyTree(d)), CasIntTwo()), CasHalf());
  // d itself is consumed here, so the line above has to take a copy.
  CasNode* v = CasPow(CasDiv(CasSub(CasCopyTree(a), d), CasIntTwo()), CasHalf());
  int bSign = CasSign(b);
  // For a negative radicand both roots are imaginary and their product is negative, so a positive
  // b needs one sign turned: -3 + 2√2 has u = i and v = i·√2, and -i + i·√2 squares back to it.
  if (baseSign == 2 && bSign == 1) u = CasMul(CasIntMinusOne(), u);
  // For a positive radicand u is at least as large as v, so the minus goes to v and the root stays
  // non-negative: 3 - 2√2 gives √2 - 1, not 1 - √2.
  if (baseSign != 2 && bSign == 2) v = CasMul(CasIntMinusOne(), v);
  return ChangedSum(u, v);
}

// The two terms of a two-term sum as (integer term, other), or false.
bool IntegerAndOther(const CasNode* s, const CasNode** a, const CasNode** b) {
  if (s->opcode != kOpSum || s->count != 2) return false;
  const CasNode* t0 = CasFirstArg(s);
  const CasNode* t1 = Second(s);
  // The pointers handed out point into s, so they die with it. When both terms are integers the
  // first one is taken.
  if (t0->opcode == kOpInteger) {
    *a = t0;
    *b = t1;
    return true;
  }
  if (t1->opcode == kOpInteger) {
    *a = t1;
    *b = t0;
    return true;
  }
  return false;
}

// The prime powers of the integer d as (p, e) pairs; false when the factor
// form is not understood.
bool PrimePowers(const CasNode* d, std::vector<std::pair<CasNode*, int32_t>>* out) {
  // The items collected below still belong to f, so primes are copied out of them and f is freed
  // after the loop.
  CasNode* f = CasFactorIntegerTable(CasCopyTree(d));
  std::vector<CasNode*> items;
  if (f->opcode == kOpHeldProduct) {
    items = CasArgVector(f);
  } else {
    items.push_back(f);
  }
  bool ok = true;
  for (CasNode* item : items) {
    const CasNode* it = item->opcode == kOpGrouping && item->count == 1 ? CasFirstArg(item) : item;
    int32_t e = 0;
    if (it->opcode == kOpInteger) {
      // A factor 1 is skipped, so d = 1 gives an empty list and still counts as understood.
      if (!CasIsOne(it)) out->push_back({CasCopyTree(it), 1});
    } else if (IsPower(it) && CasFirstArg(it)->opcode == kOpInteger && SmallInt(Second(it), &e) && e > 0) {
      out->push_back({CasCopyTree(CasFirstArg(it)), e});
    } else {
      ok = false;
    }
  }
  CasFreeTree(f);
  if (!ok) {
    // On failure the copies gathered so far are freed here; the caller gets an empty list and has
    // nothing to release.
    for (auto& pe : *out) CasFreeTree(pe.first);
    out->clear();
  }
  return ok;
}

// The integer d of a combined sum c·n with c = 1/d; *n the other factor.
bool SplitOverInteger(CasNode* combined, CasNode** d, CasNode** n) {
  if (combined->opcode != kOpProduct || combined->count != 2) return false;
  for (int i = 0; i < 2; ++i) {
    const CasNode* c = i == 0 ? CasFirstArg(combined) : Second(combined);
    const CasNode* other = i == 0 ? Second(combined) : CasFirstArg(combined);
    // The coefficient may be either argument, so each is tried. 1/6 has the integer reciprocal 6
    // and is accepted; 2/3 gives 3/2 and is not. d can come out negative.
    CasNode* reciprocal = CasPow(CasCopyTree(c), CasIntMinusOne());
    if (reciprocal->opcode == kOpInteger) {
      *d = reciprocal;
      *n = CasCopyTree(other);
      return true;
    }
    CasFreeTree(reciprocal);
  }
  return false;
}

// Algorithm 1 on one node.
CasNode* RootOfFraction(CasNode* node) {
  int32_t p = 0;
  int32_t q = 0;
  // Nodes that do not fit are handed back untouched, as the bottom-up walk calls this rule on
  // every node it reaches.
  if (!IsPower(node) || CasFirstArg(node)->opcode != kOpSum || CasFirstArg(node)->count < 2 ||
      !RootExponent(Second(node), &p, &q))
    return node;
  const CasNode* s = CasFirstArg(node);
  CasNode* radicand = nullptr;
  CasNode* outside = CasIntOne();
  // Without a leading fraction in the first two terms there is no denominator to pull out; the sum
  // then goes to the denesting below as it is.
  if (!StartsWithFraction(CasFirstArg(s)) && !(Second(s)->opcode == kOpProduct && StartsWithFraction(Second(s)))) {
    radicand = CasCopyTree(s);
  } else {
    CasNode* combined = CasCombine(CasCopyTree(s));
    CasNode* d = nullptr;
    CasNode* n = nullptr;
    bool split = SplitOverInteger(combined, &d, &n);
    CasFreeTree(combined);
    if (!split) {
      CasFreeTree(outside);
      return node;
    }
    // A negative d would put a negative number under the split root, so its sign moves into the
    // numerator first.
    if (CasNumberSign(d) < 0) {
      d = CasNegateNumber(d);
      n = CasMul(CasIntMinusOne(), n);
    }
    std::vector<std::pair<CasNode*, int32_t>> primes;
    bool known = PrimePowers(d, &primes);
    CasFreeTree(d);
    if (!known) {
      CasFreeTree(n);
      CasFreeTree(outside);
      return node;
    }
    radicand = n;
    for (auto& [prime, e] : primes) {
      int32_t lift = 0;
      int32_t out = 1;
      // For each prime power p^e of d the radicand is multiplied by p^lift so that e + lift is a
      // multiple of q, and p^out leaves the root, with out = (e + lift)/q. For √(n/8): e = 3, q =
      // 2, r = 1, so lift = 1 and out = 2, giving √(2n)/4. When e equals q the defaults already
      // fit: lift 0, out 1.
      if (e > q) {
        int32_t r = e % q;
        out = (e - r) / q;
        if (r != 0) {
          lift = q - r;
          ++out;
        }
      } else if (e < q) {
        lift = q - e;
      }
      if (lift > 0) radicand = CasMul(radicand, CasPow(CasCopyTree(prime), CasNewIntegerFromInt32(lift)));
      // CasPow takes over the prime, which empties the list of owned trees one by one; the copy
      // for the radicand must be made before this.
      outside = CasMul(outside, CasPow(prime, CasNewIntegerFromInt32(out)));
    }
    radicand = CasEvaluateExpanded(radicand);
  }
  // The root is built with exponent 1/q and p is applied at the end. This lets (2 + √3)^(3/2)
  // reach the denesting case that accepts only the exponent 1/2.
  CasNode* root = CasMakePower(radicand, Rational(1, q));
  CasNode* before = CasCopyTree(root);
  // Square denesting goes first and can remove factors 2 from the index; the odd rule then works
  // on whatever power is left.
  root = CasDenestOddRoot(CasDenestSquareRoot(root));
  // Nothing came out of the root and nothing denested, so the original node is returned without a
  // change mark and is not evaluated again on this rule's account.
  if (CasIsOne(outside) && CasTreesEqual(root, before) && p == 1) {
    CasFreeTree(root);
    CasFreeTree(before);
    CasFreeTree(outside);
    return node;
  }
  CasFreeTree(before);
  CasFreeTree(node);
  root->flags |= kCasReplaced;
  CasNode* r = root;
  if (!CasIsOne(outside)) {
    // The reciprocal is left raw and marked, like the product around it, for the evaluation in
    // CasRationalizeRadicals.
    CasNode* reciprocal = CasMakePower(outside, CasIntMinusOne());
    reciprocal->flags |= kCasReplaced;
    r = CasNewBinaryRaw(kOpProduct, root, reciprocal);
    r->flags |= kCasReplaced;
  } else {
    CasFreeTree(outside);
  }
  if (p != 1) r = PowerOrBase(r, CasNewIntegerFromInt32(p));
  return r;
}

// The real q-th root (odd q) of the decimal value of x; consumes x.
CasNode* RealRoot(CasNode* x, int32_t q) {
  CasNode* v = CasApproximateTree(x);
  // A value that did not become a real number is returned as it is; OddCandidate checks the opcode
  // and gives up.
  if (v->opcode != kOpReal) return v;
  // The sign is taken off before the power and put back after it, which gives the real root: for
  // -8 and q = 3 the result is -2, not a complex principal root.
  bool negative = CasNumberSign(v) < 0;
  if (negative) v = CasNegateNumber(v);
  CasNode* r = CasApproximateTree(CasPow(v, Rational(1, q)));
  return negative ? CasNegateNumber(r) : r;
}

// The integer part of the real x as an exact integer, or null.
CasNode* IntegerOfReal(CasNode* x) {
  if (x->opcode != kOpReal || CasNumberSign(x) < 0) {
    CasFreeTree(x);
    return nullptr;
  }
  CasNode* i = CasNumberIntPart(x);
  // The integer part of a real may still be stored as a real, and the exact square roots built
  // from it need a true integer.
  if (i->opcode == kOpReal) {
    CasNode* exact = CasNewIntegerFromReal(CasRealValue(i));
    CasFreeTree(i);
    return exact;
  }
  if (i->opcode == kOpInteger) return i;
  CasFreeTree(i);
  return nullptr;
}

// Candidate u + v for (a + b)^(1/q') from decimals, or null.
CasNode* OddCandidate(const CasNode* a, const CasNode* b, int32_t qOdd) {
  CasNode* A = nullptr;
  CasNode* B = nullptr;
  {
    // The scope ends with this block, so the setting covers just the two real roots.
    CasComplexModeScope real(0);
    A = RealRoot(CasAdd(CasCopyTree(a), CasCopyTree(b)), qOdd);
    B = RealRoot(CasSub(CasCopyTree(a), CasCopyTree(b)), qOdd);
  }
  if (A->opcode != kOpReal || B->opcode != kOpReal) {
    CasFreeTree(A);
    CasFreeTree(B);
    return nullptr;
  }
  CasNode* tenth = Rational(1, 10);
  // If (u + v)^q' = a + b, then A = u + v and B = u - v, so ((A + B)/2)^2 is u^2 and ((A - B)/2)^2
  // is v^2. The added 1/10 keeps a decimal such as 1.9999 from being cut to 1. For 7 + 5√2 and q'
  // = 3: A ≈ 2.414, B ≈ -0.414, the sums are 1.1 and 2.1, so u = 1 and v = √2.
  CasNode* X = CasApproximateTree(
      CasAdd(CasPow(CasDiv(CasAdd(CasCopyTree(A), CasCopyTree(B)), CasIntTwo()), CasIntTwo()), CasCopyTree(tenth)));
  // A, B and tenth are consumed here, after the line for X has worked on copies.
  CasNode* Y = CasApproximateTree(CasAdd(CasPow(CasDiv(CasSub(A, B), CasIntTwo()), CasIntTwo()), tenth));
  CasNode* ui = IntegerOfReal(X);
  CasNode* vi = IntegerOfReal(Y);
  if (ui == nullptr || vi == nullptr) {
    if (ui != nullptr) CasFreeTree(ui);
    if (vi != nullptr) CasFreeTree(vi);
    return nullptr;
  }
  CasNode* u = CasPow(ui, CasHalf());
  CasNode* v = CasPow(vi, CasHalf());
  // Squaring lost the signs. An odd root is increasing, so A + B has the sign of (a + b) + (a - b)
  // = 2a, and A - B that of 2b.
  if (CasSign(a) == 2) u = CasMul(CasIntMinusOne(), u);
  if (CasSign(b) == 2) v = CasMul(CasIntMinusOne(), v);
  return CasAdd(u, v);
}

CasNode* DenestSquareOnce(CasNode* power, bool* changed) {
  *changed = false;
  int32_t p = 0;
  int32_t q = 0;
  if (!IsPower(power) || !RootExponent(Second(power), &p, &q) || q % 2 != 0) return power;
  const CasNode* a = nullptr;
  const CasNode* b = nullptr;
  if (!IntegerAndOther(CasFirstArg(power), &a, &b)) return power;
  int baseSign = CasSign(CasFirstArg(power));
  if (CasNode* s = SquareDenesting(a, b, baseSign)) {
    // Since a + b = s^2, the power (a + b)^(p/q) becomes s^(2p/q). The exponent is copied before
    // the power that owns it, along with a and b, is freed.
    CasNode* e = CasMul(CasIntTwo(), CasCopyTree(Second(power)));
    CasFreeTree(power);
    *changed = true;
    return PowerOrBase(s, e);
  }
  // A bare √c is not a product, so SquareDenesting refuses it. Multiplying the radicand by 4 gives
  // it a coefficient and doubles the root, which the factor 1/2 undoes. For √(2 + √3): 8 + 4√3 has
  // d = √(64 - 48) = 4, u = √6, v = √2, so the result is (√6 + √2)/2. The halving is right for the
  // exponent 1/2 alone, hence the test on p and q.
  if (IsPower(b) && CasFirstArg(b)->opcode == kOpInteger && CasIsOneHalf(Second(b)) && p == 1 && q == 2) {
    CasNode* a4 = CasMul(CasIntSmall(4), CasCopyTree(a));
    CasNode* b4 = CasMul(CasIntSmall(4), CasCopyTree(b));
    CasNode* s = SquareDenesting(a4, b4, baseSign);
    CasFreeTree(a4);
    CasFreeTree(b4);
    if (s != nullptr) {
      CasFreeTree(power);
      *changed = true;
      CasNode* r = CasNewBinaryRaw(kOpProduct, s, CasHalf());
      r->flags |= kCasReplaced;
      return r;
    }
  }
  return power;
}

bool HasVariableLike(const CasNode* n) {
  return CasTreeHasOpcode(n, kOpVariable) || CasTreeHasOpcode(n, kOpString);
}

bool IsRadicalPower(const CasNode* n, int32_t q) {
  int32_t pp = 0;
  int32_t qq = 0;
  // The exponent must be exactly 1/q, so 2^(2/3) is not a cube-root term here.
  return IsPower(n) && RootExponent(Second(n), &pp, &qq) && pp == 1 && qq == q;
}

// 0 rational, 2 square-root term, 3 cube-root term, -1 refuses the method.
int RadicalKind(const CasNode* t) {
  const CasNode* root = t;
  // A two-factor product counts as a radical term when its second factor is the root and its first
  // a number; another kind of coefficient refuses the whole sum. Shapes not recognised, such as a
  // fifth root, also answer 0 and are carried along like rationals.
  if (t->opcode == kOpProduct && t->count == 2) {
    root = Second(t);
    if (!IsRadicalPower(root, 2) && !IsRadicalPower(root, 3)) return 0;
    if (!IsRealNumber(CasFirstArg(t))) return -1;
  }
  if (IsRadicalPower(root, 2)) return 2;
  if (IsRadicalPower(root, 3)) return 3;
  return 0;
}

CasNode* Sq(const CasNode* x) { return CasPow(CasCopyTree(x), CasIntTwo()); }

CasNode* RationalizeDenominator(CasNode* n) {
  if (!IsPower(n) || CasSign(Second(n)) != 2) return n;
  if (HasVariableLike(n) || CasTreeHasOpcode2(n, kOpPi, kOpEuler)) return n;
  const CasNode* b = CasFirstArg(n);
  if (b->opcode == kOpSum) {
    CasNode* r = CasRationalReciprocal(b);
    // The integer 0 is the signal that no rational denominator was found; a true reciprocal cannot
    // be zero, so the two do not clash.
    if (CasIsZero(r) && r->opcode == kOpInteger) {
      CasFreeTree(r);
      return n;
    }
    // sum^e equals (1/sum)^(-e), so the rationalised reciprocal takes the positive exponent.
    CasNode* e = CasMul(CasIntMinusOne(), CasCopyTree(Second(n)));
    CasFreeTree(n);
    return CasPow(r, e);
  }
  if (b->opcode != kOpProduct) return n;
  bool any = false;
  CasNode* product = CasIntOne();
  for (CasNode* f : CasArgVector(b)) {
    if (f->opcode == kOpSum || (IsPower(f) && CasFirstArg(f)->opcode == kOpSum && CasSign(Second(f)) == 1)) {
      const CasNode* sum = f->opcode == kOpSum ? f : CasFirstArg(f);
      CasNode* k = f->opcode == kOpSum ? CasIntOne() : CasCopyTree(Second(f));
      CasNode* r = CasRationalReciprocal(sum);
      if (CasIsZero(r) && r->opcode == kOpInteger) {
        CasFreeTree(r);
        CasFreeTree(k);
        product = CasMul(product, CasCopyTree(f));
        continue;
      }
      any = true;
      // The outer negative exponent still applies to the whole product, so sum^k is written as
      // r^(-k) with r = 1/sum; the outer power then turns it into a positive power of r.
      product = CasMul(product, CasPow(r, CasMul(CasIntMinusOne(), k)));
    } else {
      product = CasMul(product, CasCopyTree(f));
    }
  }
  // With no factor rewritten the original node is kept and the rebuilt product dropped.
  if (!any) {
    CasFreeTree(product);
    return n;
  }
  CasNode* e = CasCopyTree(Second(n));
  CasFreeTree(n);
  return CasPow(product, e);
}

CasNode* RationalizeComplex(CasNode* n) {
  if (!IsPower(n) || CasSign(Second(n)) != 2 || HasVariableLike(n)) return n;
  const CasNode* base = CasFirstArg(n);
  // b = 0 leaves no imaginary part to remove.
  if (base->opcode != kOpComplex || base->count != 2 || CasIsZero(Second(base))) return n;
  CasNode* a = CasCopyTree(CasFirstArg(base));
  CasNode* b = CasCopyTree(Second(base));
  CasNode* minusE = CasMul(CasIntMinusOne(), CasCopyTree(Second(n)));
  CasFreeTree(n);
  // Works on copies because the norm below consumes a and b. For (1 + 2i)^(-1) the conjugate is 1
  // - 2i and the norm 5, giving (1 - 2i)/5.
  CasNode* conjugate = CasSub(CasCopyTree(a), CasMul(CasCopyTree(b), CasImaginaryUnit()));
  CasNode* norm = CasAdd(CasPow(a, CasIntTwo()), CasPow(b, CasIntTwo()));
  CasNode* numerator = CasPow(conjugate, CasCopyTree(minusE));
  return CasDiv(numerator, CasPow(norm, minusE));
}

}  // namespace

int CasIsOneThird(const CasNode* node) {
  return node->opcode == kOpFraction && node->count == 2 && CasIsOne(CasFirstArg(node)) && CasIsIntegerEqual(Second(node), 3);
}

CasNode* CasDenestSquareRoot(CasNode* power) {
  bool changed = true;
  // Each success doubles the exponent, so 1/8 becomes 1/4, then 1/2, then a bare sum, which is no
  // longer a power and stops the loop. An index has finitely many factors 2, so the loop ends.
  while (changed) {
    CasBreakCheck();
    power = DenestSquareOnce(power, &changed);
  }
  return power;
}

CasNode* CasDenestOddRoot(CasNode* power) {
  int32_t p = 0;
  int32_t q = 0;
  if (!IsPower(power) || !RootExponent(Second(power), &p, &q)) return power;
  const CasNode* s = CasFirstArg(power);
  if (s->opcode != kOpSum || s->count != 2) return power;
  const CasNode* a = CasFirstArg(s);
  const CasNode* b = Second(s);
  // Puts a product in b, where the checks below want the radical term; a may be an integer or
  // another term with an integer square.
  if (b->opcode != kOpProduct) std::swap(a, b);
  if (a->opcode == kOpComplex || b->opcode != kOpProduct || StartsWithComplex(b) || !SquareIsInteger(a) ||
      !SquareIsInteger(b))
    return power;
  // Splits q into m·qOdd with m a power of 2. For the exponent 1/6, m = 2 and qOdd = 3: the cube
  // root is denested and the square root stays as the exponent p/m.
  int32_t m = 1;
  int32_t qOdd = q;
  while (qOdd % 2 == 0) {
    qOdd /= 2;
    m *= 2;
  }
  if (qOdd == 1) return power;
  CasNode* candidate = OddCandidate(a, b, qOdd);
  if (candidate == nullptr) return power;
  // The decimals merely propose a candidate. Both sides are expanded exactly and compared, so a
  // badly rounded guess is dropped here and the power stays as it was.
  CasNode* check = CasEvaluateExpanded(CasPow(CasCopyTree(candidate), CasNewIntegerFromInt32(qOdd)));
  CasNode* target = CasEvaluateExpanded(CasCopyTree(s));
  bool exact = CasTreesEqual(check, target) != 0;
  CasFreeTree(check);
  CasFreeTree(target);
  if (!exact) {
    CasFreeTree(candidate);
    return power;
  }
  // The sign is read while s is still alive, as it belongs to the power freed next.
  bool positive = CasSign(s) == 1;
  CasFreeTree(power);
  if (positive) return PowerOrBase(candidate, Rational(p, m));
  // Here the candidate is a negative real root, so it is split into a root of -1 and its positive
  // opposite. For (-7 - 5√2)^(1/3) the candidate is -1 - √2, and the result is (-1)^(1/3)·(1 +
  // √2).
  CasNode* negated = CasMul(CasIntMinusOne(), candidate);
  CasNode* unit = CasPow(CasPow(CasIntMinusOne(), Rational(1, qOdd)), Rational(p, m));
  CasNode* r = CasMul(unit, CasPow(negated, Rational(p, m)));
  if (r->opcode != kOpPower && r->opcode != kOpInteger) r = CasComplexNormalizeTree(r);
  return r;
}

// RootOfFraction leaves raw nodes marked as changed, so the re-evaluation belongs to this rule.
// The two denominator rules below build their results with evaluating operations and need no such
// pass.
CasNode* CasRationalizeRadicals(CasNode* tree) { return CasReevaluateChanged(CasRewriteBottomUp(tree, RootOfFraction)); }
CasNode* CasRationalizeDenominators(CasNode* tree) { return CasRewriteBottomUp(tree, RationalizeDenominator); }
CasNode* CasRationalizeComplexDenominators(CasNode* tree) { return CasRewriteBottomUp(tree, RationalizeComplex); }

CasNode* CasRationalReciprocal(const CasNode* sum) {
  if (sum->opcode != kOpSum || sum->count < 2) return CasIntZero();
  std::vector<CasNode*> terms = CasArgVector(sum);
  for (CasNode* t : terms)
    if (RadicalKind(t) < 0) return CasIntZero();
  CasNode* N = nullptr;
  CasNode* D = nullptr;
  if (terms.size() == 3) {
    std::vector<const CasNode*> roots;
    std::vector<const CasNode*> rationals;
    // Terms that are not square roots, cube roots included, go into rationals; if one of them
    // keeps the denominator from becoming a single term, the check near the end rejects the
    // result.
    for (CasNode* t : terms) (RadicalKind(t) == 2 ? roots : rationals).push_back(t);
    if (roots.empty()) return CasIntZero();
    if (roots.size() == 1) {
      CasNode* ab = CasAdd(CasCopyTree(rationals[0]), CasCopyTree(rationals[1]));
      // Groups the two other terms as s and uses (s + r)(s - r) = s^2 - r^2, which removes the one
      // square root r.
      N = CasSub(CasCopyTree(ab), CasCopyTree(roots[0]));
      D = CasSub(CasPow(ab, CasIntTwo()), Sq(roots[0]));
    } else {
      // With two roots a is the remaining term and b, c are the roots; with three, all of them are
      // roots. The denominator below is symmetric in a, b, c, so both cases share it.
      const CasNode* a = roots.size() == 2 ? rationals[0] : roots[0];
      const CasNode* b = roots.size() == 2 ? roots[0] : roots[1];
      const CasNode* c = roots.size() == 2 ? roots[1] : roots[2];
      if (roots.size() == 2) {
        // (a - b + c)·(a^2 - b^2 + c^2 - 2ac)
        N = CasMul(CasAdd(CasSub(CasCopyTree(a), CasCopyTree(b)), CasCopyTree(c)),
                   CasSub(CasAdd(CasSub(Sq(a), Sq(b)), Sq(c)), CasMul(CasIntTwo(), CasMul(CasCopyTree(a), CasCopyTree(c)))));
      } else {
        // (a - b - c)·(a^2 - b^2 - c^2 + 2bc)
        N = CasMul(CasSub(CasSub(CasCopyTree(a), CasCopyTree(b)), CasCopyTree(c)),
                   CasAdd(CasSub(CasSub(Sq(a), Sq(b)), Sq(c)), CasMul(CasIntTwo(), CasMul(CasCopyTree(b), CasCopyTree(c)))));
      }
      CasNode* a2 = Sq(a);
      CasNode* b2 = Sq(b);
      CasNode* c2 = Sq(c);
      // N is the product of the sum's three sign variants, so N·(a + b + c) = a^4 + b^4 + c^4 -
      // 2(a^2·b^2 + b^2·c^2 + c^2·a^2), where square roots appear just as squares. For 1 + √2 +
      // √3: 14 - 2·11 = -8.
      CasNode* fourth = CasAdd(CasAdd(Sq(a2), Sq(b2)), Sq(c2));
      CasNode* cross = CasAdd(CasAdd(CasMul(CasCopyTree(a2), CasCopyTree(b2)), CasMul(CasCopyTree(b2), CasCopyTree(c2))),
                              CasMul(CasCopyTree(c2), CasCopyTree(a2)));
      CasFreeTree(a2);
      CasFreeTree(b2);
      CasFreeTree(c2);
      D = CasSub(fourth, CasMul(CasIntTwo(), cross));
    }
    N = CasEvaluateExpanded(N);
    D = CasEvaluateExpanded(D);
  } else if (terms.size() == 2) {
    // A two-term sum starts as 1/sum, and the conjugate steps below do the work.
    N = CasIntOne();
    D = CasCopyTree(sum);
  } else {
    return CasIntZero();
  }
  // Multiplies by the conjugate d1 - d2: 1/(1 + √2) becomes (1 - √2)/(1 - 2). This also picks up a
  // two-term denominator left by the three-term case.
  if (D->opcode == kOpSum && D->count == 2 && (RadicalKind(CasFirstArg(D)) == 2 || RadicalKind(Second(D)) == 2)) {
    const CasNode* d1 = CasFirstArg(D);
    const CasNode* d2 = Second(D);
    N = CasMul(N, CasSub(CasCopyTree(d1), CasCopyTree(d2)));
    // d1 and d2 point into D, so the new denominator is complete before D is freed.
    CasNode* next = CasEvaluateExpanded(CasSub(Sq(d1), Sq(d2)));
    CasFreeTree(D);
    D = next;
  }
  // Uses (x + y)(x^2 - x·y + y^2) = x^3 + y^3: for 1 + ∛2 the denominator becomes 1 + 2 = 3.
  if (D->opcode == kOpSum && D->count == 2 && (RadicalKind(CasFirstArg(D)) == 3 || RadicalKind(Second(D)) == 3)) {
    const CasNode* d1 = CasFirstArg(D);
    const CasNode* d2 = Second(D);
    N = CasMul(N, CasSub(CasAdd(Sq(d1), Sq(d2)), CasMul(CasCopyTree(d1), CasCopyTree(d2))));
    CasNode* next = CasAdd(CasMul(Sq(d1), CasCopyTree(d1)), CasMul(Sq(d2), CasCopyTree(d2)));
    CasFreeTree(D);
    D = next;
  }
  // A denominator that is still a sum was not rationalised, and a zero one cannot be divided by;
  // both give the 0 signal.
  if (D->opcode == kOpSum || CasIsZero(D)) {
    CasFreeTree(N);
    CasFreeTree(D);
    return CasIntZero();
  }
  return CasEvaluateExpanded(CasDiv(N, CasEvaluateExpanded(D)));
}
