/*
 * Moves expressions between text and trees: parsing leaves the caller a copy on the application
 * heap, which the print and free functions then take.
 */
#include "mathobjects/interchange/entry_trees.h"

#include <vector>

#include "algebra/core/entries/expressions/app_tree_printing.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/tree/result_word.h"

int16_t MathParseEntryText(const char* text, CasAppNode** tree, uint32_t* value, uint8_t parseFlag) {
  std::string copy(text);
  std::vector<char> work(copy.begin(), copy.end());
  // The entry gets a writable, zero-terminated copy, so the caller's text stays untouched.
  work.push_back('\0');
  *tree = nullptr;
  uint32_t position = 0;
  CasNode* parsed = nullptr;
  const int16_t code = CasProcessEntryText(work.data(), &parsed, CasAppHeapAlloc, kCasEntryDisplay, &position, parseFlag);
  *value = position;
  if (code != 0 || parsed == nullptr) return code;
  *tree = CasTreeToAppHeap(parsed, CasAppHeapAlloc);
  return *tree != nullptr ? 0 : static_cast<int16_t>(kCasErrInsufficientMemory);
}

std::string MathPrintTreeGuarded(const CasAppNode* tree, uint16_t* error) {
  char* block = CasPrintTreeGuarded(tree, CasAppHeapAlloc, 1, error);
  // The text is copied out before the block is released; a null block gives an empty string.
  std::string text = block != nullptr ? block : "";
  if (block != nullptr) CasAppHeapRelease(block);
  return text;
}

void MathFreeParsedTree(CasAppNode* tree) {
  if (tree != nullptr) FreeExprTreeWith(tree, CasAppHeapRelease);
}
