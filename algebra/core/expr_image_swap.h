// Byte-order conversion of a stored expression image.
//
// Stand-in: the algebra core's ExprImageSwap, which converts a stored
// expression image in place between big-endian (direction 1 reads big-endian
// and leaves native) and native order (direction 0). Until the kernel is
// built, the hook is empty and images are left as they are; the kernel
// installs the real conversion through SetExprImageSwapHook.
#pragma once

#include <cstdint>

using ExprImageSwapFn = int (*)(uint8_t* image, uint32_t size, int direction);

inline ExprImageSwapFn& ExprImageSwapHook() {
  static ExprImageSwapFn hook = nullptr;
  return hook;
}

inline void SetExprImageSwapHook(ExprImageSwapFn hook) { ExprImageSwapHook() = hook; }

// Returns 0 or an error code; the image's size bounds what the conversion
// may touch.
inline int ExprImageSwap(uint8_t* image, uint32_t size, int direction) {
  return ExprImageSwapHook() != nullptr ? ExprImageSwapHook()(image, size, direction) : 0;
}
