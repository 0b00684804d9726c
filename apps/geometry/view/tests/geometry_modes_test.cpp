// The creation modes' feedback: the circle's radius in whole pixels, never
// below 2, so that a drag of one pixel still shows a circle.
#include <gtest/gtest.h>

#include "apps/geometry/view/geometry_modes.h"

namespace {

TEST(FeedbackCircleRadius, IsTheWholePartOfTheDistanceAndAtLeastTwo) {
  struct Case {
    int16_t cx, cy, rx, ry;
    int32_t radius;
  } const cases[] = {
      {10, 10, 10, 10, 2},   // no drag at all
      {10, 10, 11, 10, 2},   // one pixel
      {10, 10, 11, 11, 2},   // the diagonal pixel: 1² + 1² is below 4
      {10, 10, 12, 10, 2},   // exactly 2
      {10, 10, 13, 14, 5},   // 3, 4, 5
      {10, 10, 12, 13, 3},   // √13 truncated
      {50, 60, 40, 40, 22},  // √500 = 22.36, negative differences
      {0, 0, 30000, 30000, 42426},
  };
  for (const Case& c : cases)
    EXPECT_EQ(geomapp::FeedbackCircleRadius(QVPoint(c.cx, c.cy), QVPoint(c.rx, c.ry)), c.radius)
        << c.rx << "," << c.ry;
}

}  // namespace
