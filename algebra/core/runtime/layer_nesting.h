// The nesting bound of the mutually recursive layer of the kernel: factor,
// simplify and solve call one another, and each entry into one of them holds
// a CasLayerNesting for its duration. Entering a level past
// kCasMaxLayerNesting raises error 4 ("Insufficient Memory") instead of
// recursing on.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasMaxLayerNesting = 32;

// Levels open now.
uint32_t CasLayerNestingDepth();

class CasLayerNesting {
 public:
  CasLayerNesting();  // raises 4 when kCasMaxLayerNesting levels are open
  ~CasLayerNesting();
  CasLayerNesting(const CasLayerNesting&) = delete;
  CasLayerNesting& operator=(const CasLayerNesting&) = delete;
};
