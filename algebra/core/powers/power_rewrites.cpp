// The rewrites of powers: powers of powers, of products, of e, of 10, of
// abs and of signum.
#include <vector>

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/term_order.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/numeric_powers.h"

using namespace cas_arith;

namespace {

bool IsComplexMode() { return CasGetKernelComplexFlag() != 0; }

bool IsEven(const BigInt* b) { return BigIntTestBit(b, 0) == 0; }

bool IsEvenInteger(const CasNode* n) { return Op(n) == kOpInteger && IsEven(CasIntegerValue(n)); }
bool IsOddInteger(const CasNode* n) { return Op(n) == kOpInteger && !IsEven(CasIntegerValue(n)); }

const CasNode* Numerator(const CasNode* f) { return Op(f) == kOpFraction ? CasFirstArg(f) : f; }
// nullptr marks a node that is no fraction. CasPowerOfPower asks for the denominator only after it
// has made sure that the outer exponent is one.
const CasNode* Denominator(const CasNode* f) { return Op(f) == kOpFraction ? Second(f) : nullptr; }

CasNode* Abs(CasNode* x) { return CasApplyOperator(CasNewUnary(kOpAbs, x)); }

// x is taken as real: real mode, or a tree without complex numbers.
bool IsRealTree(const CasNode* x) { return !IsComplexMode() && !CasIsNonReal(x); }

// cos(t) + i·sin(t), or nullptr when either stays unevaluated.
CasNode* CisOf(const CasNode* t) {
  CasNode* c = CasApplyOperator(CasNewUnary(kOpCos, CasCopyTree(t)));
  CasNode* s = CasApplyOperator(CasNewUnary(kOpSin, CasCopyTree(t)));
  // One function left open is enough to give up. Both results are freed and the caller keeps the
  // exponential form. t is only borrowed and copied for each function.
  if (Op(c) == kOpCos || Op(s) == kOpSin) {
    CasFreeTree(c);
    CasFreeTree(s);
    return nullptr;
  }
  return CasAdd(c, CasMul(CasImaginaryUnit(), s));
}

CasNode* Base(const CasNode* power) { return CasFirstArg(power); }

// b^e built by make, or b itself when the multiplied exponent is the
// integer 1.
CasNode* PowerOrBase(CasNode* b, CasNode* e, CasNode* (*make)(CasNode*, CasNode*)) {
  // Only the exact integer 1 removes the power. The make argument decides whether the new power
  // runs through the evaluator again (CasPow) or is built as it stands (CasMakePower).
  if (CasIsOne(e) && Op(e) == kOpInteger) {
    CasFreeTree(e);
    return b;
  }
  return make(b, e);
}

}  // namespace

