// The grid's interaction modes with the pen and keys: dragging cells (onto
// themselves, two rows down), dragging a column boundary, the text echo
// picking a reference range and ESC, and the modes that focus changes
// leave behind. The grid sits in a fake module window with an entry line;
// the cell clipboard is a small fake that carries cell inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_string.h"
#include "sheet/grid/grid_clipboard_hooks.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/grid/tests/sheet_test_cells.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

// The Spreadsheet's module window as the grid sees it: an entry line whose
// text is stored into the active cell on commit.
class FakeEntryHost final : public PegWindow, public SheetGridEditHost {
 public:
  // Creates the entry line as a child. The grid pointer stays null until the fixture sets it, and
  // CommitEntry and ShowCurrentCell use it without a check.
  FakeEntryHost() : PegWindow(PegRect::Make(0, 0, 319, 527), 0) {
    entry = new QVPegString(PegRect::Make(3, 440, 316, 460), "", 101, kStringEditable);
    AddChild(entry, false);
  }
  QVPegString* EntryString() override { return entry; }
  void EnterEntry() override { ++entered; }
  void LeaveEntry() override { ++left; }
  // Stores the entry's text in the cell that is current at the time of the call, so the grid has
  // to commit before it moves the cursor. The flag is ignored, and the commit succeeds each time.
  bool CommitEntry(bool) override {
    QVString text;
    entry->GetText(text);
    const CellAddress at = grid->GetCurrentCell();
    QVSpreadSheetDocument* doc = grid->Document();
    SheetDataCell* cell = doc->NewCellAt(at.row, at.column);
    cell->SetInputQuiet(text.Text());
    doc->SetCellAt(at.row, at.column, cell);
    ++commits;
    return true;
  }
  bool EntryActiveOrHeld() override { return false; }
  // Only a text that begins with '=' accepts references. This decides whether a press in the grid
  // picks a range for the formula or commits the text first.
  bool EntryCanPoint() override {
    QVString text;
    entry->GetText(text);
    return text.Text()[0] == '=';
  }
  void ShowCurrentCell() override { grid->RefreshEditLine(); }

  QVPegString* entry = nullptr;
  SpreadSheetWindow* grid = nullptr;
  int entered = 0, left = 0, commits = 0;
};

// Cell inputs of a block, pasted at the target cell and selected there.
class FakeCells final : public QVClipboard {
 public:
  // Offers just the object format, so the grid cannot treat this clipboard as text or math input.
  bool HasFormat(int format) const override { return format == kClipObject; }
  int16_t rows = 0, columns = 0;
  // Row by row, rows x columns entries, with "" for an empty cell.
  std::vector<std::string> inputs;
};

// Counts accepted pastes. It is a global because the clipboard hooks are plain functions without
// access to the fixture.
int g_pastes = 0;

// Sizes and loops rely on row1 <= row2 and col1 <= col2. For B2:C3 they give 2 x 2 and the order
// B2, C2, B3, C3.
QVClipboard* CopySelection(SpreadSheetWindow& grid) {
  const SheetRange r = grid.GetSelectionRange();
  auto* cells = new FakeCells;
  cells->rows = static_cast<int16_t>(r.row2 - r.row1 + 1);
  cells->columns = static_cast<int16_t>(r.col2 - r.col1 + 1);
  for (int16_t row = r.row1; row <= r.row2; ++row)
    for (int16_t column = r.col1; column <= r.col2; ++column) {
      const SheetDataCell* cell = grid.Document()->DataCellAt(row, column);
      // An empty cell still adds an entry, since PasteCells matches inputs to cells by position
      // alone.
      cells->inputs.push_back(cell != nullptr ? cell->EditText() : "");
    }
  return cells;
}

QVClipboard* CopyCells(const QVClipboard& from) {
  // The cast is unchecked, so only a FakeCells may be passed in; PasteCells, by contrast, tests
  // the type and refuses others.
  const auto& cells = static_cast<const FakeCells&>(from);
  auto* copy = new FakeCells;
  copy->rows = cells.rows, copy->columns = cells.columns, copy->inputs = cells.inputs;
  return copy;
}

bool PasteCells(SpreadSheetWindow& grid, QVClipboard& from, bool) {
  auto* cells = dynamic_cast<FakeCells*>(&from);
  if (cells == nullptr) return false;
  ++g_pastes;
  // The target cell is where the drop frame stands while it is shown, and the current cell
  // otherwise, so one function serves both drops and plain pastes.
  const CellAddress at = grid.GetTargetCell();
  QVSpreadSheetDocument* doc = grid.Document();
  size_t n = 0;
  for (int16_t row = 0; row < cells->rows; ++row)
    for (int16_t column = 0; column < cells->columns; ++column) {
      SheetDataCell* cell = doc->NewCellAt(static_cast<int16_t>(at.row + row), static_cast<int16_t>(at.column + column));
      // Inputs are written as they were copied, in the same row by row order; references in
      // formulas are not moved.
      cell->SetInputQuiet(cells->inputs[n++].c_str());
      doc->SetCellAt(static_cast<int16_t>(at.row + row), static_cast<int16_t>(at.column + column), cell);
    }
  // Selecting the pasted block makes it the new selection, which the drag test reads back as
  // "B4:C5".
  grid.SelectBlock(at, cells->rows, cells->columns);
  return true;
}

