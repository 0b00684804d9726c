// Conic computations: a line meeting a conic, tangent lines of a conic under
// linear conditions (through its dual matrix), and conic values built from
// foci, a point or a directrix. The counting functions set up a problem for
// the quadric solver and unpack its answer; on status 1 (a singular linear
// part) they write no output.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_ellipse.h"

// The points (0, 1 or 2, the solver's order) where the line a·x + b·y + c = 0
// meets the conic.
int32_t IntersectLineConic(const OBCDMatrix3& conic, OBCDLine line, OBCDPoint* x1, OBCDPoint* x2, int32_t* status);
// The tangent lines through the homogeneous point (x, y, w), as the solver
// found them (not normalised).
int32_t TangentLinesThroughPoint(const OBCDMatrix3& dual, OBCDVector3 p, OBCDLine* l1, OBCDLine* l2,
                                 int32_t* status);
// The tangent lines ℓ with U·ℓ = u and V·ℓ = v.
int32_t TangentLinesWithConditions(const OBCDMatrix3& dual, const OBCDVector3& u, const OBCD& uValue,
                                   const OBCDVector3& v, const OBCD& vValue, OBCDLine* l1, OBCDLine* l2,
                                   int32_t* status);

// The ellipse (hyperbola when the flag is set) with foci F1, F2 and second
// semi-axis b.
void CentralConicRecord(OBCDEllipse* out, OBCDPoint f1, OBCDPoint f2, OBCD b, uint32_t hyperbola);
// The ellipse or hyperbola with foci F1, F2 through P.
void CentralConicFromFociAndPoint(OBCDEllipse* out, OBCDPoint f1, OBCDPoint f2, OBCDPoint p, uint32_t hyperbola);
// The parabola with focus F and directrix L.
void ParabolaRecord(OBCDEllipse* out, const OBCDPoint& focus, const OBCDLine& directrix);
