// The handlers of sin⁻¹, cos⁻¹ and tan⁻¹, their exact-value tables and the
// angle reductions that undo sin, cos and tan of a numeric angle. Each
// handler tries its rules in a fixed order; the first that applies gives
// the result.
#include "algebra/numbers/trigonometry/inverse_trig.h"

#include "algebra/numbers/trigonometry/arctan_exact.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool IsRightShape(const CasNode* node, uint8_t op) { return node != nullptr && node->opcode == op && node->count == 1; }

CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

CasNode* PiTimes(int16_t num, int16_t den) { return CasMul(CasNewRational(num, den), CasPi()); }

CasNode* TwoPi() { return CasMul(CasIntTwo(), CasPi()); }

CasNode* Root3() { return CasPow(CasIntThree(), CasHalf()); }

CasNode* Imaginary(CasNode* x) { return CasMul(CasImaginaryUnit(), x); }


// 1 when the comparison of a with b is "greater", an undecided one counted
// as greater when undecidedGreater is set.
bool Greater(const CasNode* a, CasNode* b, bool undecidedGreater) {
  const int c = CasCompareExpressions(a, b);
  CasFreeTree(b);
  return c == 1 || (undecidedGreater && c == 3);
}

// |x| split into n whole periods P and the rest r = |x| − P·n; *negative
// tells whether x was negative. nullptr (x untouched) when |x|/P has no
// numeric value.
CasNode* RestOfPeriods(CasNode** x, CasNode* period, bool* negative) {
  *negative = CasSign(*x) == 2;
  CasNode* magnitude = *negative ? Negated(CasCopyTree(*x)) : CasCopyTree(*x);
  CasNode* q = CasApproximateTree(CasDiv(CasCopyTree(magnitude), CasCopyTree(period)));
  if (Op(q) != kOpReal) {
    CasFreeTree(q);
    CasFreeTree(magnitude);
    CasFreeTree(period);
    return nullptr;
  }
  OBCD whole;
  CasRealFloor(&whole, CasRealValue(q));
  CasFreeTree(q);
  CasNode* n = CasDecimalToRational(whole);
  CasFreeTree(*x);
  *x = nullptr;
  return CasSub(magnitude, CasMul(period, n));
}

// The real and imaginary parts of a copy of u.
void Parts(const CasNode* u, CasNode** a, CasNode** b) {
  *a = CasRealPart(CasCopyTree(u));
  *b = CasImagPart(CasCopyTree(u));
}

}  // namespace

CasNode* CasRealFunctionInPlace(CasNode* real, OBCD* (*routine)(OBCD*, OBCD, uint32_t*)) {
  uint32_t status = 0;
  OBCD out;
  routine(&out, CasRealValue(real), &status);
  if (status == 0) {
    CasSetRealValue(real, out);
    return real;
  }
  CasFreeTree(real);
  return CasNewResultWord(static_cast<uint16_t>(status));
}

int CasAngleReducible(const CasNode* angle) {
  CasNode* q = CasApproximateTree(CasDiv(CasCopyTree(angle), CasPi()));
  CasNode* limit = CasNumberToReal(CasPow(CasIntTen(), CasNewIntegerFromByte(12)));
  bool fits = false;
  if (Op(q) == kOpReal && Op(limit) == kOpReal) {
    OBCD magnitude;
    CasRealAbs(&magnitude, CasRealValue(q));
    fits = CasRealLess(magnitude, CasRealValue(limit)) != 0;
  }
  CasFreeTree(q);
  CasFreeTree(limit);
  return fits ? 1 : 0;
}

