// The linear-and-quadric system solver: a few linear equations in up to
// four variables that leave one degree of freedom, plus one second-degree
// condition xᵀQx = 0 over the variables extended by x(n+1) = 1. Line–conic
// meetings, tangent lines under linear conditions and the circles of the
// Apollonius type all end here. Indices run from 1 as in the equations;
// fixed-size arrays, nothing allocated.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

inline constexpr int32_t kQuadricMaxVariables = 4;

// The problem: rows 1 … m of A and b (m = n − k − 1 equations Σj A[i][j]·xj
// = b[i]), the symmetric quadric Q over indices 1 … n + 1, and the values w
// of the k variables that are fixed rather than solved for (the solver
// chooses which).
struct QuadricSystem {
  int32_t n = 0;
  OBCD a[kQuadricMaxVariables + 1][kQuadricMaxVariables + 1]{};
  OBCD b[kQuadricMaxVariables + 1]{};
  OBCD q[kQuadricMaxVariables + 2][kQuadricMaxVariables + 2]{};
  int32_t k = 0;
  OBCD w[kQuadricMaxVariables + 1]{};
};

// A solution: x[1] … x[n].
struct QuadricSolution {
  OBCD x[kQuadricMaxVariables + 1]{};
};

// The real roots of A·t² + B·t + C = 0: 2 (r1 with +√D), 1 (a double root
// within 1e-6 × |B|, or the linear case), or 0; degenerate := 1 when A and B
// are both nearly zero.
int32_t SolveQuadraticTolerant(OBCD a, OBCD b, OBCD c, OBCD* r1, OBCD* r2, int32_t* degenerate);

// The common solutions (0, 1 or 2; X1 from the +√D root) of the linear
// equations and the quadric. status := 1 when the linear part is singular
// (a pivot below 1e-10), and the count is then 0.
int32_t SolveQuadricSystem(QuadricSystem system, QuadricSolution* x1, QuadricSolution* x2, int32_t* status);

// SolveQuadricSystem with the quadric Σi≤p (xi − Pi)² = r² (circle) or
// Σi<p (xi − Pi)² − (xp − Pp)² = r² (cone); the centre is the reference
// vector. The system's own q and w are replaced.
int32_t SolveWithCircleQuadric(QuadricSystem system, QuadricSolution* x1, QuadricSolution* x2, int32_t* status,
                               int32_t p, const OBCD* centre, const OBCD& r);
int32_t SolveWithConeQuadric(QuadricSystem system, QuadricSolution* x1, QuadricSolution* x2, int32_t* status,
                             int32_t p, const OBCD* centre, const OBCD& r);
