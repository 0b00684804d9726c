#include "algebra/core/entries/guarded_tree_operations.h"

#include <cstring>
#include <functional>
#include <vector>

#include "algebra/core/entries/apply_pass.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "platform/break_poll.h"
#include "storage/hooks/break_suppress.h"

namespace {

constexpr uint32_t kMaxPrintLength = 30719;
constexpr uint32_t kErrorTextSize = 52;

// The guard frame of every operation: reset, work, copy out, clean up. An
// error inside another guard passes outward after the clean-up.
template <class Work>
CasAppNode* Frame(CasAllocatorFn allocator, int* failCode, Work&& work) {
  CasAppNode* out = nullptr;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* result = work();
    out = CasTreeToAppHeap(result, allocator);
    if (result != nullptr && out == nullptr) CasRaiseError(kCasErrInsufficientMemory);
    CasFreeTree(result);
  });
  if (code != 0) {
    CasEndCalculation();
    if (failCode != nullptr) *failCode = code;
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    return nullptr;
  }
  CasEndCalculationClearFlag();
  return out;
}

CasAppNode* ErrorTree(int code, CasAllocatorFn allocator) {
  return Frame(allocator, nullptr, [&] { return CasNewResultWord(static_cast<uint16_t>(code)); });
}

CasNode* Finish(CasNode* tree) {
  uint16_t code = 0;
  return CasResultToDisplay(tree, &code);
}

// Finished for display; a finishing code is raised.
CasNode* FinishOrRaise(CasNode* tree) {
  uint16_t code = 0;
  tree = CasResultToDisplay(tree, &code);
  if (code != 0) CasRaiseError(static_cast<int16_t>(code));
  return tree;
}

// Appends the unbound variables of n not listed yet (hold nodes not entered).
void CollectUnbound(CasNode* n, std::vector<CasNode*>* found) {
  if (n == nullptr) return;
  if (n->opcode == kOpVariable) {
    if (!CasIsVariableUnbound(n)) return;
    for (CasNode* v : *found)
      if (std::memcmp(CasVariableName(v), CasVariableName(n), 8) == 0) return;
    found->push_back(n);
    return;
  }
  if (n->opcode == kOpBindScope || !CasHasArgs(n)) return;
  CasDepthGuard guard;
  CollectUnbound(CasFirstArg(n), found);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) CollectUnbound(CasCellItem(c), found);
}

CasAppNode* RunResolver(CasAppNode* tree, const std::function<CasNode*(CasNode*)>& resolver, bool radians) {
  if (platform::PollCalculationBreak() != 0) {
    CasEndCalculation();
    FreeExprTreeWith(tree, CasAppHeapRelease);
    return ErrorTree(kCasErrBreak, CasAppHeapAlloc);
  }
  if (tree == nullptr) return nullptr;
  int failCode = 0;
  CasAppNode* out = Frame(CasAppHeapAlloc, &failCode, [&] {
    CasNode* copy = CasTreeFromAppHeap(tree);
    bool convert = radians && CasGetAngleUnit() != 1;
    if (convert) copy = CasTreeToRadian(copy);
    CasNode* result = resolver ? resolver(copy) : copy;
    if (convert) result = CasTreeFromRadian(result);
    return result;
  });
  FreeExprTreeWith(tree, CasAppHeapRelease);
  if (failCode != 0) return ErrorTree(failCode, CasAppHeapAlloc);
  return out;
}

}  // namespace

CasAppNode* CasEvaluateGuarded(const CasAppNode* tree, CasAllocatorFn allocator) {
  if (tree == nullptr) return nullptr;
  int failCode = 0;
  CasAppNode* out = Frame(allocator, &failCode, [&] {
    if (CasGetInternalEvaluation() != 0) CasSetPiecewiseHold(1);
    CasClearSolverMark();
    return Finish(CasEvaluate(CasTreeFromAppHeap(tree)));
  });
  if (failCode != 0) return ErrorTree(failCode, allocator);
  return out;
}

