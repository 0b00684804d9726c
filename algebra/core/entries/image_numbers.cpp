/*
 * Turns a stored expression image into a decimal number record, and a record back into an image.
 * Both directions run inside an entry frame that turns a raised error into a returned code.
 * Reading evaluates, approximates and finishes the tree before the record is filled; writing
 * builds a node from the record and encodes it into a new block on the algebra heap.
 */
#include "algebra/core/entries/image_numbers.h"

#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"

namespace {

// +1, -1, or 0 when the sign of the expression is not known.
int KnownSign(const CasNode* expr) {
  // Evaluates a copy, so the caller's tree survives; a signum that does not come out as exactly 1
  // or -1 gives 0.
  CasNode* sign = CasEvaluate(CasNewUnary(kOpSignum, CasCopyTree(expr)));
  int answer = 0;
  if (sign->opcode == kOpInteger && CasIsOne(sign)) answer = 1;
  if (sign->opcode == kOpInteger && CasIsMinusOne(sign)) answer = -1;
  CasFreeTree(sign);
  return answer;
}

uint32_t ImageToNumber(const uint8_t* image, CasNumberRecord* record) {
  uint32_t result = 0;
  int code = CasEntryFrame(false, [&] {
    CasNode* t = ExprDecodeImage(image);
    if (t == nullptr) {
      uint32_t status = ExprImageHeaderStatus(ExprImageHeader(image));
      CasRaiseError(static_cast<int16_t>(status != 0 ? status : kCasErrInvalidSyntax));
    }
    bool radians = CasGetAngleUnit() != 1;
    if (radians) t = CasTreeToRadian(t);
    // Taken before the approximation, because an overflow leaves a result word that no longer
    // tells the sign: with sign -1 it becomes minus infinity below, with sign 0 it stays an
    // overflow.
    int sign = KnownSign(t);
    t = CasApproximateTree(CasEvaluate(t));
    if (CasIsNestedAggregate(t)) CasRaiseError(kCasErrWrongArgumentType);
    if (CasResultWordHasCode(t, kCasErrOverflow) && sign != 0) {
      CasFreeTree(t);
      t = sign > 0 ? CasPlusInfinity() : CasMinusInfinity();
    }
    uint16_t word = 0;
    t = CasResultToDisplay(t, &word);
    // Raised here because CasNodeToNumberRecord would turn a leftover error word into the
    // undefined number and report success.
    if (word != 0) CasRaiseError(static_cast<int16_t>(word));
    if (t->opcode == kOpOverflowNode) CasRaiseError(kCasErrOverflow);
    result = CasNodeToNumberRecord(t, record);
    CasFreeTree(t);  // callers convert element after element
  });
  if (code != 0) result = static_cast<uint32_t>(code);
  if (result != 0) CasHeapReset();
  CasResetApiState();
  return result;
}

}  // namespace

uint32_t CasConvertImageNumber(uint8_t** image, CasNumberRecord* record, uint8_t mode) {
  if (mode == 0) return ImageToNumber(*image, record);
  uint32_t status = 0;
  bool early = false;
  int code = CasEntryFrame(false, [&] {
    CasNode* node = CasNumberToNode(record->re, &status);
    if (node == nullptr || node->opcode == kOpResultWord) {
      early = mode == 1;
      if (status == 0) status = CasFirstErrorCode(node);
      return;
    }
    if (mode == 1) {
      // When the imaginary part fails, its code is already in status, and the heap reset below
      // drops the real part built before it.
      CasNode* im = CasNumberToNode(record->im, &status);
      if (im == nullptr) return;
      node = CasNewBinaryRaw(kOpComplex, node, im);
    }
    uint32_t size = ExprImageSize(node);
    if (size == 0) CasRaiseError(kCasErrInsufficientMemory);
    auto* block = static_cast<uint8_t*>(CasAlloc(size));
    ExprEncodeImage(&node, block, static_cast<uint16_t>(size));
    CasFreeTree(node);
    *image = block;
  });
  if (code != 0) status = static_cast<uint32_t>(code);
  if (early) return status;
  if (status != 0) CasHeapReset();
  CasResetApiState();
  return status;
}
