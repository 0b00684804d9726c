/*
 * Runs the sheet side of Picture Plot: typed text goes from the entry line into the sheet, the
 * sheet is copied into a separate work document, and chart settings over that copy are what gets
 * plotted. HandleMessage is the hub; it tries the editing lock, the clipboard and the sheet
 * commands before its own plot, picture, file and undo branches. RebuildPlotData has to succeed
 * before OpenGraphWindow is called, because it makes the copy and the settings. The axes kind, the
 * times and the picture settings live in the window, not in the work document, so they outlast
 * each rebuild.
 */
#include "apps/pictureplot/picture_plot_module_window.h"

#include <cstring>

#include "apps/pictureplot/generated/picture_plot_menus.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_graph_services.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "algebra/core/output/number_text.h"
#include "framework/draw_bracket.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/documents/qv_undo_thing.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "sheet/edit/number_format_dialog.h"
#include "sheet/edit/options_dialogs.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "sheet/grid/typed_cell_input.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kGraphButtonStyle = 0x8000;
constexpr uint8_t kGraphButtonType = 12;
// Opening a graph window asks the heap check for this amount; plotting, storing a cell, the number
// format and the regressions ask for the larger one below.
constexpr uint64_t kGraphHeapCheck = 20480;
constexpr uint64_t kCommandHeapCheck = 56320;
constexpr uint32_t kChartScatter = 4;
constexpr uint32_t kMsgInvalidSelection = 1463;
// The frame's Undo/Redo, as the notebook frame forwards it.
constexpr uint16_t kCmdUndoRedo = 3846;

// Matches the clicked signal alone; a command that also arrives with other signals, such as Disp
// Stat, has to be tested separately.
bool IsCommand(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

constexpr uint16_t kGraphDispStat = 2302;

SheetRange Range(int16_t row1, int16_t col1, int16_t row2, int16_t col2) {
  SheetRange r{};
  r.row1 = row1;
  r.col1 = col1;
  r.row2 = row2;
  r.col2 = col2;
  return r;
}

// No document, no cell at the address and a cell of the empty kind all count as holding nothing.
bool CellHoldsValue(const QVSpreadSheetDocument* doc, int32_t row, int32_t column) {
  const SheetDataCell* cell = doc != nullptr ? doc->DataCellAt(row, column) : nullptr;
  return cell != nullptr && cell->ContentKind() != kCellEmpty;
}

}  // namespace

PicturePlotModuleWindow::PicturePlotModuleWindow(const PegRect& rect, QVSpreadSheetDocument* document,
                                                 QVMainFrame* frame, bool loadSavedFlag)
    : QVModuleWindow(rect, nullptr, document, frame), loadSaved_(loadSavedFlag ? 1 : 0) {
  // The base version is called by name: this class's override would first dispatch the pending
  // messages while the window is only half built.
  if (document == nullptr) QVModuleWindow::SetDocument(new QVSpreadSheetDocument(1, 1));
  if (loadSaved_ != 0) {
    // The names are set before MoveOldDocument, which uses them as the target of the move. Without
    // loadSaved they stay empty here.
    documentItemName_ = kPictSaveName;
    documentFolderName_ = kPictSaveFolder;
    MoveOldDocument();
  }
  Construct(rect);
}

PicturePlotModuleWindow::PicturePlotModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder,
                                                 const char* item, bool loadSavedFlag)
    : QVModuleWindow(rect, nullptr, nullptr, frame), loadSaved_(loadSavedFlag ? 1 : 0) {
  QVModuleWindow::SetDocument(new QVSpreadSheetDocument(1, 1));
  // The names are filled in whatever loadSaved says, and the old folder is not looked at on this
  // path.
  documentItemName_ = item != nullptr ? item : kPictSaveName;
  documentFolderName_ = folder != nullptr ? folder : kPictSaveFolder;
  Construct(rect);
}

