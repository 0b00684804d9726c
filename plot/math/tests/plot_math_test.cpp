// The plot framework's decimal helpers: segments clipped to a world
// rectangle and Gaussian elimination with its singular pivots.
#include <gtest/gtest.h>

#include <string>

#include "plot/math/linear_system.h"
#include "numbers/obcd_values.h"
#include "plot/math/obcd_segment.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::string SegmentText(const OBCDSegment& s) {
  return Text(s.start.x) + "," + Text(s.start.y) + " " + Text(s.end.x) + "," + Text(s.end.y);
}

TEST(PlotMath, ClipSegmentToRect) {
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

TEST(PlotMath, SolveLinearSystem) {
  // 2x + y − z = 8, −3x − y + 2z = −11, −2x + y + 2z = −3: (2, 3, −1).
  const OBCD a[9] = {Num("2"), Num("1"), Num("-1"), Num("-3"), Num("-1"), Num("2"), Num("-2"), Num("1"), Num("2")};
  const OBCD b[3] = {Num("8"), Num("-11"), Num("-3")};
  OBCD x[3];
  uint32_t singular = 9;
  EXPECT_EQ(SolveLinearSystem(3, a, b, x, &singular, 3), 0);
  EXPECT_EQ(singular, 0u);
  const char* want[3] = {"2", "3", "-1"};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(x[i], Num(want[i]))), Num("1E-12"))) << Text(x[i]);
  // Rows in a wider array (stride 4).
  const OBCD wide[8] = {Num("0"), Num("1"), Num("99"), Num("99"), Num("1"), Num("0"), Num("99"), Num("99")};
  EXPECT_EQ(SolveLinearSystem(2, wide, b, x, &singular, 4), 0);
  EXPECT_EQ(Text(x[0]) + " " + Text(x[1]), "-1.1E+1 8E+0");
  // The last pivot vanishes: the third row is the sum of the others.
  const OBCD last[9] = {Num("1"), Num("2"), Num("3"), Num("0"), Num("1"), Num("4"), Num("1"), Num("3"), Num("7")};
  EXPECT_EQ(SolveLinearSystem(3, last, b, x, &singular, 3), 1);
  EXPECT_EQ(singular, 1u);
  const OBCD tiny[1] = {Num("1E-31")};
  EXPECT_EQ(SolveLinearSystem(1, tiny, b, x, &singular, 1), 1);
  const OBCD small[1] = {Num("1E-29")};
  EXPECT_EQ(SolveLinearSystem(1, small, b, x, &singular, 1), 0);
  EXPECT_EQ(Text(x[0]), "8E+29");
}

}  // namespace
