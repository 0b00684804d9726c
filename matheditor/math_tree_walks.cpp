// The editor's walks over math trees (see math_tree_walks.h).
#include "matheditor/math_tree_walks.h"

#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_measure.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/string_math_object.h"

namespace {

// Runs small functional objects over a math tree: Apply decides whether the walk enters an object,
// Accept carries it further down, and Visit or Test does the work on a single object. Each public
// function builds its functionals on the stack, applies them to the root and returns what they
// gathered, so no state lasts from one call to the next.
constexpr uint8_t kKindMatrix = 18;

class BoxModeLMOFunctional : public LMOFunctional {
 public:
  BoxModeLMOFunctional(uint8_t m, bool a) : mode(m), all(a) {}
  void Apply(LinearMathObject* obj) override {
    Visit(obj);
    // Without mode 2 or all, only row-like objects are entered, so strings nested inside other
    // structures keep their box mode.
    if (mode == 2 || all || IsRowLikeKind(obj->GetKind())) obj->Accept(*this);
  }
  void Visit(LinearMathObject* obj) override {
    if (obj->GetKind() == kLmoKindString) static_cast<StringMathObject*>(obj)->BoxMode = mode;
  }
  uint8_t mode;
  bool all;
};

class ClearOBCDFunctional : public LMOFunctional {
 public:
  void Visit(LinearMathObject* obj) override {
    if (obj->GetKind() == kLmoKindNumber) static_cast<OBCDMathObject*>(obj)->ClearValue();
  }
};

class UpdateOBCDFunctional : public LMOFunctional {
 public:
  void Visit(LinearMathObject* obj) override {
    // The flag is only ever set, so one changed text is enough, and later number fields are still
    // updated.
    if (obj->GetKind() == kLmoKindNumber && static_cast<OBCDMathObject*>(obj)->UpdateText()) changed = true;
  }
  bool changed = false;
};

class FontCleanupLMOFunctional : public LMOFunctional {
 public:
  explicit FontCleanupLMOFunctional(bool o) : on(o) {}
  // Rows pass the switch on unchanged and text takes the font only while it is on. Any other
  // object turns it on for its own subtree. Starting with off, text directly in the root row keeps
  // its font while text inside a nested structure gets MathFont25.
  void Apply(LinearMathObject* obj) override {
    const uint8_t kind = obj->GetKind();
    if (IsRowLikeKind(kind)) {
      obj->Accept(*this);
      return;
    }
    if (IsTextLikeKind(kind)) {
      Visit(obj);
      return;
    }
    const bool saved = on;
    on = true;
    obj->Accept(*this);
    // Restored so that siblings after this object are handled with the outer setting.
    on = saved;
  }
  void Visit(LinearMathObject* obj) override {
    if (on && IsTextLikeKind(obj->GetKind())) static_cast<StringMathObject*>(obj)->SetFont(MathFont25());
  }
  bool on;
};

class DepthFunctional : public LMOFunctional {
 public:
  explicit DepthFunctional(int32_t b) : bound(b) {}
  void Apply(LinearMathObject* obj) override {
    if (exceeded) return;
    // The root counts as depth 1: with bound 2 a child is still entered, but a grandchild makes
    // the depth 3 and ends the search.
    if (++depth > bound) {
      exceeded = true;
    } else {
      obj->Accept(*this);
    }
    --depth;
  }
  void Visit(LinearMathObject*) override {}
  int32_t bound;
  int32_t depth = 0;
  bool exceeded = false;
};

class FindParentFunctional : public LMOFunctional {
 public:
  explicit FindParentFunctional(LinearMathObject* t) : target(t) {}
  void Apply(LinearMathObject* obj) override {
    if (found != nullptr) return;
    if (obj == target) {
      // Here current is the object whose children are being walked. For the root it is still null,
      // so a target that is the root gives the same answer as one not found.
      found = current;
      return;
    }
    LinearMathObject* saved = current;
    current = obj;
    obj->Accept(*this);
    current = saved;
  }
  void Visit(LinearMathObject*) override {}
  LinearMathObject* target;
  LinearMathObject* current = nullptr;
  LinearMathObject* found = nullptr;
};

class FindMatrixOfArrayFunctional : public OrLMOFunctional {
 public:
  explicit FindMatrixOfArrayFunctional(LinearMathObject* a) : array(a) {}
  bool Test(LinearMathObject* obj) override {
    // The array is matched by address, not by equal content.
    if (obj->GetKind() == kKindMatrix && obj->GetArray() == array) {
      matrix = obj;
      return true;
    }
    return false;
  }
  LinearMathObject* array;
  LinearMathObject* matrix = nullptr;
};

class Contains2DElementMOFunctional : public LMOFunctional {
 public:
  void Apply(LinearMathObject* obj) override {
    if (found) return;
    const uint8_t kind = obj->GetKind();
    if (IsRowLikeKind(kind)) {
      obj->Accept(*this);
    } else if (!IsTextLikeKind(kind)) {
      // The root counts as well, so a root that is neither row-like nor text-like already answers
      // true.
      found = true;
    }
  }
  void Visit(LinearMathObject*) override {}
  bool found = false;
};

}  // namespace

void ApplyBoxModeToTree(const LMORef& root, uint8_t mode, bool all) {
  if (root.Raw() == nullptr) return;
  // Two passes, in this order: the first sets 0 on the strings of the whole tree, the second sets
  // 1 only on those reached through rows. A string inside a nested structure thus ends with 0.
  if (all && mode == 1) {
    BoxModeLMOFunctional zero(0, true);
    zero.Apply(root.Get());
    BoxModeLMOFunctional one(1, false);
    one.Apply(root.Get());
    return;
  }
  BoxModeLMOFunctional f(mode, all);
  f.Apply(root.Get());
}

void ClearNumberFields(LinearMathObject* root) {
  ClearOBCDFunctional f;
  f.Apply(root);
}

bool UpdateNumberFieldTexts(LinearMathObject* root) {
  UpdateOBCDFunctional f;
  f.Apply(root);
  return f.changed;
}

void FontCleanup(LinearMathObject* root, bool on) {
  FontCleanupLMOFunctional f(on);
  f.Apply(root);
}

bool TreeDepthExceeds(LinearMathObject* root, int32_t bound) {
  DepthFunctional f(bound);
  f.Apply(root);
  return f.exceeded;
}

LinearMathObject* FindParentObject(LinearMathObject* root, LinearMathObject* target) {
  FindParentFunctional f(target);
  f.Apply(root);
  return f.found;
}

LinearMathObject* FindMatrixThatContainsBaseArray(LinearMathObject* root, LinearMathObject* array) {
  FindMatrixOfArrayFunctional f(array);
  f.Apply(root);
  return f.matrix;
}

bool Contains2DElement(LinearMathObject* root) {
  Contains2DElementMOFunctional f;
  f.Apply(root);
  return f.found;
}