void PicturePlotModuleWindow::Construct(const PegRect& rect) {
  type_code = kPicturePlotWindowKind;
  timeStart_ = ObcdFromInt(0);
  timeStep_ = ObcdFromInt(1);
  // The two children share the client area without overlapping. With client.bottom at 300 the
  // editor covers 277 to 300, which is 24 pixels, and the grid ends at 276. LayoutChildren has to
  // use the same split.
  editLine_ =
      new QVSpreadSheetEdit(PegRect::Make(client.left, static_cast<int16_t>(client.bottom - kPicturePlotEditHeight + 1),
                                          client.right, client.bottom),
                            2);
  editLine_->SetOwner(this);
  AddChild(editLine_, false);
  sheetWindow_ = new SpreadSheetWindow(PegRect::Make(client.left, client.top, static_cast<int16_t>(client.right + 1),
                                                     static_cast<int16_t>(client.bottom - kPicturePlotEditHeight)),
                                       Sheet());
  AddChild(sheetWindow_, false);
  SetSpreadGraphAreaThreshold(1);
  embedWrite_ = embedRead_ = 0;
  buffersAllocated_ = 0;
  // Needs the grid made above, since it ends by selecting the data range. It also has to run
  // before RestoreDocument, or the defaults would overwrite the values just read.
  ResetPicturePlotState();
  axesKind_ = 0;
  McsDeleteItem("@APLWORK", "@PPMODE");
  WritePicturePlotAxesKind(0);
  Resize(rect);
  Invalidate();
  RestoreDocument();
  pictureHeader_ = pictureBlock232_ = pictureData_ = pictureImage_ = nullptr;
  fadeLevel_ = ReadFadeLevelSetting();
  // Comes after RestoreDocument, because the picture to look for is the one the restored document
  // names.
  ReadPictureState();
}

void PicturePlotModuleWindow::MoveOldDocument() {
  // A document left in the old folder becomes the document when its place
  // is free; otherwise the old copy goes. The folder goes once it is empty.
  if (McsItemExists(kPictOldFolder, kPictSaveName) == 0) return;
  if (McsMoveItem(kPictOldFolder, kPictSaveName, documentFolderName_.c_str(), documentItemName_.c_str()) != 0) {
    // Unlocked first, so that a lock does not stop the deletion.
    McsUnlockItem(kPictOldFolder, kPictSaveName);
    McsDeleteItem(kPictOldFolder, kPictSaveName);
  }
  McsDeleteFolder(kPictOldFolder);
}

PicturePlotModuleWindow::~PicturePlotModuleWindow() {
  // Saved first, while the sheet, its settings and the document names are all still in place.
  SaveDocument();
  ForgetWorkDocument();
  // From here GridHostBusy answers true and CommitEntry returns without storing, so a late event
  // from the grid or the editor does not alter the sheet after it was saved.
  closing_ = 1;
  if (sheetWindow_ != nullptr) sheetWindow_->EnterWaitForDropMode();
  if (QVSpreadSheetDocument* doc = Sheet()) doc->SetChartSettings(CalcGraphSettingsRef());
  // The frame may be gone already; leaving it forgot this window as the
  // owner of its undo record. A graph window still open works on alone.
  ForgetPicturePlotGraphOwner(xyGraphWindow_);
  if (auto* txty = dynamic_cast<PicturePlotTXTYWindow*>(txtyWindow_)) txty->ForgetMainWindow();
  xyGraphWindow_ = nullptr;
  txtyWindow_ = nullptr;
  FreePictureBuffers();
  // Kept on every way out, a failed save included.
  WriteFadeLevelSetting(fadeLevel_);
  McsDeleteItem("@APLWORK", "@PPMODE");
}

QVSpreadSheetDocument* PicturePlotModuleWindow::Sheet() const {
  // The cast is unchecked: whoever calls SetDocument has to pass a sheet document or null. Callers
  // here test the result for null.
  return static_cast<QVSpreadSheetDocument*>(Document());
}

void PicturePlotModuleWindow::SetDocumentNames(const char* folder, const char* item) {
  documentFolderName_ = folder != nullptr ? folder : "";
  documentItemName_ = item != nullptr ? item : "";
}

std::string PicturePlotModuleWindow::PicturePathText() const {
  std::string text;
  for (uint32_t i = 0; i < kPicturePathCapacity && picturePath_[i] != 0; ++i) {
    const uint16_t c = picturePath_[i];
    // Two-byte calculator characters keep their lead byte.
    if (c > 0xFF) text.push_back(static_cast<char>(c >> 8));
    text.push_back(static_cast<char>(c & 0xFF));
  }
  return text;
}

