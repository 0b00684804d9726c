#include "algebra/core/entries/program/program_evaluation.h"

#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "algebra/core/entries/apply_pass.h"
#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/trigonometry/angle_commands.h"
#include "numbers/obcd.h"

CasNode* CasParseProgramText(const char* text) {
  uint32_t pos = 0;
  uint16_t parseCode = 0;
  CasNode* tree = nullptr;
  if (CasGetAssistantMode() != 0) {
    CasSetParseMode(1);
    CasSetAssistantDisplay(1);
    tree = CasParseKeepForm(text, &pos, &parseCode);
  } else {
    tree = CasParseStatement(text, &pos, &parseCode);
  }
  if (tree == nullptr || parseCode != 0)
    CasRaiseError(static_cast<int16_t>(parseCode != 0 ? parseCode : kCasErrInvalidSyntax));
  return tree;
}

namespace {

CasNode* NonRealCheck(CasNode* t) {
  if (CasGetKernelComplexFlag() == 0 && t->opcode != kOpResultWord && CasIsNonReal(t))
    return CasFailWith(t, kCasErrNonRealInCalc);
  return t;
}

// The opcodes the evaluation below asks about, each a bit.
enum AskedOpcode : uint16_t {
  kHasApply = 1 << 0,
  kHasLUOrQR = 1 << 1,
  kHasExpansion = 1 << 2,  // expand, getNum, getDenom
  kHasApproximation = 1 << 3,  // eigVl, eigVc, approx
  kHasFactoring = 1 << 4,  // factor, rFactor, factorOut
};

constexpr std::array<uint16_t, 256> kAskedOpcodes = [] {
  std::array<uint16_t, 256> bits{};
  bits[kOpApply] = kHasApply;
  bits[kOpLU] = bits[kOpQR] = kHasLUOrQR;
  bits[kOpExpand] = bits[kOpNumerator] = bits[kOpDenominator] = kHasExpansion;
  bits[kOpEigVl] = bits[kOpEigVc] = bits[kOpApprox] = kHasApproximation;
  bits[kOpFactor] = bits[kOpRFactor] = bits[kOpFactorOut] = kHasFactoring;
  return bits;
}();

// Which of the asked opcodes the tree holds, found in one walk over the
// nodes CasTreeHasOpcode would visit (a statement of a running program is
// evaluated many times, and each question was a walk of its own).
uint16_t AskedOpcodesIn(const CasNode* tree) {
  uint16_t found = 0;
  CasTreeAnyOf(
      tree,
      [&found](const CasNode* n) {
        found |= kAskedOpcodes[n->opcode];
        return false;
      },
      kCasOperatorEnters);
  return found;
}

}  // namespace

CasNode* CasEvaluateProgramTree(CasNode* tree, uint8_t approximate) {
  bool radians = CasGetAngleUnit() != 1;
  bool decimalSetup = CasShellGetSetupFlag(4) == 1;
  uint16_t asked = AskedOpcodesIn(tree);
  if (asked & kHasApply) {
    // As below, a toFrac keeps its fraction when a decimal result is asked.
    const bool fraction = CasTreeHasOpcode(tree, kOpToFrac) != 0;
    if (CasGetProgramDecimal() == 0) tree = CasExactifyInput(tree);
    if (radians) tree = CasTreeToRadian(tree);
    tree = CasApplyPass(tree);
    CasSetRawDisplay(1);
    if (approximate != 0 && !fraction) tree = CasApproximateFinal(tree);
    tree = NonRealCheck(tree);
    if (radians && tree->opcode != kOpResultWord) tree = CasTreeFromRadian(tree);
    return tree;
  }
  if (tree->opcode != kOpLU && tree->opcode != kOpQR && (asked & kHasLUOrQR) != 0)
    CasRaiseError(kCasErrInvalidSyntax);
  if (CasGetProgramDecimal() != 0) {
    tree = CasNewUnary(kOpApprox, tree);
    asked |= kHasApproximation;
  }
  if (asked & kHasExpansion) CasSetExpansionMode(1);
  uint8_t root = tree->opcode;
  CasSetKeepNumericResult(root == kOpToFrac ? 1 : 0);
  CasSetApproxFlag(approximate != 0 || (root != kOpToFrac && decimalSetup) || (asked & kHasApproximation) != 0
                       ? 1
                       : 0);
  bool keptForm = (asked & kHasFactoring) != 0;
  if (root == kOpCollect) {
    tree->opcode = kOpCollectForm2;
    keptForm = true;
  }
  tree = CasExactifyInput(tree);
  if (radians) tree = CasTreeToRadian(tree);
  tree = CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : CasEvaluate(tree);
  if (tree->opcode == kOpResultWord) return tree;
  if (CasIsNestedAggregate(tree)) CasRaiseError(kCasErrWrongArgumentType);
  // A polar form in the input (r∠t) or compToPol asks for the result in
  // the r∠t form, in Complex mode (in Real mode a result is real: 2∠0 is 2).
  if (CasGetPolarResultFlag() == 1 && CasGetKernelComplexFlag() != 0) tree = CasComplexToPolarForm(tree);
  if (root == kOpApprox && !decimalSetup) CasSetApproxFlag(0);
  if (keptForm || (tree->flags & kCasHold) != 0) {
    tree = CasDisplayForm(tree, 1);
    tree->flags |= kCasHold;
    CasSetRawDisplay(1);
  } else if (approximate != 0 && root != kOpToFrac) {
    tree = CasApproximateFinal(tree);
  }
  tree = NonRealCheck(tree);
  if (radians && tree->opcode != kOpResultWord) tree = CasTreeFromRadian(tree);
  return tree;
}

