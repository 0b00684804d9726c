// Fuzz target of the whole typed-entry road: any bytes, taken as calculator
// text up to the first NUL, run through the guarded entry as a statement and
// the printer, must end in an error code or a result that prints as a
// non-empty text, and must leave no trap level behind. The tests drive it with
// seeds and mutations on a running kernel and time every input; built with
// -DQV_TYPED_ENTRY_FUZZ_MAIN it is a libFuzzer target (run it with
// -timeout=1: every typed entry must end within a second).
#include <cstddef>
#include <cstdint>
#include <string>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/output_buffer.h"

int FuzzTypedEntry(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();
  if (text.empty()) return 0;
  std::string printed;
  int16_t code = CasRunEntryToText(text.c_str(), &printed);
  if (CasTrapDepth() != 0) __builtin_trap();
  if (code == 0 && printed.empty()) __builtin_trap();
  return 0;
}

#ifdef QV_TYPED_ENTRY_FUZZ_MAIN
#include "algebra/core/runtime/heap.h"
#include "platform/host_arena.h"
#include "storage/memory/main_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    McsInitArena();
    if (platform::HostAllocAlgebraArena() == nullptr) return false;
    AlgebraHeap();
    return CasOutputOpen() != 0;
  }();
  return started ? FuzzTypedEntry(data, size) : 0;
}
#endif
