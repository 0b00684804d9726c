// CASExpressionFunction: the one symbolic simplification with the variable
// held as a bound placeholder, the test for expressions that can never be
// evaluated, and the point evaluation in the application's angle unit.
#include "plot/framework/functions/cas_expression_function.h"

#include <cstring>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/variables/bound_names.h"
#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace {

// Sets the kernel's angle unit to the application's (degree, radian or
// grad; any other setting leaves it) for the scope's lifetime, and puts the
// kernel's own unit back however the scope is left.
class ApplicationAngleUnitScope {
 public:
  ApplicationAngleUnitScope() : saved_(CasGetAngleUnit()) {
    const uint32_t unit = shell::GetColorMode();
    if (unit <= 2 && static_cast<int>(unit) != saved_) {
      CasSetAngleUnit(static_cast<int>(unit));
      changed_ = true;
    }
  }
  ~ApplicationAngleUnitScope() {
    if (changed_) CasSetAngleUnit(saved_);
  }
  ApplicationAngleUnitScope(const ApplicationAngleUnitScope&) = delete;
  ApplicationAngleUnitScope& operator=(const ApplicationAngleUnitScope&) = delete;

 private:
  int saved_;
  bool changed_ = false;
};

// A name held in the kernel's bound-names table for the scope's lifetime,
// so that no stored value takes its place (nothing when the table is full).
class NameBinding {
 public:
  explicit NameBinding(const char* key) { Bind(key); }
  // The variable's name (its first 8 bytes); nothing for a tree that is no
  // variable.
  explicit NameBinding(const CasAppNode* variable) {
    if (variable == nullptr || variable->opcode != kOpVariable) return;
    char key[9] = {};
    std::memcpy(key, variable->value, 8);
    Bind(key);
  }
  ~NameBinding() {
    if (bound_) CasUnbindName(key_.c_str());
  }
  NameBinding(const NameBinding&) = delete;
  NameBinding& operator=(const NameBinding&) = delete;
  bool Bound() const { return bound_; }

 private:
  void Bind(const char* key) {
    key_ = key;
    bound_ = !key_.empty() && CasGuard([&] { CasBindName(key_.c_str()); }) == 0;
  }
  std::string key_;
  bool bound_ = false;
};

// Trees whose simplification would depend on the angle unit (degree and
// radian marks, the trigonometric functions and their inverses, and calls
// of functions whose bodies may hold them, which the point evaluation
// expands and converts once) stay as they are.
bool SimplifiesWithAngleUnit(const CasAppNode* tree) {
  return CasTreeHasOpcodeGuarded(tree, kOpDegreeMark, kOpRadianMark, kOpUserFunction) != 0 ||
         CasTreeHasOpcodeGuarded(tree, kOpSin, kOpCos, kOpTan) != 0 ||
         CasTreeHasOpcodeGuarded(tree, kOpArcSin, kOpArcCos, kOpArcTan) != 0;
}

// The expression's tree replaced by a copy with old put for by; false
// (the expression unchanged) when the kernel could not make it.
bool SubstituteInto(QVFuzzyExpression& e, const CasAppNode* old, const CasAppNode* by) {
  CasAppNode* replaced = CasSubstituteGuarded(e.GetTree(), old, by);
  if (replaced == nullptr) return false;
  e.SetTree(replaced);
  return true;
}

}  // namespace

CASExpressionFunction::CASExpressionFunction(const QVExpression& e, const QVExpression& var, bool prepare,
                                             int32_t undefinedEverywhere)
    : variable(var), source(e), alwaysUndefined(undefinedEverywhere) {
  {
    // The approximate form is made with the variable held symbolic, so that
    // a value stored under its name never enters the function.
    NameBinding held(variable.QVExpression::GetTree());
    expression = e;
  }
  if (prepare) Prepare();
  if (CannotEvaluate(expression)) alwaysUndefined = 1;
}

void CASExpressionFunction::Prepare() {
  CasAppNode* placeholder = CasNewVariableAppHeap(kCasPlaceholderName);
  if (placeholder == nullptr || placeholder->opcode != kOpVariable || variable.GetTree() == nullptr) {
    if (placeholder != nullptr) FreeExprTreeWith(placeholder, CasAppHeapRelease);
    return;
  }
  NameBinding held(variable.QVExpression::GetTree());
  if (SubstituteInto(expression, variable.GetTree(), placeholder)) {
    {
      // Bound, the placeholder stays symbolic whatever is stored.
      NameBinding bound(kCasPlaceholderName);
      if (bound.Bound()) {
        CasEnterAppEvaluation();
        {
          ApplicationAngleUnitScope unit;
          if (!SimplifiesWithAngleUnit(expression.GetTree())) expression.Evaluate();
        }
        CasLeaveAppEvaluation();
      }
    }
    // The variable back in place of the placeholder; should that fail, the
    // expression is kept as it was passed.
    if (!SubstituteInto(expression, placeholder, variable.GetTree())) expression = source;
    if (CannotEvaluate(expression)) alwaysUndefined = 1;
  }
  FreeExprTreeWith(placeholder, CasAppHeapRelease);
}

bool CASExpressionFunction::CannotEvaluate(const QVFuzzyExpression& e) {
  const CasAppNode* tree = e.GetTree();
  if (tree == nullptr || tree->opcode == kOpResultWord) return true;
  return CasTreeHasOpcodeGuarded(tree, kOpIntegral, 0, 0) != 0;
}

OBCD CASExpressionFunction::Evaluate(OBCD x) {
  if (alwaysUndefined != 0) return ObcdFromClass(0);
  ApplicationAngleUnitScope unit;
  OBCD out{};
  expression.EvaluateAt(out, variable, x, 1);
  return out;
}

TZFunction* CASExpressionFunction::Clone() const { return new CASExpressionFunction(*this); }

QVExpression MakeParameterVariable() { return QVExpression("t", 0); }