namespace {

// Whether x is written with a leading negative factor: a negative number or
// a product whose first factor is one.
bool NegativeForm(const CasNode* x) {
  if (CasIsNumber(x)) return CasSign(x) == 2;
  return Op(x) == kOpProduct && CasIsNumber(CasFirstArg(x)) && CasSign(CasFirstArg(x)) == 2;
}

// Steps shared by sin⁻¹ and cos⁻¹: matrix, screening and the real domain.
CasNode* DomainPrologue(CasNode** slot) {
  if (Op(CasFirstArg(*slot)) == kOpMatrix) return CasMatrixFunction(*slot);
  if (CasScreenUnaryEqNe(slot) != 0) return *slot;
  if (CasGetKernelComplexFlag() != 0) return nullptr;
  if (CasCompareMagnitudeWithOne(CasFirstArg(*slot)) == 1) return CasFailWith(*slot, kCasErrNonRealInCalc);
  if (CasTreeHasOpcode(CasFirstArg(*slot), kOpConstn) != 0) {
    const int fixed = CasFixConstnInDomain(slot);
    if (fixed == 0) return CasFailWith(*slot, kCasErrNonRealInCalc);
    if (fixed == 1) return *slot;
  }
  return nullptr;
}

// sin⁻¹(sin(u)), cos⁻¹(cos(u)) and tan⁻¹(tan(u)) of a numeric u; nullptr
// when the argument is not of that form.
CasNode* UndoFunction(CasNode* node, uint8_t inner) {
  const CasNode* f = CasFirstArg(node);
  if (!IsRightShape(f, inner) || CasIsNumericTree(CasFirstArg(f)) == 0) return nullptr;
  CasNode* a;
  CasNode* b;
  Parts(CasFirstArg(f), &a, &b);
  if (!CasIsZero(a) && CasAngleReducible(a) == 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
  }
  if (CasIsZero(a)) {
    CasFreeTree(a);
    CasFreeTree(b);
    if (inner == kOpCos) {
      CasNode* im = CasImagPart(CasCopyTree(CasFirstArg(f)));
      CasFreeTree(node);
      return Imaginary(CasSign(im) == 2 ? Negated(im) : im);
    }
    CasNode* u = CasCopyTree(CasFirstArg(f));
    CasFreeTree(node);
    return u;
  }
  uint32_t flipped = 0;
  CasNode* r = inner == kOpSin   ? CasReduceForArcsin(a, &flipped)
               : inner == kOpCos ? CasReduceForArccos(a, &flipped)
                                 : CasReduceForArctan(a);
  CasFreeTree(node);
  if (CasIsZero(b)) {
    CasFreeTree(b);
    return r;
  }
  const int bs = CasSign(b);
  bool negate = false;
  CasNode* hi = inner == kOpSin ? CasHalfPi() : inner == kOpCos ? CasPi() : CasHalfPi();
  CasNode* lo = inner == kOpSin ? Negated(CasHalfPi()) : inner == kOpCos ? CasIntZero() : Negated(CasHalfPi());
  const bool atHi = CasTreesEqual(r, hi) != 0;
  const bool atLo = CasTreesEqual(r, lo) != 0;
  CasFreeTree(hi);
  CasFreeTree(lo);
  if (inner == kOpTan) {
    if (atHi && bs == 2) r = Negated(r);
  } else {
    negate = (atHi && bs == 1) || (atLo && bs == 2) || (!atHi && !atLo && flipped != 0);
  }
  if (negate) b = Negated(b);
  return CasAdd(r, Imaginary(b));
}

// The arcsin table: the angle of x, or nullptr.
CasNode* ArcsinTable(const CasNode* x) {
  if (CasIsZero(x)) return CasIntZero();
  if (CasIsOne(x)) return CasHalfPi();
  if (CasIsOneHalf(x)) return PiTimes(1, 6);
  CasNode* form = CasPow(CasIntTwo(), CasNewRational(-1, 2));
  bool hit = CasTreesEqual(x, form) != 0;
  CasFreeTree(form);
  if (hit) return PiTimes(1, 4);
  form = CasMul(CasHalf(), Root3());
  hit = CasTreesEqual(x, form) != 0;
  CasFreeTree(form);
  if (hit) return PiTimes(1, 3);
  return nullptr;
}

// The arctan table: the angle of x, or nullptr.
CasNode* ArctanTable(const CasNode* x) {
  if (CasIsZero(x)) return CasIntZero();
  if (CasIsPlusInfinity(x)) return CasHalfPi();
  if (CasIsMinusInfinity(x)) return PiTimes(-1, 2);
  if (CasIsOne(x)) return PiTimes(1, 4);
  struct Row {
    CasNode* form;
    int16_t num;
    int16_t den;
  };
  CasNode* root2 = CasPow(CasIntTwo(), CasHalf());
  const Row rows[] = {
      {Root3(), 1, 3},
      {CasSub(CasIntTwo(), Root3()), 1, 12},
      {CasAdd(CasIntTwo(), Root3()), 5, 12},
      {CasSub(CasCopyTree(root2), CasIntOne()), 1, 8},
      {CasAdd(CasCopyTree(root2), CasIntOne()), 3, 8},
      {CasDiv(Root3(), CasIntThree()), 1, 6},
      {CasPow(Root3(), CasIntMinusOne()), 1, 6},
  };
  CasFreeTree(root2);
  CasNode* value = nullptr;
  for (const Row& row : rows) {
    if (value == nullptr && CasTreesEqual(x, row.form) != 0) value = PiTimes(row.num, row.den);
    CasFreeTree(row.form);
  }
  return value;
}

}  // namespace