CasNode* CasPowerOfPower(CasNode* node) {
  CasNode* inner;
  CasNode* e2;
  CasNode* b;
  CasNode* e1;
  // The peek pointers are borrowed from the node and serve only to choose a rule. Once the node is
  // split it can no longer be returned, so every refusal comes before the split or works without
  // it.
  const CasNode* peekE1 = Second(CasFirstArg(node));
  const CasNode* peekE2 = Second(node);
  const CasNode* peekB = CasFirstArg(CasFirstArg(node));
  // 1. An integer outer exponent multiplies the exponents.
  if (Op(peekE2) == kOpInteger) {
    CasSplitBinary(node, &inner, &e2);
    CasSplitBinary(inner, &b, &e1);
    return PowerOrBase(b, CasMul(e1, e2), CasPow);
  }
  bool constantE2 = (peekE2->flags & kCasConstant) != 0;
  // 2. An inner fraction below 1 in real mode: keep the sign of an even root.
  if (!IsComplexMode() && Op(peekE1) == kOpFraction && CasIsExponentBelowOne(peekE1) && constantE2) {
    CasSplitBinary(node, &inner, &e2);
    CasSplitBinary(inner, &b, &e1);
    // The sign is lost when an even inner numerator cancels. (x^(2/3))^(3/2) has the exponent
    // product 1, odd after the even 2, so the result is |x|. (x^(1/2))^(1/2) has no even numerator
    // and becomes x^(1/4). An exponent that is not rational uses the absolute value outright.
    bool loses = !CasIsRational(e2);
    if (Op(e2) == kOpFraction) {
      CasNode* product = CasMultiplyNumbers(CasCopyTree(e1), CasCopyTree(e2));
      loses = !IsEven(CasIntegerValue(Numerator(product))) && IsEven(CasIntegerValue(Numerator(e1)));
      CasFreeTree(product);
    }
    if (loses) b = Abs(b);
    return CasPow(b, CasMul(e1, e2));
  }
  // 3. A positive base with a real inner exponent.
  if (CasIsPositive(peekB) && CasIsRealNumber(peekE1)) {
    CasSplitBinary(node, &inner, &e2);
    CasSplitBinary(inner, &b, &e1);
    return PowerOrBase(b, CasMul(e1, e2), CasMakePower);
  }
  // 4. Complex mode keeps the power nested.
  if (IsComplexMode() && CasGetKernelFlag37() == 0) return node;
  // 5. A fractional outer exponent.
  if (Op(peekE2) != kOpFraction || CasTreeHasOpcode(node, kOpComplex)) return node;
  bool absolute = false;
  bool multiply = false;
  if (CasGetInternalEvaluation() == 2 && CasHasAbsNotNegative(peekB)) {
    multiply = true;
  } else if (Op(peekE1) == kOpInteger) {
    // The root's denominator decides together with the inner power. (x^2)^(1/2) becomes |x| and,
    // in real mode, (x^2)^(1/3) becomes x^(2/3). (x^3)^(1/2) stays nested, since multiplying would
    // hide that x^3 must not be negative.
    bool evenRoot = IsEven(CasIntegerValue(Denominator(peekE2)));
    if (IsComplexMode() && !evenRoot) return node;
    if (IsOddInteger(peekE1) && evenRoot) return node;
    absolute = evenRoot;
    multiply = true;
  } else if (Op(peekE1) == kOpFraction) {
    // The same test on the inner numerator: (x^(4/3))^(1/2) becomes |x|^(2/3), while
    // (x^(3/2))^(1/2) stays as it is.
    bool evenRoot = IsEven(CasIntegerValue(Denominator(peekE2)));
    bool oddPower = !IsEven(CasIntegerValue(Numerator(peekE1)));
    if (evenRoot && oddPower) return node;
    absolute = evenRoot;
    multiply = true;
  }
  if (!multiply) return node;
  CasSplitBinary(node, &inner, &e2);
  CasSplitBinary(inner, &b, &e1);
  if (absolute) b = Abs(b);
  return CasPow(b, CasMul(e1, e2));
}

CasNode* CasPowerOfProduct(CasNode* node) {
  const CasNode* e = Second(node);
  const CasNode* f = CasFirstArg(Base(node));
  bool integer = Op(e) == kOpInteger;
  // A leading -1 must be left out. Under a fractional exponent it would be flipped to 1 and the
  // minus multiplied back into the rest, so (-x)^(1/2) would produce itself again without end.
  bool leadingRational = Op(e) == kOpFraction && CasIsRealNumber(f) && !CasIsMinusOne(f);
  if (!integer && !leadingRational) {
    if (IsComplexMode()) return node;
    if (!CasIsOneHalf(e) && CasGetInternalEvaluation() != 2) return node;
    return CasDistributePower(node);
  }
  CasNode* product;
  CasNode* exponent;
  CasSplitBinary(node, &product, &exponent);
  std::vector<CasNode*> factors = TakeArgs(product);
  // One factor is peeled off per call. CasPow on the rest leads back here while it is still a
  // product, so (2·x·y)^3 becomes 2^3 · x^3 · y^3 step by step.
  CasNode* first = factors[0];
  factors.erase(factors.begin());
  CasNode* rest = factors.size() == 1 ? factors[0] : CasUpdateConstantFlag(BuildNode(kOpProduct, factors));
  // Unless the rest is known to be positive, the minus moves into it: (-4·x)^(1/2) becomes 4^(1/2)
  // · (-x)^(1/2). Raising -4 alone would give a non-real error in real mode even when x is
  // negative and the product positive.
  if (Op(exponent) == kOpFraction && CasIsRealNumber(first) && CasNumberSign(first) < 0 && !CasIsPositiveStrict(rest)) {
    first = CasNegateNumber(first);
    rest = CasExpandProduct(CasIntMinusOne(), rest);
  }
  CasNode* left = CasPow(first, CasCopyTree(exponent));
  return CasMul(left, CasPow(rest, exponent));
}

