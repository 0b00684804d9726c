/*
 * Runs the spreadsheet window: a grid with an entry line below it, and the toolbar, menu and
 * status bar that follow the current cell. HandleMessage is the centre; it deals with focus, entry
 * and status messages itself and offers the rest to the chart, sheet and file command handlers,
 * then to the base class. Typed text reaches the document through CommitEntry, which parses a copy
 * of the cell, takes an undo snapshot and only then stores it. entryActive_ marks that the entry
 * line is in use, while entryHeld_ marks text put aside when the window loses the focus. While
 * text is held, CurrentCell answers with its cell instead of the grid's.
 */
#include "apps/spreadsheet/app/spreadsheet_module_window.h"

#include "algebra/core/variables/variable_images.h"
#include "apps/spreadsheet/app/generated/spreadsheet_menus.h"
#include "apps/spreadsheet/app/spreadsheet_chart_commands.h"
#include "apps/spreadsheet/app/spreadsheet_commands.h"
#include "apps/spreadsheet/app/spreadsheet_file_commands.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "sheet/edit/alpha_toolbar.h"
#include "sheet/edit/cell_viewer.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/picture_plot_windows.h"
#include "system/window_kinds.h"

namespace {

// The sheet commands the entry line's focus disables.
constexpr uint16_t kSheetCommandList[] = {2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 2609, 2611, 2623, 2624,
                                          2625, 2628, 2629, 2630, 1029, 1030, 2633, 2638, 2636, 2639, 2653, 2654};

constexpr uint16_t kMsgSelectionUpdate = 3850;
constexpr uint16_t kMsgSelectionMoved = 3851;
constexpr uint16_t kMsgEndDrag = 63;
constexpr uint16_t kMsgSetupCommand = 3841;
// These two values arrive as the data of kMsgSetupCommand; both recalculate the sheet, and only
// the first also resets the grid's options.
constexpr uint16_t kDefaultSetupData = 1907;
constexpr uint16_t kBasicFormatData = 1911;
constexpr uint16_t kCmdDefaultScreenState = 1913;
constexpr uint16_t kCmdRestoreEntry = 2634;
constexpr uint16_t kCmdCellViewer = 2630;
constexpr uint32_t kWarningTitle = 450;
constexpr uint32_t kNoSaveWarning = 2777;
constexpr uint32_t kLowMemoryWarning = 2778;
// The amount asked for before an entry is stored or the cell viewer is opened; when it cannot be
// had, neither goes ahead.
constexpr uint64_t kEntryHeapCheck = 56320;

// True only while CommitEntry is storing a cell. It is one flag for the whole program, shared by
// all sheet windows and read through SheetBusyStoring.
bool busyStoring = false;

// Clears the flag on each way out of CommitEntry's storing block, including the early return after
// a parse error. It sets false instead of the earlier value, so these scopes must not be nested.
struct BusyStoringScope {
  BusyStoringScope() { busyStoring = true; }
  ~BusyStoringScope() { busyStoring = false; }
  BusyStoringScope(const BusyStoringScope&) = delete;
  BusyStoringScope& operator=(const BusyStoringScope&) = delete;
};

bool IsCommand(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

// The command is queued, not run at once, so the message being handled finishes first. Without a
// queue nothing is sent.
void PostCommand(PegThing* to, uint16_t id) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(PegSignalType(id, kSignalClicked), to, to));
}

// Corners alone are not enough: two selections may share them and still differ in mode or in the
// mode's argument.
bool SameSelection(const SheetRange& a, const SheetRange& b) {
  return SameRange(a, b) && a.mode == b.mode && a.modeArgument == b.modeArgument;
}

// Whole rows or columns written with the 0 of their free part, as the
// grid's line records are.
SheetRange AsLines(SheetRange r) {
  // Rows 1 to kSheetRows in columns 2 to 3 come out with row1 as 0 and the columns unchanged. A
  // range over the whole sheet gets 0 in both places.
  r = SheetRangeNormalize(r);
  if (r.row1 <= 1 && r.row2 >= kSheetRows) r.row1 = 0;
  if (r.col1 <= 1 && r.col2 >= kSheetColumns) r.col1 = 0;
  return r;
}

