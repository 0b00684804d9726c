// The bitmap editor's view: zoom and its limits, where the zoomed picture
// lands, the drawing settings and raster operations, the pattern fill and
// the nesting of drawing into bitmaps.
#include <gtest/gtest.h>

#include "apps/more/bitmapeditor/bitmap_draw_target.h"
#include "apps/more/bitmapeditor/tests/bitmap_fixture.h"

namespace {

using bitmaptest::ViewTest;

TEST_F(ViewTest, ZoomLevelsStopAtOneAndThreeAndScaleEveryPixel) {
  Open(20, 10);
  picture.SetPixel(3, 2, true);
  view->ZoomOut();
  EXPECT_EQ(view->ZoomLevel(), 1);
  view->ZoomIn();
  view->ZoomIn();
  view->ZoomIn();
  EXPECT_EQ(view->ZoomLevel(), 3);
  EXPECT_EQ(view->ZoomFactor(), 4);
  EXPECT_EQ(view->outer.Width(), 80);
  EXPECT_EQ(view->outer.Height(), 40);
  run.DrawAll();
  // Picture (3, 2) covers the client pixels (12, 8) to (15, 11).
  const int left = view->client.left, top = view->client.top;
  for (int y = 7; y <= 12; ++y) {
    for (int x = 11; x <= 16; ++x) {
      const bool inside = x >= 12 && x <= 15 && y >= 8 && y <= 11;
      EXPECT_EQ(run.Pixel(left + x, top + y) == 0x0000, inside) << x << "," << y;
    }
  }
}

TEST_F(ViewTest, ScreenPointsMapToPicturePointsByTheFactor) {
  Open(50, 50);
  view->SetZoomLevel(3);
  const QVPoint p = view->ScreenToPicture(QVPoint(static_cast<int16_t>(view->client.left + 7),
                                                  static_cast<int16_t>(view->client.top + 5)));
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 1);
  const QVPoint back = view->PictureToScreen(QVPoint(1, 1));
  EXPECT_EQ(back.x, view->client.left + 4);
  EXPECT_EQ(back.y, view->client.top + 4);
}

TEST_F(ViewTest, ZoomKeepsTheCentreUnlessTheEdgesPullTheViewBack) {
  Open(400, 300, 100, 100);
  // The picture point (200, 150) at the centre of the parent's client area.
  view->ScrollToPoint(QVPoint(200, 150));
  const PegPoint centre = parent->client.Center();
  auto pictureAtCentre = [&] { return view->ScreenToPicture(QVPoint(centre.x, centre.y)); };
  EXPECT_EQ(pictureAtCentre().x, 200);
  view->ZoomIn();
  EXPECT_EQ(pictureAtCentre().x, 200);
  EXPECT_EQ(pictureAtCentre().y, 150);
  // Near the corner the view cannot leave the parent's edges.
  view->ScrollToPoint(QVPoint(0, 0));
  EXPECT_EQ(view->outer.left, parent->client.left);
  EXPECT_EQ(view->outer.top, parent->client.top);
  view->ScrollToPoint(QVPoint(10000, 10000));
  EXPECT_EQ(view->outer.right, parent->client.right);
  EXPECT_EQ(view->outer.bottom, parent->client.bottom);
}

TEST_F(ViewTest, ASmallPictureStaysAtTheClientCorner) {
  Open(30, 20, 200, 150);
  view->ZoomIn();
  EXPECT_EQ(view->outer.left, parent->client.left);
  EXPECT_EQ(view->outer.top, parent->client.top);
  EXPECT_EQ(view->outer.Width(), 60);
}

TEST_F(ViewTest, SettingsAndTheEffectiveRasterOperation) {
  Open(10, 10);
  struct FillCase {
    uint16_t id;
    uint16_t pattern;
    uint16_t fillColour;
    uint8_t flag;
  };
  for (const FillCase& c : {FillCase{2275, 0, 0xFFFF, 1}, FillCase{2276, 1, 0x0000, 1}, FillCase{2280, 5, 0x0000, 1},
                            FillCase{2284, 9, 0xFFFF, 0}}) {
    view->SetFillById(c.id);
    EXPECT_EQ(view->Pattern(), c.pattern) << c.id;
    EXPECT_EQ(view->Colours().back, c.fillColour) << c.id;
    EXPECT_EQ(view->Colours().flags & kColorFill, c.flag) << c.id;
  }
  view->SetLineWidthById(2269);
  EXPECT_EQ(view->PenWidth(), 3);
  EXPECT_EQ(view->LineWidthId(), 2269);
  view->SetLineWidthById(2300);  // not a width: unchanged
  EXPECT_EQ(view->PenWidth(), 3);
  view->SetRasterOp(kBitmapRopOr);
  EXPECT_EQ(view->EffectiveRasterOp(), kBitmapRopOr);
  view->SetColourById(kBitmapColourWhite);
  EXPECT_EQ(view->ColourId(), kBitmapColourWhite);
  EXPECT_EQ(view->EffectiveRasterOp(), kBitmapRopReplace);
}

