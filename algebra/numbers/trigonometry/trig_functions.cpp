// The handlers of sin, cos and tan and their numeric and complex forms.
// Each handler tries its rules in a fixed order and the first that applies
// gives the result; an argument no rule covers leaves f(x) as it is.
#include "algebra/numbers/trigonometry/inverse_trig.h"
#include "algebra/numbers/trigonometry/trig_functions.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


using RealRoutine = OBCD* (*)(OBCD*, OBCD, uint32_t*);

CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

bool IsRightShape(const CasNode* node, uint8_t op) { return node != nullptr && node->opcode == op && node->count == 1; }

// The argument of the inverse function that is the node's argument.
const CasNode* InnerArg(const CasNode* node) { return CasFirstArg(CasFirstArg(node)); }

bool HoldsVariable(const CasNode* y) { return CasTreeHasOpcode(y, kOpVariable) != 0; }

CasNode* CExpand(CasNode* x) { return CasApplyUnary(kOpCExpand, x); }

// (1 − y²)^(1/2) and (1 + y²)^(1/2) of a copy of y.
CasNode* RootOneMinusSquare(const CasNode* y) {
  return CasPow(CasSub(CasIntOne(), CasPow(CasCopyTree(y), CasIntTwo())), CasHalf());
}
CasNode* RootOnePlusSquare(const CasNode* y) {
  return CasPow(CasAdd(CasIntOne(), CasPow(CasCopyTree(y), CasIntTwo())), CasHalf());
}

// n / d, and for a y without variables cExpand(cExpand(n) / cExpand(d)).
CasNode* QuotientOf(CasNode* n, CasNode* d, const CasNode* y) {
  if (HoldsVariable(y)) return CasDiv(n, d);
  return CExpand(CasDiv(CExpand(n), CExpand(d)));
}

// r, and for a y without variables cExpand(r).
CasNode* ExpandedUnlessSymbolic(CasNode* r, const CasNode* y) { return HoldsVariable(y) ? r : CExpand(r); }

// f(inverse(y)) for the compositions that do not cancel; nullptr when the
// argument is no such composition. The node is consumed only on success.
CasNode* Composition(CasNode* node) {
  const uint8_t inner = Op(CasFirstArg(node));
  if (inner < kOpArcSin || inner > kOpArcTan || CasFirstArg(node)->count != 1) return nullptr;
  const CasNode* y = InnerArg(node);
  CasNode* r = nullptr;
  switch (node->opcode * 256 + inner) {
    case kOpSin * 256 + kOpArcCos:  // √(1 − y²)
    case kOpCos * 256 + kOpArcSin: r = ExpandedUnlessSymbolic(RootOneMinusSquare(y), y); break;
    case kOpSin * 256 + kOpArcTan:  // y / √(1 + y²)
      r = QuotientOf(CasCopyTree(y), RootOnePlusSquare(y), y);
      break;
    case kOpCos * 256 + kOpArcTan:  // 1 / √(1 + y²)
      r = HoldsVariable(y) ? CasPow(RootOnePlusSquare(y), CasIntMinusOne())
                           : CExpand(CasPow(CExpand(RootOnePlusSquare(y)), CasIntMinusOne()));
      break;
    case kOpTan * 256 + kOpArcSin:  // y / √(1 − y²)
      r = QuotientOf(CasCopyTree(y), RootOneMinusSquare(y), y);
      break;
    case kOpTan * 256 + kOpArcCos:  // √(1 − y²) / y
      r = QuotientOf(RootOneMinusSquare(y), CasCopyTree(y), y);
      break;
    default: return nullptr;
  }
  CasFreeTree(node);
  return r;
}

