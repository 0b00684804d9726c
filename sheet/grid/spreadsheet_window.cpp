/*
 * Runs an on-screen spreadsheet grid: it turns pointer, key, timer and scroll bar messages into a
 * selection over a sheet document and paints headers, cells and selection frames. HandleMessage is
 * the entry point; gestures go through replaceable mode objects, which share selection_,
 * previous_, active_ and geometry_ with the window. Frames are inverted onto the screen, so a
 * second DrawFrames with unchanged state removes the first; code that changes the selection
 * erases, changes state, then draws. geometry_ maps cells to pixels and must be laid out again
 * whenever the bars or the outer rectangle change. Row 0 or column 0 in a selection record means a
 * header, that is whole columns or whole rows.
 */
#include "sheet/grid/spreadsheet_window.h"

#include <algorithm>

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/controls/qv_peg_string.h"
#include "framework/controls/qv_scroll_bars.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

constexpr uint16_t kGridLine = 0x8410;
constexpr uint16_t kHeaderBackground = 0xC618;
constexpr uint16_t kHeaderText = 0x5ACB;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kPromptId = 65;
constexpr uint16_t kHeaderStyle = 0x81;
constexpr uint16_t kKeyClear = 600;
constexpr uint16_t kClearMessage = 47;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr int32_t kOverflowSlack = 20;
constexpr uint16_t kGridAutoScrollTimer = 1001;
constexpr uint32_t kAutoScrollTicks = 9;

// A justification of 0 means none was chosen: a cell with a math value then counts as 2, anything
// else, a null cell included, as 1. So a null cell gives 0x41 and an unjustified math value 0x21.
uint16_t CellTextStyle(const SheetDataCell* cell) {
  uint32_t justify = cell != nullptr ? cell->Justify() : 0;
  if (justify == 0) justify = cell != nullptr && cell->HasMathValue() ? 2 : 1;
  return justify == 2 ? 0x21 : justify == 3 ? 0x81 : 0x41;
}

}  // namespace

SpreadSheetWindow::SpreadSheetWindow(const PegRect& rect, QVSpreadSheetDocument* document)
    : TZWindowWithPMode(rect, 0, 0, 1) {
  document_.Init(document);
  geometry_.document = document;
  PegPromptLook look = PegPromptLook::Shadowed();
  prompt_ = new EllipsisPrompt(outer, "", kPromptId, 0x4041, look);
  EnterSelectMode();
  // The bars come before LayoutGrid because the layout asks whether vertical_ exists, and
  // PlaceScrollBars comes after it because it reads the pictureHost flag that LayoutGrid sets.
  CreateScrollBars();
  LayoutGrid();
  PlaceScrollBars();
  UpdateScrollBars();
  if (document != nullptr) {
    document->SetNeedsRecalculation(true);
    selection_ = SheetRange{};
    RecalculateSheet(document);
    document->CompactCells();
  }
  selection_.row1 = selection_.row2 = 1;
  selection_.col1 = selection_.col2 = 1;
  crossing_ = 0;
  SetEndpointLineLimit(2);
}

// The pointer capture and the auto-scroll timer both refer to this window, so they are given up
// before anything else is torn down.
SpreadSheetWindow::~SpreadSheetWindow() {
  ReleasePointer();
  StopAutoScroll();
  // The modes go with the window: unbound first, so that their own
  // teardown no longer draws on it.
  for (TZWModeRef* ref : {&currentMode, &pendingMode}) {
    if (auto* mode = dynamic_cast<SpreadSheetMode*>(ref->Get())) mode->grid = nullptr;
    ref->Release();
  }
  // prompt_ is a child only while a cell or header is being painted. Outside that the child list
  // does not hold it, so it is detached if needed and deleted here by hand.
  if (prompt_->parent != nullptr) RemoveChild(prompt_, false);
  delete prompt_;
}

// The cast holds because the constructor and SetSheetDocument put only a QVSpreadSheetDocument
// into document_. The result may be null, and callers test for it.
QVSpreadSheetDocument* SpreadSheetWindow::Document() const {
  return static_cast<QVSpreadSheetDocument*>(document_.Get());
}

// document_ and the plain pointer in geometry_ have to change together, or cell sizes would be
// computed from another sheet than the one drawn. Nothing is repainted here; only the bar ranges
// follow the new document.
void SpreadSheetWindow::SetSheetDocument(QVSpreadSheetDocument* document) {
  document_.Assign(document);
  geometry_.document = document;
  UpdateScrollBars();
}

void SpreadSheetWindow::SetScrollBarsVisible(bool visible) {
  // vertical_ alone stands for both bars, since inside a picture host the horizontal one is absent
  // even while bars are shown.
  if (visible == (vertical_ != nullptr)) return;
  if (visible) {
    CreateScrollBars();
    // CreateScrollBars makes both bars; under a picture host SyncHost takes the horizontal one
    // away again before anything is placed.
    if (geometry_.pictureHost) SyncHost();
  } else {
    for (PegThing* bar : {static_cast<PegThing*>(vertical_), static_cast<PegThing*>(horizontal_)}) {
      if (bar == nullptr) continue;
      RemoveChild(bar, false);
      delete bar;
    }
    // The pointers must be null before the calls below, which use them to decide whether room is
    // kept for the bars.
    vertical_ = nullptr;
    horizontal_ = nullptr;
  }
  PlaceScrollBars();
  LayoutGrid();
  UpdateScrollBars();
  RedrawIfVisible();
}

// Repaints the entire window at once instead of waiting for a draw message; a hidden window is
// left alone.
void SpreadSheetWindow::RedrawIfVisible() {
  if (!IsVisible()) return;
  Invalidate();
  Draw();
}

// State is overwritten without first erasing the old frame, which is fine only because the full
// repaint at the end covers it. restart_ is set when a range was showing, so that the next header
// press begins a new selection instead of adding a second line to the old one.
void SpreadSheetWindow::ResetView() {
  EnterSelectMode();
  if (rangeShown_) {
    rangeShown_ = false;
    restart_ = true;
  }
  active_ = {1, 1};
  activeValid_ = true;
  referenceShown_ = false;
  selection_ = SheetRange{};
  selection_.row1 = selection_.row2 = 1;
  selection_.col1 = selection_.col2 = 1;
  previous_ = SheetRange{};
  geometry_.top = geometry_.left = 1;
  LayoutGrid();
  UpdateScrollBars();
  RedrawIfVisible();
}

// The range values are placeholders; UpdateScrollBars replaces them with the extents of the
// document.
void SpreadSheetWindow::CreateScrollBars() {
  PegScrollInfo info;
  info.minimum = 0;
  info.maximum = 10;
  info.current = 1;
  info.visible = 1;
  info.step = 10;
  vertical_ = new QVVScroll(outer, info, kSheetVerticalBarId);
  horizontal_ = new QVHScroll(outer, info, kSheetHorizontalBarId);
  AddChild(vertical_, false);
  AddChild(horizontal_, false);
}

