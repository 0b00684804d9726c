// The complex-number layer: expressions rewritten bottom-up into real part
// and imaginary part (kept as a pair of trees while the rewrite runs and
// turned into a + b·i at the end), and the handlers of cExpand, re and im.
// The elementary functions of a complex argument are rewritten by fixed
// formulas; nested results stay pairs, so i·z, the square roots and the
// logarithms inside a formula are formed on pairs too. Trees holding
// operators the rewrite cannot see through (max, min, int, gamma,
// transforms ...) are left as they are.
#include "algebra/numbers/complex/complex_expansion.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/numbers/trigonometry/arctan_exact.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

constexpr int kRadian = 1;  // the angle unit of CasGetAngleUnit

CasNode* Second(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

// Real part and imaginary part; im nullptr stands for 0.
struct Pair {
  CasNode* re;
  CasNode* im;
};

Pair Real(CasNode* x) { return {x, nullptr}; }

void FreePair(Pair p) {
  CasFreeTree(p.re);
  CasFreeTree(p.im);
}

Pair CopyPair(const Pair& p) { return {CasCopyTree(p.re), p.im != nullptr ? CasCopyTree(p.im) : nullptr}; }

CasNode* Im(const Pair& p) { return p.im != nullptr ? CasCopyTree(p.im) : CasIntZero(); }

CasNode* Negated(CasNode* x) { return CasMul(CasIntMinusOne(), x); }

// An imaginary part that evaluated to the integer 0 is dropped.
Pair Make(CasNode* re, CasNode* im) {
  if (im != nullptr && Op(im) == kOpInteger && CasIsZero(im)) {
    CasFreeTree(im);
    im = nullptr;
  }
  return {re, im};
}

Pair Add(Pair a, Pair b) {
  CasNode* im = a.im == nullptr ? b.im : b.im == nullptr ? a.im : CasAdd(a.im, b.im);
  return Make(CasAdd(a.re, b.re), im);
}

Pair Negate(Pair a) { return Make(Negated(a.re), a.im != nullptr ? Negated(a.im) : nullptr); }

Pair Multiply(Pair a, Pair b) {
  if (a.im == nullptr && b.im == nullptr) return Real(CasMul(a.re, b.re));
  CasNode* re = CasSub(CasMul(CasCopyTree(a.re), CasCopyTree(b.re)), CasMul(Im(a), Im(b)));
  CasNode* im = CasAdd(CasMul(Im(a), CasCopyTree(b.re)), CasMul(CasCopyTree(a.re), Im(b)));
  FreePair(a);
  FreePair(b);
  return Make(re, im);
}

// i·(a + bi) = -b + ai and -i·(a + bi) = b - ai.
Pair TimesI(Pair z) { return Make(z.im != nullptr ? Negated(z.im) : CasIntZero(), z.re); }
Pair TimesMinusI(Pair z) { return Make(z.im != nullptr ? z.im : CasIntZero(), Negated(z.re)); }

// 1/(a + bi) = (a - bi)/(a² + b²).
Pair Reciprocal(Pair z) {
  if (z.im == nullptr) return Real(CasPow(z.re, CasIntMinusOne()));
  CasNode* k = CasPow(CasAdd(CasPow(CasCopyTree(z.re), CasIntTwo()), CasPow(CasCopyTree(z.im), CasIntTwo())),
                      CasIntMinusOne());
  CasNode* re = CasMul(z.re, CasCopyTree(k));
  CasNode* im = Negated(CasMul(z.im, k));
  return Make(re, im);
}

Pair Normalize(const CasNode* x);

// The pair of a node that is already in the form a + b·i.
Pair FromValue(CasNode* v) {
  Pair p = Normalize(v);
  CasFreeTree(v);
  return p;
}

CasNode* Apply(uint8_t opcode, CasNode* arg) { return CasEvaluate(CasNewUnary(opcode, arg)); }
// The arctangent with its exact values (the angle of a + b·i).
CasNode* ArcTanOf(CasNode* x) { return CasArctanExactValue(Apply(kOpArcTan, x)); }
Pair Function(uint8_t opcode, CasNode* arg) { return Real(Apply(opcode, arg)); }

// The values the rewrite needs of abs, signum and ln of a real argument:
// known signs and the logarithms of 1 and e are taken, anything else stays
// the function node.
CasNode* AbsOf(CasNode* x) {
  switch (CasSign(x)) {
    case 0:
    case 1: return x;
    case 2: return Negated(x);
    default: return Apply(kOpAbs, x);
  }
}

CasNode* SignumOf(CasNode* x) {
  switch (CasSign(x)) {
    case 1: CasFreeTree(x); return CasIntOne();
    case 2: CasFreeTree(x); return CasIntMinusOne();
    default: return Apply(kOpSignum, x);
  }
}

CasNode* LnOf(CasNode* x) {
  if (CasIsIntegerEqual(x, 1)) {
    CasFreeTree(x);
    return CasIntZero();
  }
  if (Op(x) == kOpEuler) {
    CasFreeTree(x);
    return CasIntOne();
  }
  return Apply(kOpLn, x);
}

bool IsZeroPart(const CasNode* x) { return CasSign(x) == 0; }

// |a + bi| = √(a² + b²); |b| when a is 0.
CasNode* Modulus(Pair z) {
  if (z.im == nullptr) return AbsOf(z.re);
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return AbsOf(z.im);
  }
  return CasPow(CasAdd(CasPow(z.re, CasIntTwo()), CasPow(z.im, CasIntTwo())), CasHalf());
}