void PicturePlotModuleWindow::SetPicturePathText(const std::string& text) {
  // Zeroed as a whole, because PicturePathText stops at the first zero entry.
  std::memset(picturePath_, 0, sizeof picturePath_);
  uint32_t n = 0;
  // At most 264 characters are taken, so the last of the 265 entries stays zero and ends the text;
  // a longer path is cut.
  for (size_t i = 0; i < text.size() && n + 1 < kPicturePathCapacity; ++i) {
    uint16_t c = static_cast<uint8_t>(text[i]);
    const bool lead = c == 0xE5 || c == 0xE6 || c == 0xE7 || c == 0x7F || c == 0xF7 || c == 0xF9;
    // A lead byte joins the byte after it: the bytes 41 E5 42 become the two entries 0x0041 and
    // 0xE542, which PicturePathText turns back into the same three bytes. A lead byte at the very
    // end has no partner and is stored alone.
    if (lead && i + 1 < text.size()) c = static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(text[++i]));
    picturePath_[n++] = c;
  }
}

// ---- layout, bars and menus ------------------------------------------------------------------

void PicturePlotModuleWindow::LayoutChildren() {
  // The null tests let a resize pass before the children are made.
  if (editLine_ != nullptr)
    editLine_->Resize(PegRect::Make(client.left, static_cast<int16_t>(client.bottom - kPicturePlotEditHeight + 1),
                                    client.right, client.bottom));
  if (sheetWindow_ != nullptr)
    sheetWindow_->Resize(PegRect::Make(client.left, client.top, static_cast<int16_t>(client.right + 1),
                                       static_cast<int16_t>(client.bottom - kPicturePlotEditHeight)));
}

void PicturePlotModuleWindow::Resize(const PegRect& rect) {
  // The base goes first, because the layout is computed from the client rectangle that belongs to
  // the new size.
  QVModuleWindow::Resize(rect);
  LayoutChildren();
}

PegStatusBar* PicturePlotModuleWindow::CreateStatusBar() { return new EllipsisPegStatusBar; }

const PegMenuDescription* PicturePlotModuleWindow::GetMenuDescription() { return kPicturePlotMenusDescription; }

void PicturePlotModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr) return;
  // The graph button, labelled in the toolbar's block font.
  auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("GRPH"), kCmdPictOpenGraph,
                                     kGraphButtonStyle, kGraphButtonType, true);
  // A toolbar that is a QVWindow places the button itself; any other kind takes it as a plain
  // child at the rectangle it was made with.
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

// ---- state --------------------------------------------------------------------------------------

void PicturePlotModuleWindow::ResetPicturePlotState() {
  // The cells, the row count, the axes kind and the picture blocks are left alone; a caller that
  // wants those cleared has to do it as well.
  picturePresent_ = 0;
  animated_ = 0;
  std::memset(picturePath_, 0, sizeof picturePath_);
  geometryDisplaySetting_ = 2;
  plottedRows_ = 0;
  timeStart_ = ObcdFromInt(0);
  timeStep_ = ObcdFromInt(1);
  plotColour_ = kPicturePlotDefaultColour;
  // The presets are loaded before CentreYRange, which rescales the y range they leave in the
  // record. In the other order the preset would bring back its own height.
  LoadViewWindowPreset(viewWindow_, kPresetInitial);
  LoadTThetaPreset(viewWindow_);
  // The module window always keeps the short (split-screen) form.
  CentreYRange(viewWindow_, true, false);
  SelectDataRange();
}

void PicturePlotModuleWindow::SelectDataRange() {
  if (sheetWindow_ == nullptr) return;
  // Selects A1:B50, whatever rowCount_ currently is.
  sheetWindow_->SetSelection(Range(1, 1, static_cast<int16_t>(kPicturePlotDefaultRows), 2));
}

void PicturePlotModuleWindow::StoreAxesKind(int32_t kind) {
  // SetAxesKind changes the field alone; this one keeps the stored item equal to it.
  axesKind_ = kind;
  WritePicturePlotAxesKind(static_cast<uint32_t>(kind));
}

int32_t PicturePlotModuleWindow::LastFilledRow() const {
  const QVSpreadSheetDocument* doc = Sheet();
  // One filled cell of the pair is enough here, while CountPlottedRows wants both. With x in rows
  // 1 to 5 and y in rows 1 to 3 this gives 5 and the other gives 3.
  for (int32_t row = rowCount_; row >= 1; --row)
    if (CellHoldsValue(doc, row, 1) || CellHoldsValue(doc, row, 2)) return row;
  return 0;
}