TEST_F(ViewTest, WhiteReplacesAndBlackAddsUnderTheOrOperation) {
  Open(12, 12);
  view->SetRasterOp(kBitmapRopOr);
  const PegColor black = view->Colours();
  view->DrawLine(QVPoint(0, 5), QVPoint(11, 5), black, 1);
  EXPECT_EQ(BlackCount(), 12);
  view->SetColourById(kBitmapColourWhite);
  view->DrawLine(QVPoint(0, 5), QVPoint(5, 5), view->Colours(), 1);
  EXPECT_EQ(BlackCount(), 6);
  // A pattern over black under OR keeps the black below its white pixels.
  view->SetColourById(kBitmapColourBlack);
  view->FillRectPattern(QVPoint(0, 3), QVPoint(11, 8), 0, 1);
  EXPECT_EQ(BlackCount(), 6);
  // In replace mode the white pattern clears the inner rectangle, (1, 4)
  // to (10, 7): (11, 5) stays.
  view->SetRasterOp(kBitmapRopReplace);
  view->FillRectPattern(QVPoint(0, 3), QVPoint(11, 8), 0, 1);
  EXPECT_EQ(BlackCount(), 1);
  EXPECT_TRUE(picture.GetPixel(11, 5));
}

TEST_F(ViewTest, PatternFillTilesFromTheInnerCornerAndNeedsRoomInsideThePen) {
  Open(20, 20);
  // Pattern 1 is solid black: the inner rectangle of (2, 2)-(9, 7) in width 2.
  view->FillRectPattern(QVPoint(2, 2), QVPoint(9, 7), 1, 2);
  EXPECT_EQ(BlackCount(), 4 * 2);
  EXPECT_TRUE(picture.GetPixel(4, 4));
  EXPECT_FALSE(picture.GetPixel(3, 4));
  // Pattern 6's first row 0x11 starts at the inner corner (11, 11).
  view->FillRectPattern(QVPoint(10, 10), QVPoint(19, 19), 6, 1);
  EXPECT_FALSE(picture.GetPixel(11, 11));
  EXPECT_TRUE(picture.GetPixel(14, 11));
  EXPECT_TRUE(picture.GetPixel(18, 11));
  // Not wider or not taller than the line width: nothing.
  const int before = BlackCount();
  view->FillRectPattern(QVPoint(0, 12), QVPoint(2, 19), 1, 3);
  view->FillRectPattern(QVPoint(0, 12), QVPoint(8, 13), 1, 2);
  EXPECT_EQ(BlackCount(), before);
}

TEST_F(ViewTest, DrawingIntoAScratchBitmapResumesTheOuterTarget) {
  Open(8, 8);
  QVBitmap scratch;
  ASSERT_TRUE(CreateWhitePicture(scratch, 4, 4));
  BitmapDrawTarget::Begin(view, picture.Record());
  BitmapDrawTarget::Begin(view, picture.Record());
  EXPECT_EQ(BitmapDrawTarget::Nesting(), 2);
  EXPECT_FALSE(BitmapDrawTarget::KitActive());  // until a kit primitive needs it
  BitmapDrawTarget::EnsureKit();
  EXPECT_TRUE(BitmapDrawTarget::KitActive());
  view->clip = PegRect::Make(0, 0, 7, 7);
  BitmapDrawTarget::Begin(view, scratch.Record());
  BitmapDrawTarget::EnsureKit();
  run.screen().PutPixel(view, 1, 1, 0x0000);
  BitmapDrawTarget::End(view, scratch.Record());
  EXPECT_EQ(BitmapDrawTarget::Current(), picture.Record());
  EXPECT_EQ(BitmapDrawTarget::Nesting(), 2);
  BitmapDrawTarget::EnsureKit();
  run.screen().PutPixel(view, 6, 6, 0x0000);
  BitmapDrawTarget::End(view, picture.Record());
  BitmapDrawTarget::End(view, picture.Record());
  EXPECT_EQ(BitmapDrawTarget::Nesting(), 0);
  EXPECT_TRUE(scratch.GetPixel(1, 1));
  EXPECT_TRUE(picture.GetPixel(6, 6));
  EXPECT_FALSE(picture.GetPixel(1, 1));
}

}  // namespace
