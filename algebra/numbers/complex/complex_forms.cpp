// The polar form r·e^(θ·i) (compToPol) and the trigonometric form
// r·(cos θ + i·sin θ) (compToTrig) of a complex value. Both keep their
// exponential or trigonometric part in held nodes so that the form survives
// the evaluation; in Decimal mode the polar form sits inside a compToPol node
// until the final approximation pass takes it out.
#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

constexpr int kRadian = 1;


bool Approximating() { return CasGetDecimalMode() == 1 || CasGetApproxFlag() != 0; }
bool RealMode() { return CasGetKernelComplexFlag() == 0; }

CasNode* Held(uint8_t opcode, CasNode* x) { return CasUpdateConstantFlag(CasNewUnary(opcode, x)); }

CasNode* HeldProduct(CasNode* r, CasNode* x) { return CasUpdateConstantFlag(CasNewBinary(kOpHeldProduct, r, x)); }

// Lists and matrices element by element, then the screening of a unary
// argument: answers the argument, or nullptr with *node holding the answer.
CasNode* Screened(CasNode** node, CasNodeFunction self) {
  uint8_t op = Op(CasFirstArg(*node));
  if (op == kOpList || op == kOpMatrix) {
    CasNode* arg = CasUnwrapFirstArg(*node);
    *node = op == kOpList ? CasMapArgs(&arg, self) : CasMapMatrixElements(&arg, self);
    return nullptr;
  }
  if (CasScreenUnaryEqNe(node)) return nullptr;
  return CasUnwrapFirstArg(*node);
}

// r and θ of z; false (both freed) when either stays unevaluated.
bool PolarParts(const CasNode* z, CasNode** r, CasNode** theta) {
  *r = CasComplexModulusOf(CasCopyTree(z));
  *theta = CasComplexArgOf(CasCopyTree(z));
  if (Op(*r) == kOpResultWord || Op(*theta) == kOpResultWord || CasTreeHasOpcode(*r, kOpAbs) ||
      CasTreeHasOpcode(*theta, kOpArg)) {
    CasFreeTree(*r);
    CasFreeTree(*theta);
    return false;
  }
  return true;
}

bool Blocked(const CasNode* z) { return CasContainsSpecialFunction(z) || CasSign(z) == 0; }

bool HoldsComplex(const CasNode* x) { return CasTreeHasOpcode2(x, kOpComplex, kOpComplexPair) != 0; }

CasNode* CompToPol(CasNode* z) {
  if (Op(z) == kOpList) return CasMapArgs(&z, CompToPol);
  if (Op(z) == kOpResultWord || Blocked(z)) return z;
  if (CasGetAngleUnit() != kRadian) {
    CasSetPolarResultFlag(1);
    return z;
  }
  CasNode* r;
  CasNode* theta;
  if (!PolarParts(z, &r, &theta)) return z;
  if (Approximating()) {
    theta = CasApproximateTree(theta);
    r = CasApproximateTree(r);
  }
  if (CasIsZero(theta)) {
    CasFreeTree(theta);
    CasFreeTree(z);
    return r;
  }
  if (RealMode() && HoldsComplex(theta)) {
    // e^(θ·i) would not be a unit: the value stays as it is.
    CasFreeTree(r);
    CasFreeTree(theta);
    return z;
  }
  CasNode* exponent = CasHoldNumbers(CasNewBinary(kOpProduct, theta, CasImaginaryUnit()));
  CasNode* e = Held(kOpGrouping, CasNewBinary(kOpPower, CasEuler(), exponent));
  CasNode* result = e;
  if (CasIsIntegerEqual(r, 1))
    CasFreeTree(r);
  else
    result = HeldProduct(r, e);
  CasFreeTree(z);
  if (!Approximating()) return result;
  CasNode* wrapped = CasNewUnary(kOpCompToPol, result);
  wrapped->flags |= kCasFinal;
  return wrapped;
}

CasNode* CompToTrig(CasNode* z) {
  if (Op(z) == kOpList) return CasMapArgs(&z, CompToTrig);
  if (Op(z) == kOpResultWord || Blocked(z)) return z;
  CasNode* r;
  CasNode* theta;
  if (!PolarParts(z, &r, &theta)) return z;
  theta = CasRealsToFractions(theta);
  CasNode* halfTurn = CasPi();
  bool straight = CasIsZero(theta) || CasTreesEqual(theta, halfTurn);
  CasFreeTree(halfTurn);
  if (straight) {
    CasFreeTree(r);
    CasFreeTree(theta);
    return z;
  }
  if (Approximating()) {
    theta = CasApproximateTree(theta);
    r = CasApproximateTree(r);
  }
  if (RealMode() && HoldsComplex(theta)) {
    CasFreeTree(r);
    CasFreeTree(theta);
    return z;
  }
  // Held unevaluated: the form shows the angle, not the values.
  CasNode* cos = Held(kOpHeld, CasNewUnary(kOpCos, CasCopyTree(theta)));
  CasNode* sin = Held(kOpHeld, CasNewUnary(kOpSin, theta));
  CasNode* t = CasUpdateConstantFlag(
      CasNewBinary(kOpSum, cos, CasUpdateConstantFlag(CasNewBinary(kOpProduct, sin, CasImaginaryUnit()))));
  if (CasIsIntegerEqual(r, 1)) {
    CasFreeTree(r);
    CasFreeTree(z);
    return t;
  }
  CasFreeTree(z);
  return HeldProduct(r, t);
}

}  // namespace

CasNode* CasCompToPolCommand(CasNode* node) {
  if (node->count != 1) return node;
  CasNode* z = Screened(&node, CompToPol);
  return z == nullptr ? node : CompToPol(z);
}

CasNode* CasCompToTrigCommand(CasNode* node) {
  CasSetPolarResultFlag(0);
  if (node->count != 1) return node;
  CasNode* z = Screened(&node, CompToTrig);
  return z == nullptr ? node : CompToTrig(z);
}
