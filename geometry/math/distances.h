// Distances, gaps and incidence tests of points, segments, lines and
// circles, with the absolute tolerances 1e-10 (and 1e-20 for a squared
// length).
#pragma once

#include <cstdint>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"

// 1 above 1e-10, -1 below -1e-10, else 0.
int ObcdSignTolerant(const OBCD& x);
// From P to the closed segment AB.
OBCD DistanceToSegment(const OBCDPoint& p, const OBCDPoint& a, const OBCDPoint& b);
// 0 the closed segments do not meet, 1 they meet, 2 they meet at (within
// 1e-10 of) an end point of the second.
int32_t SegmentsIntersect(const OBCDPoint& p1, const OBCDPoint& p2, const OBCDPoint& q1, const OBCDPoint& q2);
// |Distance (c, p) − r|.
OBCD CircleGapToPoint(const OBCDPoint& c, const OBCDPoint& p, const OBCD& r);
// |a·cx + b·cy + c| − r for a line with unit normal (0 tangent, negative secant).
OBCD LineCircleGap(const OBCDLine& line, const OBCDCircle& circle);
// 0 touching, positive apart or nested without contact, negative crossing.
OBCD CircleCircleGap(const OBCDCircle& c1, const OBCDCircle& c2);
// A lies on the segment BC within 1e-10.
bool IsBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c);
// The circle about centre through pointOnCircle stays clear of the line.
bool CircleMissesLine(const OBCDPoint& centre, const OBCDPoint& pointOnCircle, const OBCDLine& line);
