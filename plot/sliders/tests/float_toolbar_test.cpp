// The floating tool bar: the grid of a table with its empty white cells,
// picking a cell and the signal to the owner, latched selection, dragging
// outside the cells, keeping the palette on screen, and tables it refuses;
// the bitmap combo box's preview of the selected item.
#include "plot/sliders/qv_float_toolbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "plot/sliders/qv_bitmap_combo.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

// An 8 x 8 black square, one bit a pixel.
struct Square {
  uint8_t bits[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  PegBitmap bitmap;
  Square() {
    bitmap.bits_per_pixel = 1;
    bitmap.width = 8;
    bitmap.height = 8;
    bitmap.transparent = 0x0000;
    bitmap.data = bits;
  }
};

class FloatToolbarTest : public ::testing::Test {
 protected:
  FloatToolbarTest() {
    owner = new qvtest::Recording<PegWindow>(PegRect::Make(200, 400, 210, 410), 0);
    run.manager().AddChild(owner, false);
  }
  // n buttons with ids 11, 12, … and the terminating id.
  std::vector<QVDropDownItem> Table(int n, uint16_t terminator) {
    std::vector<QVDropDownItem> items;
    for (int i = 0; i < n; ++i) items.push_back({&square.bitmap, static_cast<uint16_t>(11 + i)});
    items.push_back({nullptr, terminator});
    return items;
  }
  // A shown palette of 20 x 20 cells at (10, 10).
  QVFloatToolbar* Show(const std::vector<QVDropDownItem>& items, uint8_t count, uint8_t columns, uint16_t style) {
    PegRect rect = PegRect::Make(10, 10, 30, 29);
    holder.Attach(new QVFloatToolbar(rect, owner, items.data(), count, columns, style));
    holder.SetShown(true);
    run.DrawAll();
    return holder.Get();
  }
  void Pen(uint16_t type, int x, int y) {
    PegMessage m(type, holder.Get());
    m.SetPoint(PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    holder.Get()->HandleMessage(m);
  }
  // The centre of a cell.
  std::pair<int, int> Centre(int index) {
    PegRect r;
    EXPECT_TRUE(holder.Get()->CellRect(index, r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  bool Highlighted(int index) {
    PegRect r;
    holder.Get()->CellRect(index, r);
    return run.Pixel(r.left + 1, (r.top + r.bottom) / 2) == 0x0000;
  }
  std::vector<PegMessage> Signals() {
    run.Flush();
    std::vector<PegMessage> out;
    for (const PegMessage& m : owner->log)
      if (m.type >= kMsgFirstSignal && m.type < kMsgFirstCommand) out.push_back(m);
    return out;
  }
  Square square;
  qvtest::KitRun run;
  qvtest::Recording<PegWindow>* owner = nullptr;
  PQVFloatToolbar holder;
};

TEST_F(FloatToolbarTest, SevenButtonsInThreeByThree) {
  const auto items = Table(7, 0);
  for (uint8_t columns : {0, 1}) {
    QVFloatToolbar* bar = Show(items, 3, columns, 0);
    EXPECT_EQ(bar->Rows(), 3);
    EXPECT_EQ(bar->Columns(), 3);
    EXPECT_EQ(bar->outer.right - bar->outer.left, 3 * 20 + 1);
    EXPECT_EQ(bar->outer.bottom - bar->outer.top, 3 * 20 + bar->TitleHeight() + 1);
    // Cells 0 to 6 show the square; 7 and 8 are white.
    for (int i = 0; i < 9; ++i) {
      const auto [x, y] = Centre(i);
      EXPECT_EQ(run.Pixel(x, y), i < 7 ? 0x0000 : 0xFFFF) << i;
    }
    holder.SetShown(false);
  }
}

TEST_F(FloatToolbarTest, GoldenPicture) {
  // The grip bar, seven squares and two white cells, the fifth latched.
  const auto items = Table(7, 0);
  QVFloatToolbar* bar = Show(items, 3, 1, kFloatToolbarLatched);
  bar->SelectById(15);
  run.DrawAll();
  EXPECT_TRUE(qvtest::MatchesGolden(run, bar->outer, "plot/sliders/tests/golden/palette.png"));
}

TEST_F(FloatToolbarTest, PickingACellSignalsTheOwner) {
  const auto items = Table(7, 0);
  QVFloatToolbar* bar = Show(items, 3, 1, 0);
  const auto [x, y] = Centre(4);
  Pen(kMsgPointerDown, x, y);
  EXPECT_TRUE(Highlighted(4));
  Pen(kMsgPointerUp, x, y);
  // Not latched: the cell is plain again. A terminating id of 0: the
  // signal is the button's own.
  EXPECT_FALSE(Highlighted(4));
  const auto signals = Signals();
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0].type, PegSignalType(15, kSignalClicked));
  EXPECT_EQ(signals[0].iData, 15);
  EXPECT_EQ(signals[0].source, bar);
  // With a table id, the signal is the table's.
  holder.SetShown(false);
  const auto own = Table(7, 500);
  Show(own, 3, 1, 0);
  const auto [x2, y2] = Centre(2);
  Pen(kMsgPointerDown, x2, y2);
  Pen(kMsgPointerUp, x2, y2);
  const auto more = Signals();
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[1].type, PegSignalType(500, kSignalClicked));
  EXPECT_EQ(more[1].iData, 13);
}

TEST_F(FloatToolbarTest, LatchedSelectionStays) {
  const auto items = Table(7, 0);
  QVFloatToolbar* bar = Show(items, 3, 1, kFloatToolbarLatched);
  EXPECT_TRUE(Highlighted(0));  // the first button to start with
  const auto [x, y] = Centre(5);
  Pen(kMsgPointerDown, x, y);
  Pen(kMsgPointerUp, x, y);
  EXPECT_TRUE(Highlighted(5));
  EXPECT_FALSE(Highlighted(0));
  run.DrawAll();
  EXPECT_TRUE(Highlighted(5));
  EXPECT_EQ(bar->Selected(), 5);
  bar->SelectById(12);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(5));
  bar->SelectById(99);  // no such button
  EXPECT_EQ(bar->Selected(), 1);
  // Off the cells a move changes nothing; an index beyond the last selects none.
  bar->SetSelected(8, true);
  EXPECT_EQ(bar->Selected(), -1);
}

TEST_F(FloatToolbarTest, PressingOutsideTheCellsDrags) {
  const auto items = Table(7, 0);
  QVFloatToolbar* bar = Show(items, 3, 1, 0);
  const PegRect before = bar->outer;
  // The bottom border row lies below the cells: a drag that ends over the
  // cell 4 of the palette as it was moves it and picks nothing.
  const auto [x, y] = Centre(4);
  Pen(kMsgPointerDown, before.left + 5, before.bottom);
  Pen(kMsgPointerMove, x, y);
  Pen(kMsgPointerUp, x, y);
  EXPECT_EQ(bar->outer.left, before.left + x - (before.left + 5));
  EXPECT_EQ(bar->outer.top, before.top + y - before.bottom < 0 ? 0 : before.top + y - before.bottom);
  EXPECT_TRUE(Signals().empty());
  EXPECT_EQ(bar->Selected(), 0);
}

TEST_F(FloatToolbarTest, KeptOnScreenAboveTheBottom) {
  const auto items = Table(7, 0);
  QVFloatToolbar* bar = Show(items, 3, 1, 0);
  const int width = bar->outer.right - bar->outer.left, height = bar->outer.bottom - bar->outer.top;
  PegMessage resize(kMsgResize, bar);
  resize.SetRect(PegRect::Make(300, 520, 300 + width, 520 + height));
  bar->HandleMessage(resize);
  EXPECT_EQ(bar->outer.right, 319);
  EXPECT_EQ(bar->outer.bottom, 527 - 32);
  resize.SetRect(PegRect::Make(-50, -40, -50 + width, -40 + height));
  bar->HandleMessage(resize);
  EXPECT_EQ(bar->outer.left, 0);
  EXPECT_EQ(bar->outer.top, 0);
}

TEST_F(FloatToolbarTest, TablesItRefuses) {
  const auto none = Table(0, 0);
  QVFloatToolbar* bar = Show(none, 3, 1, 0);
  EXPECT_EQ(bar->Rows(), 0);
  EXPECT_EQ(bar->CellAtPoint(15, 50), -1);
  Pen(kMsgPointerDown, 15, 50);
  Pen(kMsgPointerUp, 15, 50);
  EXPECT_TRUE(Signals().empty());
  holder.SetShown(false);
  const auto many = Table(128, 0);
  bar = Show(many, 3, 1, 0);
  EXPECT_EQ(bar->Columns(), 0);
}

TEST_F(FloatToolbarTest, HolderShowsHidesAndDeletes) {
  const auto items = Table(3, 0);
  // A second palette replaces the first, which goes off the screen.
  QVFloatToolbar* first = Show(items, 1, 1, 0);
  EXPECT_EQ(first->parent, &run.manager());
  QVFloatToolbar* bar = Show(items, 1, 1, 0);
  EXPECT_NE(bar, first);
  int shown = 0;
  for (PegThing* c = run.manager().first_child; c != nullptr; c = c->next) shown += c == bar ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(holder.IsShown());
  EXPECT_EQ(bar->parent, &run.manager());
  holder.SetShown(false);
  EXPECT_EQ(bar->parent, nullptr);
  // Closed by its title's close request: off the screen, and the owner told.
  holder.SetShown(true);
  bar->HandleMessage(PegMessage(kMsgClose, bar));
  EXPECT_FALSE(holder.IsShown());
  EXPECT_EQ(bar->parent, nullptr);
  run.Flush();
  EXPECT_EQ(owner->Count(kMsgFloatToolbarClosed), 1);
}

TEST(BitmapComboTest, DrawsTheSelectedItemsBitmapOnItsParent) {
  qvtest::KitRun run;
  Square square;
  auto* dialog = new PegWindow(PegRect::Make(0, 0, 200, 200), 0);
  run.manager().AddChild(dialog, false);
  auto* combo = new QVBitmapCombo(PegRect::Make(10, 10, 100, 100), 7, 0);
  const uint16_t ids[] = {1002, 1003, 0};
  // The list ends at the first null: the second item has no bitmap.
  const PegBitmap* bitmaps[] = {&square.bitmap, nullptr};
  combo->SetItemsWithBitmaps(ids, bitmaps);
  combo->SetBitmapPosition(150, 150);
  dialog->AddChild(combo, false);
  combo->SetSelectedIndex(0);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(153, 153), 0x0000);
  EXPECT_EQ(run.Pixel(149, 153), 0xFFFF);
  EXPECT_EQ(combo->BitmapX(), 150);
  combo->SetSelectedIndex(1);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(153, 153), 0xFFFF);
}

}  // namespace
