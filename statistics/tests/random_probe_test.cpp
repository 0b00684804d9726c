// The random generator end to end through `qvprobe stat`: its two variables
// in "system", RandSeed's checks, integer draws and clock seeding. (The
// sequences themselves are checked against a model in
// tests/oracle/random_numeric_oracle.py.)
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(StatRandom, SeedsStatesAndDraws) {
  Check({
      // A fresh memory holds neither variable: its first draw starts the
      // generator as right after the reset (seed 0, from the clock).
      {"clock 0 0 0 1", "code=0", false},
      {"random", "code=0 value=1.475252025E-1", false},
      {"show Seed", "code=0 value=0E+0", false},
      {"randomreset", "code=0", false},
      {"show Seed", "code=0 value=0E+0", false},
      {"show randResult", "code=0 value=-1E+0", false},
      // Seed 1 starts from 1 XOR 123459876; its step gives
      // 16807 (K + 1) mod M = 520949737, over M.
      {"setrandomseed 1", "code=0", false},
      {"randomstep 1 -1", "code=0 state=2.42586125267011E-1 value=2.42586125267011E-1", false},
      // The first value is the second step's, cut to 10 digits; the state
      // keeps 15.
      {"random", "code=0 value=1.450073626E-1", false},
      {"show randResult", "code=0 value=1.45007362656764E-1", false},
      {"setrandomseed 3.5", "code=8 x=err8", false},
      {"setrandomseed 10", "code=8 x=err8", false},
      {"setrandomseed -1", "code=8 x=err8", false},
      {"setrandomseed 0", "code=0", false},
      {"setrandomseed 9", "code=0", false},
      {"show Seed", "code=0 value=9E+0", false},
      {"show randResult", "code=0 value=-1E+0", false},
      {"randomdraw 1 0 1", "code=0 value=0E+0", false},
      {"randomdraw 1 2 2", "code=8 value=err8", false},
      {"randomdraw 1 1.5 3", "code=8 value=err8", false},
      {"randomdraw 1 0 1E10", "code=8 value=err8", false},
      {"randomdraw 0 2 2", "code=0 value=1.835868813E-1", false},
      {"randomstep 0 5", "code=0 state=0E+0 value=0E+0", false},
  });
}

TEST(StatRandom, ClockSeedAtMidnightIsNotZero) {
  // Seconds OR minutes 0 would make the seed 0 and stick at 0; it is used
  // as 1 for that call.
  Check({
      {"clock 0 0 0 1", "code=0", false},
      {"setrandomseed 0", "code=0", false},
      {"random", "code=0 value=1.475252025E-1", false},
      {"show randResult", "code=0 value=1.47525202544739E-1", false},
      {"random", "code=0 value=8.430291694E-1", false},
  });
}

}  // namespace
