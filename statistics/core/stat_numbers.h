// Small helpers the engine's kernels share for writing decimal arithmetic
// readably: constants from text, comparisons on copies, and the codes the
// engine returns (the calculator's own error codes).
#pragma once

#include <cstdint>
#include <string_view>

#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "platform/break_poll.h"

enum StatCode : uint16_t {
  kStatOk = 0,
  kStatBreak = 1,
  kStatMemory = 4,
  kStatIncorrectArgument = 8,
  kStatInvalidDimension = 9,
  kStatOverflow = 15,
  kStatDomain = 16,
  kStatNoSolution = 18,
  kStatCalculation = 53,
};

// kStatBreak when the user pressed Break, else kStatOk: what a long
// computation of the engine returns between its steps.
inline uint16_t StatPollBreak() { return platform::PollCalculationBreak() != 0 ? kStatBreak : kStatOk; }

// A decimal constant (at most 15 significant digits, held exactly).
OBCD StatDecimal(std::string_view text);
OBCD StatDigit(uint16_t n);

// BcdCompare on a copy of a: 1 equal, 2 less, 4 greater, 240 no comparison.
uint16_t StatCompare(const OBCD& a, const OBCD& b);
inline bool StatLess(const OBCD& a, const OBCD& b) { return StatCompare(a, b) == 2; }
inline bool StatGreater(const OBCD& a, const OBCD& b) { return StatCompare(a, b) == 4; }
inline bool StatEqual(const OBCD& a, const OBCD& b) { return StatCompare(a, b) == 1; }
inline bool StatIsError(const OBCD& x) { return BcdClassify(&x) == kBcdClassError; }
inline bool StatIsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

// Convention 2 of argument admission: 0 for a finite value, an error
// value's own code, else 8.
uint16_t StatAdmit(const OBCD& x);

// |x| (a copy).
OBCD StatAbsOf(OBCD x);

// Arithmetic on copies, for formulas written as they read (each one
// operation of the decimal layer with its 15-digit rounding).
inline OBCD StatSum(OBCD a, const OBCD& b) {
  BcdAdd(&a, &b);
  return a;
}
inline OBCD StatDifference(OBCD a, const OBCD& b) {
  BcdSubtract(&a, &b);
  return a;
}
inline OBCD StatProduct(OBCD a, const OBCD& b) {
  BcdMultiply(&a, &b);
  return a;
}
inline OBCD StatQuotient(OBCD a, const OBCD& b) {
  BcdDivide(&a, &b);
  return a;
}
// Functions of one value on a copy.
inline OBCD StatSqrtOf(OBCD x) {
  BcdSqrt(&x);
  return x;
}
inline OBCD StatSquareOf(OBCD x) {
  BcdSquare(&x);
  return x;
}
inline OBCD StatNegated(OBCD x) {
  BcdNegate(&x);
  return x;
}
inline OBCD StatExpOf(OBCD x) {
  BcdExp(&x);
  return x;
}
// sum = sum + term.
inline void StatAddTo(OBCD* sum, const OBCD& term) { BcdAdd(sum, &term); }
