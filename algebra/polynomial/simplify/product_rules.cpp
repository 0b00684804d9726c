// The structural rules on products and powers: splitting powers of products
// and of sums in the exponent, flattening products, absolute values under
// powers and in products, merging powers with equal exponents and
// distributing a leading number into a sum.
#include "algebra/polynomial/simplify/product_rules.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/log_abs.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/simplify/rule_walk.h"

namespace {

// Accepts null, unlike Base and Exponent, which need a node that has passed this test.
bool IsPower(const CasNode* n) { return n != nullptr && n->opcode == kOpPower && n->count == 2; }
const CasNode* Base(const CasNode* p) { return CasFirstArg(p); }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

bool IsEvenInteger(const CasNode* n) {
  // Zero is even here, so a caller that treats a zero exponent separately has to test for it
  // first. Special values are excluded before the bit is read.
  return n->opcode == kOpInteger && !BigIntIsSpecial(CasIntegerValue(n)) && BigIntTestBit(CasIntegerValue(n), 0) == 0;
}

// A fraction p/q with an even q.
bool HasEvenDenominator(const CasNode* e) {
  return e->opcode == kOpFraction && e->count == 2 && IsEvenInteger(CasCellItem(CasRestCells(e)));
}

// The product of the items, evaluated; none gives 1.
CasNode* EvaluatedProduct(std::vector<CasNode*>& items) {
  CasNode* r = CasIntOne();
  // CasMul takes over the items; clearing the vector afterwards keeps the caller from using them
  // again.
  for (CasNode* f : items) r = CasMul(r, f);
  items.clear();
  return r;
}

// With x and y of unknown sign, (2·x·y)^e becomes 2^e·(x·y)^e. Without a factor known positive
// there is nothing to pull out and n is returned.
CasNode* SplitPowerOfProduct(CasNode* n) {
  if (!IsPower(n) || Base(n)->opcode != kOpProduct) return n;
  const CasNode* e = Exponent(n);
  std::vector<CasNode*> positive;
  std::vector<CasNode*> rest;
  // The factors are borrowed from n, so they are copied wherever they go into the result and n is
  // freed after the last copy.
  for (CasNode* f : CasArgVector(Base(n))) {
    // A factor 1 would only add a power of 1 to the result.
    if (CasIsOne(f)) continue;
    (CasSign(f) == 1 ? positive : rest).push_back(f);
  }
  if (positive.empty()) return n;
  CasNode* restBase = nullptr;
  if (rest.size() == 1) {
    restBase = CasCopyTree(rest[0]);
  } else if (rest.size() > 1) {
    std::vector<CasNode*> copies;
    for (CasNode* f : rest) copies.push_back(CasCopyTree(f));
    restBase = CasBuildChanged(kOpProduct, copies);
  }
  // In Real mode (a·b)^(1/2) with a positive and b negative would gain the factor b^(1/2), which
  // has no real value. A rest of unknown sign does not stop the split.
  if (restBase != nullptr && CasGetKernelComplexFlag() == 0 && HasEvenDenominator(e) && CasIsNegative(restBase)) {
    CasFreeTree(restBase);
    return n;
  }
  std::vector<CasNode*> factors;
  for (CasNode* f : positive) factors.push_back(CasMakePower(CasCopyTree(f), CasCopyTree(e)));
  if (restBase != nullptr) factors.push_back(CasMakePower(restBase, CasCopyTree(e)));
  CasFreeTree(n);
  for (CasNode* f : factors) f->flags |= kCasReplaced;
  // A base with one positive factor and otherwise 1s leaves a single power, which needs no product
  // around it.
  if (factors.size() == 1) return factors[0];
  return CasBuildChanged(kOpProduct, factors);
}

CasNode* SplitPowerOfSumExponent(CasNode* n) {
  if (!IsPower(n) || Exponent(n)->opcode != kOpSum) return n;
  std::vector<CasNode*> factors;
  // The base is copied for each term, so a^(2 + x) becomes a^2·a^x. n must outlive the loop
  // because the terms and the base are read from it.
  for (CasNode* t : CasArgVector(Exponent(n))) {
    CasNode* p = CasMakePower(CasCopyTree(Base(n)), CasCopyTree(t));
    p->flags |= kCasReplaced;
    factors.push_back(p);
  }
  CasFreeTree(n);
  return CasBuildChanged(kOpProduct, factors);
}

CasNode* FlattenProduct(CasNode* n) {
  if (n->opcode != kOpProduct || !CasHasArgWithOpcode(n, kOpProduct)) return n;
  // The flags are read before CasTakeArgs, which uses up the node.
  uint8_t flags = n->flags;
  std::vector<CasNode*> front;
  std::vector<CasNode*> back;
  for (CasNode* f : CasTakeArgs(n)) {
    // An empty product has no first factor to put in its place, so it is kept as an ordinary
    // factor.
    if (f->opcode != kOpProduct || f->count == 0) {
      front.push_back(f);
      continue;
    }
    std::vector<CasNode*> inner = CasTakeArgs(f);
    // The first inner factor takes the place of its product and the others go to the end:
    // a·(b·c·d)·e becomes a·b·e·c·d. One level is enough, since the walk has already flattened the
    // inner products.
    front.push_back(inner[0]);
    back.insert(back.end(), inner.begin() + 1, inner.end());
  }
  front.insert(front.end(), back.begin(), back.end());
  CasNode* r = CasBuildChanged(kOpProduct, front);
  r->flags = static_cast<uint8_t>(flags | kCasReplaced);
  return r;
}

CasNode* AbsPower(CasNode* n) {
  if (!IsPower(n) || Base(n)->opcode != kOpAbs || Base(n)->count != 1) return n;
  const CasNode* e = Exponent(n);
  // Tested before evenness, because zero is even too and would otherwise lead to evaluating u^0. A
  // decimal zero does not match.
  if (CasIsZero(e) && e->opcode == kOpInteger) {
    CasFreeTree(n);
    return CasIntOne();
  }
  if (!IsEvenInteger(e)) return n;
  // Both parts are copied out before n, which holds them, is freed.
  CasNode* u = CasCopyTree(CasFirstArg(Base(n)));
  CasNode* k = CasCopyTree(e);
  CasFreeTree(n);
  return CasEvalAbs(CasNewUnary(kOpAbs, CasPow(u, k)));
}

bool IsAbs(const CasNode* n) { return n->opcode == kOpAbs && n->count == 1; }
// Covers the exponent -1 alone; |b|^(-2) stays among the other factors.
bool IsReciprocalAbs(const CasNode* n) { return IsPower(n) && IsAbs(Base(n)) && CasIsMinusOne(Exponent(n)); }

CasNode* MergeAbsFactors(CasNode* n) {
  // A single absolute value is enough to enter, so |a|·c is rebuilt and evaluated even when there
  // is nothing to join.
  if (n->opcode != kOpProduct || !(CasAnyArg(n, [](const CasNode* f) { return IsAbs(f) || IsReciprocalAbs(f) ? 1 : 0; }))) return n;
  std::vector<CasNode*> others;
  std::vector<CasNode*> inside;
  for (CasNode* f : CasTakeArgs(n)) {
    if (IsAbs(f)) {
      inside.push_back(CasUnwrapFirstArg(f));
    } else if (IsReciprocalAbs(f)) {
      // The power is unwrapped first and then the absolute value, leaving b. For |a|·|b|^(-1)·c
      // the gathered product is a·b^(-1) and the result c·|a·b^(-1)|.
      inside.push_back(CasPow(CasUnwrapFirstArg(CasUnwrapFirstArg(f)), CasIntMinusOne()));
    } else {
      others.push_back(f);
    }
  }
  CasNode* merged = CasEvalAbs(CasNewUnary(kOpAbs, EvaluatedProduct(inside)));
  if (others.empty()) return merged;
  return CasMul(EvaluatedProduct(others), merged);
}

bool IsSmallInteger(const CasNode* n) {
  return n->opcode == kOpInteger && !BigIntIsSpecial(CasIntegerValue(n)) &&
         BigIntCompareMagnitudeU16(CasIntegerValue(n), 32767) != 1;
}

// One factor of a product as a power base^exponent for the merge: nested
// (c^f)^k counts as (c^k)^f.
struct PowerView {
  bool ok = false;
  const CasNode* exponent = nullptr;
  int nested = 0;
  const CasNode* inner = nullptr;  // k of a nested power
  int notPositive = 1;
};

PowerView ViewOf(const CasNode* f, bool deepNested) {
  PowerView v;
  if (!IsPower(f)) return v;
  v.ok = true;
  if (deepNested) {
    // Reading (x^(1/2))^3 as (x^3)^(1/2) gives it the exponent 1/2, so it can join y^(1/2).
    CasPowerParts(f, &v.exponent, &v.nested, &v.inner, &v.notPositive);
  } else {
    v.exponent = Exponent(f);
    v.notPositive = CasIsPositive(Base(f)) ? 0 : 1;
  }
  return v;
}

// The base that the merge multiplies in: c^k for a nested power, else the base.
CasNode* MergeBase(const CasNode* f, const PowerView& v) {
  if (v.nested) return CasPow(CasCopyTree(Base(Base(f))), CasCopyTree(v.inner));
  return CasCopyTree(Base(f));
}

// Algorithm on one product; roots only restricts it to fraction exponents,
// nestedForms admits the (c^f)^k forms.
CasNode* MergeProduct(CasNode* n, bool rootsOnly, bool nestedForms) {
  // A product carrying the hold flag is left alone.
  if (n->opcode != kOpProduct || (n->flags & kCasHold) != 0 || n->count < 2) return n;
  std::vector<CasNode*> fs = CasArgVector(n);
  std::vector<CasNode*> replaced(fs.size(), nullptr);
  std::vector<bool> gone(fs.size(), false);
  bool any = false;
  for (size_t i = 0; i < fs.size(); ++i) {
    if (gone[i]) continue;
    PowerView a = ViewOf(fs[i], nestedForms);
    if (!a.ok || (rootsOnly && a.exponent->opcode != kOpFraction)) continue;
    // Tells whether the group already has its one base that is not known positive. With x and y
    // unknown, x^(1/2)·2^(1/2)·y^(1/2) becomes (x·2)^(1/2)·y^(1/2): x uses up the allowance and y
    // is passed over.
    bool absorbed = a.notPositive != 0;
    CasNode* product = nullptr;
    for (size_t j = i + 1; j < fs.size(); ++j) {
      if (gone[j]) continue;
      PowerView b = ViewOf(fs[j], nestedForms);
      // Exponents must be equal as trees. Two that are equal in value but written differently do
      // not match.
      if (!b.ok || !CasTreesEqual(a.exponent, b.exponent)) continue;
      if (b.notPositive != 0 && absorbed) continue;
      if (b.notPositive != 0) absorbed = true;
      // Built when the first partner turns up, so a power without one costs no copy.
      if (product == nullptr) product = MergeBase(fs[i], a);
      product = CasMul(product, MergeBase(fs[j], b));
      gone[j] = true;
    }
    if (product != nullptr) {
      replaced[i] = CasMakePower(product, CasCopyTree(a.exponent));
      any = true;
    }
  }
  if (!any) return n;
  std::vector<CasNode*> out;
  // The factors come in the same order as fs, so gone and replaced can be read with the same
  // index.
  std::vector<CasNode*> old = CasTakeArgs(n);
  for (size_t i = 0; i < old.size(); ++i) {
    if (gone[i]) {
      CasFreeTree(old[i]);
      // An absorbed factor leaves a 1 in its place, which the evaluation at the end can remove.
      out.push_back(CasIntOne());
    } else if (replaced[i] != nullptr) {
      CasFreeTree(old[i]);
      out.push_back(replaced[i]);
    } else {
      out.push_back(old[i]);
    }
  }
  CasNode* r = CasNewNode(kOpProduct, 0);
  for (CasNode* f : out) CasAppendArg(r, f);
  // Unlike the splitting rules above, a merge evaluates its product at once instead of marking it
  // for later.
  return CasApplyOperator(r);
}

// The node and the products among its arguments.
CasNode* MergeShallow(CasNode* tree, bool rootsOnly, bool nestedForms) {
  if (!CasRuleEnters(tree)) return tree;
  CasDepthGuard guard;
  // The first argument is stored apart from the other cells, so it needs its own step. The
  // arguments come before the node, which then sees their merged forms.
  tree->first = CasRefOf(MergeProduct(CasFirstArg(tree), rootsOnly, nestedForms));
  for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    c->item = CasRefOf(MergeProduct(CasCellItem(c), rootsOnly, nestedForms));
  return MergeProduct(tree, rootsOnly, nestedForms);
}

bool IsNumber(const CasNode* n) {
  switch (n->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    case kOpComplex:
      return true;
    default:
      return false;
  }
}

// A product led by a number with a later sum that starts with a number.
bool Distribute(CasNode** slot) {
  CasNode* n = *slot;
  if (n->opcode != kOpProduct || n->count < 2 || !IsNumber(CasFirstArg(n))) return false;
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* s = CasCellItem(c);
    if (s->opcode != kOpSum || s->count == 0 || !IsNumber(CasFirstArg(s))) continue;
    CasNode* coefficient = CasFirstArg(n);
    // The coefficient and the sum pass to the expansion, so both places in n are refilled before n
    // is evaluated.
    n->first = CasRefOf(CasIntOne());
    c->item = CasRefOf(CasExpandProduct(coefficient, s));
    *slot = CasEvalProduct(n);
    return true;
  }
  return false;
}

