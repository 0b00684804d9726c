// The beta-function cores the t, F and binomial kernels share: ln B(x, 1/2),
// ln B(a, b) and the regularized incomplete beta function with its
// complement, by a continued fraction.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// ln B(x, 1/2) into out (an error value on failure). Callers pass x > 0.
void StatLnBetaHalf(const OBCD* x, OBCD* out);
// ln B(a, b) into out. Callers pass a > 0, b > 0.
void StatLnBeta(const OBCD* a, const OBCD* b, OBCD* out);
// I = I_x(a, b), J = 1 - I; y is 1 - x as the caller formed it. 53 for
// refused arguments or the growth guard, 1 on Break (the code also in I; J
// then unwritten).
uint16_t StatIncompleteBeta(const OBCD* a, const OBCD* b, const OBCD* x, const OBCD* y, OBCD* i, OBCD* j);
// The continued fraction of I_u(p, q) = u^p (1 - u)^q / (p B(p, q)) · F
// into out (F; an error value and its code on failure or Break), for a
// caller that forms the front factor itself; w is 1 - u as the caller
// formed it (above 1/2, u is taken as 1 - w). The fraction converges for
// u < (p + 1)/(p + q + 2).
uint16_t StatIncompleteBetaFraction(const OBCD* p, const OBCD* q, const OBCD* u, const OBCD* w, OBCD* out);
