// A world segment clipped to a world rectangle.
#include <gtest/gtest.h>

#include <string>

#include "geometry/math/obcd_segment.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::string SegmentText(const OBCDSegment& s) {
  return Text(s.start.x) + "," + Text(s.start.y) + " " + Text(s.end.x) + "," + Text(s.end.y);
}

TEST(GeometryMath, ClipSegmentToRect) {
  const OBCDRect view(Num("0"), Num("0"), Num("4"), Num("2"));
  struct Case {
    const char *x1, *y1, *x2, *y2;
    uint32_t visible;
    const char* piece;
  } cases[] = {
      {"-2", "1", "6", "1", 1, "0E+0,1E+0 4E+0,1E+0"},   // across
      {"1", "1", "3", "1.5", 1, "1E+0,1E+0 3E+0,1.5E+0"}, // inside, unchanged
      {"-1", "-1", "5", "5", 1, "0E+0,0E+0 2E+0,2E+0"},   // through a corner and the top
      {"4", "0", "6", "3", 1, "4E+0,0E+0 4E+0,0E+0"},     // touching a corner
      {"5", "0", "6", "3", 0, ""},                        // beside it
      {"-1", "3", "5", "3", 0, ""},                       // above it
      {"undef", "0", "1", "1", 0, ""},
      // Within 1e-10 of parallel to the left edge: only x is set.
      {"-1.5E-10", "0.5", "-5E-11", "1.5", 1, "0E+0,5E-1 -5E-11,1.5E+0"},
      // A vertical segment keeps its x across the bottom edge.
      {"3", "1", "3", "-7", 1, "3E+0,1E+0 3E+0,0E+0"},
      // Corner to corner: inside by the tolerance, not clipped.
      {"0", "2", "4", "0", 1, "0E+0,2E+0 4E+0,0E+0"},
      {"-1E-11", "2.00000000001", "4", "0", 1, "-1E-11,2.00000000001E+0 4E+0,0E+0"},
  };
  for (const Case& c : cases) {
    const OBCDSegment s(Num(c.x1), Num(c.y1), Num(c.x2), Num(c.y2));
    OBCDSegment out(Num("9"), Num("9"), Num("9"), Num("9"));
    uint32_t visible = 7;
    s.ClipToRect(&out, view, &visible);
    EXPECT_EQ(visible, c.visible) << c.x1 << "," << c.y1;
    // A rejected segment comes back as far as it was clipped: here unmoved.
    EXPECT_EQ(SegmentText(out), c.visible != 0 ? c.piece : SegmentText(s)) << c.x1 << "," << c.y1;
  }
}

}  // namespace
