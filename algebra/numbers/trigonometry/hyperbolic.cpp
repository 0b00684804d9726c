// The handlers of sinh, cosh, tanh and their inverses. Each tries its rules
// in a fixed order and the first that applies gives the result; an argument
// no rule covers leaves f(x) as it is. There is no table of exact values
// beyond 0, 1 and −1.
#include "algebra/numbers/trigonometry/hyperbolic.h"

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
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/trigonometry/inverse_trig.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool IsRightShape(const CasNode* node, uint8_t op) { return node != nullptr && node->opcode == op && node->count == 1; }

bool ComplexResults() { return CasGetKernelComplexFlag() != 0; }

CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

CasNode* Imaginary(CasNode* x) { return CasMul(CasImaginaryUnit(), x); }

// The node freed, the value in its place.
CasNode* Replaced(CasNode* node, CasNode* value) {
  CasFreeTree(node);
  return value;
}

bool HoldsVariable(const CasNode* y) { return CasTreeHasOpcode(y, kOpVariable) != 0; }

CasNode* CExpand(CasNode* x) { return CasApplyUnary(kOpCExpand, x); }

CasNode* Root(CasNode* x) { return CasPow(x, CasHalf()); }

// (y − 1)^(1/2)·(y + 1)^(1/2) of a copy of y; cExpand'ed factor by factor
// and as a whole for a y without variables.
CasNode* RootsOfYMinusOneYPlusOne(const CasNode* y) {
  CasNode* below = Root(CasSub(CasCopyTree(y), CasIntOne()));
  CasNode* above = Root(CasAdd(CasCopyTree(y), CasIntOne()));
  if (HoldsVariable(y)) return CasMul(below, above);
  return CExpand(CasMul(CExpand(below), CExpand(above)));
}

// (1 ∓ y²)^(1/2) of a copy of y.
CasNode* RootOneMinusSquare(const CasNode* y) { return Root(CasSub(CasIntOne(), CasPow(CasCopyTree(y), CasIntTwo()))); }
CasNode* RootOnePlusSquare(const CasNode* y) { return Root(CasAdd(CasIntOne(), CasPow(CasCopyTree(y), CasIntTwo()))); }

// n / d, and for a y without variables cExpand(cExpand(n) / cExpand(d)).
CasNode* QuotientOf(CasNode* n, CasNode* d, const CasNode* y) {
  if (HoldsVariable(y)) return CasDiv(n, d);
  return CExpand(CasDiv(CExpand(n), CExpand(d)));
}

// f(g(y)) for a hyperbolic f and an inverse g that does not cancel it;
// nullptr when the argument is no such composition. Consumes the node only
// on success.
CasNode* Composition(CasNode* node) {
  const CasNode* inner = CasFirstArg(node);
  if (Op(inner) < kOpArcSinh || Op(inner) > kOpArcTanh || inner->count != 1) return nullptr;
  const CasNode* y = CasFirstArg(inner);
  CasNode* r = nullptr;
  switch (node->opcode * 256 + inner->opcode) {
    case kOpSinh * 256 + kOpArcCosh: r = RootsOfYMinusOneYPlusOne(y); break;
    case kOpSinh * 256 + kOpArcTanh: r = QuotientOf(CasCopyTree(y), RootOneMinusSquare(y), y); break;
    case kOpCosh * 256 + kOpArcSinh:
      r = HoldsVariable(y) ? RootOnePlusSquare(y) : CExpand(RootOnePlusSquare(y));
      break;
    case kOpCosh * 256 + kOpArcTanh:
      r = HoldsVariable(y) ? CasPow(RootOneMinusSquare(y), CasIntMinusOne())
                           : CExpand(CasPow(CExpand(RootOneMinusSquare(y)), CasIntMinusOne()));
      break;
    case kOpTanh * 256 + kOpArcSinh: r = QuotientOf(CasCopyTree(y), RootOnePlusSquare(y), y); break;
    case kOpTanh * 256 + kOpArcCosh:
      r = HoldsVariable(y) ? CasDiv(RootsOfYMinusOneYPlusOne(y), CasCopyTree(y))
                           : CExpand(CasDiv(RootsOfYMinusOneYPlusOne(y), CExpand(CasCopyTree(y))));
      break;
    default: return nullptr;
  }
  CasFreeTree(node);
  return r;
}


