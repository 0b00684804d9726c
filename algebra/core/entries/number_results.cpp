/*
 * Converts between kernel trees and decimal numbers, and evaluates typed text into a number, a
 * truth value or an expression image. The text entries share EvaluateText; what it returns is then
 * sorted into plain numbers, special values such as infinities and truth values, and expressions
 * that are kept as images. CasSpecialToNumber holds the rules for special values, and the node
 * conversions fall back on it once the plain real and complex cases are dealt with. Errors raised
 * inside a guard come back as codes, and the entries that evaluate text reset the API state before
 * they return.
 */
#include "algebra/core/entries/number_results.h"

#include <cstring>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "numbers/comparisons.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variable_images.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/obcd.h"

namespace {

// Largest image accepted, in bytes; a size of exactly 30720 still passes, since the checks refuse
// only what is above it.
constexpr uint32_t kImageLimit = 30720;

bool HasVariables(const CasNode* n) { return CasTreeHasOpcode(n, kOpVariable) != 0; }

// The unsigned infinity whose argument is 0 stands for undefined.
bool IsUnsignedUndefined(const CasNode* n) {
  if (n == nullptr || n->opcode != kOpInfinity || n->count < 1) return false;
  const CasNode* arg = CasFirstArg(n);
  return arg != nullptr && arg->opcode == kOpInteger && BigIntIsZero(CasIntegerValue(arg));
}

// A result finished for display; a code that is no success is raised.
CasNode* FinishOrRaise(CasNode* tree) {
  uint16_t code = 0;
  tree = CasResultToDisplay(tree, &code);
  // No solution and done are valid answers, so their tree goes on unchanged. Any other code is
  // either replaced by the special node that stands for it or raised, so a caller never has to
  // look at a code itself.
  if (code == kCasResultNoSolution || code == kCasResultDone) code = 0;
  if (code != 0) {
    CasNode* special = CasSpecialWordToNode(&code);
    if (special == nullptr) CasRaiseError(static_cast<int16_t>(code));
    CasFreeTree(tree);
    tree = special;
  }
  return tree;
}

// The text evaluated (tokenised, parsed, evaluated in radians, finished);
// null with *status the code.
// The kernel's radian unit (0 degree, 1 radian, 2 grad).
constexpr int kRadianUnit = 1;

CasNode* EvaluateText(const char* text, int32_t* status) {
  if (text == nullptr) {
    *status = kCasErrInvalidSyntax;
    return nullptr;
  }
  return CasEvaluateTextToTree(text, nullptr, status);
}

}  // namespace

// Null is returned only together with a non-zero status. A number carrying error code 15 gives
// status 15; one whose code is 0 or 31 gives the invalid variable reference instead, so the
// failure can't be mistaken for success.
CasNode* CasNumberToNode(const OBCD& value, uint32_t* status) {
  *status = 0;
  switch (BcdClassify(&value)) {
    case 0: return CasNewNode(kOpTrue, 0);
    case 1: return CasNewNode(kOpFalse, 0);
    case 2: return CasPlusInfinity();
    case 3: return CasMinusInfinity();
    case 4: return CasNewReal(value);
    case 5: return CasNewNode(kOpUndefined, 0);
    default: {
      uint16_t code = BcdErrorCode(&value);
      *status = (code == 0 || code == 31) ? kCasErrInvalidVariableReference : code;
      return nullptr;
    }
  }
}

// Returns 1 when n was a special value and out has been written, 0 with out untouched otherwise.
// The order of the tests matters: result words for true, false and no solution must be picked out
// before the later branch that makes every remaining result word undefined.
uint32_t CasSpecialToNumber(const CasNode* n, OBCD* out) {
  if (n == nullptr) return 0;
  if (CasIsPlusInfinity(n)) {
    BcdSetPlusInfinity(out);
  } else if (CasIsMinusInfinity(n)) {
    BcdSetMinusInfinity(out);
  } else if (n->opcode == kOpTrue || CasResultWordHasCode(n, kCasResultTrue)) {
    BcdSetTrue(out);
  } else if (n->opcode == kOpFalse || n->opcode == kOpNoSolution || CasResultWordHasCode(n, kCasResultFalse) ||
             CasResultWordHasCode(n, kCasResultNoSolution)) {
    BcdSetFalse(out);
  } else if (IsUnsignedUndefined(n) || n->opcode == kOpResultWord || n->opcode == kOpUndefined) {
    BcdSetUndefined(out);
  } else if (CasIsRelation(n) && !HasVariables(n)) {
    BcdSetTrue(out);
  } else {
    return 0;
  }
  return 1;
}

