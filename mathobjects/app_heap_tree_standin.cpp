// Stands in for the application-heap copies of the guarded entry,
// CasPrintTreeGuarded and FreeExprTreeWith (see the header).
#include "mathobjects/app_heap_tree_standin.h"

#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/output_buffer.h"

// The entry works on a local, NUL-terminated copy, so the caller's text stays as it was. *value is
// written on failure too, with whatever position then holds.
int16_t MathParseEntryText(const char* text, CasNode** tree, uint32_t* value, uint8_t parseFlag) {
  std::string copy(text);
  std::vector<char> work(copy.begin(), copy.end());
  work.push_back('\0');
  *tree = nullptr;
  uint32_t position = 0;
  const int16_t code = CasProcessEntryText(work.data(), tree, nullptr, kCasEntryDisplay, &position, parseFlag);
  *value = position;
  return code;
}

std::string MathPrintTreeGuarded(CasNode* tree, uint16_t* error) {
  std::string text;
  *error = 0;
  // The text is copied out of the kernel's output buffer inside the guard, so the returned string
  // does not depend on that buffer.
  const int code = CasGuard([&] {
    CasNode* shown = CasPrepareForPrint(tree);
    char* start = CasOutputBuffer();
    char* end = CasPrint(shown, start);
    text.assign(start, end);
  });
  // On an error the message replaces anything already printed.
  if (code != 0) {
    char message[256];
    CasErrorTextBounded(message, sizeof message, code);
    text = message;
    *error = static_cast<uint16_t>(code);
  }
  return text;
}

void MathFreeParsedTree(CasNode* /*tree*/) {}
