/*
 * Builds and queries nodes that carry result codes as integer leaves. Both queries read a code
 * through one helper, which gives 0 for anything but an integer.
 */
#include "algebra/core/result_word.h"

#include "algebra/core/expression_node.h"
#include "algebra/numbers/bigint.h"

CasNode* CasNewResultWord(uint16_t code) {
  CasNode* word = CasNewLeaf(kOpResultWord, CasRefOf(CasNewIntegerFromInt32(code)));
  word->flags = kCasFinal;
  return word;
}

namespace {
uint16_t CodeOf(const CasNode* n) {
  return n != nullptr && n->opcode == kOpInteger ? static_cast<uint16_t>(BigIntToInt32(CasIntegerValue(n))) : 0;
}
}  // namespace

uint16_t CasResultWordCode(const CasNode* node) {
  if (node == nullptr || node->opcode != kOpResultWord || node->count == 0) return 0;
  return CodeOf(CasFirstArg(node));
}

int CasResultWordHasCode(const CasNode* node, uint16_t code) {
  if (node == nullptr || node->opcode != kOpResultWord || node->count == 0) return 0;
  if (CodeOf(CasFirstArg(node)) == code) return 1;
  // The first argument is read apart from the cells that hold the others, so both places must be
  // searched.
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (CodeOf(CasCellItem(c)) == code) return 1;
  return 0;
}