CasNode* ArgOf(Pair z);

// ln z = (ln|z|, arg z); a negative real z gives (ln(-z), π).
Pair Ln(Pair z) {
  if (z.im == nullptr) {
    if (CasSign(z.re) == 2) return Make(LnOf(Negated(z.re)), CasPi());
    return Real(LnOf(z.re));
  }
  CasNode* arg = ArgOf(CopyPair(z));
  return Make(LnOf(Modulus(z)), arg);
}

// A power of a negative rational to a non-integer exponent stands in v: a
// complex number that the exact powers do not write as one ((-1)^(2/9)).
bool HoldsNegativeRootPower(const CasNode* v) {
  if (Op(v) == kOpPower && v->count == 2 && CasIsRational(CasFirstArg(v)) && CasSign(CasFirstArg(v)) == 2 &&
      Op(Second(v)) != kOpInteger)
    return true;
  if (CasIsLeafOpcode(Op(v)) || v->count == 0) return false;
  if (HoldsNegativeRootPower(CasFirstArg(v))) return true;
  for (const CasArgCell* c = CasRestCells(v); c != nullptr; c = CasCellNext(c))
    if (HoldsNegativeRootPower(CasCellItem(c))) return true;
  return false;
}

// e^(a + bi) = e^a·cos b + i·e^a·sin b; a b that is a rational multiple of
// π takes the exact value of (-1)^r when the exact powers give one.
Pair Exp(Pair z) {
  if (z.im == nullptr) return Real(CasPow(CasEuler(), z.re));
  CasNode* r = CasDiv(CasCopyTree(z.im), CasPi());
  if (CasIsRational(r)) {
    uint32_t was = CasGetKernelComplexFlag();
    CasSetKernelComplexFlag(1);
    CasNode* unit = CasPowerNumbers(CasIntMinusOne(), r);
    CasSetKernelComplexFlag(was);
    if (!HoldsNegativeRootPower(unit)) {
      CasFreeTree(z.im);
      return Multiply(Real(CasPow(CasEuler(), z.re)), FromValue(unit));
    }
    CasFreeTree(unit);
  } else {
    CasFreeTree(r);
  }
  CasNode* m = CasPow(CasEuler(), z.re);
  CasNode* re = CasMul(CasCopyTree(m), Apply(kOpCos, CasCopyTree(z.im)));
  CasNode* im = CasMul(m, Apply(kOpSin, z.im));
  return Make(re, im);
}

bool IsSmallInteger(const CasNode* b) {
  return Op(b) == kOpInteger && BigIntCompareMagnitudeU8(CasIntegerValue(b), 9) != 1;
}

