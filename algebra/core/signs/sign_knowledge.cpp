// Positivity and negativity from structure, assumptions and numeric values,
// the signs of real parts, and the signum of a known sign.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/signs/sign_knowledge.h"

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The sum context: 0 none, 1 the terms of a sum tested for positivity, 2
// for negativity. While it is set, even powers and absolute values count
// as positive.
enum SumContext : uint8_t { kNoSum = 0, kPositiveSum = 1, kNegativeSum = 2 };
// Shared by the sign tests of this file and read from outside through CasSignSumContext. It is
// changed only through ContextScope, so it is back to kNoSum once the outermost test has returned.
uint8_t g_sumContext = kNoSum;

// Sets the sum context for a scope and restores it on every exit.
class ContextScope {
 public:
  // Scopes nest along the recursion, and each one remembers the context it replaced. Copying is
  // deleted, since a second destructor would write an old context back at the wrong time.
  explicit ContextScope(uint8_t context) : saved_(g_sumContext) { g_sumContext = context; }
  ~ContextScope() { g_sumContext = saved_; }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  uint8_t saved_;
};

bool IsConstant(const CasNode* n) { return n != nullptr && (n->flags & kCasConstant) != 0; }
CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }
bool IsExactOrReal(const CasNode* n) {
  return Op(n) == kOpInteger || Op(n) == kOpReal || Op(n) == kOpFraction;
}

// The numeric test: the sign (1, -1, or 0 when not a non-zero decimal) of
// the approximated copy with its tiny decimals zeroed.
int NumericSign(const CasNode* x) {
  CasNode* value = CasApproximateTree(CasCopyTree(x));
  uint32_t changed = 0;
  // Zeroing the tiny parts keeps a rounding remainder of a value that is really 0 from being taken
  // for a sign. The answer is then 0, which callers read as unknown.
  value = CasZeroTinyParts(value, &changed);
  int sign = Op(value) == kOpReal ? CasNumberSign(value) : 0;
  CasFreeTree(value);
  return sign;
}

// The marker of sin and cos nodes: 1 known positive, 2 known negative.
int TrigMarker(const CasNode* n) { return (n->flags >> 4) & 0x0F; }

bool IsEvenInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) == 0; }
bool IsOddInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) != 0; }

int Positive(const CasNode* x);
int Negative(const CasNode* x);

// The sign of a product from the known signs of its factors (0 unknown).
int ProductSign(const CasNode* x) {
  // Each negative factor flips the sign and the first factor of unknown sign ends the search with
  // 0. For -2·x·y with x known negative and y known positive the sign goes 1, -1, 1, 1, so the
  // product is positive.
  int sign = 1;
  auto factor = [&sign](const CasNode* f) {
    if (Positive(f)) return true;
    if (Negative(f)) {
      sign = -sign;
      return true;
    }
    return false;
  };
  if (!factor(CasFirstArg(x))) return 0;
  for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
    if (!factor(CasCellItem(c))) return 0;
  return sign;
}

int PositivePower(const CasNode* x) {
  const CasNode* base = CasFirstArg(x);
  const CasNode* e = SecondArg(x);
  // A constant power is settled by its value alone; one that holds an infinity has no usable
  // decimal value and goes through the structural rules.
  if (IsConstant(x) && !CasTreeHasOpcode(x, kOpInfinity)) return NumericSign(x) > 0;
  if (CasIsRealConstant(e) && Positive(base)) return 1;
  if (IsEvenInteger(e)) {
    // An even power is positive as soon as the base is real and not 0. A base whose approximation
    // vanishes is not accepted, as the power could then be 0.
    if (CasIsRealConstant(base) && !CasIsZero(base) && NumericSign(base) != 0) return 1;
    if (Negative(base)) return 1;
    // The square of an unknown real base may be 0, so it counts only as a further term of a sum.
    // In complex mode the base may be non-real, as i^2 = -1 shows, so only a variable with kernel
    // flag 37 set is accepted.
    if (g_sumContext != kNoSum &&
        (CasGetKernelComplexFlag() == 0 || (Op(base) == kOpVariable && CasGetKernelFlag37() != 0)))
      return 1;
  }
  // In real mode a positive base stays positive for every exponent, so 2^x passes with x unknown.
  // In complex mode the exponent may be non-real and the base proves nothing.
  return CasGetKernelComplexFlag() != 0 ? 0 : Positive(base);
}

