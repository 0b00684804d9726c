// The integer walk shared by circles and arcs: for a radius r and rows
// y = 0, 1, 2, ... in increasing order, the half-width W(y) of the filled
// circle, the largest w >= 0 with 2(w^2 + y^2) <= 2r^2 + r - 1.
#pragma once

#include <cstdint>

class CircleWalk {
 public:
  explicit CircleWalk(int32_t radius)
      : limit_(2 * static_cast<int64_t>(radius) * radius + radius - 1), w_(radius < 0 ? 0 : radius) {}
  // W(y); y must not decrease between calls.
  int32_t At(int32_t y) {
    const int64_t yy = static_cast<int64_t>(y) * y;
    while (w_ > 0 && 2 * (static_cast<int64_t>(w_) * w_ + yy) > limit_) --w_;
    return w_;
  }

 private:
  int64_t limit_;
  int32_t w_;
};
