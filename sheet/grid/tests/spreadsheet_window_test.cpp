// The grid window: moves at the sheet's edges, the EXE move, recalculation
// on the draw message, and texts running over empty neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/grid/tests/sheet_test_cells.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/golden_png.h"
#include "testing/kit_fixture.h"

namespace {

// The manager holds the grid as a child while a test runs, and the fixture deletes it. A test that
// moves the grid under another parent must hand it back to the manager before it ends, because
// TearDown removes it from there.
class SpreadSheetWindowTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    // The kit must run before the grid exists, since its manager takes the grid as a child.
    // TearDown undoes this in reverse order: the grid is detached, then deleted, and only then is
    // the kit reset.
    run_ = std::make_unique<qvtest::KitRun>();
    doc_ = new QVSpreadSheetDocument(1, 1);
    grid_ = new SpreadSheetWindow(PegRect::Make(3, 30, 316, 429), doc_);
    run_->manager().AddChild(grid_, false);
  }
  void TearDown() override {
    run_->manager().RemoveChild(grid_, false);
    delete grid_;
    run_.reset();
    qvtest::CasEntryTest::TearDown();
  }
  // The message goes straight to the grid's handler and not through the manager, so a test can
  // check the result as soon as the call returns, whichever window has the focus.
  void Key(uint16_t code) {
    PegMessage m(kMsgKey, grid_);
    m.SetKey(code);
    grid_->HandleMessage(m);
  }
  // The pen on the grid, through its modes.
  void Pointer(uint16_t type, int x, int y) {
    PegMessage m(type, grid_);
    m.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    grid_->HandleMessage(m);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Pointer(kMsgPointerDown, x1, y1);
    Pointer(kMsgPointerMove, x2, y2);
    Pointer(kMsgPointerUp, x2, y2);
  }
  std::string Active() const { return PrintCellName(grid_->ActiveCell()); }
  void Set(const char* name, const char* text) { sheettest::SetInput(doc_, name, text); }
  // Dark pixels in the cell's inner area.
  int Ink(CellAddress cell) {
    // Addresses are row first, so {1, 2} is B1. The visible rectangle is used because the pixels
    // are read from the screen.
    const PegRect r = grid_->Geometry().VisibleCellRect(cell);
    int n = 0;
    // The scan keeps clear of the cell's edges so that lines drawn there are not counted as text.
    // A pixel counts when its value is below 0x4000, so neither white (0xFFFF) nor the 0xFFE0 fill
    // used below adds ink.
    for (int y = r.top + 2; y < r.bottom - 1; ++y)
      for (int x = r.left + 2; x < r.right - 1; ++x) n += run_->Pixel(x, y) < 0x4000 ? 1 : 0;
    return n;
  }

  std::unique_ptr<qvtest::KitRun> run_;
  QVSpreadSheetDocument* doc_ = nullptr;
  SpreadSheetWindow* grid_ = nullptr;
};

// At A1 the keys 606 and 608 change nothing, while 609 goes one column right and 607 one row down.
// The far corner is checked in the same way with 607 and 609.
TEST_F(SpreadSheetWindowTest, ArrowKeysStayAtTheSheetsEdges) {
  Key(606);
  Key(608);
  EXPECT_EQ(Active(), "A1");
  Key(609);
  Key(607);
  EXPECT_EQ(Active(), "B2");
  // Row 999, column 64. The column letters count A to Z as 1 to 26, AA to AZ as 27 to 52 and BA as
  // 53, which makes BL 64.
  grid_->SelectCell({999, 64});
  EXPECT_EQ(Active(), "BL999");
  // BL999 is in view.
  const PegRect r = grid_->Geometry().CellRect({999, 64});
  EXPECT_LE(r.bottom, grid_->Geometry().grid.bottom);
  EXPECT_LE(r.right, grid_->Geometry().grid.right);
  Key(607);
  Key(609);
  EXPECT_EQ(Active(), "BL999");
  // The selection has to stay with the active cell when a key is refused at the edge.
  EXPECT_EQ(grid_->GetSelectionRange().row1, 999);
}

