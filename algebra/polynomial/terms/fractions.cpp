// Splitting into numerator and denominator, common denominators, combine.
#include "algebra/polynomial/terms/fractions.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"

namespace {

// Both limits must be passed before an expression is left as it stands: more than 100 nodes and
// more than 30 kernels. The kernels are collected only once the node count is exceeded.
constexpr int32_t kCommonDenominatorNodes = 100;
constexpr uint16_t kCommonDenominatorKernels = 30;

// State shared by all the splitting code here. gCancel decides whether common factors are
// cancelled after a split, and gStrict how an exponent is judged negative. Code that changes one
// for a single operation must put the old value back.
uint32_t gCancel = 1;
uint32_t gStrict = 0;

bool IsWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }
bool IsOne(const CasNode* n) { return CasIsIntegerEqual(n, 1) != 0; }

// The work of CasCancelCommonFactor and CasToCommonDenominator, which answer
// from the rewrite memo when they can.
void CancelCommonFactor(CasNode** n, CasNode** d);
CasNode* OverCommonDenominator(CasNode* e);

// Appends a factor; a 1 is dropped once the product holds two or more.
void AppendFactor(CasNode* product, CasNode* factor) {
  if (IsOne(factor) && product->count >= 2) {
    CasFreeTree(factor);
    return;
  }
  CasAppendArg(product, factor);
}

// Bit 0 of the integer decides, so symbolic and fractional exponents are never odd here.
bool IsOddInteger(const CasNode* n) {
  return n->opcode == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) != 0;
}

// |u|^n for an odd n written as the evaluated |u|^(n-1)·|u|, which the
// evaluator turns into u^(n-1)·|u| for a real u. Consumes both.
CasNode* AbsOddPower(CasNode* base, CasNode* n) {
  CasNode* lower = CasAdd(n, CasIntMinusOne());
  return CasEvaluateExpanded(CasMul(CasPow(CasCopyTree(base), lower), base));
}

// A power with an integer exponent has its base combined; every power is
// evaluated again. An error word in the base is the result.
CasNode* CombinePowerBase(CasNode* e) {
  CasNode* ex = CasCellItem(CasRestCells(e));
  // Only the base under an integer exponent is combined; under any other exponent it stays as
  // written.
  if (ex->opcode == kOpInteger) CasSetFirstArg(e, CasCombine(CasFirstArg(e)));
  if (IsWord(CasFirstArg(e))) {
    // The word lives inside e, so it is copied out before e is freed.
    CasNode* word = CasCopyTree(CasFirstArg(e));
    CasFreeTree(e);
    return word;
  }
  return CasEvalPower(e);
}

CasNode* Recip(CasNode* d) { return CasPow(d, CasIntMinusOne()); }

CasNode* OverDenominator(CasNode* n, CasNode* d) {
  // A denominator of 1 is dropped here, so no factor 1^(−1) is built.
  if (IsOne(d)) {
    CasFreeTree(d);
    return n;
  }
  return CasMul(n, Recip(d));
}

}  // namespace

void CasSetCancellationFlag(uint32_t on) { gCancel = on; }
uint32_t CasCancellationFlag() { return gCancel; }
void CasSetStrictDenominatorFlag(uint32_t on) { gStrict = on; }
uint32_t CasStrictDenominatorFlag() { return gStrict; }

// Follows a single path down the tree: the first factor of a product, the last term of a sum, and
// the real part of a complex number unless that is zero. A sum ending in −2·x therefore counts as
// negative whatever its other terms are, and 0 − 3ⅈ counts as negative through its imaginary part.
int CasHasNegativeLead(const CasNode* n) {
  for (;;) {
    if (n == nullptr) return 0;
    switch (n->opcode) {
      case kOpInteger:
      case kOpReal:
      case kOpFraction:
        return CasIsRealNumber(n) && CasIsNegative(n) ? 1 : 0;
      case kOpComplex: {
        const CasNode* re = CasFirstArg(n);
        n = CasIsZero(re) ? CasCellItem(CasRestCells(n)) : re;
        continue;
      }
      case kOpProduct:
        n = CasFirstArg(n);
        continue;
      case kOpSum:
        n = CasLastArg(n);
        continue;
      default:
        return 0;
    }
  }
}