CasAppNode* CasEvaluateInUnitGuarded(const CasAppNode* tree, CasAllocatorFn allocator) {
  if (tree == nullptr) return nullptr;
  int failCode = 0;
  CasAppNode* out = Frame(allocator, &failCode, [&] {
    if (CasGetInternalEvaluation() != 0) CasSetPiecewiseHold(1);
    CasClearSolverMark();
    return Finish(CasEvaluateInRadians(CasTreeFromAppHeap(tree)));
  });
  if (failCode != 0) return ErrorTree(failCode, allocator);
  return out;
}

CasAppNode* CasNewPlusInfinityAppHeap() {
  return Frame(CasAppHeapAlloc, nullptr, [] { return CasPlusInfinity(); });
}
CasAppNode* CasNewMinusInfinityAppHeap() {
  return Frame(CasAppHeapAlloc, nullptr, [] { return CasMinusInfinity(); });
}
CasAppNode* CasNewUndefinedAppHeap() { return CasNewResultWordAppHeap(kCasResultUndefined); }
CasAppNode* CasNewResultWordAppHeap(uint16_t code) {
  return Frame(CasAppHeapAlloc, nullptr, [&] { return CasNewResultWord(code); });
}
CasAppNode* CasNewVariableAppHeap(const char* name) {
  if (name == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] { return CasNewVariable(name); });
}

CasAppNode* CasApplyUnaryGuarded(uint8_t opcode, const CasAppNode* tree) {
  if (tree == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] {
    CasNode* node = CasNewNode(opcode, 1);
    CasSetFirstArg(node, CasTreeFromAppHeap(tree));
    return CasApplyOperator(node);
  });
}

CasAppNode* CasApplyBinaryGuarded(uint8_t opcode, const CasAppNode* a, const CasAppNode* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] {
    CasNode* left = CasTreeFromAppHeap(a);
    return CasApplyOperator(CasNewBinaryRaw(opcode, left, CasTreeFromAppHeap(b)));
  });
}

CasAppNode* CasSubstituteGuarded(const CasAppNode* tree, const CasAppNode* old, const CasAppNode* replacement) {
  if (tree == nullptr || old == nullptr || replacement == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] {
    CasNode* copy = CasTreeFromAppHeap(tree);
    CasNode* from = CasTreeFromAppHeap(old);
    CasNode* to = CasTreeFromAppHeap(replacement);
    CasSubstitutePattern(&copy, from, to, 0);
    CasFreeTree(from);
    CasFreeTree(to);
    return copy;
  });
}

int CasCompareGuarded(const CasAppNode* a, const CasAppNode* b) {
  int answer = 3;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* x = CasTreeFromAppHeap(a);
    CasNode* y = CasTreeFromAppHeap(b);
    answer = CasCompareExpressions(x, y);
  });
  if (code != 0) {
    CasEndCalculation();
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    return 3;
  }
  CasEndCalculationClearFlag();
  return answer;
}

int CasTreeHasOpcodeGuarded(const CasAppNode* tree, uint8_t op1, uint8_t op2, uint8_t op3) {
  if (tree == nullptr) return 0;
  int answer = 0;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* t = CasTreeFromAppHeap(tree);
    answer = op3 != 0   ? CasTreeHasOpcode3(t, op1, op2, op3)
             : op2 != 0 ? CasTreeHasOpcode2(t, op1, op2)
                        : CasTreeHasOpcode(t, op1);
  });
  if (code != 0) {
    CasEndCalculation();
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    return 0;
  }
  CasEndCalculationClearFlag();
  return answer;
}

