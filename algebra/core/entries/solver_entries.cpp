/*
 * Evaluates input with one named variable bound and hands the outcome over in plain form: either
 * the two sides of an equation as images, or the number of values in a list result. Both entries
 * run their kernel work under a guard, where helpers raise codes instead of returning them, and
 * turn a caught code into a status or return value afterwards. Evaluation comes before the checks
 * on the result, so what counts is the form the evaluated tree has, not the form typed. The
 * interface state is reset on the way out, and the heap too after a failure.
 */
#include "algebra/core/entries/solver_entries.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variables.h"

namespace {

constexpr uint32_t kNameBytes = 8;

// A variable node of name, bound; 39 for a long name, 35 for a system variable.
CasNode* BindNamed(const char* name) {
  if (std::strlen(name) > kNameBytes) CasRaiseError(kCasErrNameTooLong);
  CasNode* var = CasNewVariable(name);
  // Binding gives null on success or a result word that carries the code. Raising it means this
  // helper has to be called inside a guard.
  if (CasNode* word = CasBindVariable(var)) CasRaiseError(static_cast<int16_t>(CasResultWordCode(word)));
  return var;
}

// The image of tree in a block of the application heap; null when there is no memory.
uint8_t* AppHeapImage(CasNode* tree) {
  // Size 0 means no image could be made; it is reported as null, just like a failed allocation, so
  // callers have one case to test.
  uint32_t size = ExprImageSize(tree);
  if (size == 0) return nullptr;
  auto* block = static_cast<uint8_t*>(CasAppHeapAlloc(size));
  if (block != nullptr) ExprEncodeImage(&tree, block, static_cast<uint16_t>(size));
  return block;
}

}  // namespace

uint32_t CasPrepareEquation(const char* text, const char* var, uint8_t** left, uint8_t** right, uint8_t** varImage,
                            uint16_t* status) {
  *status = 0;
  *left = *right = *varImage = nullptr;
  // The longest accepted text is one byte shorter than the capacity. A text that is too long gets
  // the same code as a missing one.
  if (text == nullptr || var == nullptr || std::strlen(text) >= kCasInputTextCapacity) {
    *status = kCasErrInsufficientMemory;
    return 3;
  }
  // The rewrite below changes the text in place, so it works on a copy. The spare zero byte keeps
  // that copy terminated.
  std::vector<char> work(kCasInputTextCapacity + 1, '\0');
  std::strncpy(work.data(), text, kCasInputTextCapacity);
  CasRewriteExponentMarks(work.data());
  CasSetApproxFlag(1);
  int code = CasEntryFrame(true, [&] {
    CasNode* v = BindNamed(var);
    uint32_t pos = 0;
    uint16_t parseCode = 0;
    CasNode* tree = CasParseExpression(work.data(), &pos, &parseCode);
    if (tree == nullptr || parseCode != 0)
      CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
    CasKernelReset();
    // The answer is kept because the conversion after evaluation must be made exactly when this
    // one was.
    bool radians = CasGetAngleUnit() != 1;
    if (radians) tree = CasTreeToRadian(tree);
    if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
    CasSetPiecewiseHold(1);
    tree = CasEvaluate(tree);
    if (CasIsNestedAggregate(tree)) CasRaiseError(kCasErrWrongArgumentType);
    // A result word is left out of this test because it carries its own code, which the display
    // step below delivers through word.
    if (CasGetKernelComplexFlag() == 0 && tree->opcode != kOpResultWord && CasIsNonReal(tree))
      CasRaiseError(kCasErrNonRealInCalc);
    uint16_t word = 0;
    tree = CasResultToDisplay(tree, &word);
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    if (radians) tree = CasTreeFromRadian(tree);
    CasNode* one = CasIntOne();
    // To find variables besides v, v is replaced by 1 in a copy and any variable still there is a
    // foreign one. For x, x+a=3 becomes 1+a=3 and is refused because of a, while x^2=4 passes.
    CasNode* test = CasSubstituteExact(CasCopyTree(tree), v, one);
    CasFreeTree(one);
    bool others = CasTreeHasOpcode(test, kOpVariable) != 0;
    CasFreeTree(test);
    if (others) CasRaiseError(kCasErrUndefinedVariable);
    CasNode* lhs = nullptr;
    CasNode* rhs = nullptr;
    // x^2=4 gives the sides x^2 and 4; x^2-4 has no equals sign and gives x^2-4 and 0.
    if (tree->opcode == kOpEqual && tree->count == 2) {
      CasSplitBinary(tree, &lhs, &rhs);
    } else if (CasIsRelation(tree) || tree->opcode == kOpList || tree->opcode == kOpMatrix) {
      CasRaiseError(kCasErrInvalidSyntax);
    } else {
      lhs = tree;
      rhs = CasIntZero();
    }
    *left = AppHeapImage(lhs);
    *right = *left != nullptr ? AppHeapImage(rhs) : nullptr;
    *varImage = *right != nullptr ? AppHeapImage(v) : nullptr;
    // Each image is tried only if the one before it succeeded, so a null last image stands for a
    // failure of any of the three. The caller then gets no partial set.
    if (*varImage == nullptr) {
      CasAppHeapRelease(*left);
      CasAppHeapRelease(*right);
      *left = *right = nullptr;
      *status = kCasErrInsufficientMemory;
    }
  });
  // Reached after a raised error too, since the frame returns the code here instead of leaving the
  // function.
  CasSetApproxFlag(0);
  if (code != 0) *status = static_cast<uint16_t>(code);
  CasResetApiState();
  if (*status != 0) {
    CasHeapReset();
    return 3;
  }
  return 1;
}

uint32_t CasCountListResult(const uint8_t* image, const char* var, uint32_t* count) {
  *count = 0;
  if (image == nullptr || var == nullptr) return kCasErrInsufficientMemory;
  uint32_t result = 0;
  int code = CasGuard([&] {
    CasKernelReset();
    CasNode* v = BindNamed(var);
    CasNode* tree = ExprDecodeImage(image);
    if (tree == nullptr) CasRaiseError(kCasErrInvalidSyntax);
    if (CasTreeHasOpcode2(tree, kOpLU, kOpQR)) CasRaiseError(kCasErrInvalidSyntax);
    CasEnterAppEvaluation();
    tree = CasEvaluate(tree);
    CasLeaveAppEvaluation();
    CasUnbindVariable(v);
    CasResetApiState();
    if (CasIsNestedAggregate(tree)) CasRaiseError(kCasErrIncorrectArgument);
    if (CasGetKernelComplexFlag() == 0 && tree->opcode != kOpResultWord && CasIsNonReal(tree))
      CasRaiseError(kCasErrNonRealInCalc);
    uint16_t word = 0;
    tree = CasResultToDisplay(tree, &word);
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    // For a financial result the lists sit inside its second argument: {{1,2,3},{4,5}} there gives
    // 3. Items that are not lists are passed over.
    if (tree->opcode == kOpFinCalc && tree->count >= 2) {
      CasNode* second = CasCellItem(CasRestCells(tree));
      if (second->opcode == kOpList)
        for (CasNode* item : CasArgVector(second))
          if (item->opcode == kOpList && item->count > *count) *count = item->count;
    } else if (tree->opcode == kOpList) {
      *count = tree->count;
      result = *count > 0 ? 0 : kCasErrInvalidDimension;
    }
    CasFreeTree(tree);
  });
  if (code != 0) {
    // An error raised during evaluation skips the leave call above, so it is made here.
    CasLeaveAppEvaluation();
    CasHeapReset();
    result = static_cast<uint32_t>(code);
  }
  CasResetApiState();
  return result;
}
