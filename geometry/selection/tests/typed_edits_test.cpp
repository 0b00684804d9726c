// The typed values of the point, line, segment and vector selections: a
// point moved and fixed (a fixed point stays), direction and slope in mixed
// angle units, the vertical slope's infinity texts, lengths refused below 0.
#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/garc.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace {

using geomseltest::SelectionFigure;
using geomseltest::SetUnits;
using qvtest::Num;

// The code is passed explicitly, so a test can read one value while the selection is set to edit
// another.
std::string TextOf(GeometrySelection& s, int32_t code) {
  QVString out;
  s.GetText(&out, code);
  return out.Text();
}

// The difference is absolute, which suits the values near 1 compared here.
bool Near(const OBCD& a, const char* b) { return ObcdLess(ObcdAbs(ObcdMinus(a, Num(b))), Num("1E-9")); }

TEST_F(SelectionFigure, TypedPointMovesAndFixesAndAFixedPointStays) {
  gpoint* p = Point("1", "1");
  engine.Solve();
  geomsel::PointGeometrySelection s(p);
  // The value index decides how ApplyEdit takes the typed text, so it is set before any edit.
  s.SetValueIndex(geomsel::kCoordinatesCode);
  EXPECT_FALSE(s.IsLocked(engine));
  // The bracket is not closed, so the edit is refused and the point must still be at [1,1].
  EXPECT_FALSE(s.ApplyEdit(engine, "(1,2"));
  EXPECT_EQ(TextOf(s, geomsel::kCoordinatesCode), "[1,1]");
  ASSERT_TRUE(s.ApplyEdit(engine, "[2,-3]"));
  EXPECT_EQ(TextOf(s, geomsel::kCoordinatesCode), "[2,-3]");
  EXPECT_TRUE(s.IsLocked(engine));
  // Fixed: a typed position is taken without moving the point.
  EXPECT_TRUE(s.ApplyEdit(engine, "[5,5]"));
  EXPECT_EQ(TextOf(s, geomsel::kCoordinatesCode), "[2,-3]");
  s.Unlock(engine);
  EXPECT_FALSE(s.IsLocked(engine));
}

TEST_F(SelectionFigure, VerticalSlopesShowAndTakeTheInfinityTexts) {
  gsegment* up = Join<gsegment>(Point("0", "0"), Point("0", "1"));
  // Drawn downwards, from (2,0) to (2,-1). The sign of a vertical slope follows the order of the
  // ends, so this one shows minus infinity and the upward one plus.
  gsegment* down = Join<gsegment>(Point("2", "0"), Point("2", "-1"));
  geomsel::SegmentGeometrySelection su(up);
  geomsel::SegmentGeometrySelection sd(down);
  EXPECT_EQ(TextOf(su, geomsel::kSlopeCode), "\xEE\x05");
  EXPECT_EQ(TextOf(sd, geomsel::kSlopeCode), "-\xEE\x05");
  SetUnits(2, 1);
  // Directions run on past 180 degrees: straight down is 270, not -90.
  EXPECT_EQ(TextOf(sd, geomsel::kDirectionCode), "270");
  // A slope typed as infinity makes a line of slope 1 vertical again.
  gsegment* slant = Join<gsegment>(Point("5", "0"), Point("6", "1"));
  engine.Solve();
  geomsel::SegmentGeometrySelection ss(slant);
  ss.SetValueIndex(geomsel::kSlopeCode);
  ASSERT_TRUE(ss.ApplyEdit(engine, "-\xEE\x05"));
  // The sign is kept, so the segment has turned to point down and not merely become vertical.
  EXPECT_EQ(TextOf(ss, geomsel::kSlopeCode), "-\xEE\x05");
}

TEST_F(SelectionFigure, DirectionsInTheMeasureUnitSlopesInTheFunctionUnit) {
  // Degrees for measurements, radians for functions.
  SetUnits(2, 1);
  gsegment* a = Join<gsegment>(Point("0", "0"), Point("1", "0"));
  engine.Solve();
  geomsel::SegmentGeometrySelection sa(a);
  sa.SetValueIndex(geomsel::kDirectionCode);
  // Read as degrees, 90 turns the horizontal segment upright. Read in the function unit, radians,
  // it would not give a vertical.
  ASSERT_TRUE(sa.ApplyEdit(engine, "90"));
  EXPECT_EQ(TextOf(sa, geomsel::kSlopeCode), "\xEE\x05");
  gsegment* b = Join<gsegment>(Point("3", "0"), Point("4", "0"));
  engine.Solve();
  geomsel::SegmentGeometrySelection sb(b);
  sb.SetValueIndex(geomsel::kSlopeCode);
  // The sine is taken in radians, so sin(π/2) is 1. In degrees it would be about 0.027, and the
  // direction below would not be 45.
  ASSERT_TRUE(sb.ApplyEdit(engine, "sin(\xEE\x04/2)"));
  OBCD slope{};
  EXPECT_TRUE(Near(*sb.GetValue(&slope, geomsel::kSlopeCode), "1")) << TextOf(sb, geomsel::kSlopeCode);
  EXPECT_EQ(TextOf(sb, geomsel::kDirectionCode), "45");
}

