// The storage layer's hook for converting a stored expression image in
// place between the handheld's byte order (direction 1 reads it and leaves
// the program's order) and the program's order (direction 0). The algebra
// kernel installs its conversion (ExprImageSwapSized, expr_image.h, which
// needs no heap) when the program starts; a program without the kernel
// leaves the hook empty and images as they are.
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
