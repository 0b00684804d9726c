#include "algebra/core/entries/points/point_evaluation.h"

#include <cstring>
#include <vector>

#include "algebra/calculus/limits/limits.h"
#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/with_operator/with_condition.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/user_function_calls.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"

namespace {

constexpr uint32_t kNameBytes = 8;
constexpr int kMaxWithNesting = 4;

uint32_t g_hadOpcode33 = 0;

bool HasVariables(const CasNode* n) { return CasTreeHasOpcode(n, kOpVariable) != 0; }

bool IsTrue(const CasNode* n) { return n->opcode == kOpTrue || CasResultWordHasCode(n, kCasResultTrue); }

bool IsFalseOrNoSolution(const CasNode* n) {
  return n->opcode == kOpFalse || n->opcode == kOpNoSolution || CasResultWordHasCode(n, kCasResultFalse) ||
         CasResultWordHasCode(n, kCasResultNoSolution);
}

bool IsUndefined(const CasNode* n) {
  return n->opcode == kOpUndefined || CasResultWordHasCode(n, kCasResultUndefined);
}

// An infinity without a sign: argument 0 (undefined) or a complex direction.
bool IsUnsignedInfinity(const CasNode* n) {
  return n->opcode == kOpInfinity && !CasIsPlusInfinity(n) && !CasIsMinusInfinity(n);
}

bool IsErrorWord(const CasNode* n) { return n->opcode == kOpResultWord && CasFirstErrorCode(n) != 0; }

// What a failed condition or a No Solution makes of the value.
CasNode* UndefinedFor(bool relation) { return CasNewNode(relation ? kOpFalse : kOpUndefined, 0); }

// The variables bound with the one put in: the partners of the graph names.
std::vector<const char*> PartnersOf(const CasNode* var) {
  char key[kNameBytes + 1];
  CasVariableKey(var, key);
  if (std::strcmp(key, "t") == 0) return {"xt", "yt"};
  if (std::strcmp(key, "x") == 0) return {"y"};
  if (std::strcmp(key, "y") == 0) return {"x"};
  if (std::strcmp(key, "\xED\x6E") == 0) return {"r"};
  return {};
}

bool MentionsAny(const CasNode* tree, const std::vector<CasNode*>& vars) {
  for (const CasNode* v : vars)
    if (CasTreeContains(v, tree)) return true;
  return false;
}

// The tree with value put in for var, its final marks cleared and evaluated.
CasNode* PutIn(CasNode* tree, const CasNode* var, const CasNode* value) {
  CasSubstitutePattern(&tree, var, value, 0);
  return CasEvaluate(CasClearFinalFlags(tree));
}

// A list element with the value put in; Non-Real in Calc becomes Undefined.
CasNode* PutElement(CasNode* element, const CasNode* var, const CasNode* value) {
  element = PutIn(element, var, value);
  if (!CasResultWordHasCode(element, kCasErrNonRealInCalc)) return element;
  CasFreeTree(element);
  return CasNewResultWord(kCasResultUndefined);
}

// The state of one point evaluation, released on the way out.
struct PointEvaluation {
  CasNode* var = nullptr;
  std::vector<CasNode*> partners;  // bound partner variables
  bool varBound = false;