// The setting starts at 1, one row down (A1 to A2). With 2 the move is one column right (A2 to
// B2), and with 0 the cell stays.
TEST_F(SpreadSheetWindowTest, ExeMovesByTheSetting) {
  Key(13);
  EXPECT_EQ(Active(), "A2");
  grid_->moveAfterExe = 2;
  Key(13);
  EXPECT_EQ(Active(), "B2");
  grid_->moveAfterExe = 0;
  Key(13);
  EXPECT_EQ(Active(), "B2");
}

TEST_F(SpreadSheetWindowTest, TheDrawMessageRecalculatesASheetThatAwaitsIt) {
  Set("A1", "2");
  Set("A2", "=A1*3");
  // The flag is set by hand so that the draw message itself has to do the work; RecalculateSheet
  // is not called in this test.
  doc_->SetNeedsRecalculation(true);
  // Recalculating while drawing must not make the document look edited, so the flag is compared
  // with its value before the message and not with a fixed one.
  const bool modified = doc_->Modified();
  grid_->HandleMessage(PegMessage(kMsgDrawOnly, grid_));
  EXPECT_FALSE(doc_->NeedsRecalculation());
  EXPECT_EQ(doc_->Modified(), modified);
  EXPECT_EQ(grid_->ShownText({2, 1}), "6");
}

// Overflow is measured as ink inside the neighbours, which hold no text of their own. D1 is filled
// to give the text in row 1 an end.
TEST_F(SpreadSheetWindowTest, TextsRunOverEmptyNeighboursOnly) {
  Set("A1", "a long text running over");
  Set("D1", "x");
  Set("A2", "12345678901234567890");
  RecalculateSheet(doc_);
  run_->DrawAll();
  EXPECT_GT(Ink({1, 2}), 0);  // over B1
  EXPECT_GT(Ink({1, 3}), 0);  // and C1
  EXPECT_EQ(Ink({2, 2}), 0);  // a number never runs over
  // A coloured empty cell stops the text.
  SheetDataCell* coloured = doc_->NewCellAt(1, 2);
  coloured->SetFillColour(0xFFE0);
  doc_->SetCellAt(1, 2, coloured);
  run_->DrawAll();
  EXPECT_EQ(Ink({1, 2}), 0);
}