// A 0 stands for a whole line, so a column whose two row numbers are both 0 has equal corners and
// still is not a single cell.
bool SingleCell(const SheetRange& r) { return r.row1 == r.row2 && r.col1 == r.col2 && r.row1 != 0 && r.col1 != 0; }

}  // namespace

bool SheetBusyStoring() { return busyStoring; }

// The item names and the migration must come before Construct, because Construct ends by loading
// the startup sheet.
SpreadSheetModuleWindow::SpreadSheetModuleWindow(const PegRect& rect, QVSpreadSheetDocument* document,
                                                 QVMainFrame* frame, bool persistent)
    : QVModuleWindow(rect, nullptr, document, frame), persistent_(persistent ? 1 : 0) {
  // The base version is called by name to pass over this class's override, which resets an entry
  // line and a grid that do not exist yet.
  if (document == nullptr) QVModuleWindow::SetDocument(new QVSpreadSheetDocument(1, 1));
  if (persistent_ != 0) {
    sheetItem_ = kSheetItemName;
    sheetFolder_ = kSheetFolderName;
    MigrateOldSheet();
  }
  Construct(rect);
}

SpreadSheetModuleWindow::SpreadSheetModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder,
                                                 const char* item, bool persistent)
    : QVModuleWindow(rect, nullptr, nullptr, frame), persistent_(persistent ? 1 : 0) {
  sheetItem_ = item != nullptr ? item : "";
  sheetFolder_ = folder != nullptr ? folder : "";
  QVModuleWindow::SetDocument(new QVSpreadSheetDocument(1, 1));
  // If either name is missing, both are replaced, so a given item is never paired with the default
  // folder.
  if (sheetItem_.empty() || sheetFolder_.empty()) {
    sheetItem_ = kSheetItemName;
    sheetFolder_ = kSheetFolderName;
  }
  Construct(rect);
}

void SpreadSheetModuleWindow::Construct(const PegRect& rect) {
  type_code = kSheetWindowKind;
  // The entry line takes the last kEntryLineHeight rows, both ends counted. With a height of 20
  // and a bottom of 239 it covers 220 to 239 and the grid ends at 219, so they meet without
  // overlapping. LayoutChildren repeats this arithmetic, and the two must stay in step.
  entry_ = new QVSpreadSheetEdit(PegRect::Make(client.left, static_cast<int16_t>(client.bottom - kEntryLineHeight + 1),
                                               client.right, client.bottom),
                                 2);
  entry_->SetOwner(this);
  AddChild(entry_, false);
  grid_ = new SpreadSheetWindow(PegRect::Make(client.left, client.top, static_cast<int16_t>(client.right + 1),
                                              static_cast<int16_t>(client.bottom - kEntryLineHeight)),
                                Sheet());
  AddChild(grid_, false);
  Resize(rect);
  Invalidate();
  // The startup sheet comes last, when the entry line and the grid are there to show it.
  LoadStartupSheet();
}

void SpreadSheetModuleWindow::MigrateOldSheet() {
  // The sheet's older place: moved to the sheet item only when that is
  // free (the moved item is the user's sheet and stays); the old folder
  // goes once it is empty.
  if (McsItemExists(kOldSheetFolderName, kSheetItemName) == 0) return;
  // When both places hold a sheet, the old one is left where it is, and its folder then stays too.
  if (McsItemExists(sheetFolder_.c_str(), sheetItem_.c_str()) == 0)
    McsMoveItem(kOldSheetFolderName, kSheetItemName, sheetFolder_.c_str(), sheetItem_.c_str());
  // Main memory refuses to delete a folder that still holds items.
  McsDeleteFolder(kOldSheetFolderName);
}

SpreadSheetModuleWindow::~SpreadSheetModuleWindow() {
  // The sheet is saved first, while the document and the grid still exist.
  SaveState();
  closed_ = 1;
  if (grid_ != nullptr) {
    grid_->EnterWaitForDropMode();
    grid_->SaveOptions();
  }
}

// The cast is unchecked. SetDocument accepts a plain QVDocument, so whoever calls it must pass a
// sheet document.
QVSpreadSheetDocument* SpreadSheetModuleWindow::Sheet() const {
  return static_cast<QVSpreadSheetDocument*>(Document());
}