uint32_t CasSpecialToNumberForGraph(const CasNode* n, OBCD* out) {
  if (CasSpecialToNumber(n, out)) return 1;
  // A factorial, delta or Heaviside node still present with no variable left can't gain a value
  // later, so the point becomes undefined instead of an error.
  if (n == nullptr || HasVariables(n) || !CasTreeHasOpcode3(n, kOpFactorial, kOpDelta, kOpHeaviside)) return 0;
  BcdSetUndefined(out);
  return 1;
}

// Takes the address of the node because an infinity with a complex argument is freed and replaced
// by a signed infinity or undefined; the caller must go on with *node, not with an older pointer.
// Returns 0 with out filled, or an error code.
uint32_t CasNodeToRealChecked(CasNode** node, OBCD* out, const char* var1, const char* var2) {
  CasNode* n = *node;
  if (n->opcode == kOpReal) {
    *out = CasRealValue(n);
    BcdNormalize(out);
    return 0;
  }
  if (n->opcode == kOpComplex && n->count == 2) {
    CasNode* re = CasFirstArg(n);
    CasNode* im = CasCellItem(CasRestCells(n));
    if (im->opcode != kOpReal || re->opcode != kOpReal) return kCasErrNonRealInCalc;
    OBCD imaginary = CasRealValue(im);
    // A complex number passes as real only when its imaginary part is zero: 3+0i gives 3, while
    // 3+2i is refused.
    if (BcdTestZero(&imaginary) != 1) return kCasErrNonRealInCalc;
    *out = CasRealValue(re);
    BcdNormalize(out);
    return 0;
  }
  if (n->opcode == kOpInfinity && n->count >= 1 && CasFirstArg(n)->opcode == kOpComplex) {
    const CasNode* z = CasFirstArg(n);
    const CasNode* re = CasFirstArg(z);
    const CasNode* im = z->count == 2 ? CasCellItem(CasRestCells(z)) : nullptr;
    if (im == nullptr || im->opcode != kOpReal || re->opcode != kOpReal) return kCasErrNonRealInCalc;
    OBCD imaginary = CasRealValue(im);
    if (BcdTestZero(&imaginary) != 1) return kCasErrNonRealInCalc;
    // Copied out before the tree that holds it is freed. Its sign picks the direction: an argument
    // of -2+0i gives minus infinity, and 0+0i gives undefined.
    OBCD real = CasRealValue(re);
    uint16_t sign = BcdSign(&real);  // 1 zero, 2 negative, 4 positive
    CasFreeTree(n);
    *node = n = sign == 2 ? CasMinusInfinity() : sign == 4 ? CasPlusInfinity() : CasNewNode(kOpUndefined, 0);
  }
  if (CasSpecialToNumberForGraph(n, out)) return 0;
  if (n->opcode == kOpResultWord) return CasFirstErrorCode(n);
  if (CasIsRelation(n)) return kCasErrWrongArgumentType;
  // From here the conversion has failed and only the error code is still open. The allowed
  // variables are set to 0 in a copy: with x and y allowed, a tree in x alone ends as can't solve,
  // while one that also holds a ends as undefined variable.
  CasNode* copy = CasCopyTree(n);
  for (const char* name : {var1, var2}) {
    if (name == nullptr) continue;
    CasNode* var = CasNewVariable(name);
    CasNode* zero = CasNewInteger(0);
    CasSubstitutePattern(&copy, var, zero, 0);
    CasFreeTree(var);
    CasFreeTree(zero);
  }
  bool left = HasVariables(copy);
  CasFreeTree(copy);
  return left ? kCasErrUndefinedVariable : kCasErrCantSolve;
}

uint32_t CasNodeToRealXY(CasNode** node, OBCD* out) { return CasNodeToRealChecked(node, out, "x", "y"); }

// Stricter than CasNodeToRealChecked and without changes to the tree: a complex node is refused
// even when its imaginary part is zero, and the value is copied without being normalized.
uint32_t CasNodeToReal(const CasNode* n, OBCD* out) {
  if (n->opcode == kOpReal) {
    *out = CasRealValue(n);
    return 0;
  }
  if (n->opcode == kOpComplex) return kCasErrNonRealInCalc;
  if (n->opcode == kOpInfinity && n->count >= 1 && CasFirstArg(n)->opcode == kOpComplex) return kCasErrNonRealInCalc;
  if (CasSpecialToNumber(n, out)) return 0;
  if (n->opcode == kOpResultWord) return CasFirstErrorCode(n);
  return HasVariables(n) ? kCasErrUndefinedVariable : kCasErrCantSolve;
}