// The answer 0 means not known to be positive, not that the value is negative or zero. Callers
// that need the opposite sign must ask Negative as well.
int Positive(const CasNode* x) {
  if (x == nullptr) return 0;
  CasDepthGuard guard;
  switch (x->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction: return CasNumberSign(x) > 0;
    case kOpVariable: return (CasVariableAttributes(x) & kCasVarPositive) != 0;
    case kOpComplex: return 0;
    case kOpPi:
    case kOpEuler: return 1;
    case kOpInfinity: return x->count > 0 ? Positive(CasFirstArg(x)) : 0;
    case kOpProduct:
      if (IsConstant(x)) return NumericSign(x) > 0;
      return CasHasArgs(x) && ProductSign(x) > 0;
    case kOpSum: {
      if (IsConstant(x)) return NumericSign(x) > 0;
      // The first term is tested before the positive-sum context is set. In an outermost sum it
      // must therefore be truly positive, and the later terms may then be 0 without harm: 3+x^2
      // gives 1 in real mode, while x^2+|x| gives 0 for an unknown x because both terms can
      // vanish.
      if (!CasHasArgs(x) || !Positive(CasFirstArg(x))) return 0;
      ContextScope context(kPositiveSum);
      for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
        if (!Positive(CasCellItem(c))) return 0;
      return 1;
    }
    case kOpPower: return x->count == 2 ? PositivePower(x) : 0;
    // An absolute value may be 0, so it does not count as positive by itself, only among the terms
    // of a sum.
    case kOpAbs: return g_sumContext != kNoSum;
    case kOpSin:
    case kOpCos:
      if (TrigMarker(x) == 1) return 1;
      return IsConstant(x) ? NumericSign(x) > 0 : 0;
    default: return IsConstant(x) ? NumericSign(x) > 0 : 0;
  }
}

int Negative(const CasNode* x) {
  if (x == nullptr) return 0;
  CasDepthGuard guard;
  switch (x->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction: return CasNumberSign(x) < 0;
    case kOpVariable: return (CasVariableAttributes(x) & kCasVarNegative) != 0;
    case kOpComplex:
    case kOpPi:
    case kOpEuler:
    case kOpAbs: return 0;
    case kOpInfinity: return x->count > 0 ? Negative(CasFirstArg(x)) : 0;
    case kOpProduct: {
      if (IsConstant(x)) return NumericSign(x) < 0;
      // In a negative sum the lenient rule is kept, so -1·x^2 counts as a negative term in real
      // mode. Inside a positive sum it is switched off, so a product with a factor that may be 0
      // is not called negative there.
      ContextScope context(g_sumContext == kPositiveSum ? static_cast<uint8_t>(kNoSum) : g_sumContext);
      return CasHasArgs(x) && ProductSign(x) < 0;
    }
    case kOpSum: {
      if (!CasHasArgs(x)) return 0;
      ContextScope context(kNegativeSum);
      if (!Negative(CasFirstArg(x))) return 0;
      for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
        if (!Negative(CasCellItem(c))) return 0;
      return 1;
    }
    case kOpPower: {
      if (x->count != 2) return 0;
      if (IsConstant(x) && !CasTreeHasOpcode(x, kOpInfinity)) return NumericSign(x) < 0;
      const CasNode* base = CasFirstArg(x);
      const CasNode* e = SecondArg(x);
      // Only an odd integer exponent carries the minus of the base over: with x known negative,
      // x^3 is negative, while x^2 is not.
      return CasIsRealConstant(e) && !Positive(base) && IsOddInteger(e) && Negative(base);
    }
    case kOpSin:
    case kOpCos:
      if (TrigMarker(x) == 2) return 1;
      return IsConstant(x) ? NumericSign(x) < 0 : 0;
    default: return IsConstant(x) ? NumericSign(x) < 0 : 0;
  }
}

// 1 when the constant node's value compared with 1 gives want (1 above, 2 below).
int CompareConstantWithOne(const CasNode* node, int want, int piAndE) {
  if (!IsConstant(node)) return 0;
  if (Op(node) == kOpComplex) return 0;
  // Both constants exceed 1, so the caller passes the answer in and no approximation is needed: 1
  // when asking for above, 0 for below.
  if (Op(node) == kOpPi || Op(node) == kOpEuler) return piAndE;
  // Exact numbers are compared as they are, without rounding; other constants are approximated
  // first.
  CasNode* value = IsExactOrReal(node) ? CasCopyTree(node) : CasApproximateTree(CasCopyTree(node));
  int answer = 0;
  // Below 1 alone would also let in -3, so negative values and the integer 0 are ruled out before
  // the comparison. For 1/2 the comparison gives 2, which matches want = 2 and not want = 1.
  bool excluded = (Op(value) == kOpInteger && CasIsZero(value)) || CasNumberSign(value) < 0;
  if (IsExactOrReal(value) && !excluded) {
    CasNode* one = CasNewInteger(1);
    answer = CasCompareNumbers(value, one) == want;
    CasFreeTree(one);
  }
  CasFreeTree(value);
  return answer;
}

