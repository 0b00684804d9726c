// The calculator's real number OBCD: making, inspecting and converting
// numbers. Every operation takes its operands by pointer; one that produces a
// number writes it over its first operand and returns a 16-bit status code
// (0, or the error code now held in the first operand).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Class code: 0 TRUE, 1 FALSE, 2 +inf, 3 -inf, 4 finite, 5 undefined, 240 error.
uint16_t BcdClassify(const OBCD* x);
// The code of an error value, 0 for any other value.
uint16_t BcdErrorCode(const OBCD* x);
// Makes out the error value with the low 16 bits of code; returns code.
uint32_t BcdSetError(uint32_t code, OBCD* out);
// The decimal exponent; 0 for zero; 5000 for anything that is not finite.
int16_t BcdGetExponent(const OBCD* x);
// Snaps the last digits of a finite number (engine rule); TRUE, FALSE and
// undefined become undefined; infinities stay.
uint16_t BcdNormalize(OBCD* x);

// 0 to 10 (all 12 bytes written); above 10: error 16 (byte 0 and word only).
uint16_t BcdFromDigit(uint16_t n, OBCD* out);
uint16_t BcdFromInt16(int16_t n, OBCD* out);
uint16_t BcdFromInt32(int32_t n, OBCD* out);
// The value truncated toward zero; 8 for a non-finite value, 16 outside the
// type's range (tested before truncation). out is written only on success.
uint16_t BcdToInt16(const OBCD* x, int16_t* out);
uint16_t BcdToInt32(const OBCD* x, int32_t* out);

// False for a finite number with a digit or an exponent nibble above 9:
// damaged data, never the result of an operation. Other kinds are true.
bool BcdHasDecimalDigits(const OBCD* x);

// Special values: only byte 0 (and the word of an infinity) is written.
void BcdSetTrue(OBCD* out);
void BcdSetFalse(OBCD* out);
void BcdSetPlusInfinity(OBCD* out);
void BcdSetMinusInfinity(OBCD* out);
// Undefined: byte 0 only (what every operation's "undefined" result does).
void BcdSetUndefined(OBCD* out);
// Zero: all 12 bytes cleared.
void BcdSetZero(OBCD* out);

// Constants: all 12 bytes written.
void BcdSetHalf(OBCD* out);
void BcdSetInt16Max(OBCD* out);
void BcdSetPi(OBCD* out);      // 3.1415926535898
void BcdSetTwoPi(OBCD* out);   // 6.2831853071796
void BcdSetHalfPi(OBCD* out);  // 1.5707963267949
void BcdSetE(OBCD* out);       // 2.71828182845905
