// a - b·c with the product's rounding left out: b and c are split into a
// high part of 7 significant digits and the rest, so that the partial
// products are exact (the last one nearly), and a loses them one after the
// other. A residual far smaller than its terms (a fit of data with r near
// ±1) so keeps the digits that a rounded product would take from it.
#pragma once

#include "numbers/engine/bcd_records.h"

OBCD StatDifferenceOfProduct(const OBCD& a, const OBCD& b, const OBCD& c);
