// The kernel's thin layer over the 12-byte decimal numbers: checked
// operations that report the kernel error code of their result in a status
// word, operations that raise it at once, comparisons, tolerance tests, a
// small power routine, printing into the output buffer and constant makers.
//
// Values are passed by value and returned through an out pointer, which is
// also the return value. Status words: 0 finite, 251 undefined, an error
// value's own code (3 becomes 15), 15 for infinities and booleans. Raising
// operations raise an error value's own code (3 included) and 15 for every
// other result that is not finite.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Checked operations with a status word.
OBCD* CasRealAddChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status);  // built-in engine
OBCD* CasRealSubtractChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status);  // built-in engine
OBCD* CasRealMultiplyChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status);
OBCD* CasRealDivideChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status);
OBCD* CasRealPowerChecked(OBCD* out, OBCD a, OBCD b, uint32_t* status);
OBCD* CasRealReciprocalChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealSqrtChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealExpChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealLnChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealLog10Checked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealSinChecked(OBCD* out, OBCD x, uint32_t* status);  // radians
OBCD* CasRealCosChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealTanChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAsinChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAcosChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAtanChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealSinhChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealCoshChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealTanhChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAsinhChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAcoshChecked(OBCD* out, OBCD x, uint32_t* status);
OBCD* CasRealAtanhChecked(OBCD* out, OBCD x, uint32_t* status);

// Raising operations (they return only when the result is finite).
OBCD* CasRealFromInt16(int16_t v, OBCD* out);
OBCD* CasRealFromText(OBCD* out, const char* text);
OBCD* CasRealAbs(OBCD* out, OBCD x);
OBCD* CasRealFracPart(OBCD* out, OBCD x);
OBCD* CasRealFloor(OBCD* out, OBCD x);
int16_t CasRealToInt16(OBCD x);  // truncates; 15 outside -32768..32767
int16_t CasRealSignum(OBCD x);   // -1, 0 or 1
OBCD* CasRealFactorial(OBCD* out, OBCD x);
void CasRealCheck(const OBCD* x);

// Other operations.
uint32_t CasRealStatusToError(const OBCD* x);
OBCD* CasRealNegate(OBCD* out, OBCD x);
OBCD* CasRealPowerByte(OBCD* out, OBCD base, uint8_t e);
// Appends x's display text to the output buffer at position; returns the new end.
char* CasRealAppendText(OBCD x, char* position);
int CasRealEqual(OBCD a, OBCD b);
int CasRealGreater(OBCD a, OBCD b);
int CasRealGreaterOrEqual(OBCD a, OBCD b);
int CasRealLess(OBCD a, OBCD b);
// 1 when a > b, 2 when a < b, 0 otherwise (equal, or not ordered): the
// answers of CasRealGreater and CasRealLess from one comparison.
int CasRealOrder(OBCD a, OBCD b);
int CasRealIsZero(OBCD x);
int CasRealIsOne(OBCD x);
int CasRealIsMinusOne(OBCD x);
int CasRealIsIntegral(OBCD x);
int CasRealIsBelowMicro(OBCD x);
int CasRealIsBelowE10(OBCD x);
int CasRealIsBelowE14(OBCD x);
int CasRealIsBelowE18(OBCD x);
int CasRealSnapToOne(OBCD* x);

// Constant makers.
OBCD* CasRealZero(OBCD* out);
OBCD* CasRealOne(OBCD* out);
OBCD* CasRealMinusOne(OBCD* out);
OBCD* CasRealTwo(OBCD* out);
OBCD* CasRealTen(OBCD* out);
OBCD* CasRealHalf(OBCD* out);
OBCD* CasRealSixteen(OBCD* out);
OBCD* CasReal32768(OBCD* out);
OBCD* CasRealHuge(OBCD* out);
OBCD* CasRealPi(OBCD* out);
OBCD* CasRealEuler(OBCD* out);
OBCD* CasRealMicro(OBCD* out);
OBCD* CasRealE10(OBCD* out);
OBCD* CasRealE14(OBCD* out);
OBCD* CasRealE18(OBCD* out);
OBCD* CasRealFromConstantText(OBCD* out);