QVSpreadString* SpreadSheetModuleWindow::EntryString() { return entry_ != nullptr ? entry_->Field() : nullptr; }

bool SpreadSheetModuleWindow::EntryCanPoint() { return entry_ != nullptr && entry_->CanPoint(); }

// Overwrites whatever the entry line holds, so it must not run while the user is typing there. A
// cell without data gives an empty line.
void SpreadSheetModuleWindow::ShowCurrentCell() {
  if (entry_ == nullptr) return;
  const CellAddress cell = CurrentCell();
  const QVSpreadSheetDocument* doc = Sheet();
  const SheetDataCell* data = doc != nullptr ? doc->DataCellAt(cell.row, cell.column) : nullptr;
  entry_->SetText(data != nullptr ? data->EditText() : std::string());
  entry_->Invalidate();
  entry_->Draw();
}

bool SpreadSheetModuleWindow::EntryHasText() const { return entry_ != nullptr && !entry_->Text().empty(); }

// Gives null when there is no toolbar or it is of another kind, so callers test the result.
QVAlphaToolbar* SpreadSheetModuleWindow::AlphaToolbar() const { return dynamic_cast<QVAlphaToolbar*>(Toolbar()); }

CellAddress SpreadSheetModuleWindow::CurrentCell() const {
  // Held text still belongs to the cell it was typed for, so that cell counts as current even if
  // the grid's cursor is elsewhere.
  if (entryHeld_ != 0) return heldCell_;
  return grid_ != nullptr ? grid_->GetCurrentCell() : CellAddress{1, 1};
}

bool SpreadSheetModuleWindow::FrameShowsMe() const {
  QVMainFrame* frame = Frame();
  return frame != nullptr && frame->ActiveWindow() == this;
}

// ---- layout and bars --------------------------------------------------------------------------

void SpreadSheetModuleWindow::LayoutChildren() {
  if (entry_ != nullptr)
    entry_->Resize(PegRect::Make(client.left, static_cast<int16_t>(client.bottom - kEntryLineHeight + 1), client.right,
                                 client.bottom));
  if (grid_ != nullptr)
    grid_->Resize(PegRect::Make(client.left, client.top, static_cast<int16_t>(client.right + 1),
                                static_cast<int16_t>(client.bottom - kEntryLineHeight)));
}

void SpreadSheetModuleWindow::Resize(const PegRect& rect) {
  // The base class goes first, because the children are placed from the client rectangle.
  QVModuleWindow::Resize(rect);
  LayoutChildren();
}

PegThing* SpreadSheetModuleWindow::CreateToolbar() {
  QVMainFrame* frame = Frame();
  return new QVAlphaToolbar(frame != nullptr ? frame->ToolbarRect() : PegRect::Make(0, 28, 320, 63));
}

PegStatusBar* SpreadSheetModuleWindow::CreateStatusBar() { return new EllipsisPegStatusBar; }

const PegMenuDescription* SpreadSheetModuleWindow::GetMenuDescription() { return kSpreadsheetMenusDescription; }

void SpreadSheetModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  // EnterEntry set up the earlier bars; new ones made while the user is typing need the alpha pane
  // and the disabled commands again.
  if (entryActive_ != 0) {
    SetCommandListEnabled(false);
    if (QVAlphaToolbar* bar = AlphaToolbar()) bar->ShowAlphaPane();
  }
  SyncToolbar(CurrentCell());
  UpdateMenuStates();
  // The bar was made anew: the selection is written again.
  selectionShown_ = false;
  UpdateStatus(true);
}

void SpreadSheetModuleWindow::DetachFromFrame() {
  QVModuleWindow::DetachFromFrame();
  // These point to controls of the toolbar. SyncToolbar and UpdateMenuStates test them for null,
  // so clearing them keeps both away from buttons that are no longer this window's.
  boldButton_ = decimalButton_ = evaluationButton_ = nullptr;
  justificationButton_ = chartButton_ = searchButton_ = sortButton_ = nullptr;
}

