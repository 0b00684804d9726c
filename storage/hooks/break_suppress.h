// Switching the calculator's Break-key check off for a stretch of work.
//
// The switch itself is the system shell's (SwapBreakCheckSuppressed); the
// shell installs it with SetSwapBreakCheckSuppressedHook. Until then a flag
// kept here stands for it. BreakSuppressScope lives here, below its users
// (storage's conversions and the algebra kernel), rather than in the
// framework.
#pragma once

#include <cstdint>

using SwapBreakCheckSuppressedFn = uint8_t (*)(uint8_t state);

inline SwapBreakCheckSuppressedFn& SwapBreakCheckSuppressedHook() {
  static SwapBreakCheckSuppressedFn hook = nullptr;
  return hook;
}

inline void SetSwapBreakCheckSuppressedHook(SwapBreakCheckSuppressedFn hook) { SwapBreakCheckSuppressedHook() = hook; }

// Sets the switch (nonzero: the Break key is not checked); answers the
// previous state.
inline uint8_t SwapBreakCheckSuppressed(uint8_t state) {
  if (SwapBreakCheckSuppressedHook() != nullptr) return SwapBreakCheckSuppressedHook()(state);
  static uint8_t suppressed = 0;
  const uint8_t previous = suppressed;
  suppressed = state;
  return previous;
}

inline uint8_t IsBreakCheckSuppressed() {
  const uint8_t state = SwapBreakCheckSuppressed(0);
  SwapBreakCheckSuppressed(state);
  return state;
}

// Switches the Break-key check off (or to the given state) for its lifetime
// and restores the previous state afterwards.
class BreakSuppressScope {
 public:
  explicit BreakSuppressScope(uint8_t state = 1) : saved_(SwapBreakCheckSuppressed(state)) {}
  ~BreakSuppressScope() { SwapBreakCheckSuppressed(saved_); }
  BreakSuppressScope(const BreakSuppressScope&) = delete;
  BreakSuppressScope& operator=(const BreakSuppressScope&) = delete;
  uint8_t Saved() const { return saved_; }

 private:
  uint8_t saved_;
};
