// The element access command (a[2], m[2,1], and the four-argument form
// that gives a matrix with one element replaced): the object is a list, a
// matrix, a chain of and/or/xor, ans or a variable holding one of them.
#include "algebra/core/variables/element_access.h"

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

// Argument index (0 = first) of a node, kept by the node.
CasNode* ArgumentAt(CasNode* node, int32_t index) {
  CasRef* slot = index >= 0 ? CasArgumentSlot(node, static_cast<uint32_t>(index)) : nullptr;
  return slot != nullptr ? CasNodeAt(*slot) : nullptr;
}

bool IsAggregate(const CasNode* n) { return n->opcode == kOpList || n->opcode == kOpMatrix; }

// The value of an integer index (the comparison answers 1 for greater);
// indices beyond 32 bits read as the largest
// value, which every bound check refuses.
int32_t IndexValue(const CasNode* n) {
  const BigInt* b = CasIntegerValue(n);
  if (BigIntCompareMagnitudeU32(b, 0x7FFFFFFF) == 1) return BigIntIsNegative(b) ? -1 : 0x7FFFFFFF;
  return BigIntToInt32(b);
}

// The leaves of a chain of and/or/xor from left to right: *wanted counts
// down to the leaf asked for, which is returned (kept by the chain).
CasNode* ChainLeaf(CasNode* n, int32_t* wanted, uint32_t depth) {
  if (depth > 32767) CasRaiseError(kCasErrInsufficientMemory);
  if (!CasIsBinaryLogic(n)) return --*wanted == 0 ? n : nullptr;
  for (int32_t i = 0; i < n->count; ++i) {
    if (CasNode* leaf = ChainLeaf(ArgumentAt(n, i), wanted, depth + 1)) return leaf;
  }
  return nullptr;
}

CasNode* ElementFailure(CasNode* node, CasNode* object, uint16_t code) {
  CasFreeTree(object);
  CasFreeTree(node);
  return CasNewResultWord(code);
}

}  // namespace

CasRef* CasArgumentSlot(CasNode* node, uint32_t index) {
  if (index >= node->count) return nullptr;
  if (index == 0) return &node->first;
  CasArgCell* c = CasRestCells(node);
  for (uint32_t i = 1; i < index && c != nullptr; ++i) c = CasCellNext(c);
  return c != nullptr ? &c->item : nullptr;
}

CasNode* CasEvalElement(CasNode* node) {
  const int32_t count = node->count;
  if (count < 2) {
    CasFreeTree(node);
    return CasNewResultWord(kCasErrArgumentCount);
  }
  CasElementToInteger(node, 1);
  if (count >= 3) CasElementToInteger(node, 2);

  // The object: ans, a literal list or matrix, a variable's value or a chain.
  CasNode* first = CasFirstArg(node);
  CasNode* object = nullptr;
  bool literal = false;
  if (first->opcode == kOpAns) {
    object = CasAnswerValue();
    literal = true;
  } else if (IsAggregate(first)) {
    object = CasCopyTree(first);
    literal = true;
  } else if (first->opcode == kOpVariable) {
    object = CasCopyTree(first);
    CasUnbindVariable(object);
    if (CasLookupVariable(&object) && object->opcode == kOpVariable) object->flags |= kCasFinal;
  } else if (CasIsBinaryLogic(first)) {
    object = CasCopyTree(first);
  } else {
    return ElementFailure(node, nullptr, kCasErrWrongArgumentType);
  }
  if (object->opcode == kOpResultWord) {
    CasFreeTree(node);
    return object;
  }

  CasNode* i = ArgumentAt(node, 1);
  CasNode* j = count >= 3 ? ArgumentAt(node, 2) : nullptr;
  const bool chain = CasIsBinaryLogic(object);
  if (count == 2) {
    if (object->opcode == kOpMatrix) return ElementFailure(node, object, kCasErrArgumentCount);
    if (object->opcode != kOpList && !chain) return ElementFailure(node, object, kCasErrWrongArgumentType);
    if (IsAggregate(i)) return ElementFailure(node, object, kCasErrWrongArgumentType);
  } else {
    if (object->opcode == kOpList || chain) return ElementFailure(node, object, kCasErrArgumentCount);
    if (object->opcode != kOpMatrix) return ElementFailure(node, object, kCasErrWrongArgumentType);
    if (IsAggregate(i) || IsAggregate(j)) return ElementFailure(node, object, kCasErrWrongArgumentType);
  }
  if (i->opcode != kOpInteger || (j != nullptr && j->opcode != kOpInteger)) {
    if (CasInSeriesContext()) {
      CasFreeTree(object);
      return node;
    }
    return ElementFailure(node, object, kCasErrDomain);
  }
  const int32_t row = IndexValue(i);
  const int32_t column = j != nullptr ? IndexValue(j) : 1;
  if (row < 1 || column < 1) return ElementFailure(node, object, kCasErrDomain);

  CasNode* result = nullptr;
  if (count == 2 && chain) {
    int32_t wanted = row;
    CasNode* leaf = ChainLeaf(object, &wanted, 0);
    if (leaf != nullptr) result = CasCopyTree(leaf);
  } else if (count == 2) {
    if (row <= object->count) result = CasCopyTree(ArgumentAt(object, row - 1));
  } else {
    CasNode* firstRow = object->count > 0 ? CasFirstArg(object) : nullptr;
    if (row <= object->count && firstRow != nullptr && column <= firstRow->count) {
      CasNode* line = ArgumentAt(object, row - 1);
      CasNode* element = ArgumentAt(line, column - 1);
      if (count == 3) {
        if (element != nullptr) result = CasCopyTree(element);
      } else {
        // The matrix with element (row, column) replaced; a literal matrix
        // has no variable to take the result back.
        if (literal) return ElementFailure(node, object, kCasErrWrongArgumentType);
        if (element != nullptr) {
          CasRef* slot = CasArgumentSlot(line, static_cast<uint32_t>(column - 1));
          CasFreeTree(CasNodeAt(*slot));
          *slot = CasRefOf(CasCopyTree(ArgumentAt(node, 3)));
          CasFreeTree(node);
          return object;
        }
      }
    }
  }
  if (result == nullptr) return ElementFailure(node, object, kCasErrDomain);
  CasFreeTree(object);
  CasFreeTree(node);
  return result;
}