int DistributeWalk(CasNode** slot) {
  CasNode* n = *slot;
  if (!CasRuleEnters(n)) return 0;
  CasBreakCheck();
  CasDepthGuard guard;
  // Sums deeper in the tree come first. If one of them changed, this node is evaluated again and
  // may become a different node.
  int changed = CasEachArgSlot(n, DistributeWalk);
  if (changed) {
    (*slot)->flags &= static_cast<uint8_t>(~kCasFinal);
    *slot = CasApplyOperator(*slot);
  }
  // Works on the slot and not on n, which may have been replaced by the evaluation just above.
  if (Distribute(slot)) changed = 1;
  return changed;
}

}  // namespace

CasNode* CasSplitPowerOfProduct(CasNode* tree) { return CasRewriteBottomUp(tree, SplitPowerOfProduct); }
CasNode* CasSplitPowerOfSumExponent(CasNode* tree) { return CasRewriteBottomUp(tree, SplitPowerOfSumExponent); }
CasNode* CasFlattenProducts(CasNode* tree) { return CasRewriteBottomUp(tree, FlattenProduct); }
CasNode* CasAbsPowers(CasNode* tree) { return CasRewriteBottomUp(tree, AbsPower); }
CasNode* CasMergeAbsFactors(CasNode* tree) { return CasRewriteBottomUp(tree, MergeAbsFactors); }