// Has to run after a bar is created or deleted, because the area left for cells depends on
// vertical_.
void SpreadSheetWindow::LayoutGrid() {
  geometry_.pictureHost = PictureHost() != nullptr;
  geometry_.scrollBars = vertical_ != nullptr;
  geometry_.Layout(outer);
}

void SpreadSheetWindow::PlaceScrollBars() {
  if (vertical_ != nullptr)
    vertical_->Resize(PegRect::Make(outer.right - 25, outer.top, outer.right,
                                    geometry_.pictureHost ? outer.bottom : outer.bottom - 24));
  if (horizontal_ != nullptr)
    horizontal_->Resize(PegRect::Make(outer.left, outer.bottom - 24, outer.right - 25, outer.bottom + 1));
}

SheetGridHost* SpreadSheetWindow::PictureHost() const {
  // Only Picture Plot's module window offers the host's services.
  return dynamic_cast<SheetGridHost*>(parent);
}

// Brings the host fields of geometry_ up to date with the current parent, which may have changed
// since the last call. A picture host has no horizontal bar, so an existing one is deleted here;
// callers must not keep a pointer to it across this call.
void SpreadSheetWindow::SyncHost() {
  SheetGridHost* host = PictureHost();
  geometry_.pictureHost = host != nullptr;
  if (host != nullptr) geometry_.rowLimit = host->GridRowLimit();
  if (host != nullptr && horizontal_ != nullptr) {
    RemoveChild(horizontal_, false);
    delete horizontal_;
    horizontal_ = nullptr;
  }
}

// Under a picture host the vertical bar comes and goes with the number of rows that fit, and
// pictureScrollState_ remembers that a bar was needed. Elsewhere existing bars just get new
// ranges, with an extent of 0 when there is no document.
void SpreadSheetWindow::UpdateScrollBars() {
  SyncHost();
  const QVSpreadSheetDocument* doc = Document();
  if (geometry_.pictureHost) {
    const int16_t limit = geometry_.rowLimit;
    // State 1 without a bar means the bar was taken away while rows still did not fit, for
    // instance by SetScrollBarsVisible(false). It is not created again; the state is dropped only
    // once the view reaches past the last row.
    if (vertical_ == nullptr && pictureScrollState_ == 1) {
      if (geometry_.bottom > limit + 1) {
        geometry_.bottom = static_cast<int16_t>(limit + 1);
        geometry_.top = 1;
        pictureScrollState_ = 0;
      }
      return;
    }
    // With a limit of 10, top 1 and bottom 11 the difference is 10, so all rows fit; with bottom 8
    // it is 7 and a bar is needed.
    if (geometry_.bottom - geometry_.top >= limit) {
      // Every row fits: no bar.
      if (vertical_ != nullptr) {
        RemoveChild(vertical_, false);
        delete vertical_;
        vertical_ = nullptr;
        LayoutGrid();
      }
      pictureScrollState_ = 0;
      geometry_.top = 1;
      geometry_.bottom = static_cast<int16_t>(limit + 1);
      return;
    }
    if (vertical_ == nullptr) {
      // Created with an empty range; the SetScrollInfo call at the end of this method fills it in.
      vertical_ = new QVVScroll(outer, PegScrollInfo{}, kSheetVerticalBarId);
      AddChild(vertical_, false);
      PlaceScrollBars();
      LayoutGrid();
    }
    pictureScrollState_ = 1;
  }
  if (vertical_ != nullptr) vertical_->SetScrollInfo(geometry_.VerticalRange(doc != nullptr ? doc->RowExtent() : 0));
  if (horizontal_ != nullptr)
    horizontal_->SetScrollInfo(geometry_.HorizontalRange(doc != nullptr ? doc->ColumnExtent() : 0));
}

void SpreadSheetWindow::Resize(const PegRect& rect) {
  TZWindowWithPMode::Resize(rect);
  PlaceScrollBars();
  LayoutGrid();
  UpdateScrollBars();
}

// Gives corners in ascending order whichever way the user dragged. Row 0 or column 0 can remain in
// the result for whole columns or rows, so callers must be ready for it. Without a range the
// active cell is returned as a range of one.
SheetRange SpreadSheetWindow::GetSelectionRange() const {
  if (rangeShown_) return SheetRangeNormalize(selection_);
  SheetRange r;
  r.row1 = r.row2 = active_.row;
  r.col1 = r.col2 = active_.column;
  return r;
}

// A header selection has no cell of its own, so its first corner is moved into the sheet: whole
// column 3 is stored as row 0, column 3 and yields row 1, column 3.
CellAddress SpreadSheetWindow::GetCurrentCell() const {
  if (rangeShown_ && (selection_.row1 == 0 || selection_.col1 == 0)) {
    return {static_cast<int16_t>(std::clamp<int32_t>(selection_.row1, 1, kSheetRows)),
            static_cast<int16_t>(std::clamp<int32_t>(selection_.col1, 1, kSheetColumns))};
  }
  return active_;
}

void SpreadSheetWindow::PostSelectionNotice() {
  if (parent == nullptr) return;
  PegMessage notice(kSheetSelectionNotice, parent, this);
  // Every view of the main frame that shows this document; a host that
  // shows the grid without naming its document hears it as well.
  bool parentTold = false;
  QVMainFrame* frame = GetMainFrame();
  if (frame != nullptr && document_.Get() != nullptr) {
    QVModuleWindow* active = frame->ActiveWindow();
    QVModuleWindow* views[3] = {active, frame->GetOtherWindow(active), frame->BaseWindow()};
    for (int i = 0; i < 3; ++i) {
      QVModuleWindow* view = views[i];
      // The active, other and base windows can be the same object; comparing with the earlier
      // entries keeps a view from being told twice.
      if (view == nullptr || (i > 0 && view == views[0]) || (i > 1 && view == views[1])) continue;
      if (view->Document() != document_.Get()) continue;
      notice.target = view;
      DeliverMessage(notice, true);
      parentTold = parentTold || view == parent;
    }
  }
  // The parent hears the notice here only if it was not among the views told above, so it gets it
  // once.
  if (!parentTold) {
    notice.target = parent;
    DeliverMessage(notice, true);
  }
}

// Leaving a range needs its own path. The inverted frame is erased while rangeShown_ is still
// true, then the header highlight is repainted away. PlaceActiveCell is called directly because
// SetActiveCell would return early if the target equals the old active cell, leaving no frame on
// screen.
void SpreadSheetWindow::SelectCell(CellAddress cell) {
  if (rangeShown_) {
    DrawFrames();
    rangeShown_ = false;
    restart_ = true;
    RedrawHeaderBands();
    PlaceActiveCell(cell, true);
  } else {
    SetActiveCell(cell, true);
  }
  PostSelectionNotice();
}

