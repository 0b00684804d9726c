// Visitors over math trees and the tree queries built on them. A
// functional's Apply visits an object and then its subtree (the object's
// Accept calls Apply for each child; a leaf's Accept visits the leaf again).
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

class LMOFunctional {
 public:
  virtual ~LMOFunctional() = default;
  // Slot 0: Visit (obj), then obj's Accept with this functional.
  virtual void Apply(LinearMathObject* obj);
  // Slot 1: acts on one object.
  virtual void Visit(LinearMathObject* obj) = 0;
};

// Stops once Test has been true once.
class OrLMOFunctional : public LMOFunctional {
 public:
  void Apply(LinearMathObject* obj) override;
  void Visit(LinearMathObject* obj) override;
  virtual bool Test(LinearMathObject* obj) = 0;
  uint8_t found = 0;
};

class ContainsFunctional : public OrLMOFunctional {
 public:
  explicit ContainsFunctional(const LinearMathObject* t) : target(t) {}
  bool Test(LinearMathObject* obj) override { return obj == target; }
  const LinearMathObject* target;
};

// Numbers the visited objects: finds target's number (index < 0) or the
// object of a number (index >= 0).
class EnumerateFunctional : public OrLMOFunctional {
 public:
  EnumerateFunctional(int32_t i, LinearMathObject* t) : index(i), target(t) {}
  bool Test(LinearMathObject* obj) override;
  int32_t counter = 0;
  int32_t index;
  LinearMathObject* target;
};

class InsideMatrixFunctional : public OrLMOFunctional {
 public:
  explicit InsideMatrixFunctional(const LinearMathObject* t) : target(t) {}
  bool Test(LinearMathObject* obj) override;
  const LinearMathObject* target;
};

class ContainsMatrixFunctional : public OrLMOFunctional {
 public:
  bool Test(LinearMathObject* obj) override { return obj->GetArray() != nullptr; }
};

// ok stays 1 while every object is a row or a character run.
class IsStringLMOFunctional : public LMOFunctional {
 public:
  void Apply(LinearMathObject* obj) override;
  void Visit(LinearMathObject* obj) override;
  uint8_t ok = 1;
};

// found when a character run inside rows ends with a carriage return.
class IsMultilineMOFunctional : public LMOFunctional {
 public:
  void Apply(LinearMathObject* obj) override;
  void Visit(LinearMathObject*) override {}
  uint8_t found = 0;
};

// Tree queries (the root itself is tested only where said).
bool Contains(LinearMathObject* root, const LinearMathObject* target);
bool IsInsideMatrix(LinearMathObject* root, const LinearMathObject* target);
bool ContainsMatrix(LinearMathObject* root);
int32_t IndexOfObject(LinearMathObject* root, LinearMathObject* target);
LinearMathObject* ObjectAtIndex(LinearMathObject* root, int32_t n);
bool IsInTree(LinearMathObject* root, LinearMathObject* target);
// The object of treeB numbered as objectInA is in treeA (treeB a clone of treeA).
LinearMathObject* CorrespondingObject(LinearMathObject* treeA, LinearMathObject* treeB, LinearMathObject* objectInA);
void TranslatePosition(LinearMathObject* treeA, MathPosition& out, LinearMathObject* treeB, const MathPosition& posInA);
void TranslateRange(LinearMathObject* treeA, MathRange& out, LinearMathObject* treeB, const MathRange& rangeInA);
// False for an unset reference or an empty object; else true when every
// object is a row or a character run.
bool IsPlainText(const LMORef& ref);
// True when a row-like or text object holds a run ending with a carriage return.
bool HasLineBreak(LinearMathObject* obj);
