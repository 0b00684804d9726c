// Formula annotations: the stream form round trip through the math objects'
// stored form (and a damaged formula read as the empty run), one clone a
// pass sharing the formula, the undo copy of the formula, the unit room
// reserved after a standard caption, and the handle and box of a drawing.
#include <gtest/gtest.h>

#include "framework/tz_window.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/tests/test_objects.h"
#include "guikit/core/kit_globals.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "system/geometry_settings.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

LMORef TextRun(const char* text) { return LMORef(new StringMathObject(QVString(text))); }

gannotation2D* Made(const char* text) {
  auto* a = new gannotation2D(OBCDPoint(Num("1"), Num("2")), TextRun(text));
  a->SetName(QVString("F"));
  return a;
}

TEST(FormulaAnnotation, StreamRoundTripKeepsFormulaAndBytes) {
  gob_list list;
  gannotation2D* a = Made("x+1");
  a->captionKey = QVString("Area: ");
  a->SetNumberFormat(2, 3);
  list.Append(a);
  const std::string bytes = geomtest::WriteList(list);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(bytes, back), 0);
  ASSERT_EQ(back.RawCount(), 1u);
  auto* b = dynamic_cast<gannotation2D*>(back.RawAt(0));
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->GetFormulaText().Text(), a->GetFormulaText().Text());
  EXPECT_STREQ(b->captionKey.Text(), "Area: ");
  EXPECT_TRUE(ObcdEqual(b->GetPoint().y, a->GetPoint().y));
  EXPECT_EQ(geomtest::WriteList(back), bytes);
}

TEST(FormulaAnnotation, UnreadableFormulaLeavesTheEmptyRun) {
  gob_list list;
  list.Append(Made("y"));
  std::string bytes = geomtest::WriteList(list);
  // The formula's kind byte is the first byte after the caption key; cut
  // the stream there.
  const size_t at = bytes.rfind('y');
  ASSERT_NE(at, std::string::npos);
  bytes.resize(at - 8);
  gob_list back;
  geomtest::ReadList(bytes, back);
  for (uint32_t i = 0; i < back.RawCount(); ++i) {
    auto* b = dynamic_cast<gannotation2D*>(back.RawAt(i));
    if (b != nullptr) {
      EXPECT_STREQ(b->GetFormulaText().Text(), "");
    }
  }
}

TEST(FormulaAnnotation, CloneIsMadeOncePerPassAndSharesTheFormula) {
  gannotation2D* a = Made("2x");
  a->captionKey = QVString("Length: ");
  a->SetScreenAnchored(nullptr, true);
  gob_list target;
  gobject* c1 = a->CloneInto(target);
  EXPECT_EQ(a->CloneInto(target), c1);
  auto* c = dynamic_cast<gannotation2D*>(c1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->formula.Raw(), a->formula.Raw());
  EXPECT_STREQ(c->captionKey.Text(), "Length: ");
  EXPECT_STREQ(c->GetNameString().Text(), "F");
  // Anchoring is not copied.
  EXPECT_FALSE(c->IsScreenAnchored());
  delete a;
}

TEST(FormulaAnnotation, SwapGeometryRestoresTheFormula) {
  gannotation2D* a = Made("before");
  a->SaveGeometry();
  EXPECT_NE(a->savedFormula.Raw(), a->formula.Raw());
  a->SetFormula(TextRun("after"));
  a->SwapGeometry();
  EXPECT_STREQ(a->GetFormulaText().Text(), "before");
  a->SwapGeometry();
  EXPECT_STREQ(a->GetFormulaText().Text(), "after");
  delete a;
}

TEST(FormulaAnnotation, UnitRoomFollowsTheStandardCaption) {
  const uint8_t old = shell::GetSetupFlag(kMeasurementUnitSetupByte);
  struct Case {
    const char* key;
    uint8_t unit;
    int32_t width;
  };
  const Case cases[] = {{"Area: ", 1, 35}, {"Area", 3, 20}, {"Distance: ", 8, 25}, {"Area: ", 0, 0}, {"Note", 2, 0}};
  for (const Case& c : cases) {
    shell::SetSetupByte(kMeasurementUnitSetupByte, c.unit);
    gannotation2D* a = Made("5");
    a->captionKey = QVString(c.key);
    EXPECT_EQ(a->ReservedUnitWidth(), c.width) << c.key << " " << int(c.unit);
    delete a;
  }
  shell::SetSetupByte(kMeasurementUnitSetupByte, old);
}

TEST(FormulaAnnotation, DrawingCoversTheFormulaAndMarksTheHandle) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  gannotation2D* a = Made("x+1");
  PegScreen* screen = PegGetScreen();
  screen->BeginDraw(canvas);
  a->Draw(&world);
  screen->EndDraw();
  // The box starts at the anchor and reaches right and down.
  const QVRect pixels = world.WorldRectToScreen(a->textBox);
  const QVPoint p = world.WorldToScreen(a->GetPoint());
  EXPECT_EQ(pixels.left, p.x);
  EXPECT_EQ(pixels.top, p.y);
  EXPECT_GT(pixels.right, p.x + 10);
  EXPECT_GT(pixels.bottom, p.y + 10);
  EXPECT_TRUE(a->CoversRectCentre(OBCDRect(Num("1.1"), Num("1.8"), Num("1.2"), Num("1.9")), 0));
  EXPECT_FALSE(a->CoversRectCentre(OBCDRect(Num("-3"), Num("-3"), Num("-2"), Num("-2")), 0));
  // A hidden formula draws nothing and keeps its old box.
  a->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  a->textBox = OBCDRect::Empty();
  a->Draw(&world);
  EXPECT_EQ(a->textBox.valid, 0u);
  delete a;
}

}  // namespace