Pair Power(Pair a, Pair b) {
  if (Op(a.re) == kOpEuler && a.im == nullptr) {
    CasFreeTree(a.re);
    return Exp(b);
  }
  bool knownNegative = a.im == nullptr && CasSign(a.re) == 2;
  if (a.im == nullptr && b.im == nullptr) {
    if (CasIsRational(a.re) && knownNegative) {
      // A negative number's power takes its exact complex value.
      uint32_t was = CasGetKernelComplexFlag();
      CasSetKernelComplexFlag(1);
      CasNode* v = CasPow(CasCopyTree(a.re), CasCopyTree(b.re));
      CasSetKernelComplexFlag(was);
      if (CasTreeHasOpcode(v, kOpComplex)) {
        FreePair(a);
        FreePair(b);
        return FromValue(v);
      }
      if (!HoldsNegativeRootPower(v)) {
        FreePair(a);
        FreePair(b);
        return Real(v);
      }
      // No exact complex value: |a|^b·(cos bπ + i·sin bπ).
      CasFreeTree(v);
      CasNode* m = CasPow(Negated(a.re), CasCopyTree(b.re));
      CasNode* angle = CasMul(b.re, CasPi());
      CasNode* re = CasMul(CasCopyTree(m), Apply(kOpCos, CasCopyTree(angle)));
      return Make(re, CasMul(m, Apply(kOpSin, angle)));
    }
    if (!knownNegative || Op(b.re) == kOpInteger) return Real(CasPow(a.re, b.re));
    if (CasIsOneHalf(b.re)) {
      // A known-negative base: (-a)^(1/2)·i.
      CasFreeTree(b.re);
      return Make(CasIntZero(), CasPow(Negated(a.re), CasHalf()));
    }
  }
  if (b.im == nullptr && IsSmallInteger(b.re)) {
    int32_t n = BigIntToInt32(CasIntegerValue(b.re));
    CasFreeTree(b.re);
    Pair r = Real(CasIntOne());
    for (int32_t k = 0; k < (n < 0 ? -n : n); ++k) r = Multiply(r, CopyPair(a));
    FreePair(a);
    return n < 0 ? Reciprocal(r) : r;
  }
  if (b.im == nullptr && a.im != nullptr && CasIsOneHalf(b.re)) {
    // √(x + yi) = √(2(r + x))/2 + i·signum(y)·√(2(r − x))/2.
    CasNode* r = CasPow(CasAdd(CasPow(CasCopyTree(a.re), CasIntTwo()), CasPow(CasCopyTree(a.im), CasIntTwo())), CasHalf());
    CasNode* re = CasMul(CasHalf(), CasPow(CasMul(CasIntTwo(), CasAdd(CasCopyTree(r), CasCopyTree(a.re))), CasHalf()));
    CasNode* sign = SignumOf(CasCopyTree(a.im));
    CasNode* im = CasMul(CasMul(CasHalf(), sign), CasPow(CasMul(CasIntTwo(), CasSub(r, CasCopyTree(a.re))), CasHalf()));
    FreePair(a);
    CasFreeTree(b.re);
    return Make(re, im);
  }
  if (b.im == nullptr && a.im != nullptr && CasIsRational(b.re)) {
    // (x + yi)^b = |z|^b·e^(i·b·arg z): the modulus's own power keeps its
    // exact value (216^(1/3) = 6), which e^(b·ln|z|) would hide.
    CasNode* m = CasPow(Modulus(CopyPair(a)), CasCopyTree(b.re));
    CasNode* angle = CasMul(b.re, ArgOf(a));
    return Multiply(Real(m), Exp(Make(CasIntZero(), angle)));
  }
  // a^b = e^(b·ln a).
  return Exp(Multiply(b, Ln(a)));
}

Pair SquareRoot(Pair z) { return Power(z, Real(CasHalf())); }

