// Lines, points and circle intersections computed from other lines, points
// and circles. Free functions without state: the result goes through the
// pointer given first, a status through a pointer where a computation can
// fail or has two answers (a ±1 choice picks one). Lines produced here have
// unit normals, and the lines passed in are taken to have them. Degenerate
// input ends in the documented fallback (a fallback normal or line, the
// foot point, the direction (1, 0)), never in an error.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_line.h"

// ---- lines ----
// The fallback normal serves when P and Q coincide.
void LineThroughPoints(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& fallbackNormal);
// As LineThroughPoints along P − Q (orientation ≤ 0) or Q − P.
void OrientedLineThroughPoints(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, int32_t orientation,
                               const OBCDPoint& fallbackNormal);
// The points where the line's value is d.
void ParallelLine(OBCDLine* out, const OBCDLine& line, const OBCD& d);
// The line through P whose normal is the line's turned by the angle.
void LineAtAngle(OBCDLine* out, const OBCDLine& line, const OBCD& angle, const OBCDPoint& p);
// LineAtAngle moved so that its value at P is d.
void LineAtAngleAndDistance(OBCDLine* out, const OBCDLine& line, const OBCD& angle, const OBCDPoint& p,
                            const OBCD& d);
void LineWithDirectionAtDistance(OBCDLine* out, const OBCDPoint& direction, const OBCDPoint& p, const OBCD& d);
void LineWithNormalAtDistance(OBCDLine* out, const OBCDPoint& p, const OBCD& d, const OBCDPoint& normal);
void PerpendicularBisector(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& fallbackNormal);
// The unit bisector of two directions; opposite = 1 when they point apart.
void BisectorDirection(OBCDPoint* out, const OBCDPoint& u, const OBCDPoint& v, int32_t* opposite);
// The bisector of two lines, each normal negated when its orientation is −1.
void AngleBisector(OBCDLine* out, const OBCDLine& l1, int32_t s1, const OBCDLine& l2, int32_t s2, int32_t* opposite);
// The line whose value is d1 at P1 and d2 at P2; status 1 (and the fallback
// line) when there is none.
void CommonTangentLine(OBCDLine* out, const OBCDPoint& p1, const OBCD& d1, const OBCDPoint& p2, const OBCD& d2,
                       int32_t choice, int32_t* status, const OBCDLine& fallback);

// ---- points ----
void FootOfPerpendicular(OBCDPoint* out, const OBCDPoint& p, const OBCDLine& line);
void ReflectPointInLine(OBCDPoint* out, const OBCDPoint& p, const OBCDLine& line);
// The point of the circle (C, r) nearest P.
void PointTowards(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDPoint& p);
void NearestPointOnOffsetLine(OBCDPoint* out, const OBCDLine& line, const OBCD& d, const OBCDPoint& p);
// parallel = 1 for parallel distinct lines; parallel and coincident lines
// give the foot of the reference point on the first.
void IntersectLines(OBCDPoint* out, const OBCDLine& l1, const OBCDLine& l2, int32_t* parallel,
                    const OBCDPoint& reference);
void IntersectOffsetLines(OBCDPoint* out, const OBCDLine& l1, const OBCD& d1, const OBCDLine& l2, const OBCD& d2,
                          int32_t* parallel, const OBCDPoint& reference);
// status −1 (and the foot of the centre) when the line misses the circle.
void IntersectCircleLine(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDLine& line, int32_t choice,
                         int32_t* status);
void IntersectCircleOffsetLine(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDLine& line,
                               const OBCD& d, int32_t choice, int32_t* status);
// status −1 when the circles do not meet.
void IntersectCircles(OBCDPoint* out, const OBCDPoint& c1, const OBCD& r1, const OBCDPoint& c2, const OBCD& r2,
                      int32_t choice, int32_t* status, const OBCDPoint& reference);

// ---- predicates (+1 or −1) ----
// +1 when R lies left of the direction P → Q or on the line.
int32_t SideOfLine(const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& r);
int32_t SideOfIntersection(const OBCDPoint& p, const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& r);