// The multiple of π/2 in a sum shifts the function; nullptr when no term of
// the sum has a class (the sum keeps its reduced terms).
CasNode* SumShift(CasNode* node) {
  CasNode* arg = CasFirstArg(node);
  const CasPiTermClass c = CasExtractPiTerm(&arg);
  CasSetFirstArg(node, arg);
  if (c == CasPiTermClass::kNone) return nullptr;
  CasUpdateConstantFlag(node);
  const bool half = c == CasPiTermClass::kHalfPi || c == CasPiTermClass::kMinusHalfPi;
  if (node->opcode == kOpTan) {
    if (!half) return CasEvaluate(node);
    return CasDiv(CasIntMinusOne(), CasEvaluate(node));
  }
  bool negate = false;
  if (node->opcode == kOpSin) {
    negate = c == CasPiTermClass::kPi || c == CasPiTermClass::kMinusHalfPi;
    if (half) node->opcode = kOpCos;
  } else {
    negate = c == CasPiTermClass::kPi || c == CasPiTermClass::kHalfPi;
    if (half) node->opcode = kOpSin;
  }
  CasNode* value = CasApplyOperator(node);
  return negate ? Negated(value) : value;
}

// f(i·y): i·sinh(y), cosh(y) or i·tanh(y); nullptr when the argument is not
// imaginary.
CasNode* ImaginaryArgument(CasNode* node) {
  CasNode* arg = CasFirstArg(node);
  if (CasDropZeroRealPart(&arg) == 0) return nullptr;
  CasSetFirstArg(node, arg);
  switch (node->opcode) {
    case kOpSin: node->opcode = kOpSinh; break;
    case kOpCos: node->opcode = kOpCosh; break;
    default: node->opcode = kOpTanh; break;
  }
  const bool even = node->opcode == kOpCosh;
  CasNode* value = CasApplyOperator(node);
  return even ? value : CasMul(CasImaginaryUnit(), value);
}

// The numeric routine on a decimal node; a status other than 0 frees it
// and answers the result word (the tangent's pole the unsigned infinity).
CasNode* RealFunction(CasNode* real, RealRoutine routine, bool tangent) {
  CasNode* value = CasRealFunctionInPlace(real, routine);
  if (tangent && value->opcode == kOpResultWord && CasResultWordCode(value) == kCasResultUndefined) {
    CasFreeTree(value);
    return CasUnsignedInfinity();
  }
  return value;
}

// Decimal arithmetic that remembers the first failing status.
struct Decimals {
  uint32_t status = 0;
  OBCD Apply(RealRoutine routine, const OBCD& x) {
    OBCD out;
    uint32_t s = 0;
    routine(&out, x, &s);
    if (status == 0) status = s;
    return out;
  }
  using BinaryRoutine = OBCD* (*)(OBCD*, OBCD, OBCD, uint32_t*);
  OBCD Binary(BinaryRoutine routine, const OBCD& a, const OBCD& b) {
    OBCD out;
    uint32_t s = 0;
    routine(&out, a, b, &s);
    if (status == 0) status = s;
    return out;
  }
  OBCD Mul(const OBCD& a, const OBCD& b) { return Binary(CasRealMultiplyChecked, a, b); }
  OBCD Add(const OBCD& a, const OBCD& b) { return Binary(CasRealAddChecked, a, b); }
  OBCD Div(const OBCD& a, const OBCD& b) { return Binary(CasRealDivideChecked, a, b); }
};

OBCD DecimalOf(const CasNode* part) {
  CasNode* r = CasNumberToReal(CasCopyTree(part));
  const OBCD v = Op(r) == kOpReal ? CasRealValue(r) : OBCD{};
  CasFreeTree(r);
  return v;
}

