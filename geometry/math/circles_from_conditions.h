// Circles from three distance conditions (the problem of Apollonius and its
// variants). A circle condition (C, r, k) stands for |X − C| = r + k·R (k = 0:
// |X − C| = |r|, R not involved); a line condition (line with unit normal,
// d, k, s) for N·X − s·R = s·d − c (k = 0: N·X = s·d − c). With two valid
// circles the ±1 choice picks one. On failure failed := 1 and the circle is
// ((0, 0), 1), or ((0, 0), 0) for three lines.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"

// A linear row a·x + b·y + c·R = d.
struct LinearRow3 {
  OBCD a, b, c, d;
};

void CircleFromThreeCircles(OBCDCircle* out, const OBCDPoint& c1, const OBCD& r1, int32_t k1, const OBCDPoint& c2,
                            const OBCD& r2, int32_t k2, const OBCDPoint& c3, const OBCD& r3, int32_t k3,
                            int32_t choice, int32_t* failed);
void CircleFromTwoCirclesAndLine(OBCDCircle* out, const OBCDPoint& c1, const OBCD& r1, int32_t k1,
                                 const OBCDPoint& c2, const OBCD& r2, int32_t k2, const OBCDLine& line, const OBCD& d,
                                 int32_t k3, int32_t s3, int32_t choice, int32_t* failed);
void CircleFromCircleAndTwoLines(OBCDCircle* out, const OBCDPoint& c, const OBCD& r, int32_t k, const OBCDLine& line1,
                                 const OBCD& d1, int32_t k1, int32_t s1, const OBCDLine& line2, const OBCD& d2,
                                 int32_t k2, int32_t s2, int32_t choice, int32_t* failed);
void CircleFromThreeLines(OBCDCircle* out, const OBCDLine& line1, const OBCD& d1, int32_t k1, int32_t s1,
                          const OBCDLine& line2, const OBCD& d2, int32_t k2, int32_t s2, const OBCDLine& line3,
                          const OBCD& d3, int32_t k3, int32_t s3, int32_t* failed);

// The 3 × 3 system of three rows, by the plot framework's elimination;
// failed := 1 when it is singular.
void SolveLinear3(OBCDVector3* out, const LinearRow3& row1, const LinearRow3& row2, const LinearRow3& row3,
                  int32_t* failed);
// The common solutions (x, y, R) of two rows and the condition
// |X − P| = |ρ| (k = 0) or |X − P| = |R − k·ρ| (k ≠ 0); the solver's count.
int32_t SolveLinearWithQuadric(const LinearRow3& row1, const LinearRow3& row2, const OBCDPoint& p, const OBCD& rho,
                               int32_t k, OBCDCircle* s1, OBCDCircle* s2, int32_t* status);
// +1 when Q's centre lies outside the circle orthogonal to the three given
// circles (or, for collinear centres, left of C1 → C2), else −1.
int32_t RadicalCircleSide(const OBCDCircle& c1, const OBCDCircle& c2, const OBCDCircle& c3, const OBCDCircle& q);