CasNode* CasReduceForArcsin(CasNode* angle, uint32_t* flipped) {
  *flipped = 0;
  bool negative = false;
  CasNode* r = RestOfPeriods(&angle, TwoPi(), &negative);
  if (r == nullptr) return angle;
  if (Greater(r, CasHalfPi(), true)) {
    if (Greater(r, PiTimes(3, 2), true)) {
      r = CasSub(r, TwoPi());
    } else {
      r = CasSub(CasPi(), r);
      *flipped = 1;
    }
  }
  return negative ? Negated(r) : r;
}

CasNode* CasReduceForArccos(CasNode* angle, uint32_t* flipped) {
  *flipped = 0;
  bool negative = false;
  CasNode* r = RestOfPeriods(&angle, TwoPi(), &negative);
  if (r == nullptr) return angle;
  if (Greater(r, CasPi(), true)) {
    r = CasSub(TwoPi(), r);
    *flipped = negative ? 0 : 1;
  } else {
    *flipped = negative ? 1 : 0;
  }
  return r;
}

CasNode* CasReduceForArctan(CasNode* angle) {
  bool negative = false;
  CasNode* r = RestOfPeriods(&angle, CasPi(), &negative);
  if (r == nullptr) return angle;
  if (Greater(r, CasHalfPi(), false)) r = CasSub(r, CasPi());
  return negative ? Negated(r) : r;
}

int CasArcsinExactValue(CasNode** node) {
  CasNode* value = ArcsinTable(CasFirstArg(*node));
  if (value == nullptr) return 0;
  CasFreeTree(*node);
  *node = value;
  return 1;
}