void SpreadSheetWindow::StartAutoScroll() {
  verticalStep_ = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kGridAutoScrollTimer, kAutoScrollTicks, kAutoScrollTicks);
}

void SpreadSheetWindow::StopAutoScroll() {
  verticalStep_ = horizontalStep_ = 0;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kGridAutoScrollTimer);
}

// Goes straight to the parent on each step of a drag, whereas PostSelectionNotice reports a
// finished selection to every view of the document.
void SpreadSheetWindow::SendSelectionChanged() {
  if (parent == nullptr) return;
  PegMessage notice(kSheetSelectionMoved, parent, this);
  parent->HandleMessage(notice);
}

// Sets the kind of selection: mode 1 with argument 1 for a row header, mode 1 with argument 2 for
// a column header, and 0 with 0 for a cell or the corner box. Modes of 2 and above come only from
// BeginSelection, when a further line is added and previous_ holds the line before it.
void SpreadSheetWindow::SetKindFromPress() {
  if (press_.col1 == 0 && press_.row1 != 0) {
    selection_.mode = 1, selection_.modeArgument = 1;
  } else if (press_.row1 == 0 && press_.col1 != 0) {
    selection_.mode = 1, selection_.modeArgument = 2;
  } else {
    selection_.mode = 0, selection_.modeArgument = 0;
  }
}

// Going from mode 2 to 1 makes DrawFrames skip previous_, so the first call still erases both
// frames and the second draws only selection_. Swapping the decrement and the first call would
// leave a stray frame behind.
void SpreadSheetWindow::DropSecondLine() {
  if (EndpointLineLimit() <= 1 || selection_.mode < 2) return;
  DrawFrames();
  --selection_.mode;
  DrawFrames();
}

SheetRange SpreadSheetWindow::StartPress(int16_t x, int16_t y) {
  const CellAddress at = geometry_.CellOrHeaderAt(x, y);
  SheetRange r;
  r.row1 = at.row, r.col1 = at.column;
  // The far corner is kept inside the sheet: a press on the header of column 3 gives 0, 3 to 1, 3.
  // The corner box, at 0, 0, neither captures the pointer nor starts the timer.
  r.row2 = std::max<int16_t>(at.row, 1), r.col2 = std::max<int16_t>(at.column, 1);
  if (at.row != 0 || at.column != 0) {
    CapturePointer();
    StartAutoScroll();
  }
  return r;
}

void SpreadSheetWindow::BeginSelection(int16_t x, int16_t y) {
  const CellAddress at = geometry_.CellOrHeaderAt(x, y);
  press_ = StartPress(x, y);
  // Erases the present frame, so it must come before selection_, previous_ or rangeShown_ change.
  DrawFrames();
  const SheetRange old = selection_;
  const bool empty = old.row1 == 0 && old.col1 == 0 && old.row2 == 0 && old.col2 == 0;
  // A second line can join only if the old selection is exactly one whole column and the press is
  // in the column band, or likewise for rows.
  const bool columns = old.row1 == 0 && press_.row1 == 0 && old.col1 == old.col2 && old.col1 != 0;
  const bool rows = old.col1 == 0 && press_.col1 == 0 && old.row1 == old.row2 && old.row1 != 0;
  const bool sameLine = (columns && old.col1 == press_.col1) || (rows && old.row1 == press_.row1);
  const uint32_t kind = old.mode, extra = old.modeArgument;
  // With a limit of 2, pressing column 2 gives mode 1; pressing column 5 next moves column 2 into
  // previous_ and gives mode 2. A third press on column 7 fails the test 2 < 2 and starts over
  // with mode 1. Pressing the same line again, or any press after restart_ was set, also starts
  // over.
  if (!empty && rangeShown_ && !restart_ && (columns || rows) && !sameLine &&
      static_cast<int32_t>(kind) < EndpointLineLimit()) {
    previous_ = old;
    selection_ = press_;
    // Both corners start on the pressed spot, replacing the clamped far corner of press_. For a
    // header this leaves row2 or col2 at 0, which ExtendSelection then preserves.
    selection_.row2 = press_.row1, selection_.col2 = press_.col1;
    selection_.mode = kind + 1, selection_.modeArgument = extra;
  } else {
    previous_ = empty ? SheetRange{} : old;
    selection_ = press_;
    selection_.row2 = press_.row1, selection_.col2 = press_.col1;
    SetKindFromPress();
    // An all-zero old selection marks this press as fresh, and EndSelection then leaves the kind
    // set here as it is.
    if (empty) freshPress_ = true;
    restart_ = false;
  }
  // In mode 1 no first line exists, so the copy of the old selection must not linger for
  // ExtendSelection or the header highlight to find.
  if (selection_.mode == 1) previous_ = SheetRange{};
  crossing_ = 0;
  // A press on a cell makes it the active cell; a header press leaves none.
  if (at.row != 0 && at.column != 0) {
    active_ = at;
  } else {
    // Marking the active cell invalid stops SetActiveCell from returning early when the user next
    // picks that same cell.
    activeValid_ = false;
  }
  SetTargetFrameShown(false);
  rangeShown_ = true;
  DrawFrames();
  SendSelectionChanged();
}

void SpreadSheetWindow::ExtendSelection(int16_t x, int16_t y) {
  // The scroll steps are refreshed even if the cell under the pointer has not changed, because the
  // timer keeps using them while the pointer rests outside the grid.
  geometry_.AutoScrollSteps(x, y, &verticalStep_, &horizontalStep_);
  lastX_ = x, lastY_ = y;
  const CellAddress at = geometry_.CellAt(x, y);
  // Whole columns keep their row 0, whole rows their column 0; from the
  // corner box both corners follow the pointer.
  const bool corner = selection_.row1 == 0 && selection_.col1 == 0;
  const int16_t row = selection_.row1 == 0 && !corner ? selection_.row2 : at.row;
  const int16_t column = selection_.col1 == 0 && !corner ? selection_.col2 : at.column;
  // Most pointer moves stay within one cell; leaving here avoids erasing and redrawing the frame
  // for nothing.
  if (row == selection_.row2 && column == selection_.col2) return;
  DrawFrames();
  // A two-line selection whose moving corner reached the first line from
  // one side and moves on goes on as an ordinary range.
  if (selection_.mode >= 2 && EndpointLineLimit() > 1 && (previous_.row1 == 0 || previous_.col1 == 0)) {
    const bool columns = previous_.row1 == 0;
    const int16_t line = columns ? previous_.col1 : previous_.row1;
    const int16_t from = columns ? selection_.col2 : selection_.row2;
    const int16_t to = columns ? column : row;
    const int16_t start = columns ? selection_.col1 : selection_.row1;
    // Say column 3 is the first line and the drag began on column 6. Arriving at 3 sets crossing_
    // to 2; the next step off it lowers the mode to 1 and clears previous_, leaving one range from
    // column 6 to the pointer. A drag that jumps from 4 to 2 without stopping on 3 keeps both
    // lines.
    if (from == line && crossing_ != 0) {
      --selection_.mode;
      previous_ = SheetRange{};
      crossing_ = 0;
    } else if (to == line && from != line) {
      crossing_ = columns ? (start < line ? 1u : 2u) : (start < line ? 4u : 8u);
    }
  }
  // The frame was erased with the old corner and is drawn with the new one; only the far corner
  // moves, the start stays fixed.
  selection_.row2 = row, selection_.col2 = column;
  DrawFrames();
  SendSelectionChanged();
}

