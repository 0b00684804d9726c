// The layout facilities: rows sharing their spare width, columns, alignment,
// QVLayout placing and shifting its items, and the band visitors over a
// notebook of fake strips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/qv_layout.h"
#include "framework/controls/qv_layout_band_visitors.h"
#include "framework/dialogs/qv_layout_positioning.h"
#include "guikit/core/peg_window.h"
#include "testing/kit_fixture.h"

namespace {

PegThing* Thing(int left, int top, int right, int bottom) {
  return new PegThing(PegRect::Make(left, top, right, bottom), 0, 0);
}

struct Row {
  explicit Row(int width) : row(PegRect::Make(0, 0, width - 1, 30)) {}
  // Appends an item over a new thing of the given size at (0, 0).
  PositionThing* Add(int width, int height, bool fixed) {
    things.emplace_back(Thing(0, 0, width - 1, height - 1));
    auto* item = new PositionThing(things.back().get());
    item->SetFixedSize(fixed);
    row.Items().Append(item);
    return item;
  }
  PositionRow row;
  std::vector<std::unique_ptr<PegThing>> things;
};

TEST(PositionRow, FlexiblePromptAndFixedControl) {
  Row r(200);
  PositionThing* prompt = r.Add(50, 10, false);
  PositionThing* control = r.Add(60, 20, true);
  r.row.Position();
  // spare = 200 - 60 - 3 * 8 = 116: the prompt's placed rectangle is 117 wide.
  EXPECT_EQ(prompt->placed.Width(), 117);
  EXPECT_EQ(prompt->placed.left, 8);
  EXPECT_EQ(control->placed.left, 132);
  // The things keep their sizes.
  EXPECT_TRUE(r.things[0]->outer.Equals(PegRect::Make(8, 0, 57, 9)));
  EXPECT_TRUE(r.things[1]->outer.Equals(PegRect::Make(132, 0, 191, 19)));
  // Positioning again gives the same places.
  r.row.Position();
  EXPECT_TRUE(r.things[1]->outer.Equals(PegRect::Make(132, 0, 191, 19)));
}

TEST(PositionRow, OverfullRowsAndEmptyFlexibleItemsGetOnePixel) {
  Row over(100);
  PositionThing* prompt = over.Add(50, 10, false);
  over.Add(120, 20, true);
  over.row.Position();
  EXPECT_EQ(prompt->placed.Width(), 1);
  EXPECT_EQ(prompt->placed.left, 8);

  // Two flexible items of natural width 0: nothing to share by, no division.
  Row empty(200);
  PositionThing* a = empty.Add(0, 10, false);
  PositionThing* b = empty.Add(0, 10, false);
  empty.row.Position();
  EXPECT_EQ(a->placed.Width(), 1);
  EXPECT_EQ(b->placed.Width(), 1);
  EXPECT_EQ(a->placed.left, 8);
  EXPECT_EQ(b->placed.left, 16);
}

TEST(PositionColumn, RowsStackAndTheCursorStopsAtTheEdge) {
  PositionColumn column(PegRect::Make(10, 20, 209, 70));
  std::vector<std::unique_ptr<PegThing>> things;
  for (int i = 0; i < 3; ++i) {
    things.emplace_back(Thing(0, 0, 39, 19));
    column.Items().Append(new PositionThing(things.back().get()));
  }
  column.Position();
  EXPECT_EQ(things[0]->outer.top, 26);  // 20 + spacing 6
  EXPECT_EQ(things[1]->outer.top, 51);  // bottom 45 + 6
  EXPECT_EQ(things[2]->outer.top, 70);  // piles up at the column's bottom
  EXPECT_EQ(things[0]->outer.left, 10);
}

TEST(PositionRect, AlignsInsideThePlacedRectangle) {
  struct Case {
    uint8_t flags;
    int left, top;
  };
  const Case cases[] = {
      {0, 100, 50},
      {kPositionAlignRight, 190, 50},
      {kPositionAlignCentre, 145, 50},
      {3, 100, 50},  // 3 acts as left
      {kPositionAlignBottom, 100, 90},
      {kPositionAlignMiddle | kPositionAlignCentre, 145, 70},
  };
  for (const Case& c : cases) {
    PositionRect item(PegRect::Make(100, 50, 199, 99));
    item.flags = c.flags;
    PegRect r = PegRect::Make(0, 0, 9, 9);
    item.AlignRect(r);
    EXPECT_EQ(r.left, c.left) << int{c.flags};
    EXPECT_EQ(r.top, c.top) << int{c.flags};
    EXPECT_EQ(r.Width(), 10);
  }
}

TEST(QVLayout, PlaceTwiceAddsOnceAndShiftMovesOnlyWhenNotPlaced) {
  qvtest::KitRun run;
  auto* owner = new PegWindow(PegRect::Make(0, 0, 100, 100), kFramePlain);
  run.manager().AddChild(owner, false);
  auto layout = std::make_unique<QVLayout>(owner);
  PegThing* first = Thing(0, 0, 9, 9);
  PegThing* second = Thing(20, 0, 29, 9);
  layout->Add(first);
  layout->Add(nullptr);
  layout->Add(second);
  layout->Shift(5, 7);
  EXPECT_TRUE(first->outer.Equals(PegRect::Make(5, 7, 14, 16)));

  layout->Place(true, false);
  layout->Place(true, false);
  int children = 0;
  for (PegThing* c = owner->first_child; c != nullptr; c = c->next) ++children;
  EXPECT_EQ(children, 2);
  EXPECT_EQ(owner->first_child, second);  // the most recent item first
  layout->Shift(50, 50);
  EXPECT_TRUE(first->outer.Equals(PegRect::Make(5, 7, 14, 16)));

  layout->Remove(false);
  EXPECT_EQ(owner->first_child, nullptr);
  layout.reset();  // not placed: the layout deletes its items
  run.manager().RemoveChild(owner, false);
  delete owner;
}

// ---- band visitors ------------------------------------------------------------------

class FakeMathWindow : public BandMathWindow {
 public:
  FakeMathWindow(std::vector<std::string>* log, const PegRect& rect) : log_(log), thing_(rect, 0, 0) {}
  PegThing* Thing() override { return &thing_; }
  uint8_t StateFlags() override { return flags; }
  void SetStateFlags(uint8_t value) override { flags = value; }
  bool CaretShown() override { return caret_shown; }
  bool SelectionDrawn() override { return selection_drawn; }
  // A position per 10 pixels of x.
  BandPosition PositionAt(QVPoint p) override { return BandPosition{this, static_cast<uint16_t>(p.x / 10)}; }
  void SetCaretPosition(const BandPosition& p) override { Log("caret", p.index); }
  void MoveCursorToEnd() override { Log("end"); }
  void HideCursor() override { Log("hide-cursor"); }
  void HideCaret() override { Log("hide-caret"); }
  void StopDragTimer() override { Log("stop-drag"); }
  void DrawSelection(uint32_t, bool) override { Log("erase"); }
  void ExtendSelectionTo(const BandPosition& p) override { Log("extend", p.index); }

