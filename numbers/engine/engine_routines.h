// The built-in engine's slot routines, as installed in its routine table
// (builtin_table.cpp). Callers outside the engine use the dispatch functions
// (engine_dispatch.h); these names are for the table and the engine's tests.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Conversions, classification and signs (engine_convert.cpp).
uint32_t BcdBuiltinUnpack(const OBCD* x, BcdWorkNumber* w);        // 0
uint32_t BcdBuiltinPack(const BcdWorkNumber* w, OBCD* x);          // 1
uint32_t BcdBuiltinNormalize(OBCD* x);                             // 2
uint32_t BcdBuiltinErrorCode(const OBCD* x);                       // 3
uint32_t BcdBuiltinErrorCodeWork(const BcdWorkNumber* w);          // 4
uint32_t BcdBuiltinClassify(const OBCD* x);                        // 5
uint32_t BcdBuiltinClassifyWork(const BcdWorkNumber* w);           // 6
uint32_t BcdBuiltinAbsExponentWord(uint16_t* word);                // 12
uint32_t BcdBuiltinSignum(OBCD* x);                                // 13
uint32_t BcdBuiltinCompare(const OBCD* a, const OBCD* b);          // 16
uint32_t BcdBuiltinSign(const OBCD* x);                            // 17
uint32_t BcdBuiltinSignWork(const BcdWorkNumber* w);               // 18
uint32_t BcdBuiltinCompareEqual(const OBCD* a, const OBCD* b);     // 19
uint32_t BcdBuiltinTestZero(const OBCD* x);                        // 20
uint32_t BcdBuiltinIsFiniteZero(const OBCD* x);                    // 21
uint32_t BcdBuiltinNegateExponentWord(uint16_t* word);             // 22
uint32_t BcdBuiltinExponentValue(const uint16_t* word);            // 28 (an i16)
uint32_t BcdBuiltinExponentToNumber(OBCD* x);                      // 29
uint32_t BcdBuiltinFromInt16(int16_t n, OBCD* x);                  // 32
uint32_t BcdBuiltinToInt16(const OBCD* x, int16_t* out);           // 33
uint32_t BcdBuiltinFromInt32(int32_t n, OBCD* x);                  // 34
uint32_t BcdBuiltinToInt32(const OBCD* x, int32_t* out);           // 35

// Addition and subtraction (engine_add.cpp).
uint32_t BcdBuiltinAdd(BcdWorkNumber* a, const BcdWorkNumber* b);              // 7
uint32_t BcdBuiltinSubtract(BcdWorkNumber* a, BcdWorkNumber* b);               // 8
uint32_t BcdBuiltinAddGuarded(BcdWorkNumber* a, const BcdWorkNumber* b);       // 65
uint32_t BcdBuiltinSubtractGuarded(BcdWorkNumber* a, BcdWorkNumber* b);        // 66

// Multiplication, division and square root (engine_multiply.cpp).
uint32_t BcdBuiltinMultiply(BcdWorkNumber* a, const BcdWorkNumber* b);  // 9
uint32_t BcdBuiltinDivide(BcdWorkNumber* a, const BcdWorkNumber* b);    // 10
uint32_t BcdBuiltinSqrt(BcdWorkNumber* x);                              // 11
// The square root's digit loop itself, for every radicand; slot 11 takes a
// normal radicand's digits from the integer root instead, which are the same.
uint32_t BcdBuiltinSqrtByDigits(BcdWorkNumber* x);

