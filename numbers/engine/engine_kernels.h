// The digit loops and helpers that the built-in engine's logarithm,
// exponential, power, trigonometric and hyperbolic routines are built from:
// pseudo-division and pseudo-multiplication (each quotient digit counts how
// often a step value fits, each multiplier digit says how often a step is
// applied), their variants against a table of constants, and helpers that
// call other slots through the dispatch functions on the engine's scratch
// numbers.
//
// The loops run on a BcdKernelState: two accumulators, the digit word, the
// digit position k and the step counter. The Eng... forms below run them on
// the engine's registers (AccX, AccY, DigitWord, DigitCount, LoopCount); the
// slot routines run them on a local state, which gives the same digits and
// leaves the registers alone.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_digits.h"

// Up to 31 packed-BCD positions in 128 bits: the engine's positions 0..23
// where a BcdDigits value has them, and seven more above position 0, so a
// remainder with up to eight integer digits keeps all of them. The top
// nibble stays 0 and catches the carry of an addition.
using BcdWide = unsigned __int128;

inline constexpr BcdWide kBcdWideMask = ~static_cast<BcdWide>(0) >> 4;
inline constexpr BcdWide kBcdWideSixes = kBcdWideMask / 15 * 6;
inline constexpr BcdWide kBcdWideNines = kBcdWideMask / 15 * 9;
// One bit at the bottom of every position above the lowest, up to the top
// nibble (bit 124: the carry out of the 31st position).
inline constexpr BcdWide kBcdWideCarries =
    (kBcdWideMask / 15 + (static_cast<BcdWide>(1) << 124)) & ~static_cast<BcdWide>(1);

// a + b over 31 positions (the sum below 10^31).
inline BcdWide BcdWideAdd(BcdWide a, BcdWide b) {
  BcdWide t1 = a + kBcdWideSixes;
  BcdWide t2 = t1 + b;
  BcdWide t5 = ~(t2 ^ t1 ^ b) & kBcdWideCarries;
  return (t2 - ((t5 >> 2) | (t5 >> 3))) & kBcdWideMask;
}
// a - b modulo 10^31.
inline BcdWide BcdWideSub(BcdWide a, BcdWide b) {
  return BcdWideAdd(a, BcdWideAdd(kBcdWideNines - b, 1));
}
// Moved n positions away from position 0; a count outside 0..23 clears it
// (the accumulators' shift rule). Shifted as two 64-bit halves: the same
// value as v >> 4n, but the sanitized build's shift check takes 64-bit
// operands by value, where a 128-bit operand goes through a stack slot of
// its own on every call.
inline BcdWide BcdWideShiftRight(BcdWide v, int n) {
  if (n < 0 || n > 23) return 0;
  const unsigned s = 4u * static_cast<unsigned>(n);
  if (s == 0) return v;
  uint64_t lo = static_cast<uint64_t>(v);
  uint64_t hi = static_cast<uint64_t>(v >> 64);
  if (s < 64) {
    lo = (lo >> s) | (hi << (64 - s));
    hi >>= s;
  } else {
    lo = hi >> (s - 64);
    hi = 0;
  }
  return (static_cast<BcdWide>(hi) << 64) | lo;
}

// One of the 30 twelve-byte entries of a table of constants, as its three
// digit words.
using BcdTableEntry = uint32_t[3];
inline BcdWide BcdTableValue(const BcdTableEntry* table, int i) {
  return BcdFromDigitWords(table[i][0], table[i][1], table[i][2]);
}

// The state of a digit loop. keep is the mask of the positions x keeps when
// it moves toward position 0: the 24 positions of the registers, or all 31.
struct BcdKernelState {
  BcdWide x;            // AccX
  BcdWide y;            // AccY
  uint32_t digit_word;  // DigitWord
  int32_t k;            // DigitCount: the digit position
  int32_t loop;         // LoopCount: steps left
  BcdWide keep;
};

// While y <= x: x -= y, y += (x before the step) moved right 2k positions,
// digit_word += 1; then x moves left one position and k += 1; stops when
// loop is below 1, else loop -= 1, digit_word moves left a digit and the next
// digit starts.
void BcdKernelPseudoDivide(BcdKernelState* s);
// The same with y += y moved right k positions: each step multiplies the
// step value by 1 + 10^-k.
void BcdKernelPseudoDivideStep(BcdKernelState* s);
// digits quotient digits against the table from entry *index on: while the
// entry (entry 23 for every index above) is <= x, x -= entry and
// digit_word += 1; then x moves left one position and *index += 1.
void BcdKernelTableDivide(BcdKernelState* s, const BcdTableEntry* table, int* index, int digits);
// The same, one subtraction at a time (what BcdKernelTableDivide computes
// with a division per digit whenever x holds decimal digits).
void BcdKernelTableDivideBySteps(BcdKernelState* s, const BcdTableEntry* table, int* index, int digits);
// While loop >= 1: x moves right one position; the low digit d of
// digit_word says how often the step runs (x += y, y -= x before the step
// moved right 2k); k -= 1, loop -= 1, digit_word moves right a digit.
void BcdKernelPseudoMultiply(BcdKernelState* s);
// The same with the subtraction as the sum of the nines' complement (what
// BcdKernelPseudoMultiply computes with one subtraction whenever x and y
// hold decimal digits).
void BcdKernelPseudoMultiplyBySteps(BcdKernelState* s);
// The same with the step x += y, y += y moved right k positions.
void BcdKernelTableMultiply(BcdKernelState* s);
// While loop >= 1: x moves right one position and adds the entry d times
// (d the low digit of digit_word); *index -= 1 (the entry stays 23 while the
// index is above); loop -= 1, digit_word moves right a digit.
void BcdKernelTableAccumulate(BcdKernelState* s, const BcdTableEntry* table, int* index);

// The same loops on the engine's registers (AccX, AccY, DigitWord,
// DigitCount as k, LoopCount), 24 positions.
void EngPseudoDivide();
void EngPseudoDivideStep();
// DigitCount is the number of digits here; it ends at 0.
void EngTableDivide(const BcdTableEntry* table, int* index);
void EngPseudoMultiply();
void EngTableMultiply();
void EngTableAccumulate(const BcdTableEntry* table, int* index);
// EngPseudoMultiply with the digits of x as multiplier: word 2 (8 digits),
// word 1 (8), then word 0 (7 digits, positions 7 to 1).
void EngPseudoMultiplyAll(const BcdWorkNumber* x);

// ---- Helpers on numbers, through the dispatch functions -----------------

// x's exponent word gains ExponentStep (at most three BCD digits, plus
// 0x5000 for a negative step); a negative step then makes x 1 / (x without
// the flag), with ScratchA holding the divisor.
void EngScaleByStep(BcdWorkNumber* x);
// x := e^x (the Exp dispatch); unless that is zero or a special value,
// ScratchB := x and ScratchA := 1 / ScratchB = e^-x.
void EngReciprocalExp(BcdWorkNumber* x);
// Adds the negative flag 0x5000 to x's exponent word, or to ScratchA's when
// flag is 0.
void EngSetResultSign(BcdWorkNumber* x, uint32_t flag);
// ScratchA := x * x, ScratchB := x.
void EngSquareArgument(const BcdWorkNumber* x);
// ScratchB := ScratchB * ScratchA; ScratchC := ScratchC * ScratchB;
// ScratchC := ScratchC / ScratchD; x := x + ScratchC: the next odd-power
// term of a series with ScratchA = x^2 and the coefficient ScratchC/ScratchD.
void EngSeriesStep(BcdWorkNumber* x);