// Consumes e and splits only what its form shows: a sum is returned whole over 1, even when its
// terms hold fractions. CasSplitRational is the one that brings sums together. A null e gives a
// null numerator over 1.
void CasSplitFraction(CasNode* e, CasNode** num, CasNode** den) {
  CasDepthGuard guard;
  if (e == nullptr) {
    *num = nullptr;
    *den = CasIntOne();
    return;
  }
  switch (e->opcode) {
    case kOpFraction:
      CasSplitBinary(e, num, den);
      return;
    case kOpProduct: {
      CasNode* ns = CasNewNode(kOpProduct, 0);
      CasNode* ds = CasNewNode(kOpProduct, 0);
      // The factors are moved out of e, not copied, and each goes to the recursive call, which
      // consumes it. For (2/3)·x·y^(−1) the numerators are 2 and x, and the denominators 3, 1 and
      // y. The last numerator, a 1, is dropped because two factors are already there.
      CasArgCell* cells = CasArgsToCells(e);
      while (cells != nullptr) {
        CasNode* f = CasCellItem(cells);
        cells = CasFreeCell(cells);
        CasNode *a = nullptr, *b = nullptr;
        CasSplitFraction(f, &a, &b);
        AppendFactor(ns, a);
        AppendFactor(ds, b);
      }
      *num = CasNormalizeProduct(CasUpdateConstantFlag(ns));
      *den = CasNormalizeProduct(CasUpdateConstantFlag(ds));
      return;
    }
    case kOpComplex: {
      const CasNode* re = CasFirstArg(e);
      const CasNode* im = CasCellItem(CasRestCells(e));
      // Only the number parts of a complex number can carry a denominator, so with no fraction in
      // either part it is its own numerator.
      bool fr = re->opcode == kOpFraction, fi = im->opcode == kOpFraction;
      if (!fr && !fi) {
        *num = e;
        *den = CasIntOne();
        return;
      }
      CasNode* d = nullptr;
      if (fr && fi) {
        // With both parts fractions, 1/2 + (1/3)ⅈ gives the denominator 6 and the numerator 3 +
        // 2ⅈ. The denominators are copied because e still owns them and is multiplied below.
        d = CasEvaluate(CasNewBinary(kOpLcm, CasCopyTree(CasCellItem(CasRestCells(re))), CasCopyTree(CasCellItem(CasRestCells(im)))));
      } else {
        d = CasCopyTree(CasCellItem(CasRestCells(fr ? re : im)));
      }
      *den = d;
      *num = CasMul(e, CasCopyTree(d));
      return;
    }
    case kOpPower: {
      CasNode* exponent = CasCellItem(CasRestCells(e));
      // Without the strict flag the exponent's leading sign is enough, so x^(−2·a) goes below the
      // line as x^(2·a). With it, CasIsNegative has to accept the exponent as a whole.
      bool negative = gStrict != 0 ? CasIsNegative(exponent) != 0 : CasHasNegativeLead(exponent) != 0;
      if (negative) {
        CasNode *base = nullptr, *ex = nullptr;
        CasSplitBinary(e, &base, &ex);
        // The exponent is negated by expansion, so the sign reaches each term of a sum. The result
        // then selects the denominator: 0 gives 1, 1 gives the bare base, anything else a power.
        CasNode* e2 = CasExpandProduct(CasIntMinusOne(), ex);
        *num = CasIntOne();
        if (CasIsZero(e2)) {
          CasFreeTree(base);
          CasFreeTree(e2);
          *den = CasIntOne();
        } else if (IsOne(e2)) {
          CasFreeTree(e2);
          *den = base;
        } else if (base->opcode == kOpAbs && IsOddInteger(e2)) {
          CasNode* d = AbsOddPower(base, e2);
          if (d->opcode == kOpPower) {
            *den = d;
          } else {
            // The rewritten absolute value is no longer a power and may be a fraction itself. As
            // it stands below the line, its parts are swapped: its denominator becomes *num and
            // its numerator *den. The 1 already in *num is freed first because it is overwritten.
            CasFreeTree(*num);
            CasSplitFraction(d, den, num);
          }
        } else {
          *den = CasUpdateConstantFlag(CasNewBinary(kOpPower, base, e2));
        }
        return;
      }
      if (CasFirstArg(e)->opcode == kOpAbs && IsOddInteger(exponent)) {
        CasNode *base = nullptr, *ex = nullptr;
        CasSplitBinary(e, &base, &ex);
        CasNode* r = AbsOddPower(base, ex);
        // Only a result that is no longer a power is split again. A power sent back here could
        // meet the same case without end.
        if (r->opcode != kOpPower) return CasSplitFraction(r, num, den);
        e = r;
      }
      *num = e;
      *den = CasIntOne();
      return;
    }
    default:
      *num = e;
      *den = CasIntOne();
      return;
  }
}

