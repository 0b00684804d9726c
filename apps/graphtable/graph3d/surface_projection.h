// The arithmetic of the 3D picture, as plain functions over plain records:
// the 16-bit fixed-point box frame (each axis range mapped onto 4096 units
// centred on 0), the view factors (sines and cosines of whole-degree angles
// in units of 1/32768), the orthographic projection into the 311 x 401
// drawing bitmap, the patches built from the grid, their quicksort by key
// and the shading that lightens them along the drawing order.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

// One computed point: fixed-point box coordinates, its projected position
// in drawing-bitmap pixels and a non-zero flag when it is not drawn.
struct GridPoint3D {
  int16_t x = 0, y = 0, z = 0;
  int16_t screenX = 0, screenY = 0;
  uint16_t undefined = 0;
};
static_assert(sizeof(GridPoint3D) == 12);

struct ViewFactors {
  int32_t st = 0, ct = 0, sp = 0, cp = 0, k2 = 0, k3 = 0;
};

// The drawing bitmap's size and centre.
inline constexpr int32_t kPictureWidth = 311;
inline constexpr int32_t kPictureHeight = 401;
inline constexpr int32_t kPictureCentreX = kPictureWidth >> 1;
inline constexpr int32_t kPictureCentreY = kPictureHeight >> 1;

// sin and cos of theta and phi (degrees, decimal arithmetic) x 32768,
// truncated; k2 = ct·cp / 32768 and k3 = st·cp / 32768, truncated.
ViewFactors ComputeViewFactors(int32_t theta, int32_t phi);

struct ScreenPoint {
  int16_t x = 0, y = 0;
};
// The projection with d = scale × 32768 and divisions truncating toward
// zero, computed in 64 bits and clamped to 16 bits (a point far outside the
// box lands off the picture instead of wrapping).
ScreenPoint ProjectFixedPoint(const ViewFactors& f, int32_t scale, int32_t x, int32_t y, int32_t z);

// The fixed-point value of c in [lo, hi]: (c − mid) / unit truncated, with
// unit = (hi − lo)/4096 and mid = (lo + hi)/2; false when it is not a
// finite number or falls outside 16 bits.
bool FixedPointOf(const OBCD& c, const OBCD& lo, const OBCD& hi, int16_t* out);

// The grid of a parameter range: step = (hi − lo)/(count − 1) and the
// value lo + index × step, normalised after every operation.
OBCD GridStep(const OBCD& lo, const OBCD& hi, int32_t count);
OBCD GridValue(const OBCD& lo, const OBCD& step, int32_t index);
// a < b for finite decimals.
bool DecimalLess(const OBCD& a, const OBCD& b);

// A patch: four corners (a triangle repeats a corner as corner 3), its key
// and its surface's colours.
struct SurfacePatch {
  int16_t corner[4][2] = {};
  int32_t key = 0;
  uint16_t fill = 0xFFFF;
  uint16_t line = 0xFFFF;
};
static_assert(sizeof(SurfacePatch) == 24);

// The sort axis of a view: 0 X, 1 Y, 2 Z.
int SortAxisOf(int32_t theta, int32_t phi);

// Projects every point of the surfaces (points laid out surface after
// surface, row after row, n rows of m columns) into its screen position and
// appends the patches of every cell with their keys.
void BuildSurfacePatches(GridPoint3D* points, int32_t surfaces, int32_t n, int32_t m, const uint16_t* fill,
                         const uint16_t* line, int32_t theta, int32_t phi, int32_t scale,
                         std::vector<SurfacePatch>& out);

// The ascending sort by key: the first key after lo that differs from lo's,
// the larger of the two as the pivot; -1 when all keys are equal.
int32_t FindSortPivot(const SurfacePatch* patches, int32_t lo, int32_t hi);
int32_t PartitionPatches(SurfacePatch* patches, int32_t lo, int32_t hi, int32_t pivot);
// Recurses on the smaller part and loops on the larger, so the depth stays
// logarithmic; the order it leaves equal keys in is the plain quicksort's.
void SortPatches(SurfacePatch* patches, int32_t lo, int32_t hi);

// The colour patch p of c is filled with, lightened toward white by
// (50·p)/c percent when looking from below (phi < 70 or phi >= 250), else
// by (50·(c − 1 − p))/c percent.
uint16_t ShadedColour(uint16_t colour, int32_t p, int32_t c, int32_t phi);

}  // namespace graphtable
