/*
 * Turns grids of 3D points into patches that can be drawn in depth order. ComputeViewFactors
 * reduces the two view angles to integers scaled by 32768, and ProjectFixedPoint applies them to
 * each point. BuildSurfacePatches projects whole grids, cuts each cell into a quadrilateral or
 * triangle and gives it a key along one axis, by which SortPatches orders the patches. The decimal
 * helpers supply grid values and map them to the fixed-point coordinates that the projection works
 * on.
 */
#include "apps/graphtable/graph3d/surface_projection.h"

#include <algorithm>
#include <utility>

#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/trigonometry.h"
#include "storage/flash/formats/picture_file.h"

namespace graphtable {

namespace {

constexpr uint16_t kDegrees = 0;
constexpr uint16_t kProjectionFinite = 4;

// Returns the sine or cosine of whole degrees times 32768, so the sine of 30 gives 16384. A failed
// calculation gives 0.
int32_t TrigFactor(int32_t angle, bool sine) {
  OBCD x{};
  BcdFromInt32(angle, &x);
  if ((sine ? BcdSin(&x, kDegrees) : BcdCos(&x, kDegrees)) != 0) return 0;
  // 32768 built as 32767 + 1.
  OBCD unit{}, one{};
  BcdFromInt32(32767, &unit);
  BcdFromDigit(1, &one);
  BcdAdd(&unit, &one);
  BcdMultiply(&x, &unit);
  int32_t out = 0;
  return BcdToInt32(&x, &out) == 0 ? out : 0;
}

// Limits instead of wrapping, so a point far off the picture stays on its own side of it.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

// The key coordinate of a point by axis.
int32_t Coordinate(const GridPoint3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

bool AngleInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

ViewFactors ComputeViewFactors(int32_t theta, int32_t phi) {
  ViewFactors f;
  f.sp = TrigFactor(phi, true);
  f.cp = TrigFactor(phi, false);
  f.st = TrigFactor(theta, true);
  f.ct = TrigFactor(theta, false);
  // The product of two scaled factors carries the scale twice; one division by 32768 takes it back
  // to the scale of the others.
  f.k2 = static_cast<int32_t>((static_cast<int64_t>(f.ct) * f.cp) / 32768);
  f.k3 = static_cast<int32_t>((static_cast<int64_t>(f.st) * f.cp) / 32768);
  return f;
}

// With theta and phi 0, y = 200 and scale 10 land 20 pixels right of the centre. The upward part
// is subtracted because screen rows grow downwards. A zero scale returns the point as constructed.
ScreenPoint ProjectFixedPoint(const ViewFactors& f, int32_t scale, int32_t x, int32_t y, int32_t z) {
  const int64_t d = static_cast<int64_t>(scale) * 32768;
  ScreenPoint p;
  if (d == 0) return p;
  const int64_t across = static_cast<int64_t>(y) * f.ct - static_cast<int64_t>(x) * f.st;
  const int64_t up = static_cast<int64_t>(f.sp) * z - static_cast<int64_t>(y) * f.k3 - static_cast<int64_t>(x) * f.k2;
  p.x = Clamp16(kPictureCentreX + across / d);
  p.y = Clamp16(kPictureCentreY - up / d);
  return p;
}

// Maps lo to -2048, the middle to 0 and hi to 2048: for the range -2 to 2, a value of 1 gives
// 1024. Values outside the range are not clamped and fail only when they do not fit 16 bits. On
// false, out is left untouched.
bool FixedPointOf(const OBCD& c, const OBCD& lo, const OBCD& hi, int16_t* out) {
  if (BcdClassify(&c) != kProjectionFinite) return false;
  OBCD unit = hi, mid = lo, value = c, four096{}, two{};
  BcdFromInt32(4096, &four096);
  BcdFromDigit(2, &two);
  if (BcdSubtract(&unit, &lo) != 0 || BcdDivide(&unit, &four096) != 0) return false;
  if (BcdAdd(&mid, &hi) != 0 || BcdDivide(&mid, &two) != 0) return false;
  if (BcdSubtract(&value, &mid) != 0 || BcdDivide(&value, &unit) != 0) return false;
  int16_t v = 0;
  if (BcdToInt16(&value, &v) != 0) return false;
  *out = v;
  return true;
}

// count points have count - 1 gaps, so 0 to 10 with 11 points gives a step of 1. count must be at
// least 2, or the divisor is 0.
OBCD GridStep(const OBCD& lo, const OBCD& hi, int32_t count) {
  OBCD step = hi, n{};
  BcdSubtract(&step, &lo);
  BcdNormalize(&step);
  BcdFromInt32(count - 1, &n);
  BcdDivide(&step, &n);
  BcdNormalize(&step);
  return step;
}

// Multiplies from lo instead of adding step by step, so rounding errors do not pile up along the
// grid.
OBCD GridValue(const OBCD& lo, const OBCD& step, int32_t index) {
  OBCD i{}, v = step;
  BcdFromInt32(index, &i);
  BcdMultiply(&v, &i);
  BcdNormalize(&v);
  OBCD out = lo;
  BcdAdd(&out, &v);
  BcdNormalize(&out);
  return out;
}

bool DecimalLess(const OBCD& a, const OBCD& b) {
  OBCD x = a;
  return BcdCompare(&x, &b) == 2;
}

// Picks the coordinate that stands in for depth. With phi near 90 or 270 the surface is seen from
// the side, and depth runs along y (1) when theta is near 90 or -90, else along x (0). Other views
// look more from above or below and use z (2).
int SortAxisOf(int32_t theta, int32_t phi) {
  if (AngleInRange(phi, 70, 110) || AngleInRange(phi, 250, 290)) {
    if (AngleInRange(theta, 70, 110) || AngleInRange(theta, -110, -70)) return 1;
    return 0;
  }
  return 2;
}

// Appends to out without clearing it. points holds the surfaces one after another, each as n rows
// of m points; fill and line need one entry per surface.
void BuildSurfacePatches(GridPoint3D* points, int32_t surfaces, int32_t n, int32_t m, const uint16_t* fill,
                         const uint16_t* line, int32_t theta, int32_t phi, int32_t scale,
                         std::vector<SurfacePatch>& out) {
  const ViewFactors f = ComputeViewFactors(theta, phi);
  const int axis = SortAxisOf(theta, phi);
  // The sign makes keys follow the viewing side: with theta 0, phi 0 gives -z, phi 180 gives z and
  // phi 90 gives -x.
  bool negate = (axis == 0 && AngleInRange(theta, -70, 70)) || (axis == 1 && AngleInRange(theta, 70, 110));
  if (phi < 70 || phi >= 250) negate = !negate;
  for (int32_t k = 0; k < surfaces; ++k) {
    GridPoint3D* base = points + static_cast<size_t>(k) * n * m;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t j = 0; j < m; ++j) {
        GridPoint3D& P = base[static_cast<size_t>(i) * m + j];
        const ScreenPoint s = ProjectFixedPoint(f, scale, P.x, P.y, P.z);
        P.screenX = s.x;
        P.screenY = s.y;
        // The first row and column close no cell but are projected above all the same. Row order
        // ensures that the other three corners already have their screen positions when a cell is
        // built.
        if (i == 0 || j == 0) continue;
        const GridPoint3D& L = base[static_cast<size_t>(i) * m + j - 1];
        const GridPoint3D& D = base[static_cast<size_t>(i - 1) * m + j - 1];
        const GridPoint3D& U = base[static_cast<size_t>(i - 1) * m + j];
        const GridPoint3D* corners[4] = {};
        int count = 0;
        const bool p = P.undefined == 0, l = L.undefined == 0, u = U.undefined == 0, d = D.undefined == 0;
        // The corners go round the cell, so the outline does not cross itself. With one corner
        // undefined the other three form a triangle whose fourth slot repeats one of them; with
        // two or more undefined the cell gives no patch.
        if (p && l && u && d) {
          corners[0] = &P, corners[1] = &L, corners[2] = &D, corners[3] = &U, count = 4;
        } else if (p && !l) {
          if (u && d) corners[0] = &P, corners[1] = &D, corners[2] = &U, corners[3] = &U, count = 3;
        } else if (p && l && !u) {
          if (d) corners[0] = &P, corners[1] = &L, corners[2] = &D, corners[3] = &D, count = 3;
        } else if (p && l && u && !d) {
          corners[0] = &P, corners[1] = &L, corners[2] = &U, corners[3] = &U, count = 3;
        } else if (!p && l && u && d) {
          corners[0] = &L, corners[1] = &D, corners[2] = &U, corners[3] = &L, count = 3;
        }
        if (count == 0) continue;
        SurfacePatch patch;
        int32_t sum = 0;
        // The key's points: the distinct corners (a triangle's first three).
        for (int c = 0; c < count; ++c) sum += Coordinate(*corners[c], axis);
        for (int c = 0; c < 4; ++c) {
          patch.corner[c][0] = corners[c]->screenX;
          patch.corner[c][1] = corners[c]->screenY;
        }
        patch.key = negate ? -(sum / count) : sum / count;
        patch.fill = fill[k];
        patch.line = line[k];
        out.push_back(patch);
      }
    }
  }
}

// Returns the index of the larger of the first two differing keys, or -1 when all are equal. Keys
// 5, 5, 3 give lo, whose key 5 has a smaller one beside it, so neither part of the partition is
// empty and the sort always advances.
int32_t FindSortPivot(const SurfacePatch* patches, int32_t lo, int32_t hi) {
  const int32_t first = patches[lo].key;
  for (int32_t k = lo + 1; k <= hi; ++k)
    if (patches[k].key != first) return patches[k].key > first ? k : lo;
  return -1;
}

// Returns the start of the part with keys not below the pivot: 5, 5, 3 with pivot 5 becomes 3, 5,
// 5 and returns 1.
int32_t PartitionPatches(SurfacePatch* patches, int32_t lo, int32_t hi, int32_t pivot) {
  int32_t l = lo, r = hi;
  for (;;) {
    while (l <= hi && patches[l].key < pivot) ++l;
    while (r >= lo && patches[r].key >= pivot) --r;
    if (l > r) break;
    std::swap(patches[l], patches[r]);
    ++l;
    --r;
  }
  return l;
}

// Sorts by ascending key, both ends included. Patches with equal keys may change places.
void SortPatches(SurfacePatch* patches, int32_t lo, int32_t hi) {
  while (lo < hi) {
    const int32_t pivot = FindSortPivot(patches, lo, hi);
    if (pivot < 0) return;
    const int32_t k = PartitionPatches(patches, lo, hi, patches[pivot].key);
    // The parts are disjoint, so sorting the smaller first changes nothing
    // in the result and bounds the depth.
    if (k - 1 - lo < hi - k) {
      SortPatches(patches, lo, k - 1);
      lo = k;
    } else {
      SortPatches(patches, k, hi);
      hi = k - 1;
    }
  }
}

uint16_t ShadedColour(uint16_t colour, int32_t p, int32_t c, int32_t phi) {
  if (c <= 0) return colour;
  // For p from 0 to c - 1 the share stays below 50 percent: p = 5 of 10 gives 25, or 20 in the
  // reversed case. The phi test is the one that flips the keys in BuildSurfacePatches, so the two
  // must change together.
  const int32_t percent = (phi < 70 || phi >= 250) ? (50 * p) / c : (50 * (c - 1 - p)) / c;
  return BlendRgb565(colour, 0xFFFF, percent);
}

}  // namespace graphtable