// sin(a+bi) = sin a·cosh b + i·cos a·sinh b; cos(a+bi) = cos a·cosh b − i·sin a·sinh b.
Pair SinCos(uint8_t op, Pair z) {
  if (z.im == nullptr) return Function(op, z.re);
  CasNode* ch = Apply(kOpCosh, CasCopyTree(z.im));
  CasNode* sh = Apply(kOpSinh, z.im);
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    if (op == kOpSin) {
      CasFreeTree(ch);
      return Make(CasIntZero(), sh);
    }
    CasFreeTree(sh);
    return Real(ch);
  }
  CasNode* s = Apply(kOpSin, CasCopyTree(z.re));
  CasNode* c = Apply(kOpCos, z.re);
  if (op == kOpSin) return Make(CasMul(s, ch), CasMul(c, sh));
  return Make(CasMul(c, ch), Negated(CasMul(s, sh)));
}

// tan(a+bi) = (sin a·cos a·d, sinh b·cosh b·d), d = (cos² a + sinh² b)^(-1);
// tan(bi) = i·tanh b.
Pair Tan(Pair z) {
  if (z.im == nullptr) return Function(kOpTan, z.re);
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return Make(CasIntZero(), Apply(kOpTanh, z.im));
  }
  CasNode* cos = Apply(kOpCos, CasCopyTree(z.re));
  CasNode* sinh = Apply(kOpSinh, CasCopyTree(z.im));
  CasNode* d = CasPow(CasAdd(CasPow(CasCopyTree(cos), CasIntTwo()), CasPow(CasCopyTree(sinh), CasIntTwo())),
                      CasIntMinusOne());
  CasNode* re = CasMul(CasMul(Apply(kOpSin, z.re), cos), CasCopyTree(d));
  CasNode* im = CasMul(CasMul(sinh, Apply(kOpCosh, z.im)), d);
  return Make(re, im);
}

bool MagnitudeAboveOne(const Pair& z) { return z.im == nullptr && CasCompareMagnitudeWithOne(z.re) == 1; }

// A real x with |x| > 1: ((π/2)·signum x, −signum x · ln(√(x² − 1) + |x|)).
Pair ArcSinBeyondOne(CasNode* x) {
  CasNode* root = CasPow(CasSub(CasPow(CasCopyTree(x), CasIntTwo()), CasIntOne()), CasHalf());
  CasNode* sign = SignumOf(CasCopyTree(x));
  CasNode* ln = LnOf(CasAdd(root, AbsOf(x)));
  CasNode* re = CasMul(CasCopyTree(sign), CasHalfPi());
  return Make(re, Negated(CasMul(sign, ln)));
}

Pair ArcSin(Pair z);
Pair ArcTanh(Pair z);

// arsinh z = ln(z + √(z² + 1)); arsinh(bi) = i·arcsin b.
Pair ArSinh(Pair z) {
  if (z.im == nullptr) return Function(kOpArcSinh, z.re);
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return TimesI(ArcSin(Real(z.im)));
  }
  Pair root = SquareRoot(Add(Multiply(CopyPair(z), CopyPair(z)), Real(CasIntOne())));
  return Ln(Add(z, root));
}

// arcsin z = −i·ln(iz + √(1 − z²)); arcsin(bi) = i·arsinh b.
Pair ArcSin(Pair z) {
  if (z.im == nullptr) {
    if (CasIsRealNumber(z.re) && MagnitudeAboveOne(z)) return ArcSinBeyondOne(z.re);
    return Function(kOpArcSin, z.re);
  }
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return TimesI(ArSinh(Real(z.im)));
  }
  Pair root = SquareRoot(Add(Real(CasIntOne()), Negate(Multiply(CopyPair(z), CopyPair(z)))));
  return TimesMinusI(Ln(Add(TimesI(z), root)));
}

// arccos z = π/2 − arcsin z, for complex z or a real |x| > 1.
Pair ArcCos(Pair z) {
  if (z.im == nullptr && !(CasIsRealNumber(z.re) && MagnitudeAboveOne(z))) return Function(kOpArcCos, z.re);
  return Add(Real(CasHalfPi()), Negate(ArcSin(z)));
}