  uint8_t flags = 0;
  bool caret_shown = false;
  bool selection_drawn = false;

 private:
  void Log(const char* what, int index = -1) {
    log_->push_back(index < 0 ? std::string(what) : std::string(what) + " " + std::to_string(index));
  }
  std::vector<std::string>* log_;
  PegThing thing_;
};

class FakeStrip : public WorksheafContainer {
 public:
  FakeStrip(std::vector<std::string>* log, int top, int bottom)
      : thing_(PegRect::Make(0, top, 199, bottom), 0, 0), window_(log, PegRect::Make(0, top, 199, bottom)) {}
  PegThing* StripThing() override { return &thing_; }
  BandMathWindow* GetMathWindow() override { return &window_; }
  FakeMathWindow& Window() { return window_; }

 private:
  PegThing thing_;
  FakeMathWindow window_;
};

class FakeNotebook : public WorksheafStripWalk {
 public:
  explicit FakeNotebook(std::vector<std::string>* log) {
    for (int i = 0; i < 5; ++i) strips.push_back(std::make_unique<FakeStrip>(log, 20 * i, 20 * i + 20));
  }
  void WalkStrips(PegThingVisitor& visitor) override {
    visited = 0;
    for (auto& strip : strips) {
      ++visited;
      if (visitor.Visit(strip.get()) != 0) break;
    }
  }
  std::vector<std::unique_ptr<FakeStrip>> strips;
  int visited = 0;
};

// Logs which window each visit got.
class LoggingSelect : public SelectVisitor {
 public:
  LoggingSelect(QVPoint a, QVPoint b, FakeNotebook* book) : SelectVisitor(a, b), book_(book) {}
  void VisitAbove(BandMathWindow* w) override { log.push_back("above " + Index(w)); }
  void VisitInside(BandMathWindow* w) override { log.push_back("inside " + Index(w)); }
  void VisitBelow(BandMathWindow* w) override { log.push_back("below " + Index(w)); }
  std::vector<std::string> log;

