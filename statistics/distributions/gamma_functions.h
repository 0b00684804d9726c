// The gamma-function family behind the chi-square, Poisson, t and F
// kernels: ln Γ(x), the regularized incomplete gamma functions P(a, x) and
// Q(a, x) with their series and continued-fraction evaluators, and the
// logarithmic kernel of the t density. Values by pointer, one result value,
// a 16-bit code (the result's error code, 0 for a number). None checks its
// arguments: the distribution kernels do.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// ln Γ(x); x < 0 gives -2147483648 with code 0.
uint16_t StatLnGamma(const OBCD* x, OBCD* out);
uint16_t StatGammaP(const OBCD* a, const OBCD* x, OBCD* out);
uint16_t StatGammaQ(const OBCD* a, const OBCD* x, OBCD* out);
// P (lower) or Q at x = a·(1 + t) given by t, for a caller whose x would
// round (x = X/2 of a 15-digit X): false (out unwritten) below the shapes
// where P and Q come from t alone (a < 1E9).
bool StatGammaByRatio(const OBCD* a, const OBCD* t, bool lower, OBCD* out);
// S(a, x) = 1 + x/(a+1) + x²/((a+1)(a+2)) + ...; polls Break each term.
uint16_t StatGammaSeries(const OBCD* a, const OBCD* x, OBCD* out);
// F(a, x) = 1/(x+1-a - 1(1-a)/(x+3-a - ...)), summed as a series.
uint16_t StatGammaContinuedFraction(const OBCD* a, const OBCD* x, OBCD* out);
// φ(t) = t - ln(1 + t) for t > -1, without the cancellation near t = 0.
OBCD StatLogOnePlusRemainder(const OBCD& t);
// ln Γ(z) - [(z - 1/2) ln z - z + ln(2π)/2] by Stirling's series (z large).
OBCD StatStirlingRemainder(const OBCD& z);
// e^(-x) x^a / Γ(a) for a large shape (a >= 1E4), without the cancelling
// terms a·ln x and ln Γ(a) whose rounding the direct form keeps.
OBCD StatLargeShapeGammaFront(const OBCD& a, const OBCD& x);
// ln[(1 + x²/n)^(-(n+1)/2) / √n].
uint16_t StatTLogKernel(const OBCD* x, const OBCD* n, OBCD* out);