// arctan z = (i/2)·(ln(1 − iz) − ln(1 + iz)); arctan(bi) = i·artanh b.
Pair ArcTan(Pair z) {
  if (z.im == nullptr) return Function(kOpArcTan, z.re);
  if (IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return TimesI(ArcTanh(Real(z.im)));
  }
  Pair iz = TimesI(z);
  Pair low = Ln(Add(Real(CasIntOne()), Negate(CopyPair(iz))));
  Pair high = Ln(Add(Real(CasIntOne()), iz));
  return Multiply(Pair{CasIntZero(), CasHalf()}, Add(low, Negate(high)));
}

// arcosh z = ln(z + √(z − 1)·√(z + 1)), for complex z or a real x < 1.
Pair ArCosh(Pair z) {
  if (z.im == nullptr && !(CasIsRealNumber(z.re) && CasCompareWithOne(z.re) == 2)) return Function(kOpArcCosh, z.re);
  Pair below = SquareRoot(Add(CopyPair(z), Real(CasIntMinusOne())));
  Pair above = SquareRoot(Add(CopyPair(z), Real(CasIntOne())));
  return Ln(Add(z, Multiply(below, above)));
}

// artanh z = (ln(1 + z) − ln(1 − z))/2, for complex z or a real |x| > 1;
// artanh(bi) = i·arctan b.
Pair ArcTanh(Pair z) {
  if (z.im == nullptr && !(CasIsRealNumber(z.re) && MagnitudeAboveOne(z))) return Function(kOpArcTanh, z.re);
  if (z.im != nullptr && IsZeroPart(z.re)) {
    CasFreeTree(z.re);
    return TimesI(ArcTan(Real(z.im)));
  }
  Pair high = Ln(Add(Real(CasIntOne()), CopyPair(z)));
  Pair low = Ln(Add(Real(CasIntOne()), Negate(z)));
  return Multiply(Real(CasHalf()), Add(high, Negate(low)));
}

// log z = ln z·(ln 10)^(-1), for complex or negative z.
Pair Log(Pair z) {
  if (z.im == nullptr && CasSign(z.re) != 2) return Function(kOpLog, z.re);
  return Multiply(Ln(z), Real(CasPow(Apply(kOpLn, CasIntTen()), CasIntMinusOne())));
}

// signum z = z·|z|^(-1).
Pair Signum(Pair z) {
  if (z.im == nullptr) return Real(SignumOf(z.re));
  CasNode* m = Modulus(CopyPair(z));
  return Multiply(z, Real(CasPow(m, CasIntMinusOne())));
}

bool IsInfinity(const CasNode* x) { return Op(x) == kOpInfinity && x->count == 1; }

CasNode* InfinityOf(CasNode* direction) {
  CasNode* n = CasNewConstantUnary(kOpInfinity, direction);
  n->flags |= kCasFinal;
  return n;
}

// An infinity of complex direction (a, b) is the pair (∞ of a, ∞ of b);
// any other infinity is its own real part.
Pair Infinity(const CasNode* x) {
  const CasNode* d = CasFirstArg(x);
  if (Op(d) != kOpComplex) return Real(CasCopyTree(x));
  CasNode* a = CasCopyTree(CasFirstArg(d));
  CasNode* re = IsZeroPart(a) ? (CasFreeTree(a), CasIntZero()) : InfinityOf(a);
  return Make(re, InfinityOf(CasCopyTree(Second(d))));
}

CasNode* ToSum(Pair p);

// Products are multiplied out from (1, 0); an infinity factor counts as 1
// and multiplies the finished sum.
Pair Product(const CasNode* x) {
  Pair r = Real(CasIntOne());
  CasNode* infinity = nullptr;
  auto factor = [&](const CasNode* f) {
    if (IsInfinity(f) && infinity == nullptr) {
      infinity = CasCopyTree(f);
      return;
    }
    r = Multiply(r, Normalize(f));
  };
  factor(CasFirstArg(x));
  for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c)) factor(CasCellItem(c));
  if (infinity == nullptr) return r;
  return Real(CasMul(ToSum(r), infinity));
}

CasNode* NormalizeTree(CasNode* x);