// The release point counts as a last drag step. That step also sets the scroll steps, so
// StopAutoScroll has to follow it to leave them at zero.
void SpreadSheetWindow::EndSelection(int16_t x, int16_t y) {
  ExtendSelection(x, y);
  crossing_ = 0;
  StopAutoScroll();
  ReleasePointer();
  const bool singleLine = (selection_.row1 == 0 && selection_.col1 == selection_.col2) ||
                          (selection_.col1 == 0 && selection_.row1 == selection_.row2);
  // A single header line keeps its mode, which may be 2, so a pair of lines survives the release.
  // Anything wider, and any range of cells, loses its second line and gets its kind from the press
  // again. The frames are erased under the old mode first, since the mode decides how many there
  // are.
  if (freshPress_) {
    freshPress_ = false;
  } else if (!singleLine) {
    DrawFrames();
    if (selection_.mode >= 2) previous_ = SheetRange{};
    SetKindFromPress();
    restart_ = false;
    DrawFrames();
  }
  // For a header selection this gives active_ a real cell in row 1 or column 1, so that later key
  // moves have a starting point.
  active_ = GetCurrentCell();
  PostSelectionNotice();
}

void SpreadSheetWindow::SetActiveCell(CellAddress cell, bool scroll) {
  // Addresses are compared by magnitude, as PlaceActiveCell stores them. Returning here also
  // avoids the erase below, which would otherwise need a matching redraw.
  if (activeValid_ && CellMagnitude(cell.row) == active_.row && CellMagnitude(cell.column) == active_.column) return;
  DrawFrames();
  PlaceActiveCell(cell, scroll);
}

// Expects the caller to have erased the old frame already. The cell is clamped into the sheet and
// becomes a one-cell selection.
void SpreadSheetWindow::PlaceActiveCell(CellAddress cell, bool scroll) {
  cell.row = static_cast<int16_t>(std::clamp<int32_t>(CellMagnitude(cell.row), 1, geometry_.LastRow()));
  cell.column = static_cast<int16_t>(std::clamp<int32_t>(CellMagnitude(cell.column), 1, geometry_.LastColumn()));
  active_ = cell;
  activeValid_ = true;
  selection_ = SheetRange{};
  previous_ = SheetRange{};
  selection_.row1 = selection_.row2 = cell.row;
  selection_.col1 = selection_.col2 = cell.column;
  // A successful scroll has repainted the window, frame included. Going on to DrawFrames would
  // invert the frame a second time and wipe it out.
  if (scroll && ScrollIntoView(cell)) {
    UpdateScrollBars();
    return;
  }
  DrawFrames();
}

void SpreadSheetWindow::MoveBy(int32_t rows, int32_t columns) {
  // An entry in progress is stored before the cursor leaves its cell; if it cannot be stored, the
  // cursor stays where it is.
  if (IsTextEchoActive() && !CommitTextEcho()) return;
  SyncHost();
  const CellAddress from = GetCurrentCell();
  // The sum is clamped as a 32-bit value before narrowing: moving up from row 1 gives 0 and ends
  // at 1. At an edge the cell does not change, but the selection notice still goes out.
  SelectCell({static_cast<int16_t>(std::clamp<int32_t>(from.row + rows, 1, geometry_.LastRow())),
              static_cast<int16_t>(std::clamp<int32_t>(from.column + columns, 1, geometry_.LastColumn()))});
  // SelectCell does nothing to selection_ when the target is already the active cell, so it is put
  // onto that cell here in either case.
  selection_.row1 = selection_.row2 = active_.row;
  selection_.col1 = selection_.col2 = active_.column;
  selection_.mode = selection_.modeArgument = 0;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
}

void SpreadSheetWindow::PressEXE() {
  if (moveAfterExe == 1) {
    MoveBy(1, 0);
  } else if (moveAfterExe == 2) {
    MoveBy(0, 1);
  } else {
    // A move by nothing still stores the entry, collapses a range to one cell and posts the
    // notice.
    MoveBy(0, 0);
  }
}

// False means geometry_ did not accept the position and nothing was redrawn; the scroll bar
// handlers use that to put the bar back.
bool SpreadSheetWindow::ScrollTo(int32_t row, int32_t column) {
  if (!geometry_.ScrollTo(row, column)) return false;
  UpdateScrollBars();
  RedrawIfVisible();
  return true;
}

// Does not touch the scroll bars; a caller that gets true has to update them, as PlaceActiveCell
// does.
bool SpreadSheetWindow::ScrollIntoView(CellAddress cell) {
  if (!geometry_.ScrollIntoView(cell)) return false;
  RedrawIfVisible();
  return true;
}

bool SpreadSheetWindow::RecalculateAndDraw() {
  QVSpreadSheetDocument* doc = Document();
  RecalculateSheet(doc);
  if (doc != nullptr) doc->CompactCells();
  RedrawIfVisible();
  return true;
}

std::string SpreadSheetWindow::ShownText(CellAddress cell) const {
  const QVSpreadSheetDocument* doc = Document();
  const SheetDataCell* data = doc != nullptr ? doc->DataCellAt(cell.row, cell.column) : nullptr;
  if (data == nullptr) return "";
  return data->FittedText(geometry_.ColumnWidth(cell.column));
}

