// The argument checks and result finishing every kernel of the engine
// follows. A check given an error value answers that value's code without
// testing; otherwise it answers 0 or its rejection code (53 or 16).
//
// Finishing a result: BcdNormalize, StatClassifyResult, the range check the
// result demands, StatFlushTiny, in that order (StatFinishResult).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t StatCheckPositive(const OBCD* x);             // x > 0, else 53
uint16_t StatCheckInteger(const OBCD* x);              // an integer, else 16
uint16_t StatCheckNonNegativeInteger(const OBCD* x);   // x >= 0 and an integer, else 16
uint16_t StatCheckPositiveInteger(const OBCD* x);      // x > 0 and an integer, else 53
uint16_t StatCheckProbability(const OBCD* x);          // 0 <= x <= 1, else 53
uint16_t StatCheckNonNegative(const OBCD* x);          // x >= 0, else 53
uint16_t StatCheckConfidenceLevel(const OBCD* x);      // 0 <= x < 1, else 53
uint16_t StatCheckOrdered(const OBCD* lower, const OBCD* upper);  // upper not below lower, else 16

// Values in [0, 1E-99) become 0; a negative value stays. 0, or the value's
// error code (32 for TRUE or FALSE) when its sign cannot be taken.
uint16_t StatFlushTiny(OBCD* x);

// 0 for a finite x; an error value's code; 15 written into x for an
// infinity, 53 for TRUE, FALSE or undefined.
uint16_t StatClassifyResult(OBCD* x);

// The sum of the 12-byte elements (row, 0 .. n-1) of a matrix variable; 4
// when an element cannot be read (sum left unwritten).
uint16_t StatMatrixRowSum(const char* folder, const char* name, int32_t row, int32_t n, OBCD* sum);

// Which range check a finished result needs.
enum StatResultRange { kStatAnyResult, kStatProbabilityResult, kStatNonNegativeResult };

// The finishing steps of a computed result, in order; the first non-zero
// code is answered.
uint16_t StatFinishResult(OBCD* x, StatResultRange range);