void SpreadSheetModuleWindow::SetCommandListEnabled(bool enabled) {
  for (uint16_t id : kSheetCommandList) SetMenuItemEnabled(id, enabled);
}

// ---- status, toolbar and menu marks ----------------------------------------------------------

void SpreadSheetModuleWindow::UpdateStatus(bool force) {
  if (grid_ == nullptr) return;
  DrawBracket bracket(this);
  const CellAddress cell = CurrentCell();
  SheetRange selection = grid_->GetSelectionRange();
  // With text held, the status names its single cell instead of the grid's selection.
  if (entryHeld_ != 0) {
    selection = SheetRange{};
    selection.row1 = selection.row2 = cell.row;
    selection.col1 = selection.col2 = cell.column;
  }
  QVSpreadSheetDocument* doc = Sheet();
  // The value shown is the one the grid is about to draw.
  if (doc != nullptr && doc->NeedsRecalculation()) RecalculateSheet(doc);
  const SheetDataCell* data = doc != nullptr ? doc->DataCellAt(cell.row, cell.column) : nullptr;
  const bool kindOneAfterTwo = selection.mode == 1 && shownSelection_.mode == 2;
  // An unchanged selection is not written again (nor is the entry line,
  // which may hold text being typed or restored).
  if (!force && selectionShown_ && SameSelection(selection, shownSelection_) && !kindOneAfterTwo) return;
  // Stays false for modes below 2, so the selection is printed as it is. For whole lines the span
  // from the previous range to this one is printed, provided SpanOfLines reports that it has one.
  bool ok = false;
  const SheetRange span = selection.mode >= 2 ? SpreadSheetWindow::SpanOfLines(
                                                   AsLines(grid_->GetPreviousRange()), AsLines(selection), &ok)
                                             : selection;
  std::string text = PrintRangeName(ok ? SheetRangeNormalize(span) : selection);
  // The value follows the name only for one cell that has data; larger selections show just their
  // range.
  if (selection.mode < 2 && SingleCell(selection) && data != nullptr) text += " " + CellValueText(*data);
  statusText_ = text;
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(1, text.c_str());
  shownSelection_ = selection;
  selectionShown_ = true;
  // The entry line shows the current cell, unless the grid is typing into it.
  if (!grid_->IsTextEchoActive()) ShowCurrentCell();
  // The toolbar and menu are brought into line only while this window is the active one.
  if (FrameShowsMe()) {
    SyncToolbar(cell);
    UpdateMenuStates();
  }
}

void SpreadSheetModuleWindow::SyncToolbar(CellAddress cell) {
  if (grid_ == nullptr) return;
  if (justificationButton_ != nullptr) {
    const uint32_t justify = grid_->GetJustification(cell);
    // Values 2 and 3 cross over against the item ids, the same pairing that JustificationOfItem
    // reads in the other direction: 2619 stands for 3 and 2620 for 2.
    const uint16_t id = justify == 1 ? 2618 : justify == 2 ? 2620 : justify == 3 ? 2619 : 2617;
    justificationButton_->SelectItemById(id, false);
  }
  if (boldButton_ != nullptr) boldButton_->SelectById(grid_->IsBold(cell) ? 1036 : 1035);
  if (decimalButton_ != nullptr) decimalButton_->SelectById(grid_->IsDecimal(cell) ? 2615 : 2614);
  if (evaluationButton_ != nullptr) evaluationButton_->SelectById(grid_->IsEvaluationMode(cell) ? 2631 : 2632);
}