TEST_F(SelectionFigure, LengthsFromZeroUpAreTakenNegativeAndHugeRefused) {
  gsegment* s = Join<gsegment>(Point("0", "0"), Point("3", "4"));
  engine.Solve();
  geomsel::SegmentGeometrySelection sel(s);
  sel.SetValueIndex(geomsel::kLengthCode);
  EXPECT_EQ(TextOf(sel, geomsel::kLengthCode), "5");
  // Three different reasons to refuse: a negative length, a value outside the typed range, and a
  // text that is no complete expression.
  for (const char* refused : {"-1", "1E7", "x+"}) EXPECT_FALSE(sel.ApplyEdit(engine, refused)) << refused;
  EXPECT_EQ(TextOf(sel, geomsel::kLengthCode), "5");
  // Zero is a valid length and can be locked like any other, unlike the sizes of a circle.
  ASSERT_TRUE(sel.ApplyEdit(engine, "0"));
  EXPECT_EQ(TextOf(sel, geomsel::kLengthCode), "0");
  EXPECT_TRUE(sel.IsLocked(engine));
  sel.Unlock(engine);
  EXPECT_FALSE(sel.IsLocked(engine));
}

TEST_F(SelectionFigure, TypedComponentsMoveTheVectorsHead) {
  gsegment* v = Join<gvector>(Point("0", "0"), Point("1", "2"));
  engine.Solve();
  geomsel::VectorGeometrySelection sel(v);
  sel.SetValueIndex(geomsel::kEquationCode);
  EXPECT_EQ(TextOf(sel, geomsel::kEquationCode), "(1,2)");
  // Components need their brackets; a bare pair is refused.
  EXPECT_FALSE(sel.ApplyEdit(engine, "3,1"));
  ASSERT_TRUE(sel.ApplyEdit(engine, "(3,1)"));
  EXPECT_EQ(TextOf(sel, geomsel::kEquationCode), "(3,1)");
}

TEST_F(SelectionFigure, CircleSizesFromRadiusCircumferenceOrAreaAndFixed) {
  gcircle* c = Circle(Point("0", "0"), Point("2", "0"));
  engine.Solve();
  geomsel::CircleGeometrySelection sel(c);
  // At radius 2 the area π·2² and the circumference 2π·2 are both 4π, hence the same text twice.
  EXPECT_EQ(TextOf(sel, geomsel::kAreaCode), "12.566371");
  EXPECT_EQ(TextOf(sel, geomsel::kCircumferenceCode), "12.566371");
  sel.SetValueIndex(geomsel::kAreaCode);
  for (const char* refused : {"0", "-1", "1E7"}) EXPECT_FALSE(sel.ApplyEdit(engine, refused)) << refused;
  // Area π: radius 1, the size fixed; a fixed circle keeps its size.
  ASSERT_TRUE(sel.ApplyEdit(engine, "\xEE\x04"));
  EXPECT_EQ(TextOf(sel, geomsel::kRadiusCode), "1");
  // The size is held by a flag on the circle itself.
  EXPECT_NE(c->displayFlags & gdisplay::kRadiusFixed, 0);
  EXPECT_TRUE(sel.IsLocked(engine));
  sel.SetValueIndex(geomsel::kRadiusCode);
  // The lock came from a typed area but holds the radius too: the edit reports success and the
  // radius stays 1.
  EXPECT_TRUE(sel.ApplyEdit(engine, "5"));
  EXPECT_EQ(TextOf(sel, geomsel::kRadiusCode), "1");
  sel.Unlock(engine);
  EXPECT_FALSE(sel.IsLocked(engine));
  sel.SetValueIndex(geomsel::kCircumferenceCode);
  // A circumference of 6π gives radius 3, which is possible again because the circle was unlocked.
  ASSERT_TRUE(sel.ApplyEdit(engine, "6*\xEE\x04"));
  EXPECT_EQ(TextOf(sel, geomsel::kRadiusCode), "3");
}

TEST_F(SelectionFigure, AHalfArcsLengthAndSectorShownItsRadiusOnlyTaken) {
  // Half a circle of radius 1 about the origin, so the length shown is π and the sector's area
  // π/2.
  auto* arc = new garc(Point("1", "0"), Point("-1", "0"), Point("0", "0"), 1, 0);
  engine.AddObject(arc);
  engine.Solve();
  geomsel::CircleGeometrySelection sel(arc);
  EXPECT_EQ(TextOf(sel, geomsel::kCircumferenceCode), "3.1415927");
  EXPECT_EQ(TextOf(sel, geomsel::kAreaCode), "1.5707963");
  sel.SetValueIndex(geomsel::kAreaCode);
  // The value 3 is in range; it is refused because an arc does not take a typed area. The same arc
  // accepts a radius once the value index is switched.
  EXPECT_FALSE(sel.ApplyEdit(engine, "3"));
  sel.SetValueIndex(geomsel::kRadiusCode);
  ASSERT_TRUE(sel.ApplyEdit(engine, "2"));
  EXPECT_EQ(TextOf(sel, geomsel::kRadiusCode), "2");
  EXPECT_TRUE(sel.IsLocked(engine));
}

}  // namespace