// sin, cos or tan of the complex number a + b·i in decimals.
CasNode* DecimalComplexFunction(uint8_t op, const CasNode* z) {
  const OBCD a = DecimalOf(CasFirstArg(z));
  const OBCD b = DecimalOf(CasLastArg(z));
  Decimals d;
  OBCD re;
  OBCD im;
  if (op == kOpTan && CasRealIsZero(a)) {
    CasRealZero(&re);
    im = d.Apply(CasRealTanhChecked, b);
  } else {
    const OBCD sa = d.Apply(CasRealSinChecked, a);
    const OBCD ca = d.Apply(CasRealCosChecked, a);
    const OBCD shb = d.Apply(CasRealSinhChecked, b);
    const OBCD chb = d.Apply(CasRealCoshChecked, b);
    if (op == kOpSin) {
      re = d.Mul(sa, chb);
      im = d.Mul(ca, shb);
    } else if (op == kOpCos) {
      re = d.Mul(ca, chb);
      OBCD negative;
      im = d.Mul(*CasRealNegate(&negative, sa), shb);
    } else {
      const OBCD denominator = d.Add(d.Mul(ca, ca), d.Mul(shb, shb));
      re = d.Div(d.Mul(sa, ca), denominator);
      im = d.Div(d.Mul(shb, chb), denominator);
    }
  }
  if (d.status != 0) return CasNewResultWord(static_cast<uint16_t>(d.status));
  return CasEvaluate(CasNewComplexReal(re, im));
}

CasNode* Apply(uint8_t op, CasNode* x) { return CasApplyUnary(op, x); }

// sin, cos or tan of the symbolic pair (a, b), as the pair of its parts.
CasNode* SymbolicComplexFunction(uint8_t op, const CasNode* z) {
  const CasNode* a = CasFirstArg(z);
  const CasNode* b = CasLastArg(z);
  auto copy = [](const CasNode* x) { return CasCopyTree(x); };
  CasNode* re;
  CasNode* im;
  if (op == kOpTan && CasIsZero(a)) {
    re = CasIntZero();
    im = Apply(kOpTanh, copy(b));
  } else if (op == kOpSin) {
    re = CasMul(Apply(kOpSin, copy(a)), Apply(kOpCosh, copy(b)));
    im = CasMul(Apply(kOpCos, copy(a)), Apply(kOpSinh, copy(b)));
  } else if (op == kOpCos) {
    re = CasMul(Apply(kOpCos, copy(a)), Apply(kOpCosh, copy(b)));
    im = Negated(CasMul(Apply(kOpSin, copy(a)), Apply(kOpSinh, copy(b))));
  } else {
    CasNode* cos = Apply(kOpCos, copy(a));
    CasNode* sinh = Apply(kOpSinh, copy(b));
    CasNode* d = CasPow(CasAdd(CasPow(CasCopyTree(cos), CasIntTwo()), CasPow(CasCopyTree(sinh), CasIntTwo())),
                        CasIntMinusOne());
    re = CasMul(CasMul(Apply(kOpSin, copy(a)), cos), CasCopyTree(d));
    im = CasMul(CasMul(sinh, Apply(kOpCosh, copy(b))), d);
  }
  return CasNewBinary(kOpComplexPair, re, im);
}

CasNode* ComplexFunction(CasNode* node, uint8_t op) {
  if (!IsRightShape(node, op)) return node;
  const CasNode* z = CasFirstArg(node);
  CasNode* value = nullptr;
  if (Op(z) == kOpComplex && CasIsNumber(CasFirstArg(z)) && CasIsNumber(CasLastArg(z)))
    value = DecimalComplexFunction(op, z);
  else if (Op(z) == kOpComplexPair && z->count == 2)
    value = SymbolicComplexFunction(op, z);
  else
    return CasApplyOperator(node);
  CasFreeTree(node);
  return value;
}

// The rules the three functions share before their own: a matrix element
// by element, constn periods dropped, the cancelling inverse and the
// argument checks. Answers the result, or nullptr with *slot ready for the
// rest.
CasNode* Prologue(CasNode** slot, uint8_t inverse) {
  if (Op(CasFirstArg(*slot)) == kOpMatrix) return CasMatrixFunction(*slot);
  *slot = CasDropConstnPeriods(*slot);
  if (CasScreenInverseEq(slot, inverse) != 0) return *slot;
  return nullptr;
}

