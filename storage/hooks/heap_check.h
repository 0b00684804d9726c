// Whether a block of a given size can be had from the heap, asked before a
// reader allocates a block whose size comes from the data.
//
// The framework's CheckHeapAvailable (size, showError, argument) may show an
// error; it installs itself with SetCheckHeapAvailableHook when the program
// starts. Until then, and in tests that install nothing, any size below 2^31
// can be asked for.
#pragma once

#include <cstdint>

using CheckHeapAvailableFn = bool (*)(uint64_t size, int showError, int argument);

inline CheckHeapAvailableFn& CheckHeapAvailableHook() {
  static CheckHeapAvailableFn hook = nullptr;
  return hook;
}

// Installs the check (nullptr restores the default).
inline void SetCheckHeapAvailableHook(CheckHeapAvailableFn hook) { CheckHeapAvailableHook() = hook; }

inline bool CheckHeapAvailable(uint64_t size, int showError = 0, int argument = 0) {
  if (CheckHeapAvailableHook() != nullptr) return CheckHeapAvailableHook()(size, showError, argument);
  return size < 0x80000000ull;
}