// Integer parts, rounding and scaling (engine_rounding.cpp).
uint32_t BcdBuiltinIntPart(BcdWorkNumber* x);                       // 14
uint32_t BcdBuiltinFracPart(BcdWorkNumber* x);                      // 15
uint32_t BcdBuiltinIntg(BcdWorkNumber* x);                          // 23
uint32_t BcdBuiltinRoundToInteger(BcdWorkNumber* x);                // 24
uint32_t BcdBuiltinRoundSignificant(BcdWorkNumber* x, uint16_t n);  // 25
uint32_t BcdBuiltinRoundDecimals(BcdWorkNumber* x, uint16_t n);     // 26
uint32_t BcdBuiltinRoundWork(BcdWorkNumber* x);                     // 27
uint32_t BcdBuiltinScalePow10(OBCD* x, int16_t n);                  // 30
uint32_t BcdBuiltinScalePow10Work(BcdWorkNumber* x, int16_t n);     // 31

// Falling factorial and binomial coefficient (engine_combinatorics.cpp).
uint32_t BcdBuiltinFallingFactorial(BcdWorkNumber* x, BcdWorkNumber* y);  // 36
uint32_t BcdBuiltinBinomial(BcdWorkNumber* x, BcdWorkNumber* y);          // 37

// Logarithms (engine_log.cpp).
uint32_t BcdBuiltinLog10(BcdWorkNumber* x);         // 38
uint32_t BcdBuiltinLn(BcdWorkNumber* x);            // 39
uint32_t BcdBuiltinLog10OnePlus(BcdWorkNumber* x);  // 40
uint32_t BcdBuiltinLnOnePlus(BcdWorkNumber* x);     // 41

// Exponentials and powers (engine_exp.cpp).
uint32_t BcdBuiltinPow10(BcdWorkNumber* x);                             // 42
uint32_t BcdBuiltinPow10MinusOne(BcdWorkNumber* x);                     // 43
uint32_t BcdBuiltinExp(BcdWorkNumber* x);                               // 44
uint32_t BcdBuiltinPower(BcdWorkNumber* x, const BcdWorkNumber* y);     // 45
uint32_t BcdBuiltinRoot(BcdWorkNumber* x, const BcdWorkNumber* y);      // 46

// Trigonometric functions (engine_trig.cpp), angle unit 0 degrees, 1
// radians, 2 grads.
uint32_t BcdBuiltinSin(BcdWorkNumber* x, uint16_t unit);  // 47
uint32_t BcdBuiltinCos(BcdWorkNumber* x, uint16_t unit);  // 48
uint32_t BcdBuiltinTan(BcdWorkNumber* x, uint16_t unit);  // 49

// Inverse trigonometric functions, results in grads (engine_inverse_trig.cpp).
uint32_t BcdBuiltinAsin(BcdWorkNumber* x);  // 50
uint32_t BcdBuiltinAcos(BcdWorkNumber* x);  // 51
uint32_t BcdBuiltinAtan(BcdWorkNumber* x);  // 52

// Hyperbolic functions and their inverses (engine_hyperbolic.cpp).
uint32_t BcdBuiltinSinh(BcdWorkNumber* x);   // 53
uint32_t BcdBuiltinCosh(BcdWorkNumber* x);   // 54
uint32_t BcdBuiltinTanh(BcdWorkNumber* x);   // 55
uint32_t BcdBuiltinAsinh(BcdWorkNumber* x);  // 56
uint32_t BcdBuiltinAcosh(BcdWorkNumber* x);  // 57 (x >= 1)
uint32_t BcdBuiltinAtanh(BcdWorkNumber* x);  // 58 (|x| < 1)

// BCD word conversions (engine_bcd_words.cpp).
uint32_t BcdBuiltinBinToBcd(uint16_t v);  // 63
uint32_t BcdBuiltinBcdToBin(uint16_t v);  // 64

// Series forms for tiny arguments (engine_series.cpp).
uint32_t BcdBuiltinSinhAlt(BcdWorkNumber* x);   // 59
uint32_t BcdBuiltinTanhAlt(BcdWorkNumber* x);   // 60
uint32_t BcdBuiltinAsinhAlt(BcdWorkNumber* x);  // 61
uint32_t BcdBuiltinAtanhAlt(BcdWorkNumber* x);  // 62