uint32_t CasNodeToNumberRecord(const CasNode* n, CasNumberRecord* out) {
  // Cleared first, so that reals and special values leave a zero imaginary part behind.
  BcdFromInt32(0, &out->im);
  if (n->opcode == kOpComplex && n->count == 2 && CasFirstArg(n)->opcode == kOpReal &&
      CasCellItem(CasRestCells(n))->opcode == kOpReal) {
    out->re = CasRealValue(CasFirstArg(n));
    out->im = CasRealValue(CasCellItem(CasRestCells(n)));
    return 0;
  }
  if (n->opcode == kOpReal) {
    out->re = CasRealValue(n);
    return 0;
  }
  if (CasSpecialToNumber(n, &out->re)) return 0;
  if (n->opcode == kOpResultWord) return CasFirstErrorCode(n);
  return HasVariables(n) ? kCasErrUndefinedVariable : kCasErrCantSolve;
}

// Accepts decimals and the same special values that CasSpecialToNumber converts, so the two must
// change together. Integers and fractions are not accepted; they have to be approximated first.
uint32_t CasIsRealNumberResult(const CasNode* n) {
  if (n == nullptr) return 0;
  if (n->opcode == kOpReal || n->opcode == kOpTrue || n->opcode == kOpFalse || n->opcode == kOpNoSolution ||
      n->opcode == kOpResultWord || n->opcode == kOpUndefined || CasIsPlusInfinity(n) || CasIsMinusInfinity(n) ||
      IsUnsignedUndefined(n))
    return 1;
  return CasIsRelation(n) && !HasVariables(n) ? 1 : 0;
}

uint32_t CasIsNumberResult(const CasNode* n) {
  if (n != nullptr && n->opcode == kOpComplex && n->count >= 1 && CasFirstArg(n)->opcode == kOpReal) return 1;
  return CasIsRealNumberResult(n);
}

// Returns 0 with the value in record, 1 with an expression image in *image, or 3 with the error in
// *status.
uint32_t CasEvaluateTextToNumber(const char* text, CasNumberRecord* record, uint8_t** image, uint32_t* status,
                                 uint8_t mode) {
  *status = 0;
  *image = nullptr;
  BcdFromInt32(0, &record->re);
  BcdFromInt32(0, &record->im);
  // The flag is switched on only if it was off, and put back after the guard, so a raised error
  // can't leave it on.
  bool setApprox = CasGetApproxFlag() == 0;
  if (setApprox) CasSetApproxFlag(1);
  int32_t code = 0;
  CasNode* tree = EvaluateText(text, &code);
  uint32_t answer = 3;
  if (tree != nullptr) {
    code = CasGuard([&] {
      CasNode* t = tree;
      if (CasIsNestedAggregate(t)) CasRaiseError(kCasErrWrongArgumentType);
      if (CasGetKernelComplexFlag() == 0 && CasIsNonReal(t)) CasRaiseError(kCasErrNonRealInCalc);
      bool number = t->opcode == kOpInteger || t->opcode == kOpReal || t->opcode == kOpFraction ||
                    t->opcode == kOpComplex;
      // What the evaluation left exact (sin(31) in Deg) is approximated in
      // the angle unit, as approx() in Main does it: the trigonometric
      // arguments and results taken to radians first, so that a number
      // typed in a dialog is never sin(31 radians).
      if (!number && mode != 0 && CasGetAngleUnit() != kRadianUnit) t = CasTreeToRadian(t);
      // A fraction such as 1/2 is approximated in every mode. Other expressions are approximated
      // only when mode is non-zero; with mode 0 they stay exact and can end up as an image.
      if (number || mode != 0) t = FinishOrRaise(CasApproximateTree(t));
      CasBreakCheck();
      number = t->opcode == kOpInteger || t->opcode == kOpReal || t->opcode == kOpComplex;
      if (!number) {
        if (CasSpecialToNumber(t, &record->re)) {
          answer = 0;
          return;
        }
        uint32_t size = ExprImageSize(t);
        if (size == 0 || size > kImageLimit) CasRaiseError(kCasErrInsufficientMemory);
        *image = static_cast<uint8_t*>(CasAlloc(size));
        ExprEncodeImage(&t, *image, static_cast<uint16_t>(size));
        answer = 1;
        return;
      }
      uint32_t s = CasNodeToNumberRecord(t, record);
      BcdNormalize(&record->re);
      BcdNormalize(&record->im);
      // Raised rather than returned, so that a failed conversion takes the same cleanup path after
      // the guard as every other error.
      if (s != 0) CasRaiseError(static_cast<int16_t>(s));
      answer = 0;
    });
  }
  if (setApprox) CasSetApproxFlag(0);
  if (code != 0) {
    *status = static_cast<uint32_t>(code);
    *image = nullptr;
    answer = 3;
    CasEndCalculation();
  }
  CasResetApiState();
  return answer;
}