void SpreadSheetModuleWindow::UpdateMenuStates() {
  QVSpreadSheetDocument* doc = Sheet();
  QVMainFrame* frame = Frame();
  if (doc == nullptr || frame == nullptr) return;
  if (MenuBar() != nullptr) {
    const bool rows = doc->SeriesByRows();
    SetMenuItemChecked(2291, rows);
    SetMenuItemChecked(2292, !rows);
    SetMenuItemChecked(2654, doc->ColourLink());
  }
  if (chartButton_ != nullptr) {
    // A chart type the button does not offer gives a negative index and leaves the button alone;
    // an item already chosen is not chosen again.
    const int32_t index = chartButton_->IndexOfId(static_cast<uint16_t>(doc->ChartType()));
    if (index >= 0 && index != chartButton_->CurrentIndex()) chartButton_->SelectItem(index);
  }
  auto chartBeside = [frame](const QVModuleWindow* of) {
    const QVModuleWindow* other = of != nullptr ? frame->GetOtherWindow(of) : nullptr;
    return other != nullptr && other->type_code == kChartWindowKind;
  };
  const uint32_t type = doc->ChartType();
  // Both windows are tried because either of the pair may be active: seen from the chart the other
  // window is the sheet, and only the test from this window then finds the chart. Only chart types
  // 13 and 14 turn the colour link item off.
  const bool disable = (chartBeside(frame->ActiveWindow()) || chartBeside(this)) && (type == 13 || type == 14);
  if (MenuBar() != nullptr) SetMenuItemEnabled(2654, !disable);
}

// ---- entry states -----------------------------------------------------------------------------

void SpreadSheetModuleWindow::EnterEntry() {
  if (QVAlphaToolbar* bar = AlphaToolbar()) bar->ShowAlphaPane();
  SetCommandListEnabled(false);
  entryActive_ = 1;
}

// Reverses EnterEntry, and may also be called when no entry is active, as Refresh does.
void SpreadSheetModuleWindow::LeaveEntry() {
  entryActive_ = 0;
  SetCommandListEnabled(true);
  if (QVAlphaToolbar* bar = AlphaToolbar()) bar->ShowPages();
  // A grid waiting for a drop has been parked on purpose and is not brought back to select mode
  // here.
  if (grid_ != nullptr && !grid_->IsWaitingForDrop()) grid_->EnterSelectMode();
}

// Returns false only when the typed text does not parse, in which case the entry stays open. True
// means the entry may be left, even if nothing had to be stored.
bool SpreadSheetModuleWindow::CommitEntry(bool refocus) {
  QVMainFrame* frame = Frame();
  if (frame != nullptr && shell::FindPicturePlotWindow(shell::PicturePlotWindow::kModule, frame) != nullptr &&
      grid_ != nullptr && grid_->PictureHost() != nullptr && grid_->PictureHost()->GridHostBusy())
    return true;
  QVSpreadString* field = EntryString();
  // Noted before anything else happens, since the error box and the steps below can move the
  // focus.
  const bool hadFocus = field != nullptr && field->IsCurrent();
  bool stored = false;
  // Text typed through the grid's echo mode is committed too, although the entry field itself does
  // not have the focus then.
  if (hadFocus || (grid_ != nullptr && grid_->IsTextEchoActive())) {
    BusyStoringScope busy;
    QVSpreadSheetDocument* doc = Sheet();
    const CellAddress cell = grid_->GetCurrentCell();
    const SheetCell* object = doc != nullptr ? doc->CellAt(cell.row, cell.column) : nullptr;
    const SheetDataCell* data = object != nullptr ? object->AsDataCell() : nullptr;
    const std::string text = entry_->Text();
    const bool formula = data != nullptr && data->ContentKind() == kCellFormula;
    const std::string current = data != nullptr ? data->EditText() : std::string();
    // A formula is stored again even when its text is the same, so confirming it computes it anew.
    // Unchanged plain content is skipped and makes no undo step.
    if (doc != nullptr && (formula || text != current) && CheckHeapAvailableAndRecover(kEntryHeapCheck, 1, 0)) {
      // The input is tried on a copy, so the cell in the document keeps its content until both the
      // parse and the snapshot have succeeded.
      SheetDataCell* clone = data != nullptr ? static_cast<SheetDataCell*>(data->Clone())
                                             : doc->NewCellAt(cell.row, cell.column);
      uint32_t errorPos = 0;
      const int32_t code = clone->SetInput(text.c_str(), &errorPos, true, false);
      if (code != 0) {
        delete clone;
        // The caret at the error (the error box may have held the entry:
        // it comes back there).
        if (errorPos > 0 && field != nullptr) {
          FocusEntryField();
          entry_->SetCaret(static_cast<uint16_t>(errorPos));
          if (entryHeld_ != 0) heldCaret_ = errorPos;
        }
        entry_->Invalidate();
        entry_->Draw();
        return false;
      }
      clone->SetStatus(kCellDirty);
      // The snapshot has to come before SetCellAt, or it would hold the new content. If it cannot
      // be taken, the copy is deleted and the document stays unchanged; otherwise the copy passes
      // to the document.
      if (grid_->TakeUndoSnapshot()) {
        doc->SetCellAt(cell.row, cell.column, clone);
        doc->SetNeedsRecalculation(true);
        grid_->RecalculateAndDraw();
        doc->NotifyChangedFrom(this);
        stored = true;
      } else {
        delete clone;
      }
    }
  }
  LeaveEntry();
  grid_->SetRangeShown(false);
  if (refocus && hadFocus) {
    grid_->TakeFocus();
    UpdateStatus(true);
  }
  (void)stored;
  return true;
}

