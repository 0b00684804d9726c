/*
 * Subtracts a product from a number by taking off four partial products in turn, starting with the
 * largest.
 */
#include "statistics/core/split_products.h"

#include <cstdint>

#include "statistics/core/stat_numbers.h"

namespace {

// x's leading 7 significant digits (x itself when it is 0 or not finite).
OBCD HighPart(const OBCD& x) {
  OBCD copy = x;
  if (!StatIsFinite(x) || BcdTestZero(&copy) == 1) return x;
  const int16_t e = BcdGetExponent(&x);
  OBCD h = x;
  // For 123.456789012 the exponent is 2: scaled to 1234567.89012, cut to 1234567, scaled back to
  // 123.4567.
  BcdScalePow10(&h, 6 - e);
  BcdIntPart(&h);
  BcdScalePow10(&h, e - 6);
  return h;
}

}  // namespace

OBCD StatDifferenceOfProduct(const OBCD& a, const OBCD& b, const OBCD& c) {
  const OBCD bh = HighPart(b), ch = HighPart(c);
  const OBCD bl = StatDifference(b, bh), cl = StatDifference(c, ch);
  OBCD r = StatDifference(a, StatProduct(bh, ch));
  r = StatDifference(r, StatProduct(bh, cl));
  r = StatDifference(r, StatProduct(bl, ch));
  return StatDifference(r, StatProduct(bl, cl));
}
