// Picture Plot's two ways of clearing: New (ClearAll) starts from an empty
// sheet without a picture, Clear All (ClearSheet) empties the cells and
// keeps the picture, its row count and the view window. Both ask "Clear
// All" / "Are you sure?" only when something would be lost. Also the
// regression commands passed to the graph side and the cells' cut, copy
// and paste.
#include <string>

#include "apps/pictureplot/window/picture_plot_graph_services.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

// A non-zero result from ReadStoredFunction means the slot holds a formula; the search stops at
// the first one found.
bool GraphFormulaExists() {
  for (int32_t i = 1; i <= 5; ++i) {
    StoredFunction function;
    if (ReadStoredFunction(i, &function) != 0) return true;
  }
  return false;
}

constexpr uint64_t kPictClipboardHeap = 56320;

bool Confirmed() { return shell::AnswerConfirms(shell::ConfirmClearAll()); }

}  // namespace

// Cells and plotted points count in every case; the picture and the formulas count only if the
// caller is about to lose them too.
bool PicturePlotModuleWindow::HoldsAnything(bool withPicture, bool withFormulas) {
  if (LastFilledRow() > 0) return true;
  if (PicturePlotGraphHoldsPoints(this)) return true;
  if (withPicture && picturePresent_ != 0) return true;
  return withFormulas && GraphFormulaExists();
}

// True means the caller may go on, either because nothing would be lost or because the user
// agreed. With reason 3 and only a picture loaded, HoldsAnything(false, false) is false, so no
// question appears. A reason outside 1 to 7 leaves ask at true and so asks every time.
bool PicturePlotModuleWindow::ConfirmClear(int32_t reason) {
  bool ask = true;
  switch (reason) {
    case 1:
    case 2:
    case 4:
    case 5: ask = HoldsAnything(true, true); break;
    case 3:
    case 6: ask = HoldsAnything(false, false); break;
    case 7: ask = LastFilledRow() > 0; break;
    default: break;
  }
  return !ask || Confirmed();
}

// With a graph window open or an axes kind set, this only posts the command with its reason:
// nothing has been cleared when it returns, and the question is not asked here.
void PicturePlotModuleWindow::ClearAll(int32_t reason) {
  clearRequested_ = 1;
  if (PicturePlotGraphOpen(this) || axesKind_ != 0) {
    // The graph side clears.
    PostPicturePlotGraphCommand(this, kCmdPictGraphClear, reason);
    return;
  }
  if (HoldsAnything(true, true) && !Confirmed()) {
    if (sheetWindow_ != nullptr) {
      sheetWindow_->Invalidate();
      sheetWindow_->Draw();
    }
    return;
  }
  FreePictureBuffers();
  ResetPicturePlotState();
  frameCount_ = 0;
  fadeLevel_ = 0;
  rowCount_ = kPicturePlotDefaultRows;
  // The bracket lasts until the function returns, so the change of document and the final Refresh
  // fall inside one drawing pass.
  DrawBracket bracket(this);
  ForgetWorkDocument();
  SetDocument(new QVSpreadSheetDocument(1, 1));
  FillTimeColumn();
  SelectDataRange();
  Refresh();
}

// False only when the user declines. The document object stays and is emptied, whereas ClearAll
// puts a new one in its place.
bool PicturePlotModuleWindow::ClearSheet() {
  if (LastFilledRow() > 0 && !Confirmed()) return false;
  DrawBracket bracket(this);
  ForgetWorkDocument();
  if (QVSpreadSheetDocument* doc = Sheet()) {
    doc->Clear();
    doc->SetChartSettings(CalcGraphSettingsRef());
  }
  plottedRows_ = 0;
  timeStart_ = ObcdFromInt(0);
  timeStep_ = ObcdFromInt(1);
  plotColour_ = kPicturePlotDefaultColour;
  // Columns 1 and 2 over all the table's rows; rowCount_ is not reset here, unlike in ClearAll.
  if (sheetWindow_ != nullptr) sheetWindow_->SetSelection(SheetRange{1, 1, static_cast<int16_t>(rowCount_), 2, 0, 0});
  FillTimeColumn();
  Refresh();
  QVMainFrame* frame = Frame();
  // An undo record made before the clearing refers to cells that are gone. It is dropped only if
  // this window owns it, so another window's undo survives.
  if (frame != nullptr && frame->UndoOwner() == this) frame->SetUndoRecord(nullptr);
  return true;
}