// The value of the node of a complex argument as a + b·i, by the rule of
// the complex-number layer for its function.
CasNode* ComplexValue(CasNode* node) { return CasComplexNormalizeTree(node); }

using RealRoutine = OBCD* (*)(OBCD*, OBCD, uint32_t*);

// f(i·y) for sinh, cosh and tanh: i·sin(y), cos(y), i·tan(y); nullptr when
// the argument is not imaginary.
CasNode* ImaginaryArgument(CasNode* node, uint8_t circular, bool timesI) {
  CasNode* arg = CasFirstArg(node);
  if (CasDropZeroRealPart(&arg) == 0) return nullptr;
  CasSetFirstArg(node, arg);
  node->opcode = circular;
  CasNode* value = CasApplyOperator(CasUpdateConstantFlag(node));
  return timesI ? Imaginary(value) : value;
}

// The rules of sinh, cosh and tanh after their first steps: compositions,
// complex decimals and symbolic pairs, decimals and imaginary arguments.
CasNode* SharedRules(CasNode* node, RealRoutine routine, uint8_t circular, bool timesI) {
  if (CasNode* composed = Composition(node)) return composed;
  const CasNode* x = CasFirstArg(node);
  if (CasIsDecimalComplex(x)) return ComplexValue(node);
  if (Op(x) == kOpReal) return CasRealFunctionInPlace(CasUnwrapFirstArg(node), routine);
  return ImaginaryArgument(node, circular, timesI);
}

// The sign direction of an infinity whose sign is a complex number (a, b):
// a, or b when a is 0 (firstA); b, or a when b is 0 (otherwise). nullptr for
// any other infinity.
CasNode* ComplexDirection(const CasNode* x, bool firstA) {
  const CasNode* s = CasFirstArg(x);
  if (Op(x) != kOpInfinity || Op(s) != kOpComplex || s->count != 2) return nullptr;
  const CasNode* a = CasFirstArg(s);
  const CasNode* b = CasLastArg(s);
  const CasNode* v = firstA ? (CasIsZero(a) ? b : a) : (CasIsZero(b) ? a : b);
  return CasNumberSignum(CasCopyTree(v));
}

// The real and imaginary parts of a copy of u.
void Parts(const CasNode* u, CasNode** a, CasNode** b) {
  *a = CasRealPart(CasCopyTree(u));
  *b = CasImagPart(CasCopyTree(u));
}

// Whether x is the tree equal to the fresh form (freed).
bool Equals(const CasNode* x, CasNode* form) {
  const bool equal = CasTreesEqual(x, form) != 0;
  CasFreeTree(form);
  return equal;
}

CasNode* MinusHalfPi() { return Negated(CasHalfPi()); }

// The first steps of undoing f(u) for f = sinh or cosh and a numeric u: u
// itself when it is real (node freed); otherwise nullptr, with *a and *b the
// parts of u and the node freed when the imaginary part can be reduced
// exactly, *a null when the rule does not apply.
CasNode* UndoStart(CasNode* node, uint8_t op, CasNode** a, CasNode** b) {
  *a = nullptr;
  const CasNode* f = CasFirstArg(node);
  if (!IsRightShape(f, op) || CasIsNumericTree(CasFirstArg(f)) == 0) return nullptr;
  Parts(CasFirstArg(f), a, b);
  if (CasIsZero(*b) || CasAngleReducible(*b) == 0) {
    const bool real = CasIsZero(*b) != 0;
    CasFreeTree(*a);
    CasFreeTree(*b);
    *a = nullptr;
    if (!real) return nullptr;
    CasNode* u = CasCopyTree(CasFirstArg(f));
    CasFreeTree(node);
    return u;
  }
  CasFreeTree(node);
  return nullptr;
}