// Builds the window tree for each test and sends messages straight to the grid's HandleMessage, so
// every step takes effect before the next line runs.
class SpreadSheetModesTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    run_ = std::make_unique<qvtest::KitRun>();
    host_ = new FakeEntryHost;
    run_->manager().AddChild(host_, false);
    doc_ = new QVSpreadSheetDocument(1, 1);
    grid_ = new SpreadSheetWindow(PegRect::Make(3, 30, 316, 429), doc_);
    // The host must know its grid before the grid is added and takes the focus, because callbacks
    // from the grid use this pointer.
    host_->grid = grid_;
    host_->AddChild(grid_, false);
    run_->manager().SetFocus(grid_);
    // The hooks are shared by the whole process. TearDown puts empty ones back, so later tests do
    // not call these fakes.
    SheetGridClipboardHooks() = SheetGridClipboardServices{CopySelection, CopyCells, PasteCells};
    g_pastes = 0;
  }
  void TearDown() override {
    SheetGridClipboardHooks() = SheetGridClipboardServices{};
    // The host is taken out of the manager before it is deleted, and the kit run goes after it, in
    // the reverse order of SetUp.
    run_->manager().RemoveChild(host_, false);
    delete host_;
    run_.reset();
    qvtest::CasEntryTest::TearDown();
  }
  void Pointer(uint16_t type, int x, int y) {
    PegMessage m(type, grid_);
    m.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    grid_->HandleMessage(m);
  }
  // The centre of a cell.
  std::pair<int, int> At(const char* name) const {
    CellAddress a;
    ParseCellName(name, &a);
    // Read from the current geometry on each call, so the point stays right after a scroll or a
    // column resize. The cell has to be in view for the press to land on it.
    const PegRect r = grid_->Geometry().CellRect(a);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Press(const char* name) { Pointer(kMsgPointerDown, At(name).first, At(name).second); }
  void Move(const char* name) { Pointer(kMsgPointerMove, At(name).first, At(name).second); }
  void Release(const char* name) { Pointer(kMsgPointerUp, At(name).first, At(name).second); }
  void Key(uint16_t code) {
    PegMessage m(kMsgKey, grid_);
    m.SetKey(code);
    grid_->HandleMessage(m);
  }
  void Set(const char* name, const char* text) { sheettest::SetInput(doc_, name, text); }
  std::string Input(const char* name) const { return sheettest::EditText(doc_, name); }
  std::string Selection() const { return PrintRangeName(grid_->GetSelectionRange()); }
  // DataGet may return null, from which a std::string must not be built.
  std::string EntryText() const { return host_->entry->DataGet() != nullptr ? host_->entry->DataGet() : ""; }

  std::unique_ptr<qvtest::KitRun> run_;
  FakeEntryHost* host_ = nullptr;
  QVSpreadSheetDocument* doc_ = nullptr;
  SpreadSheetWindow* grid_ = nullptr;
};

TEST_F(SpreadSheetModesTest, DraggingCellsCopiesThemUnlessDroppedOnThemselves) {
  Set("B2", "1");
  Set("C3", "x");
  // This press starts on an unselected cell and so sweeps out a selection. The later press on B2
  // falls inside B2:C3 and starts a drag of the cells instead, seen as mode 3.
  Press("B2");
  Move("C3");
  Release("C3");
  ASSERT_EQ(Selection(), "B2:C3");
  // Onto itself: the target cell becomes the active cell, nothing pasted.
  Press("B2");
  EXPECT_EQ(grid_->GetModeKind(), 3);
  // Released where it was pressed: no paste is made, and the selection shrinks from B2:C3 to B2.
  // The block has to be swept out again for the real drag.
  Release("B2");
  EXPECT_EQ(g_pastes, 0);
  EXPECT_EQ(Selection(), "B2");
  EXPECT_EQ(grid_->GetModeKind(), 1);
  // Two rows down: a copy there, selected; the source stays.
  Press("B2");
  Move("C3");
  Release("C3");
  Press("B2");
  // The press and the release are two rows apart in the same column, so the 2 x 2 block goes to
  // B4:C5: B2's input to B4 and C3's to C5.
  Move("B4");
  Release("B4");
  EXPECT_EQ(g_pastes, 1);
  EXPECT_EQ(Input("B4"), "1");
  EXPECT_EQ(Input("C5"), "x");
  EXPECT_EQ(Input("B2"), "1");
  EXPECT_EQ(Input("C3"), "x");
  EXPECT_EQ(Selection(), "B4:C5");
  EXPECT_FALSE(grid_->TargetFrameShown());
}