// This form also admits nested powers (c^f)^k. The root form takes powers as written, with the
// outer exponent required to be a fraction.
CasNode* CasMergeEqualExponents(CasNode* tree) { return MergeShallow(tree, false, true); }
CasNode* CasMergeRootFactors(CasNode* tree) { return MergeShallow(tree, true, false); }
CasNode* CasMergeEqualExponentsDeep(CasNode* tree) {
  // Deeper products are merged before those that contain them, so a power formed below can take
  // part further up.
  return CasRewriteBottomUp(tree, [](CasNode* n) { return MergeProduct(n, false, true); });
}
CasNode* CasMergeRootFactorsDeep(CasNode* tree) {
  return CasRewriteBottomUp(tree, [](CasNode* n) { return MergeProduct(n, true, false); });
}

void CasPowerParts(const CasNode* power, const CasNode** exponent, int* nested, const CasNode** inner, int* notPositive) {
  *exponent = Exponent(power);
  *nested = 0;
  *inner = nullptr;
  const CasNode* base = Base(power);
  // For (x^(1/3))^2 the exponent becomes 1/3 and inner 2. An outer exponent that is not an integer
  // of magnitude up to 32767 leaves the power as written.
  if (IsPower(base) && IsSmallInteger(Exponent(power))) {
    *nested = 1;
    *inner = Exponent(power);
    *exponent = Exponent(base);
    // The sign is then judged on c, the innermost base, because that is what the merge multiplies
    // in as c^k.
    base = Base(base);
  }
  *notPositive = CasIsPositive(base) ? 0 : 1;
}

int CasDistributeCoefficients(CasNode** slot) { return DistributeWalk(slot); }

int CasIsNumericCombination(const CasNode* tree) {
  if (IsNumber(tree)) return 1;
  // 3 + 2^(1/2) qualifies, while a variable at any depth gives 0. A sum or product with fewer than
  // two arguments gives 0 even when its argument is a number.
  if ((tree->opcode != kOpSum && tree->opcode != kOpProduct && tree->opcode != kOpPower) || tree->count < 2) return 0;
  CasDepthGuard guard;
  return CasAllArgs(tree, CasIsNumericCombination);
}

int CasNumbersEqualUpToSign(const CasNode* a, const CasNode* b) {
  // Kinds are not converted, so the fraction 1/2 and the decimal 0.5 do not match.
  if (a->opcode != b->opcode || !IsNumber(a)) return 0;
  if (CasTreesEqual(a, b)) return 1;
  // The negation is made on a copy because b is only borrowed; the copy is freed before returning.
  CasNode* negated = CasNegateNumber(CasCopyTree(b));
  int equal = CasTreesEqual(a, negated);
  CasFreeTree(negated);
  return equal;
}