// Every argument normalised, the node applied again.
Pair Reapplied(const CasNode* x) {
  CasNode* copy = CasCopyTree(x);
  if (!CasHasArgs(copy) || Op(copy) == kOpResultWord) return Real(copy);
  CasMapArgs(&copy, NormalizeTree);
  if (Op(copy) == kOpResultWord) return Real(copy);
  return Real(CasApplyOperator(CasUpdateConstantFlag(copy)));
}

Pair Normalize(const CasNode* x) {
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpComplex:
    case kOpComplexPair: return Make(CasCopyTree(CasFirstArg(x)), CasCopyTree(Second(x)));
    case kOpImaginaryUnit:
      if (x->count == 1) return Make(CasIntZero(), CasCopyTree(CasFirstArg(x)));
      break;
    case kOpInfinity:
      if (x->count == 1) return Infinity(x);
      break;
    case kOpSum: {
      Pair r = Normalize(CasFirstArg(x));
      for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c)) r = Add(r, Normalize(CasCellItem(c)));
      return r;
    }
    case kOpProduct:
    case kOpHeldProduct:
      if (CasHasArgs(x)) return Product(x);
      break;
    case kOpPower:
      if (x->count == 2) return Power(Normalize(CasFirstArg(x)), Normalize(Second(x)));
      break;
    case kOpList:
    case kOpMatrix:
    case kOpEqual:
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpNotEqual: return Real(NormalizeTree(CasCopyTree(x)));
    case kOpRe:
      if (x->count == 1) return Real(CasRealPartOf(CasCopyTree(CasFirstArg(x))));
      break;
    case kOpIm:
      if (x->count == 1) return Real(CasImagPartOf(CasCopyTree(CasFirstArg(x))));
      break;
    default: break;
  }
  if (x == nullptr || x->count != 1) return Reapplied(x);
  // One-argument functions of the table.
  auto z = [&] { return Normalize(CasFirstArg(x)); };
  switch (x->opcode) {
    case kOpExp: return Exp(z());
    case kOpSignum: return Signum(z());
    case kOpAbs: return Real(Modulus(z()));
    case kOpArg: {
      // The argument in the current angle unit.
      CasNode* angle = ArgOf(z());
      return Real(CasGetAngleUnit() == kRadian || Op(angle) == kOpResultWord ? angle : CasRadianResultToUnit(angle));
    }
    case kOpLn: return Ln(z());
    case kOpLog: return Log(z());
    case kOpSin:
    case kOpCos: return SinCos(x->opcode, z());
    case kOpTan: return Tan(z());
    case kOpArcSin: return ArcSin(z());
    case kOpArcCos: return ArcCos(z());
    case kOpArcTan: return ArcTan(z());
    case kOpSinh: {
      Pair w = z();
      if (w.im == nullptr) return Function(kOpSinh, w.re);
      return TimesMinusI(SinCos(kOpSin, TimesI(w)));
    }
    case kOpCosh: {
      Pair w = z();
      if (w.im == nullptr) return Function(kOpCosh, w.re);
      return SinCos(kOpCos, TimesI(w));
    }
    case kOpTanh: {
      Pair w = z();
      if (w.im == nullptr) return Function(kOpTanh, w.re);
      return TimesMinusI(Tan(TimesI(w)));
    }
    case kOpArcSinh: return ArSinh(z());
    case kOpArcCosh: return ArCosh(z());
    case kOpArcTanh: return ArcTanh(z());
    case kOpConjg: {
      Pair w = z();
      return Make(w.re, w.im == nullptr ? nullptr : Negated(w.im));
    }
    default: return Reapplied(x);
  }
}

// Two infinities give the infinity of their directions as a complex number
// (the unsigned infinity when a direction is not a real number).
CasNode* InfinityPairToSum(Pair p) {
  const CasNode* a = CasFirstArg(p.re);
  const CasNode* b = CasFirstArg(p.im);
  CasNode* r = nullptr;
  if (CasIsRealNumber(a) && CasIsRealNumber(b))
    r = InfinityOf(CasEvaluate(CasNewBinary(kOpComplex, CasCopyTree(a), CasCopyTree(b))));
  else
    r = CasUnsignedInfinity();
  FreePair(p);
  return r;
}

