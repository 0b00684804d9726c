// One numeric solve of the Numeric Solver: the equation text split into
// its sides with the variable bound, then the statistics engine's bounded
// solver (mode 0) from the start value between the bounds. Shared by the
// window's Execute and `qvprobe statapp numsolve`.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

struct NumSolveOutcome {
  // True when the sides were prepared and the solver ran (code is then its
  // result: 0 converged, 29 not converged, 27 no solution, other errors).
  bool solved = false;
  uint16_t code = 0;
  OBCD x{};
  OBCD left{};
  OBCD right{};
};

// The equation (calculator text as typed) solved for name in the angle unit
// and complex mode given; a text that does not tokenise gives code 2, a
// failed preparation its code (solved false in both). Runs in the busy
// state.
NumSolveOutcome RunNumericSolve(const std::string& equation, const char* name, const OBCD& lower, const OBCD& upper,
                                const OBCD& start, const OBCD& convergence, uint8_t angleUnit, uint8_t complexMode);