// Returns the gcd and leaves in *a and *b what remains after dividing it out. Non-polynomial parts
// are held as atoms for the gcd, and all three results must be released again before they leave.
CasNode* CasGcdCofactorsReleased(CasNode** a, CasNode** b) {
  *a = CasHoldNonPolynomialParts(*a);
  *b = CasHoldNonPolynomialParts(*b);
  CasNode* g = CasGcdCofactors(a, b);
  *a = CasReleaseHeldAtoms(*a);
  *b = CasReleaseHeldAtoms(*b);
  return CasReleaseHeldAtoms(g);
}

void CasCancelCommonFactor(CasNode** n, CasNode** d) {
  // The memo call is made while *n and *d are still intact, because the work below consumes them.
  // On a hit both inputs are freed and replaced by the remembered pair.
  CasRewriteMemoCall memo(CasRewriteKind::kCancelCommonFactor, {*n, *d});
  if (memo.Found()) {
    CasFreeTree(*n);
    CasFreeTree(*d);
    *n = memo.Answer(0);
    *d = memo.Answer(1);
    return;
  }
  CancelCommonFactor(n, d);
  memo.Keep({*n, *d});
}

namespace {

void CancelCommonFactor(CasNode** n, CasNode** d) {
  // An error word in either part becomes the whole result, over 1. The numerator's word wins when
  // both hold one.
  if (IsWord(*n)) {
    CasFreeTree(*d);
    *d = CasIntOne();
    return;
  }
  if (IsWord(*d)) {
    CasFreeTree(*n);
    *n = *d;
    *d = CasIntOne();
    return;
  }
  // A complex number in one part changes the treatment of both, so that numerator and denominator
  // are written with the same held atom when the gcd compares them.
  if (CasTreeHasOpcode(*n, kOpComplex) || CasTreeHasOpcode(*d, kOpComplex)) {
    // The complex numbers as multiples of the one held ⅈ.
    *n = CasRealsToFractions(CasEvaluate(CasHoldNonPolynomialParts(CasSplitComplexNumbers(*n))));
    *d = CasRealsToFractions(CasEvaluate(CasHoldNonPolynomialParts(CasSplitComplexNumbers(*d))));
  } else {
    *n = CasRealsToFractions(CasHoldNonPolynomialParts(*n));
    *d = CasRealsToFractions(CasHoldNonPolynomialParts(*d));
  }
  // The gcd itself is not needed; the cofactors left in *n and *d are the cancelled fraction.
  CasFreeTree(CasGcdCofactors(n, d));
  *n = CasReleaseHeldAtoms(*n);
  *d = CasReleaseHeldAtoms(*d);
}

}  // namespace

void CasSplitFractionCancelled(CasNode* e, CasNode** n, CasNode** d) {
  CasSplitFraction(e, n, d);
  if (gCancel != 0 && !IsOne(*d)) CasCancelCommonFactor(n, d);
}

// Unlike CasSplitFraction, this goes into sums and into the bases of positive integer powers. Zero
// and negative exponents go to CasSplitFraction, as do all remaining forms. A null expression
// counts as 0/1 here.
void CasSplitRational(CasNode* e, CasNode** n, CasNode** d) {
  if (e == nullptr) {
    *n = CasIntZero();
    *d = CasIntOne();
    return;
  }
  if (e->opcode == kOpSum) return CasSplitSum(e, n, d);
  if (e->opcode == kOpProduct) return CasSplitFractionCancelled(e, n, d);
  if (e->opcode == kOpPower) {
    const CasNode* ex = CasCellItem(CasRestCells(e));
    if (ex->opcode == kOpInteger && !BigIntIsNegative(CasIntegerValue(ex)) && !BigIntIsZero(CasIntegerValue(ex)))
      return CasSplitIntegerPower(e, n, d);
  }
  CasSplitFraction(e, n, d);
}

// Splits the base and raises each part: (1 + 1/x)^2 has the base (x + 1)/x and gives (x + 1)^2
// over x^2. The exponent is copied for the denominator because the numerator's power takes the
// original.
void CasSplitIntegerPower(CasNode* power, CasNode** n, CasNode** d) {
  CasNode *base = nullptr, *ex = nullptr;
  CasSplitBinary(power, &base, &ex);
  CasNode *bn = nullptr, *bd = nullptr;
  CasSplitRational(base, &bn, &bd);
  *d = CasPow(bd, CasCopyTree(ex));
  *n = CasEvaluate(CasNewBinary(kOpPower, bn, ex));
}