int32_t SpreadSheetWindow::HandleKey(const PegMessage& message) {
  if (QVSpreadSheetDocument* doc = Document()) doc->SetPendingMessage(0);
  const uint16_t key = message.iData;
  const bool twoLines = selection_.mode >= 2 && EndpointLineLimit() > 1;
  // A move from two selected lines first returns to one, so that the erase done later by
  // SelectCell matches what is on screen.
  if (twoLines && (key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight || key == kKeyEnter)) {
    DrawFrames();
    selection_.mode = 1;
    previous_ = SheetRange{};
    DrawFrames();
  }
  switch (key) {
    case kKeyUp: MoveBy(-1, 0); return 0;
    case kKeyDown: MoveBy(1, 0); return 0;
    case kKeyLeft: MoveBy(0, -1); return 0;
    case kKeyRight: MoveBy(0, 1); return 0;
    case kKeyEnter: PressEXE(); return 0;
    case 604:
    case 605:
    case kKeyTab: return 0;
    case kKeyEsc:
      if (SpreadSheetTextEchoMode* echo = TextEcho()) {
        echo->CancelEcho();
        RefreshEditLine();
      }
      return 0;
    case kKeyBackspace:
      if (SpreadSheetTextEchoMode* echo = TextEcho()) {
        // While a reference is shown, backspace drops the frame and the whole echoed text;
        // otherwise the text entry handles the key itself. With no entry open it falls through and
        // clears the selection like the clear key.
        if (referenceShown_) {
          HideReferenceRange();
          echo->SetEchoText(QVString(""), false);
        } else {
          echo->PassMessage(message);
        }
        return 0;
      }
      [[fallthrough]];
    case kKeyClear:
      ClearSelectionOrLines();
      RefreshEditLine();
      return 0;
    default: break;
  }
  if (parent == nullptr) return 0;
  const bool character = (key >= 32 && key <= 126) || (key >= 60416 && key <= 61183);
  if (character) {
    // The character that opens an entry must also be its first input, so it is handed to the
    // waiting mode right away. The kind is checked before the cast; if no text entry mode came up,
    // the key goes to the base class.
    StartTextEcho();
    TZWModeRef hold;
    TakePendingMode(hold);
    if (hold.Get() != nullptr && hold->Kind() == 6) {
      static_cast<SpreadSheetTextEchoMode*>(hold.Get())->PassMessage(message);
      return 0;
    }
  }
  return TZWindowWithPMode::HandleMessage(message);
}

int32_t SpreadSheetWindow::HandlePointerPress(const PegMessage& message) {
  if (QVSpreadSheetDocument* doc = Document()) doc->SetPendingMessage(0);
  // Only a press on the cells and headers of a grid that has the focus.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->GetFocus() != this) return 0;
  const PegPoint p = PegUnpackPoint(message.Point());
  // Presses beyond the grid edge belong to the scroll bars or the square between them.
  if (vertical_ != nullptr && p.x > geometry_.grid.right) return 0;
  if (vertical_ != nullptr && horizontal_ != nullptr && p.y > geometry_.grid.bottom) return 0;
  StopAutoScroll();
  ReleasePointer();
  SheetGridEditHost* host = EditHost();
  if (IsTextEchoActive()) {
    // A formula being typed takes the press as a reference; anything else
    // is stored first and the press starts a new selection.
    if (host == nullptr || !host->EntryCanPoint()) {
      // If the entry cannot be stored, the mode and the ranges stay as they are and the press just
      // goes on to the base class.
      if (CommitTextEcho()) {
        EnterSelectMode();
        ClearRanges(true, true);
      }
    }
  } else if (host == nullptr || !host->EntryActiveOrHeld()) {
    const int32_t kind = GetModeKind();
    if (kind == 3 || kind == 4) EnterSelectMode();
    const SheetRange shown = SheetRangeNormalize(selection_);
    const PegRect a = geometry_.CellRect({std::max<int16_t>(shown.row1, 1), std::max<int16_t>(shown.col1, 1)});
    const PegRect b = geometry_.CellRect({shown.row2, shown.col2});
    // The right and bottom bounds are exclusive, so a point on the border counts for the next
    // cell. The grid test keeps out header presses and parts of the range that are scrolled away.
    const bool inSelection = rangeShown_ && p.x >= a.left && p.x < b.right && p.y >= a.top && p.y < b.bottom &&
                             p.x >= geometry_.grid.left && p.y >= geometry_.grid.top;
    // The column edge is tested first, so a press on an edge resizes even when it lies inside the
    // selection. The mode is only left pending here; the base class receives the press afterwards.
    if (geometry_.ColumnEdgeAt(p.x, p.y) > 0) {
      pendingMode.Assign(new SpreadSheetResizeColumnMode(this));
    } else if (inSelection) {
      pendingMode.Assign(new SpreadSheetDragMode(this));
    }
  }
  return TZWindowWithPMode::HandleMessage(message);
}

int32_t SpreadSheetWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgDrawOnly: {
      QVSpreadSheetDocument* doc = Document();
      // DrawCells queues this message when it finds the sheet out of date, so recalculation
      // happens here and not in the middle of painting. The notice lets other views pick up the
      // new values.
      if (doc != nullptr && doc->NeedsRecalculation()) {
        RecalculateSheet(doc);
        PostSelectionNotice();
      }
      Invalidate();
      Draw();
      return 0;
    }
    case kMsgKey: return HandleKey(message);
    case kMsgPointerDown: return HandlePointerPress(message);
    case kMsgGainFocus: {
      if (QVSpreadSheetDocument* doc = Document()) doc->SetPendingMessage(0);
      if (InPointerGesture()) EnterWaitForDropMode();
      const int32_t result = TZWindowWithPMode::HandleMessage(message);
      if (!IsTextEchoActive()) {
        if (SheetGridEditHost* host = EditHost()) host->ShowCurrentCell();
      }
      return result;
    }
    case kMsgLoseFocus:
      if (IsTextEchoActive()) EnterWaitForDropMode();
      break;
    case kMsgPointerEnter:
    case kMsgPointerLeave: {
      PegPresentationManager* manager = PegGetPresentationManager();
      // These messages are handled with the presentation manager's last pointer position,
      // converted to client coordinates; without a manager it counts as 0.
      const PegPoint p = PegUnpackPoint(manager != nullptr ? manager->LastPointerPoint() : 0);
      TZEvent event{message.type == kMsgPointerEnter ? kTZPointerEnter : kTZPointerLeave, 0,
                    QVPoint(static_cast<int16_t>(p.x - client.left), static_cast<int16_t>(p.y - client.top))};
      // The local reference holds on to the mode for the length of the call, even if the handler
      // switches currentMode.
      TZWModeRef hold(currentMode);
      if (hold.Get() != nullptr) {
        if (message.type == kMsgPointerEnter) {
          hold->OnPointerEnter(&event);
        } else {
          hold->OnPointerLeave(&event);
        }
      }
      return 0;
    }
    case kMsgTimer: {
      // The grid scrolls first, so that the mode's tick sees the new top and left when it works
      // out which cell is under the pointer.
      ScrollTo(geometry_.top + verticalStep_, geometry_.left + horizontalStep_);
      TZWModeRef hold(currentMode);
      if (auto* mode = dynamic_cast<SpreadSheetMode*>(hold.Get())) mode->OnAutoScrollTick();
      return 0;
    }
    case kMsgAskClipboardObject: {
      SheetGridEditHost* host = EditHost();
      // A request that comes from the host's own entry string is not answered with grid data.
      if (host != nullptr && message.source != nullptr && message.source == host->EntryString()) return 0;
      // A mode set up by the press may still be pending when the data is asked for, so it takes
      // precedence over the current one.
      TZWModeRef hold(pendingMode.Get() != nullptr ? pendingMode : currentMode);
      if (auto* mode = dynamic_cast<SpreadSheetMode*>(hold.Get())) mode->GetDragData(message.Pointer<PegClipboard*>());
      return 0;
    }
    case kClearMessage:
    case kSheetClearSignal:
      // With fewer than two lines selected, clearing goes ahead only if the heap check succeeds;
      // otherwise the sheet is left untouched.
      if (selection_.mode < 2 || EndpointLineLimit() <= 1) {
        if (!CheckHeapAvailableAndRecover(56320, 1, 0)) return 0;
      }
      ClearSelectionOrLines();
      RefreshEditLine();
      return 0;
    default:
      // A bar's signal carries the value it had before the press in iData
      // and the value it has now in its first word: the grid follows the
      // new one, and a value the grid refuses puts the bar back.
      if (message.type == PegSignalType(kSheetVerticalBarId, kSignalClicked)) {
        TakeFocus();
        if (!ScrollTo(static_cast<int32_t>(message.Word(0)), geometry_.left)) UpdateScrollBars();
        return 0;
      }
      if (message.type == PegSignalType(kSheetHorizontalBarId, kSignalClicked)) {
        TakeFocus();
        if (!ScrollTo(geometry_.top, static_cast<int32_t>(message.Word(0)))) UpdateScrollBars();
        return 0;
      }
      break;
  }
  return TZWindowWithPMode::HandleMessage(message);
}