uint32_t PicturePlotModuleWindow::CountPlottedRows() const {
  const QVSpreadSheetDocument* doc = Sheet();
  // The result is a row number, not a number of points: complete pairs in rows 1 and 4 alone give
  // 4, as gaps above the last pair are not looked at.
  for (int32_t row = rowCount_; row >= 1; --row)
    if (CellHoldsValue(doc, row, 1) && CellHoldsValue(doc, row, 2)) return static_cast<uint32_t>(row);
  return 0;
}

void PicturePlotModuleWindow::FillTimeColumn() {
  QVSpreadSheetDocument* doc = Sheet();
  if (doc == nullptr) return;
  // All rows of the table get a time, also those without x and y; this is why the t plots are cut
  // at LastFilledRow instead of at the end of column C.
  for (int32_t row = 1; row <= rowCount_; ++row)
    doc->SetTextAt(PictTimeText(timeStart_, timeStep_, row).c_str(), row, 3, 2);
  // Formulas elsewhere in the sheet may refer to column C, so they are recalculated before
  // anything is drawn.
  doc->SetNeedsRecalculation(true);
  RecalculateSheet(doc);
  if (sheetWindow_ != nullptr && IsVisible()) {
    sheetWindow_->Invalidate();
    sheetWindow_->Draw();
  }
  // Sent also when the window is hidden and nothing was drawn.
  doc->NotifyChangedFrom(this);
}

// ---- plotting -----------------------------------------------------------------------------------

void PicturePlotModuleWindow::ForgetWorkDocument() {
  plotSettings_ = CalcGraphSettingsRef();
  if (workDocument_ == nullptr) return;
  // The copy holds the settings, and the settings' chart definition is built over the copy. Taking
  // the settings off breaks this ring before the reference is dropped.
  workDocument_->SetChartSettings(CalcGraphSettingsRef());
  workDocument_ = nullptr;
  // The chart data may still count the copy; the last reference frees it.
  workDocumentRef_.Assign(static_cast<QVDocument*>(nullptr));
}

void PicturePlotModuleWindow::CopySheetIntoWorkDocument(const QVSpreadSheetDocument& sheet, int32_t kind) {
  workDocument_->CopyFrom(sheet);
  // Remembered so that UpdateWorkDocument can repeat the same exchange later. workDocument_ must
  // not be null on entry.
  workDocumentKind_ = kind;
  if (kind != 1 && kind != 2) return;
  // t takes the place of x (kind 1) or y (kind 2), row by row.
  const int32_t other = kind == 1 ? 1 : 2;
  for (int32_t row = 1; row <= rowCount_; ++row) {
    SheetCell* a = workDocument_->CellAt(row, other);
    SheetCell* c = workDocument_->CellAt(row, 3);
    // Both cells are cloned before either is set, since setting the first one replaces a value the
    // other column still needs. A row with x 3, y 7 and t 0.5 becomes 0.5, 7, 3 for kind 1 and 3,
    // 0.5, 7 for kind 2. A missing cell is passed on as null, so the gap moves along with its
    // column.
    SheetCell* first = a != nullptr ? a->Clone() : nullptr;
    SheetCell* third = c != nullptr ? c->Clone() : nullptr;
    workDocument_->SetCellAt(row, other, third);
    workDocument_->SetCellAt(row, 3, first);
  }
}

void PicturePlotModuleWindow::UpdateWorkDocument() {
  QVSpreadSheetDocument* sheet = Sheet();
  // There is nothing to bring up to date before the first RebuildPlotData, and the last test keeps
  // a document from being copied onto itself.
  if (workDocument_ == nullptr || sheet == nullptr || workDocument_ == sheet) return;
  CopySheetIntoWorkDocument(*sheet, workDocumentKind_);
}