TEST_F(SpreadSheetWindowTest, HeaderPressesMakeTwoLineSelections) {
  // Six columns of 40 pixels take 240, which leaves room for A to F side by side in a window about
  // 314 wide. A tap 20 pixels in then hits the middle of a header.
  for (int16_t c = 1; c <= 6; ++c) doc_->ColumnFormats().SetSizeOf(c, 40);
  // The outer rectangle stays the same; the call is there for the layout to be worked out with the
  // new widths before any position is read from it.
  grid_->Resize(grid_->outer);
  const SheetGridGeometry& g = grid_->Geometry();
  // Ten pixels above the top of the cells lies in the column header. Press and release at one
  // point make a tap.
  auto tapColumn = [&](int16_t column) {
    const int16_t x = static_cast<int16_t>(g.ColumnLeft(column) + 20), y = static_cast<int16_t>(g.grid.top - 10);
    grid_->BeginSelection(x, y);
    grid_->EndSelection(x, y);
  };
  tapColumn(1);
  SheetRange r = grid_->GetSelectionRange();
  // Mode 1 is a selection of one run of lines. The argument tells their direction: 2 for columns,
  // and 1 for rows as in the row test further down.
  EXPECT_EQ(r.mode, 1u);
  EXPECT_EQ(r.modeArgument, 2u);
  tapColumn(3);
  r = grid_->GetSelectionRange();
  // A second tap on another header keeps both lines. The current range is the newer one, C, and A
  // has moved to the previous range.
  EXPECT_EQ(r.mode, 2u);
  EXPECT_EQ(r.modeArgument, 2u);
  EXPECT_EQ(r.col1, 3);
  EXPECT_EQ(grid_->GetPreviousRange().col1, 1);
  // Two lines are the limit: a third tap drops both and starts again with a single column.
  tapColumn(4);
  r = grid_->GetSelectionRange();
  EXPECT_EQ(r.mode, 1u);
  EXPECT_EQ(r.col1, 4);
  // A then F; F's corner dragged onto A keeps both lines, moving on from
  // A makes one range from F.
  grid_->SelectCell({1, 1});
  // SelectCell has ended the line selection, so this tap on A counts as a first line and the press
  // on F below as the second.
  tapColumn(1);
  const int16_t y = static_cast<int16_t>(g.grid.top - 10);
  auto x = [&](int16_t column) { return static_cast<int16_t>(g.ColumnLeft(column) + 20); };
  grid_->BeginSelection(x(6), y);
  grid_->ExtendSelection(x(1), y);
  EXPECT_EQ(grid_->GetSelectionRange().mode, 2u);
  // Leaving A for B joins the lines into one range. It runs from column 2 to column 6 although the
  // drag went from right to left, and it covers all 999 rows.
  grid_->ExtendSelection(x(2), y);
  r = grid_->GetSelectionRange();
  EXPECT_EQ(r.mode, 1u);
  EXPECT_EQ(PrintRangeName(r), "B1:F999");
  grid_->EndSelection(x(2), y);
  // A row number, then a drag over cells.
  const int16_t rowY = static_cast<int16_t>(g.RowTop(2) + 10);
  // An x of 10 is left of the cells, in the row numbers, so the press selects the whole of row 2.
  grid_->BeginSelection(10, rowY);
  grid_->EndSelection(10, rowY);
  r = grid_->GetSelectionRange();
  EXPECT_EQ(r.mode, 1u);
  EXPECT_EQ(r.modeArgument, 1u);
  EXPECT_EQ(r.row1, 2);
  // Each point lies 5 pixels inside its cell, so the drag runs from B2 to C4. Mode 0 is a plain
  // block of cells, and the active cell stays where the drag began.
  grid_->BeginSelection(static_cast<int16_t>(g.ColumnLeft(2) + 5), static_cast<int16_t>(g.RowTop(2) + 5));
  grid_->ExtendSelection(static_cast<int16_t>(g.ColumnLeft(3) + 5), static_cast<int16_t>(g.RowTop(4) + 5));
  grid_->EndSelection(static_cast<int16_t>(g.ColumnLeft(3) + 5), static_cast<int16_t>(g.RowTop(4) + 5));
  r = grid_->GetSelectionRange();
  EXPECT_EQ(r.mode, 0u);
  EXPECT_EQ(r.row1, 2);
  EXPECT_EQ(r.col1, 2);
  EXPECT_EQ(r.row2, 4);
  EXPECT_EQ(r.col2, 3);
  EXPECT_EQ(Active(), "B2");
  // An arrow key drops the range and moves from the current cell.
  Key(607);
  EXPECT_EQ(Active(), "B3");
  EXPECT_EQ(grid_->GetSelectionRange().row2, 3);
}

TEST_F(SpreadSheetWindowTest, ColoursNeedWholeLinesAndTwoLineClearsSkipTheMiddle) {
  // B1 lies between the two columns selected later and shows whether a clear of A and C touches
  // what is between them.
  for (const char* name : {"A1", "B1", "C1", "A5", "C5"}) Set(name, "1");
  RecalculateSheet(doc_);
  // Without this check the later one on B1 would prove nothing if the cell had never shown a text.
  ASSERT_EQ(grid_->ShownText({1, 2}), "1");
  for (int16_t c = 1; c <= 6; ++c) doc_->ColumnFormats().SetSizeOf(c, 40);
  grid_->Resize(grid_->outer);
  const SheetGridGeometry& g = grid_->Geometry();
  // A block of cells takes no colour.
  grid_->BeginSelection(static_cast<int16_t>(g.ColumnLeft(1) + 5), static_cast<int16_t>(g.RowTop(1) + 5));
  // EndSelection takes its own point into the range, so a block from A1 to B2 needs no
  // ExtendSelection in between.
  grid_->EndSelection(static_cast<int16_t>(g.ColumnLeft(2) + 5), static_cast<int16_t>(g.RowTop(2) + 5));
  EXPECT_FALSE(grid_->SetCellColor(0xF800, 2));
  EXPECT_EQ(doc_->DataCellAt(1, 1)->FillColour(), 0xFFFF);
  // Columns A and C, then message 47.
  for (int16_t column : {1, 3}) {
    const int16_t x = static_cast<int16_t>(g.ColumnLeft(column) + 20), y = static_cast<int16_t>(g.grid.top - 10);
    grid_->BeginSelection(x, y);
    grid_->EndSelection(x, y);
  }
  ASSERT_EQ(grid_->GetSelectionRange().mode, 2u);
  EXPECT_TRUE(grid_->SetCellColor(0xF800, 2));
  // The colour is read from the format of column 3, the second of the two lines, to show that not
  // just the first was coloured.
  EXPECT_EQ(doc_->ColumnFormats().ElementAt(3)->FillColour(), 0xF800);
  grid_->HandleMessage(PegMessage(47, grid_));
  // A1 and C5 stand for one cell in each selected column.
  EXPECT_EQ(grid_->ShownText({1, 1}), "");
  EXPECT_EQ(grid_->ShownText({5, 3}), "");
  EXPECT_EQ(grid_->ShownText({1, 2}), "1");
  // The host's clear command arrives as a signal.
  grid_->SelectCell({1, 2});
  grid_->HandleMessage(PegMessage(kSheetClearSignal, grid_));
  EXPECT_EQ(grid_->ShownText({1, 2}), "");
}

