// The Select mode's floating selection: lifting and dropping, moving by pen
// and keys, deleting, taps inside and outside, the raster operation it is
// drawn with; and the clipboard commands and the edits of the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"
#include "apps/more/bitmapeditor/tests/bitmap_fixture.h"

namespace {

using bitmaptest::ViewTest;

class SelectTest : public ViewTest {
 protected:
  // A 40 x 30 picture with a pattern of black pixels, in the Select mode.
  void SetUp() override {
    Open(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, (x * 3 + y * 5) % 7 < 3);
    original = Rows();
    view->SetModeById(kBitmapModeSelect);
  }
  BitmapEditorSelectMode* Select() { return dynamic_cast<BitmapEditorSelectMode*>(view->CurrentMode()); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
      std::string row;
      for (int x = 0; x < picture.Width(); ++x) row += picture.GetPixel(x, y) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> original;
};

TEST_F(SelectTest, LiftingAndDroppingInPlaceLeavesThePictureAsItWas) {
  Drag(5, 5, 20, 15);
  ASSERT_TRUE(Select()->Floats());
  const PegRect r = Select()->selection.Rect();
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom, 15);
  // The lifted area is white in the picture meanwhile.
  for (int y = 5; y <= 15; ++y)
    for (int x = 5; x <= 20; ++x) EXPECT_FALSE(picture.GetPixel(x, y));
  view->EndModeEdit();
  EXPECT_FALSE(Select()->Floats());
  EXPECT_EQ(Rows(), original);
}

TEST_F(SelectTest, MovingOneToTheRightLeavesAWhiteColumnBehind) {
  Drag(5, 5, 20, 15);
  TZEvent right{kTZKey, 609, QVPoint()};
  view->HandleEvent(&right);
  EXPECT_EQ(Select()->selection.Rect().left, 6);
  view->EndModeEdit();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = y >= 5 && y <= 15 && x >= 6 && x <= 21;
      const bool expected = x == 5 && y >= 5 && y <= 15 ? false : inside ? original[y][x - 1] == '#' : original[y][x] == '#';
      EXPECT_EQ(picture.GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(SelectTest, ATapInsideMovesTheSelectionAndATapOutsideDropsIt) {
  Drag(5, 5, 20, 15);
  Drag(10, 10, 13, 12);  // inside: moved by (3, 2)
  EXPECT_EQ(Select()->selection.Rect().left, 8);
  EXPECT_EQ(Select()->selection.Rect().top, 7);
  Event(kTZPointerDown, 30, 25);  // outside: dropped, a band starts here
  EXPECT_FALSE(Select()->Floats());
  EXPECT_EQ(Select()->p1.x, 30);
  Event(kTZPointerUp, 30, 25);
  EXPECT_TRUE(picture.GetPixel(8, 7) == (original[5][5] == '#'));
}

TEST_F(SelectTest, CodeEightDeletesTheFloatingSelection) {
  Drag(5, 5, 20, 15);
  Key(8);
  EXPECT_FALSE(Select()->Floats());
  view->EndModeEdit();
  for (int y = 5; y <= 15; ++y)
    for (int x = 5; x <= 20; ++x) EXPECT_FALSE(picture.GetPixel(x, y));
  // A band of no width lifts nothing.
  Drag(3, 3, 3, 20);
  EXPECT_FALSE(Select()->Floats());
}

TEST_F(SelectTest, WithoutDrawOpaqueTheSelectionIsDroppedWithOr) {
  view->SetRasterOp(kBitmapRopOr);
  Drag(0, 0, 9, 9);
  Drag(2, 2, 12, 2);  // moved 10 to the right over the pattern
  view->EndModeEdit();
  // Its white pixels leave the picture below as it was.
  for (int y = 0; y <= 9; ++y)
    for (int x = 10; x <= 19; ++x)
      EXPECT_EQ(picture.GetPixel(x, y), original[y][x] == '#' || original[y][x - 10] == '#') << x << "," << y;
}

TEST_F(SelectTest, SelectAllLiftsTheWholePicture) {
  view->SelectAll();
  ASSERT_TRUE(Select()->Floats());
  const PegRect r = Select()->selection.Rect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 39);
  EXPECT_EQ(r.bottom, 29);
  EXPECT_EQ(BlackCount(), 0);
  // A band the pen dragged past the picture lifts its part on the picture.
  view->EndModeEdit();
  Drag(30, 20, 60, 50);
  EXPECT_EQ(Select()->selection.Rect().right, 39);
  EXPECT_EQ(Select()->selection.Width(), 10);
}

}  // namespace