// Adds the terms one by one to a running fraction *n / *d, which starts as the first term.
void CasSplitSum(CasNode* sum, CasNode** n, CasNode** d) {
  CasArgCell* cells = CasArgsToCells(sum);
  CasNode* first = CasCellItem(cells);
  cells = CasFreeCell(cells);
  CasSplitRational(first, n, d);
  while (cells != nullptr) {
    CasBreakCheck();
    CasNode* term = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode *a = nullptr, *b = nullptr;
    CasSplitRational(term, &a, &b);
    // For 1/x + 1/(x·y) the gcd is x, leaving *d = 1 and b = y. The numerator becomes y·1 + 1·1
    // and the denominator 1·y·x, so the shared x enters only once.
    CasNode* g = CasGcdCofactorsReleased(d, &b);
    CasNode* left = CasEvaluateExpanded(CasMul(CasCopyTree(b), *n));
    CasNode* right = CasEvaluateExpanded(CasMul(CasCopyTree(*d), a));
    *n = CasAdd(left, right);
    CasNode* den = CasMul(*d, b);
    if (IsOne(g)) CasFreeTree(g);
    else den = CasMul(den, g);
    *d = den;
    // The first error word ends the addition. It becomes the numerator over 1, the other part is
    // freed, and so are the cells that still hold the untouched terms.
    if (IsWord(*n) || IsWord(*d)) {
      CasNode* word = IsWord(*n) ? *n : *d;
      CasFreeTree(IsWord(*n) ? *d : *n);
      *n = word;
      *d = CasIntOne();
      CasFreeArgCells(cells);
      return;
    }
    // Cancelling after each term, not once at the end, keeps common factors from piling up in the
    // next products.
    if (gCancel != 0) CasCancelCommonFactor(n, d);
  }
}

CasNode* CasToCommonDenominator(CasNode* e) {
  if (e == nullptr || CasIsLeafOpcode(e->opcode)) return e;
  return CasRemembered(CasRewriteKind::kCommonDenominator, e, OverCommonDenominator);
}

namespace {

CasNode* OverCommonDenominator(CasNode* e) {
  CasDepthGuard guard;
  // Elements go through CasToCommonDenominator, so each one has its own memo entry and is put over
  // its own denominator.
  if (e->opcode == kOpList) return CasMapArgs(&e, CasToCommonDenominator);
  if (e->opcode == kOpMatrix) return CasMapMatrixElements(&e, CasToCommonDenominator);
  if (CasTreeSize(e) > kCommonDenominatorNodes) {
    CasNode* kernels = CasCollectKernels(e);
    bool many = kernels->count > kCommonDenominatorKernels;
    CasFreeTree(kernels);
    if (many) return e;
  }
  if (e->opcode == kOpSum) return CasSumOverCommonDenominator(e);
  if (e->opcode == kOpProduct) return CasProductOverCommonDenominator(e);
  if (e->opcode == kOpComplex) return CasComplexOverCommonDenominator(e);
  return e;
}

}  // namespace

CasNode* CasSumOverCommonDenominator(CasNode* sum) {
  CasNode *n = nullptr, *d = nullptr;
  CasSplitSum(sum, &n, &d);
  return OverDenominator(n, d);
}

// Sums among the factors are not opened here, so CasCombine puts each argument over its own
// denominator before the product arrives.
CasNode* CasProductOverCommonDenominator(CasNode* product) {
  CasNode *n = nullptr, *d = nullptr;
  CasSplitFractionCancelled(product, &n, &d);
  return OverDenominator(n, d);
}

CasNode* CasComplexOverCommonDenominator(CasNode* z) {
  const CasNode* re = CasFirstArg(z);
  const CasNode* im = CasCellItem(CasRestCells(z));
  // A number without fractions, or with a zero part, is kept. 1/2 + (1/3)ⅈ passes this test and
  // comes out as (3 + 2ⅈ)·6^(−1).
  if ((re->opcode != kOpFraction && im->opcode != kOpFraction) || CasIsZero(re) || CasIsZero(im)) return z;
  CasNode *n = nullptr, *d = nullptr;
  CasNumeratorDenominator(z, &n, &d);
  // Built without evaluation and marked final: the evaluator would put the
  // fraction back into the complex number.
  CasNode* r = CasNewBinaryConstant(kOpProduct, n, CasUpdateConstantFlag(CasMakePower(d, CasIntMinusOne())));
  r->flags |= kCasFinal;
  return r;
}

