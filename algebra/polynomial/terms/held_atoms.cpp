// Held atoms: reals, complex numbers and powers that are not polynomial in
// their base are wrapped in held nodes (89), which the evaluator leaves
// alone and the kernel collection takes as one kernel.
#include "algebra/polynomial/terms/held_atoms.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

// Replaces sub-terms with held nodes and later takes them out again. HoldWith walks down through
// sums, products and powers, with a HoldKind deciding how a power is treated, and HoldPower and
// HoldScaledExponent rewrite powers so that an integer exponent stays visible outside the held
// part. Mark undoes the wrapping and flags what it uncovers, and CasReleaseHeldAtoms evaluates the
// tree again after that. Two helpers pick out kernels containing a given term and break complex
// numbers into sums.
CasNode* Hold(CasNode* e) { return CasNewUnary(kOpHeld, e); }

enum class HoldKind { kParts, kPartsEx, kIntegerPowers, kNumbers };

CasNode* HoldWith(CasNode* e, HoldKind kind);

CasNode* HoldPartsFn(CasNode* e) { return HoldWith(e, HoldKind::kParts); }
CasNode* HoldPartsExFn(CasNode* e) { return HoldWith(e, HoldKind::kPartsEx); }
CasNode* HoldIntegerPowersFn(CasNode* e) { return HoldWith(e, HoldKind::kIntegerPowers); }
CasNode* HoldNumbersFn(CasNode* e) { return HoldWith(e, HoldKind::kNumbers); }

// CasMapArgs takes a plain function with no room for a kind, so each kind has its own wrapper that
// leads back into HoldWith.
CasNodeFunction FunctionOf(HoldKind kind) {
  switch (kind) {
    case HoldKind::kParts: return HoldPartsFn;
    case HoldKind::kPartsEx: return HoldPartsExFn;
    case HoldKind::kIntegerPowers: return HoldIntegerPowersFn;
    default: return HoldNumbersFn;
  }
}

// b^(c·r) with b positive and c an integer: (held b^r)^c, or (held b^(−r))^(−c).
CasNode* HoldScaledExponent(CasNode* e) {
  // With exponent −2·x, c is −2 and r is x; both are negated, giving (held b^(−x))^2, so the outer
  // exponent ends up positive. The integer is copied first because the division consumes the
  // exponent.
  CasNode *b = nullptr, *ex = nullptr;
  CasSplitBinary(e, &b, &ex);
  CasNode* c = CasCopyTree(CasFirstArg(ex));
  CasNode* r = CasDiv(ex, CasCopyTree(c));
  bool negative = BigIntIsNegative(CasIntegerValue(c));
  if (negative) {
    r = CasMul(CasIntMinusOne(), r);
    c = CasMul(CasIntMinusOne(), c);
  }
  return CasPow(Hold(CasPow(b, r)), c);
}

CasNode* HoldPower(CasNode* e, HoldKind kind) {
  CasNode* exponent = CasCellItem(CasRestCells(e));
  if (exponent->opcode == kOpInteger) {
    const BigInt* v = CasIntegerValue(exponent);
    // For kIntegerPowers each integer exponent stays, negative ones included. The other kinds keep
    // only 0 to 32767, so x^3 has its base processed while x^(−1) is held whole.
    if (kind == HoldKind::kIntegerPowers ||
        (!BigIntIsNegative(v) && BigIntCompareMagnitudeU16(v, 32767) != 1)) {
      CasSetFirstArg(e, HoldWith(CasFirstArg(e), kind));
      return e;
    }
    return Hold(e);
  }
  if (kind == HoldKind::kIntegerPowers) return Hold(e);
  if (exponent->opcode == kOpProduct && exponent->count >= 2 && CasFirstArg(exponent)->opcode == kOpInteger &&
      CasSign(CasFirstArg(e)) == 1)
    return HoldScaledExponent(e);
  // For b^(7/3) the remainder is 1, so whole becomes 7/3 − 1/3 = 2 and part 1/3: the result is
  // held(b^(1/3))·b^2. The second factor goes through HoldWith again, so its base is processed
  // too.
  if (kind == HoldKind::kPartsEx && exponent->opcode == kOpFraction && CasCompareWithOne(exponent) == 1) {
    const CasNode* p = CasFirstArg(exponent);
    const CasNode* q = CasCellItem(CasRestCells(exponent));
    BigInt* rem = nullptr;
    BigInt* quo = BigIntDivMod(BigIntCopy(CasIntegerValue(p)), BigIntCopy(CasIntegerValue(q)), &rem);
    BigIntFree(quo);
    CasNode* base = CasCopyTree(CasFirstArg(e));
    // A copy of rem is used here because the next line hands rem itself to a node.
    CasNode* whole = CasSub(CasCopyTree(exponent), CasDiv(CasNewIntegerNode(BigIntCopy(rem)), CasCopyTree(q)));
    CasNode* part = CasDiv(CasNewIntegerNode(rem), CasCopyTree(q));
    CasFreeTree(e);
    CasNode* rest = HoldWith(CasPow(CasCopyTree(base), whole), kind);
    return CasMul(Hold(CasNewBinary(kOpPower, base, part)), rest);
  }
  return Hold(e);
}