// sinh⁻¹(sinh(u)) of a numeric u; nullptr when the argument is not so.
CasNode* UndoSinh(CasNode* node) {
  CasNode* a;
  CasNode* b;
  if (CasNode* u = UndoStart(node, kOpSinh, &a, &b)) return u;
  if (a == nullptr) return nullptr;
  uint32_t flipped = 0;
  CasNode* r = CasReduceForArcsin(b, &flipped);
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return Imaginary(r);
  }
  const int as = CasSign(a);
  const bool atHi = Equals(r, CasHalfPi());
  const bool atLo = Equals(r, MinusHalfPi());
  if ((atHi && as == 2) || (atLo && as == 1) || (!atHi && !atLo && flipped != 0)) a = Negated(a);
  return CasAdd(a, Imaginary(r));
}

// cosh⁻¹(cosh(u)) of a numeric u; nullptr when the argument is not so.
CasNode* UndoCosh(CasNode* node) {
  CasNode* a;
  CasNode* b;
  if (CasNode* u = UndoStart(node, kOpCosh, &a, &b)) return u;
  if (a == nullptr) return nullptr;
  uint32_t flipped = 0;
  CasNode* r = CasReduceForArccos(b, &flipped);
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return Imaginary(r);
  }
  if (Equals(r, CasPi()) || CasIsZero(r)) {
    if (CasSign(a) == 2) a = Negated(a);
  } else if (flipped != 0) {
    a = Negated(a);
  }
  if (CasSign(a) == 2) {
    a = Negated(a);
    r = Negated(r);
  }
  return CasAdd(a, Imaginary(r));
}

// cosh⁻¹(cos(u)) of a real numeric u: i·(u reduced into [0, π]).
CasNode* ArcoshOfCos(CasNode* node) {
  const CasNode* f = CasFirstArg(node);
  if (!IsRightShape(f, kOpCos) || CasIsNumericTree(CasFirstArg(f)) == 0) return nullptr;
  CasNode* a;
  CasNode* b;
  Parts(CasFirstArg(f), &a, &b);
  const bool real = CasIsZero(b) != 0;
  CasFreeTree(b);
  if (!real || CasAngleReducible(a) == 0) {
    CasFreeTree(a);
    return nullptr;
  }
  CasFreeTree(node);
  uint32_t flipped = 0;
  return Imaginary(CasReduceForArccos(a, &flipped));
}

// tanh⁻¹ of tanh(u) (inverse 0) or of tanh(u)⁻¹ (inverse 1) with a numeric
// u; nullptr when the argument is neither.
CasNode* UndoTanh(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  const bool reciprocal = Op(x) == kOpPower && CasIsMinusOne(CasLastArg(x)) && IsRightShape(CasFirstArg(x), kOpTanh);
  const CasNode* f = reciprocal ? CasFirstArg(x) : x;
  if (!IsRightShape(f, kOpTanh) || CasIsNumericTree(CasFirstArg(f)) == 0) return nullptr;
  CasNode* a;
  CasNode* b;
  Parts(CasFirstArg(f), &a, &b);
  // tanh(u)⁻¹ = tanh(u + (π/2)·i).
  if (reciprocal) b = CasAdd(b, CasHalfPi());
  if (CasIsZero(b)) {
    CasFreeTree(b);
    CasFreeTree(node);
    if (reciprocal) return a;
    CasFreeTree(a);
    return CasCopyTree(CasFirstArg(f));
  }
  if (CasAngleReducible(b) == 0) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
  }
  CasFreeTree(node);
  CasNode* r = CasReduceForArctan(b);
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return Imaginary(r);
  }
  const int as = CasSign(a);
  if ((Equals(r, CasHalfPi()) && as == 1) || (Equals(r, MinusHalfPi()) && as == 2)) r = Negated(r);
  return CasAdd(a, Imaginary(r));
}

// Rewrites by the quotient rules of sin, cos, sinh and cosh: the node gets
// the new argument and is evaluated again; nullptr when nothing matched.
CasNode* QuotientRule(CasNode* node) {
  return CasReplaceTrigQuotientArg(node) ? CasApplyOperator(node) : nullptr;
}

// f(i·y) for an inverse function: i·g(y) with the circular inverse g.
CasNode* ImaginaryInverse(CasNode* node, uint8_t circular) {
  CasNode* arg = CasFirstArg(node);
  if (CasDropZeroRealPart(&arg) == 0) return nullptr;
  CasSetFirstArg(node, arg);
  node->opcode = circular;
  return Imaginary(CasApplyOperator(CasUpdateConstantFlag(node)));
}

