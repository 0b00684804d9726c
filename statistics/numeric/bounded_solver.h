// One real solution of left(x) = right(x) in [lower, upper] from a start
// value: Newton's iteration on g = left - right with a numerical slope,
// damping when |g| does not fall, bisection back towards the last good
// point when a side cannot be evaluated, a snap to short decimals at the
// end and up to fourteen restarts from fixed start values. Mode 0 serves
// the Numeric Solver (100 Newton steps, restarts), mode 1 the algebra
// kernel's solve (40 steps, no restarts). The sides are expression images
// evaluated through statistics/numeric/image_evaluation.h.
//
// Also the process-wide mark that the solver has run, which the graph
// analyses reset and read around a "solve(" evaluation.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The solver's record: the point a side is evaluated at, a tidy candidate,
// the slope's numerator, the two side values, the slope step, the iterate
// and the slope.
struct NumSolveRecord {
  OBCD point;
  OBCD candidate;
  OBCD difference;
  OBCD left;
  OBCD right;
  OBCD h;
  OBCD xc;
  OBCD slope;
};

// 0 solution (x, left and right value at x); 29 the steps ran out (or, in
// mode 1, a restart was needed) with x inside the bounds, the outputs
// filled the same way; 27 no solution (x error 27, sides 0); 8 a bound is
// TRUE or FALSE; 16 lower is not below upper; the code of an error value
// given as a bound or produced by a side (1 Break, 4 memory ...). Setup
// bytes 2 and 3 take angleUnit and complexMode for the call.
uint16_t NumSolveBounded(uint16_t mode, const uint8_t* left, const uint8_t* right, const uint8_t* variable,
                         const OBCD* lower, const OBCD* upper, uint8_t angleUnit, uint8_t complexMode,
                         const OBCD* start, OBCD* x, OBCD* leftValue, OBCD* rightValue, const OBCD* tolerance);

// Side 0 (left, right value set to 0) or 1 at record->point; 1 when the
// value is a finite real number.
uint16_t NumSolveEvaluateSide(uint16_t side, NumSolveRecord* record, const uint8_t* image, const uint8_t* variable);
// The slope of g at record->xc; 1 when finite.
uint16_t NumSolveSlope(NumSolveRecord* record, const uint8_t* left, const uint8_t* right, const uint8_t* variable);
// 0 when 0 solves exactly (|xc| <= 1 only), else 1.
uint16_t NumSolveTryZero(NumSolveRecord* record, const uint8_t* left, const uint8_t* right, const uint8_t* variable);
// 0 when xc rounded to 6, then 11 significant digits solves exactly (the
// candidate holds it), 1 when neither does, 2 when a side fails there.
uint16_t NumSolveTryRounded(NumSolveRecord* record, const uint8_t* left, const uint8_t* right,
                            const uint8_t* variable);
// 1 when (a - b) / b (a - b when b is 0) is non-zero with a decimal
// exponent below n.
uint16_t NumSolveCloseTo(const OBCD* a, const OBCD* b, int16_t n);
// 27: x error 27, both sides 0.
uint16_t NumSolveFail(NumSolveRecord* record, OBCD* x, OBCD* leftValue, OBCD* rightValue);
// Writes setup bytes 2 and 3.
void NumSolveRestoreSetup(uint8_t angleUnit, uint8_t complexMode);

void NumSolveResetUsed();
uint16_t NumSolveWasUsed();