CasNode* HoldWith(CasNode* e, HoldKind kind) {
  CasDepthGuard guard;
  switch (e->opcode) {
    case kOpReal:
    case kOpComplex:
    case kOpHeld:
      // A node that is already held gets a second layer; Mark strips one layer per pass, so the
      // inner one survives a release.
      return Hold(e);
    case kOpSum:
    case kOpProduct:
      return CasMapArgs(&e, FunctionOf(kind));
    case kOpPower:
      // kNumbers maps over base and exponent alike, so a real exponent is held by itself and the
      // power stays open.
      if (kind == HoldKind::kNumbers) return CasMapArgs(&e, FunctionOf(kind));
      return HoldPower(e, kind);
    default:
      return e;
  }
}

CasNode* HoldParts(CasNode* e) { return HoldWith(e, HoldKind::kParts); }

// The content of a held node is returned without being searched further; other branches are walked
// down to their leaves.
CasNode* Mark(CasNode* e) {
  if (e->opcode == kOpHeld) {
    CasNode* arg = CasUnwrapFirstArg(e);
    arg->flags |= kCasReplaced;
    return arg;
  }
  if (CasIsLeafOpcode(e->opcode)) return e;
  return CasMapArgs(&e, Mark);
}

}  // namespace

CasNode* CasHoldNonPolynomialParts(CasNode* expression) { return HoldParts(expression); }
CasNode* CasHoldNonPolynomialPartsEx(CasNode* expression) { return HoldWith(expression, HoldKind::kPartsEx); }
CasNode* CasHoldNonIntegerPowers(CasNode* expression) { return HoldWith(expression, HoldKind::kIntegerPowers); }
CasNode* CasHoldNumbers(CasNode* expression) { return HoldWith(expression, HoldKind::kNumbers); }

CasNode* CasKernelsContaining(const CasNode* expression, const CasNode* sub) {
  CasNode* kernels = CasCollectKernels(expression);
  CasNode* kept = CasNewNode(kOpList, 0);
  if (kernels->count > 0) {
    CasArgCell* cells = CasArgsToCells(kernels);
    while (cells != nullptr) {
      CasNode* k = CasCellItem(cells);
      // The item is read before its cell is freed. Each kernel then either moves into kept or is
      // freed, and an empty result is a list without arguments.
      cells = CasFreeCell(cells);
      if (CasTreeContains(sub, k)) CasAppendArg(kept, k);
      else CasFreeTree(k);
    }
  } else {
    CasFreeTree(kernels);
  }
  return kept;
}

CasNode* CasMarkType89Nodes(CasNode* expression) { return Mark(expression); }

CasNode* CasReleaseHeldAtoms(CasNode* expression) { return CasReevaluateChanged(Mark(expression)); }

CasNode* CasSplitComplexNumbers(CasNode* e) {
  if (e->opcode == kOpComplex && e->count == 2) {
    CasNode* re = CasPopFirstArg(e);
    CasNode* im = CasPopFirstArg(e);
    CasFreeTree(e);
    CasNode* imaginary = nullptr;
    // An imaginary part of 1 gives a bare ⅈ instead of 1·ⅈ, and a zero real part drops the sum: 0
    // + 8·ⅈ becomes 8·ⅈ, 3 + 1·ⅈ becomes 3 + ⅈ.
    if (CasIsOne(im)) {
      CasFreeTree(im);
      imaginary = CasImaginaryUnit();
    } else {
      imaginary = CasNewBinaryRaw(kOpProduct, im, CasImaginaryUnit());
    }
    if (CasIsZero(re)) {
      CasFreeTree(re);
      return imaginary;
    }
    return CasNewBinaryRaw(kOpSum, re, imaginary);
  }
  if (CasIsLeafOpcode(e->opcode)) return e;
  return CasMapArgs(&e, CasSplitComplexNumbers);
}