// *truth stays 2 unless the text gives a clear verdict of 1 or 0. Raw display is off during the
// evaluation and switched on again afterwards if it was on before.
uint32_t CasEvaluateConditionText(const char* text, uint8_t* truth) {
  *truth = 2;
  if (text == nullptr) return kCasErrInsufficientMemory;
  uint32_t raw = CasGetRawDisplay();
  CasSetRawDisplay(0);
  int32_t code = 0;
  CasNode* tree = EvaluateText(text, &code);
  if (tree != nullptr) {
    if (CasIsNestedAggregate(tree)) {
      code = kCasErrWrongArgumentType;
    } else if (tree->opcode == kOpTrue || CasResultWordHasCode(tree, kCasResultTrue)) {
      *truth = 1;
    } else if (tree->opcode == kOpFalse || CasResultWordHasCode(tree, kCasResultFalse)) {
      *truth = 0;
    } else {
      // A result that is neither true nor false, a plain number for instance, is an error:
      // non-zero does not count as true.
      code = kCasErrUndefinedResultInCondition;
    }
  }
  if (raw != 0) CasSetRawDisplay(1);
  CasResetApiState();
  return static_cast<uint32_t>(code);
}

// The buffer's size is not passed in, so it must have room for the largest accepted image, 30720
// bytes. An image above that is not written at all.
uint32_t CasEvaluateTextToImage(const char* text, uint8_t* buffer) {
  int32_t code = 0;
  CasNode* tree = EvaluateText(text, &code);
  if (tree != nullptr) {
    uint32_t size = ExprImageSize(tree);
    if (size == 0 || size > kImageLimit) {
      code = kCasErrInsufficientMemory;
      CasHeapReset();
    } else {
      ExprEncodeImage(&tree, buffer, static_cast<uint16_t>(size));
    }
  }
  CasResetApiState();
  return static_cast<uint32_t>(code);
}

char* CasImageToDisplayText(const uint8_t* image) {
  if (image == nullptr) return nullptr;
  char* text = nullptr;
  int code = CasGuard([&] {
    CasBreakCheck();
    CasSetAssistantDisplay(0);
    uint16_t size = 0;
    // The image starts with its own 16-bit size, read by memcpy because the pointer need not be
    // aligned. A size of 2 or less means nothing follows it, and the result is null without an
    // error.
    std::memcpy(&size, image, 2);
    if (size <= 2 || size > kImageLimit) return;
    CasNode* tree = FinishOrRaise(ExprDecodeImage(image));
    std::vector<char> out(kCasOutputBufferSize + 1, '\0');
    char* end = CasPrintResult(&tree, out.data(), 1);
    size_t length = end != nullptr ? static_cast<size_t>(end - out.data()) : std::strlen(out.data());
    text = static_cast<char*>(CasAlloc(static_cast<uint32_t>(length + 1)));
    std::memcpy(text, out.data(), length);
    text[length] = '\0';
  });
  if (code != 0) {
    // Inside another guard the error is passed on to it; at the outermost level the caller just
    // sees null.
    if (CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
    return nullptr;
  }
  return text;
}

char* CasVariableText(const char* folder, const char* name) {
  char* text = nullptr;
  if (name != nullptr) {
    uint16_t code = 0;
    uint8_t local = 0;
    uint8_t* image = nullptr;
    int failed = CasGuard([&] {
      // An empty folder name is treated like a missing one and handed on as null.
      image = CasReadVariableImage(name, folder != nullptr && folder[0] != '\0' ? folder : nullptr, &code, &local);
    });
    if (failed == 0 && image != nullptr && code == 0) text = CasImageToDisplayText(image);
  }
  // Reset only when there is no text, because the text itself lives on this heap and would be lost
  // with it.
  if (text == nullptr) CasHeapReset();
  CasResetApiState();
  return text;
}
