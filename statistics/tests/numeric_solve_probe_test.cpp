// Polynomial roots, the bounded solver and the scanning root finder end to
// end through `qvprobe stat`, with the algebra kernel evaluating the
// expressions (and the probe reporting work lists left in "@APLWORK").
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(StatPolynomialRoots, RootsMultiplicitiesAndOrder) {
  Check({
      // Degree 1: -a0/a1 at once.
      {"polyrootssolve {2,-3}", "code=0 roots={(1.5E+0,0E+0)} mult={1}", false},
      {"polyrootssolve {1,-2,1}", "code=0 roots={(1E+0,0E+0),(0E+0,0E+0)} mult={2,0}", false},
      {"polyrootssolve {1,0,1}", "code=0 roots={(0E+0,-1E+0),(0E+0,1E+0)} mult={1,1}", false},
      // Real roots first, ascending; tidy values 0.5 and 3.
      {"polyrootssolve {1,-3.5,1.5}", "code=0 roots={(5E-1,0E+0),(3E+0,0E+0)} mult={1,1}", false},
      {"polyrootssolve {1,-2,1,-2}", "code=0 roots={(2E+0,0E+0),(0E+0,-1E+0),(0E+0,1E+0)} mult={1,1,1}", false},
      // (x - 1)²(x + 2)³.
      {"polyrootssolve {1,4,1,-10,-4,8}",
       "code=0 roots={(-2E+0,0E+0),(1E+0,0E+0),(0E+0,0E+0),(0E+0,0E+0),(0E+0,0E+0)} mult={3,2,0,0,0}", false},
      {"polyrootssolve {(0,1),1}", "code=0 roots={(0E+0,1E+0)} mult={1}", false},
      // A zero leading coefficient; the lists are gone and nothing is left.
      {"polyrootssolve {0,1,2}", "code=8", false},
      // Break during the search: 1, no work list left behind.
      {"break 1", "code=0", false},
      {"polyrootssolve {1,0,0,0,0,0,1}", "code=1", false},
      {"break 0", "code=0", false},
  });
}

TEST(StatBoundedSolver, KernelEvaluatedSides) {
  Check({
      {"numsolvebounded 0 \"x-3\" \"0\" x -inf inf 1 1E-10", "code=0 x=3E+0 left=0E+0 right=0E+0", false},
      {"numsolvebounded 1 \"x^2\" \"2\" x 0 5 1 1E-10", "code=0 x=1.4142135623731E+0 left=2", true},
      {"numsolvebounded 1 \"x\" \"2\" x 3 3 1 1E-10", "code=16 x=err16 left=undef right=undef", false},
      // The only root lies outside the bounds.
      {"numsolvebounded 1 \"x-3\" \"0\" x 4 5 4.5 1E-10", "code=27 x=err27 left=0E+0 right=0E+0", false},
      {"numsolvewasused", "code=0 used=1", false},
      {"numsolveresetused", "code=0", false},
      {"numsolvewasused", "code=0 used=0", false},
  });
}

TEST(StatScanRootFinder, KernelEvaluatedFunctions) {
  Check({
      {"numsolvescan \"x^2\" x -10 10 1 1E-10 0", "code=0 count=1 roots={0E+0}", false},
      {"numsolvescan \"1/x\" x -5 5 1 1E-10 0", "code=27 count=0 roots={}", false},
      {"numsolvescan \"x-1\" x -5 5 20 1E-10 0", "code=0 count=1 roots={1E+0}", false},
      {"numsolvescan \"x-1\" x 2 2 2 1E-10 0", "code=27 count=0 roots={}", false},
      {"numsolvescan \"x-2\" x 2 2 2 1E-10 0", "code=0 count=1 roots={2E+0}", false},
      {"numsolvescan \"x^3-x\" x -10 10 0.5 1E-10 0", "code=0 count=3 roots={1E+0,0E+0,-1E+0}", false},
      {"numsolvescan \"x^2-2\" x -10 10 0 1E-10 0",
       "code=0 count=2 roots={1.4142135623731E+0,-1.4142135623731E+0}", false},
      {"numsolvescan \"(x-1)*(x-2)*(x-3)*(x-4)*(x-5)*(x-6)*(x-7)\" x -20 20 0.5 1E-10 0",
       "code=0 count=7 roots={1E+0,2E+0,3E+0,4E+0,5E+0,6E+0,7E+0}", false},
      // The integers 0..300 are searched for a financial kind.
      {"numsolvescan \"x^2+1\" x -1E6 1E6 0 1E-10 2", "code=0 count=0 roots={}", false},
      {"numsolvescan \"x^2+1\" x -1E6 1E6 0 1E-10 0", "code=27 count=0 roots={}", false},
      {"numsolvescan \"x\" x 3 2 2 1E-10 0", "code=16 count=0 roots={}", false},
      // Break during a scan: 1 at once, nothing left in the work folder.
      {"break 100", "code=0", false},
      {"numsolvescan \"x^3-x\" x -10 10 0.5 1E-10 0", "code=1 count=0 roots={}", false},
      {"break 0", "code=0", false},
  });
}

}  // namespace
