// Whether a value may leave the real numbers, and the real and imaginary
// parts of an expression after complex expansion.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Sums and products at least this large skip the imaginary-part check; it
// bounds the work.
constexpr int32_t kImaginaryCheckNodeLimit = 120;

// The arguments after the first hang in a chain of cells, so the second one is the item of the
// first rest cell; a node with fewer than two arguments gives nullptr.
CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }
bool RealMode() { return CasGetKernelComplexFlag() == 0; }

bool IsComplexValue(const CasNode* n) { return Op(n) == kOpComplex || Op(n) == kOpComplexPair; }

// Bit 0 of the denominator decides: 1/3 has the odd denominator 3, so in real mode (-8)^(1/3) has
// the real root -2, while 1/2 has an even one and a negative base has no real root.
bool HasOddDenominator(const CasNode* fraction) {
  return BigIntTestBit(CasIntegerValue(SecondArg(fraction)), 0) != 0;
}

bool IsNegatedInfinity(const CasNode* n) {
  return Op(n) == kOpNegation && CasHasArgs(n) && Op(CasFirstArg(n)) == kOpInfinity;
}

bool IsInfinityOrNegated(const CasNode* n) { return Op(n) == kOpInfinity || IsNegatedInfinity(n); }

// Real-mode judgement of an exact exponent of a negative base: 0 real
// (an integer, or a fraction with an odd denominator), 1 non-real, -1 when
// the exponent is not exact.
int ExactExponentVerdict(const CasNode* e) {
  if (Op(e) == kOpInteger) return 0;
  if (Op(e) == kOpFraction) return HasOddDenominator(e) ? 0 : 1;
  return -1;
}

// A power whose base is negative: -1 when the exponent decides nothing.
int NegativeBasePower(const CasNode* power) {
  const CasNode* e = SecondArg(power);
  switch (Op(e)) {
    case kOpInteger: return 0;
    case kOpReal: {
      // With the complex flag set, a decimal exponent is judged non-real at once; only real mode
      // looks for an odd denominator.
      if (!RealMode()) return 1;
      // The exponent still belongs to the tree being read, so a copy is turned into fractions and
      // freed after the verdict.
      CasNode* exact = CasRealsToFractions(CasCopyTree(e));
      int verdict = ExactExponentVerdict(exact);
      CasFreeTree(exact);
      // A decimal that does not become an integer or a fraction has no denominator to test and
      // counts as non-real, so this case never answers -1.
      return verdict < 0 ? 1 : verdict;
    }
    case kOpFraction: return !RealMode() ? 1 : HasOddDenominator(e) ? 0 : 1;
    default: {
      const CasNode* inner = Op(e) == kOpDisplayGrouping && CasHasArgs(e) ? CasFirstArg(e) : e;
      // Only the fractional part of the exponent matters, because whole powers of a negative base
      // stay real. For 2+1/3 the part is 1/3, whose odd denominator gives 0 in real mode and 1 in
      // complex mode. A constant part that is neither integer nor fraction gives 1; a part with a
      // variable leaves -1, and the caller goes on with its other tests.
      CasNode* part = CasApplyUnary(kOpFrac, CasEvaluate(CasCopyTree(inner)));
      int verdict = -1;
      if (Op(part) == kOpInteger) {
        verdict = 0;
      } else if (Op(part) == kOpFraction) {
        verdict = !RealMode() ? 1 : HasOddDenominator(part) ? 0 : 1;
      } else if ((part->flags & kCasConstant) != 0) {
        verdict = 1;
      }
      CasFreeTree(part);
      return verdict;
    }
  }
}

// A complex number's real (index 0) or imaginary (index 1) part.
CasNode* ComplexPart(CasNode* z, int index) {
  // The part belongs to z, so it is copied before z is freed. The caller owns the copy and must
  // not use z again.
  CasNode* part = index == 0 ? CasCopyTree(CasFirstArg(z)) : CasCopyTree(SecondArg(z));
  CasFreeTree(z);
  return part;
}

// The term divided by the imaginary unit.
CasNode* OverI(CasNode* term) { return CasDiv(term, CasImaginaryUnit()); }

bool HoldsComplex(const CasNode* n) { return CasTreeHasOpcode(n, kOpComplex) || CasTreeHasOpcode(n, kOpComplexPair); }

CasNode* Expanded(CasNode* tree) { return CasComplexExpand(CasReleaseGrouping(tree)); }

}  // namespace

