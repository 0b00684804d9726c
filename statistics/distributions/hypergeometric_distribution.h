// The hypergeometric distribution: n items drawn without replacement from N
// of which M are successes; X the successes drawn, P(X = x) = C(M, x)·
// C(N - M, n - x) / C(N, n). The entry kernels, their probability core, and
// the combinatorial routines below it (ln C(a, b) is also the algebra
// kernel's ncrln).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t StatHypergeometricPdf(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out);
// lower null: from 0.
uint16_t StatHypergeometricCdf(const OBCD* lower, OBCD upper, OBCD n, OBCD m, OBCD total, OBCD* out);
uint16_t StatInvHypergeometricCdf(OBCD area, OBCD n, OBCD m, OBCD total, OBCD* out);
// P(X = x) without argument checks: factorials below N = 20, else logarithms.
uint16_t StatHypergeometricCore(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out);
uint16_t StatHypergeometricExact(OBCD x, OBCD n, OBCD m, OBCD total, OBCD* out);

// ln C(a, b) as the sum over min(b, a - b) pairs ln(a + 1 - i) - ln(i)
// (Break polled per pair). Above 10^4 pairs it is lnΓ(a + 1) - lnΓ(b + 1) -
// lnΓ(a - b + 1) instead, whose last digits may differ from the sum's.
// Failure only through *error (0 when none).
void StatLnCombination(OBCD* out, OBCD a, OBCD b, uint16_t* error);
// C(a, b) = a!/((a - b)!·b!).
void StatCombination(OBCD* out, OBCD a, OBCD b, uint16_t* error);
void StatFactorial(OBCD* out, OBCD n, uint16_t* error);
