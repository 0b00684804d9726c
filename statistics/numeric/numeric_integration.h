// The numeric definite integral: adaptive 7-point Gauss / 15-point Kronrod
// quadrature with non-recursive depth-first bisection, in complex
// arithmetic so that complex integrands work in Complex mode. An infinite
// bound is handled by x = tan t over (-pi/2, pi/2). The integrand and its
// variable are expression images evaluated through
// statistics/numeric/image_evaluation.h.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"

// The integral of f over [a, b] to the relative tolerance tol, rounded to
// 11 significant digits. 0; 8 tol not a positive finite number or a bound
// TRUE or FALSE; 27 an integrand value undefined or infinite; 29 no
// convergence (3,500 rule applications, depth 41, zero-length interval);
// 32 a truth-valued integrand; the evaluator's own code otherwise (1 Break
// ...). An undefined tol or bound gives that undefined result, status 0.
// Setup bytes 2 and 3 take angleUnit and complexMode for the call.
// stopWithoutValue is for a caller to whom 27 and 29 mean the same (no
// value): an interval with an infinite bound whose walk provably cannot end
// with a value then answers 29 after at most 40 rule applications, instead
// of the walk's own 27 or 29 (or an error the integrand raises at a point
// inside) after up to 3,500.
uint16_t StatIntegrate(const uint8_t* integrand, const uint8_t* variable, const OBCD* a, const OBCD* b,
                       const OBCD* tol, uint8_t angleUnit, uint8_t complexMode, CBCD* result,
                       bool stopWithoutValue = false);

// The adaptive driver: the result in the orientation it chose, and the
// factor ((1, 0) or (-1, 0)) that gives the integral from a to b.
uint16_t StatIntegrateAdaptive(const uint8_t* integrand, const uint8_t* variable, const OBCD* a, const OBCD* b,
                               const OBCD* tol, uint8_t angleUnit, uint8_t complexMode, CBCD* result,
                               CBCD* orientation, bool stopWithoutValue = false);

// 1 when t lies strictly between 1.570796326793 and 1.5707963267949.
uint16_t StatIntegNearHalfPi(const OBCD* t);
// mid = (a + b) / (2, 0).
uint16_t StatIntegMidpoint(const CBCD* a, const CBCD* b, CBCD* mid);