  void BindVar(uint32_t* status) {
    if (varBound) return;
    if (CasNode* word = CasBindVariable(var)) {
      *status = CasResultWordCode(word);
      CasFreeTree(word);
      return;
    }
    varBound = true;
  }
  void Release() {
    for (CasNode* p : partners) {
      CasUnbindVariable(p);
      CasFreeTree(p);
    }
    partners.clear();
    if (varBound) CasUnbindVariable(var);
    varBound = false;
    CasFreeTree(var);
    var = nullptr;
  }
};

// Where the value at the point is undefined: the limit of the kept
// expression there (one-sided where its domain is; Undefined in complex mode
// when the real value is non-real), or the result as it was when the limit
// gives no value.
CasNode* LimitAt(CasNode* result, const CasNode* kept, PointEvaluation* pe, const CasNode* value, uint32_t* status) {
  if (CasGetComplexMode() == 2) {
    uint32_t complexFlag = CasGetKernelComplexFlag();
    CasSetKernelComplexFlag(0);
    CasNode* real = PutIn(CasCopyTree(kept), pe->var, value);
    CasSetKernelComplexFlag(complexFlag);
    bool nonReal = CasResultWordHasCode(real, kCasErrNonRealInCalc) || CasIsNonReal(real);
    CasFreeTree(real);
    if (nonReal) {
      CasFreeTree(result);
      return CasNewResultWord(kCasResultUndefined);
    }
  }
  pe->BindVar(status);
  if (*status != 0) return result;
  CasNode* lim = CasNewNode(kOpLim, 0);
  CasAppendArg(lim, CasCopyTree(kept));
  CasAppendArg(lim, CasCopyTree(pe->var));
  CasAppendArg(lim, CasCopyTree(value));
  if (CasGetComplexMode() != 2) {
    CasNode* side0 = CasIntZero();
    CasNode* side1 = CasIntOne();
    if (CasOneSidedDomainTest(kept, pe->var, value, side0) != 0)
      CasAppendArg(lim, CasOneSidedDomainTest(kept, pe->var, value, side1) == 0 ? CasIntOne() : CasIntMinusOne());
    CasFreeTree(side0);
    CasFreeTree(side1);
  }
  CasNode* limit = CasLimitValue(lim);
  if (IsErrorWord(limit) || limit->opcode == kOpLim) {
    CasFreeTree(limit);
    return result;
  }
  CasFreeTree(result);
  return limit;
}

// One value of the answer: No Solution becomes Undefined (FALSE for a relation).
CasNode* NoSolutionToUndefined(CasNode* n, bool relation) {
  CasPropagateError(&n);
  if (n->opcode == kOpNoSolution || CasResultWordHasCode(n, kCasResultNoSolution)) {
    CasFreeTree(n);
    return UndefinedFor(relation);
  }
  return n;
}

// The record filled with undefined.
void SetUndefined(CasNumberRecord* record) {
  BcdSetUndefined(&record->re);
  BcdFromInt32(0, &record->im);
}

// The value node of a record: its real part, and a non-zero imaginary part
// unless the real part is an infinity. Null with *status on an error value.
CasNode* RecordToNode(const CasNumberRecord& record, uint32_t* status, bool withImaginary) {
  CasNode* re = CasNumberToNode(record.re, status);
  if (re == nullptr || !withImaginary || CasIsPlusInfinity(re) || CasIsMinusInfinity(re)) return re;
  OBCD imaginary = record.im;
  if (BcdClassify(&imaginary) == 4 && BcdTestZero(&imaginary) == 1) return re;
  CasNode* im = CasNumberToNode(record.im, status);
  if (im == nullptr) {
    CasFreeTree(re);
    return nullptr;
  }
  if (re->opcode == kOpReal && im->opcode == kOpReal) {
    CasFreeTree(re);
    CasFreeTree(im);
    return CasNewComplexReal(record.re, record.im);
  }
  return CasNewBinaryRaw(kOpComplex, re, im);
}

// A status that ends the work inside a frame: raised so that the frame's
// clean-up runs, 2 when a failure came without a code.
[[noreturn]] void Fail(uint32_t status, uint16_t fallback) {
  CasRaiseError(static_cast<int16_t>(status != 0 ? status : fallback));
}

// Clean-up of the graph entries: approximate-evaluation flag, internal and
// application evaluation around the call.
struct GraphCall {
  bool setApprox;
  uint8_t internal;
  GraphCall() : setApprox(CasGetApproxFlag() == 0), internal(CasGetInternalEvaluation()) {
    if (setApprox) CasSetApproxFlag(1);
    CasSetInternalEvaluation(1);
    CasEnterAppEvaluation();
  }
  ~GraphCall() {
    CasLeaveAppEvaluation();
    CasSetInternalEvaluation(internal);
    if (setApprox) CasSetApproxFlag(0);
  }
};

// The end of every graph entry: the heap reset on failure, the interface reset.
uint32_t FinishGraphEntry(uint32_t code) {
  if (code != 0) CasHeapReset();
  CasResetApiState();
  return code;
}

// A graph entry: its work inside the frame (errors passed on to a caller's
// guard) with the graph-call flags around it, then the entry's clean-up.
// work answers the entry's code.
template <class Work>
uint32_t GraphEntry(Work&& work) {
  uint32_t result = 0;
  int code = 0;
  {
    GraphCall call;
    code = CasEntryFrame(true, [&] { result = work(); });
  }
  if (code != 0) result = static_cast<uint32_t>(code);
  return FinishGraphEntry(result);
}

// Approximation, aggregate matrices and the result-word conversion shared by
// the graph entries; *code receives the conversion's code.
CasNode* ApproximateAndConvert(CasNode* t, uint16_t* code) {
  t = CasApproximateTree(t);
  if (CasIsNestedAggregate(t)) CasRaiseError(kCasErrWrongArgumentType);
  return CasResultToDisplay(t, code);
}

}  // namespace

