// Formula annotations: the stream form round trip through the math objects'
// stored form (and a damaged formula read as the empty run), one clone a
// pass sharing the formula, the undo copy of the formula, the unit room
// reserved after a standard caption, and the handle and box of a drawing;
// a text annotation's box, frame and its two handles.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/canvas/tz_window.h"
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

gannotation2D* MadeFormula(const char* text) {
  auto* a = new gannotation2D(OBCDPoint(Num("1"), Num("2")), TextRun(text));
  a->SetName(QVString("F"));
  return a;
}

TEST(FormulaAnnotation, StreamRoundTripKeepsFormulaAndBytes) {
  gob_list list;
  gannotation2D* a = MadeFormula("x+1");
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
  list.Append(MadeFormula("y"));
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
  gannotation2D* a = MadeFormula("2x");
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
  gannotation2D* a = MadeFormula("before");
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
    gannotation2D* a = MadeFormula("5");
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
  gannotation2D* a = MadeFormula("x+1");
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
  // After a standard caption the box keeps room for the unit.
  const uint8_t old = shell::GetSetupFlag(kMeasurementUnitSetupByte);
  shell::SetSetupByte(kMeasurementUnitSetupByte, 2);
  a->captionKey = QVString("Length: ");
  screen->BeginDraw(canvas);
  a->Draw(&world);
  screen->EndDraw();
  EXPECT_EQ(world.WorldRectToScreen(a->textBox).right - pixels.right, 29);
  shell::SetSetupByte(kMeasurementUnitSetupByte, old);
  // A copy shares the other's formula.
  gannotation2D* b = MadeFormula("y");
  b->CopyValueFrom(a);
  EXPECT_EQ(b->formula.Raw(), a->formula.Raw());
  delete b;
  // A hidden formula draws nothing and keeps its old box.
  a->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  a->textBox = OBCDRect::Empty();
  a->Draw(&world);
  EXPECT_EQ(a->textBox.valid, 0u);
  delete a;
}

}  // namespace

namespace {

// Pixels of the colour in the rectangle (inclusive).
int CountColour(qvtest::KitRun& run, int left, int top, int right, int bottom, uint16_t colour) {
  int n = 0;
  for (int y = std::max(top, 0); y <= std::min(bottom, 527); ++y)
    for (int x = std::max(left, 0); x <= std::min(right, 319); ++x) n += run.Pixel(x, y) == colour;
  return n;
}

TEST(AnnotationDrawing, TextBoxFrameAndTheTwoHandles) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  gannotation a(OBCDPoint(Num("1"), Num("2")));
  a.SetText(QVString("Hello"));
  a.attrA = 0x07E0;
  PegScreen* screen = PegGetScreen();
  const auto draw = [&] {
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    a.Draw(&world);
    screen->EndDraw();
  };
  draw();
  const QVRect box = world.WorldRectToScreen(a.textBox);
  const QVPoint p = world.WorldToScreen(a.GetPoint());
  EXPECT_EQ(box.left, p.x);
  EXPECT_EQ(box.top, p.y);
  EXPECT_GT(box.right - box.left, 20);
  // The text is drawn in its colour inside its box; no handle unmarked.
  EXPECT_GT(CountColour(run, box.left, box.top, box.right, box.bottom, 0x07E0), 10);
  EXPECT_EQ(CountColour(run, p.x - 25, p.y - 15, p.x - 1, p.y + 20, 0x001F), 0);
  // Marked: the free anchor's handle left of the text.
  a.displayFlags |= gdisplay::kMarked;
  draw();
  EXPECT_GT(CountColour(run, p.x - 25, p.y - 15, p.x - 1, p.y + 20, 0x001F), 10);
  EXPECT_EQ(CountColour(run, p.x - 25, p.y - 15, p.x - 1, p.y + 20, 0xF800), 0);
  // Pinned to the screen: the pin's red head instead.
  a.SetScreenAnchored(&world, true);
  draw();
  EXPECT_GT(CountColour(run, p.x - 25, p.y - 15, p.x - 1, p.y + 20, 0xF800), 10);
  // The selection frame runs along the box in the text's colour.
  screen->Invalidate(PegRect::Make(0, 0, 319, 527));
  a.attrA = 0x001F;
  a.DrawMarked(&world, false);
  EXPECT_GE(CountColour(run, box.left + 1, box.bottom, box.right - 1, box.bottom, 0x001F), box.right - box.left - 2);
}

}  // namespace