// The command is an index into kCodes, counted from kCmdPictRegressionFirst, so the 13 command
// codes must stay consecutive and in the table's order: first + 2 sends 2281. A graph window is
// opened beforehand if there is none; if the plot data cannot be built, nothing is sent.
void PicturePlotModuleWindow::ForwardGraphCommand(uint16_t command) {
  static constexpr uint16_t kCodes[] = {2, 1, 2281, 2303, 2282, 2283, 2284, 2288, 2286, 2304, 2287, 2305, 2306};
  if (!PicturePlotGraphOpen(this)) {
    StoreAxesKind(0);
    if (!RebuildPlotData(0)) return;
    OpenGraphWindow(0, 0);
  }
  PostPicturePlotGraphCommand(this, kCodes[command - kCmdPictRegressionFirst], 0);
}

// True means the command was dealt with, even if nothing changed; false leaves it to others. Each
// command can come as a system message or as a click signal.
bool PicturePlotModuleWindow::ClipboardCommand(uint16_t type) {
  const bool cut = type == kMsgCut || type == PegSignalType(kCmdPictCut, kSignalClicked);
  const bool copy = type == kMsgCopy || type == PegSignalType(kCmdPictCopy, kSignalClicked);
  const bool paste = type == kMsgPaste || type == PegSignalType(kCmdPictPaste, kSignalClicked);
  if ((!cut && !copy && !paste) || sheetWindow_ == nullptr || Sheet() == nullptr) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The cell editor with the focus takes the clipboard commands itself.
  if (focus != nullptr && focus != sheetWindow_ && !sheetWindow_->IsAncestorOf(focus) && focus != this) return false;
  // Tested before anything is allocated; too little memory ends the command as handled.
  if (!CheckHeapAvailableAndRecover(kPictClipboardHeap, 1, 0)) return true;
  if (cut || copy) {
    if (sheetWindow_->IsTextEchoActive()) return true;
    // The cells on the calculator clipboard, their text on the PC's.
    auto* clipboard = new QVSpreadSheetClipboard(Sheet(), sheetWindow_->GetSelectionRange());
    if (manager != nullptr) manager->SetClipboard(clipboard, false);
    clipboard->ExportTabbedText();
    // While graphWorkState_ is 1 the cells must not change: a cut then only copies, and a paste
    // further down does nothing.
    if (cut && graphWorkState_ != 1) {
      sheetWindow_->ClearSelection();
      Refresh();
    }
    return true;
  }
  QVClipboard* clipboard = CurrentClipboard();
  if (graphWorkState_ == 1 || clipboard == nullptr) return true;
  // During text echo the clipboard's text joins the entry being typed and does not overwrite
  // cells.
  if (sheetWindow_->IsTextEchoActive()) {
    QVString text;
    clipboard->GetText(text);
    sheetWindow_->EchoText(text);
    return true;
  }
  if (PasteFrom(*sheetWindow_, clipboard, false)) {
    sheetWindow_->Refresh(false);
    FollowStatistics();
    return true;
  }
  // Text that is not cells goes into the cell editor.
  if (clipboard->HasFormat(kClipText) && editLine_ != nullptr && manager != nullptr) {
    // The field gets the focus first, then the paste message directly, without going through the
    // queue.
    if (QVSpreadString* field = editLine_->Field()) {
      manager->SetFocus(field);
      PegMessage pasted(kMsgPaste, field, this);
      field->HandleMessage(pasted);
    }
  }
  return true;
}