// The screen shared by the inverses: matrices element by element, lists,
// = and ≠ side by side, other relations and wrong kinds 43.
CasNode* InversePrologue(CasNode** slot) {
  if (Op(CasFirstArg(*slot)) == kOpMatrix) return CasMatrixFunction(*slot);
  if (CasScreenUnaryEqNe(slot) != 0) return *slot;
  return nullptr;
}

}  // namespace

CasNode* CasSinhOfReal(CasNode* real) { return CasRealFunctionInPlace(real, CasRealSinhChecked); }
CasNode* CasCoshOfReal(CasNode* real) { return CasRealFunctionInPlace(real, CasRealCoshChecked); }
CasNode* CasTanhOfReal(CasNode* real) { return CasRealFunctionInPlace(real, CasRealTanhChecked); }
CasNode* CasArsinhOfReal(CasNode* real) { return CasRealFunctionInPlace(real, CasRealAsinhChecked); }

CasNode* CasArcoshOfReal(CasNode* node) {
  OBCD one;
  CasRealOne(&one);
  if (CasRealLess(CasRealValue(CasFirstArg(node)), one) != 0) return ComplexValue(node);
  return CasRealFunctionInPlace(CasUnwrapFirstArg(node), CasRealAcoshChecked);
}

CasNode* CasArtanhOfReal(CasNode* node) {
  OBCD one;
  CasRealOne(&one);
  OBCD magnitude;
  CasRealAbs(&magnitude, CasRealValue(CasFirstArg(node)));
  OBCD snapped = magnitude;
  if (CasRealSnapToOne(&snapped) != 0) {
    CasNode* x = CasUnwrapFirstArg(node);
    return CasMul(x, CasPlusInfinity());
  }
  if (CasRealGreater(magnitude, one) != 0) return ComplexValue(node);
  return CasRealFunctionInPlace(CasUnwrapFirstArg(node), CasRealAtanhChecked);
}

CasNode* CasEvalSinh(CasNode* node) {
  if (!IsRightShape(node, kOpSinh)) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  if (CasScreenInverseEqNe(&node, kOpArcSinh) != 0) return node;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x)) return Replaced(node, CasIntZero());
  if (CasIsSignedInfinity(x)) return CasUnwrapFirstArg(node);
  if (CasNode* value = SharedRules(node, CasRealSinhChecked, kOpSin, true)) return value;
  CasApplyOddSymmetry(&node);
  return node;
}

CasNode* CasEvalCosh(CasNode* node) {
  if (!IsRightShape(node, kOpCosh)) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  if (CasScreenInverseEq(&node, kOpArcCosh) != 0) return node;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x)) return Replaced(node, CasIntOne());
  if (CasIsSignedInfinity(x)) return Replaced(node, CasPlusInfinity());
  if (CasNode* value = SharedRules(node, CasRealCoshChecked, kOpCos, false)) return value;
  CasApplyEvenSymmetry(&node);
  return node;
}

CasNode* CasEvalTanh(CasNode* node) {
  if (!IsRightShape(node, kOpTanh)) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  if (CasScreenInverseEqNe(&node, kOpArcTanh) != 0) return node;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x)) return Replaced(node, CasIntZero());
  if (CasIsSignedInfinity(x)) {
    node->opcode = kOpSignum;
    return CasApplyOperator(CasUpdateConstantFlag(node));
  }
  if (CasNode* value = SharedRules(node, CasRealTanhChecked, kOpTan, true)) return value;
  CasApplyOddSymmetry(&node);
  return node;
}