bool PicturePlotModuleWindow::RebuildPlotData(int32_t kind) {
  ForgetWorkDocument();
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr) return false;
  workDocument_ = new QVSpreadSheetDocument(1, 1);
  // This reference keeps the copy alive; workDocument_ is just a plain pointer to the same object.
  workDocumentRef_.Assign(workDocument_);
  CopySheetIntoWorkDocument(*sheet, kind);
  SheetRange range = Range(1, 1, static_cast<int16_t>(rowCount_), 2);
  if (kind == 1 || kind == 2) {
    const int16_t last = static_cast<int16_t>(LastFilledRow());
    // After the exchange t stands in column 1 for kind 1, with x in column 3, so the range spans A
    // to C. For kind 2 t stands in column 2 with y beside it, so B to C is enough.
    range = kind == 1 ? Range(1, 1, last, 3) : Range(1, 2, last, 3);
    // The t-x range keeps two numbers that make its charts draw only the
    // last series (x against t, not y).
    if (kind == 1) range.mode = range.modeArgument = 2;
  }
  // With x and y both empty LastFilledRow gives 0, so the t kinds end up here with row2 below
  // row1. Kind 0 spans the whole table and passes even when the sheet is empty. On this return the
  // new copy stays, but plotSettings_ is empty.
  if (range.row2 < range.row1 || range.row2 < 1) {
    shell::ShowErrorText(kMsgInvalidSelection, "Invalid Selection");
    return false;
  }
  auto* settings = new CalcGraphSettings(SpreadGraphDefinition(workDocument_, {}, {}, range, 0));
  settings->chartType = kChartScatter;
  plotSettings_ = CalcGraphSettingsRef(settings);
  // The chart's undo record keeps the settings as they were.
  if (QVMainFrame* frame = Frame()) {
    frame->SetUndoRecord(new QVSpreadSheetGraphUndoThing(this));
    frame->SetUndoOwner(this);
  }
  // Set after the undo record is made, so that the record does not take the new settings for the
  // old ones.
  workDocument_->SetChartSettings(plotSettings_);
  return true;
}

void PicturePlotModuleWindow::OpenGraphWindow(int32_t kind, uint32_t flags) {
  // When the heap check fails no window opens, but the plot data made before the call are kept.
  if (!CheckHeapAvailableAndRecover(kGraphHeapCheck, 0, 0)) return;
  OpenPicturePlotGraphWindow(this, kind, flags);
}

uint32_t PicturePlotModuleWindow::GraphFocusFlag() const {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  const PegThing* graph = XYGraphWindow();
  // The focus counts as the graph's when it is on the window itself or on anything inside it.
  return graph != nullptr && focus != nullptr && (focus == graph || graph->IsAncestorOf(focus)) ? kOpenFocused : 0;
}

void PicturePlotModuleWindow::PlotSheet() {
  if (!CheckHeapAvailableAndRecover(kCommandHeapCheck, 1, 0)) return;
  // The selection is kept for the statistics only. The plot ignores it, because kind 0 always runs
  // over A1:B(rowCount_).
  if (sheetWindow_ != nullptr) statisticsRange_ = sheetWindow_->GetSelectionRange();
  if (!RebuildPlotData(0)) return;
  OpenGraphWindow(0, 0);
}

void PicturePlotModuleWindow::OpenGraphByWorkState() {
  DrawBracket bracket(this);
  // This command always shows x-y, so a kind left over from a t plot is put back to 0 first.
  StoreAxesKind(0);
  switch (graphWorkState_) {
    case 0:
    case 2:
      if (RebuildPlotData(0)) OpenGraphWindow(0, 0);
      break;
    case 1:
      // State 1 works once: it falls back to 0 here, so the next press opens the graph in the
      // ordinary way, first frame included.
      graphWorkState_ = 0;
      if (RebuildPlotData(0)) OpenGraphWindow(0, kOpenWithoutFirstFrame);
      break;
    default: break;
  }
}

// ---- the cell editor ---------------------------------------------------------------------------

QVPegString* PicturePlotModuleWindow::EntryString() { return editLine_ != nullptr ? editLine_->Field() : nullptr; }

void PicturePlotModuleWindow::EnterEntry() {
  // HandleMessage tests this flag too, so a disabled command is also swallowed when it arrives by
  // some way other than the menu.
  editing_ = 1;
  SetEditingCommandsEnabled(false);
}

void PicturePlotModuleWindow::LeaveEntry() {
  // Ends the entry without storing the text; storing is CommitEntry's part. A grid waiting for a
  // drop is left in that mode, so the drag is not broken off.
  editing_ = 0;
  SetEditingCommandsEnabled(true);
  if (sheetWindow_ != nullptr && !sheetWindow_->IsWaitingForDrop()) sheetWindow_->EnterSelectMode();
}

bool PicturePlotModuleWindow::EntryCanPoint() { return editLine_ != nullptr && editLine_->CanPoint(); }

