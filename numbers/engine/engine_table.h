// The 67-slot routine table through which every number computation runs,
// the engine modes, and one dispatch function per slot that the system calls.
//
// Mode 1 (default): the built-in decimal engine's table.
// Mode 2: a table filled by an external library loaded at run time.
// Mode 0: no table; every dispatch function computes on host doubles.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"



// Every routine returns a 32-bit value; it matters only where a slot has a result.
struct BcdEngineTable {
  // Slots 0 and 1 convert between the stored record, whose exponent word sits in bytes 10 and 11,
  // and the wider work number, whose word sits in bytes 12 and 13.
  uint32_t (*Unpack)(const OBCD* x, BcdWorkNumber* w);                 // 0
  uint32_t (*Pack)(const BcdWorkNumber* w, OBCD* x);                   // 1
  uint32_t (*Normalize)(OBCD* x);                          // 2
  // The result is the code itself; in mode 0 it is 0 for a record that holds no error.
  uint32_t (*ErrorCode)(const OBCD* x);                    // 3
  uint32_t (*ErrorCodeWork)(const BcdWorkNumber* w);                   // 4
  uint32_t (*Classify)(const OBCD* x);                     // 5
  uint32_t (*ClassifyWork)(const BcdWorkNumber* w);                    // 6
  uint32_t (*Add)(BcdWorkNumber* a, const BcdWorkNumber* b);                       // 7
  // Unlike in slot 7, b is not const, so a caller should not count on b keeping its value in every
  // mode.
  uint32_t (*Subtract)(BcdWorkNumber* a, BcdWorkNumber* b);                        // 8
  uint32_t (*Multiply)(BcdWorkNumber* a, const BcdWorkNumber* b);                  // 9
  uint32_t (*Divide)(BcdWorkNumber* a, const BcdWorkNumber* b);                    // 10
  uint32_t (*Sqrt)(BcdWorkNumber* x);                                  // 11
  uint32_t (*AbsExponentWord)(uint16_t* word);             // 12
  uint32_t (*Signum)(OBCD* x);                             // 13
  uint32_t (*IntPart)(BcdWorkNumber* x);                               // 14
  uint32_t (*FracPart)(BcdWorkNumber* x);                              // 15
  // The operands are const, yet mode 0 marks a as undefined when both are infinities of one sign.
  // Pass a writable record, never a shared constant.
  uint32_t (*Compare)(const OBCD* a, const OBCD* b);       // 16
  uint32_t (*Sign)(const OBCD* x);                         // 17
  uint32_t (*SignWork)(const BcdWorkNumber* w);                        // 18
  uint32_t (*CompareEqual)(const OBCD* a, const OBCD* b);  // 19
  uint32_t (*TestZero)(const OBCD* x);                     // 20
  // The answer is not a C boolean: mode 0 returns 1 for a finite zero and 2 otherwise, so both
  // answers are nonzero and the caller must compare with 1.
  uint32_t (*IsFiniteZero)(const OBCD* x);                 // 21
  uint32_t (*NegateExponentWord)(uint16_t* word);          // 22
  uint32_t (*Intg)(BcdWorkNumber* x);                                  // 23
  uint32_t (*RoundToInteger)(BcdWorkNumber* x);                        // 24
  // In mode 0, n is one more than the number of digits kept: n = 4 turns 123.456 into 123. The
  // built-in trigonometry likewise passes 13 to get 12 significant digits.
  uint32_t (*RoundSignificant)(BcdWorkNumber* x, uint16_t n);          // 25
  uint32_t (*RoundDecimals)(BcdWorkNumber* x, uint16_t n);             // 26
  uint32_t (*RoundWork)(BcdWorkNumber* x);                             // 27
  // The result must be cast to int16_t before use, because a negative exponent arrives
  // sign-extended: word 0x0998 stands for 998 - 1000 = -2 and mode 0 returns 0xFFFFFFFE.
  uint32_t (*ExponentValue)(const uint16_t* word);         // 28 (result: i16)
  uint32_t (*ExponentToNumber)(OBCD* x);                   // 29
  // In mode 0 a scaling that leaves the double range returns 28 and also turns x into an error
  // record with that code; 0 means success.
  uint32_t (*ScalePow10)(OBCD* x, int16_t n);              // 30
  uint32_t (*ScalePow10Work)(BcdWorkNumber* x, int16_t n);             // 31
  uint32_t (*FromInt16)(int16_t n, OBCD* x);               // 32
  uint32_t (*ToInt16)(const OBCD* x, int16_t* out);        // 33
  uint32_t (*FromInt32)(int32_t n, OBCD* x);               // 34
  uint32_t (*ToInt32)(const OBCD* x, int32_t* out);        // 35
  uint32_t (*FallingFactorial)(BcdWorkNumber* x, BcdWorkNumber* y);                // 36
  uint32_t (*Binomial)(BcdWorkNumber* x, BcdWorkNumber* y);                        // 37
  uint32_t (*Log10)(BcdWorkNumber* x);                                 // 38
  uint32_t (*Ln)(BcdWorkNumber* x);                                    // 39
  uint32_t (*Log10OnePlus)(BcdWorkNumber* x);                          // 40
  uint32_t (*LnOnePlus)(BcdWorkNumber* x);                             // 41
  uint32_t (*Pow10)(BcdWorkNumber* x);                                 // 42
  uint32_t (*Pow10MinusOne)(BcdWorkNumber* x);                         // 43
  uint32_t (*Exp)(BcdWorkNumber* x);                                   // 44
  uint32_t (*Power)(BcdWorkNumber* x, const BcdWorkNumber* y);                     // 45
  uint32_t (*Root)(BcdWorkNumber* x, const BcdWorkNumber* y);                      // 46
  // The unit code applies to the argument. In mode 0 a code that is neither degrees nor radians is
  // taken as grads.
  uint32_t (*Sin)(BcdWorkNumber* x, uint16_t unit);                    // 47
  uint32_t (*Cos)(BcdWorkNumber* x, uint16_t unit);                    // 48
  uint32_t (*Tan)(BcdWorkNumber* x, uint16_t unit);                    // 49
  // The inverse functions take no unit. Mode 0 answers in grads, so the arcsine of 1 is about 100
  // and a caller wanting another unit has to convert.
  uint32_t (*Asin)(BcdWorkNumber* x);                                  // 50
  uint32_t (*Acos)(BcdWorkNumber* x);                                  // 51
  uint32_t (*Atan)(BcdWorkNumber* x);                                  // 52
  uint32_t (*Sinh)(BcdWorkNumber* x);                                  // 53
  uint32_t (*Cosh)(BcdWorkNumber* x);                                  // 54
  uint32_t (*Tanh)(BcdWorkNumber* x);                                  // 55
  uint32_t (*Asinh)(BcdWorkNumber* x);                                 // 56
  uint32_t (*Acosh)(BcdWorkNumber* x);                                 // 57
  uint32_t (*Atanh)(BcdWorkNumber* x);                                 // 58
  // The built-in routines for slots 59 to 62 are three-term series, usable for tiny arguments
  // only; mode 0 puts the functions of slots 53, 55, 56 and 58 here.
  uint32_t (*SinhAlt)(BcdWorkNumber* x);                               // 59
  uint32_t (*TanhAlt)(BcdWorkNumber* x);                               // 60
  uint32_t (*AsinhAlt)(BcdWorkNumber* x);                              // 61
  uint32_t (*AtanhAlt)(BcdWorkNumber* x);                              // 62
  uint32_t (*BinToBcd)(uint16_t v);                        // 63
  uint32_t (*BcdToBin)(uint16_t v);                        // 64
  // Slots 65 and 66 are null in the mode 0 table, so they must not be called through it.
  uint32_t (*AddBuiltin)(BcdWorkNumber* a, const BcdWorkNumber* b);                // 65
  uint32_t (*SubtractBuiltin)(BcdWorkNumber* a, BcdWorkNumber* b);                 // 66
};
// A slot number is a position in this struct, so members may not be moved. This check catches a
// changed count but not two members of the same type that trade places.
static_assert(sizeof(BcdEngineTable) == 67 * sizeof(void*));

// The built-in engine's table (numbers/engine/builtin_table.cpp).
const BcdEngineTable* BcdBuiltinTable();