TEST_F(SpreadSheetWindowTest, OnlyRowsInTheInvalidAreaAreDrawn) {
  // The empty grid is painted first, so ink found at the end can come only from the single limited
  // draw below.
  run_->DrawAll();
  // The cursor is moved to row 6 so that its own drawing cannot be counted as ink in A1 or A3.
  grid_->SelectCell({6, 1});
  Set("A1", "x");
  Set("A3", "y");
  RecalculateSheet(doc_);
  PegScreen* screen = PegGetScreen();
  screen->BeginDraw(grid_);
  // Only B3 is invalidated, yet A3 is expected to be drawn: the grid picks whole rows by the area.
  // Row 1 has a new text too but must stay blank on the screen.
  screen->Invalidate(grid_->Geometry().VisibleCellRect({3, 2}));
  grid_->Draw();
  screen->EndDraw();
  EXPECT_GT(Ink({3, 1}), 0);
  EXPECT_EQ(Ink({1, 1}), 0);
}

// A module window of the main frame counting the grid's selection notices.
class NoticeView final : public QVModuleWindow {
 public:
  NoticeView(QVMainFrame* frame, QVDocument* document)
      : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, document, frame) {}
  int32_t HandleMessage(const PegMessage& message) override {
    // The notice is counted and still passed on, so the module window behaves as it would without
    // the counter.
    if (message.type == kSheetSelectionNotice) ++notices;
    return QVModuleWindow::HandleMessage(message);
  }
  int notices = 0;
};

// Two views share the grid's document and one has none. The grid becomes a child of the first, and
// the second must hear of the selection as well.
TEST_F(SpreadSheetWindowTest, TheSelectionNoticeGoesToEveryViewOfTheSheet) {
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run_->manager().AddChild(frame, false);
  auto* shown = new NoticeView(frame, doc_);
  auto* beside = new NoticeView(frame, doc_);
  auto* unrelated = new NoticeView(frame, nullptr);
  frame->ShowPrimaryWindow(shown, false);
  frame->ShowSecondaryWindow(beside, false);
  frame->SetBaseWindow(unrelated);
  run_->manager().RemoveChild(grid_, false);
  shown->AddChild(grid_, false);
  // Messages left over from building the windows are delivered first; only then are the counters
  // set to zero, so that they show the one SelectCell.
  run_->Flush();
  shown->notices = beside->notices = unrelated->notices = 0;
  grid_->SelectCell({2, 2});
  // The counters are read only after the queue has been flushed, because the notices are delivered
  // there.
  run_->Flush();
  EXPECT_EQ(shown->notices, 1);
  EXPECT_EQ(beside->notices, 1);
  EXPECT_EQ(unrelated->notices, 0);
  // The grid goes back under the manager, where TearDown expects it.
  shown->RemoveChild(grid_, false);
  run_->manager().AddChild(grid_, false);
}

std::string g_boxTitle, g_boxText;
// Stands in for the message box: it keeps the texts and answers OK at once, so the test does not
// wait for a press. The runner has no argument for a test's own data, hence the globals.
uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  g_boxTitle = title;
  g_boxText = text;
  return kButtonOk;
}