// ---- drawing ----------------------------------------------------------------

void SpreadSheetWindow::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The frames are inverted over the cells: wherever cells are drawn anew
  // the whole frame is drawn anew.
  screen->Invalidate(FrameArea());
  DrawFrame(true);
  DrawHeaders();
  // If no cell is repainted, the frames must not be drawn either: they would be inverted over
  // those already on screen and vanish. The clip is narrowed so that cells cannot paint over the
  // headers, and restored because whole-line frames reach into them.
  if (screen->InvalidCount() > 0 && screen->InvalidRect().Overlaps(geometry_.grid)) {
    const PegRect saved = clip;
    clip.Intersect(geometry_.grid);
    DrawCells();
    clip = saved;
    DrawFrames();
  }
  DrawChildren();
  screen->EndDraw();
}

// Returns the box around everything the selection frames can touch. Whole columns or rows are
// widened by 23 up or 40 left to take in the header band, and two lines give one box spanning
// both.
PegRect SpreadSheetWindow::FrameArea() const {
  auto extended = [this](const SheetRange& range) {
    const SheetRange s = SheetRangeNormalize(range);
    PegRect r = geometry_.CellRect({s.row1, s.col1});
    const PegRect b = geometry_.CellRect({s.row2, s.col2});
    r.right = b.right, r.bottom = b.bottom;
    if (range.row1 == 0) r.top = static_cast<int16_t>(r.top - 23);
    if (range.col1 == 0) r.left = static_cast<int16_t>(r.left - 40);
    return r;
  };
  if (!rangeShown_) return geometry_.VisibleCellRect(active_) & geometry_.grid;
  PegRect area = extended(selection_);
  if (selection_.mode >= 2 && EndpointLineLimit() > 1) {
    const PegRect other = extended(previous_);
    area = PegRect::Make(std::min(area.left, other.left), std::min(area.top, other.top),
                         std::max(area.right, other.right), std::max(area.bottom, other.bottom));
  }
  return area & outer;
}

bool SpreadSheetWindow::InInvalidArea(const PegRect& rect) const {
  const PegScreen* screen = PegGetScreen();
  return screen != nullptr && screen->InvalidCount() > 0 && screen->InvalidRect().Overlaps(rect);
}

void SpreadSheetWindow::CloseAgainstBars(const PegRect& rect) {
  // White lines close the cells against the scroll bars.
  PegScreen* screen = PegGetScreen();
  const PegRect& g = geometry_.grid;
  if (vertical_ != nullptr && rect.right >= g.right)
    screen->Line(this, g.right, rect.top, g.right, std::min(rect.bottom, g.bottom), PegColor{kWhite, kWhite, 0}, 1);
  if (horizontal_ != nullptr && rect.bottom >= g.bottom)
    screen->Line(this, rect.left, g.bottom, std::min(rect.right, g.right), g.bottom, PegColor{kWhite, kWhite, 0}, 1);
}

namespace {

// Whole columns (rows when rows) of a selection record holding index.
bool LineIn(const SheetRange& r, int32_t index, bool rows) {
  // A column record has row1 at 0 and col1 not 0, a row record the reverse, so the corner record
  // 0, 0 matches neither. The ends may be in either order: columns 5 to 3 hold 4.
  if (rows ? r.col1 != 0 || r.row1 == 0 : r.row1 != 0 || r.col1 == 0) return false;
  const int32_t a = rows ? r.row1 : r.col1, b = rows ? r.row2 : r.col2;
  return index >= std::min(a, b) && index <= std::max(a, b);
}

}  // namespace

// True only after a drag from the corner box has reached a cell; a mere press there leaves row2
// and col2 at 0 and highlights nothing.
bool SpreadSheetWindow::WholeSheetDragged() const {
  return rangeShown_ && selection_.row1 == 0 && selection_.col1 == 0 && selection_.row2 > 0 && selection_.col2 > 0 &&
         selection_.mode == 0 && !restart_;
}

// previous_ counts only from mode 2 on, since in lower modes it can hold an older selection that
// is no longer shown.
bool SpreadSheetWindow::ColumnHighlighted(int32_t column) const {
  if (WholeSheetDragged()) return true;
  if (!rangeShown_ || selection_.mode == 0) return false;
  return LineIn(selection_, column, false) || (selection_.mode >= 2 && LineIn(previous_, column, false));
}

bool SpreadSheetWindow::RowHighlighted(int32_t row) const {
  if (WholeSheetDragged()) return true;
  if (!rangeShown_ || selection_.mode == 0) return false;
  return LineIn(selection_, row, true) || (selection_.mode >= 2 && LineIn(previous_, row, true));
}

void SpreadSheetWindow::DrawHeaders() {
  DrawColumnHeaders();
  DrawRowHeaders();
  if (vertical_ != nullptr) {
    PegScreen* screen = PegGetScreen();
    // Fills the square at the lower right where the two bars leave a gap.
    screen->Rectangle(this, PegRect::Make(outer.right - 25, outer.bottom - 25, outer.right, outer.bottom),
                      PegColor{colors[0], colors[0], kColorFill}, 0);
  }
}

