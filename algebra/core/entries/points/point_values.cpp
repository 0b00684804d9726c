// The kernel route of point evaluation (see point_values.h).
#include "algebra/core/entries/points/point_values.h"

#include <cstring>

#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/user_function_calls.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr int kRadian = 1;
// Setup byte 3: the complex mode, 1 Real.
constexpr uint32_t kSetupComplexMode = 3;
constexpr uint8_t kRealMode = 1;
// The status that reports an Undefined result.
constexpr uint32_t kUndefinedStatus = 14;

// Written only by EvaluateAt: cleared at the start of each run, then set to the code when an input
// is null or the entry frame fails.
int32_t g_lastFailure = 0;

// Sets a kernel flag for the length of a scope and restores it after,
// whatever the way out.
template <uint32_t (*Get)(), void (*Set)(uint32_t)>
class FlagScope {
 public:
  // saved_ is declared from Get() before the body calls Set, so it holds the caller's value and
  // not the new one.
  explicit FlagScope(uint32_t on) : saved_(Get()) { Set(on); }
  ~FlagScope() { Set(saved_); }
  // Not copyable, because a second object would write the saved value back a second time, possibly
  // over a later change.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  uint32_t saved_;
};

// FlagScope takes its setter as a void(uint32_t) template argument; these two wrappers have
// exactly that type.
void SetComplex(uint32_t on) { CasSetKernelComplexFlag(on); }
void SetApprox(uint32_t on) { CasSetApproxFlag(on); }

// The value of the finished kernel result (consumed) in out; a result word
// or another form gives *status its conversion code when status is set.
void ResultToObcd(CasNode* t, OBCD* out, int32_t* status) {
  bool negate = false;
  // One outer negation is taken off and applied to the decimal at the end: a negation node over 3
  // gives 3 here and -3 after BcdNegate, and one over plus infinity gives minus infinity. The
  // inner node belongs to t, so it is copied before t is freed.
  if (t != nullptr && t->opcode == kOpNegation && t->count == 1) {
    negate = true;
    CasNode* inner = CasCopyTree(CasFirstArg(t));
    CasFreeTree(t);
    t = inner;
  }
  if (t != nullptr && t->opcode == kOpReal) {
    *out = CasRealValue(t);
  } else if (CasIsPlusInfinity(t)) {
    BcdSetPlusInfinity(out);
  } else if (CasIsMinusInfinity(t)) {
    BcdSetMinusInfinity(out);
  } else {
    if (status != nullptr) {
      OBCD ignored;
      uint32_t code = t != nullptr && t->opcode == kOpResultWord ? CasResultWordCode(t) : 0;
      // A result word that is already Undefined skips the conversion. For other forms the
      // conversion runs only for its code, the decimal it yields being dropped. An Undefined code
      // from either source is reported as 14.
      if (code != kCasResultUndefined) code = CasNodeToRealChecked(&t, &ignored, nullptr, nullptr);
      *status = static_cast<int32_t>(code == kCasResultUndefined ? kUndefinedStatus : code);
    }
    BcdSetUndefined(out);
    // An undefined value has no sign to turn, so the negation taken off above is dropped.
    negate = false;
  }
  if (negate) BcdNegate(out);
  CasFreeTree(t);
}

// The shared body of the two kernel routes.
OBCD* EvaluateAt(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value, int32_t* status,
                 bool statusForm) {
  // Cleared first, so that the early return for a plain number already reports success.
  if (status != nullptr) *status = 0;
  g_lastFailure = 0;
  if (tree == nullptr || variable == nullptr) {
    g_lastFailure = kCasErrInsufficientMemory;
    BcdSetError(kCasErrInsufficientMemory, out);
    return out;
  }
  // A tree that is just a number does not depend on the variable: its bytes are copied out and the
  // kernel is neither reset nor entered.
  if (tree->opcode == kOpReal) {
    std::memcpy(out->b, tree->value, sizeof out->b);
    return out;
  }
  CasKernelReset();
  uint32_t numeric = CasGetNumericSolving();
  // The plain form evaluates with numeric solving on; the status form leaves that setting alone
  // and turns internal evaluation on around CasEvaluate instead.
  if (!statusForm) CasSetNumericSolving(1);
  int code = CasEntryFrame(false, [&] {
    CasNode* t = CasTreeFromAppHeap(tree);
    // Converted while the variable is still in the tree, before the value goes in.
    if (CasGetAngleUnit() != kRadian) t = CasTreeToRadian(t);
    CasNode* x = CasNewReal(value);
    CasNode* v = CasTreeFromAppHeap(variable);
    uint8_t internal = CasGetInternalEvaluation();
    if (statusForm) CasSetInternalEvaluation(1);
    t = CasSubstituteExact(t, v, x);
    t = CasClearFinalFlags(t);
    t = CasEvaluate(t);
    if (statusForm) CasSetInternalEvaluation(internal);
    // The second pass replaces any occurrence of the variable still present after evaluation, so
    // that the approximation works on the value. This is why x and v are freed only afterwards.
    t = CasSubstituteExact(t, v, x);
    t = CasApproximateFinal(t);
    CasFreeTree(x);
    CasFreeTree(v);
    ResultToObcd(t, out, statusForm ? status : nullptr);
  });
  // Restored before the code is looked at, so the success and failure paths both leave the
  // caller's setting.
  CasSetNumericSolving(numeric);
  if (code != 0) {
    g_lastFailure = code;
    CasEndCalculation();
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    if (status != nullptr) *status = code;
    // The decimal carries the same error value whatever went wrong; the actual code is in *status
    // and g_lastFailure.
    BcdSetError(kCasErrInsufficientMemory, out);
    return out;
  }
  CasEndCalculationClearFlag();
  return out;
}

