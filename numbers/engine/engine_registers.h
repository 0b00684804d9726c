// The built-in engine's working registers and the primitives on its two
// 24-digit accumulators.
//
// One process-wide record holds the accumulators, the digit word and counts
// of the digit loops, the multiples of the current multiplicand or divisor
// and the composite routines' scratch numbers. The engine is therefore not
// re-entrant; it runs on the calculator's single UI thread only.
//
// The slot routines themselves compute on local 128-bit digit values (see
// engine_digits.h) and leave the registers as they found them; these
// primitives are the register-level building blocks that the digit-serial
// routines of the elementary functions use, with the exact truncation points
// the slot routines reproduce.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct BcdEngineRegisters {
  uint32_t AccX[3];  // high word (positions 0..7), middle, low
  uint32_t AccY[3];
  uint32_t DigitWord;   // eight packed-BCD digits being collected or consumed
  int32_t DigitCount;   // shift distance, digit position of the digit loops
  int32_t LoopCount;    // steps left in a digit loop
  uint32_t Carry;       // carry or borrow of the last EngChunkAddSub
  uint8_t Twice[12];    // twice the multiplicand or divisor, digit words MSB first
  uint8_t Thrice[12];   // three times it
  BcdWorkNumber ScratchA, ScratchB, ScratchC, ScratchD;
  uint8_t CountDown[12];  // a 24-digit step counter kept across nested slot calls
  uint16_t ExponentStep;
};

// The one instance, zero at start and never reset.
BcdEngineRegisters& BcdRegisters();

// One 8-digit step: mode bit 0 adds (1) or subtracts (0), bit 1 takes Carry
// in, bit 2 takes a 1 in (bit 2 before bit 1). Updates Carry.
uint32_t EngChunkAddSub(uint32_t a, uint32_t b, uint32_t mode);

void EngAddYToX();    // AccX := AccX + AccY, Carry = carry out of position 0
void EngAddXToY();    // AccY := AccY + AccX
void EngSubYFromX();  // AccX := AccX - AccY, Carry = borrow out
void EngSubXFromY();  // AccY := AccY - AccX
bool EngCompareYX();  // AccY <= AccX as unsigned 24-digit integers
void EngMakeMultiples();  // Twice := 2 AccX, Thrice := 3 AccX (AccY := old AccX, AccX := 3 AccX)
void EngShiftLeft1();     // AccX x 10
void EngShiftRight1();    // AccX / 10, position 23 lost
void EngShiftLeft();      // AccX moved DigitCount positions toward position 0
void EngShiftRight();     // AccX moved DigitCount positions away from position 0
void EngLoadX(const uint8_t* words);  // AccX := three digit words at words (MSB first)
void EngLoadY(const uint8_t* words);  // AccY := three digit words at words
void EngStoreX(uint8_t* words);
void EngStoreY(uint8_t* words);

// Digit loops. EngMultiplyDigits adds the multiples of the multiplicand
// (Twice and Thrice already made) for the digits of DigitWord, lowest first,
// shifting AccX right one position before each; DigitCount counts down the
// positions stepped. EngDivideDigits collects DigitCount quotient digits of
// AccX divided by divisor into DigitWord (Twice and Thrice made from it).
void EngMultiplyDigits(const uint8_t* multiplicand);
void EngDivideDigits(const uint8_t* divisor);