// Headers and cells share prompt_, so text, font, colours, style and size are all set again on
// each use. It is attached just for the drawing and detached at once, which keeps DrawChildren
// from painting it again.
void SpreadSheetWindow::DrawHeaderCell(const PegRect& rect, const std::string& text, bool highlighted) {
  if (!InInvalidArea(rect)) return;
  if (prompt_->parent != nullptr) RemoveChild(prompt_, false);
  prompt_->SetText(text.c_str());
  prompt_->SetFontQuietly(PegGetDefaultFont());
  prompt_->colors[2] = highlighted ? kWhite : kHeaderText;
  prompt_->colors[0] = highlighted ? kBlack : kHeaderBackground;
  prompt_->style = kHeaderStyle;
  prompt_->Resize(rect);
  AddChild(prompt_, false);
  prompt_->Draw();
  RemoveChild(prompt_, false);
}

std::string SpreadSheetWindow::ColumnHeaderText(int32_t column) const {
  // Picture Plot's table: x, y and t, later columns blank.
  if (!geometry_.pictureHost) return ColumnLetters(static_cast<int16_t>(column));
  static const char* const kNames[] = {"x", "y", "t"};
  return column >= 1 && column <= 3 ? kNames[column - 1] : "";
}

void SpreadSheetWindow::DrawColumnHeaders() {
  PegScreen* screen = PegGetScreen();
  const PegRect& g = geometry_.grid;
  const int32_t rightLimit = vertical_ != nullptr ? outer.right - 25 : outer.right;
  const int32_t lineBottom = vertical_ != nullptr ? outer.bottom - 26 : outer.bottom - 1;
  const uint16_t corner = WholeSheetDragged() ? kBlack : kHeaderBackground;
  screen->Rectangle(this, PegRect::Make(g.left - 41, g.top - 22, g.left - 1, g.top), PegColor{corner, corner, kColorFill},
                    1);
  for (int32_t c = geometry_.left; c <= kSheetColumns; ++c) {
    const int32_t x = geometry_.ColumnLeft(c);
    if (x >= rightLimit) break;
    DrawHeaderCell(PegRect::Make(x, outer.top, geometry_.ColumnRight(c), g.top - 1), ColumnHeaderText(c),
                   ColumnHighlighted(c));
    // The line runs from the header down through the cells, so repainting the header band also
    // redraws the grid lines over the cell area.
    screen->Line(this, static_cast<int16_t>(x), static_cast<int16_t>(outer.top - 1), static_cast<int16_t>(x),
                 static_cast<int16_t>(lineBottom), PegColor{kGridLine, kGridLine, 0}, 1);
    // A column that sticks out past the limit has painted into the border next to the bar; two
    // white lines cover that edge.
    if (vertical_ != nullptr && geometry_.ColumnRight(c) > rightLimit) {
      for (int16_t wx : {static_cast<int16_t>(outer.right - 26), static_cast<int16_t>(outer.right - 25)})
        screen->Line(this, wx, outer.top, wx, static_cast<int16_t>(outer.bottom - 25), PegColor{kWhite, kWhite, 0}, 1);
    }
  }
}

void SpreadSheetWindow::DrawRowHeaders() {
  PegScreen* screen = PegGetScreen();
  const PegRect& g = geometry_.grid;
  const int32_t bottomLimit = horizontal_ != nullptr ? outer.bottom - 25 : outer.bottom;
  const int32_t lineRight = vertical_ != nullptr ? outer.right - 26 : outer.right - 1;
  for (int32_t r = geometry_.top; r <= kSheetRows; ++r) {
    const int32_t y = geometry_.RowTop(r);
    if (y >= bottomLimit) break;
    // Rows beyond the host's limit still get a header box, but no number.
    DrawHeaderCell(PegRect::Make(outer.left, y, g.left - 1, y + geometry_.RowHeight(r)),
                   geometry_.pictureHost && r > geometry_.rowLimit ? std::string() : std::to_string(r),
                   RowHighlighted(r));
    screen->Line(this, outer.left, static_cast<int16_t>(y), static_cast<int16_t>(lineRight), static_cast<int16_t>(y),
                 PegColor{kGridLine, kGridLine, 0}, 1);
    if (horizontal_ != nullptr && y + geometry_.RowHeight(r) > bottomLimit)
      screen->Line(this, outer.left, static_cast<int16_t>(outer.bottom - 25), static_cast<int16_t>(lineRight),
                   static_cast<int16_t>(outer.bottom - 25), PegColor{kWhite, kWhite, 0}, 1);
  }
}

void SpreadSheetWindow::DrawCells() {
  QVSpreadSheetDocument* doc = Document();
  if (doc == nullptr) return;
  if (doc->NeedsRecalculation()) {
    // Values are stale, so no cell is painted now; the queued message recalculates and then draws
    // the window again.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(PegMessage(kMsgDrawOnly, this, this));
    return;
  }
  const int32_t rowRight = geometry_.ColumnRight(geometry_.right);
  for (int32_t r = geometry_.top; r <= geometry_.LastRow(); ++r) {
    const int32_t top = geometry_.RowTop(r);
    if (top > geometry_.grid.bottom) break;
    // Only rows in the invalid area.
    if (InInvalidArea(PegRect::Make(geometry_.grid.left, top, rowRight, top + geometry_.RowHeight(r)))) DrawRowCells(r);
  }
}

void SpreadSheetWindow::DrawRowCells(int32_t row) {
  const QVSpreadSheetDocument* doc = Document();
  int32_t limit = outer.right + kOverflowSlack;
  // Going from right to left, limit holds the left edge of the nearest filled cell, where
  // overflowing text has to stop. Empty cells are painted before the text that spills over them.
  // The loop runs down to column 1, not to the first visible column, because text from a column
  // scrolled off to the left can reach into view.
  for (int32_t c = geometry_.right; c >= 1 && limit >= 1; --c) {
    const PegRect rect = geometry_.CellRect({static_cast<int16_t>(row), static_cast<int16_t>(c)});
    if (DrawCell(rect, limit, doc->DataCellAt(row, c), row, c)) limit = rect.left;
  }
}

void SpreadSheetWindow::PaintEmptyCell(const PegRect& rect, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  screen->Line(this, rect.left, rect.top, rect.left, rect.bottom, PegColor{kGridLine, kGridLine, 0}, 1);
  screen->Line(this, rect.left, rect.top, rect.right, rect.top, PegColor{kGridLine, kGridLine, 0}, 1);
  screen->Rectangle(this, PegRect::Make(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1),
                    PegColor{colour, colour, kColorFill}, 0);
}