uint32_t CasEvaluateAtHadOpcode33() { return g_hadOpcode33; }

CasNode* CasEvaluateAt(const uint8_t* image, const void* varSource, const CasNode* valueIn, uint8_t varIsImage,
                       uint32_t* status, uint8_t exact, uint8_t keepCopy, uint8_t limitIfUndefined) {
  *status = 0;
  CasBreakCheck();
  g_hadOpcode33 = 0;
  if (image == nullptr || varSource == nullptr || valueIn == nullptr) return nullptr;
  // 1. The expression.
  CasNode* expr = ExprDecodeImage(image);
  if (expr == nullptr) {
    *status = kCasErrInvalidSyntax;
    return nullptr;
  }
  bool relation = CasIsRelation(expr) != 0;
  g_hadOpcode33 = CasTreeHasOpcode(expr, kOpFactorial) != 0 ? 1 : 0;
  // 2. The variable.
  PointEvaluation pe;
  if (varIsImage != 0) {
    pe.var = ExprDecodeImage(static_cast<const uint8_t*>(varSource));
    if (pe.var == nullptr) {
      CasFreeTree(expr);
      *status = kCasErrInvalidSyntax;
      return nullptr;
    }
  } else {
    const char* name = static_cast<const char*>(varSource);
    if (std::strlen(name) > kNameBytes) {
      CasFreeTree(expr);
      *status = kCasErrNameTooLong;
      return nullptr;
    }
    pe.var = CasNewVariable(name);
  }
  CasNode* value = CasCopyTree(valueIn);
  auto fail = [&](uint32_t code) -> CasNode* {
    *status = code;
    CasFreeTree(expr);
    CasFreeTree(value);
    pe.Release();
    return nullptr;
  };
  // 3. Radians (outside the application evaluation) and exact input.
  if (CasGetAngleUnit() != 1) {
    uint32_t inApp = CasInAppEvaluation();
    CasLeaveAppEvaluation();
    expr = CasTreeToRadian(expr);
    if (inApp != 0) CasEnterAppEvaluation();
  }
  if (exact != 0) expr = CasExactifyInput(expr);
  // 4. With-conditions judged at the value.
  std::vector<CasNode*> open, aside;
  bool approximateValue = false;
  bool hasWith = expr->opcode == kOpWith;
  if (expr->opcode == kOpList)
    for (CasNode* item : CasArgVector(expr)) hasWith = hasWith || item->opcode == kOpWith;
  if (hasWith) {
    if (expr->opcode == kOpList) return fail(kCasErrInvalidSyntax);
    if (exact == 0) {
      expr = CasRealsToFractions(expr);
      value = CasRealsToFractions(value);
      approximateValue = true;
    }
    pe.BindVar(status);
    if (*status != 0) return fail(*status);
    for (const char* name : PartnersOf(pe.var)) {
      CasNode* partner = CasNewVariable(name);
      if (CasNode* word = CasBindVariable(partner)) {
        CasFreeTree(word);
        CasFreeTree(partner);
        continue;
      }
      pe.partners.push_back(partner);
    }
    // A failed condition makes the whole value Undefined (FALSE for a relation).
    auto conditionFails = [&]() -> CasNode* {
      for (CasNode* c : open) CasFreeTree(c);
      for (CasNode* c : aside) CasFreeTree(c);
      CasFreeTree(expr);
      CasFreeTree(value);
      pe.Release();
      return UndefinedFor(relation);
    };
    for (int depth = 0; depth < kMaxWithNesting && expr->opcode == kOpWith && expr->count == 2; ++depth) {
      CasNode* body = CasFirstArg(expr);
      CasNode* condition = CasCellItem(CasRestCells(expr));
      bool judged = CasIsRelation(condition) || CasIsLogicOpcode(condition);
      if (!judged || CasIsRelation(body) || CasIsLogicOpcode(body)) return fail(kCasErrInvalidSyntax);
      CasNode* verdict = CasEvaluate(CasSubstituteExact(CasCopyTree(condition), pe.var, value));
      if (IsFalseOrNoSolution(verdict)) {
        CasFreeTree(verdict);
        return conditionFails();
      }
      if (IsErrorWord(verdict)) {
        uint32_t code = CasFirstErrorCode(verdict);
        CasFreeTree(verdict);
        for (CasNode* c : open) CasFreeTree(c);
        for (CasNode* c : aside) CasFreeTree(c);
        return fail(code);
      }
      if (!IsTrue(verdict) && !HasVariables(verdict)) {
        // A condition that evaluation left undecided goes to the judge of
        // substituted with-conditions.
        CasConditionVerdict judged = CasJudgeSubstitutedCondition(CasCopyTree(verdict));
        if (judged == kCasConditionFails) {
          CasFreeTree(verdict);
          return conditionFails();
        }
        if (judged == kCasConditionHolds) {
          CasFreeTree(verdict);
          verdict = CasNewNode(kOpTrue, 0);
        }
      }
      if (!IsTrue(verdict)) {
        if (MentionsAny(verdict, pe.partners))
          aside.push_back(verdict);
        else
          open.push_back(verdict);
        verdict = nullptr;
      }
      CasFreeTree(verdict);
      // The with node gives way to its expression.
      (void)body;
      expr = CasUnwrapFirstArg(expr);
    }
  }
  // 5. Open conditions go back on the expression.
  if (!open.empty()) {
    if (CasTreeHasOpcode(expr, kOpUserFunction)) expr = CasEvaluate(expr);
    for (CasNode* condition : open) expr = CasApplyOperator(CasNewBinaryRaw(kOpWith, expr, condition));
    open.clear();
    CasNode* test = PutIn(CasCopyTree(expr), pe.var, value);
    bool left = HasVariables(test);
    CasFreeTree(test);
    if (left) {
      for (CasNode* c : aside) CasFreeTree(c);
      return fail(kCasErrUndefinedVariable);
    }
  }
  // 6. The kept copy; the value approximated again.
  CasNode* kept = keepCopy != 0 ? CasCopyTree(expr) : nullptr;
  if (approximateValue) value = CasApproximateTree(value);
  // 7. The value put in.
  CasNode* result = nullptr;
  if (expr->opcode == kOpList && keepCopy == 0) {
    if (expr->count > 0) CasSetFirstArg(expr, PutElement(CasFirstArg(expr), pe.var, value));
    for (CasArgCell* c = CasRestCells(expr); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(PutElement(CasCellItem(c), pe.var, value));
    result = expr;
  } else {
    CasSubstitutePattern(&expr, pe.var, value, 0);
    expr = CasClearFinalFlags(expr);
    pe.BindVar(status);
    if (*status != 0) {
      CasFreeTree(kept);
      for (CasNode* c : aside) CasFreeTree(c);
      return fail(*status);
    }
    result = CasSubstituteExact(CasEvaluate(expr), pe.var, value);
  }
  expr = nullptr;
  // 8. The limit where the value is undefined.
  if (limitIfUndefined != 0 && kept != nullptr && (IsUndefined(result) || IsUnsignedInfinity(result))) {
    result = LimitAt(result, kept, &pe, value, status);
    if (*status != 0) {
      CasFreeTree(result);
      CasFreeTree(kept);
      for (CasNode* c : aside) CasFreeTree(c);
      return fail(*status);
    }
  }
  CasFreeTree(kept);
  // 9. Errors among the arguments; No Solution.
  if (result->opcode == kOpList) {
    if (result->count > 0) CasSetFirstArg(result, NoSolutionToUndefined(CasFirstArg(result), relation));
    for (CasArgCell* c = CasRestCells(result); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(NoSolutionToUndefined(CasCellItem(c), relation));
    CasPropagateError(&result);
  } else {
    result = NoSolutionToUndefined(result, relation);
  }
  // 10. Conditions on the partner variables, judged with the result.
  for (CasNode* condition : aside) {
    std::vector<CasNode*> parts = result->opcode == kOpList ? CasArgVector(result) : std::vector<CasNode*>{};
    for (size_t i = 0; i < pe.partners.size(); ++i) {
      const CasNode* partValue = parts.size() == pe.partners.size() ? parts[i] : result;
      condition = CasSubstituteExact(condition, pe.partners[i], partValue);
    }
    condition = CasEvaluate(condition);
    if (IsFalseOrNoSolution(condition)) {
      CasFreeTree(result);
      result = UndefinedFor(relation);
    }
    CasFreeTree(condition);
  }
  // 11. Unbind and free.
  CasFreeTree(value);
  pe.Release();
  return result;
}

namespace {

// The record's value put in (made exact with exact, which also evaluates
// exactly and simplifies logarithms before approximating), the result back
// in the record.
uint32_t EvaluateRecordAt(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record,
                          uint8_t limitIfUndefined, bool exact) {
  if (image == nullptr) return kCasErrInvalidSyntax;
  bool setApprox = !exact && CasGetApproxFlag() == 0;
  uint32_t result = 0;
  int code = CasEntryFrame(false, [&] {
    uint32_t status = 0;
    CasNode* value = RecordToNode(*record, &status, true);
    if (value == nullptr) Fail(status, kCasErrInvalidSyntax);
    if (exact) value = CasRealsToFractions(value);
    if (setApprox) CasSetApproxFlag(1);
    CasNode* t = CasEvaluateAt(image, varImage, value, 1, &status, exact ? 1 : 0, 1, exact ? 0 : limitIfUndefined);
    CasFreeTree(value);
    if (t == nullptr) Fail(status, kCasErrInvalidSyntax);
    if (exact && CasTreeHasOpcode2(t, kOpLn, kOpLog)) t = CasSimplify(t);
    uint16_t word = 0;
    t = ApproximateAndConvert(t, &word);
    bool opcode33 = CasEvaluateAtHadOpcode33() != 0;
    if (word == 0) {
      result = CasNodeToNumberRecord(t, record);
      if (result != 0 && opcode33 && !HasVariables(t)) {
        SetUndefined(record);
        result = 0;
      }
    } else if (opcode33 || word == kCasErrNonRealInCalc) {
      SetUndefined(record);
    } else {
      result = word;
    }
    // The value is in the record: the tree goes back to the heap at once, so
    // that a numeric routine evaluating many points does not exhaust it.
    CasFreeTree(t);
  });
  if (setApprox) CasSetApproxFlag(0);
  if (code != 0) result = static_cast<uint32_t>(code);
  if (result != 0) {
    BcdSetError(result, &record->re);
    BcdFromInt32(0, &record->im);
  }
  return FinishGraphEntry(result);
}

}  // namespace

uint32_t CasEvaluateAtNumber(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record,
                             uint8_t limitIfUndefined) {
  return EvaluateRecordAt(image, varImage, record, limitIfUndefined, false);
}

uint32_t CasEvaluateAtNumberWithLimit(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  return CasEvaluateAtNumber(image, varImage, record, 1);
}

uint32_t CasEvaluateAtNumberPlain(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  return CasEvaluateAtNumber(image, varImage, record, 0);
}

uint32_t CasEvaluateAtNumberExact(const uint8_t* image, const uint8_t* varImage, CasNumberRecord* record) {
  return EvaluateRecordAt(image, varImage, record, 0, true);
}

namespace {

// Algorithm of the graph value (steps shared by the function and pair
// entries): the value put in, approximated and converted. Null when the
// conversion's code made the value undefined (*undefined set).
CasNode* GraphValue(const uint8_t* image, const char* name, const CasNumberRecord& in, uint8_t exact,
                    bool* undefined) {
  *undefined = false;
  uint32_t status = 0;
  CasNode* value = CasNumberToNode(in.re, &status);
  if (value == nullptr || value->opcode == kOpResultWord) Fail(status, kCasErrInvalidSyntax);
  if (exact != 0) value = CasExactifyInput(value);
  CasNode* t = CasEvaluateAt(image, name, value, 0, &status, exact, 0, 0);
  CasFreeTree(value);
  if (t == nullptr) Fail(status, kCasErrInvalidSyntax);
  uint16_t word = 0;
  t = ApproximateAndConvert(t, &word);
  if (word != 0) {
    if (CasEvaluateAtHadOpcode33() == 0) CasRaiseError(static_cast<int16_t>(word));
    CasFreeTree(t);
    *undefined = true;
    return nullptr;
  }
  if (t->opcode == kOpString || t->opcode == kOpMatrix) CasRaiseError(kCasErrWrongArgumentType);
  return t;
}

// The element of a list result chosen by index (0: a one-element list's only element).
CasNode* PickElement(CasNode* t, uint32_t index) {
  if (t->opcode != kOpList) return t;
  std::vector<CasNode*> items = CasArgVector(t);
  CasNode* pick = nullptr;
  if (index == 0) {
    if (items.size() != 1) return t;
    pick = items[0];
  } else {
    if (index > items.size()) CasRaiseError(kCasErrInvalidDimension);
    pick = items[index - 1];
  }
  CasNode* copy = CasCopyTree(pick);
  CasFreeTree(t);
  return copy;
}

bool AllUndefined(const CasNode* t) {
  if (t->opcode == kOpResultWord || t->opcode == kOpUndefined) return true;
  return t->opcode == kOpInfinity && t->count >= 1 && CasFirstArg(t)->opcode == kOpInteger &&
         !CasIsPlusInfinity(t) && !CasIsMinusInfinity(t);
}

}  // namespace

uint32_t CasEvaluateFunctionAt(const uint8_t* image, const char* name, CasNumberRecord* record, uint8_t exact,
                               uint32_t index) {
  return GraphEntry([&]() -> uint32_t {
    if (image == nullptr || name == nullptr) CasRaiseError(kCasErrInvalidSyntax);
    bool undefined = false;
    CasNode* t = GraphValue(image, name, *record, exact, &undefined);
    if (undefined) {
      SetUndefined(record);
      return 0;
    }
    t = PickElement(t, index);
    BcdFromInt32(0, &record->im);
    return CasNodeToRealChecked(&t, &record->re, name, nullptr);
  });
}

uint32_t CasEvaluatePairAt(const uint8_t* image, const char* name, CasNumberRecord* x, CasNumberRecord* y,
                           uint8_t exact) {
  return GraphEntry([&]() -> uint32_t {
    if (image == nullptr || name == nullptr) CasRaiseError(kCasErrInvalidSyntax);
    bool undefined = false;
    CasNode* t = GraphValue(image, name, *x, exact, &undefined);
    if (undefined || AllUndefined(t)) {
      SetUndefined(x);
      SetUndefined(y);
      return 0;
    }
    if (t->opcode != kOpList || t->count != 2) CasRaiseError(kCasErrInvalidDimension);
    std::vector<CasNode*> items = CasArgVector(t);
    CasNode* first = CasCopyTree(items[0]);
    CasNode* second = CasCopyTree(items[1]);
    BcdFromInt32(0, &x->im);
    BcdFromInt32(0, &y->im);
    if (CasNodeToRealChecked(&first, &x->re, name, nullptr) != 0) SetUndefined(x);
    uint32_t code = CasNodeToRealChecked(&second, &y->re, name, nullptr);
    if (code != 0) SetUndefined(y);
    return code;
  });
}

uint32_t CasEvaluateAtTwoValues(const uint8_t* image, const char* var1, const char* var2, CasNumberRecord* first,
                                const CasNumberRecord* second, uint8_t exact) {
  return GraphEntry([&]() -> uint32_t {
    if (image == nullptr || var1 == nullptr || var2 == nullptr) CasRaiseError(kCasErrInsufficientMemory);
    if (std::strlen(var1) > kNameBytes || std::strlen(var2) > kNameBytes) CasRaiseError(kCasErrNameTooLong);
    CasNode* expr = ExprDecodeImage(image);
    if (expr == nullptr) CasRaiseError(kCasErrInsufficientMemory);
    if (expr->opcode == kOpString || expr->opcode == kOpList || expr->opcode == kOpMatrix)
      CasRaiseError(kCasErrWrongArgumentType);
    CasNode* v1 = CasNewVariable(var1);
    CasNode* v2 = CasNewVariable(var2);
    for (CasNode* v : {v1, v2}) {
      if (!CasIsVariableUnbound(v)) continue;
      if (CasNode* word = CasBindVariable(v)) CasRaiseError(static_cast<int16_t>(CasResultWordCode(word)));
    }
    if (CasGetAngleUnit() != 1) {
      uint32_t inApp = CasInAppEvaluation();
      CasLeaveAppEvaluation();
      expr = CasTreeToRadian(expr);
      if (inApp != 0) CasEnterAppEvaluation();
    }
    uint32_t status = 0;
    CasNode* a = CasNumberToNode(first->re, &status);
    if (a == nullptr || a->opcode == kOpResultWord) Fail(status, kCasErrInsufficientMemory);
    CasNode* b = CasNumberToNode(second->re, &status);
    if (b == nullptr || b->opcode == kOpResultWord) Fail(status, kCasErrInsufficientMemory);
    if (exact != 0) {
      a = CasExactifyInput(a);
      b = CasExactifyInput(b);
    }
    // A: the first value in a copy; B: the second value in the expression.
    CasNode* copyA = CasCopyTree(expr);
    CasSubstitutePattern(&copyA, v1, a, 0);
    CasSubstitutePattern(&expr, v2, b, 0);
    copyA = CasClearFinalFlags(copyA);
    expr = CasClearFinalFlags(expr);
    CasNode* keptA = CasCopyTree(copyA);
    CasNode* keptB = CasCopyTree(expr);
    CasFreeTree(CasEvaluate(copyA));
    CasNode* valueB = CasEvaluate(expr);
    bool bZero = CasIsZero(valueB) != 0;
    CasFreeTree(valueB);
    CasNode* t = nullptr;
    if (!bZero) {
      t = CasSubstituteExact(keptB, v1, a);
      CasFreeTree(keptA);
    } else {
      t = CasSubstituteExact(keptA, v2, b);
      CasFreeTree(keptB);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    CasResetApiState();
    t = CasEvaluate(CasClearFinalFlags(t));
    CasUnbindVariable(v1);
    CasUnbindVariable(v2);
    uint16_t word = 0;
    t = ApproximateAndConvert(t, &word);
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    if (t->opcode == kOpString || t->opcode == kOpList || t->opcode == kOpMatrix)
      CasRaiseError(kCasErrWrongArgumentType);
    BcdFromInt32(0, &first->im);
    CasFreeTree(v1);
    CasFreeTree(v2);
    return CasNodeToRealChecked(&t, &first->re, var1, var2);
  });
}
