// Picture Plot's sheet commands and the module window's focus and notice
// messages: Fill Sequence, Style of the selected points, Import and Export
// of variables, Delete and Select All, the default screen state, the setup
// changes, the notices of a moved selection, and the cell editor's hand-over
// when the focus leaves the window or moves between the editor and the
// grid. Writes stay within the table: x and y of the row count, t refilled.
#include <cstdint>

#include "algebra/core/variables/variable_images.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_services.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_samples.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "sheet/edit/options_dialogs.h"
#include "sheet/edit/sequence_dialog.h"
#include "sheet/edit/sheet_variable_commands.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"

namespace {

constexpr uint16_t kCmdFillSequence = 2606;
constexpr uint16_t kCmdStyle = 2653;
constexpr uint16_t kCmdDelete = 1029;
constexpr uint16_t kCmdSelectAll = 1030;
constexpr uint16_t kCmdDefaultScreenState = 1913;
constexpr uint16_t kCmdPickRange = 2634;
constexpr uint16_t kMsgSetupCommand = 3841;
constexpr uint16_t kDefaultSetupData = 1907;
constexpr uint16_t kBasicFormatData = 1911;
constexpr uint16_t kMsgEndDrag = 63;
constexpr uint16_t kMsgNothing = 3854;
// 55 * 1024 bytes, checked before fill, style, import or export starts.
constexpr uint64_t kSheetCommandHeap = 56320;
// Columns 1 and 2 take styles and imports; column 3 holds t and is left out.
constexpr int16_t kTableColumns = 2;

// A click arrives as one number combining the command id and the signal, so commands are compared
// through this helper and not as cases of the message switch.
bool Clicked(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

}  // namespace

// The sheet commands that wait while the cell editor is being typed into.
bool PictCommandDisabledWhileEditing(uint16_t command) {
  for (const uint16_t id : kPictEditingDisabledCommands)
    if (id == command) return true;
  return false;
}

// Walks the same list as PictCommandDisabledWhileEditing, so the menu state and that test agree on
// which commands wait.
void PicturePlotModuleWindow::SetEditingCommandsEnabled(bool enabled) {
  for (const uint16_t id : kPictEditingDisabledCommands) SetMenuItemEnabled(id, enabled);
}

// Runs after a fill or an import, which may have written past the table. With rowCount_ at 20,
// clearing starts at row 21 and covers columns 1 to 3. Cells that are already empty are skipped.
// The extents are updated only after the clearing, and the t column is filled last.
void PicturePlotModuleWindow::KeepWithinTable() {
  QVSpreadSheetDocument* doc = Sheet();
  if (doc == nullptr) return;
  // Nothing below the table's rows; t is the table's own.
  for (int32_t row = rowCount_ + 1; row <= kSheetRows; ++row)
    for (int16_t column = 1; column <= 3; ++column)
      if (doc->CellAt(row, column) != nullptr) doc->SetCellAt(row, column, nullptr);
  doc->UpdateExtents();
  FillTimeColumn();
}

// Drops an entry in progress without storing it. rangeSelecting_ and savedEditText_ are cleared
// together, so the next focus gain shows the current cell and does not bring back old text. The
// current cell is shown last, once the selection has been reset.
void PicturePlotModuleWindow::ResetWindowState() {
  editing_ = 0;
  rangeSelecting_ = 0;
  savedEditText_.clear();
  SetEditingCommandsEnabled(true);
  if (sheetWindow_ != nullptr) {
    sheetWindow_->ClearRanges(true, true);
    sheetWindow_->SetSelectionKind(0, 0, true);
  }
  ShowCurrentCell();
}

void PicturePlotModuleWindow::FillSequenceCommand() {
  if (sheetWindow_ == nullptr || Sheet() == nullptr) return;
  CellAddress start = sheetWindow_->GetCurrentCell();
  QVExpression sequence;
  // The snapshot is taken after the dialog is accepted and before the first write: cancelling
  // costs no snapshot, and a failed snapshot leaves the sheet unchanged.
  if (!RunSequenceDialog(&start, &sequence) || !sheetWindow_->TakeUndoSnapshot()) return;
  start.column = DialogCellColumn(start.column);
  DrawBracket bracket(this);
  Sheet()->Sequence({CellRowNumber(start), CellColumnNumber(start)}, sequence);
  // Trimming comes before the recalculation, so cells beyond the table are gone when formulas and
  // statistics are worked out.
  KeepWithinTable();
  sheetWindow_->MoveCursorTo(sheetWindow_->GetCurrentCell(), true);
  sheetWindow_->RecalculateAndDraw();
  ShowCurrentCell();
  FollowStatistics();
}

// Cuts a selection down to the x and y columns. Rows 3 to 5 of columns 2 to 6 become rows 3 to 5
// of column 2. A selection of column 3 alone gives col1 3 and col2 2, an inverted range that the
// caller must treat as empty.
SheetRange PictStyleRange(SheetRange selection, int32_t rows) {
  // Whole lines are kept with the 0 of their free part.
  const SheetRange n = SheetRangeNormalize(selection);
  // The zero is tested on the selection as it came in, the full span on the normalized copy;
  // either one counts as whole.
  const bool wholeRows = selection.col1 == 0 || (n.col1 <= 1 && n.col2 >= kSheetColumns);
  const bool wholeColumns = selection.row1 == 0 || (n.row1 <= 1 && n.row2 >= kSheetRows);
  SheetRange r = n;
  if (wholeRows) {
    r.col1 = 1;
    r.col2 = kTableColumns;
  }
  if (wholeColumns) {
    r.row1 = 1;
    // With a row count of 0 this gives row1 1 and row2 0, which also reads as empty.
    r.row2 = static_cast<int16_t>(rows);
  }
  if (r.row1 < 1) r.row1 = 1;
  if (r.col1 < 1) r.col1 = 1;
  if (r.col2 > kTableColumns) r.col2 = kTableColumns;
  r.mode = 0;
  r.modeArgument = 0;
  return r;
}

void PicturePlotModuleWindow::StyleCommand() {
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheetWindow_ == nullptr || sheet == nullptr) return;
  const SheetRange r = PictStyleRange(sheetWindow_->GetSelectionRange(), rowCount_);
  // An inverted range means that no x or y cell was selected.
  if (r.col1 > r.col2 || r.row1 > r.row2) return;
  DrawBracket selecting(this);
  // The trimmed range becomes the visible selection before the dialog opens, and stays so if the
  // dialog is cancelled.
  sheetWindow_->SetSelection(r);
  // The points take their cells' text colour.
  uint16_t text = 0, fill = 0;
  bool textDiffers = false, fillDiffers = false;
  sheet->CommonColours({r.row1, r.col1}, {r.row2, r.col2}, &text, &fill, &textDiffers, &fillDiffers);
  QVStyleRecord record;
  // Where the cells disagree on a colour, the dialog starts from the mixed state and not from one
  // cell's colour.
  record.character = {textDiffers ? kStyleColorMix : kStyleColorFixed, text, 0};
  record.area = {fillDiffers ? kStyleColorMix : kStyleColorFixed, fill, 0};
  const uint32_t chosen = RunStyleDialog(&record);
  // Zero means there is nothing to apply. Any other value is passed to the visitor along with both
  // colours.
  if (chosen == 0 || !sheetWindow_->TakeUndoSnapshot()) return;
  shell::BusyBegin();
  QVSheetColorVisitor visitor(sheet, SheetColours{record.character.colour, record.area.colour}, chosen);
  visitor.showProgress = 1;
  visitor.Visit(r);
  shell::IdleNotify();
  sheetWindow_->Invalidate();
  sheetWindow_->Draw();
  sheet->NotifyChangedFrom(this);
}