uint32_t CasEvaluateForProgram(const char* text, uint32_t length, CasNumberRecord* record, uint8_t* buffer,
                               uint16_t* status, uint8_t approximate, uint16_t bufferSize) {
  *status = 0;
  if (text == nullptr || length == 0) {
    *status = kCasErrInsufficientMemory;
    return 3;
  }
  if (length >= kCasInputTextCapacity) {
    *status = kCasErrInsufficientMemory;
    return 3;
  }
  // The exponent rewrite may grow the text up to the input capacity; nothing
  // reads past the text's NUL (the parser copies the text up to it), so the
  // room after it is left as it is rather than cleared on every statement of
  // a running program. The outermost evaluation uses one room kept for it; an
  // evaluation inside it (a program a function call runs) takes its own.
  static char sharedRoom[kCasInputTextCapacity + 1];
  static bool sharedInUse = false;
  std::unique_ptr<char[]> ownRoom;
  const bool shared = !sharedInUse;
  if (!shared) ownRoom = std::make_unique_for_overwrite<char[]>(kCasInputTextCapacity + 1);
  struct RoomClaim {
    bool held;
    explicit RoomClaim(bool h) : held(h) {
      if (held) sharedInUse = true;
    }
    ~RoomClaim() {
      if (held) sharedInUse = false;
    }
  } claim(shared);
  std::span<char> work(shared ? sharedRoom : ownRoom.get(), kCasInputTextCapacity + 1);
  std::memcpy(work.data(), text, length);
  work[length] = '\0';
  CasRewriteExponentMarks(work.data());
  uint32_t answer = 3;
  int code = CasEntryFrame(false, [&] {
    CasNode* tree = CasParseProgramText(work.data());
    CasResetCounters();
    tree = CasEvaluateProgramTree(tree, approximate);
    uint16_t word = 0;
    tree = CasResultToDisplay(tree, &word);
    if (word != 0 && word != kCasResultNoSolution && word != kCasResultDone && word != kCasResultIdentity)
      CasRaiseError(static_cast<int16_t>(word));
    // An overflow is a failure of the statement, not a value it answers.
    if (tree->opcode == kOpOverflowNode) CasRaiseError(kCasErrOverflow);
    bool number = tree->opcode == kOpReal ||
                  (tree->opcode == kOpComplex && tree->count >= 1 && CasFirstArg(tree)->opcode == kOpReal);
    if (number || (approximate != 0 && CasSpecialToNumber(tree, &record->re))) {
      if (number) {
        uint32_t s = CasNodeToNumberRecord(tree, record);
        if (s != 0) CasRaiseError(static_cast<int16_t>(s));
      } else {
        BcdFromInt32(0, &record->im);
      }
      answer = 0;
    } else {
      uint32_t size = ExprImageSize(tree);
      if (size == 0 || size > bufferSize) {
        *status = kCasErrInsufficientMemory;
        answer = 3;
      } else {
        ExprEncodeImage(&tree, buffer, static_cast<uint16_t>(size));
        answer = 1;
      }
    }
    CasFreeTree(tree);
    CasBreakCheck();
  });
  if (code != 0) {
    CasResetApiState();
    *status = static_cast<uint16_t>(code);
    return 3;
  }
  if (answer == 3) {
    CasHeapReset();
    CasResetApiState();
  }
  return answer;
}