CasNode* CasArctanExactValue(CasNode* node) {
  if (!IsRightShape(node, kOpArcTan)) return node;
  const CasNode* x = CasFirstArg(node);
  // Callers outside the handler may pass a negative argument: odd symmetry.
  if (NegativeForm(x)) {
    CasNode* inner = CasNewUnary(kOpArcTan, Negated(CasCopyTree(x)));
    CasNode* value = CasArctanExactValue(inner);
    if (value == inner) {
      CasFreeTree(value);
      return node;
    }
    CasFreeTree(node);
    return Negated(value);
  }
  CasNode* written = CasDistributeOverSurd(CasCopyTree(x));
  if (CasNode* value = ArctanTable(written)) {
    CasFreeTree(written);
    CasFreeTree(node);
    return value;
  }
  // Above 1 the complement of the reciprocal: tan⁻¹(x) = π/2 − tan⁻¹(1/x).
  CasNode* approx = CasApproximateTree(written);
  const bool decimal = Op(approx) == kOpReal;
  const bool above = decimal && CasCompareWithOne(approx) == 1;
  CasFreeTree(approx);
  if (!decimal) return node;
  if (above) {
    CasNode* reciprocal = CasPow(CasCopyTree(x), CasIntMinusOne());
    CasFreeTree(node);
    CasNode* inner = CasNewUnary(kOpArcTan, reciprocal);
    if (CasNode* value = ArctanTable(CasFirstArg(inner))) {
      CasFreeTree(inner);
      inner = value;
    }
    return CasSub(CasHalfPi(), inner);
  }
  // A small argument without circular functions is simplified once, unless
  // solve is tidying its results; what comes back is final either way.
  if (CasTreeSize(node) >= 100 || CasTreeHasOpcode3(x, kOpSin, kOpCos, kOpTan) != 0 || CasArctanSimplifyLocked() != 0)
    return node;
  CasNode* simplified = CasSimplify(CasCopyTree(x));
  if (CasTreesEqual(simplified, x) != 0) {
    CasFreeTree(simplified);
    node->flags |= kCasFinal;
    return node;
  }
  CasFreeTree(CasFirstArg(node));
  CasSetFirstArg(node, simplified);
  CasUpdateConstantFlag(node);
  if (CasNode* value = ArctanTable(simplified)) {
    CasFreeTree(node);
    node = value;
  }
  node->flags |= kCasFinal;
  return node;
}

CasNode* CasArcsinOfReal(CasNode* node) { return CasRealFunctionInPlace(CasUnwrapFirstArg(node), CasRealAsinChecked); }
CasNode* CasArccosOfReal(CasNode* node) { return CasRealFunctionInPlace(CasUnwrapFirstArg(node), CasRealAcosChecked); }
CasNode* CasArctanOfReal(CasNode* real) { return CasRealFunctionInPlace(real, CasRealAtanChecked); }

// sin⁻¹ and cos⁻¹ of an infinity (node consumed): ∓ⅈ·∞ for sin⁻¹ (flip
// set), ±ⅈ·∞ for cos⁻¹; with a complex sign (a, b) ⅈ·signum(b)·(±∞), and
// Undefined when b is 0 or the infinity is unsigned.
static CasNode* ImaginaryAtInfinity(CasNode* node, bool flip) {
  const CasNode* x = CasFirstArg(node);
  const CasNode* s = CasFirstArg(x);
  if (Op(s) == kOpComplex && s->count == 2) {
    if (CasIsZero(CasLastArg(s))) return CasFailWith(node, kCasResultUndefined);
    CasNode* sign = CasNumberSignum(CasCopyTree(CasLastArg(s)));
    CasFreeTree(node);
    return Imaginary(CasMul(sign, flip ? CasPlusInfinity() : CasMinusInfinity()));
  }
  if (!CasIsPlusInfinity(x) && !CasIsMinusInfinity(x)) return CasFailWith(node, kCasResultUndefined);
  const bool plus = (CasIsPlusInfinity(x) != 0) != flip;
  CasFreeTree(node);
  return Imaginary(plus ? CasPlusInfinity() : CasMinusInfinity());
}

// sin⁻¹(cosh(u)) and cos⁻¹(cosh(u)) of a constant u with no imaginary
// part: π/2 − ⅈ·u and ⅈ·u; nullptr for any other argument.
static CasNode* OfCosh(CasNode* node) {
  const CasNode* f = CasFirstArg(node);
  if (!IsRightShape(f, kOpCosh) || CasTreeHasOpcode2(node, kOpVariable, kOpString) != 0) return nullptr;
  CasNode* a;
  CasNode* b;
  Parts(CasFirstArg(f), &a, &b);
  const bool real = CasIsZero(b) != 0;
  CasFreeTree(b);
  if (!real) {
    CasFreeTree(a);
    return nullptr;
  }
  const bool sine = node->opcode == kOpArcSin;
  CasFreeTree(node);
  return sine ? CasSub(CasHalfPi(), Imaginary(a)) : Imaginary(a);
}

// The node gets the argument rewritten by the quotient rules and is
// evaluated again; nullptr when no rule matched.
static CasNode* QuotientRule(CasNode* node) {
  return CasReplaceTrigQuotientArg(node) ? CasApplyOperator(node) : nullptr;
}