CasNode* ToSum(Pair p) {
  if (p.im == nullptr) return p.re;
  if (IsInfinity(p.re) && IsInfinity(p.im)) return InfinityPairToSum(p);
  if (Op(p.re) == kOpInteger && CasIsZero(p.re)) {
    CasFreeTree(p.re);
    return CasMul(CasImaginaryUnit(), p.im);
  }
  return CasAdd(p.re, CasMul(CasImaginaryUnit(), p.im));
}

// Lists, relations and matrices element by element; anything else turned
// into a + b·i. Consumes x.
CasNode* NormalizeTree(CasNode* x) {
  if (x == nullptr || Op(x) == kOpResultWord) return x;
  CasDepthGuard guard;
  if (Op(x) == kOpMatrix) return CasMapMatrixElements(&x, NormalizeTree);
  if (Op(x) == kOpList || CasIsRelation(x) || CasIsLogicOpcode(x)) {
    CasMapArgs(&x, NormalizeTree);
    return Op(x) == kOpResultWord ? x : CasApplyOperator(CasUpdateConstantFlag(x));
  }
  Pair p = Normalize(x);
  CasFreeTree(x);
  return ToSum(p);
}

bool HoldsWordOrComplex(const CasNode* x) {
  return CasTreeHasOpcode(x, kOpResultWord) || CasTreeHasOpcode(x, kOpComplex) ||
         CasTreeHasOpcode(x, kOpComplexPair);
}

CasNode* Undefined() { return CasNewResultWord(kCasResultUndefined); }

// arg of a real x: (π/2)·(1 − signum x), taken when the sign is known.
CasNode* ArgOfReal(CasNode* x) {
  int sign = CasSign(x);
  if (sign == 0) {
    CasFreeTree(x);
    return Undefined();
  }
  if (sign == 1 || sign == 2) {
    CasFreeTree(x);
    return sign == 1 ? CasIntZero() : CasPi();
  }
  return Apply(kOpArg, x);
}

CasNode* ArgOf(Pair z) {
  if (z.im == nullptr) return ArgOfReal(z.re);
  if (CasTreeHasOpcode(z.re, kOpVariable) && !IsZeroPart(z.im)) {
    // (π/2)·signum b − arctan(a/b).
    CasNode* sign = SignumOf(CasCopyTree(z.im));
    CasNode* q = CasDiv(z.re, z.im);
    return CasSub(CasMul(CasHalfPi(), sign), ArcTanOf(q));
  }
  return CasArgFromParts(z.re, z.im);
}

// re (part 0) or im (part 1) of a tree.
CasNode* PartOf(CasNode* x, int part) {
  if (x == nullptr) return x;
  if (Op(x) == kOpResultWord) return x;
  if (Op(x) == kOpEqual && x->count == 2) {
    CasNode* a = PartOf(CasCopyTree(CasFirstArg(x)), part);
    CasNode* b = PartOf(CasCopyTree(Second(x)), part);
    CasFreeTree(x);
    return CasNewBinary(kOpEqual, a, b);
  }
  if (CasIsRelation(x) || Op(x) == kOpList || Op(x) == kOpMatrix || Op(x) == kOpTrue || Op(x) == kOpFalse) {
    CasFreeTree(x);
    return CasNewResultWord(kCasErrWrongArgumentType);
  }
  bool complexMode = CasGetKernelComplexFlag() != 0;
  bool holdsVariable = CasTreeHasOpcode(x, kOpVariable) != 0;
  if (CasContainsSpecialFunction(x) || (holdsVariable && complexMode && CasGetKernelFlag37() == 0)) {
    if (complexMode) return CasNewUnary(part == 0 ? kOpRe : kOpIm, x);
    if (part == 0) return x;
    CasFreeTree(x);
    return CasIntZero();
  }
  Pair p = Normalize(x);
  CasFreeTree(x);
  if (part == 0) {
    CasFreeTree(p.im);
    return p.re;
  }
  CasFreeTree(p.re);
  return p.im != nullptr ? p.im : CasIntZero();
}