void SpreadSheetModuleWindow::FocusEntryField() {
  if (entry_ != nullptr && !entry_->Field()->IsCurrent()) entry_->FocusField();
}

void SpreadSheetModuleWindow::HoldEntry() {
  if (entry_ == nullptr || grid_ == nullptr) return;
  // Text, caret and cell are noted before the grid's modes are released and the entry is left.
  heldText_ = entry_->Text();
  heldCaret_ = static_cast<uint32_t>(entry_->Field()->Caret());
  heldCell_ = grid_->GetCurrentCell();
  // Set ahead of LeaveEntry, so that from here on CurrentCell answers with the held cell.
  entryHeld_ = 1;
  grid_->currentMode.Release();
  grid_->pendingMode.Release();
  LeaveEntry();
}

void SpreadSheetModuleWindow::RestoreEntry() {
  // Once only: a paste may have restored the line before the posted command.
  if (entry_ == nullptr || grid_ == nullptr || entryHeld_ == 0) return;
  grid_->EnterWaitForDropMode();
  // Cleared before the cursor moves, so that CurrentCell follows the grid again.
  entryHeld_ = 0;
  // CommitEntry writes to the grid's current cell, so the cursor must be back on the held cell
  // before its text can be confirmed.
  grid_->MoveCursorTo(heldCell_, true);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgSelectionUpdate, this, this));
  entry_->FocusField();
  // The text goes in before the caret, whose position counts within that text.
  entry_->SetText(heldText_);
  entry_->SetCaret(static_cast<uint16_t>(heldCaret_));
  heldText_.clear();
  entry_->Invalidate();
  entry_->Draw();
}

// Throws away text being typed or held without storing it, and forgets the selection last shown so
// that the next UpdateStatus writes it again.
void SpreadSheetModuleWindow::ResetEditing() {
  entryHeld_ = 0;
  heldText_.clear();
  shownSelection_ = SheetRange{};
  selectionShown_ = false;
  if (entryActive_ != 0) LeaveEntry();
  if (entry_ != nullptr) entry_->SetText("");
  if (grid_ != nullptr) {
    grid_->ClearRanges(true, true);
    grid_->SetSelectionKind(0, 0, true);
    grid_->RefreshEditLine();
  }
  QVMainFrame* frame = Frame();
  // An undo record that belongs to another window is left alone.
  if (frame != nullptr && frame->UndoOwner() == this) frame->SetUndoRecord(nullptr);
  if (frame != nullptr && IsVisible()) {
    // A chart or cell viewer beside the sheet shows the content being dropped, so it is closed;
    // other kinds of window stay.
    if (QVModuleWindow* other = frame->GetOtherWindow(this);
        other != nullptr && (other->type_code == kChartWindowKind || other->type_code == kCellViewerKind))
      frame->CloseModuleWindow(other);
  }
}

// Resets what the window shows but not the document's content; the callers replace or clear that
// themselves.
void SpreadSheetModuleWindow::ResetForDocument() {
  ResetEditing();
  if (entryActive_ != 0) LeaveEntry();
  ResetToolbarDropDowns();
  if (grid_ != nullptr) {
    grid_->ResetView();
    if (IsVisible()) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(grid_);
    }
  }
  if (IsVisible()) PostRedraw();
}