char* CasTreeToText(const CasAppNode* tree, CasAllocatorFn allocator, uint32_t literal, int32_t* status) {
  *status = 0;
  BreakSuppressScope noBreak;
  CasEndCalculationClearFlag();
  char* text = nullptr;
  int code = CasGuard([&] {
    CasKernelReset();
    CasSetAssistantDisplay(literal != 0 || CasGetAssistantMode() != 0 ? 1 : 0);
    CasNode* t = CasTreeFromAppHeap(tree);
    if (literal != 0) {
      t = CasPrepareForPrint(t);
    } else {
      t = CasDisplayForm(t, CasGetAssistantMode() == 0 && CasGetRawDisplay() == 0 ? 1 : 0);
    }
    uint16_t finish = 0;
    t = CasResultToDisplay(t, &finish);
    if (finish != 0) CasRaiseError(static_cast<int16_t>(finish));
    uint32_t length = CasPrintLength(t);
    if (length >= kMaxPrintLength) CasRaiseError(kCasErrInsufficientMemory);
    text = static_cast<char*>(allocator(length + 1));
    if (text == nullptr) CasRaiseError(kCasErrInsufficientMemory);
    char* end = CasPrint(t, text);
    if (end != nullptr) *end = '\0';
    text[length] = '\0';
    CasFreeTree(t);
  });
  if (code == 0) {
    CasEndCalculationClearFlag();
    return text;
  }
  CasEndCalculation();
  if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  char message[kErrorTextSize] = {};
  CasErrorTextBounded(message, kErrorTextSize, code);
  *status = code;
  size_t length = std::strlen(message);
  char* out = static_cast<char*>(allocator(static_cast<uint32_t>(length + 1)));
  if (out != nullptr) std::memcpy(out, message, length + 1);
  return out;
}

CasAppNode* EvaluateExprTree(CasAppNode* tree, CasResolverFn resolver) { return RunResolver(tree, resolver, true); }
CasAppNode* EvaluateExprTreeWith(CasAppNode* tree, uintptr_t argument, CasResolverWithFn resolver) {
  return RunResolver(tree, [&](CasNode* n) { return resolver != nullptr ? resolver(n, argument) : n; }, false);
}
CasAppNode* EvaluateExprTreeWithNoBreak(CasAppNode* tree, uintptr_t argument, CasResolverWithFn resolver) {
  if (tree == nullptr) return nullptr;
  BreakSuppressScope noBreak;
  return EvaluateExprTreeWith(tree, argument, resolver);
}
CasAppNode* EvaluateExprTreePlain(CasAppNode* tree, CasResolverFn resolver) {
  return RunResolver(tree, resolver, false);
}
CasAppNode* EvaluateExprTreeNoBreak(CasAppNode* tree, CasResolverFn resolver) {
  if (tree == nullptr) return nullptr;
  BreakSuppressScope noBreak;
  return EvaluateExprTree(tree, resolver);
}
CasAppNode* EvaluateExprTreePlainNoBreak(CasAppNode* tree, CasResolverFn resolver) {
  if (tree == nullptr) return nullptr;
  BreakSuppressScope noBreak;
  return EvaluateExprTreePlain(tree, resolver);
}

CasAppNode* CasApproximateGuarded(const CasAppNode* tree) {
  if (tree == nullptr) return nullptr;
  if (tree->opcode == kOpReal) return CopyExprTreeWith(tree, CasAppHeapAlloc);
  uint32_t raw = CasGetRawDisplay();
  CasSetRawDisplay(0);
  CasAppNode* out = nullptr;
  int failCode = 0;
  // The flag comes back on both ways out, also when an outer guard receives the error.
  struct Restore {
    uint32_t raw;
    ~Restore() { CasSetRawDisplay(raw); }
  } restore{raw};
  out = Frame(CasAppHeapAlloc, &failCode, [&] {
    CasNode* copy = CasTreeFromAppHeap(tree);
    bool convert = CasGetAngleUnit() != 1;
    if (convert) copy = CasTreeToRadian(copy);
    copy = CasApproximateTree(copy);
    if (convert) copy = CasTreeFromRadian(copy);
    return Finish(copy);
  });
  return failCode != 0 ? nullptr : out;
}

CasAppNode* CasDecodeImageFinished(const uint8_t* image) {
  if (image == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] { return FinishOrRaise(ExprDecodeImage(image)); });
}

