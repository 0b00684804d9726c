/*
 * Turns decimal text into numbers, builds the two shared constants on first use and tests whether
 * a number is finite.
 */
#include "plot/framework/plot_numbers.h"

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

OBCD PlotDecimal(const char* text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

const OBCD& PlotTolerance() {
  static const OBCD x = PlotDecimal("1E-10");
  return x;
}

const OBCD& PlotHalf() {
  static const OBCD x = PlotDecimal("0.5");
  return x;
}

bool PlotIsFinite(const OBCD& x) { return ObcdKindClass(x) == kBcdClassFinite; }