// Complex arguments with a decimal real part and symbolic complex pairs,
// and decimals: the complex-number layer's value a + b·i (also for a decimal
// beyond [−1, 1]), else the numeric function; nullptr for other arguments.
static CasNode* NumericValue(CasNode* node, CasNode* (*ofReal)(CasNode*)) {
  const CasNode* x = CasFirstArg(node);
  if (CasIsDecimalComplex(x)) return CasComplexNormalizeTree(node);
  if (Op(x) != kOpReal) return nullptr;
  if (CasCompareMagnitudeWithOne(x) == 1) return CasComplexNormalizeTree(node);
  return ofReal(node);
}

// The steps sin⁻¹ and cos⁻¹ share, in order: domain, infinities, numeric
// values, undoing sin / cos, cosh arguments, quotients, then a purely
// imaginary argument through sinh⁻¹ (cos⁻¹(iy) = π/2 − i·sinh⁻¹(y)).
// nullptr when none applied; node may have been replaced meanwhile.
static CasNode* SharedArcSteps(CasNode** node, bool sine) {
  if (CasNode* done = DomainPrologue(node)) return done;
  const CasNode* x = CasFirstArg(*node);
  if (Op(x) == kOpInfinity) return ImaginaryAtInfinity(*node, sine);
  if (CasNode* value = NumericValue(*node, sine ? CasArcsinOfReal : CasArccosOfReal)) return value;
  if (CasNode* value = UndoFunction(*node, sine ? kOpSin : kOpCos)) return value;
  if (CasNode* value = OfCosh(*node)) return value;
  if (CasNode* value = QuotientRule(*node)) return value;
  CasNode* arg = CasFirstArg(*node);
  if (CasDropZeroRealPart(&arg) == 0) return nullptr;
  CasSetFirstArg(*node, arg);
  (*node)->opcode = kOpArcSinh;
  CasNode* asinh = Imaginary(CasApplyOperator(CasUpdateConstantFlag(*node)));
  return sine ? asinh : CasSub(CasHalfPi(), asinh);
}

CasNode* CasEvalArcsin(CasNode* node) {
  if (!IsRightShape(node, kOpArcSin)) return node;
  CasDepthGuard guard;
  if (CasNode* done = SharedArcSteps(&node, true)) return done;
  if (CasApplyOddSymmetry(&node) != 0) return node;
  CasArcsinExactValue(&node);
  return node;
}

CasNode* CasEvalArccos(CasNode* node) {
  if (!IsRightShape(node, kOpArcCos)) return node;
  CasDepthGuard guard;
  if (CasNode* done = SharedArcSteps(&node, false)) return done;
  const CasNode* x = CasFirstArg(node);
  // cos⁻¹(x) = π/2 − sin⁻¹(x) from the table, cos⁻¹(−u) = π − cos⁻¹(u).
  if (NegativeForm(x)) {
    CasNode* u = Negated(CasCopyTree(x));
    CasFreeTree(node);
    if (CasNode* v = ArcsinTable(u)) {
      CasFreeTree(u);
      return CasAdd(CasHalfPi(), v);
    }
    return CasSub(CasPi(), CasNewUnary(kOpArcCos, u));
  }
  if (CasNode* v = ArcsinTable(x)) {
    CasFreeTree(node);
    return CasSub(CasHalfPi(), v);
  }
  return node;
}

// tan⁻¹ of an infinity with a complex sign (a, b): (π/2)·signum(a), or
// (π/2)·signum(b) when a is 0; of the unsigned infinity: Undefined. nullptr
// for the signed infinities, which the table answers.
static CasNode* ArctanAtInfinity(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  if (CasIsUnsignedInfinity(x)) return CasFailWith(node, kCasResultUndefined);
  const CasNode* s = CasFirstArg(x);
  if (Op(s) != kOpComplex || s->count != 2) return nullptr;
  const CasNode* v = CasIsZero(CasFirstArg(s)) ? CasLastArg(s) : CasFirstArg(s);
  CasNode* sign = CasNumberSignum(CasCopyTree(v));
  CasFreeTree(node);
  return CasMul(sign, CasHalfPi());
}

