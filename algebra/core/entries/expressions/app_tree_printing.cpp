/*
 * Prints an application tree by way of the kernel: the tree is copied to the algebra heap, printed
 * into the shared output buffer and moved into a std::string, which outlives the trap. Only then
 * is the caller's allocator asked for the block, so result and error text leave by the same path.
 */
#include "algebra/core/entries/expressions/app_tree_printing.h"

#include <cstring>
#include <string>

#include "algebra/core/output/error_text.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"

namespace {

// The size counts the NUL, so an empty text still gets a one-byte block.
char* CopyInto(const std::string& text, void* (*allocate)(uint32_t)) {
  auto* block = static_cast<char*>(allocate(static_cast<uint32_t>(text.size() + 1)));
  if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

}  // namespace

char* CasPrintTreeGuarded(const CasAppNode* tree, void* (*allocate)(uint32_t), uint32_t mode, uint16_t* outError) {
  std::string text;
  *outError = 0;
  const int code = CasGuard([&] {
    CasNode* copy = CasTreeFromAppHeap(tree);
    CasNode* shown = mode == 1 ? CasPrepareForPrint(copy) : copy;
    char* start = CasOutputBuffer();
    char* end = CasPrint(shown, start);
    // Raising here sends a text that reaches the end of the buffer to the error branch, before
    // anything is assigned to text.
    if (end - start >= static_cast<long>(kCasOutputBufferSize) - 1) CasRaiseError(kCasErrInsufficientMemory);
    text.assign(start, end);
    CasFreeTree(shown);
  });
  if (code != 0) {
    char message[256];
    CasErrorTextBounded(message, sizeof message, code);
    text = message;
    *outError = static_cast<uint16_t>(code);
  }
  return CopyInto(text, allocate);
}