void PicturePlotModuleWindow::ShowCurrentCell() {
  if (editLine_ == nullptr || sheetWindow_ == nullptr) return;
  const CellAddress cell = sheetWindow_->GetCurrentCell();
  const QVSpreadSheetDocument* doc = Sheet();
  const SheetDataCell* data = doc != nullptr ? doc->DataCellAt(cell.row, cell.column) : nullptr;
  // A cell without data empties the line, so the text of the cell shown before does not linger.
  editLine_->SetText(data != nullptr ? data->EditText() : std::string());
  editLine_->Invalidate();
  editLine_->Draw();
}

bool PicturePlotModuleWindow::CommitEntry(bool refocus) {
  // True means the caller may go on, also when there was nothing to store. False means the text
  // was refused and the entry stays open for correction.
  if (closing_ != 0 || sheetWindow_ == nullptr || editLine_ == nullptr) return true;
  QVSpreadString* field = editLine_->Field();
  // Read before anything is stored, because the steps below can move the focus and the grid is to
  // get it back only if the editor had it.
  const bool hadFocus = field != nullptr && field->IsCurrent();
  if ((hadFocus || sheetWindow_->IsTextEchoActive()) && CheckHeapAvailableAndRecover(kCommandHeapCheck, 1, 0)) {
    uint32_t errorPos = 0;
    // A result above 0 is an error. A position of 0 names no place in the text, so the caret then
    // stays where it is.
    if (StoreTypedCellText(sheetWindow_, editLine_->Text(), this, &errorPos) > 0) {
      // The caret at the error.
      if (errorPos > 0 && field != nullptr) {
        if (!field->IsCurrent()) editLine_->FocusField();
        editLine_->SetCaret(static_cast<uint16_t>(errorPos));
      }
      return false;
    }
    FollowStatistics();
  }
  LeaveEntry();
  sheetWindow_->SetRangeShown(false);
  if (refocus && hadFocus) sheetWindow_->TakeFocus();
  return true;
}

// ---- refresh and document -----------------------------------------------------------------------

void PicturePlotModuleWindow::Refresh() {
  if (sheetWindow_ == nullptr) return;
  QVSpreadString* field = editLine_ != nullptr ? editLine_->Field() : nullptr;
  if ((field != nullptr && field->IsCurrent()) || editing_ != 0) {
    // Text not yet stored is given up here: LeaveEntry stores nothing, and ShowCurrentCell puts
    // the cell's own text back in the line.
    LeaveEntry();
    if (IsVisible()) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(sheetWindow_);
    }
    ShowCurrentCell();
  }
  Resize(outer);
  Invalidate();
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeType(3887);
  sheetWindow_->Invalidate();
  sheetWindow_->Draw();
  if (QVSpreadSheetDocument* doc = Sheet()) doc->NotifyChangedFrom(this);
  Draw();
  FollowStatistics();
}

void PicturePlotModuleWindow::SetDocument(QVDocument* document) {
  // Messages still waiting were meant for the old document, so they are handled while it is in
  // place.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  editing_ = 0;
  rangeSelecting_ = 0;
  if (editLine_ != nullptr) editLine_->SetText("");
  if (sheetWindow_ != nullptr) sheetWindow_->ClearRanges(true, true);
  QVModuleWindow::SetDocument(document);
  // Sheet() reads the base's document, so the grid can be handed the new one only after the base
  // has taken it.
  if (sheetWindow_ != nullptr) sheetWindow_->SetSheetDocument(Sheet());
}

// ---- messages -----------------------------------------------------------------------------------