// The numeric rules the three functions share after their symbolic ones:
// complex decimals and symbolic pairs, decimals, imaginary arguments and
// infinities.
CasNode* NumericRules(CasNode* node, RealRoutine routine) {
  const CasNode* x = CasFirstArg(node);
  if (CasIsDecimalComplex(x)) return ComplexFunction(node, node->opcode);
  if (Op(x) == kOpReal) {
    const bool tangent = node->opcode == kOpTan;
    return RealFunction(CasUnwrapFirstArg(node), routine, tangent);
  }
  if (CasNode* value = ImaginaryArgument(node)) return value;
  if (Op(CasFirstArg(node)) == kOpInfinity) return CasFailWith(node, kCasResultUndefined);
  return nullptr;
}

bool ShiftsAllowed(const CasNode* node) { return Op(CasFirstArg(node)) == kOpSum && CasGetAssistantMode() == 0; }

}  // namespace

CasNode* CasSinOfReal(CasNode* real) { return RealFunction(real, CasRealSinChecked, false); }
CasNode* CasCosOfReal(CasNode* real) { return RealFunction(real, CasRealCosChecked, false); }
CasNode* CasTanOfReal(CasNode* real) { return RealFunction(real, CasRealTanChecked, true); }

CasNode* CasComplexSin(CasNode* node) { return ComplexFunction(node, kOpSin); }
CasNode* CasComplexCos(CasNode* node) { return ComplexFunction(node, kOpCos); }
CasNode* CasComplexTan(CasNode* node) { return ComplexFunction(node, kOpTan); }

CasNode* CasEvalSin(CasNode* node) {
  if (!IsRightShape(node, kOpSin)) return node;
  CasDepthGuard guard;
  if (CasNode* done = Prologue(&node, kOpArcSin)) return done;
  if (ShiftsAllowed(node))
    if (CasNode* shifted = SumShift(node)) return shifted;
  if (CasNode* composed = Composition(node)) return composed;
  if (CasNode* value = NumericRules(node, CasRealSinChecked)) return value;
  if (CasReduceArgumentPiMultiple(node) != 0) {
    CasNode* value = CasSinExactValue(node);
    if (value != node) return value;
  }
  CasApplyOddSymmetry(&node);
  return node;
}

CasNode* CasEvalCos(CasNode* node) {
  if (!IsRightShape(node, kOpCos)) return node;
  CasDepthGuard guard;
  if (CasNode* done = Prologue(&node, kOpArcCos)) return done;
  if (ShiftsAllowed(node))
    if (CasNode* shifted = SumShift(node)) return shifted;
  if (CasNode* composed = Composition(node)) return composed;
  if (CasNode* value = NumericRules(node, CasRealCosChecked)) return value;
  // cos(c·π) is sin((c + 1/2)·π): only the shifted angle is evaluated, so
  // the lookup cannot come back here.
  if (CasReduceArgumentPiMultiple(node) != 0) {
    CasNode* probe = CasNewUnary(kOpCos, CasAdd(CasCopyTree(CasFirstArg(node)), CasHalfPi()));
    if (CasReduceArgumentPiMultiple(probe) != 0) {
      CasNode* value = CasSinExactValue(probe);
      if (value != probe) {
        CasFreeTree(node);
        return value;
      }
    }
    CasFreeTree(probe);
  }
  CasApplyEvenSymmetry(&node);
  return node;
}

CasNode* CasEvalTan(CasNode* node) {
  if (!IsRightShape(node, kOpTan)) return node;
  CasDepthGuard guard;
  if (CasNode* done = Prologue(&node, kOpArcTan)) return done;
  if (CasReduceArgumentPiMultiple(node) != 0) {
    CasNode* value = CasTanExactValue(node);
    if (value != node) return value;
  }
  if (ShiftsAllowed(node))
    if (CasNode* shifted = SumShift(node)) return shifted;
  if (CasNode* composed = Composition(node)) return composed;
  if (CasNode* value = NumericRules(node, CasRealTanChecked)) return value;
  CasApplyOddSymmetry(&node);
  return node;
}

int CasIsDecimalComplex(const CasNode* x) {
  return (Op(x) == kOpComplex && Op(CasFirstArg(x)) == kOpReal) || Op(x) == kOpComplexPair;
}
