// What the straight objects draw on the headless kit: a vector's arrowhead
// (none on a vector of 5 pixels or less; at pen width 3 barbs 18 pixels back
// along the shaft and 9 to each side), a ray only ahead of its origin, a
// line across the whole view, and the pen width set back to 1.
#include <gtest/gtest.h>

#include "framework/canvas/tz_window.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

constexpr uint16_t kLineRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// A 201 × 201 canvas showing −100 … 100 on both axes: one pixel a unit,
// the world origin at pixel (100, 100).
class LineDrawing : public ::testing::Test {
 protected:
  LineDrawing() {
    canvas_ = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
    run_.manager().AddChild(canvas_, false);
    world_ = std::make_unique<TZWorldWindow>(canvas_, OBCDRect(Num("-100"), Num("-100"), Num("100"), Num("100")),
                                             false);
  }
  void Draw(gobject* o) {
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas_);
    o->Draw(world_.get());
    screen->EndDraw();
  }
  // The pixel of a world point.
  uint16_t At(const char* x, const char* y) {
    const QVPoint p = world_->WorldToScreen({Num(x), Num(y)});
    return run_.Pixel(p.x, p.y);
  }
  int RedPixels() {
    int n = 0;
    for (int y = 0; y <= 200; ++y)
      for (int x = 0; x <= 200; ++x) n += run_.Pixel(x, y) == kLineRed ? 1 : 0;
    return n;
  }
  template <typename Kind>
  Kind* Between(const char* px, const char* py, const char* qx, const char* qy, uint32_t style) {
    auto* made = new Kind(new gpoint({Num(px), Num(py)}), new gpoint({Num(qx), Num(qy)}));
    held_.emplace_back(made);
    made->attrB = kLineRed;
    made->displayFlags &= static_cast<uint16_t>(~(gdisplay::kLabel | gdisplay::kPenMask));
    made->displayFlags |= static_cast<uint16_t>(style << gdisplay::kPenShift);
    return made;
  }

  qvtest::KitRun run_;
  TZWindow* canvas_ = nullptr;
  std::unique_ptr<TZWorldWindow> world_;
  std::vector<QVLinkableRef> held_;
};

TEST_F(LineDrawing, VectorArrowheadAtWidthThree) {
  gvector* v = Between<gvector>("-50", "0", "50", "0", 3);
  Draw(v);
  EXPECT_EQ(canvas_->LineWidth, 1);
  // The shaft, and the two barb ends 18 pixels back and 9 to each side.
  EXPECT_EQ(At("0", "0"), kLineRed);
  EXPECT_EQ(At("32", "9"), kLineRed);
  EXPECT_EQ(At("32", "-9"), kLineRed);
  // Nothing beyond the barbs' ends.
  EXPECT_EQ(At("30", "12"), kWhite);
  EXPECT_EQ(At("32", "-13"), kWhite);
  EXPECT_EQ(At("55", "0"), kWhite);
}

TEST_F(LineDrawing, ShortVectorHasNoArrowhead) {
  gsegment* plain = Between<gsegment>("0", "0", "5", "0", 1);
  Draw(plain);
  const int shaft = RedPixels();
  run_.DrawAll();
  gvector* v = Between<gvector>("0", "0", "5", "0", 1);
  Draw(v);
  EXPECT_EQ(RedPixels(), shaft);
  // Six pixels long: the barbs appear.
  gvector* longer = Between<gvector>("0", "20", "6", "20", 1);
  Draw(longer);
  EXPECT_EQ(At("-6", "26"), kLineRed);
  EXPECT_EQ(At("-6", "14"), kLineRed);
}

TEST_F(LineDrawing, RayOnlyAheadOfItsOrigin) {
  gsemi_infinite_line* r = Between<gsemi_infinite_line>("0", "0", "10", "10", 1);
  Draw(r);
  EXPECT_EQ(At("90", "90"), kLineRed);
  EXPECT_EQ(At("-50", "-50"), kWhite);
}

TEST_F(LineDrawing, LineCrossesTheView) {
  auto* l = new gline(OBCDLine(Num("0"), Num("1"), Num("-20")));
  held_.emplace_back(l);
  l->attrB = kLineRed;
  l->displayFlags &= static_cast<uint16_t>(~gdisplay::kLabel);
  Draw(l);
  EXPECT_EQ(At("-99", "20"), kLineRed);
  EXPECT_EQ(At("99", "20"), kLineRed);
  l->SetDefined(false);
  run_.DrawAll();
  Draw(l);
  EXPECT_EQ(At("0", "20"), kWhite);
}

TEST_F(LineDrawing, SelectionMarksAtTheThirds) {
  gsegment* s = Between<gsegment>("-60", "0", "60", "0", 1);
  PegScreen* screen = PegGetScreen();
  screen->Invalidate(PegRect::Make(0, 0, 319, 527));
  screen->BeginDraw(canvas_);
  s->DrawMarked(world_.get(), true);
  screen->EndDraw();
  // Squares of half size 3 in colour 0 at −20 and 20; nothing between.
  EXPECT_EQ(At("-20", "0"), 0x0000);
  EXPECT_EQ(At("23", "3"), 0x0000);
  EXPECT_EQ(At("0", "0"), kWhite);
  EXPECT_EQ(At("25", "0"), kWhite);
}

}  // namespace