int32_t PicturePlotModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  const uint16_t command = PegSignalSource(type);
  const uint8_t signal = PegSignalOf(type);
  // Swallowed with 0 before any other handler sees it, so a command barred during typing cannot
  // reach the sheet.
  if (editing_ != 0 && signal == kSignalClicked && PictCommandDisabledWhileEditing(command)) return 0;
  if (ClipboardCommand(type)) return 0;
  if (int32_t result = 0; HandleSheetMessage(message, &result)) return result;
  switch (type) {
    case kMsgCloseRequest:
    case kMsgPause: {
      // Close and pause both save before the base acts. The code goes to the shell even when it is
      // 0, and a failed save leaves closing_ at 0, so the editor and grid still work if the window
      // stays.
      const int32_t code = SaveDocument();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      if (type == kMsgCloseRequest && code == 0) closing_ = 1;
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgPictStripPlot: PlotSheet(); return 0;
    case kEntryFocusGained: EnterEntry(); return 0;
    case kEntryFocusLost: {
      PegPresentationManager* manager = PegGetPresentationManager();
      PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
      // Focus that moved into the grid does not end the entry, so a cell can be pointed at while a
      // formula is being typed.
      if (focus == nullptr || sheetWindow_ == nullptr || (focus != sheetWindow_ && !sheetWindow_->IsAncestorOf(focus)))
        LeaveEntry();
      return 0;
    }
    case kEntryConfirmMessage:
      // EXE reaches the grid only when the text was accepted; after a refusal the current cell has
      // to stay the one being corrected.
      if (CommitEntry(true) && sheetWindow_ != nullptr) sheetWindow_->PressEXE();
      return 0;
    case kEntryCancelClick:
      LeaveEntry();
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(sheetWindow_);
      return 0;
    default: break;
  }
  if (command == kCmdPictDispStat && (signal == kSignalClicked || signal == 9 || signal == 10)) {
    // 9 on, 10 off, the menu's click toggles; the graph window takes the
    // new state (ticked or unticked), so that the two flags stay equal.
    dispStat_ = signal == 9 ? 1 : signal == 10 ? 0 : static_cast<uint8_t>(dispStat_ ^ 1);
    PostPicturePlotGraphCommand(this, kGraphDispStat, dispStat_ != 0 ? 9 : 10);
    return 0;
  }
  // The source has to lie inside the editor line; the id alone does not make the click the
  // editor's.
  if (IsCommand(type, kEntryOkId) && message.source != nullptr && editLine_ != nullptr &&
      editLine_->IsAncestorOf(message.source)) {
    CommitEntry(true);
    return 0;
  }
  if (IsCommand(type, kCmdPictPlot) || IsCommand(type, kCmdPictTakeRangeAndPlot)) {
    PlotSheet();
    return 0;
  }
  if (IsCommand(type, kCmdPictOpenGraph) || IsCommand(type, kCmdPictOpenGraphKey)) {
    OpenGraphByWorkState();
    return 0;
  }
  if (IsCommand(type, kCmdPictOpenSheet)) {
    // A plain sheet opened is plotted at once.
    if (OpenSpreadsheetDialog(kFilesOpen) == 0) PlotSheet();
    return 0;
  }
  if (IsCommand(type, kCmdPictSaveSheet)) {
    OpenSpreadsheetDialog(kFilesSave);
    return 0;
  }
  if (IsCommand(type, kCmdPictOptions) || IsCommand(type, kCmdPictViewWindow)) {
    // The grid's two options, kept in "PPOpts".
    if (sheetWindow_ == nullptr) return 0;
    // The dialog works on a copy, so leaving it without accepting changes neither the grid nor the
    // stored options.
    SheetOptions options{sheetWindow_->ScrollBarsVisible(), sheetWindow_->moveAfterExe};
    if (RunFormatOptionsDialog(&options)) {
      sheetWindow_->SetScrollBarsVisible(options.scrollBars);
      sheetWindow_->moveAfterExe = options.cursorMovement;
      sheetWindow_->SaveOptions();
    }
    sheetWindow_->Refresh(true);
    return 0;
  }
  if (IsCommand(type, kCmdPictNumberFormat)) {
    if (sheetWindow_ != nullptr && CheckHeapAvailableAndRecover(kCommandHeapCheck, 1, 0))
      ChooseNumberFormat(*sheetWindow_);
    return 0;
  }
  if (IsCommand(type, kCmdPictSheetDialog) || IsCommand(type, kCmdPictSheetDialogKey)) {
    OpenSpreadsheetDialog(kFilesOpenSave);
    return 0;
  }
  if (IsCommand(type, kCmdPictOpenPicture)) {
    OpenPictureCommand();
    return 0;
  }
  if (IsCommand(type, kCmdPictPlotStatistics)) {
    PlotStatistics();
    return 0;
  }
  if (IsCommand(type, kCmdPictReplot)) {
    // After the graph side's Clear All of an animated picture the graph
    // is drawn once the plot is rebuilt.
    if (RebuildPlotData(static_cast<int32_t>(message.iData))) OpenGraphWindow(static_cast<int32_t>(message.iData), 0);
    // Runs also when RebuildPlotData refused the range and no window was opened.
    PicturePlotGraphOwnerPlotDone(this);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
    return 0;
  }
  if (IsCommand(type, kCmdPictSheet)) {
    DrawBracket bracket(this);
    if (QVMainFrame* frame = Frame()) frame->SetActiveWindow(this);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
    Invalidate();
    Draw();
    return 0;
  }
  if (signal == kSignalClicked && (command == 3200 || command == 3201 || command == 3202 || command == 3211)) {
    // Test, Interval, Distribution, Inv. Distribution: the statistics window
    // of that id, focused.
    shell::CreateModuleWindow(command, Frame(), true, 0);
    return 0;
  }
  if (IsCommand(type, kCmdPictSavePicture)) {
    SavePicture();
    return 0;
  }
  if (IsCommand(type, kCmdPictClearAll) || IsCommand(type, kCmdPictGraphClear)) {
    // The x-y graph beside the sheet shows, and fits, the emptied sheet's
    // points from now on, as after GRPH.
    if (ClearSheet() && (graphWorkState_ == 2 || PicturePlotGraphOpen(this))) {
      // Posted instead of called, so the graph is reopened only after this command has finished.
      if (PegMessageQueue* queue = PegGetMessageQueue())
        queue->Push(PegMessage(PegSignalType(kCmdPictOpenGraph, kSignalClicked), this));
    }
    return 0;
  }
  if (IsCommand(type, kCmdPictNew)) {
    ClearAll(0);
    return 0;
  }
  // The thirteen ids 1312 to 1324 are passed on unchanged; when the heap check fails the command
  // is dropped and still counts as handled.
  for (uint16_t command = kCmdPictRegressionFirst; command <= kCmdPictRegressionLast; ++command) {
    if (!IsCommand(type, command)) continue;
    if (CheckHeapAvailableAndRecover(kCommandHeapCheck, 1, 0)) ForwardGraphCommand(command);
    return 0;
  }
  if (IsCommand(type, kCmdPictTimeSetting)) {
    TimeSettingCommand();
    return 0;
  }
  if (IsCommand(type, kCmdPictTransformTX) || IsCommand(type, kCmdPictTransformTY)) {
    OpenPicturePlotTXTYWindow(this, IsCommand(type, kCmdPictTransformTX) ? 1 : 2);
    return 0;
  }
  if (IsCommand(type, kCmdUndoRedo) || type == kCmdUndoRedo) {
    // The notebook frame forwards its Undo and Redo here.
    // Only a record this window made: the notebook's own stays the notebook's.
    QVMainFrame* frame = Frame();
    undoRequested_ = 1;
    // What was done in the graph beside the sheet (a drag, a fit): the
    // graph gets the focus and undoes it.
    if (frame != nullptr && frame->UndoBeside(this)) return 0;
    if (frame != nullptr && frame->UndoOwner() == this && frame->UndoRecord() != nullptr) frame->UndoRecord()->Undo();
    // Done whether or not there was a record to undo: cells may have changed, so the formulas, the
    // grid and the entry line are all brought up to date.
    if (sheetWindow_ != nullptr) sheetWindow_->RecalculateAndDraw();
    ShowCurrentCell();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

// The chart's undo works on the copy, so it leaves the sheet itself alone. Null until
// RebuildPlotData has made one.
QVSpreadSheetDocument* PicturePlotModuleWindow::GraphUndoSheet() { return workDocument_; }

void PicturePlotModuleWindow::RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t) {
  // The copy and plotSettings_ have to name the same settings; without a copy the field alone is
  // set.
  if (workDocument_ != nullptr) workDocument_->SetChartSettings(settings);
  plotSettings_ = settings;
}

std::string PictTimeText(const OBCD& start, const OBCD& step, int32_t row) {
  // All 15 digits: the cell holds t itself, the grid rounds what it shows.
  return ObcdFullText(ObcdPlus(start, ObcdTimes(ObcdFromInt(row - 1), step)));
}

PicturePlotModuleWindow* ActivePicturePlotWindow() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  // The window kind, set in Construct, is what makes the cast below valid; no other window class
  // may use it.
  if (active == nullptr || active->type_code != kPicturePlotWindowKind) return nullptr;
  return static_cast<PicturePlotModuleWindow*>(active);
}
