/*
 * Builds, merges and reads the nodes that carry codes through a tree in place of a value. A
 * failing operation frees its operands and answers a new word, while CasFailWith and
 * CasPropagateError also gather the words already among the arguments. Both end in
 * CasAbsorbIntoResultWord, which collects the codes and lets a first error displace the rest. The
 * readers change nothing and answer 0 when they find nothing.
 */
#include "algebra/core/tree/result_word.h"

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

uint16_t CodeOf(const CasNode* n) {
  return n != nullptr && n->opcode == kOpInteger ? static_cast<uint16_t>(BigIntToInt32(CasIntegerValue(n))) : 0;
}

bool IsResultWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }

bool IsSearched(const CasNode* n) { return n->opcode == kOpList || n->opcode == kOpMatrix || CasIsRelation(n); }

// The first error code among a word's codes, or 0.
uint16_t WordErrorCode(const CasNode* word) {
  if (word->count == 0) return 0;
  uint16_t code = CodeOf(CasFirstArg(word));
  if (CasIsErrorCode(code)) return code;
  for (const CasArgCell* c = CasRestCells(word); c != nullptr; c = CasCellNext(c)) {
    code = CodeOf(CasCellItem(c));
    if (CasIsErrorCode(code)) return code;
  }
  return 0;
}

bool WordHolds(const CasNode* word, const CasNode* code) {
  if (word->count == 0) return false;
  if (CasCompareTrees(CasFirstArg(word), code) == 0) return true;
  for (const CasArgCell* c = CasRestCells(word); c != nullptr; c = CasCellNext(c))
    if (CasCompareTrees(CasCellItem(c), code) == 0) return true;
  return false;
}

// Appends the codes of word (only read) that w lacks.
void MergeCodes(CasNode* w, const CasNode* word) {
  if (word->count == 0) return;
  // A copy is appended because word still belongs to a tree the caller will free. w is tested as
  // it grows, so a code standing twice in word is added once.
  auto add = [w](const CasNode* code) {
    if (!WordHolds(w, code)) CasAppendArg(w, CasCopyTree(code));
  };
  add(CasFirstArg(word));
  for (const CasArgCell* c = CasRestCells(word); c != nullptr; c = CasCellNext(c)) add(CasCellItem(c));
}

}  // namespace

CasNode* CasNewResultWord(uint16_t code) {
  CasNode* word = CasNewLeaf(kOpResultWord, CasRefOf(CasNewIntegerFromInt32(code)));
  word->flags = kCasFinal;
  return word;
}

uint16_t CasResultWordCode(const CasNode* node) {
  if (!IsResultWord(node) || node->count == 0) return 0;
  return CodeOf(CasFirstArg(node));
}

int CasResultWordHasCode(const CasNode* node, uint16_t code) {
  if (!IsResultWord(node) || node->count == 0) return 0;
  if (CodeOf(CasFirstArg(node)) == code) return 1;
  for (const CasArgCell* c = CasRestCells(node); c != nullptr; c = CasCellNext(c))
    if (CodeOf(CasCellItem(c)) == code) return 1;
  return 0;
}

CasNode* CasFreeAndResultWord(CasNode* node, uint16_t code) {
  CasFreeTree(node);
  return CasNewResultWord(code);
}

CasNode* CasFreeTwoAndResultWord(CasNode* a, CasNode* b, uint16_t code) {
  CasFreeTree(a);
  return CasFreeAndResultWord(b, code);
}

CasNode* CasFreeThreeAndResultWord(CasNode* a, CasNode* b, CasNode* c, uint16_t code) {
  CasFreeTree(a);
  return CasFreeTwoAndResultWord(b, c, code);
}

CasNode* CasAbsorbIntoResultWord(CasNode* n, CasNode* w) {
  if (CasHasArgs(n) && n != w) {
    if (IsResultWord(CasFirstArg(n))) MergeCodes(w, CasFirstArg(n));
    for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      if (IsResultWord(CasCellItem(c))) MergeCodes(w, CasCellItem(c));
  }
  // The merged words were read from inside n, so it is freed only now. When n is w itself, freeing
  // it would destroy the answer.
  if (n != w) CasFreeTree(n);
  uint16_t error = WordErrorCode(w);
  // A lone code stays as it is. A fixed result in w and an error from n make two codes, and the
  // error alone is answered.
  if (error != 0 && w->count > 1) {
    CasFreeTree(w);
    return CasNewResultWord(error);
  }
  return w;
}

// The new code stands first, so if it is an error it wins over errors among node's arguments;
// otherwise an error found there replaces it.
CasNode* CasFailWith(CasNode* node, uint16_t code) { return CasAbsorbIntoResultWord(node, CasNewResultWord(code)); }

int CasPropagateError(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  if (IsResultWord(n)) return 1;
  if (!CasHasArgs(n)) return 0;
  // The first word found seeds the answer as a copy, because n is freed during the merge.
  const CasNode* first = nullptr;
  if (IsResultWord(CasFirstArg(n))) first = CasFirstArg(n);
  for (const CasArgCell* c = CasRestCells(n); first == nullptr && c != nullptr; c = CasCellNext(c))
    if (IsResultWord(CasCellItem(c))) first = CasCellItem(c);
  if (first == nullptr) return 0;
  *slot = CasAbsorbIntoResultWord(n, CasCopyTree(first));
  return 1;
}

uint16_t CasFirstErrorCode(const CasNode* tree) {
  if (tree == nullptr) return 0;
  if (IsResultWord(tree)) return WordErrorCode(tree);
  if (!IsSearched(tree) || !CasHasArgs(tree)) return 0;
  CasDepthGuard guard;
  if (uint16_t code = CasFirstErrorCode(CasFirstArg(tree))) return code;
  for (const CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
    if (uint16_t code = CasFirstErrorCode(CasCellItem(c))) return code;
  return 0;
}

// Later arguments are not looked at: a list of a number and then an error word answers 0 here,
// while CasFirstErrorCode answers the error.
uint16_t CasLeadingResultCode(const CasNode* tree) {
  while (tree != nullptr && !IsResultWord(tree) && IsSearched(tree) && CasHasArgs(tree)) tree = CasFirstArg(tree);
  return CasResultWordCode(tree);
}
