// The sinusoidal regression y = a sin(b x + c) + d. For a fixed frequency b
// the terms d + A cos(b x) + B sin(b x) are a linear least-squares fit,
// which also gives D(b), half the derivative of the residual sum with
// respect to b; the frequency is a root of D, found by stepping from a
// start taken from the sign changes of y about its mean and then by Brent's
// method in the bracket. That root may be a minimum other than the least:
// a scan of the frequencies the data can tell apart (up to 2(n - 1)·pi over
// the x range) and the floors of its lowest valleys give the least one.
#pragma once

#include <cstdint>
#include <functional>

#include "statistics/regression/regression_front.h"

// Slots a, b, c, d (b and c in the angle unit of the setup). Codes: 65, 4,
// 16 (complex data), 8 (non-numeric data, or elements that are not 12-byte
// reals), 9 (empty, over-long or unequal lists), 53 (fewer than four
// points or four distinct x, a stalled or endless search, a singular
// system, a non-finite result), 1 (Break).
uint16_t StatSinusoidalRegression(StatListRef x, StatListRef y, StatLinearFitRecord* record);

// D at a frequency: 0 and the value, or a failure code that ends the search.
using StatSinusoidalD = std::function<uint16_t(const OBCD& b, OBCD* d)>;

// Brent's method for the root of d between b1 and b2 (d1, d2 their values
// of opposite signs), tolerance 5E-7 max(|b|, |step|). 53 after 100
// iterations without settling or on a comparison error; 1 on Break.
uint16_t StatSinusoidalBrent(const StatSinusoidalD& d, OBCD b1, OBCD d1, OBCD b2, OBCD d2, const OBCD& step,
                             OBCD* root);
