// The bitmap editor's drawing modes: the two-point placement with its
// handles, the line, vector and horizontal/vertical line, the pencil and
// eraser strokes, panning and the keys every mode answers.
#include <gtest/gtest.h>

#include "apps/more/bitmapeditor/tests/bitmap_fixture.h"

namespace {

using bitmaptest::ViewTest;

TEST_F(ViewTest, ALineOfOnePointDrawsNothing) {
  Open(40, 40);
  view->SetModeById(kBitmapModeLine);
  Tap(10, 10);
  EXPECT_EQ(Mode()->placed, 1);
  view->EndModeEdit();
  EXPECT_EQ(BlackCount(), 0);
  EXPECT_TRUE(view->Preview().IsEmpty());
}

TEST_F(ViewTest, TwoTapsPlaceALineThatCommitsOnATapAway) {
  Open(60, 40);
  view->SetModeById(kBitmapModeLine);
  Tap(10, 10);
  Tap(30, 10);
  ASSERT_EQ(Mode()->placed, 2);
  EXPECT_EQ(BlackCount(), 0);  // shown in the preview only
  EXPECT_FALSE(view->Preview().IsEmpty());
  EXPECT_TRUE(view->Preview().GetPixel(20, 10));
  // 4 pixels right of P2 grabs it; the drag moves that end.
  Drag(34, 10, 40, 10);
  EXPECT_EQ(Mode()->placed, 2);
  EXPECT_EQ(Mode()->p2.x, 40);
  // 5 pixels right commits the line and starts the next one there.
  Tap(45, 10);
  EXPECT_EQ(Mode()->placed, 1);
  EXPECT_EQ(Mode()->p1.x, 45);
  EXPECT_EQ(BlackCount(), 31);  // (10, 10) to (40, 10), without handles
  EXPECT_FALSE(picture.GetPixel(10, 12));
}

TEST_F(ViewTest, ATapNearTheOnlyPointStartsTheShapeAgain) {
  Open(40, 40);
  view->SetModeById(kBitmapModeLine);
  Tap(10, 10);
  Tap(14, 13);  // within 4 pixels of P1: placed again, still one point
  EXPECT_EQ(Mode()->placed, 1);
  EXPECT_EQ(Mode()->p1.x, 14);
  EXPECT_EQ(Mode()->p1.y, 13);
}

TEST_F(ViewTest, TheHorizontalVerticalLineSnapsItsMovingEnd) {
  Open(60, 60);
  view->SetModeById(kBitmapModeHVLine);
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {{30, 23, 30, 20}, {30, 29, 29, 29}, {23, 30, 20, 30}};
  for (const Case& c : cases) {
    view->SetModeById(kBitmapModeHVLine);
    Tap(20, 20);
    Tap(c.x, c.y);
    EXPECT_EQ(Mode()->p2.x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(Mode()->p2.y, c.wantY) << c.x << "," << c.y;
  }
}

TEST_F(ViewTest, AVectorHasItsArrowHeadAtTheSecondPoint) {
  Open(40, 40);
  view->SetModeById(kBitmapModeVector);
  Tap(10, 20);
  Tap(20, 20);
  view->EndModeEdit();
  // Strokes from (20, 20) to (15, 15) and (15, 25).
  for (int k = 0; k <= 5; ++k) {
    EXPECT_TRUE(picture.GetPixel(20 - k, 20 - k)) << k;
    EXPECT_TRUE(picture.GetPixel(20 - k, 20 + k)) << k;
  }
  EXPECT_FALSE(picture.GetPixel(21, 20));
  EXPECT_EQ(BlackCount(), 11 + 5 + 5);
}

TEST_F(ViewTest, ThePencilDrawsStrokesAndTheEraserClearsTwiceItsWidth) {
  Open(40, 40);
  view->SetRasterOp(kBitmapRopOr);
  Drag(5, 5, 15, 5);
  EXPECT_EQ(BlackCount(), 11);
  EXPECT_EQ(view->RasterOp(), kBitmapRopOr);  // the stroke's replace mode is put back
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, true);
  view->SetModeById(kBitmapModeEraser);
  view->SetLineWidthById(2269);  // width 3: squares of 6
  Tap(20, 20);
  EXPECT_EQ(40 * 40 - BlackCount(), 36);
  EXPECT_FALSE(picture.GetPixel(17, 17));
  EXPECT_FALSE(picture.GetPixel(22, 22));
  EXPECT_TRUE(picture.GetPixel(23, 20));
}

TEST_F(ViewTest, PanningStopsAtTheParentsEdges) {
  Open(400, 300, 100, 100);
  view->SetModeById(kBitmapModePan);
  const PegRect area = parent->client;
  Drag(50, 50, 10, 20);  // the picture moves up and left
  EXPECT_EQ(view->outer.left, area.left - 40);
  EXPECT_EQ(view->outer.top, area.top - 30);
  Drag(10, 10, 300, 300);  // not past the left and top edges
  EXPECT_EQ(view->outer.left, area.left);
  EXPECT_EQ(view->outer.top, area.top);
  Drag(390, 290, -600, -600);  // not past the right and bottom edges
  EXPECT_EQ(view->outer.right, area.right);
  EXPECT_EQ(view->outer.bottom, area.bottom);

  // A picture narrower than the parent stays at its left edge.
  QVBitmap narrow;
  ASSERT_TRUE(CreateWhitePicture(narrow, 50, 300));
  auto* second = new BitmapEditorWindow(parent->client, &narrow, nullptr);
  parent->AddChild(second, false);
  second->Relayout();
  second->SetModeById(kBitmapModePan);
  TZEvent down{kTZPointerDown, 0, QVPoint(10, 10)};
  TZEvent move{kTZPointerMove, 0, QVPoint(30, 10)};
  second->HandleEvent(&down);
  second->HandleEvent(&move);
  EXPECT_EQ(second->outer.left, area.left);
  delete parent->RemoveChild(second, false);
}

TEST_F(ViewTest, PlusAndMinusZoomInEveryMode) {
  Open(40, 40);
  for (int32_t mode : {kBitmapModePencil, kBitmapModeEraser, kBitmapModeLine, kBitmapModeVector, kBitmapModeHVLine,
                       kBitmapModePan}) {
    view->SetModeById(mode);
    ASSERT_EQ(view->CurrentModeId(), mode);
    Key('+');
    EXPECT_EQ(view->ZoomLevel(), 2) << mode;
    Key('-');
    EXPECT_EQ(view->ZoomLevel(), 1) << mode;
  }
  // Every kind from 2252 to 2264 has its mode; any other id gives the Pencil.
  for (int32_t id = kBitmapModeSelect; id <= kBitmapModeCircle; ++id) {
    view->SetModeById(id);
    EXPECT_EQ(view->CurrentModeId(), id);
  }
  view->SetModeById(2251);
  EXPECT_EQ(view->CurrentModeId(), kBitmapModePencil);
}

TEST_F(ViewTest, ARectangleIsItsOutlineInThePenColourOverItsFill) {
  Open(80, 80);
  view->SetModeById(kBitmapModeRectangle);
  Tap(10, 10);
  Tap(30, 30);
  view->EndModeEdit();
  EXPECT_EQ(BlackCount(), 80);  // the outline of 21 x 21 pixels, filled white
  EXPECT_TRUE(picture.GetPixel(30, 20));
  EXPECT_FALSE(picture.GetPixel(20, 20));
  // Solid black fill inside a pen of width 2.
  view->SetFillById(kBitmapFillBlack);
  view->SetLineWidthById(2268);
  view->SetModeById(kBitmapModeRectangle);
  Tap(40, 40);
  Tap(49, 49);
  view->EndModeEdit();
  EXPECT_EQ(BlackCount(), 80 + 100);
}

TEST_F(ViewTest, TheSquareKeepsTheShorterSideAndTheCircleItsRadius) {
  EXPECT_EQ(ConstrainSquare(QVPoint(20, 20), QVPoint(30, 16)).x, 24);
  EXPECT_EQ(ConstrainSquare(QVPoint(20, 20), QVPoint(30, 16)).y, 16);
  EXPECT_EQ(ConstrainSquare(QVPoint(20, 20), QVPoint(20, 25)).x, 20);  // 0 counts as positive
  EXPECT_EQ(CircleRadius(4, 5), 6);
  Open(60, 60);
  view->SetModeById(kBitmapModeSquare);
  Tap(20, 20);
  Tap(30, 16);
  EXPECT_EQ(Mode()->p2.x, 24);
  EXPECT_EQ(Mode()->p2.y, 16);
  // P2's handle dragged to within 4 pixels of P1 (a tap there would
  // start the circle again).
  view->SetModeById(kBitmapModeCircle);
  Tap(10, 10);
  Tap(30, 30);
  Drag(30, 30, 13, 14);
  const PegRect bounds = Mode()->Bounds();
  EXPECT_EQ(bounds.left, 4);
  EXPECT_EQ(bounds.right, 16);
  view->SetModeById(kBitmapModeEllipse);
  Tap(5, 10);
  Tap(25, 13);
  EXPECT_EQ(Mode()->Bounds().bottom, 14);  // rows 10 to 13 drawn over 10 to 14
  view->EndModeEdit();
  EXPECT_TRUE(picture.GetPixel(15, 14) || picture.GetPixel(14, 14) || picture.GetPixel(16, 14));
  EXPECT_FALSE(picture.GetPixel(15, 15));
}

TEST_F(ViewTest, APolygonClosesOnItsFirstVertex) {
  Open(80, 80);
  view->SetModeById(kBitmapModePolygon);
  auto* polygon = dynamic_cast<BitmapEditorPolyLineMode*>(Mode());
  ASSERT_NE(polygon, nullptr);
  // One vertex: a tap on it drags it.
  Tap(10, 10);
  Drag(12, 12, 20, 10);
  ASSERT_EQ(polygon->vertices.size(), 1u);
  EXPECT_EQ(polygon->vertices[0].x, 20);
  Tap(60, 10);
  Tap(40, 50);
  EXPECT_EQ(BlackCount(), 0);  // in the preview until closed
  Tap(22, 12);                 // within 6 pixels of the first vertex
  EXPECT_TRUE(polygon->vertices.empty());
  EXPECT_TRUE(picture.GetPixel(40, 10));  // the edge from (20, 10) to (60, 10)
  EXPECT_TRUE(picture.GetPixel(30, 30) || picture.GetPixel(29, 30) || picture.GetPixel(31, 30));
  EXPECT_FALSE(picture.GetPixel(40, 25));  // filled white inside
}

TEST_F(ViewTest, TextIsPlacedThreePixelsLeftOfAndAboveThePoint) {
  Open(120, 60);
  view->SetModeById(kBitmapModeText);
  auto* text = dynamic_cast<BitmapEditorTextMode*>(Mode());
  ASSERT_NE(text, nullptr);
  text->Place("A1", QVPoint(20, 20));
  EXPECT_EQ(text->textRect.left, 17);
  EXPECT_EQ(text->textRect.top, 17);
  EXPECT_EQ(text->Bounds().left, 14);
  EXPECT_EQ(BlackCount(), 0);
  view->EndModeEdit();
  EXPECT_GT(BlackCount(), 0);
  for (const auto& [x, y] : Black()) {
    EXPECT_GE(x, 17);
    EXPECT_GE(y, 17);
  }
  // At most 39 characters are placed.
  view->SetModeById(kBitmapModeText);
  text = dynamic_cast<BitmapEditorTextMode*>(Mode());
  text->Place(std::string(50, 'x').c_str(), QVPoint(0, 40));
  EXPECT_EQ(text->text.CharCount(), 39);
}

}  // namespace