void PicturePlotModuleWindow::ImportCommand() {
  if (sheetWindow_ == nullptr) return;
  // Row 1, column 1 is the starting value; the import gets its address, and the cursor then goes
  // to whatever it holds.
  CellAddress first{1, 1};
  if (!SheetImportCommand(*sheetWindow_, static_cast<int16_t>(rowCount_), kTableColumns, &first)) return;
  KeepWithinTable();
  sheetWindow_->MoveCursorTo(first, true);
  sheetWindow_->RecalculateAndDraw();
  ShowCurrentCell();
  FollowStatistics();
}

// Counterpart of the focus loss handling, which saved the text, caret and cell. The cursor returns
// to the saved cell before the text is put back, and the caret is set after the text because its
// position refers to that text.
void PicturePlotModuleWindow::RestoreEditLine() {
  // The text and caret the editor had when the focus left the window.
  if (editLine_ == nullptr || sheetWindow_ == nullptr) return;
  rangeSelecting_ = 0;
  sheetWindow_->EnterWaitForDropMode();
  sheetWindow_->MoveCursorTo(pickedAnchor_, true);
  editLine_->FocusField();
  editLine_->SetText(savedEditText_);
  editLine_->SetCaret(static_cast<uint16_t>(savedEditCaret_));
  savedEditText_.clear();
  editLine_->Invalidate();
  editLine_->Draw();
}

