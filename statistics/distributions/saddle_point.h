// The terms of the saddle-point form of a binomial-like term
// C(n, x) p^x q^(n-x) = sqrt(n/(2π x (n-x))) e^(S(n) - S(x) - S(n-x) - D(x, np) - D(n-x, nq)),
// in which no term is near n ln n (whose rounding the logarithms of the
// coefficient and of the powers each carry): the binomial, hypergeometric
// and F densities build on them.
#pragma once

#include "numbers/engine/bcd_records.h"

// ln Γ(k + 1) - [(k + 1/2) ln k - k + ln(2π)/2], Stirling's remainder of
// ln k!, for k a whole or half-whole number from 1/2 on, or any k above
// 30: a table of its values (to 16 digits) up to 30, its series above.
OBCD StatStirlingError(const OBCD& k);

// x ln(x/m) + m - x >= 0, the deviance of x from m > 0; near m formed as
// m (t² - (1 + t) φ(t)) with t = (x - m)/m, where the direct form cancels.
OBCD StatDeviance(const OBCD& x, const OBCD& m);