CasNode* CasDistributePower(CasNode* node) {
  // The split consumes the node, so a copy is kept in case the distribution is rejected at the
  // end.
  CasNode* original = CasCopyTree(node);
  CasNode* product;
  CasNode* e;
  CasSplitBinary(node, &product, &e);
  CasNode* d = CasIntOne();
  CasNode* k = CasIntOne();
  // d collects the factors that are raised separately and k those that stay together under one
  // power. In real mode (x^2·y^2)^(1/2) puts |x| and |y| into d and leaves k at 1, so d alone is
  // the answer.
  for (CasNode* f : TakeArgs(product)) {
    if (Op(f) == kOpPower && IsEvenInteger(Second(f))) {
      d = CasMul(d, CasPowerOfPower(CasMakePower(f, CasCopyTree(e))));
    } else if (CasGetInternalEvaluation() == 2 && CasHasAbsNotNegative(f)) {
      CasNode* base = f;
      CasNode* fe = CasIntOne();
      if (Op(f) == kOpPower) CasSplitBinary(f, &base, &fe);
      d = CasMul(d, CasMakePower(base, CasMul(fe, CasCopyTree(e))));
    } else {
      k = CasMul(k, f);
    }
  }
  if (CasIsOne(k)) {
    CasFreeTree(k);
    CasFreeTree(e);
    CasFreeTree(original);
    return d;
  }
  // A square root is split only when d or k is known to be positive. Otherwise the parts are
  // discarded and the copy comes back.
  if (CasIsOneHalf(e) && !CasIsPositive(d) && !CasIsPositive(k)) {
    CasFreeTree(d);
    CasFreeTree(k);
    CasFreeTree(e);
    return original;
  }
  CasFreeTree(original);
  return CasMul(d, CasMakePower(k, e));
}