// Returns true when the message is dealt with here, with the reply in *result, and false to leave
// it to the caller. The reply is 0 unless a branch sets another value.
bool PicturePlotModuleWindow::HandleSheetMessage(const PegMessage& message, int32_t* result) {
  const uint16_t type = message.type;
  *result = 0;
  switch (type) {
    case kMsgGainFocus: {
      if (closing_ != 0) return false;
      RemovePicturePlotGraphCursor(this);
      // The work variable "Answer" back to 0, the state marker kept.
      uint8_t marker[16];
      McsGetStateMarker(marker);
      CasStoreAnswerText("0");
      McsSetStateMarker(marker);
      if (rangeSelecting_ != 0) {
        // The restore is queued and not called directly, because the base class still has to
        // handle this focus gain further down.
        if (PegMessageQueue* queue = PegGetMessageQueue())
          queue->Push(PegMessage(PegSignalType(kCmdPickRange, kSignalClicked), this, this));
      } else {
        ShowCurrentCell();
      }
      if (LastFilledRow() > 0) {
        Invalidate();
        Draw();
      }
      LeavePicturePlotGraphPlayback(this);
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    }
    case kMsgLoseFocus:
      if (editing_ != 0) {
        // Saves only once: if an entry is already waiting, its text, caret and cell are not
        // overwritten.
        if (rangeSelecting_ == 0 && editLine_ != nullptr && sheetWindow_ != nullptr) {
          // The text waits for the window's return (command 2634).
          savedEditText_ = editLine_->Text();
          savedEditCaret_ = static_cast<uint32_t>(editLine_->Field()->Caret());
          pickedAnchor_ = sheetWindow_->GetCurrentCell();
          rangeSelecting_ = 1;
          sheetWindow_->currentMode.Release();
          sheetWindow_->pendingMode.Release();
        }
        LeaveEntry();
      } else if (sheetWindow_ != nullptr) {
        sheetWindow_->EnterWaitForDropMode();
      }
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgMayLoseFocus: {
      // The editor handing the focus to the grid: a formula points (tapped
      // cells type their references), other text is stored.
      PegThing* next = message.Pointer<PegThing>();
      // Only a move from the editor's own field to the grid or one of its children is handled; any
      // other focus change is left to the caller.
      if (editing_ == 0 || editLine_ == nullptr || sheetWindow_ == nullptr || message.target != editLine_->Field() ||
          next == nullptr || (next != sheetWindow_ && !sheetWindow_->IsAncestorOf(next)))
        return false;
      QVModuleWindow::HandleMessage(message);
      // The reply is 0 when pointing starts or the entry is stored, and 1 when CommitEntry fails.
      if (editLine_->CanPoint()) {
        sheetWindow_->EnterTextEchoMode(false);
        *result = 0;
      } else {
        *result = CommitEntry(false) ? 0 : 1;
      }
      return true;
    }
    case kMsgEndDrag:
      if (sheetWindow_ != nullptr) sheetWindow_->EnterWaitForDropMode();
      return true;
    case kSheetSelectionNotice:
    case kSheetSelectionMoved:
      // While typed references are being echoed, a moved selection does not trigger showing the
      // current cell, but the notice still counts as handled.
      if (sheetWindow_ != nullptr && !sheetWindow_->IsTextEchoActive()) ShowCurrentCell();
      return true;
    case kMsgNothing: return true;
    case kMsgSetupCommand:
      // Both setup changes force a full recalculation; only the default setup also resets and
      // saves the sheet options and drops the entry state.
      if (message.iData != kDefaultSetupData && message.iData != kBasicFormatData) return false;
      if (message.iData == kDefaultSetupData && sheetWindow_ != nullptr) {
        sheetWindow_->ResetOptions();
        sheetWindow_->SaveOptions();
        ResetWindowState();
      }
      // The flag must be set before RecalculateAndDraw below, so that the new setup reaches every
      // formula.
      if (QVSpreadSheetDocument* doc = Sheet()) doc->SetRecalcAll(true);
      if (sheetWindow_ != nullptr) sheetWindow_->RecalculateAndDraw();
      return true;
    default: break;
  }
  if (Clicked(type, kCmdPickRange)) {
    RestoreEditLine();
    return true;
  }
  if (Clicked(type, kCmdDefaultScreenState)) {
    if (QVMainFrame::IsSoftKeyboardShown() != 0) QVMainFrame::HideSoftKeyboard();
    ResetWindowState();
    return true;
  }
  if (Clicked(type, kCmdDelete)) {
    if (sheetWindow_ != nullptr) {
      // The sheet window does the deleting; the statistics follow afterwards, from the changed
      // cells.
      sheetWindow_->HandleMessage(message);
      FollowStatistics();
    }
    return true;
  }
  if (Clicked(type, kCmdSelectAll)) {
    if (sheetWindow_ != nullptr) sheetWindow_->SelectWholeSheet();
    Invalidate();
    Draw();
    return true;
  }
  const bool fill = Clicked(type, kCmdFillSequence), style = Clicked(type, kCmdStyle),
             import = Clicked(type, kCmdPictImport), exportTo = Clicked(type, kCmdPictExport);
  // Unknown commands leave before the heap check, so it runs only for the four commands handled
  // below.
  if (!fill && !style && !import && !exportTo) return false;
  // Too little heap still returns true: the command is used up without running.
  if (!CheckHeapAvailableAndRecover(kSheetCommandHeap, 1, 0)) return true;
  if (fill) FillSequenceCommand();
  if (style) StyleCommand();
  if (import) ImportCommand();
  if (exportTo && sheetWindow_ != nullptr) SheetExportCommand(*sheetWindow_);
  return true;
}