// A product whose factors are all positive except at most one, whose real
// part passes test: the number of such other factors (0 or 1); -1 otherwise.
int ProductRealPart(const CasNode* product, int (*test)(const CasNode*)) {
  // Positive factors only scale the real part, so its sign is that of the single other factor:
  // 2·x·(3+4i) with x positive passes the positive test through 3+4i. Two such factors could turn
  // the direction, as i·i does, so a second one fails without being tested.
  int others = 0;
  auto factor = [&](const CasNode* f) {
    if (Positive(f)) return true;
    ++others;
    return others == 1 && test(f) != 0;
  };
  if (!factor(CasFirstArg(product))) return -1;
  for (const CasArgCell* c = CasRestCells(product); c != nullptr; c = CasCellNext(c))
    if (!factor(CasCellItem(c))) return -1;
  return others;
}

CasNode* SignumOfKnownSign(CasNode* signum) {
  if (Op(signum) != kOpSignum || !CasHasArgs(signum)) return signum;
  int status = 0;
  int sign = CasKnownSign(CasFirstArg(signum), &status);
  if (sign == 0) return signum;
  CasFreeTree(signum);
  return CasNewInteger(sign);
}

}  // namespace

int CasIsPositive(const CasNode* tree) { return Positive(tree); }
int CasIsNegative(const CasNode* tree) { return Negative(tree); }

// For questions asked while a sum is being tested: |x| gives 0 here, though CasIsPositive would
// answer 1 in that context. The surrounding context is back when this returns.
int CasIsPositiveStrict(const CasNode* tree) {
  ContextScope context(kNoSum);
  return Positive(tree);
}

int CasIsPositiveStrictCopy(const CasNode* tree) { return CasIsPositiveStrict(tree); }

int CasHasPositiveRealPart(const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (Positive(tree)) return 1;
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpComplex: return CasHasArgs(tree) && Positive(CasFirstArg(tree));
    case kOpPower: {
      if (tree->count != 2) return 0;
      const CasNode* base = CasFirstArg(tree);
      const CasNode* e = SecondArg(tree);
      if (!Positive(e)) return 0;
      if (Positive(base)) return 1;
      if (CasIsOneHalf(e)) {
        CasNode* negated = CasMul(CasNewInteger(-1), CasCopyTree(base));
        int answer = !Positive(negated);
        CasFreeTree(negated);
        return answer;
      }
      if (IsExactOrReal(e)) {
        CasNode* half = CasNewRational(1, 2);
        // The angle of a non-zero base is at most 180 degrees, and an exponent between 0 and 1/2
        // shrinks it below 90, where the real part is positive: with 1/3 it is at most 60 degrees.
        // The exponent was found positive above.
        int answer = CasCompareNumbers(e, half) == 2;
        CasFreeTree(half);
        return answer;
      }
      return 0;
    }
    case kOpProduct: return ProductRealPart(tree, CasHasPositiveRealPart) >= 0;
    default: return 0;
  }
}

int CasHasNegativeRealPart(const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (Negative(tree)) return 1;
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpComplex: return CasHasArgs(tree) && Negative(CasFirstArg(tree));
    // Exactly one non-positive factor is required; the count 0 means that all factors are
    // positive, and so is the product. The positive test above accepts both counts.
    case kOpProduct: return ProductRealPart(tree, CasHasNegativeRealPart) == 1;
    default: return 0;
  }
}

int CasIsBetweenZeroAndOne(const CasNode* node) { return CompareConstantWithOne(node, 2, 0); }
int CasIsAboveOne(const CasNode* node) { return CompareConstantWithOne(node, 1, 1); }

int CasKnownSign(const CasNode* tree, int* complexStatus) {
  int status = CasComplexStatus(tree, 0);
  // The status is stored before any early return, so the caller receives it even when the sign
  // stays unknown.
  if (complexStatus != nullptr) *complexStatus = status;
  if (tree == nullptr) return 0;
  // A variable is decided by its assumptions alone, before the status is looked at, and is never
  // approximated.
  if (tree->opcode == kOpVariable) {
    if ((CasVariableAttributes(tree) & kCasVarPositive) != 0) return 1;
    if ((CasVariableAttributes(tree) & kCasVarNegative) != 0) return -1;
    return 0;
  }
  // From here on only constants with complex status 0 are judged; everything else has no known
  // sign.
  if (status != 0 || !IsConstant(tree)) return 0;
  if (Positive(tree)) return 1;
  if (Negative(tree)) return -1;
  // The last resort for constants that neither test above could place. The comparison works on a
  // copy because the tree is only read, and its codes 1 and 2 for above and below 0 become 1 and
  // -1.
  switch (CasCompareApprox(CasCopyTree(tree), CasNewInteger(0), 0)) {
    case 1: return 1;
    case 2: return -1;
    default: return 0;
  }
}

CasNode* CasSignumOfKnownSign(CasNode* signum) { return SignumOfKnownSign(signum); }
CasNode* CasSignumBySignKnowledge(CasNode* signum) { return SignumOfKnownSign(signum); }

uint32_t CasSignSumContext() { return g_sumContext; }
