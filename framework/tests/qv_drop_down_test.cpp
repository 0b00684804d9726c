#include <gtest/gtest.h>

#include "framework/controls/qv_drop_down_button.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;


class DropDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 7; ++i) items[i] = QVDropDownItem{ScrollArrowGlyph(static_cast<uint16_t>(900 + i % 4)),
                                                          static_cast<uint16_t>(101 + i)};
    items[7] = QVDropDownItem{nullptr, 0};
    window = qvtest::MakeWindow(0, 0, 319, 527, kFramePlain);
    run.manager().AddChild(window, false);
  }
  QVDropDownButton* Button(int left, uint8_t columns, uint8_t orientation, const QVDropDownItem* table = nullptr) {
    PegRect rect = PegRect::Make(left, 20, left + 10, 30);
    auto* button = new QVDropDownButton(rect, table != nullptr ? table : items, columns, 0, orientation, 0x8000);
    window->AddChild(button, true);
    return button;
  }
  void Key(QVDropDownButton* button, uint16_t code) {
    PegMessage key(kMsgKey, button);
    key.SetKey(code);
    button->HandleMessage(key);
  }
  int Signals(uint16_t group) { return qvtest::CountQueued(run.queue(), PegSignalType(group, 8)); }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
  QVDropDownItem items[8];
};

TEST_F(DropDownTest, ButtonIsSixtyFourByThirtySevenWithTwoParts) {
  PegRect rect = PegRect::Make(10, 20, 15, 25);
  auto* button = new QVDropDownButton(rect, items, 3, 0, kDropDownColumns, 0x8000);
  window->AddChild(button, false);
  EXPECT_TRUE(rect.Equals(PegRect::Make(10, 20, 73, 56)));
  EXPECT_TRUE(button->IconPart()->outer.Equals(PegRect::Make(10, 20, 49, 56)));
  EXPECT_TRUE(button->ArrowPart()->outer.Equals(PegRect::Make(49, 20, 73, 56)));
  EXPECT_EQ(button->LastIndex(), 6);
  EXPECT_EQ(button->CurrentId(), 101);
}

TEST_F(DropDownTest, GridShapeAndKeyNavigation) {
  struct Case {
    uint8_t count;
    uint8_t orientation;
    uint8_t rows;
    uint8_t columns;
  };
  const Case cases[] = {{3, kDropDownColumns, 3, 3}, {3, 0, 3, 3}, {2, 0, 2, 4}, {2, kDropDownColumns, 4, 2}};
  for (const Case& c : cases) {
    QVDropDownButton* button = Button(10, c.count, c.orientation);
    button->OpenGrid();
    ASSERT_NE(button->Grid(), nullptr);
    EXPECT_EQ(button->Grid()->Rows(), c.rows);
    EXPECT_EQ(button->Grid()->ColumnCount(), c.columns);
    button->CloseGrid();
  }
  // 7 items in 3 columns: cells 7 and 8 are empty and never reached.
  QVDropDownButton* button = Button(10, 3, kDropDownColumns);
  button->OpenGrid();
  QVButtonGrid* grid = button->Grid();
  EXPECT_EQ(grid->Highlight(), 0);
  struct Step {
    uint16_t key;
    uint16_t highlight;
  };
  // Rows 0 1 2 / 3 4 5 / 6: moves wrap around and skip the empty cells.
  const Step steps[] = {{609, 1}, {607, 4}, {607, 1}, {608, 0}, {607, 3}, {607, 6},
                        {607, 0}, {606, 6}, {609, 6}, {606, 3}, {608, 5}, {606, 2}};
  for (const Step& step : steps) {
    Key(button, step.key);
    EXPECT_EQ(grid->Highlight(), step.highlight) << step.key;
  }
  EXPECT_EQ(grid->HitTest(PegPackPoint(I16(grid->client.left + 2 * 45 + 5), I16(grid->client.top + 2 * 39 + 5))), 8);
}

