// A point's dot on the headless kit: style 1 gives radius 2 pixels, 3 when
// marked, in colour B; a point outside the world rectangle draws no dot.
#include <gtest/gtest.h>

#include "framework/canvas/tz_window.h"
#include "geometry/objects/gpoint.h"
#include "guikit/core/kit_globals.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

// Draws a single point on a headless 200 by 200 canvas and reads back the pixels around the place
// where WorldToScreen puts it. The screen is invalidated first, and Draw runs between BeginDraw
// and EndDraw; pixels are read after that. The label is switched off in both tests so that its
// text cannot colour the pixels being checked.
TEST(GeometryPointDrawing, DotRadiusByStyleAndMark) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  struct Case {
    bool marked;
    int radius;
  };
  for (const Case c : {Case{false, 2}, Case{true, 3}}) {
    gpoint p({Num("0"), Num("0")});
    p.attrB = 0xF800;
    p.displayFlags &= static_cast<uint16_t>(~gdisplay::kLabel);
    if (c.marked) p.displayFlags |= gdisplay::kMarked;
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    p.Draw(&world);
    screen->EndDraw();
    const QVPoint centre = world.WorldToScreen(p.GetPoint());
    EXPECT_EQ(run.Pixel(centre.x, centre.y), 0xF800);
    EXPECT_EQ(run.Pixel(centre.x + c.radius, centre.y), 0xF800) << c.radius;
    // The pixel just past the radius must still be white, which bounds the dot from outside:
    // offset 3 for the plain point, 4 for the marked one.
    EXPECT_EQ(run.Pixel(centre.x + c.radius + 1, centre.y), 0xFFFF) << c.radius;
  }
}

TEST(GeometryPointDrawing, OutsideTheWorldNoDot) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  // The point is just 0.1 beyond the right edge at 10. With 20 units across 200 pixels that is
  // about one pixel, so a dot of radius 2 would reach back into the canvas if it were drawn.
  gpoint p({Num("10.1"), Num("0")});
  p.attrB = 0xF800;
  p.displayFlags &= static_cast<uint16_t>(~gdisplay::kLabel);
  PegScreen* screen = PegGetScreen();
  screen->Invalidate(PegRect::Make(0, 0, 319, 527));
  screen->BeginDraw(canvas);
  p.Draw(&world);
  screen->EndDraw();
  const QVPoint centre = world.WorldToScreen(p.GetPoint());
  // Looks from the centre to the left, the side on which the canvas lies.
  for (int dx = -3; dx <= 0; ++dx) EXPECT_NE(run.Pixel(centre.x + dx, centre.y), 0xF800) << dx;
}

}  // namespace