CasNode* CasEvalArsinh(CasNode* node) {
  if (!IsRightShape(node, kOpArcSinh)) return node;
  CasDepthGuard guard;
  if (CasNode* done = InversePrologue(&node)) return done;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x)) return Replaced(node, CasIntZero());
  if (Op(x) == kOpInfinity) {
    if (CasIsSignedInfinity(x)) return CasUnwrapFirstArg(node);
    CasNode* direction = ComplexDirection(x, true);
    if (direction == nullptr) return CasFailWith(node, kCasResultUndefined);
    CasFreeTree(node);
    return CasMul(direction, CasPlusInfinity());
  }
  if (CasIsDecimalComplex(x)) return ComplexValue(node);
  if (Op(x) == kOpReal) return CasArsinhOfReal(CasUnwrapFirstArg(node));
  if (CasNode* value = UndoSinh(node)) return value;
  if (CasNode* value = QuotientRule(node)) return value;
  if (CasNode* value = ImaginaryInverse(node, kOpArcSin)) return value;
  CasApplyOddSymmetry(&node);
  return node;
}

CasNode* CasEvalArcosh(CasNode* node) {
  if (!IsRightShape(node, kOpArcCosh)) return node;
  CasDepthGuard guard;
  if (CasNode* done = InversePrologue(&node)) return done;
  const CasNode* x = CasFirstArg(node);
  if (!ComplexResults() && CasCompareWithOne(x) == 2) return CasFailWith(node, kCasErrNonRealInCalc);
  if (CasIsOne(x)) return Replaced(node, CasIntZero());
  if (CasIsZero(x)) return Replaced(node, CasMul(CasHalfPi(), CasImaginaryUnit()));
  if (Op(x) == kOpInfinity) {
    if (ComplexResults() || CasIsPlusInfinity(x)) return Replaced(node, CasPlusInfinity());
    return CasFailWith(node, kCasErrNonRealInCalc);
  }
  if (CasIsMinusOne(x)) return Replaced(node, CasImaginaryPi());
  if (CasIsDecimalComplex(x)) return ComplexValue(node);
  if (Op(x) == kOpReal) return CasArcoshOfReal(node);
  if (CasNode* value = UndoCosh(node)) return value;
  if (CasNode* value = ArcoshOfCos(node)) return value;
  if (CasNode* value = QuotientRule(node)) return value;
  return node;
}

CasNode* CasEvalArtanh(CasNode* node) {
  if (!IsRightShape(node, kOpArcTanh)) return node;
  CasDepthGuard guard;
  if (CasNode* done = InversePrologue(&node)) return done;
  CasSetFirstArg(node, CasExpandProductsOfSums(CasFirstArg(node), 1));
  CasUpdateConstantFlag(node);
  for (;;) {
    const CasNode* x = CasFirstArg(node);
    if (CasIsOne(x) || CasIsMinusOne(x)) return CasMul(CasUnwrapFirstArg(node), CasPlusInfinity());
    if (CasIsZero(x)) return Replaced(node, CasIntZero());
    if (!ComplexResults()) {
      if (CasCompareMagnitudeWithOne(x) == 1) return CasFailWith(node, kCasErrNonRealInCalc);
      if (CasTreeHasOpcode(x, kOpConstn) != 0) {
        const int fixed = CasFixConstnInDomain(&node);
        if (fixed == 0) return CasFailWith(node, kCasErrNonRealInCalc);
        if (fixed == 1) return node;
      }
    }
    if (Op(x) == kOpInfinity) {
      if (CasIsSignedInfinity(x)) {
        // tanh⁻¹(±∞) = ∓(π/2)·i.
        CasNode* sign = CasNumberSignum(CasCopyTree(CasFirstArg(x)));
        CasFreeTree(node);
        return CasMul(sign, CasMul(CasMinusImaginaryUnit(), CasHalfPi()));
      }
      CasNode* direction = ComplexDirection(x, false);
      if (direction == nullptr) return CasFailWith(node, kCasResultUndefined);
      CasFreeTree(node);
      return CasMul(CasImaginaryUnit(), CasMul(direction, CasHalfPi()));
    }
    if (CasIsDecimalComplex(x)) return ComplexValue(node);
    if (Op(x) == kOpReal) return CasArtanhOfReal(node);
    if (CasNode* value = UndoTanh(node)) return value;
    if (CasReplaceTrigQuotientArg(node)) continue;
    if (CasNode* value = ImaginaryInverse(node, kOpArcTan)) return value;
    CasApplyOddSymmetry(&node);
    return node;
  }
}