 private:
  std::string Index(BandMathWindow* w) {
    for (size_t i = 0; i < book_->strips.size(); ++i)
      if (&book_->strips[i]->Window() == w) return std::to_string(i);
    return "?";
  }
  FakeNotebook* book_;
};

TEST(SelectVisitor, EndsAreOrderedByY) {
  SelectVisitor v(QVPoint(10, 90), QVPoint(50, 20));
  EXPECT_EQ(v.start.x, 50);
  EXPECT_EQ(v.start.y, 20);
  EXPECT_EQ(v.end.x, 10);
  EXPECT_EQ(v.end.y, 90);
  SelectVisitor same(QVPoint(1, 5), QVPoint(2, 5));
  EXPECT_EQ(same.start.x, 2);  // equal y: b is the start
}

TEST(SelectVisitor, WalksTheBandAndStopsBelowIt) {
  std::vector<std::string> calls;
  FakeNotebook book(&calls);
  // Strip 0 ends at the band's top (above); strip 4 starts at its bottom (ends the walk).
  LoggingSelect v(QVPoint(0, 20), QVPoint(0, 80), &book);
  book.WalkStrips(v);
  EXPECT_EQ(v.log, (std::vector<std::string>{"above 0", "inside 1", "inside 2", "inside 3", "below 4"}));
  EXPECT_EQ(v.first_window, &book.strips[1]->Window());
  EXPECT_EQ(v.single, 0);
  EXPECT_EQ(v.previous_strip, nullptr);

  SelectRangeVisitor range(QVPoint(0, 25), QVPoint(0, 50));
  book.WalkStrips(range);
  EXPECT_EQ(range.previous_strip, book.strips[1].get());
  EXPECT_EQ(range.last_strip, book.strips[2].get());
  EXPECT_EQ(book.visited, 4);
}

TEST(SelectVisitor, SelectsInsideOneWindow) {
  std::vector<std::string> calls;
  FakeNotebook book(&calls);
  FakeMathWindow& w = book.strips[1]->Window();  // rows 20 to 40

  // The window lies wholly inside the band: the caret goes to the end.
  SelectVisitor whole(QVPoint(0, 10), QVPoint(0, 50));
  whole.VisitInside(&w);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));

  // A band from (55, 25) to below the window selects to its right edge.
  calls.clear();
  w.caret_shown = true;
  w.selection_drawn = true;
  SelectVisitor part(QVPoint(55, 25), QVPoint(30, 70));
  part.VisitInside(&w);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop-drag", "hide-caret", "erase", "caret 5", "extend 19"}));
  EXPECT_EQ(w.flags & 0x80, 0x80);

  // Both ends at one position: selection and caret are removed.
  calls.clear();
  w.flags = 0;
  SelectVisitor none(QVPoint(51, 25), QVPoint(55, 30));
  none.VisitInside(&w);
  EXPECT_EQ(calls, (std::vector<std::string>{"hide-cursor"}));

  // State flag 0x02: only the caret to the end, and 0x80 is left alone.
  calls.clear();
  w.flags = BandMathWindow::kStateCaretToEndOnly;
  part.VisitInside(&w);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop-drag", "end"}));
  EXPECT_EQ(w.flags, BandMathWindow::kStateCaretToEndOnly);
}

}  // namespace