CasAppNode* CasSubstituteReevaluateGuarded(const CasAppNode* tree, const CasAppNode* old,
                                           const CasAppNode* replacement) {
  if (tree == nullptr || old == nullptr || replacement == nullptr) return nullptr;
  return Frame(CasAppHeapAlloc, nullptr, [&] {
    CasNode* copy = CasTreeFromAppHeap(tree);
    CasNode* from = CasTreeFromAppHeap(old);
    CasNode* to = CasTreeFromAppHeap(replacement);
    copy = CasSubstitutePartial(copy, from, to);
    CasFreeTree(from);
    CasFreeTree(to);
    return FinishOrRaise(copy);
  });
}

CasNode* CasAnswerResolver(CasNode* node) { return Finish(CasMapOpcodeNodes(node, kOpAns, CasEvalAns)); }

CasNode* CasFractionsToReals(CasNode* node) { return CasMapOpcodeNodes(node, kOpFraction, CasNumberToReal); }

CasNode* CasHoldUnboundVariables(CasNode* tree) {
  std::vector<CasNode*> unbound;
  CollectUnbound(tree, &unbound);
  if (unbound.empty()) return tree;
  CasNode* list = CasNewUnary(kOpList, CasCopyTree(unbound[0]));
  for (size_t i = 1; i < unbound.size(); ++i) list = CasAppendArg(list, CasCopyTree(unbound[i]));
  return CasNewBinaryRaw(kOpBindScope, tree, list);
}

CasAppNode* CasDecodeImageGuarded(const uint8_t* image, int* failCode) {
  if (image == nullptr) return nullptr;
  int code = 0;
  CasAppNode* out = Frame(CasAppHeapAlloc, &code, [&] { return ExprDecodeImage(image); });
  if (failCode != nullptr) *failCode = code;
  if (code != 0) return failCode != nullptr ? nullptr : ErrorTree(code, CasAppHeapAlloc);
  return out;
}

CasNode* CasEvaluateCellStep(CasNode* tree, uint8_t approximate) {
  if (tree == nullptr) return nullptr;
  uint32_t recurrence = CasGetRecurrenceFlag();
  if (CasShellGetSetupFlag(3) != 2) {
    CasSetKernelComplexFlag(0);
    if (CasTreeHasOpcode(tree, kOpComplex)) return CasFailWith(tree, kCasErrNonRealInCalc);
  } else {
    CasSetKernelComplexFlag(1);
  }
  CasResetCounters();
  bool radians = CasGetAngleUnit() != 1;
  CasNode* result = nullptr;
  if (CasTreeHasOpcode(tree, kOpApply)) {
    result = CasApplyPass(tree);
    CasSetRawDisplay(1);
    if (approximate != 0) result = CasApproximateFinal(result);
  } else {
    CasNode* r = tree->opcode == kOpBindScope ? CasFirstArg(tree) : tree;
    if (r->opcode != kOpLU && r->opcode != kOpQR && CasTreeHasOpcode2(tree, kOpLU, kOpQR))
      return CasFailWith(tree, kCasErrInvalidSyntax);
    if (CasGetProgramDecimal() != 0) tree = CasNewUnary(kOpApprox, tree);
    uint8_t root = tree->opcode;
    CasSetKeepNumericResult(root == kOpToFrac ? 1 : 0);
    bool decimalSetup = CasShellGetSetupFlag(4) == 1;
    CasSetApproxFlag(approximate != 0 || (root != kOpToFrac && decimalSetup) ||
                             CasTreeHasOpcode3(tree, kOpEigVl, kOpEigVc, kOpApprox)
                         ? 1
                         : 0);
    bool factor = CasTreeHasOpcode3(tree, kOpFactor, kOpRFactor, kOpFactorOut) != 0;
    if (r->opcode == kOpCollect) {
      r->opcode = kOpCollectForm2;
      factor = true;
    }
    if (radians) tree = CasTreeToRadian(tree);
    if (CasGetProgramDecimal() == 0) tree = CasApplyNumberMode(tree, approximate != 0 ? 1 : 0);
    if (CasTreeHasOpcode3(tree, kOpIntegral, kOpFMin, kOpFMax) || CasTreeHasOpcode3(tree, kOpSolve, kOpProductSign, kOpSumSign))
      CasSetPiecewiseHold(1);
    result = CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree);
    CasSetRecurrenceFlag(recurrence);
    if (result->opcode != kOpResultWord) {
      if (CasIsNestedAggregate(result)) return CasFailWith(result, kCasErrWrongArgumentType);
      if (root != kOpApprox && !decimalSetup) CasSetApproxFlag(0);
      if (approximate != 0 && root != kOpToFrac && !factor) result = CasApproximateFinal(result);
      if (CasGetKernelComplexFlag() == 0 && CasIsNonReal(result)) return CasFailWith(result, kCasErrNonRealInCalc);
      if (radians) result = CasTreeFromRadian(result);
      radians = false;
      if (factor || (result->flags & kCasHold) != 0) {
        result = CasDisplayForm(result, 1);
        result->flags |= kCasHold;
        CasSetRawDisplay(1);
      }
    }
  }
  if (radians && result->opcode != kOpResultWord) result = CasTreeFromRadian(result);
  uint16_t code = 0;
  result = CasResultToDisplay(result, &code);
  if (code == kCasResultNoSolution || code == kCasResultDone || code == kCasResultIdentity) code = 0;
  if (code != 0) {
    CasFreeTree(result);
    result = CasSpecialWordToNode(&code);
    if (result == nullptr) result = CasNewResultWord(code);
  }
  CasBreakCheck();
  if (CasGetRawDisplay() != 0) result->flags |= kCasHold;
  return result;
}