TEST_F(SpreadSheetWindowTest, TheRangeTooLargeWindow) {
  shell::SetBoxRunner(RecordBox);
  grid_->ShowRangeTooLarge();
  // The runner is shared by the whole program, so it is taken out again before the checks and
  // cannot catch a later test's boxes.
  shell::SetBoxRunner(nullptr);
  EXPECT_EQ(g_boxTitle, "ERROR!");
  EXPECT_EQ(g_boxText, "Range too large\rMust contain less than 501 cells");
}

// The drawing as pictures: a text in A running over B and C and stopping
// at D; a number that never runs over; a coloured empty cell stopping the
// overflow; column C selected with its header highlighted.
TEST_F(SpreadSheetWindowTest, DrawingMatchesTheGoldenPictures) {
  Set("A1", "a text running over B and C");
  Set("D1", "d");
  Set("A2", "1234567890123456");
  Set("A3", "another text running over");
  SheetDataCell* coloured = doc_->NewCellAt(3, 2);
  coloured->SetFillColour(0xFFE0);
  doc_->SetCellAt(3, 2, coloured);
  for (int16_t c = 1; c <= 4; ++c) doc_->ColumnFormats().SetSizeOf(c, 50);
  grid_->Resize(grid_->outer);
  RecalculateSheet(doc_);
  run_->DrawAll();
  // Both pictures use the same cut, the grid's full width and its top 100 pixels, so they differ
  // only by the selection of column C.
  const PegRect cells = PegRect::Make(grid_->outer.left, grid_->outer.top, grid_->outer.right, grid_->outer.top + 100);
  EXPECT_TRUE(qvtest::MatchesGolden(*run_, cells, "sheet/grid/tests/golden/overflow.png"));
  const SheetGridGeometry& g = grid_->Geometry();
  const int16_t x = static_cast<int16_t>(g.ColumnLeft(3) + 20), y = static_cast<int16_t>(g.grid.top - 10);
  grid_->BeginSelection(x, y);
  grid_->EndSelection(x, y);
  EXPECT_TRUE(qvtest::MatchesGolden(*run_, cells, "sheet/grid/tests/golden/column_c_selected.png"));
}

TEST_F(SpreadSheetWindowTest, HoldingThePointerNearTheBottomScrolls) {
  run_->manager().SetFocus(grid_);
  // This has to be a reference: the checks below read the top row from it after the grid has
  // scrolled.
  const SheetGridGeometry& g = grid_->Geometry();
  const int16_t x = static_cast<int16_t>(g.ColumnLeft(1) + 10);
  Pointer(kMsgPointerDown, x, g.RowTop(1) + 5);
  const int16_t bottom = static_cast<int16_t>(g.grid.bottom - 2);
  Pointer(kMsgPointerMove, x, bottom);
  // Each timer message scrolls one row while the pointer is held, so three take the top row from 1
  // to 4. The end of the selection follows to the row now under the pointer.
  for (int i = 0; i < 3; ++i) grid_->HandleMessage(PegMessage(kMsgTimer, grid_));
  EXPECT_EQ(g.top, 4);
  EXPECT_EQ(grid_->GetSelectionRange().row2, g.RowAt(bottom));
  Pointer(kMsgPointerUp, x, bottom);
  // Released: the timer scrolls no more.
  grid_->HandleMessage(PegMessage(kMsgTimer, grid_));
  EXPECT_EQ(g.top, 4);
}

// Picture Plot's module window as the grid's parent.
class FakePictureHost final : public PegThing, public SheetGridHost {
 public:
  FakePictureHost() : PegThing(PegRect::Make(0, 0, 319, 527), 0, 0) {}
  int16_t GridRowLimit() const override { return limit; }
  bool GridHostBusy() const override { return busy; }
  int32_t GridDataRows() const override { return limit; }
  int16_t limit = 50;
  bool busy = false;
};