// Does the work of CasCombine but hands back the two parts. Arguments are combined first and the
// node evaluated again, since they may now merge; an error word from either step is returned over
// 1.
void CasCombineAndSplit(CasNode* e, CasNode** n, CasNode** d) {
  CasDepthGuard guard;
  if (e != nullptr && (e->opcode == kOpProduct || e->opcode == kOpSum)) {
    e = CasMapArgs(&e, CasCombine);
    if (!IsWord(e)) e = e->opcode == kOpProduct ? CasEvalProduct(e) : CasEvalSum(e);
    if (IsWord(e)) {
      *n = e;
      *d = CasIntOne();
      return;
    }
  } else if (e != nullptr && e->opcode == kOpPower) {
    e = CombinePowerBase(e);
  }
  CasSplitFraction(CasToCommonDenominator(e), n, d);
}

void CasAppendFactor(CasNode* factor, CasNode** product) { AppendFactor(*product, factor); }

void CasNumeratorDenominator(CasNode* e, CasNode** n, CasNode** d) {
  // Infinities are handled before the leaf test because an unsigned one has no numerator or
  // denominator: both become Undefined. A signed one is its own numerator over 1.
  if (e->opcode == kOpInfinity) {
    if (CasIsUnsignedInfinity(e)) {
      CasFreeTree(e);
      *n = CasNewResultWord(kCasResultUndefined);
      *d = CasNewResultWord(kCasResultUndefined);
      return;
    }
    *n = e;
    *d = CasIntOne();
    return;
  }
  // Tested ahead of the leaf check, so a fraction is always divided into its two integers.
  if (e->opcode == kOpFraction) return CasSplitBinary(e, n, d);
  if (CasIsLeafOpcode(e->opcode)) {
    *n = e;
    *d = CasIntOne();
    return;
  }
  CasSplitFraction(e, n, d);
}

// Works from the inside out: arguments are combined, the node is evaluated again with them, and
// only then is the whole put over one denominator. An error word met on the way is returned at
// once.
CasNode* CasCombine(CasNode* e) {
  if (e == nullptr) return e;
  CasDepthGuard guard;
  switch (e->opcode) {
    case kOpList:
    case kOpEqual:
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpNotEqual:
      // The two sides of a relation are combined separately and never moved across it.
      e = CasMapArgs(&e, CasCombine);
      break;
    case kOpProduct:
      e = CasMapArgs(&e, CasCombine);
      if (!IsWord(e)) e = CasEvalProduct(e);
      break;
    case kOpSum:
      e = CasMapArgs(&e, CasCombine);
      if (!IsWord(e)) e = CasEvalSum(e);
      break;
    case kOpPower:
      e = CombinePowerBase(e);
      break;
    default:
      break;
  }
  if (IsWord(e)) return e;
  return CasToCommonDenominator(e);
}

CasNode* CasEvalCombine(CasNode* node) {
  if (node == nullptr || node->count != 1) return node;
  if (CasScreenUnaryAllRelations(&node)) return node;
  CasNode* arg = CasUnwrapFirstArg(node);
  if (CasIsLeafOpcode(arg->opcode)) return arg;
  CasNode* r = CasCombine(arg);
  // A result marked final, such as the split complex number, must skip the evaluation below, which
  // would undo it. The mark is cleared so that it does not stay on the returned node.
  if ((r->flags & kCasFinal) != 0) {
    r->flags &= static_cast<uint8_t>(~kCasFinal);
    return r;
  }
  return CasCombineLogs(CasEvaluate(r));
}

namespace {

// Shared by the numerator and denominator commands: combines the argument, splits it, and frees
// the half that was not asked for. A matrix argument gives an error word.
CasNode* NumeratorOrDenominator(CasNode* node, bool wantNumerator) {
  if (node == nullptr || node->count != 1) return node;
  if (CasFirstArg(node)->opcode == kOpMatrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (CasScreenUnaryNoRelation(&node)) return node;
  CasNode* arg = CasUnwrapFirstArg(node);
  if (!CasIsLeafOpcode(arg->opcode)) {
    // Cleared while the argument is combined, set again on every way out.
    struct CancellationOff {
      // The member initialiser runs before the constructor body, so the old flag is saved before
      // it is cleared. While it is off, CasSplitSum and CasSplitFractionCancelled keep factors
      // common to numerator and denominator; the gcd of two terms' denominators is still taken.
      uint32_t saved = gCancel;
      CancellationOff() { gCancel = 0; }
      ~CancellationOff() { gCancel = saved; }
    } off;
    arg = CasEvaluate(CasCombine(arg));
  }
  CasNode *n = nullptr, *d = nullptr;
  CasNumeratorDenominator(arg, &n, &d);
  CasFreeTree(wantNumerator ? d : n);
  return wantNumerator ? n : d;
}

}  // namespace

CasNode* CasEvalNumerator(CasNode* node) { return NumeratorOrDenominator(node, true); }
CasNode* CasEvalDenominator(CasNode* node) { return NumeratorOrDenominator(node, false); }
