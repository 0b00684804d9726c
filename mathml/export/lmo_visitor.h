// LMOVisitor: a visitor over the math-object tree that calls the visit
// operation of each object's kind twice, once entering the object and once
// leaving it; between the two the object's children are visited, unless the
// entering call declined. LMOGetInternalObjects collects an object's direct
// children in the order its Accept visits them.
#pragma once

#include <cstddef>
#include <vector>

#include "mathobjects/lmo_functionals.h"

class LMOVisitor : public LMOFunctional {
 public:
  ~LMOVisitor() override = default;

  // The entering call, the children (through the object's Accept) when it
  // answered true, then the leaving call, whatever the entering call said.
  void Apply(LinearMathObject* object) override;
  // The hook a leaf's Accept calls: nothing to do.
  void Visit(LinearMathObject*) override {}

  virtual void Reset() {}
  void RunOn(LinearMathObject* object) {
    Reset();
    Apply(object);
  }
  // The visit operation of the object's kind.
  virtual bool Dispatch(LinearMathObject* object, bool entering);

  virtual bool VisitString(LinearMathObject*, bool) { return true; }
  virtual bool VisitDivide(LinearMathObject*, bool) { return true; }
  virtual bool VisitSquareRoot(LinearMathObject*, bool) { return true; }
  virtual bool VisitUnary(LinearMathObject*, bool) { return true; }
  virtual bool VisitParentheses(LinearMathObject*, bool) { return true; }
  virtual bool VisitAbs(LinearMathObject*, bool) { return true; }
  virtual bool VisitPower(LinearMathObject*, bool) { return true; }
  virtual bool VisitSum(LinearMathObject*, bool) { return true; }
  virtual bool VisitProduct(LinearMathObject*, bool) { return true; }
  virtual bool VisitLimit(LinearMathObject*, bool) { return true; }
  virtual bool VisitBinary(LinearMathObject*, bool) { return true; }
  virtual bool VisitRoot(LinearMathObject*, bool) { return true; }
  virtual bool VisitDerivative(LinearMathObject*, bool) { return true; }
  virtual bool VisitIntegral(LinearMathObject*, bool) { return true; }
  virtual bool VisitArray(LinearMathObject*, bool) { return true; }
  virtual bool VisitSubarray(LinearMathObject*, bool) { return true; }
  virtual bool VisitMatrix(LinearMathObject*, bool) { return true; }
  virtual bool VisitList(LinearMathObject*, bool) { return true; }
  virtual bool VisitSimEq(LinearMathObject*, bool) { return true; }
  virtual bool VisitLog(LinearMathObject*, bool) { return true; }
  virtual bool VisitDelta(LinearMathObject*, bool) { return true; }
  virtual bool VisitDeltaDeriv(LinearMathObject*, bool) { return true; }
  virtual bool VisitGamma(LinearMathObject*, bool) { return true; }
  virtual bool VisitHeaviside(LinearMathObject*, bool) { return true; }
  virtual bool VisitFourier(LinearMathObject*, bool) { return true; }
  virtual bool VisitInvFourier(LinearMathObject*, bool) { return true; }
  virtual bool VisitLaplace(LinearMathObject*, bool) { return true; }
  virtual bool VisitInvLaplace(LinearMathObject*, bool) { return true; }
  virtual bool VisitNthDerivative(LinearMathObject*, bool) { return true; }
  virtual bool VisitVectoredRow(LinearMathObject*, bool) { return true; }
  virtual bool VisitDMS(LinearMathObject*, bool) { return true; }
  // A decimal number run: by default as any kind without an operation.
  virtual bool VisitNumber(LinearMathObject* object, bool entering) { return VisitOther(object, entering); }
  // Every kind without a visit operation of its own.
  virtual bool VisitOther(LinearMathObject*, bool) { return true; }
};

// The direct children of an object, in the order its Accept visits them.
class LMOGetInternalObjects : public LMOFunctional {
 public:
  explicit LMOGetInternalObjects(LinearMathObject* object) { object->Accept(*this); }
  void Apply(LinearMathObject* object) override { objects_.push_back(object); }
  void Visit(LinearMathObject*) override {}
  // The child at index, or null when there are fewer.
  LinearMathObject* At(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }

 private:
  std::vector<LinearMathObject*> objects_;
};
