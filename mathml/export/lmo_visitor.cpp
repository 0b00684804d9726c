/*
 * Walks a math-object tree and routes each object to the visit operation of its kind. Apply is the
 * step taken per object: it dispatches on entering, lets the object's Accept hand the children
 * back to the visitor, and dispatches again on leaving. Accept therefore settles the order of the
 * children, while the visitor only settles whether they are visited at all. A subclass can
 * override single visit operations, or Dispatch itself when it needs a step around all of them.
 */
#include "mathml/export/lmo_visitor.h"

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"

// A null object gets neither call, so the visit operations reached from here can use their object
// without a check.
void LMOVisitor::Apply(LinearMathObject* object) {
  if (object == nullptr) return;
  if (Dispatch(object, true)) object->Accept(*this);
  // Runs even after a false answer, and its own result is dropped. Visitors depend on it to undo
  // what entering did: MathMLVisitor counts its depth back down here, and PresentationVisitor
  // closes the mtable of an array.
  Dispatch(object, false);
}

// The kind alone picks the operation. Overrides that downcast the object rely on this mapping,
// since their static_cast checks nothing.
bool LMOVisitor::Dispatch(LinearMathObject* object, bool entering) {
  switch (object->GetKind()) {
    case kLmoKindString: return VisitString(object, entering);
    case kLmoKindDivide: return VisitDivide(object, entering);
    case kLmoKindSquareRoot: return VisitSquareRoot(object, entering);
    case kLmoKindUnary: return VisitUnary(object, entering);
    case kLmoKindParentheses: return VisitParentheses(object, entering);
    case kLmoKindAbs: return VisitAbs(object, entering);
    case kLmoKindPower: return VisitPower(object, entering);
    case kLmoKindSum: return VisitSum(object, entering);
    case kLmoKindProduct: return VisitProduct(object, entering);
    case kLmoKindLimit: return VisitLimit(object, entering);
    case kLmoKindBinary: return VisitBinary(object, entering);
    case kLmoKindRoot: return VisitRoot(object, entering);
    case kLmoKindDerivative: return VisitDerivative(object, entering);
    case kLmoKindIntegral: return VisitIntegral(object, entering);
    case kLmoKindGrid: return VisitArray(object, entering);
    case kLmoKindSubarray: return VisitSubarray(object, entering);
    case kLmoKindMatrix: return VisitMatrix(object, entering);
    case kLmoKindList: return VisitList(object, entering);
    case kLmoKindSimEq: return VisitSimEq(object, entering);
    case kLmoKindLog: return VisitLog(object, entering);
    case kLmoKindDelta: return VisitDelta(object, entering);
    case kLmoKindDeltaDeriv: return VisitDeltaDeriv(object, entering);
    case kLmoKindGamma: return VisitGamma(object, entering);
    case kLmoKindHeaviside: return VisitHeaviside(object, entering);
    case kLmoKindFourier: return VisitFourier(object, entering);
    case kLmoKindInvFourier: return VisitInvFourier(object, entering);
    case kLmoKindLaplace: return VisitLaplace(object, entering);
    case kLmoKindInvLaplace: return VisitInvLaplace(object, entering);
    case kLmoKindNthDerivative: return VisitNthDerivative(object, entering);
    case kLmoKindRow: return VisitVectoredRow(object, entering);
    case kLmoKindDms: return VisitDMS(object, entering);
    case kLmoKindNumber: return VisitNumber(object, entering);
    default: return VisitOther(object, entering);
  }
}