CasAppNode* CasEvaluateCell(CasAppNode* tree, uint8_t approximate) {
  if (tree == nullptr) return nullptr;
  uint8_t decimal = CasShellGetSetupFlag(4);
  CasSetKeepNumericResult(0);
  CasSetRawDisplay(0);
  CasLeaveAppEvaluation();
  CasResetBoundNames();
  CasShellSetSetupFlag(4, approximate != 0 ? 1 : 0);
  CasAppNode* out = EvaluateExprTreeWith(tree, approximate, [](CasNode* n, uintptr_t approx) {
    return CasEvaluateCellStep(n, static_cast<uint8_t>(approx));
  });
  CasShellSetSetupFlag(4, decimal);
  return out;
}

namespace {

CasNode* TransformBottomUp(CasNode* node, CasTransformFn rewrite, void* context) {
  CasDepthGuard depth;
  if (node->opcode >= kCasFirstOperator && node->count > 0) {
    CasSetFirstArg(node, TransformBottomUp(CasFirstArg(node), rewrite, context));
    for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
      c->item = CasRefOf(TransformBottomUp(CasCellItem(c), rewrite, context));
  }
  return rewrite(node, context);
}

}  // namespace

CasAppNode* CasGuardedTransform(const CasAppNode* tree, CasTransformFn rewrite, void* context, int32_t* code) {
  if (code != nullptr) *code = 0;
  if (tree == nullptr) return nullptr;
  int fail = 0;
  CasAppNode* out = Frame(CasAppHeapAlloc, &fail,
                          [&] { return TransformBottomUp(CasTreeFromAppHeap(tree), rewrite, context); });
  if (out != nullptr) return out;
  if (fail == 0) fail = kCasErrInsufficientMemory;
  if (code != nullptr) *code = fail;
  return ErrorTree(fail, CasAppHeapAlloc);
}

uint16_t CasResultWordCodeGuarded(const CasAppNode* tree) {
  if (tree == nullptr || tree->opcode != kOpResultWord) return 0;
  uint16_t code = 0;
  Frame(CasAppHeapAlloc, nullptr, [&]() -> CasNode* {
    code = CasResultWordCode(CasTreeFromAppHeap(tree));
    return nullptr;
  });
  return code;
}
