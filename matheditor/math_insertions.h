// Undoable insertions into a math editor window: a change function applies
// one change to the window's tree inside the window's change protocol
// (MathWindowQV::ApplyChange: snapshot, change, roll-back over the limits).
// The functions live on the caller's stack for one call.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

class MathWindowQV;

class ChangeMathFunctionQV {
 public:
  // True when the tree changed.
  virtual bool Apply(MathWindowQV* window) = 0;

 protected:
  ~ChangeMathFunctionQV() = default;
};

// Deletes a shown selection, then inserts (Insert).
class InsertMathFunctionQV : public ChangeMathFunctionQV {
 public:
  bool Apply(MathWindowQV* window) override;
  virtual void Insert(LMORef& root) = 0;

  MathWindowQV* Window = nullptr;

 protected:
  ~InsertMathFunctionQV() = default;
};

class InsertTextFunctionQV final : public InsertMathFunctionQV {
 public:
  InsertTextFunctionQV(const char* text, uint8_t besideRoot, MathWindowQV* target)
      : Text(text), BesideRoot(besideRoot), Target(target) {}
  void Insert(LMORef& root) override;

  const char* Text;
  uint8_t BesideRoot;
  MathWindowQV* Target;
};

class InsertMathObjectFunctionQV final : public InsertMathFunctionQV {
 public:
  InsertMathObjectFunctionQV(const LMORef& object, uint8_t keepCaret) : Object(object), KeepCaret(keepCaret) {}
  void Insert(LMORef& root) override;

  LMORef Object;
  uint8_t KeepCaret;
};

// Wraps the selection (a selected matrix cell: the whole matrix) in two texts.
class InsertTextAroundFunctionQV final : public ChangeMathFunctionQV {
 public:
  InsertTextAroundFunctionQV(const char* before, const char* after) : Before(before), After(after) {}
  bool Apply(MathWindowQV* window) override;

  const char* Before;
  const char* After;
};
