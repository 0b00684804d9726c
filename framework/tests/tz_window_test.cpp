/*
 * Tests the canvas TZWindow from two sides. ProbeCanvas records the events that kit messages are
 * turned into, and the drawing tests read pixels back from the kit's screen. The feedback marks
 * are drawn twice to show that the second drawing undoes the first. Polygon and text tests bracket
 * their calls with BeginDraw and EndDraw and read pixels after EndDraw. The function colour lookup
 * is shared by all canvases, so the test that installs one also removes it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/length_unit_text.h"
#include "framework/canvas/tz_window.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

// Records the events it is handed; OnCommand answers `commandAnswer`.
class ProbeCanvas : public TZWindow {
 public:
  ProbeCanvas(const PegRect& rect, uint32_t index = 0, uint16_t source = kTZColourDefault)
      : TZWindow(rect, index, source, 0) {}
  // A non-zero answer takes the command; 0 declines it and sends the message on to the frame
  // window's routing.
  int32_t OnCommand(TZEvent* e) override {
    events.push_back(*e);
    return commandAnswer;
  }
  void OnPointerDownEvent(TZEvent* e) override { events.push_back(*e); }
  void OnPointerUpEvent(TZEvent* e) override { events.push_back(*e); }
  void OnPointerMoveEvent(TZEvent* e) override { events.push_back(*e); }
  int32_t OnCharEvent(TZEvent* e) override {
    events.push_back(*e);
    return 0;
  }
  int32_t OnKeyEvent(TZEvent* e) override {
    events.push_back(*e);
    return 0;
  }
  std::vector<TZEvent> events;
  int32_t commandAnswer = 0;
};

TEST(TZWindow, KeyCodesBecomeCharacterOrKeyEvents) {
  KitRun run;
  ProbeCanvas canvas(PegRect::Make(0, 0, 100, 100));
  const struct {
    uint16_t code;
    int32_t kind;
  } cases[] = {{8, kTZKey}, {255, kTZChar}, {256, kTZKey}, {0, kTZChar}, {'a', kTZChar}, {600, kTZKey}};
  for (const auto& c : cases) {
    canvas.events.clear();
    PegMessage key(kMsgKey, &canvas);
    key.SetKey(c.code);
    // HandleMessage answers 0 even though OnKey, called directly below, answers 1 for the same
    // key.
    EXPECT_EQ(canvas.HandleMessage(key), 0);
    ASSERT_EQ(canvas.events.size(), 1u) << c.code;
    EXPECT_EQ(canvas.events[0].kind, c.kind) << c.code;
    EXPECT_EQ(canvas.events[0].data, c.code);
    // The handled event answers 1 through OnKey.
    EXPECT_EQ(canvas.OnKey(key), 1);
  }
}

TEST(TZWindow, PointerMessagesBecomeEventsWithClientPoints) {
  KitRun run;
  // The canvas starts away from the screen's origin, so a point passed on without subtracting the
  // client corner would be noticed.
  ProbeCanvas canvas(PegRect::Make(20, 30, 120, 130));
  const uint16_t types[] = {kMsgPointerDown, kMsgPointerMove, kMsgPointerUp};
  for (uint16_t type : types) {
    PegMessage m(type, &canvas);
    m.SetPoint(50, 70);
    canvas.HandleMessage(m);
  }
  ASSERT_EQ(canvas.events.size(), 3u);
  const int32_t kinds[] = {kTZPointerDown, kTZPointerMove, kTZPointerUp};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(canvas.events[i].kind, kinds[i]);
    EXPECT_EQ(canvas.events[i].data, 0);
    EXPECT_EQ(canvas.events[i].point.x, 50 - canvas.client.left);
    EXPECT_EQ(canvas.events[i].point.y, 70 - canvas.client.top);
  }
  // An event kind without a handler here is answered with 0.
  TZEvent other{kTZPointerEnter, 0, QVPoint()};
  EXPECT_EQ(canvas.HandleEvent(&other), 0);
}

TEST(TZWindow, ChildSignalEightBecomesACommandAndDeclinedOnesGoToFrameRouting) {
  KitRun run;
  ProbeCanvas canvas(PegRect::Make(0, 0, 100, 100));
  canvas.commandAnswer = 1;
  // The message type packs child 12 with signal 8, and the child's number becomes the command's
  // data. Since the probe takes the command, HandleMessage answers 0.
  EXPECT_EQ(canvas.HandleMessage(PegMessage(PegSignalType(12, 8), &canvas)), 0);
  ASSERT_EQ(canvas.events.size(), 1u);
  EXPECT_EQ(canvas.events[0].kind, kTZCommand);
  EXPECT_EQ(canvas.events[0].data, 12);
  // Another signal of the child is no command.
  canvas.HandleMessage(PegMessage(PegSignalType(12, 3), &canvas));
  EXPECT_EQ(canvas.events.size(), 1u);
  // A declined command answers what the frame window's routing answers.
  canvas.commandAnswer = 0;
  // The qualified call skips TZWindow's own handling and records nothing, so the event count rises
  // from 1 to 2 through the next call alone.
  const int32_t viaFrame = canvas.QVFrameWindow::HandleMessage(PegMessage(PegSignalType(13, 8), &canvas));
  EXPECT_EQ(canvas.HandleMessage(PegMessage(PegSignalType(13, 8), &canvas)), viaFrame);
  EXPECT_EQ(canvas.events.size(), 2u);
}

TEST(TZWindow, DefaultFunctionColoursFollowTheIndexModuloFive) {
  const struct {
    int32_t index;
    // Index 7 gives 7 % 5 = 2 and so the colour of entry 2, and 10 wraps to entry 0. Negative
    // indices do not wrap: both -1 and -7 give entry 0.
    uint16_t colour;
  } cases[] = {{0, 0x0000}, {1, 0x633F}, {2, 0xF986}, {3, 0x0660}, {4, 0xF99B},
               {7, 0xF986}, {10, 0x0000}, {-1, 0x0000}, {-7, 0x0000}};
  for (const auto& c : cases) EXPECT_EQ(GetDefaultFunctionColor(c.index), c.colour) << c.index;
}

int g_lookups = 0;
// Answers red whatever it is asked and counts its calls, so a test can tell whether the lookup was
// consulted at all.
bool LookupGivesRed(uint32_t, uint16_t, uint16_t& colour) {
  ++g_lookups;
  colour = 0xF800;
  return true;
}

TEST(TZWindow, ColourSourcesChooseTheDrawingColour) {
  KitRun run;
  g_lookups = 0;
  TZSetFunctionColourLookup(LookupGivesRed);
  ProbeCanvas byDefault(PegRect::Make(0, 0, 10, 10), 7, kTZColourDefault);
  EXPECT_EQ(byDefault.GetFunctionColor(), 0xF986);
  EXPECT_EQ(g_lookups, 0);  // source 0 never looks variables up
  ProbeCanvas byVariable(PegRect::Make(0, 0, 10, 10), 7, 1);
  EXPECT_EQ(byVariable.GetFunctionColor(), 0xF800);
  ProbeCanvas own(PegRect::Make(0, 0, 10, 10), 7, kTZColourOwnEntry);
  // The canvas's own table is also indexed modulo five, so index 7 reads slot 2.
  own.colors[2] = 0x1234;
  EXPECT_EQ(own.GetFunctionColor(), 0x1234);
  // Removing the lookup keeps it from reaching later tests, and it also sets up the fallback
  // check: byVariable drops from red to the default of entry 2.
  TZSetFunctionColourLookup(nullptr);
  EXPECT_EQ(byVariable.GetFunctionColor(), 0xF986);  // nothing found: the default
}

TEST(TZWindow, FeedbackLineDrawnTwiceRestoresThePixels) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(0, 0, 199, 199));
  run.manager().AddChild(canvas, false);
  // A row of white, black and a colour under the line.
  run.screen().PutPixelRaw(12, 50, 0x0000, kRopCopy);
  run.screen().PutPixelRaw(14, 50, 0x07E0, kRopCopy);
  const QVSegment line(PegPackPoint(10, 50), PegPackPoint(20, 50));
  // By default the line exchanges black and white and leaves other colours alone, so a repeat
  // restores the row.
  canvas->DrawLine(line, false);
  EXPECT_EQ(run.Pixel(10, 50), 0x0000);  // white takes black
  EXPECT_EQ(run.Pixel(12, 50), 0xFFFF);  // black turns white
  EXPECT_EQ(run.Pixel(14, 50), 0x07E0);  // XOR with black leaves a colour
  canvas->DrawLine(line, false);
  EXPECT_EQ(run.Pixel(10, 50), 0xFFFF);
  EXPECT_EQ(run.Pixel(12, 50), 0x0000);
  EXPECT_EQ(run.Pixel(14, 50), 0x07E0);
  EXPECT_EQ(run.Pixel(21, 50), 0xFFFF);
  // With the invert flag the line inverts.
  canvas->feedbackInvert = 1;
  canvas->DrawLine(line, false);
  // Inverting flips all sixteen bits: 0x07E0 becomes 0xF81F, and a second drawing brings 0x07E0
  // back.
  EXPECT_EQ(run.Pixel(14, 50), 0xF81F);
  canvas->DrawLine(line, false);
  EXPECT_EQ(run.Pixel(14, 50), 0x07E0);
}

TEST(TZWindow, FillBarNarrowsBarsOf25PixelsOrMore) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(0, 0, 199, 199));
  run.manager().AddChild(canvas, false);
  QVRect low;
  // The height is compared as bottom minus top: 34 - 10 = 24 keeps the full bar, while 35 - 10 =
  // 25 on the next one narrows it.
  low.left = 10, low.top = 10, low.right = 20, low.bottom = 34;  // 24
  QVRect high;
  high.left = 30, high.top = 10, high.right = 40, high.bottom = 35;  // 25
  canvas->FillBar(&low, PegColor{0x001F, 0x001F, 1}, false, kRopCopy);
  canvas->FillBar(&high, PegColor{0x001F, 0x001F, 1}, false, kRopCopy);
  EXPECT_EQ(run.Pixel(15, 10), 0x001F);
  EXPECT_EQ(run.Pixel(15, 34), 0x001F);
  // The bar given as rows 10 to 35 is painted on rows 13 to 30: three rows are taken off at the
  // top and five at the bottom.
  EXPECT_EQ(run.Pixel(35, 12), 0xFFFF);
  EXPECT_EQ(run.Pixel(35, 13), 0x001F);
  EXPECT_EQ(run.Pixel(35, 30), 0x001F);
  EXPECT_EQ(run.Pixel(35, 31), 0xFFFF);
  canvas->InvertRect(&low, false);
  // The blue 0x001F with all bits flipped is 0xFFE0.
  EXPECT_EQ(run.Pixel(15, 20), 0xFFE0);
}

TEST(TZWindow, CircleAndSquareMarksRestoreThePixelsWhenDrawnTwice) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(20, 30, 219, 229));
  run.manager().AddChild(canvas, false);
  const int cx = canvas->client.left + 50;
  const int cy = canvas->client.top + 60;
  // One black pixel on the circle's rightmost point lets a single drawing show both directions of
  // the exchange.
  run.screen().PutPixelRaw(static_cast<int16_t>(cx + 10), static_cast<int16_t>(cy), 0x0000, kRopCopy);
  // The circle mark: client coordinates, black exchanged with white.
  canvas->DrawCircleMark(QVPoint{50, 60}, 10, false);
  EXPECT_EQ(run.Pixel(cx + 10, cy), 0xFFFF);
  EXPECT_EQ(run.Pixel(cx - 10, cy), 0x0000);
  EXPECT_EQ(run.Pixel(cx, cy - 10), 0x0000);
  EXPECT_EQ(run.Pixel(cx, cy), 0xFFFF);
  canvas->DrawCircleMark(QVPoint{50, 60}, 10, false);
  EXPECT_EQ(run.Pixel(cx + 10, cy), 0x0000);
  EXPECT_EQ(run.Pixel(cx - 10, cy), 0xFFFF);
  EXPECT_EQ(run.Pixel(cx, cy - 10), 0xFFFF);
  // The square mark: screen coordinates, every pixel inverted.
  run.screen().PutPixelRaw(100, 100, 0x07E0, kRopCopy);
  // The size is a reach from the centre: 2 around 100 covers 98 to 102 on both axes, so 97 and 103
  // keep their white.
  canvas->DrawSquareMark(QVPoint{100, 100}, 2, false);
  EXPECT_EQ(run.Pixel(100, 100), 0xF81F);
  EXPECT_EQ(run.Pixel(98, 98), 0x0000);
  EXPECT_EQ(run.Pixel(102, 102), 0x0000);
  EXPECT_EQ(run.Pixel(103, 100), 0xFFFF);
  EXPECT_EQ(run.Pixel(97, 100), 0xFFFF);
  canvas->DrawSquareMark(QVPoint{100, 100}, 2, false);
  EXPECT_EQ(run.Pixel(100, 100), 0x07E0);
  EXPECT_EQ(run.Pixel(98, 98), 0xFFFF);
  // Inverting in a colour inverts like InvertRect, in client coordinates.
  QVRect r;
  r.left = 5, r.top = 5, r.right = 9, r.bottom = 9;
  // The given red does not show in the result: white turns black, just as with InvertRect. Column
  // 9 is the last one inside, so column 10 stays white.
  canvas->InvertRectInColor(&r, 0xF800, false);
  EXPECT_EQ(run.Pixel(canvas->client.left + 5, canvas->client.top + 5), 0x0000);
  EXPECT_EQ(run.Pixel(canvas->client.left + 10, canvas->client.top + 5), 0xFFFF);
}

// The polygon record is {colour, white, fill}: the inside is filled white
// over what was there and the closed outline drawn in the colour.
TEST(TZWindow, FillPolygonClosesFillsAndOutlinesInScreenCoordinates) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(20, 30, 219, 229));
  run.manager().AddChild(canvas, false);
  PegScreen& screen = run.screen();
  // Lays green ground under both shapes, so a pixel the polygon never touched differs from its
  // white filling.
  screen.HLineRaw(40, 130, 40, 0x07E0, 91, kRopCopy, 0);
  screen.Invalidate(screen.ScreenRect());
  screen.BeginDraw(canvas);
  // The list is left open. The edge from (50,70) back to (50,50) has to be added by FillPolygon,
  // and the pixel (50,60) checks it.
  const QVPoint triangle[] = {{50, 50}, {70, 50}, {50, 70}};
  canvas->FillPolygon(triangle, 3, 0x001F);
  const QVPoint two[] = {{100, 100}, {120, 110}};
  canvas->FillPolygon(two, 2, 0xF800);  // too few to fill: only the closing outline
  // A null point list is passed with a count of 3 to show that the call returns without reading
  // it.
  canvas->FillPolygon(nullptr, 3, 0xF800);
  screen.EndDraw();
  const struct {
    int x, y;
    uint16_t colour;
  } cases[] = {{50, 50, 0x001F}, {60, 50, 0x001F}, {50, 60, 0x001F}, {60, 60, 0x001F}, {55, 55, 0xFFFF},
               {52, 64, 0xFFFF}, {65, 65, 0x07E0}, {49, 55, 0x07E0}, {100, 100, 0xF800}, {120, 110, 0xF800},
               {110, 105, 0xF800}, {110, 107, 0x07E0}};
  // On the slanted edge x + y is 120. So (60,60) is outline, (52,64) with sum 116 is white inside,
  // and (65,65) with sum 130 is untouched green.
  for (const auto& c : cases) EXPECT_EQ(run.Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

// The screen-coordinate texts share one cell: opaque text is the colour on
// white and inverse text white on the colour, pixel for pixel.
TEST(TZWindow, ScreenTextsDrawOneCellInSwappedColours) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(20, 30, 219, 229));
  run.manager().AddChild(canvas, false);
  // The shadow is switched off so that the cells hold nothing but the two colours compared below.
  canvas->SetTextShadow(0);
  PegScreen& screen = run.screen();
  const QVString text("Ab7");
  int32_t w = 0, h = 0;
  MeasureText(text, &w, &h, nullptr);
  // No font is passed to MeasureText, and the result must match kit font 18.
  EXPECT_EQ(w, screen.TextWidth("Ab7", PegGetFont(18)));
  EXPECT_EQ(h, screen.TextHeight("Ab7", PegGetFont(18)));
  ASSERT_GT(w, 4);
  // Starting from -1 shows that the empty text really writes a 0. The null height pointer shows
  // that either size may be left out.
  int32_t emptyW = -1;
  MeasureText(QVString(), &emptyW, nullptr, nullptr);
  EXPECT_EQ(emptyW, 0);
  screen.Invalidate(screen.ScreenRect());
  screen.BeginDraw(canvas);
  canvas->DrawOpaqueText(QVPoint{40, 40}, text, 0x001F, nullptr);
  // The three texts stand 40 rows apart, each in a cell starting one pixel right of its point,
  // hence 41 below. The inverse cell has a coloured ground, so it is the one whose column 40 can
  // reveal a wrong offset.
  canvas->DrawInverseText(QVPoint{40, 80}, text, 0x001F, nullptr);
  canvas->DrawTransparentText(QVPoint{40, 120}, text, 0x001F, nullptr);
  screen.EndDraw();
  int ink = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint16_t opaque = run.Pixel(41 + x, 40 + y);
      ASSERT_TRUE(opaque == 0x001F || opaque == 0xFFFF);
      EXPECT_EQ(run.Pixel(41 + x, 80 + y), opaque == 0x001F ? 0xFFFF : 0x001F);
      // Over the white canvas, transparent text must look the same as opaque text.
      EXPECT_EQ(run.Pixel(41 + x, 120 + y), opaque);
      ink += opaque == 0x001F ? 1 : 0;
    }
  }
  // Without this count, an opaque cell left entirely white would pass the comparisons.
  EXPECT_GT(ink, 0);
  // Nothing left of the one-pixel offset.
  for (int y = 0; y < h; ++y) EXPECT_EQ(run.Pixel(40, 80 + y), 0xFFFF);
}

TEST(TZWindow, ShadowedClientTextsSetTheShadowSwitch) {
  KitRun run;
  auto* canvas = new ProbeCanvas(PegRect::Make(20, 30, 219, 229));
  run.manager().AddChild(canvas, false);
  canvas->SetTextShadow(0);
  // Mode 2 and a cleared switch are starting values that differ from what the calls should leave:
  // the first call changes the mode to 1 but not the switch, the second turns the switch on.
  canvas->SetTextShadowMode(2);
  PegScreen& screen = run.screen();
  screen.Invalidate(screen.ScreenRect());
  screen.BeginDraw(canvas);
  canvas->DrawOpaqueTextKeepShadow(QVPoint{10, 10}, QVString("x"), 0x001F, nullptr);
  EXPECT_EQ(canvas->GetTextShadow(), 0);
  EXPECT_EQ(canvas->GetTextShadowMode(), 1);
  canvas->DrawInverseShadowedText(QVPoint{10, 40}, QVString("x"), 0x001F, nullptr);
  screen.EndDraw();
  EXPECT_EQ(canvas->GetTextShadow(), 1);
  // Both cells start one pixel right of the point, in client coordinates.
  EXPECT_EQ(run.Pixel(canvas->client.left + 10, canvas->client.top + 40), 0xFFFF);
  EXPECT_EQ(run.Pixel(canvas->client.left + 11, canvas->client.top + 40), 0x001F);
  EXPECT_EQ(run.Pixel(canvas->client.left + 11, canvas->client.top + 10), 0xFFFF);
}

TEST(TZWindow, LengthUnitTextOfUnknownUnitsIsEmpty) {
  for (uint32_t unit : {0u, 9u}) {
    // The text starts out non-empty, so an unknown unit has to clear it rather than leave it
    // alone.
    QVString out("x");
    MakeLengthUnitText(out, unit, true);
    EXPECT_TRUE(out.IsEmpty()) << unit;
    EXPECT_TRUE(GetLengthUnitText(unit, false).IsEmpty());
  }
  EXPECT_STREQ(GetLengthUnitText(3, false).Text(), "m");
}

}  // namespace