TEST_F(DropDownTest, GridStaysOnTheScreen) {
  struct Case {
    int right;  // where the grid would end
    int ends;
  };
  const Case cases[] = {{316, 316}, {317, 319}, {318, 319}, {319, 319}, {330, 319}};
  for (const Case& c : cases) {
    QVDropDownButton* button = Button(c.right - (3 * 45 + 10 - 1), 3, kDropDownColumns);
    button->OpenGrid();
    EXPECT_EQ(button->Grid()->outer.right, c.ends) << c.right;
    EXPECT_EQ(button->Grid()->outer.top, button->outer.bottom - 1);
    button->CloseGrid();
  }
}

TEST_F(DropDownTest, EnterPicksEscapeCancels) {
  QVDropDownButton* button = Button(10, 3, kDropDownColumns);
  button->OpenGrid();
  Key(button, 27);
  EXPECT_EQ(button->Grid(), nullptr);
  EXPECT_EQ(button->CurrentIndex(), 0);
  run.Flush();
  EXPECT_EQ(window->Count(PegSignalType(101, 8)), 0);
  button->OpenGrid();
  Key(button, 609);
  Key(button, 607);
  Key(button, 13);
  EXPECT_EQ(button->Grid(), nullptr);
  EXPECT_EQ(button->CurrentIndex(), 4);
  EXPECT_EQ(button->IconPart()->GetBitmap(), items[4].bitmap);
  EXPECT_EQ(Signals(105), 1);
}

TEST_F(DropDownTest, GroupIdNamesTheSignal) {
  QVDropDownItem grouped[3] = {items[0], items[1], QVDropDownItem{nullptr, 77}};
  QVDropDownButton* button = Button(10, 2, kDropDownColumns, grouped);
  button->SelectItem(1);
  button->SendSignal(8);
  EXPECT_EQ(Signals(77), 1);
}

TEST_F(DropDownTest, PointerOnTheParts) {
  QVDropDownButton* button = Button(10, 3, kDropDownColumns);
  const int y = button->outer.top + 10;
  const int icon_x = button->IconPart()->outer.left + 5;
  // A press on the icon part released on it: signal 8 with the current id.
  qvtest::Send(button, kMsgPointerDown, icon_x, y);
  EXPECT_TRUE(button->IconPart()->IsHighlightedLook());
  qvtest::Send(button, kMsgPointerUp, icon_x, y);
  run.Flush();
  EXPECT_EQ(Signals(101), 0);  // dispatched by now
  EXPECT_EQ(window->Count(PegSignalType(101, 8)), 1);
  // Released outside the button: no signal.
  qvtest::Send(button, kMsgPointerDown, icon_x, y);
  qvtest::Send(button, kMsgPointerMove, 300, 400);
  qvtest::Send(button, kMsgPointerUp, 300, 400);
  run.Flush();
  EXPECT_EQ(window->Count(PegSignalType(101, 8)), 1);
  // The arrow part opens the grid.
  const int arrow_x = button->ArrowPart()->outer.left + 10;
  qvtest::Send(button, kMsgPointerDown, arrow_x, y);
  qvtest::Send(button, kMsgPointerUp, arrow_x, y);
  run.Flush();
  ASSERT_NE(button->Grid(), nullptr);
  EXPECT_TRUE(button->ArrowPart()->IsHighlightedLook());
}

TEST_F(DropDownTest, LatchFollowsTheSelectedId) {
  QVDropDownButton* button = Button(10, 3, kDropDownColumns);
  button->SelectItemById(103, true);
  EXPECT_EQ(button->CurrentIndex(), 2);
  EXPECT_TRUE(button->IconPart()->IsRolloverLatched());
  button->SelectItemById(999, true);
  EXPECT_EQ(button->CurrentIndex(), 2);
  EXPECT_FALSE(button->IconPart()->IsRolloverLatched());
  EXPECT_FALSE(button->IconPart()->IsHighlightedLook());
  // New items keep the current id when they have it.
  QVDropDownItem fewer[3] = {items[2], items[0], QVDropDownItem{nullptr, 0}};
  EXPECT_FALSE(button->SetItems(fewer, 2, kDropDownColumns));
  EXPECT_EQ(button->CurrentIndex(), 0);
  EXPECT_EQ(button->CurrentId(), 103);
}

}  // namespace
