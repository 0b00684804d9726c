/*
 * Gives the distribution kernels finite bounds that follow the current engine mode, and settles p
 * = 0 and p = 1 before a search for the inverse starts.
 */
#include "statistics/distributions/distribution_shared.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"

namespace {

constexpr uint32_t kBuiltinEngine = 1;

}  // namespace

OBCD StatLargeBound(bool wide) {
  // Read at each call, not cached, so a change of engine mode shows in the next bound.
  bool builtin = BcdGetEngineMode() == kBuiltinEngine;
  if (wide) return StatDecimal(builtin ? "9.99E999" : "9.99E299");
  return StatDecimal(builtin ? "1E999" : "1E299");
}

void StatPlusInfinityBound(OBCD* out) { *out = StatLargeBound(false); }

void StatMinusInfinityBound(OBCD* out) {
  *out = StatLargeBound(false);
  BcdNegate(out);
}

void StatSetTenThousandth(OBCD* out) { *out = StatDecimal("0.0001"); }

int32_t StatInverseTailEdges(const OBCD* p, OBCD* out, uint16_t* error) {
  // On this path out stays unwritten; the equality tests below see just a p that passed.
  if (uint16_t code = StatCheckProbability(p)) {
    *error = code;
    return -1;
  }
  if (StatEqual(*p, StatDigit(0))) {
    BcdSetPlusInfinity(out);
    return 0;
  }
  if (StatEqual(*p, StatDigit(1))) {
    *out = StatDigit(0);
    return 0;
  }
  return 1;
}

bool StatDifferenceVanished(OBCD d, OBCD c) { return BcdTestZero(&d) == 1 && BcdTestZero(&c) == 6; }

bool StatDifferenceVanishedAtOne(OBCD d, OBCD c) { return StatEqual(c, StatDigit(1)) && BcdTestZero(&d) == 1; }
