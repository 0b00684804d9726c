// The linear-system solver and the polynomial regressions, end to end
// through `qvprobe stat`; random fits are checked against exact fractions in
// oracle/regression_oracle.py.
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(StatSolveLinearSystem, ExactSolutions) {
  Check({
      {"solvelinearsystem 2 [[1,1],[1,-1]] [[3],[1]] [[0],[0]]", "code=0 x=[[2E+0],[1E+0]]", false},
      // The elimination meets thirds; the solution stays exact.
      {"solvelinearsystem 3 [[3,1,2],[1,2,1],[2,1,3]] [[6],[5.5],[5.5]] [[0],[0],[0]]",
       "code=0 x=[[1E+0],[2E+0],[5E-1]]", false},
      {"solvelinearsystem 4 [[0,2,0,1],[1,0,0,0],[0,0,3,0],[0,1,0,0]] [[5],[7],[9],[2]] [[0],[0],[0],[0]]",
       "code=0 x=[[7E+0],[2E+0],[3E+0],[1E+0]]", false},
      {"solvelinearsystem 1 [[4]] [[2]] [[0]]", "code=0 x=[[5E-1]]", false},
      // Complex coefficients give a complex solution; a real component is
      // written as a real element.
      {"solvelinearsystem 1 [[(0,1)]] [[(1,0)]] [[0]]", "code=0 x=[[(0E+0,-1E+0)]]", false},
      {"solvelinearsystem 2 [[(1,1),(0,0)],[(0,0),(2,0)]] [[(2,0)],[(4,0)]] [[0],[0]]",
       "code=0 x=[[(1E+0,-1E+0)],[2E+0]]", false},
  });
}

TEST(StatSolveLinearSystem, FailuresDeleteTheOperands) {
  Check({
      {"let A [[1,1],[1,1.00000000000001]]", "code=0", false},
      {"let B [[1],[2]]", "code=0", false},
      {"let X [[0],[0]]", "code=0", false},
      // The determinant cancels below 1E-13 of the product subtracted.
      {"solvelinearsystem 2 A B X", "code=18 x=missing", false},
      {"show A", "code=", true},
      {"solvelinearsystem 1 [[0]] [[1]] [[0]]", "code=18 x=missing", false},
      {"solvelinearsystem 3 [[1,2,3],[2,4,6],[1,1,1]] [[1],[2],[3]] [[0],[0],[0]]", "code=18 x=missing", false},
      {"solvelinearsystem 2 [[1,(0,1)],[1,1]] [[1],[1]] [[0],[0]]", "code=27 x=missing", false},
  });
}

TEST(StatPolynomialRegression, ExactFits) {
  Check({
      {"polynomialregression {0,1,2,3} {1,2,5,10} - 0 2", "code=0 a=1E+0 b=0E+0 c=1E+0 d=0E+0 e=0E+0 f=0E+0 g=0E+0",
       false},
      // Shifted by the minima, large x fit as exactly.
      {"polynomialregression {1000,1001,1002,1003} {1000001,1002002,1004005,1006010} - 0 2",
       "code=0 a=1E+0 b=0E+0 c=1E+0 d=0E+0 e=0E+0 f=0E+0 g=0E+0", false},
      {"polynomialregression {0,1,2,3,4} {0.5,-0.5,4.5,21.5,56.5} - 0 3",
       "code=0 a=1E+0 b=0E+0 c=-2E+0 d=5E-1 e=0E+0 f=0E+0 g=0E+0", false},
      {"polynomialregression {-2,-1,0,1,2,3} {16,1,0,1,16,81} - 0 4",
       "code=0 a=1E+0 b=0E+0 c=0E+0 d=0E+0 e=0E+0 f=0E+0 g=0E+0", false},
      // Integer frequencies as repeated points.
      {"polynomialregression {0,1,2,3} {1,2,5,10} {2,1,3,1} 1 2",
       "code=0 a=1E+0 b=0E+0 c=1E+0 d=0E+0 e=0E+0 f=0E+0 g=0E+0", false},
      {"polynomialregression {1,2,3} {2,4,6} - 0 1", "code=0 a=2E+0 b=0E+0", true},
  });
}

TEST(StatPolynomialRegression, Failures) {
  Check({
      {"polynomialregression {1,2,3} {1,2,3} - 0 3", "code=53", true},
      {"polynomialregression {1,2,3,4} {1,2,3,4} {0,0,0,5} 1 2", "code=53", true},
      {"polynomialregression {1,2,3,4} {1,2,3,4} {1,-1,1,1} 1 2", "code=16", true},
      {"polynomialregression {1,2,3,4} {1,2,3,4} {0,0,0,0} 1 2", "code=9", true},
      {"polynomialregression {1,@x+1,3,4} {1,2,3,4} - 0 2", "code=8", true},
      {"polynomialregression {1,2,3,4} {1,2,3} - 0 2", "code=9", true},
      {"polynomialregression {1,(2,1),3,4} {1,2,3,4} - 0 2", "code=16", true},
  });
}

}  // namespace
