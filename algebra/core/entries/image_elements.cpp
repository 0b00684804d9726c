/*
 * Decodes a stored list or matrix and a new element into trees, puts the element in its place and
 * encodes the result into the caller's buffer. The work runs inside one entry frame, whose code
 * replaces the local status when something is raised.
 */
#include "algebra/core/entries/image_elements.h"

#include "algebra/core/entries/entry_frame.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/element_access.h"
#include "algebra/core/variables/expr_image.h"

namespace {

// Never returns null: an image that cannot be decoded raises its header's status, or a syntax
// error when the header reports 0.
CasNode* Decoded(const uint8_t* image) {
  CasNode* t = ExprDecodeImage(image);
  if (t == nullptr) {
    uint32_t status = ExprImageHeaderStatus(ExprImageHeader(image));
    CasRaiseError(static_cast<int16_t>(status != 0 ? status : kCasErrInvalidSyntax));
  }
  return t;
}

}  // namespace

uint32_t CasReplaceImageElement(const uint8_t* image, uint32_t row, uint32_t column, const uint8_t* value,
                                uint8_t* out, uint32_t outSize) {
  uint32_t status = 0;
  int code = CasEntryFrame(false, [&] {
    CasNode* tree = Decoded(image);
    CasNode* element = Decoded(value);
    CasRef* slot = nullptr;
    if (column == 0 && tree->opcode == kOpList) {
      // Rows count from 1: for a list of 3 elements row 4 appends, and row 0 is refused before row
      // - 1 could wrap around.
      if (row >= 1 && row == tree->count + 1u) {
        tree = CasAppendArg(tree, element);
        element = nullptr;
      } else if (row >= 1) {
        slot = CasArgumentSlot(tree, row - 1);
        if (slot == nullptr) status = 9;
      } else {
        status = 9;
      }
    } else if (column > 0 && tree->opcode == kOpMatrix) {
      CasRef* line = row >= 1 ? CasArgumentSlot(tree, row - 1) : nullptr;
      slot = line != nullptr ? CasArgumentSlot(CasNodeAt(*line), column - 1) : nullptr;
      if (slot == nullptr) status = 9;
    } else {
      status = 32;
    }
    if (slot != nullptr) {
      CasFreeTree(CasNodeAt(*slot));
      *slot = CasRefOf(element);
      element = nullptr;
    }
    if (element != nullptr) CasFreeTree(element);
    if (status == 0) {
      // Measured before encoding, so a result that does not fit leaves out untouched; 0xFFFF is
      // the most the 16-bit size argument can carry.
      uint32_t size = ExprImageSize(tree);
      if (size == 0 || size > outSize || size > 0xFFFF)
        status = kCasErrInsufficientMemory;
      else
        ExprEncodeImage(&tree, out, static_cast<uint16_t>(size));
    }
    CasFreeTree(tree);
  });
  if (code != 0) status = static_cast<uint32_t>(code);
  CasResetApiState();
  return status;
}
