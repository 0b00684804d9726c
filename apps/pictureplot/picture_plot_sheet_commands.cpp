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
#include "framework/qv_style_samples.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "sheet/edit/options_dialogs.h"
#include "sheet/edit/sequence_dialog.h"
#include "sheet/edit/sheet_variable_commands.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/range_visitors.h"
#include "sheet/model/sheet_document.h"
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
constexpr uint64_t kSheetCommandHeap = 56320;
constexpr int16_t kTableColumns = 2;

bool Clicked(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

}  // namespace

// The sheet commands that wait while the cell editor is being typed into.
bool PictCommandDisabledWhileEditing(uint16_t command) {
  for (const uint16_t id : kPictEditingDisabledCommands)
    if (id == command) return true;
  return false;
}

void PicturePlotModuleWindow::SetEditingCommandsEnabled(bool enabled) {
  for (const uint16_t id : kPictEditingDisabledCommands) SetMenuItemEnabled(id, enabled);
}

void PicturePlotModuleWindow::KeepWithinTable() {
  QVSpreadSheetDocument* doc = Sheet();
  if (doc == nullptr) return;
  // Nothing below the table's rows; t is the table's own.
  for (int32_t row = rowCount + 1; row <= kSheetRows; ++row)
    for (int16_t column = 1; column <= 3; ++column)
      if (doc->CellAt(row, column) != nullptr) doc->SetCellAt(row, column, nullptr);
  doc->UpdateExtents();
  FillTimeColumn();
}

void PicturePlotModuleWindow::ResetWindowState() {
  editing = 0;
  rangeSelecting = 0;
  savedEditText.clear();
  SetEditingCommandsEnabled(true);
  if (sheetWindow != nullptr) {
    sheetWindow->ClearRanges(true, true);
    sheetWindow->SetSelectionKind(0, 0, true);
  }
  ShowCurrentCell();
}

void PicturePlotModuleWindow::FillSequenceCommand() {
  if (sheetWindow == nullptr || Sheet() == nullptr) return;
  CellAddress start = sheetWindow->GetCurrentCell();
  QVExpression sequence;
  if (!RunSequenceDialog(&start, &sequence) || !sheetWindow->TakeUndoSnapshot()) return;
  start.column = DialogCellColumn(start.column);
  DrawBracket bracket(this);
  Sheet()->Sequence({CellRowNumber(start), CellColumnNumber(start)}, sequence);
  KeepWithinTable();
  sheetWindow->MoveCursorTo(sheetWindow->GetCurrentCell(), true);
  sheetWindow->RecalculateAndDraw();
  ShowCurrentCell();
  FollowStatistics();
}