TEST_F(SpreadSheetModesTest, WithoutAClipboardADragEndsAtThePress) {
  // With empty hooks nothing can be copied, so the press on the selected C3 selects that cell and
  // stays in mode 1.
  SheetGridClipboardHooks() = SheetGridClipboardServices{};
  Press("B2");
  Move("C3");
  Release("C3");
  Press("C3");
  EXPECT_EQ(grid_->GetModeKind(), 1);
  EXPECT_EQ(Selection(), "C3");
}

TEST_F(SpreadSheetModesTest, DraggingColumnBsBoundaryResizesIt) {
  // A reference to the grid's own geometry, so the widths read after each drag are the new ones.
  const SheetGridGeometry& g = grid_->Geometry();
  const int y = g.grid.top - 10;
  const int edge = g.ColumnRight(2);
  const int before = g.ColumnWidth(2);
  // The press is 2 pixels left of the boundary and the release 28 right of it. The width grows by
  // the distance between them, 30, so where the boundary was grabbed does not matter.
  Pointer(kMsgPointerDown, edge - 2, y);
  EXPECT_EQ(grid_->GetModeKind(), 5);
  // The move in between adds nothing to the width; the release point alone settles it.
  Pointer(kMsgPointerMove, edge + 10, y);
  Pointer(kMsgPointerUp, edge + 28, y);
  EXPECT_EQ(g.ColumnWidth(2), before + 30);
  EXPECT_EQ(grid_->GetModeKind(), 1);
  // Far to the left: the least width.
  const int wide = g.ColumnRight(2);
  Pointer(kMsgPointerDown, wide, y);
  // Releasing at x 0 would make the width negative, so the column stops at 20.
  Pointer(kMsgPointerUp, 0, y);
  EXPECT_EQ(g.ColumnWidth(2), 20);
}

TEST_F(SpreadSheetModesTest, TheGuideLineInvertsAndGoes) {
  run_->DrawAll();
  const SheetGridGeometry& g = grid_->Geometry();
  const int y = g.grid.top - 10, edge = g.ColumnRight(2), probeY = g.grid.top + 40;
  // Sampled before the press, to tell both that the line inverts this pixel and that its old
  // colour comes back.
  const uint16_t under = run_->Pixel(edge + 15, probeY);
  // Pressed exactly on the boundary, so the guide line stands at the pointer's own x without an
  // offset.
  Pointer(kMsgPointerDown, edge, y);
  Pointer(kMsgPointerMove, edge + 15, y);
  // The ~ operator works on an int, so the result is cut back to 16 bits before the comparison.
  EXPECT_EQ(run_->Pixel(edge + 15, probeY), static_cast<uint16_t>(~under));
  Pointer(kMsgPointerMove, edge + 16, y);
  // One pixel further the line has left the probe. Inverting it a second time must give back the
  // first colour exactly.
  EXPECT_EQ(run_->Pixel(edge + 15, probeY), under);
  Pointer(kMsgPointerUp, edge + 16, y);
}

TEST_F(SpreadSheetModesTest, TheEchoPicksOneReferenceRangeAndEscRestores) {
  // A typed character starts the echo, which enters the entry line once and replaces its text.
  Key('=');
  ASSERT_TRUE(grid_->IsTextEchoActive());
  EXPECT_EQ(host_->entered, 1);
  EXPECT_EQ(EntryText(), "=");
  Press("B2");
  Move("C4");
  EXPECT_EQ(EntryText(), "=B2:C4");
  // Dragging on replaces the reference in the text: "=B2:C4" becomes "=B2:D5" and no second range
  // is added.
  Move("D5");
  Release("D5");
  EXPECT_EQ(EntryText(), "=B2:D5");
  EXPECT_TRUE(grid_->IsTextEchoActive());
  // Backspace takes the reference out again.
  Key(8);
  // One backspace removes all of "B2:D5", because a freshly picked reference counts as a unit.
  EXPECT_EQ(EntryText(), "=");
  // Typing goes on behind a picked reference.
  Press("B2");
  Release("B2");
  Key('+');
  EXPECT_EQ(EntryText(), "=B2+");
  // After the '+' the reference is ordinary text, so three backspaces are needed, for '+', '2' and
  // 'B'.
  Key(8);
  Key(8);
  Key(8);
  EXPECT_EQ(EntryText(), "=");
  // EXE stores the text and moves on.
  Key('7');
  // Key 13 commits first and moves afterwards: the text goes into A1, which is still current, and
  // only then does the cursor go on to A2.
  Key(13);
  EXPECT_EQ(host_->commits, 1);
  EXPECT_EQ(Input("A1"), "=7");
  EXPECT_FALSE(grid_->IsTextEchoActive());
  EXPECT_EQ(PrintCellName(grid_->ActiveCell()), "A2");
  // ESC: the cell's own text back in the entry line, nothing stored.
  Set("A2", "abc");
  // Set writes to the document alone, so the entry line has to be refreshed by hand before ESC can
  // be tested against "abc".
  grid_->RefreshEditLine();
  Key('x');
  EXPECT_EQ(EntryText(), "x");
  // ESC ends the echo without a commit: the entry line shows the cell's text again, and the cell
  // has not changed.
  Key(27);
  EXPECT_EQ(EntryText(), "abc");
  EXPECT_EQ(Input("A2"), "abc");
}

