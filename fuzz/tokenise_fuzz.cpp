// Fuzz target of the tokeniser: any input, as an expression and as program
// text, must give a token string or an error code without reading or writing
// outside the buffers (the token buffer is exactly 30,720 bytes, so the
// sanitizers see any overrun). Built into the tests, which drive it with
// random and mutated inputs; with clang it links to libFuzzer as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/structure_pass.h"
#include "algebra/core/input/tokeniser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The text ends at the first NUL of the input, or at its end.
  std::vector<char> text(data, data + size);
  text.push_back(0);
  std::vector<uint8_t> tokens(kTextTokenLimit);
  std::vector<char> display(kTextTokenLimit);

  uint32_t length = 0, position = 0;
  if (TokeniseText(text.data(), tokens.data(), &length, &position) == 0) {
    if (length >= kTextTokenLimit || tokens[length] != 0) __builtin_trap();
    uint32_t shown = 0;
    DetokeniseText(tokens.data(), display.data(), &shown);
  }

  // The same bytes as program text, statement by statement.
  std::vector<char> program(text.begin(), text.end() - 1);
  program.push_back(static_cast<char>(0xFF));
  program.push_back(0);
  std::vector<char> rewritten(program.size() + 8, 0);
  std::memcpy(rewritten.data(), program.data(), program.size());
  RewriteAssignments(rewritten.data(), static_cast<uint32_t>(rewritten.size()));
  auto st = std::make_unique<StructureState>();
  StructInit(st.get());
  const char* at = rewritten.data();
  uint8_t atEnd = 0;
  for (int statements = 0; !atEnd && statements < 100000; ++statements) {
    uint32_t outLength = 0;
    const char* before = at;
    if (TokeniseDriver(&at, tokens.data(), &outLength, &position, 1, &atEnd, st.get()) != 0) break;
    if (at <= before || at > rewritten.data() + rewritten.size()) __builtin_trap();
  }
  if (!StructIsOpen(st.get())) SortLabels(st.get());
  return 0;
}