void SpreadSheetModuleWindow::GoToCell(CellAddress cell) {
  if (grid_ == nullptr) return;
  DrawBracket bracket(this);
  // A selection of whole rows or columns is ended first, so that the target becomes an ordinary
  // cell selection.
  grid_->SetSelectionKind(0, 0, true);
  grid_->SetActiveCellValid(false);
  grid_->SelectCell(cell);
}

void SpreadSheetModuleWindow::SetDocument(QVDocument* document) {
  // The reset runs while the old document is still set. The base class then takes the new one, and
  // only after that does Sheet() give the grid the right pointer.
  ResetForDocument();
  QVModuleWindow::SetDocument(document);
  if (grid_ != nullptr) grid_->SetSheetDocument(Sheet());
}

void SpreadSheetModuleWindow::Refresh() {
  if (grid_ == nullptr) return;
  QVSpreadString* field = EntryString();
  // Text being typed, in the entry field or through the grid, survives a refresh; the entry is
  // left only when neither is in use.
  if ((field == nullptr || !field->IsCurrent()) && !grid_->IsTextEchoActive()) {
    LeaveEntry();
    // The grid takes the focus back only from the sheet's own children: a
    // chart beside it keeps the focus while the sheet redraws.
    QVMainFrame* frame = Frame();
    if (IsVisible() && (frame == nullptr || frame->ActiveWindow() == this)) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(grid_);
    }
  }
  Resize(outer);
  Invalidate();
  // Only drawn: recalculating here would report a change again, and the
  // frame's answer to a change is this refresh.
  grid_->Invalidate();
  grid_->Draw();
  if (QVSpreadSheetDocument* doc = Sheet()) doc->NotifyChangedFrom(this);
  // Forced, because the content may have changed under a selection that has not.
  UpdateStatus(true);
  Draw();
  // A result window beside the sheet follows the change.
  RefreshLinkedStatResult(false);
}

// Warning 1 says that the sheet will not be saved; another value gives the low memory text.
void SpreadSheetModuleWindow::ShowMemoryWarning(uint8_t warning) {
  const uint32_t message = warning == 1 ? kNoSaveWarning : kLowMemoryWarning;
  shell::ShowMessageBox(shell::MessageTextOr(kWarningTitle, "WARNING!"), shell::MessageTextOr(message),
                        shell::kBoxStyleError);
}

void SpreadSheetModuleWindow::ToggleCellViewer() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  QVModuleWindow* other = frame->GetOtherWindow(this);
  if (other != nullptr && other->type_code == kCellViewerKind && other->IsVisible()) {
    // In the keypad layout only the soft keyboard is hidden, and the viewer stays open.
    if (frame->IsKeypadLayout() != 0) {
      QVMainFrame::HideSoftKeyboard();
    } else {
      frame->CloseModuleWindow(other);
      if (!IsCurrent()) frame->ActivateWindow(this, true);
    }
    frame->Invalidate();
    frame->Draw();
    UpdateMenuStates();
    return;
  }
  // Without enough memory the command ends here and nothing opens.
  if (!CheckHeapAvailableAndRecover(kEntryHeapCheck, 1, 0)) return;
  DrawBracket bracket(this);
  auto* viewer = new SpreadSheetEditModuleWindow(frame->GetSplitRect(this), frame, this, grid_, Sheet());
  viewer->SetDependent(true);
  frame->ShowSecondaryWindow(viewer, true);
  UpdateMenuStates();
}

// ---- pointing --------------------------------------------------------------------------------

int32_t SpreadSheetModuleWindow::HandleFocusLeaveQuery() {
  // A formula points: tapped cells type their references into it.
  if (entry_->CanPoint()) {
    // The entry stays open and uncommitted, and the grid takes over the typing so that taps can
    // extend the formula.
    grid_->EnterTextEchoMode(false);
    return 0;
  }
  // Here 0 lets the focus go, while 1 holds it on text that did not parse.
  return CommitEntry(false) ? 0 : 1;
}

// ---- messages --------------------------------------------------------------------------------

