/*
 * Walks a math tree with small visitors to answer questions about it: whether it holds an object,
 * a grid or a line break, and which object has a given visiting number. Each query builds its
 * functional on the stack, starts it at the root and reads the result field afterwards, so no
 * state outlives a call. The numbering also carries positions and ranges between two trees of the
 * same shape: an object is numbered in the first tree and that number is looked up in the second.
 */
#include "mathobjects/lmo_functionals.h"

#include "mathobjects/string_math_object.h"

void LMOFunctional::Apply(LinearMathObject* obj) {
  Visit(obj);
  obj->Accept(*this);
}

void OrLMOFunctional::Apply(LinearMathObject* obj) {
  if (found != 0) return;
  Visit(obj);
  // A hit skips the object's subtree; siblings that the parent's Accept still offers return at the
  // first check.
  if (found != 0) return;
  obj->Accept(*this);
}

void OrLMOFunctional::Visit(LinearMathObject* obj) {
  if (found == 0 && Test(obj)) found = 1;
}

bool EnumerateFunctional::Test(LinearMathObject* obj) {
  if (found != 0) return false;
  // A leaf is visited twice and so takes two numbers. In a row of two runs the row is 0, the first
  // run 1 and 2, the second 3 and 4: searching for the second run gives 3, and looking up 3 gives
  // that run back.
  if (index < 0) {
    const bool hit = obj == target;
    if (hit) index = counter;
    ++counter;
    return hit;
  }
  if (counter >= index) {
    target = obj;
    ++counter;
    return true;
  }
  ++counter;
  return false;
}

bool InsideMatrixFunctional::Test(LinearMathObject* obj) {
  LinearMathObject* grid = obj->GetArray();
  if (grid == nullptr) return false;
  // Contains starts below its root, so the grid itself is compared separately.
  return grid == target || Contains(grid, target);
}

void IsStringLMOFunctional::Apply(LinearMathObject* obj) {
  if (ok == 0) return;
  Visit(obj);
  if (ok == 0) return;
  obj->Accept(*this);
}

void IsStringLMOFunctional::Visit(LinearMathObject* obj) {
  const uint8_t k = obj->GetKind();
  // ok is overwritten, not combined, so Apply must stop at the first failure or a later row would
  // set it back to 1.
  ok = (k == kLmoKindStoredRow || k == kLmoKindString || k == kLmoKindMultiLine || k == kLmoKindRow) ? 1 : 0;
}

void IsMultilineMOFunctional::Apply(LinearMathObject* obj) {
  if (found != 0) return;
  const uint8_t k = obj->GetKind();
  if (IsRowLikeKind(k)) {
    obj->Accept(*this);
  } else if (k == kLmoKindString) {
    if (static_cast<StringMathObject*>(obj)->LastCharacter() == 13) found = 1;
  }
}

bool Contains(LinearMathObject* root, const LinearMathObject* target) {
  ContainsFunctional f(target);
  root->Accept(f);
  return f.found != 0;
}

bool IsInsideMatrix(LinearMathObject* root, const LinearMathObject* target) {
  InsideMatrixFunctional f(target);
  root->Accept(f);
  return f.found != 0;
}

bool ContainsMatrix(LinearMathObject* root) {
  ContainsMatrixFunctional f;
  root->Accept(f);
  return f.found != 0;
}

namespace {

EnumerateFunctional Enumerate(LinearMathObject* root, int32_t index, LinearMathObject* target) {
  EnumerateFunctional f(index, target);
  // Accept alone would not number a root that has children; visiting it first gives it number 0.
  f.Visit(root);
  if (f.found == 0) root->Accept(f);
  return f;
}

}  // namespace

int32_t IndexOfObject(LinearMathObject* root, LinearMathObject* target) {
  EnumerateFunctional f = Enumerate(root, -1, target);
  return f.found != 0 ? f.index : -1;
}

LinearMathObject* ObjectAtIndex(LinearMathObject* root, int32_t n) {
  if (n < 0) return nullptr;
  EnumerateFunctional f = Enumerate(root, n, nullptr);
  return f.found != 0 ? f.target : nullptr;
}

bool IsInTree(LinearMathObject* root, LinearMathObject* target) { return IndexOfObject(root, target) >= 0; }

LinearMathObject* CorrespondingObject(LinearMathObject* treeA, LinearMathObject* treeB, LinearMathObject* objectInA) {
  const int32_t n = IndexOfObject(treeA, objectInA);
  return n < 0 ? nullptr : ObjectAtIndex(treeB, n);
}

void TranslatePosition(LinearMathObject* treeA, MathPosition& out, LinearMathObject* treeB,
                       const MathPosition& posInA) {
  LinearMathObject* b = posInA.object.IsSet() ? CorrespondingObject(treeA, treeB, posInA.object.Get()) : nullptr;
  out = b != nullptr ? MathPosition(LMORef(b), posInA.index) : MathPosition();
}

void TranslateRange(LinearMathObject* treeA, MathRange& out, LinearMathObject* treeB, const MathRange& rangeInA) {
  LinearMathObject* b = rangeInA.object.IsSet() ? CorrespondingObject(treeA, treeB, rangeInA.object.Get()) : nullptr;
  if (b == nullptr) {
    out.Clear();
    return;
  }
  out = MathRange(LMORef(b), static_cast<int16_t>(rangeInA.from), static_cast<int16_t>(rangeInA.to));
}

bool IsPlainText(const LMORef& ref) {
  if (!ref.IsSet() || ref->Length == 0) return false;
  IsStringLMOFunctional f;
  f.Apply(ref.Get());
  return f.ok != 0;
}

bool HasLineBreak(LinearMathObject* obj) {
  if (obj == nullptr) return false;
  const uint8_t k = obj->GetKind();
  if (k != kLmoKindString && k != kLmoKindMultiLine && k != kLmoKindRow) return false;
  IsMultilineMOFunctional f;
  f.Apply(obj);
  return f.found != 0;
}