TEST_F(SpreadSheetModesTest, APressOutsideAFormulaCommitsFirst) {
  Key('1');
  Key('2');
  // "12" does not begin with '=', so the press commits instead of picking a reference. The commit
  // has to come before the cursor moves, or the text would be stored in C3.
  Press("C3");
  Release("C3");
  EXPECT_EQ(Input("A1"), "12");
  EXPECT_FALSE(grid_->IsTextEchoActive());
  EXPECT_EQ(Selection(), "C3");
}

// Another window dragging cells: it answers the drag-data request.
class FakeDragSource final : public PegThing {
 public:
  // Stays outside the window tree; it is reached only as the manager's pointer owner.
  FakeDragSource() : PegThing(PegRect::Make(0, 0, 10, 10), 0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    ++asked;
    // The message carries the address of the asker's clipboard slot. What the slot held is deleted
    // before the new object goes in, and the asker owns that object from then on.
    auto** slot = message.Pointer<PegClipboard*>();
    auto* cells = new FakeCells;
    cells->rows = cells->columns = 1;
    cells->inputs = {"42"};
    delete *slot;
    *slot = cells;
    return 0;
  }
  int asked = 0;
};

TEST_F(SpreadSheetModesTest, ADropFromAnotherWindowPastesAtTheTarget) {
  // A local object that becomes the pointer owner. The manager outlives it, so the owner is set
  // back to null before the test ends.
  FakeDragSource source;
  grid_->EnterWaitForDropMode();
  ASSERT_EQ(grid_->GetModeKind(), 4);
  // Nobody dragging: entering the grid does nothing.
  grid_->HandleMessage(PegMessage(kMsgPointerEnter, grid_));
  EXPECT_FALSE(grid_->TargetFrameShown());
  // The entry line's own drag is never offered.
  run_->manager().SetPointerOwner(host_->entry);
  grid_->HandleMessage(PegMessage(kMsgPointerEnter, grid_));
  EXPECT_FALSE(grid_->TargetFrameShown());
  run_->manager().SetPointerOwner(&source);
  grid_->HandleMessage(PegMessage(kMsgPointerEnter, grid_));
  // The source is asked once, on entry; the frame appears after it has supplied something to drop.
  EXPECT_EQ(source.asked, 1);
  EXPECT_TRUE(grid_->TargetFrameShown());
  Move("C3");
  // The release pastes at the target cell, makes C3 the active cell, hides the frame and returns
  // the grid from mode 4 to mode 1.
  Release("C3");
  EXPECT_EQ(g_pastes, 1);
  EXPECT_EQ(Input("C3"), "42");
  EXPECT_FALSE(grid_->TargetFrameShown());
  EXPECT_EQ(PrintCellName(grid_->ActiveCell()), "C3");
  EXPECT_EQ(grid_->GetModeKind(), 1);
  run_->manager().SetPointerOwner(nullptr);
}

TEST_F(SpreadSheetModesTest, FocusChangesLeaveTheGridWaitingForADrop) {
  PegMessage gain(kMsgGainFocus, grid_);
  grid_->HandleMessage(gain);
  // Gaining the focus also puts the grid into the waiting mode, so a press has to leave that mode
  // before it can select.
  EXPECT_EQ(grid_->GetModeKind(), 4);
  // The next press puts it back into the select mode first.
  Press("B2");
  EXPECT_EQ(grid_->GetModeKind(), 1);
  Release("B2");
  // A text echo ends when the focus goes.
  Key('5');
  // Confirms that an echo is running, so that the mode after the focus loss shows it being ended.
  ASSERT_TRUE(grid_->IsTextEchoActive());
  PegMessage lose(kMsgLoseFocus, grid_);
  grid_->HandleMessage(lose);
  EXPECT_EQ(grid_->GetModeKind(), 4);
}

}  // namespace