TEST_F(SpreadSheetWindowTest, InPicturePlotsHost) {
  run_->manager().RemoveChild(grid_, false);
  auto* host = new FakePictureHost;
  run_->manager().AddChild(host, false);
  host->AddChild(grid_, false);
  // The parent has changed, so the bars are brought up to date with the host's limit before the
  // keys are tried.
  grid_->UpdateScrollBars();
  // Two columns and the row limit; the horizontal bar goes.
  for (int i = 0; i < 3; ++i) Key(609);
  EXPECT_EQ(Active(), "B1");
  grid_->SelectCell({50, 2});
  Key(607);
  EXPECT_EQ(Active(), "B50");
  EXPECT_TRUE(grid_->Geometry().scrollBars);
  // All ten rows fit: the vertical bar goes too, the top row back to 1.
  host->limit = 10;
  grid_->UpdateScrollBars();
  EXPECT_FALSE(grid_->Geometry().scrollBars);
  EXPECT_EQ(grid_->Geometry().top, 1);
  // A busy host keeps its data.
  Set("A1", "5");
  RecalculateSheet(doc_);
  grid_->SelectCell({1, 1});
  // The same clear that empties a cell elsewhere must do nothing while the host is busy, so A1
  // still shows 5.
  host->busy = true;
  grid_->ClearSelection();
  EXPECT_EQ(grid_->ShownText({1, 1}), "5");
  // The grid is taken out before the host is deleted, as the fixture still needs it.
  host->RemoveChild(grid_, false);
  run_->manager().RemoveChild(host, false);
  delete host;
  run_->manager().AddChild(grid_, false);
}

TEST_F(SpreadSheetWindowTest, SpansScrollBarsAndTheViewReset) {
  bool ok = false;
  SheetRange a{0, 1, 0, 1, 0, 0}, c{0, 3, 0, 3, 0, 0};
  // The lines are given in reverse order, C before A, and the span still runs from 1 to 3. A
  // column and a row have no common span, which the second call reports through ok.
  const SheetRange span = SpreadSheetWindow::SpanOfLines(c, a, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(span.col1, 1);
  EXPECT_EQ(span.col2, 3);
  SpreadSheetWindow::SpanOfLines(a, SheetRange{2, 0, 2, 0, 0, 0}, &ok);
  EXPECT_FALSE(ok);
  const int16_t right = grid_->Geometry().grid.right;
  grid_->SetScrollBarsVisible(false);
  EXPECT_EQ(grid_->Geometry().grid.right, right + kScrollBarRoom);
  // Set to a value other than the default, so that the reset has something to change.
  grid_->moveAfterExe = 0;
  grid_->ResetOptions();  // the defaults: scroll bars shown, move down
  EXPECT_EQ(grid_->Geometry().grid.right, right);
  EXPECT_EQ(grid_->moveAfterExe, 1u);
  grid_->SelectCell({500, 30});
  EXPECT_GT(grid_->Geometry().top, 1);
  // The selection of row 500, column 30 has moved the view away from the first row and column,
  // which leaves room to scroll back by one each way.
  EXPECT_TRUE(grid_->ScrollBy(-1, -1));
  grid_->ResetView();
  EXPECT_EQ(Active(), "A1");
  EXPECT_EQ(grid_->Geometry().top, 1);
  EXPECT_EQ(grid_->Geometry().left, 1);
  EXPECT_EQ(grid_->GetModeKind(), 1);
}

TEST_F(SpreadSheetWindowTest, ADragFromTheCornerBoxSelectsTheSheet) {
  const SheetGridGeometry& g = grid_->Geometry();
  // The press is left of the cells and above them, in the corner box. Where the drag started
  // decides: the release over B3 does not shrink the selection to a block.
  grid_->BeginSelection(static_cast<int16_t>(g.grid.left - 20), static_cast<int16_t>(g.grid.top - 10));
  grid_->EndSelection(static_cast<int16_t>(g.ColumnLeft(2) + 5), static_cast<int16_t>(g.RowTop(3) + 5));
  const SheetRange r = grid_->GetSelectionRange();
  EXPECT_EQ(r.row1, 1);
  EXPECT_EQ(r.col1, 1);
  EXPECT_EQ(r.row2, kSheetRows);
  EXPECT_EQ(r.col2, kSheetColumns);
  // Every header lit, the corner box black.
  run_->DrawAll();
  EXPECT_EQ(run_->Pixel(g.grid.left - 20, g.grid.top - 10), 0x0000);
}

}  // namespace