// Judges this node alone and does not descend for non-real values deeper down; CasIsNonReal does
// that and calls this last.
int CasIsNonRealNode(const CasNode* x) {
  if (x == nullptr) return 0;
  switch (x->opcode) {
    case kOpComplex:
    case kOpComplexPair: return 1;
    case kOpPower: {
      if (x->count != 2) return 0;
      const CasNode* base = CasFirstArg(x);
      const CasNode* e = SecondArg(x);
      if (!CasIsRealNumber(base) || CasNumberSign(base) >= 0 || Op(e) != kOpFraction) return 0;
      // A root of a negative number is real only in real mode, for a rational base and an odd
      // denominator: (-8)^(1/3) gives 0 there but 1 in complex mode, and (-8)^(1/2) gives 1 in
      // both.
      return RealMode() && CasIsRational(base) && HasOddDenominator(e) ? 0 : 1;
    }
    case kOpLn:
    case kOpLog: {
      if (!CasHasArgs(x)) return 0;
      // A log with two arguments is also non-real when its first argument is negative; the last
      // argument is tested below, together with that of ln.
      if (x->opcode == kOpLog && x->count >= 2 && CasSign(CasFirstArg(x)) == 2) return 1;
      const CasNode* arg = CasLastArg(x);
      return IsNegatedInfinity(arg) || CasIsUnsignedInfinityValue(arg) || CasSign(arg) == 2;
    }
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTanh: {
      if (!CasHasArgs(x)) return 0;
      const CasNode* arg = CasFirstArg(x);
      // These functions are real only for arguments of magnitude up to 1, so 2 and -2 both give 1,
      // as does either infinity.
      return IsInfinityOrNegated(arg) || CasCompareMagnitudeWithOne(arg) == 1;
    }
    case kOpArcCosh: {
      if (!CasHasArgs(x)) return 0;
      const CasNode* arg = CasFirstArg(x);
      // The inverse hyperbolic cosine is real from 1 upwards, so 1/2 gives 1. Positive infinity is
      // left out here, unlike in the case above.
      return IsNegatedInfinity(arg) || CasIsUnsignedInfinityValue(arg) || CasCompareWithOne(arg) == 2;
    }
    default: return 0;
  }
}

// The tests run from the special to the general: a direct non-real value, a power of a negative
// base, a square root, the imaginary part of a sum or product, then the arguments and the node
// itself. A test that settles nothing falls through to the next one.
int CasIsNonReal(const CasNode* x) {
  if (x == nullptr) return 0;
  if (CasResultWordHasCode(x, 17) || IsComplexValue(x)) return 1;
  if (!CasHasArgs(x)) return 0;
  CasDepthGuard guard;
  if (x->opcode == kOpPower && x->count == 2 && CasSign(CasFirstArg(x)) == 2) {
    int verdict = NegativeBasePower(x);
    // A verdict of 0 or 1 is final and the arguments are not looked at any more; -1 means the
    // exponent said nothing and the general tests go on.
    if (verdict >= 0) return verdict;
  }
  if (x->opcode == kOpSquareRoot) {
    // The approximation shows the sign of a radicand that is not a plain number, such as 1-π. When
    // it is not negative, the radicand is still checked by the recursion below.
    CasNode* value = CasApproximateTree(CasCopyTree(CasFirstArg(x)));
    int negative = CasIsRealNumber(value) && CasNumberSign(value) < 0;
    CasFreeTree(value);
    if (negative) return 1;
  }
  // Non-real parts can cancel, as in (1+i)+(1-i), which a test of the separate terms would report
  // as non-real. So the imaginary part of the whole is computed first, but only for trees of
  // limited size and without integrals or constants combined with powers.
  if ((x->opcode == kOpSum || x->opcode == kOpProduct) && CasTreeSize(x) < kImaginaryCheckNodeLimit &&
      !CasTreeHasOpcode(x, kOpIntegral) && !(CasTreeHasOpcode(x, kOpConst) && CasTreeHasOpcode(x, kOpPower))) {
    uint32_t flag = CasGetKernelComplexFlag();
    CasSetKernelComplexFlag(1);
    CasNode* imaginary = nullptr;
    // The expansion runs in complex mode. The destructor puts the caller's flag back on every way
    // out of this block, so the recursion below it again judges roots by the caller's mode.
    struct Restore {
      uint32_t flag;
      ~Restore() { CasSetKernelComplexFlag(flag); }
    } restore{flag};
    imaginary = CasImagPart(CasCopyTree(x));
    bool zero = CasIsZero(imaginary) != 0;
    CasFreeTree(imaginary);
    // In real mode a zero imaginary part is not enough when the tree itself holds a complex number
    // or the imaginary unit; such a tree goes on to the argument tests.
    if (zero && (flag != 0 || (!CasTreeHasOpcode(x, kOpComplex) && !CasTreeHasOpcode(x, kOpImaginaryUnit))))
      return 0;
  }
  // One non-real argument is enough to report the whole node, whatever its function does with it,
  // so the answer leans towards 1.
  if (CasIsNonReal(CasFirstArg(x))) return 1;
  for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c))
    if (CasIsNonReal(CasCellItem(c))) return 1;
  return CasIsNonRealNode(x);
}

