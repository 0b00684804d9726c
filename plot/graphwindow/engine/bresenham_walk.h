// The integer Bresenham walk from (x0, y0) to (x1, y1): visit (x, y) is
// called for every pixel after the first; a visit that answers false ends
// the walk.
#pragma once

#include <cstdint>
#include <cstdlib>

template <class Visit>
void WalkBresenham(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) {
  const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
    if (!visit(x0, y0)) return;
  }
}