SheetRange PictStyleRange(SheetRange selection, int32_t rowCount) {
  // Whole lines are kept with the 0 of their free part.
  const SheetRange n = SheetRangeNormalize(selection);
  const bool wholeRows = selection.col1 == 0 || (n.col1 <= 1 && n.col2 >= kSheetColumns);
  const bool wholeColumns = selection.row1 == 0 || (n.row1 <= 1 && n.row2 >= kSheetRows);
  SheetRange r = n;
  if (wholeRows) {
    r.col1 = 1;
    r.col2 = kTableColumns;
  }
  if (wholeColumns) {
    r.row1 = 1;
    r.row2 = static_cast<int16_t>(rowCount);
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
  if (sheetWindow == nullptr || sheet == nullptr) return;
  const SheetRange r = PictStyleRange(sheetWindow->GetSelectionRange(), rowCount);
  if (r.col1 > r.col2 || r.row1 > r.row2) return;
  DrawBracket selecting(this);
  sheetWindow->SetSelection(r);
  // The points take their cells' text colour.
  uint16_t text = 0, fill = 0;
  bool textDiffers = false, fillDiffers = false;
  sheet->CommonColours({r.row1, r.col1}, {r.row2, r.col2}, &text, &fill, &textDiffers, &fillDiffers);
  QVStyleRecord record;
  record.character = {textDiffers ? kStyleColorMix : kStyleColorFixed, text, 0};
  record.area = {fillDiffers ? kStyleColorMix : kStyleColorFixed, fill, 0};
  const uint32_t chosen = RunStyleDialog(&record);
  if (chosen == 0 || !sheetWindow->TakeUndoSnapshot()) return;
  shell::BusyBegin();
  QVSheetColorVisitor visitor(sheet, SheetColours{record.character.colour, record.area.colour}, chosen);
  visitor.showProgress = 1;
  visitor.Visit(r);
  shell::IdleNotify();
  sheetWindow->Invalidate();
  sheetWindow->Draw();
  sheet->NotifyChangedFrom(this);
}

void PicturePlotModuleWindow::ImportCommand() {
  if (sheetWindow == nullptr) return;
  CellAddress first{1, 1};
  if (!SheetImportCommand(*sheetWindow, static_cast<int16_t>(rowCount), kTableColumns, &first)) return;
  KeepWithinTable();
  sheetWindow->MoveCursorTo(first, true);
  sheetWindow->RecalculateAndDraw();
  ShowCurrentCell();
  FollowStatistics();
}

void PicturePlotModuleWindow::RestoreEditLine() {
  // The text and caret the editor had when the focus left the window.
  if (editLine == nullptr || sheetWindow == nullptr) return;
  rangeSelecting = 0;
  sheetWindow->EnterWaitForDropMode();
  sheetWindow->MoveCursorTo(pickedAnchor, true);
  editLine->FocusField();
  editLine->SetText(savedEditText);
  editLine->SetCaret(static_cast<uint16_t>(savedEditCaret));
  savedEditText.clear();
  editLine->Invalidate();
  editLine->Draw();
}

bool PicturePlotModuleWindow::HandleSheetMessage(const PegMessage& message, int32_t* result) {
  const uint16_t type = message.type;
  *result = 0;
  switch (type) {
    case kMsgGainFocus: {
      if (closing != 0) return false;
      RemovePicturePlotGraphCursor(this);
      // The work variable "Answer" back to 0, the state marker kept.
      uint8_t marker[16];
      McsGetStateMarker(marker);
      CasStoreAnswerText("0");
      McsSetStateMarker(marker);
      if (rangeSelecting != 0) {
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
      if (editing != 0) {
        if (rangeSelecting == 0 && editLine != nullptr && sheetWindow != nullptr) {
          // The text waits for the window's return (command 2634).
          savedEditText = editLine->Text();
          savedEditCaret = static_cast<uint32_t>(editLine->Field()->Caret());
          pickedAnchor = sheetWindow->GetCurrentCell();
          rangeSelecting = 1;
          sheetWindow->currentMode.Release();
          sheetWindow->pendingMode.Release();
        }
        LeaveEntry();
      } else if (sheetWindow != nullptr) {
        sheetWindow->EnterWaitForDropMode();
      }
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgMayLoseFocus: {
      // The editor handing the focus to the grid: a formula points (tapped
      // cells type their references), other text is stored.
      PegThing* next = message.Pointer<PegThing>();
      if (editing == 0 || editLine == nullptr || sheetWindow == nullptr || message.target != editLine->Field() ||
          next == nullptr || (next != sheetWindow && !sheetWindow->IsAncestorOf(next)))
        return false;
      QVModuleWindow::HandleMessage(message);
      if (editLine->CanPoint()) {
        sheetWindow->EnterTextEchoMode(false);
        *result = 0;
      } else {
        *result = CommitEntry(false) ? 0 : 1;
      }
      return true;
    }
    case kMsgEndDrag:
      if (sheetWindow != nullptr) sheetWindow->EnterWaitForDropMode();
      return true;
    case kSheetSelectionNotice:
    case kSheetSelectionMoved:
      if (sheetWindow != nullptr && !sheetWindow->IsTextEchoActive()) ShowCurrentCell();
      return true;
    case kMsgNothing: return true;
    case kMsgSetupCommand:
      if (message.iData != kDefaultSetupData && message.iData != kBasicFormatData) return false;
      if (message.iData == kDefaultSetupData && sheetWindow != nullptr) {
        sheetWindow->ResetOptions();
        sheetWindow->SaveOptions();
        ResetWindowState();
      }
      if (QVSpreadSheetDocument* doc = Sheet()) doc->SetRecalcAll(true);
      if (sheetWindow != nullptr) sheetWindow->RecalculateAndDraw();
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
    if (sheetWindow != nullptr) {
      sheetWindow->HandleMessage(message);
      FollowStatistics();
    }
    return true;
  }
  if (Clicked(type, kCmdSelectAll)) {
    if (sheetWindow != nullptr) sheetWindow->SelectWholeSheet();
    Invalidate();
    Draw();
    return true;
  }
  const bool fill = Clicked(type, kCmdFillSequence), style = Clicked(type, kCmdStyle),
             import = Clicked(type, kCmdPictImport), exportTo = Clicked(type, kCmdPictExport);
  if (!fill && !style && !import && !exportTo) return false;
  if (!CheckHeapAvailableAndRecover(kSheetCommandHeap, 1, 0)) return true;
  if (fill) FillSequenceCommand();
  if (style) StyleCommand();
  if (import) ImportCommand();
  if (exportTo && sheetWindow != nullptr) SheetExportCommand(*sheetWindow);
  return true;
}