int CasIsNonRealInRadians(const CasNode* tree) {
  if (CasGetAngleUnit() == 1) return CasIsNonReal(tree);
  CasNode* converted = CasTreeToRadian(CasCopyTree(tree));
  int answer = CasIsNonReal(converted);
  CasFreeTree(converted);
  return answer;
}

CasNode* CasRealPart(CasNode* x) {
  if (x == nullptr || CasIsLeafOpcode(x->opcode)) return x;
  CasDepthGuard guard;
  CasNode* y = Expanded(x);
  if (IsComplexValue(y)) return ComplexPart(y, 0);
  switch (Op(y)) {
    case kOpSum: {
      CasNode* sum = CasNewNode(kOpSum, 0);
      bool first = true;
      // The loop takes the sum apart and frees each cell as it moves on, so every term must be
      // either handed to the new sum or freed here.
      for (CasArgCell* c = CasArgsToCells(y); c != nullptr; c = CasFreeCell(c)) {
        CasNode* term = CasCellItem(c);
        if (IsComplexValue(term)) {
          CasAppendArg(sum, ComplexPart(term, 0));
        } else if (HoldsComplex(term)) {
          // After expansion, a term that holds a complex number deeper inside counts as purely
          // imaginary and adds nothing. If it is the first term, a 0 takes its place, so the new
          // sum has an argument even when all terms drop out.
          CasFreeTree(term);
          if (first) CasAppendArg(sum, CasNewInteger(0));
        } else {
          CasAppendArg(sum, term);
        }
        first = false;
      }
      return CasNormalizeSum(CasUpdateConstantFlag(sum));
    }
    case kOpProduct:
      // A product that still holds a complex number after expansion is likewise taken as purely
      // imaginary, so its real part is 0.
      if (HoldsComplex(y)) {
        CasFreeTree(y);
        return CasNewInteger(0);
      }
      return y;
    case kOpInfinity:
      if (CasHasArgs(y) && HoldsComplex(CasFirstArg(y))) y->first = CasRefOf(CasRealPart(CasFirstArg(y)));
      return y;
    default: return y;
  }
}

CasNode* CasImagPart(CasNode* x) {
  if (x == nullptr) return x;
  if (CasIsLeafOpcode(x->opcode)) {
    CasFreeTree(x);
    return CasNewInteger(0);
  }
  CasDepthGuard guard;
  CasNode* y = Expanded(x);
  if (IsComplexValue(y)) return ComplexPart(y, 1);
  switch (Op(y)) {
    case kOpProduct:
      // The product counts as purely imaginary, so dividing by i leaves the imaginary part: 3·i·x
      // becomes 3·x.
      if (HoldsComplex(y)) return OverI(y);
      CasFreeTree(y);
      return CasNewInteger(0);
    case kOpSum: {
      CasNode* sum = CasNewNode(kOpSum, 0);
      for (CasArgCell* c = CasArgsToCells(y); c != nullptr; c = CasFreeCell(c)) {
        CasNode* term = CasCellItem(c);
        if (IsComplexValue(term)) {
          CasAppendArg(sum, ComplexPart(term, 1));
        } else if (HoldsComplex(term)) {
          CasAppendArg(sum, OverI(term));
        } else {
          CasFreeTree(term);
        }
      }
      return CasNormalizeSum(CasUpdateConstantFlag(sum));
    }
    case kOpInfinity:
      if (CasHasArgs(y) && IsComplexValue(CasFirstArg(y))) {
        CasNode* z = CasFirstArg(y);
        // The infinity stays, with only the real part of its direction set to 0: direction 2+3i
        // becomes 0+3i. The old part is freed before its reference is overwritten.
        CasFreeTree(CasFirstArg(z));
        z->first = CasRefOf(CasNewInteger(0));
      }
      return y;
    // A result word such as Undefined is passed on; the default case would turn it into a plain 0.
    case kOpResultWord: return y;
    default:
      CasFreeTree(y);
      return CasNewInteger(0);
  }
}
