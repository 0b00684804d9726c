// Annotations: the number format and its geometry default, the units shown
// after the standard captions, the anchor-only bounds and the caption test.
#include <gtest/gtest.h>

#include "geometry/objects/gannotation.h"
#include "system/geometry_settings.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

gannotation Made() { return gannotation(OBCDPoint(qvtest::Num("1"), qvtest::Num("2"))); }

// A fresh annotation starts with kind 1 and 2 digits, so the refused cases expect 1,2: a refusal
// leaves the format as it was. Kind 3 is accepted but reads back as -999,-999, the same pair that
// marks no format of its own.
TEST(Annotation, NumberFormatIsStoredResetOrRefused) {
  struct Case {
    int32_t kind, digits;
    bool accepted;
    int32_t shownKind, shownDigits;
  };
  const Case cases[] = {
      {2, 9, true, 2, 9},     {3, 0, true, -999, -999}, {-999, -999, true, -999, -999},
      {-5, 2, false, 1, 2},   {1, -1, false, 1, 2},     {4, 0, false, 1, 2},
  };
  for (const Case& c : cases) {
    gannotation a = Made();
    EXPECT_EQ(a.SetNumberFormat(c.kind, c.digits), c.accepted) << c.kind << "," << c.digits;
    int32_t k = 0, d = 0;
    a.GetNumberFormat(&k, &d, false);
    EXPECT_EQ(k, c.shownKind);
    EXPECT_EQ(d, c.shownDigits);
  }
}

TEST(Annotation, GeometryDefaultFollowsSetupByte38) {
  const uint8_t old = shell::GetSetupFlag(38);
  // The mask keeps the upper three bits of byte 38 and puts 15 in the low five, which must decode
  // to kind 2 with 2 digits.
  shell::SetSetupByte(38, static_cast<uint8_t>((old & 0xE0) | 15));
  gannotation a = Made();
  a.ClearNumberFormat();
  int32_t k = 0, d = 0;
  // The last argument true lets the geometry default stand in for the cleared format; with false
  // the pair -999,-999 would come back.
  a.GetNumberFormat(&k, &d, true);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(d, 2);
  shell::SetSetupByte(38, old);
}

// The key must match with its colon and blank: "Length: " with unit 2 turns "5" into "5cm", while
// "Area" gets no unit although IsStandardCaption accepts it. For "Area: " a blank follows even
// with unit 0.
TEST(Annotation, UnitFollowsOnlyTheStandardCaptionsWithColon) {
  const uint8_t old = shell::GetSetupFlag(53);
  struct Case {
    const char* key;
    uint8_t unit;
    const char* shown;
  };
  const Case cases[] = {
      {"Area: ", 3, "5m\xED\xF2 "}, {"Area: ", 0, "5 "}, {"Length: ", 0, "5"},
      {"Length: ", 2, "5cm"},      {"Area", 3, "5"},   {"", 3, "5"},
  };
  for (const Case& c : cases) {
    shell::SetSetupByte(53, c.unit);
    gannotation a = Made();
    a.SetText(QVString("5"));
    a.captionKey = QVString(c.key);
    EXPECT_STREQ(a.GetShownText().Text(), c.shown) << c.key << " " << int(c.unit);
  }
  // Setup bytes outlive the test, so the old value goes back for the tests that follow.
  shell::SetSetupByte(53, old);
  EXPECT_TRUE(gannotation::IsStandardCaption(QVString("Area")));
  EXPECT_TRUE(gannotation::IsStandardCaption(QVString("Circum: ")));
  EXPECT_FALSE(gannotation::IsStandardCaption(QVString("")));
  EXPECT_FALSE(gannotation::IsStandardCaption(QVString("Area:")));
}

TEST(Annotation, ScreenAnchoredAnchorDoesNotWidenTheFigure) {
  gannotation a = Made();
  OBCDRect r;
  EXPECT_TRUE(a.GetBounds(r, 1));
  a.SetScreenAnchored(nullptr, true);
  // With the anchor fixed to the screen there are no bounds to report, so the result turns false
  // and a caller must not use the rectangle.
  EXPECT_FALSE(a.GetBounds(r, 1));
  a.MoveScreenAnchorBy(5, -3);
  EXPECT_EQ(a.screenPosition.x, 5);
  EXPECT_EQ(a.screenPosition.y, -3);
}

TEST(Annotation, SwapGeometryRestoresTextAndFormat) {
  gannotation a = Made();
  a.SetText(QVString("before"));
  // The saved state holds the text "before" and the initial format 1,2. Both later changes, the
  // text and the format 2,4, must be undone by the one swap.
  a.SaveGeometry();
  a.SetText(QVString("after"));
  a.SetNumberFormat(2, 4);
  a.SwapGeometry();
  EXPECT_STREQ(a.GetText().Text(), "before");
  int32_t k = 0, d = 0;
  a.GetNumberFormat(&k, &d, false);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(d, 2);
}

}  // namespace
