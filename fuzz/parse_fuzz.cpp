// Fuzz target of the expression parser: any bytes, taken as token text and
// parsed in the three parse modes, must give a tree (printable in the debug
// form), a syntax error with a position inside the text, or a raised code,
// and must leave no trap level or open bracket behind. The tests drive it
// with random and mutated inputs on a running kernel; built with
// -DQV_PARSE_FUZZ_MAIN it is a libFuzzer target that starts the kernel itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "algebra/core/variables/bound_names.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/parse_state.h"
#include "algebra/core/input/parser.h"
#include "algebra/core/output/tree_debug_text.h"

int FuzzParseText(const uint8_t* data, size_t size) {
  // The text ends at the first NUL of the input, or at its end.
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();
  for (uint32_t mode = 0; mode < 3; ++mode) {
    CasHeapReset();
    CasResetBoundNames();
    uint32_t position = 0;
    uint16_t error = 0;
    CasNode* tree = nullptr;
    const int raised = CasGuard([&] {
      CasSetParseMode(mode);
      tree = CasParseText(text.c_str(), &position, &error);
      if (tree != nullptr) CasTreeDebugText(tree);
    });
    CasSetParseMode(0);
    if (CasTrapDepth() != 0 || CasLexOpenBrackets() != 0) __builtin_trap();
    if (raised == 0 && (tree == nullptr) != (error != 0)) __builtin_trap();
    if (raised == 0 && error != 0 && (error != 2 || position > text.size())) __builtin_trap();
  }
  return 0;
}

#ifdef QV_PARSE_FUZZ_MAIN
#include "algebra/core/runtime/heap.h"
#include "platform/host_arena.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    if (platform::HostAllocAlgebraArena() == nullptr) return false;
    AlgebraHeap();
    return true;
  }();
  return started ? FuzzParseText(data, size) : 0;
}
#endif