// Sets the kernel complex flag for its lifetime.
struct InComplexMode {
  uint32_t was = CasGetKernelComplexFlag();
  InComplexMode() { CasSetKernelComplexFlag(1); }
  ~InComplexMode() { CasSetKernelComplexFlag(was); }
};

}  // namespace

CasNode* CasArgFromParts(CasNode* a, CasNode* b) {
  if (CasIsUnsignedInfinity(a) || CasIsUnsignedInfinity(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return Undefined();
  }
  if (IsInfinity(a) && IsInfinity(b)) {
    a = CasUnwrapFirstArg(a);
    b = CasUnwrapFirstArg(b);
  } else if (IsInfinity(a)) {
    CasFreeTree(b);
    b = CasIntZero();
  } else if (IsInfinity(b)) {
    CasFreeTree(a);
    a = CasIntZero();
  }
  if (!IsZeroPart(b)) {
    int sa = CasSign(a);
    if (sa == 0) {
      CasFreeTree(a);
      return CasMul(CasHalfPi(), SignumOf(b));
    }
    if (sa != 2) return ArcTanOf(CasDiv(b, a));
    CasNode* sign = SignumOf(CasCopyTree(b));
    return CasSub(CasMul(CasPi(), sign), ArcTanOf(CasDiv(b, Negated(a))));
  }
  CasFreeTree(b);
  if (IsZeroPart(a)) {
    CasFreeTree(a);
    return Undefined();
  }
  CasNode* turn = CasMul(CasHalfPi(), CasSub(CasIntOne(), SignumOf(CasCopyTree(a))));
  if (!HoldsWordOrComplex(turn)) {
    CasFreeTree(a);
    return turn;
  }
  CasFreeTree(turn);
  return CasNewUnary(kOpArg, a);
}

CasNode* CasComplexNormalizeTree(CasNode* tree) {
  if (tree == nullptr || Op(tree) == kOpResultWord || CasContainsSpecialFunction(tree)) return tree;
  return NormalizeTree(tree);
}

CasNode* CasComplexExpand(CasNode* tree) {
  if (tree == nullptr || Op(tree) == kOpResultWord || CasContainsSpecialFunction(tree)) return tree;
  InComplexMode complex;
  return NormalizeTree(tree);
}

namespace {

// A real function of the rewritten tree; a blocked tree inside the node of opcode.
CasNode* OfPair(CasNode* tree, uint8_t opcode, CasNode* (*of)(Pair)) {
  if (tree == nullptr || Op(tree) == kOpResultWord) return tree;
  if (CasContainsSpecialFunction(tree)) return CasNewUnary(opcode, tree);
  InComplexMode complex;
  Pair p = Normalize(tree);
  CasFreeTree(tree);
  return of(p);
}

}  // namespace

CasNode* CasComplexArgOf(CasNode* tree) { return OfPair(tree, kOpArg, ArgOf); }
CasNode* CasComplexModulusOf(CasNode* tree) { return OfPair(tree, kOpAbs, Modulus); }

CasNode* CasRealPartOf(CasNode* tree) { return PartOf(tree, 0); }
CasNode* CasImagPartOf(CasNode* tree) { return PartOf(tree, 1); }

CasNode* CasCExpandCommand(CasNode* node) {
  if (node->count != 1) return node;
  uint8_t op = Op(CasFirstArg(node));
  if (op == kOpResultWord) return CasUnwrapFirstArg(node);
  if (op != kOpList && op != kOpMatrix && CasScreenUnaryEqNe(&node)) return node;
  return CasComplexExpand(CasExpandTree(CasUnwrapFirstArg(node)));
}

CasNode* CasReCommand(CasNode* node) {
  if (node->count != 1) return node;
  return CasRealPartOf(CasUnwrapFirstArg(node));
}

CasNode* CasImCommand(CasNode* node) {
  if (node->count != 1) return node;
  return CasImagPartOf(CasUnwrapFirstArg(node));
}