bool SpreadSheetWindow::DrawCell(PegRect rect, int32_t limit, const SheetDataCell* cell, int32_t row,
                                 int32_t column) {
  const QVSpreadSheetDocument* doc = Document();
  const uint16_t defaultFill = doc->DefaultCell()->FillColour();
  // A fill colour other than the default is enough to count as filled, so such a cell stops a
  // neighbour's overflow even without text.
  const bool shows = cell != nullptr && (!cell->Text().empty() || cell->Value() != nullptr ||
                                         cell->FillColour() != defaultFill);
  if (!shows) {
    if (!InInvalidArea(rect)) return false;
    const SheetCell* columnEntry = doc->ColumnFormats().ElementAt(column);
    const SheetCell* rowEntry = doc->RowFormats().ElementAt(row);
    if (columnEntry == nullptr && rowEntry == nullptr) PaintEmptyCell(rect, defaultFill);
    // When both formats exist the row is painted last and its colour wins.
    if (columnEntry != nullptr) PaintEmptyCell(rect, columnEntry->FillColour());
    if (rowEntry != nullptr) PaintEmptyCell(rect, rowEntry->FillColour());
    CloseAgainstBars(rect);
    return false;
  }
  // Only text may spill to the right; a math value stays in its column. With left 100 and a needed
  // width of 120 the right edge is 220, or 180 if the next filled cell starts there.
  if (!cell->HasMathValue() && cell->NeededWidth() > rect.Width() - 1)
    rect.right = static_cast<int16_t>(std::min<int32_t>(rect.left + cell->NeededWidth(), limit));
  // Returns true although nothing is painted, because the caller must still move its limit to this
  // cell. The test uses the widened rectangle, so text is redrawn when only its overflow is in the
  // invalid area.
  if (!InInvalidArea(rect) || (vertical_ != nullptr && rect.top > geometry_.grid.bottom - 2)) return true;
  PaintEmptyCell(rect, cell->FillColour());
  if (prompt_->parent != nullptr) RemoveChild(prompt_, false);
  const std::string text = cell->FittedText(geometry_.ColumnWidth(column));
  prompt_->SetText(text.c_str());
  prompt_->SetFontQuietly(PegGetFont(cell->Font()));
  prompt_->style = CellTextStyle(cell);
  prompt_->colors[0] = cell->FillColour();
  prompt_->colors[2] = cell->TextColour();
  prompt_->Resize(PegRect::Make(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
  AddChild(prompt_, false);
  prompt_->Draw();
  RemoveChild(prompt_, false);
  CloseAgainstBars(rect);
  return true;
}

void SpreadSheetWindow::FrameRect(PegRect rect) {
  PegScreen* screen = PegGetScreen();
  // Inverting removes an earlier frame only if the rectangle and the width are the same, so the
  // width depends on nothing but the rectangle.
  const int16_t width = rect.Width() <= 2 || rect.Height() <= 2 ? 1 : 2;
  screen->Rectangle(this, rect, PegColor{kBlack, kBlack, 0}, width, kRopInvert);
}

void SpreadSheetWindow::FrameRange(const SheetRange& range) {
  const SheetRange s = SheetRangeNormalize(range);
  const PegRect& g = geometry_.grid;
  // Header records have 0 in a corner, which is raised to 1 so that geometry_ is asked only about
  // real cells.
  const PegRect a = geometry_.CellRect({std::max<int16_t>(s.row1, 1), std::max<int16_t>(s.col1, 1)});
  const PegRect b = geometry_.CellRect({std::max<int16_t>(s.row2, 1), std::max<int16_t>(s.col2, 1)});
  PegRect r = PegRect::Make(a.left, a.top, std::min<int32_t>(b.right, g.right), std::min<int32_t>(b.bottom, g.bottom));
  // Whole columns frame the column band too, whole rows the row band.
  if (s.row1 == 0) {
    r.top = static_cast<int16_t>(outer.top - 1);
    r.bottom = g.bottom;
  } else if (r.top < g.top) {
    // A range scrolled wholly above the grid has no frame; one scrolled partly above is cut at the
    // grid's edge. The column test below does the same for the left side.
    if (r.bottom <= g.top) return;
    r.top = g.top;
  }
  if (s.col1 == 0) {
    r.left = outer.left;
    r.right = g.right;
  } else if (r.left < g.left) {
    if (r.right <= g.left) return;
    r.left = g.left;
  }
  // The inset keeps the frame off the grid lines along the top and left of the cells, which the
  // header painting draws again.
  r = PegRect::Make(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  if (r.right > r.left && r.bottom > r.top) FrameRect(r);
}

void SpreadSheetWindow::FrameCell(CellAddress cell) {
  PegRect r = geometry_.VisibleCellRect(cell);
  if (r.right <= r.left) return;
  r = PegRect::Make(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  if (r.right > r.left && r.bottom > r.top && r.left < geometry_.grid.right) FrameRect(r);
}

void SpreadSheetWindow::FrameReferenceRange() {
  const SheetRange s = SheetRangeNormalize(reference_);
  const PegRect a = geometry_.CellRect({s.row1, s.col1});
  const PegRect b = geometry_.CellRect({s.row2, s.col2});
  // Not cut to the grid here; DrawFrames narrows the clip before calling. It also makes sure that
  // a screen exists.
  const PegRect r = PegRect::Make(a.left + 1, a.top + 1, b.right - 1, b.bottom - 1);
  if (r.right <= r.left || r.bottom <= r.top) return;
  PegGetScreen()->Rectangle(this, r, PegColor{kBlack, kBlack, 0}, 1, kRopInvert);
}

// Toggles the frames: called once it shows them, called again with the same state it removes them.
// Whatever decides their shape, such as selection_, previous_, the mode, rangeShown_, active_ or
// the scroll position, must not change between drawing and erasing unless the cells are repainted.
void SpreadSheetWindow::DrawFrames() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  const PegRect saved = clip;
  Invalidate();
  if (!rangeShown_) {
    // A cell frame stays inside the grid, whereas a range frame is drawn with the full clip
    // because whole lines extend into the headers.
    clip.Intersect(geometry_.grid);
    FrameCell(active_);
    clip = saved;
  } else {
    FrameRange(selection_);
    if (selection_.mode >= 2 && EndpointLineLimit() > 1) FrameRange(previous_);
  }
  clip.Intersect(geometry_.grid);
  if (targetShown_) FrameCell(target_);
  if (referenceShown_) FrameReferenceRange();
  clip = saved;
  screen->EndDraw();
  // Repainting the headers lets their highlight follow the selection, and covers what a whole-line
  // frame inverted there. Without a range no header is highlighted, so SelectCell repaints them
  // itself when a range ends.
  if (rangeShown_) RedrawHeaderBands();
}

void SpreadSheetWindow::RedrawHeaderBands() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || !IsVisible()) return;
  screen->BeginDraw(this);
  const PegRect saved = clip;
  // Up to the scroll bars.
  clip.Intersect(PegRect::Make(outer.left, outer.top, geometry_.grid.right, geometry_.grid.bottom));
  Invalidate();
  DrawColumnHeaders();
  DrawRowHeaders();
  clip = saved;
  screen->EndDraw();
}