// Main memory's state marker, the complex mode and the approximate flag kept
// around a kernel-route evaluation.
template <class Work>
OBCD* Safe(uint8_t realOnly, Work&& work) {
  uint8_t marker[16];
  McsGetStateMarker(marker);
  // Read before Real mode is set below, since this is the value SetupRestore writes back.
  uint8_t setup = CasShellGetSetupFlag(kSetupComplexMode);
  OBCD* result = nullptr;
  {
    // Without realOnly the flag is set to its own current value, so nothing changes.
    FlagScope<CasGetKernelComplexFlag, SetComplex> complex(realOnly ? 0 : CasGetKernelComplexFlag());
    FlagScope<CasGetApproxFlag, SetApprox> approx(1);
    if (realOnly) CasShellSetSetupFlag(kSetupComplexMode, kRealMode);
    struct SetupRestore {
      uint8_t value;
      ~SetupRestore() { CasShellSetSetupFlag(kSetupComplexMode, value); }
    } restore{setup};
    result = work();
  }
  // Put back after the inner block has closed, when the setup byte and both flags have already
  // been restored.
  McsSetStateMarker(marker);
  return result;
}

}  // namespace

// An undefined result alone does not count as a failure: the code stays 0 as long as the entry
// frame returned 0.
int32_t CasLastPointEvaluationFailure() { return g_lastFailure; }

OBCD* CasEvaluateAtPoint(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value) {
  return EvaluateAt(out, tree, variable, value, nullptr, false);
}

OBCD* CasEvaluateAtPointStatus(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                               int32_t* status) {
  return EvaluateAt(out, tree, variable, value, status, true);
}

OBCD* CasEvaluateAtPointSafe(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                             uint8_t realOnly) {
  return Safe(realOnly, [&] { return CasEvaluateAtPoint(out, tree, variable, value); });
}

OBCD* CasEvaluateAtPointStatusSafe(OBCD* out, const CasAppNode* tree, const CasAppNode* variable, const OBCD& value,
                                   uint8_t realOnly, int32_t* status) {
  return Safe(realOnly, [&] { return CasEvaluateAtPointStatus(out, tree, variable, value, status); });
}

// For x + y with 2 for x and 3 for y, the first step makes 2 + y and the second evaluates it to 5.
// Both value pointers must be non-null, as they are read without a check.
OBCD* CasEvaluateAtTwoPoints(OBCD* out, const CasAppNode* tree, const CasAppNode* variable1, const OBCD* value1,
                             const CasAppNode* variable2, const OBCD* value2, uint8_t realOnly, int32_t* status) {
  if (status != nullptr) *status = 0;
  uint32_t w[3];
  std::memcpy(w, value1->b, sizeof w);
  CasAppNode* x = CasNewRealAppHeap(w[0], w[1], w[2]);
  CasAppNode* partial = CasSubstituteGuarded(tree, variable1, x);
  if (partial == nullptr) {
    BcdSetUndefined(out);
  } else {
    CasEvaluateAtPointStatusSafe(out, partial, variable2, *value2, realOnly, status);
    FreeExprTreeWith(partial, CasAppHeapRelease);
  }
  // x stays owned here whether or not the substitution gave a tree, so it is released on both
  // paths.
  FreeExprTreeWith(x, CasAppHeapRelease);
  return out;
}
