/*
 * Turns a cell's value into something that can be drawn. An absent value, a string or an error
 * becomes a text object at once; any other value is tidied as a tree, printed to linear text and
 * parsed into a math object. A failure while tidying or printing ends in an error text instead.
 * The tidying callbacks own the node they are given and must return either it or its replacement.
 */
#include "sheet/model/cell_math_object.h"

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "sheet/model/setup_format_scope.h"
#include "sheet/model/sheet_data_cell.h"
#include "system/messages.h"

namespace {

constexpr int32_t kTooLargeToShow = 4;
constexpr int32_t kErrorPrefix = 341;

LMORef TextObject(const std::string& text) { return LMORef(new StringMathObject(QVString(text.c_str()))); }

// The arguments of node without those that drop answers true; a node left
// with one argument becomes that argument, with none keep.
template <class Drop>
CasNode* WithoutArguments(CasNode* node, Drop&& drop, CasNode* (*none)()) {
  // Arguments move one by one into a new node of the same opcode, and dropped ones are freed on
  // the way.
  CasNode* kept = CasNewNode(node->opcode, 0);
  uint16_t count = 0;
  auto take = [&](CasNode* arg) {
    if (drop(arg)) {
      CasFreeTree(arg);
      return;
    }
    CasAppendArg(kept, arg);
    ++count;
  };
  take(CasFirstArg(node));
  // Each slot is cleared once its argument has moved or been freed; otherwise freeing the emptied
  // node below would free that argument as well.
  node->first = CasRefOf(nullptr);
  for (CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c)) {
    take(CasCellItem(c));
    c->item = CasRefOf(nullptr);
  }
  CasFreeTree(node);  // the emptied node and its cells
  // With all arguments dropped, the operation's neutral element is the result: 0 + 0 gives 0, and
  // 1 · 1 gives 1.
  if (count == 0) {
    CasFreeTree(kept);
    return none();
  }
  if (count == 1) {
    CasNode* only = CasFirstArg(kept);
    // The survivor is detached first so that freeing its wrapper leaves it alive.
    kept->first = CasRefOf(nullptr);
    CasFreeTree(kept);
    return only;
  }
  return kept;
}

CasNode* Zero() { return CasNewInteger(0); }
CasNode* One() { return CasNewInteger(1); }

// Assistant mode: sums lose zero terms, products factors of 1, and a factor
// of -1 turns into one negation.
CasNode* AssistantTidy(CasNode* node, void*) {
  if (node->count < 2) return node;
  if (node->opcode == kOpSum) return WithoutArguments(node, [](CasNode* a) { return CasIsZero(a) != 0; }, Zero);
  if (node->opcode != kOpProduct) return node;
  bool negate = false;
  CasNode* product = WithoutArguments(
      node,
      [&](CasNode* a) {
        if (CasIsMinusOne(a) != 0) {
          // Each factor of -1 is dropped and flips the sign, so -1 · -1 · x gives x, while -1 · 1
          // drops both factors and gives the negation of 1.
          negate = !negate;
          return true;
        }
        return CasIsOne(a) != 0;
      },
      One);
  return negate ? CasNewUnary(kOpNegation, product) : product;
}

// Otherwise: whole decimals below 4095 in magnitude become exact integers.
CasNode* SmallWholeDecimals(CasNode* node, void*) {
  if (node->opcode != kOpReal) return node;
  const OBCD value = CasRealValue(node);
  // 3.0 becomes the integer 3 and 4094 still converts; 2.5, 4095 and -4095 stay decimals.
  if (CasRealIsIntegral(value) == 0 || ObcdGreaterOrEqual(ObcdAbs(value), 4095) != 0) return node;
  CasNode* exact = CasNewIntegerFromReal(value);
  CasFreeTree(node);
  return exact;
}

}  // namespace

LMORef CellValueMathObject(const SheetDataCell& cell) {
  const CasAppNode* value = cell.Value();
  if (value == nullptr || value->opcode == kOpString || CellErrorCode(value) != 0) return TextObject(cell.Text());
  int32_t code = 0;
  CasAppNode* tidy =
      CasGuardedTransform(value, CasGetAssistantMode() != 0 ? AssistantTidy : SmallWholeDecimals, nullptr, &code);
  char* printed = nullptr;
  if (code == 0) {
    // The format scope lasts only to the end of this block, so it covers the printing and nothing
    // after it.
    SetupFormatScope normal1(0, 1);
    printed = CasTreeToText(tidy, CasAppHeapAlloc, 0, &code);
  }
  // The tidied tree is released whether or not printing succeeded.
  FreeExprTreeWith(tidy, CasAppHeapRelease);
  // The text is copied here because the printed buffer is released on the next line.
  const std::string text = printed != nullptr && code == 0 ? printed : "";
  CasAppHeapRelease(printed);
  // Whichever step failed and whatever its code, the same message is shown.
  if (code != 0) {
    // Too large to be shown: "ERROR:" and the text of error 4.
    char message[64] = {};
    CasErrorTextBounded(message, sizeof message, kTooLargeToShow);
    return TextObject(std::string(shell::MessageTextOr(kErrorPrefix, "ERROR:")) + " " + message);
  }
  LMORef result;
  uint32_t valueWord = 0, error = 0;
  return LinearTextToMathObject(result, QVString(text.c_str()), 0, 0, 0, &valueWord, &error);
}