CasNode* CasPowerOfE(CasNode* node) {
  CasNode* x = Second(node);
  // 2. e^(ln y) = y; e^(log y) = y^(1/ln 10).
  if (Op(x) == kOpLn && x->count == 1) {
    CasNode* y = CasUnwrapFirstArg(x);
    // CasUnwrapFirstArg has already consumed the logarithm. Clearing the reference keeps
    // CasFreeTree from reaching it a second time through the node.
    CasRestCells(node)->item = 0;
    CasFreeTree(node);
    return y;
  }
  if (Op(x) == kOpLog && x->count == 1) {
    CasNode* e;
    CasNode* log;
    CasSplitBinary(node, &e, &log);
    CasFreeTree(e);
    CasNode* y = CasUnwrapFirstArg(log);
    CasNode* ln10 = CasNewUnary(kOpLn, CasIntTen());
    return CasMakePower(y, CasMakePower(ln10, CasIntMinusOne()));
  }
  // 3. e^(i·t) = cos t + i·sin t.
  if (CasIsPureImaginary(x)) {
    // For i·t the second part of the complex number is t. The node is freed only after CisOf has
    // succeeded, because t still belongs to it.
    if (CasNode* cis = CisOf(Second(x))) {
      CasFreeTree(node);
      return cis;
    }
    return node;
  }
  // 4. Products: a logarithm factor, or i·pi·k.
  if (Op(x) == kOpProduct && CasHasArgs(x)) {
    // The search works on a copy, so the node can be returned unchanged when no factor fits.
    std::vector<CasNode*> factors = TakeArgs(CasCopyTree(x));
    for (size_t i = 0; i < factors.size(); ++i) {
      uint8_t op = Op(factors[i]);
      // The first logarithm with a single argument wins and the other factors become the exponent:
      // e^(2·ln y) gives y^2, and e^(3·log y) gives y^(3/ln 10).
      if ((op != kOpLn && op != kOpLog) || factors[i]->count != 1) continue;
      CasNode* log = factors[i];
      factors.erase(factors.begin() + static_cast<long>(i));
      CasNode* k = CasNormalizeProduct(BuildNode(kOpProduct, factors));
      CasNode* y = CasUnwrapFirstArg(log);
      if (op == kOpLog) k = CasDiv(k, CasNewUnary(kOpLn, CasIntTen()));
      CasFreeTree(node);
      return CasPow(y, k);
    }
    if (factors.size() >= 2 && CasIsPureImaginary(factors[0]) && Op(factors[1]) == kOpPi) {
      CasNode* t = CasCopyTree(x);
      CasNode* imaginary = CasCopyTree(Second(factors[0]));
      // The imaginary factor is dropped from the copy and its coefficient multiplied back in,
      // which leaves a real angle. For e^((i/2)·pi) the coefficient is 1/2 and the angle pi/2. The
      // rule expects the imaginary factor first and pi second.
      t = CasDropFirstArg(t);
      t = CasMul(imaginary, t);
      CasNode* cis = CisOf(t);
      CasFreeTree(t);
      for (CasNode* f : factors) CasFreeTree(f);
      if (cis != nullptr) {
        CasFreeTree(node);
        return cis;
      }
      return node;
    }
    for (CasNode* f : factors) CasFreeTree(f);
    return node;
  }
  // 5. Sums: every term tried on its own.
  if (Op(x) == kOpSum && CasHasArgs(x)) {
    CasNode* e;
    CasNode* sum;
    CasSplitBinary(node, &e, &sum);
    CasNode* taken = CasIntOne();
    CasNode* remaining = CasNewNode(kOpSum, 0);
    for (CasNode* t : TakeArgs(sum)) {
      // e^1 would come back as plain e, which is no power, and would be pulled out as a factor.
      // Keeping the 1 in the exponent leaves e^(1 + x) in one piece.
      if (CasIsOne(t)) {
        CasAppendArg(remaining, t);
        continue;
      }
      CasNode* p = CasPow(CasEuler(), t);
      // A term that still gives a power of e returns its exponent to the sum; anything else
      // becomes a factor. e^(2 + ln y + x) thus turns into y · e^(2 + x).
      if (Op(p) == kOpPower && Op(CasFirstArg(p)) == kOpEuler) {
        CasNode* b;
        CasNode* exponent;
        CasSplitBinary(p, &b, &exponent);
        CasFreeTree(b);
        CasAppendArg(remaining, exponent);
      } else {
        taken = CasMul(taken, p);
      }
    }
    if (remaining->count == 0) {
      CasFreeTree(remaining);
      CasFreeTree(e);
      return taken;
    }
    CasNode* r = CasNormalizeSum(remaining);
    // If only the 1 is left, the result is e itself, and r is freed because no power is built from
    // it.
    CasNode* power = CasIsOne(r) ? (CasFreeTree(r), e) : CasMakePower(e, r);
    return CasMul(taken, power);
  }
  return node;
}