int32_t SpreadSheetModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  switch (type) {
    case kMsgStartRun:
      if (memoryWarning_ != 0) {
        const uint8_t warning = memoryWarning_;
        // Cleared before the box opens, since the box runs its own message loop and the warning
        // must appear only once.
        memoryWarning_ = 0;
        ShowMemoryWarning(warning);
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgGainFocus: {
      uint8_t marker[16];
      // The marker is read before the answer is stored and put back after it, so the store leaves
      // it as it was.
      McsGetStateMarker(marker);
      CasStoreAnswerText("0");
      McsSetStateMarker(marker);
      // Restoring is posted so that the base class finishes taking the focus first; RestoreEntry
      // then moves it on to the entry line.
      if (entryHeld_ != 0) PostCommand(this, kCmdRestoreEntry);
      else UpdateStatus(false);
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgLoseFocus:
      // Text being typed is put aside here and not committed, so unfinished input survives a visit
      // to another window. Text already held is not overwritten.
      if (entryActive_ != 0 && entryHeld_ == 0) HoldEntry();
      else if (grid_ != nullptr) grid_->EnterWaitForDropMode();
      return QVModuleWindow::HandleMessage(message);
    case kMsgMayLoseFocus: {
      PegThing* next = message.Pointer<PegThing>();
      // Only a move from the entry field into the grid asks for a commit. The base class still
      // sees the message, but its answer gives way to that of HandleFocusLeaveQuery.
      if (entryActive_ != 0 && message.target == EntryString() && next != nullptr && grid_ != nullptr &&
          (next == grid_ || grid_->IsAncestorOf(next))) {
        QVModuleWindow::HandleMessage(message);
        return HandleFocusLeaveQuery();
      }
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgCloseRequest:
    case kMsgPause: {
      const int32_t code = SaveState();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      // A pause saves as well, but only a close request whose save succeeded marks the window as
      // closed.
      if (type == kMsgCloseRequest && code == 0) closed_ = 1;
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgSelectionUpdate:
    case kMsgSelectionMoved: UpdateStatus(false); return 0;
    case kMsgAskClipboardObject: return 0;
    case kMsgEndDrag:
      if (grid_ != nullptr) grid_->EnterWaitForDropMode();
      return 0;
    case kEntryFocusGained: EnterEntry(); return 0;
    case kEntryFocusLost: {
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      // When the focus went into the grid the entry stays active, because a formula may be taking
      // its references from there.
      if (focus == nullptr || grid_ == nullptr || (focus != grid_ && !grid_->IsAncestorOf(focus))) LeaveEntry();
      return 0;
    }
    case kEntryConfirmMessage:
      // The grid receives EXE only after the text was accepted; a parse error leaves the user in
      // the entry line.
      if (CommitEntry(true) && grid_ != nullptr) grid_->PressEXE();
      return 0;
    case kEntryCancelClick:
      LeaveEntry();
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(grid_);
      // Forced, since the selection is the same as before and the cell's own content has to
      // replace the cancelled text.
      UpdateStatus(true);
      return 0;
    case kMsgSetupCommand:
      if (message.iData == kDefaultSetupData || message.iData == kBasicFormatData) {
        if (message.iData == kDefaultSetupData && grid_ != nullptr) {
          grid_->ResetOptions();
          grid_->SaveOptions();
          ResetForDocument();
        }
        RecalculateAll();
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    default: break;
  }
  if (IsCommand(type, kEntryOkId)) {
    CommitEntry(true);
    UpdateStatus(true);
    return 0;
  }
  if (IsCommand(type, kCmdDefaultScreenState)) {
    if (QVMainFrame::IsSoftKeyboardShown() != 0) QVMainFrame::HideSoftKeyboard();
    ResetForDocument();
    UpdateStatus(true);
    return 0;
  }
  if (IsCommand(type, kCmdRestoreEntry)) {
    RestoreEntry();
    return 0;
  }
  if (IsCommand(type, kCmdCellViewer)) {
    ToggleCellViewer();
    return 0;
  }
  // Each handler returns true when it has consumed the message, so the first match ends the search
  // and the base class sees only what the three have declined.
  if (HandleSheetChartCommand(*this, message)) return 0;
  if (HandleSheetCommand(*this, message)) return 0;
  if (HandleSheetFileCommand(*this, message)) return 0;
  return QVModuleWindow::HandleMessage(message);
}
