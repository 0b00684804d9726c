/*
 * Turns one line of calculator text into result text, with running and printing as two steps that
 * share a single error code. Printing happens only when the first step answers 0, and a failure in
 * either ends in the same error-text branch.
 */
#include "algebra/core/entries/entry_text.h"

#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/output_buffer.h"

int16_t CasRunEntryToText(const char* calcText, std::string* text) {
  std::string source = calcText != nullptr ? calcText : "";
  std::vector<char> copy(source.begin(), source.end());
  copy.push_back('\0');
  CasNode* tree = nullptr;
  uint32_t errorPos = 0;
  int16_t code = CasProcessEntryText(copy.data(), &tree, nullptr, kCasEntryStatement, &errorPos, 1);
  text->clear();
  if (code == 0) {
    int printCode = CasGuard([&] {
      char* start = CasOutputBuffer();
      CasPrintResultOrError(&tree, start, 1);
      *text = start;
    });
    if (printCode != 0) code = static_cast<int16_t>(printCode);
  }
  if (code != 0) {
    char message[64];
    CasErrorTextBounded(message, sizeof message, code);
    *text = message;
  }
  // Reached on success and failure alike, and only after text holds its own characters, because
  // the tree lives on the heap being reset.
  CasHeapReset();
  return code;
}
