// The 3D View Window: fourteen decimals kept as system variables of the
// folder "system" (the x, y and z ranges, the grid counts, the two view
// angles and the s and t parameter ranges), their defaults, and the checks
// a record passes before surfaces are computed.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

struct ViewWindow3DValues {
  OBCD xmin3D, xmax3D, xgrid3D;
  OBCD ymin3D, ymax3D, ygrid3D;
  OBCD zmin3D, zmax3D;
  OBCD angleTheta, anglePhi;
  OBCD smin3D, smax3D, tmin3D, tmax3D;
};
static_assert(sizeof(ViewWindow3DValues) == 168);

inline constexpr int kViewWindow3DCount = 14;
// The record as 14 values in table order.
inline OBCD* View3DValue(ViewWindow3DValues& v, int i) { return &v.xmin3D + i; }
inline const OBCD* View3DValue(const ViewWindow3DValues& v, int i) { return &v.xmin3D + i; }

// Reads the 14 variables after converting the angle ranges to the current
// angle unit.
void Load3DViewWindow(ViewWindow3DValues& out);
// Writes the angle unit into the range unit variable, then the 14 values.
void Store3DViewWindow(const ViewWindow3DValues& values);
// The defaults with the s and t ranges of an angle unit (0 degree, 1
// radian, 2 grad).
void Default3DViewWindow(ViewWindow3DValues& out, int unit);

// A new calculator's and the setup reset's 3D View Window: the defaults
// with the s and t ranges of the current angle unit, stored (and tagged)
// in that unit, so that a later unit change converts them.
void Reset3DViewWindow();

// What the 3D graph draws with after the checks: grid counts and angles.
struct ViewWindow3DGrid {
  int32_t xgrid = 0, ygrid = 0, theta = 0, phi = 0;
};
// The checks of a record before surfaces are computed: 48 (a value not
// finite, phi outside 0-360, theta not above -180 or above 360), 84 (an
// exponent of 998 or more, a grid outside 2-100), 81 (a min not below its
// max), or a conversion's code. A parametric surface raises an even grid
// count by one and allows 101. 0 with the grid filled on success.
uint32_t Check3DViewWindow(const ViewWindow3DValues& values, bool parametric, ViewWindow3DGrid& grid);

}  // namespace graphtable