// tan⁻¹ of a constant product (+∞)·v that holds a complex number: the
// direction of v decides, (π/2)·signum(re v), or of im v when re v is 0.
static CasNode* ArctanOfInfiniteProduct(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  if (Op(x) != kOpProduct || !CasIsPlusInfinity(CasFirstArg(x)) || CasTreeHasOpcode(x, kOpComplex) == 0 ||
      CasTreeHasOpcode(x, kOpVariable) != 0)
    return nullptr;
  CasNode* v = CasDropFirstArg(CasCopyTree(x));
  v = CasEvaluate(v);
  CasNode* w = CasRealPartOf(CasCopyTree(v));
  if (CasIsZero(w)) {
    CasFreeTree(w);
    w = CasImagPartOf(CasCopyTree(v));
  }
  CasFreeTree(v);
  CasFreeTree(node);
  return CasMul(CasHalf(), CasMul(CasApplyUnary(kOpSignum, w), CasPi()));
}

// tan⁻¹(tan(u)⁻¹) of a numeric u: the angle π/2 − u reduced.
static CasNode* UndoTanReciprocal(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  if (Op(x) != kOpPower || x->count != 2 || !CasIsMinusOne(CasLastArg(x))) return nullptr;
  const CasNode* f = CasFirstArg(x);
  if (!IsRightShape(f, kOpTan) || CasIsNumericTree(CasFirstArg(f)) == 0) return nullptr;
  CasNode* a;
  CasNode* b;
  Parts(CasFirstArg(f), &a, &b);
  a = CasSub(CasHalfPi(), a);
  if (!CasIsZero(a) && CasAngleReducible(a) == 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
  }
  CasFreeTree(node);
  b = Negated(b);
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return Imaginary(b);
  }
  CasNode* r = CasReduceForArctan(a);
  if (CasIsZero(b)) {
    CasFreeTree(b);
    return r;
  }
  const int bs = CasSign(b);
  if ((CasTreesEqualFreeSecond(r, CasHalfPi()) != 0 && bs == 2) ||
      (CasTreesEqualFreeSecond(r, Negated(CasHalfPi())) != 0 && bs == 1))
    r = Negated(r);
  return CasAdd(r, Imaginary(b));
}

CasNode* CasEvalArctan(CasNode* node) {
  if (!IsRightShape(node, kOpArcTan)) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  if (CasScreenUnaryEqNe(&node) != 0) return node;
  CasSetFirstArg(node, CasExpandProductsOfSums(CasFirstArg(node), 1));
  CasUpdateConstantFlag(node);
  // A rewritten quotient starts the rules again; each rewrite removes a
  // product, so the loop ends.
  for (;;) {
    const CasNode* x = CasFirstArg(node);
    if (Op(x) == kOpInfinity)
      if (CasNode* value = ArctanAtInfinity(node)) return value;
    if (CasNode* value = ArctanOfInfiniteProduct(node)) return value;
    if (CasIsDecimalComplex(x)) return CasComplexNormalizeTree(node);
    if (Op(x) == kOpReal) return CasArctanOfReal(CasUnwrapFirstArg(node));
    if (CasNode* value = UndoFunction(node, kOpTan)) return value;
    if (CasNode* value = UndoTanReciprocal(node)) return value;
    if (CasReplaceTrigQuotientArg(node)) continue;
    break;
  }
  CasNode* arg = CasFirstArg(node);
  if (CasDropZeroRealPart(&arg) != 0) {
    CasSetFirstArg(node, arg);
    node->opcode = kOpArcTanh;
    return Imaginary(CasApplyOperator(CasUpdateConstantFlag(node)));
  }
  if (CasTreeHasOpcode(node, kOpConstn) != 0) return node;
  if (CasApplyOddSymmetry(&node) != 0) return node;
  return CasArctanExactValue(node);
}