CasNode* CasPowerOfTen(CasNode* node) {
  CasNode* x = Second(node);
  // Only the logarithm with one argument undoes a power of ten; one with a second argument is not
  // matched. The last two rules expect exactly two operands with the logarithm second: 10^(k·log
  // y) gives y^k and 10^(a + log y) gives y · 10^a.
  auto isLog = [](const CasNode* n) { return Op(n) == kOpLog && n->count == 1; };
  if (isLog(x)) {
    CasNode* y = CasUnwrapFirstArg(x);
    CasRestCells(node)->item = 0;
    CasFreeTree(node);
    return y;
  }
  if (Op(x) == kOpProduct && x->count == 2 && isLog(Second(x))) {
    CasNode* ten;
    CasNode* product;
    CasSplitBinary(node, &ten, &product);
    CasFreeTree(ten);
    CasNode* k;
    CasNode* log;
    CasSplitBinary(product, &k, &log);
    return CasPow(CasUnwrapFirstArg(log), k);
  }
  if (Op(x) == kOpSum && x->count == 2 && isLog(Second(x))) {
    CasNode* ten;
    CasNode* sum;
    CasSplitBinary(node, &ten, &sum);
    CasNode* a;
    CasNode* log;
    CasSplitBinary(sum, &a, &log);
    return CasMul(CasUnwrapFirstArg(log), CasPow(ten, a));
  }
  return node;
}

CasNode* CasPowerOfAbs(CasNode* node) {
  // In this mode the absolute value stays visible, because CasDistributePower and CasPowerOfPower
  // look for it there.
  if (CasGetInternalEvaluation() == 2) return node;
  const CasNode* x = CasFirstArg(Base(node));
  const CasNode* n = Second(node);
  if (!IsRealTree(x) || CasInLogContext()) return node;
  CasNode* abs;
  CasNode* e;
  // An even exponent makes the absolute value needless for real x, so |x|^2 becomes x^2 and
  // |x|^(-2) becomes x^(-2).
  if (IsEvenInteger(n)) {
    CasSplitBinary(node, &abs, &e);
    return CasPow(CasUnwrapFirstArg(abs), e);
  }
  if (IsOddInteger(n) && CasNumberSign(n) > 0) {
    CasSplitBinary(node, &abs, &e);
    // |x|^3 becomes x^2 · |x|. The argument is copied because the absolute value itself is used
    // again as the second factor.
    CasNode* inner = CasCopyTree(CasFirstArg(abs));
    return CasMul(CasPow(inner, CasSub(e, CasIntOne())), abs);
  }
  // An even numerator is applied first and the root afterwards: |x|^(2/3) is rebuilt as
  // (x^2)^(1/3), which holds for either sign of x.
  if (Op(n) == kOpFraction && IsEven(CasIntegerValue(Numerator(n))) && !CasIsOne(Numerator(n))) {
    CasSplitBinary(node, &abs, &e);
    CasNode* p;
    CasNode* q;
    CasSplitBinary(e, &p, &q);
    CasNode* inner = CasPow(CasUnwrapFirstArg(abs), p);
    return CasPow(inner, CasNewFraction(CasIntOne(), q));
  }
  return node;
}

CasNode* CasPowerOfSignum(CasNode* node) {
  const CasNode* x = CasFirstArg(Base(node));
  const CasNode* n = Second(node);
  if (!IsRealTree(x) || Op(n) != kOpInteger) return node;
  CasNode* signum;
  CasNode* e;
  CasSplitBinary(node, &signum, &e);
  // The parity is read before the exponent is freed.
  bool odd = IsOddInteger(e);
  CasFreeTree(e);
  if (odd) return signum;
  CasFreeTree(signum);
  return CasIntOne();
}

int CasHasAbsNotNegative(const CasNode* tree) {
  if (tree == nullptr) return 0;
  // An argument of undecided sign counts, so |x| qualifies; only one known to be negative does
  // not, and then the search goes on inside it.
  if (Op(tree) == kOpAbs && CasHasArgs(tree) && !CasIsNegative(CasFirstArg(tree))) return 1;
  if (!CasHasArgs(tree)) return 0;
  // The function recurses once per tree level, so each level holds a depth guard while its
  // arguments are searched.
  CasDepthGuard guard;
  if (CasHasAbsNotNegative(CasFirstArg(tree))) return 1;
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (CasHasAbsNotNegative(CasCellItem(c))) return 1;
  return 0;
}
