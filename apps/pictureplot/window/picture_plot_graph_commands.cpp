// The x-y graph window's commands that are not playback, G-Solve, the
// sliders or the Graph Editor: the no-sheet error of the commands that need
// the sheet, New, the system menu's commands, Clear All, Open and Save of
// pictures, Fade I/O, Zoom Box and Pan, Time Setting, Trace and the
// sheet-window button.
#include <cstdint>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/grapheditor/graph_editor_store.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/framework/graphs/graph.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

// Runs the graph window's clicked commands: HandleCommand splits a message into source id and
// signal, and returns true when the command ends here or false when the caller must carry on.
// Commands that need the sheet ask NeedOwner first. Work on the sheet's side is either called on
// owner_ directly, when its outcome is needed at once, or posted with PostCommandTo and done in a
// later message. A full Clear All of an animated plot uses both: it posts a replot and sets
// redrawAfterOwnerPlot_, and OwnerPlotDone then draws the graph.
enum : uint16_t {
  kGcCmdFadeCommit = 777,
  kGcCmdNew = 1039,
  kGcCmdClearAll = 1914,
  kGcCmdFadeValue = 2100,
  kGcCmdPlot = 2655,
  kGcCmdSheetWindow = 2656,
  kGcCmdOpenPicture = 3000,
  kGcCmdSavePicture = 3001,
  kGcCmdFade = 3002,
  kGcCmdZoomBox = 3010,
  kGcCmdPan = 3011,
  kGcCmdTimeSetting = 3018,
  kGcCmdTrace = 3019,
  kGcCmdDispStat = 2302,
  kGcCmdReplot = 2657,
};
// The system menu's commands: the frame runs them; the window drops its tools.
constexpr uint16_t kGcSystemMenuCommands[] = {1904, 1907, 1910, 1911, 1950, 1952, 1953};
constexpr uint8_t kGcSignalFadeMoved = 9;
constexpr uint16_t kGcMsgCloseFadeSlider = 2903;
// The data word of a Clear All that skips the question to the user.
constexpr uint16_t kGcClearWithoutAsking = 8;
constexpr int32_t kGcSaveFailed = 32;
constexpr uint32_t kGcNoSheetText = 2788;
constexpr const char* kGcNoSheetFallback = "The operation cannot be performed because there is no sheet.";
constexpr int32_t kGcClearSheetData = 3;
constexpr int32_t kGcClearEverything = 4;

// The type is built from the command and kSignalClicked, so the target sees an ordinary click on
// that command. With no queue or no target the command is dropped silently.
void PostCommandTo(PegThing* target, uint16_t command, uint16_t data) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr || target == nullptr) return;
  PegMessage message(PegSignalType(command, kSignalClicked), target);
  message.iData = data;
  queue->Push(message);
}

}  // namespace

// More than a test: on false the error box has already been shown, so a caller just returns and
// must not report again.
bool PicturePlotGraphModuleWindow::NeedOwner() {
  if (owner_ != nullptr) return true;
  shell::ShowErrorText(static_cast<int32_t>(kGcNoSheetText), kGcNoSheetFallback);
  return false;
}

// The flag is cleared before the redraw, so one request gives one redraw; a plot of the owner that
// nobody asked to follow changes nothing here.
void PicturePlotGraphModuleWindow::OwnerPlotDone() {
  if (redrawAfterOwnerPlot_ == 0) return;
  redrawAfterOwnerPlot_ = 0;
  RedrawGraph();
}

// False does not mean that nothing was done: the system menu's commands drop the tools and still
// return false. A type below kMsgFirstSignal gives command 0 and falls out at the click test.
bool PicturePlotGraphModuleWindow::HandleCommand(const PegMessage& message, int32_t* result) {
  *result = 0;
  const uint16_t command = message.type >= kMsgFirstSignal ? PegSignalSource(message.type) : 0;
  const uint8_t signal = message.type >= kMsgFirstSignal ? PegSignalOf(message.type) : 0;
  // Tested ahead of the click filter, because this command comes with signal 9 and would be turned
  // away there.
  if (command == kGcCmdFadeValue && signal == kGcSignalFadeMoved) {
    if (!NeedOwner()) {
      // The close is posted, so the slider is not taken away in the middle of handling this
      // signal.
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kGcMsgCloseFadeSlider, this));
      return true;
    }
    FadeValueCommand(message.Word(0));
    return true;
  }
  if (command == 0 || signal != kSignalClicked) return false;
  for (uint16_t id : kGcSystemMenuCommands) {
    if (id != command) continue;
    RemoveCursor();
    // With the fade slider open the mode and the tool state stay as they are; only the cursor
    // goes.
    if (fadeSlider_ == nullptr) {
      ResetToSelectMode(true);
      SetToolState(0);
    }
    return false;
  }
  switch (command) {
    case kGcCmdFadeCommit:
      if (owner_ != nullptr) CommitFadeLevel();
      else NeedOwner();
      // The focus comes to this window before the slider is closed. This also runs without a
      // sheet: the error is shown and the slider still goes.
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
      CloseFadeSlider(false);
      return true;
    case kGcCmdNew:
      if (!NeedOwner()) return true;
      owner_->ClearAll(0);
      CloseFadeSlider(true);
      return true;
    case kGcCmdClearAll:
      if (NeedOwner()) ClearAllCommand(message.iData);
      return true;
    case kGcCmdPlot:
      // Plotting itself is PlotCommand's; without a sheet there is nothing
      // to plot into.
      if (owner_ != nullptr) return false;
      // Called for its error box only; owner_ is known to be null here.
      NeedOwner();
      SetToolState(0);
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kGcCmdSheetWindow:
      SheetWindowCommand();
      return true;
    case kGcCmdOpenPicture:
    case kGcCmdTimeSetting:
      if (!NeedOwner()) return true;
      // The same command id goes on to the sheet window, which gets it after this handler has
      // reset the tool state.
      PostCommandTo(owner_, command, 0);
      SetToolState(0);
      return true;
    // Called directly, not posted, because the window must return the outcome: any nonzero code
    // from SavePicture becomes 32.
    case kGcCmdSavePicture:
      if (!NeedOwner()) return true;
      *result = owner_->SavePicture() != 0 ? kGcSaveFailed : 0;
      SetToolState(0);
      return true;
    case kGcCmdFade:
      if (NeedOwner()) OpenFadeSlider();
      return true;
    case kGcCmdZoomBox:
    case kGcCmdPan:
      RemoveCursor();
      if (geom_ != nullptr) {
        if (command == kGcCmdZoomBox) geom_->SetZoomBoxMode();
        else geom_->SetPanMode();
      }
      SetToolState(0);
      return true;
    case kGcCmdTrace:
      TraceCommand();
      return true;
    default:
      return false;
  }
}

// ClearRequested picks the extent: nonzero gives kind 4 (everything), zero gives kind 3 (sheet
// data). The same kind goes to the question and to ClearSheetData, so the user confirms exactly
// what is cleared.
void PicturePlotGraphModuleWindow::ClearAllCommand(uint16_t dataWord) {
  if (owner_ == nullptr) return;
  const bool full = owner_->ClearRequested() != 0;
  const int32_t kind = full ? kGcClearEverything : kGcClearSheetData;
  if (dataWord != kGcClearWithoutAsking && !owner_->ConfirmClear(kind)) {
    // A refusal also drops the request, so the next Clear All is of kind 3 unless a full one is
    // requested again.
    owner_->SetClearRequested(0);
    RedrawGraph();
    if (toolState_ == 2) SetToolState(0);
    return;
  }
  {
    DrawBracket bracket(this);
    objects_.Clear();
    ClearSheetData(kind);
    // The graph reads the emptied cells.
    if (PPCalcGraph* graph = PPGraph()) {
      // The order matters: the data reads the emptied cells, then recalculates, and only then does
      // the graph update from it.
      graph->Chart().GetData()->Refresh();
      graph->Chart().GetData()->Recalculate();
      graph->UpdateWithMode(true, AxesKind());
    }
    RemoveCursor();
    if (full) {
      // Read before ResetPicturePlotState, since the answer is needed after the owner's state has
      // been reset.
      const bool wasAnimated = owner_->Animated() != 0;
      if (backgroundBitmap_ != nullptr) {
        SetBackgroundBitmap(nullptr);
        McsDeleteItem("system", "PICT_FLD");
        McsDeleteItem("system", "PICT_FIL");
      }
      owner_->FreePictureBuffers();
      owner_->ResetPicturePlotState();
      owner_->SetFrameCount(0);
      owner_->SetRowCount(kPicturePlotDefaultRows);
      SetPlotColour(kPicturePlotDefaultColour);
      owner_->FillTimeColumn();
      owner_->SetPlotColour(kPicturePlotDefaultColour);
      // Copied only after the owner's reset, so that this window takes the reset view. A tall
      // window then centres its y range, and the geometry window gets the adjusted copy.
      viewWindow_ = owner_->ViewWindow();
      tall_ = IsTallPicturePlotWindow(outer.Height()) ? 1 : 0;
      if (tall_ != 0) CentreYRange(viewWindow_, false, false);
      if (geom_ != nullptr) {
        geom_->axesSetting = owner_->GeometryDisplaySetting();
        geom_->ApplyAxesSetting();
        // Clears one bit and keeps the rest: flags 0x0007 become 0x0003.
        if (Graph* graph = geom_->GetGraph()) graph->flags = static_cast<uint16_t>(graph->flags & ~0x0004);
        geom_->SetWorldRect(OBCDRect(viewWindow_.xmin, viewWindow_.ymin, viewWindow_.xmax, viewWindow_.ymax));
      }
      owner_->SetClearRequested(0);
      // "py1" to "py5" (the store counts from 0).
      for (int32_t index = 0; index < 5; ++index) DeleteStoredFunction(index);
      // Only the first mark is cleared; the second is passed back unchanged.
      if (QVSpreadSheetDocument* sheet = owner_->Sheet()) sheet->SetModifiedMarks(false, sheet->Modified2());
      if (wasAnimated) {
        // The sheet's side plots again; the graph is drawn when it is done
        // (the screen's drawing stays balanced within each message).
        PostCommandTo(owner_, kGcCmdReplot, 0);
        redrawAfterOwnerPlot_ = 1;
      }
    } else {
      SetPlotColour(kPicturePlotDefaultColour);
    }
    RedrawGraph();
  }
  // Playback starts from the beginning after either kind of clear.
  plotIndex_ = 0;
  furthestRow_ = 0;
  // An undo record that points at this window would refer to curves just cleared; another window's
  // record is left alone. The cast makes both sides the same base pointer for the comparison.
  if (QVMainFrame* frame = Frame(); frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this))
    frame->SetUndoRecord(nullptr);
  if (toolState_ == 2) SetToolState(0);
}

void PicturePlotGraphModuleWindow::SheetWindowCommand() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  if (owner_ != nullptr) {
    // Both tests are made before EnterSplit, which may change the rectangles they compare. The
    // windows are swapped only when the active one filled the whole module area and this one lies
    // in the second place.
    const bool activeInModuleArea =
        frame->ActiveWindow() != nullptr && frame->ActiveWindow()->outer == frame->GetModuleArea();
    const bool thisInSecond = outer == frame->GetSecondWindowRect();
    {
      DrawBracket bracket(frame);
      // Both windows shown; the graph alone over the module area gives the
      // sheet its place.
      frame->EnterSplit();
      if (activeInModuleArea && thisInSecond) frame->SwapWindows();
      frame->ActivateWindow(owner_, true);
      frame->Invalidate();
      frame->Draw();
    }
    SetMenuItemChecked(kGcCmdDispStat, dispStat_ != 0);
    SetToolState(0);
    return;
  }
  // The floating slider window goes before this window is replaced in the frame.
  if (analysis_ != nullptr) analysis_->CloseSliderWindow(false);
  // The sheet made again from the document the window was opened from.
  auto* sheet = new PicturePlotModuleWindow(frame->GetSplitRect(this), frame,
                                            sheetFolderName_.empty() ? nullptr : sheetFolderName_.c_str(),
                                            sheetItemName_.empty() ? nullptr : sheetItemName_.c_str(), false);
  // The two windows are linked both ways before the frame places and activates the sheet, so that
  // code run by those calls finds its partner.
  owner_ = sheet;
  sheet->SetXYGraphWindow(this);
  frame->ReplaceWindow(this, sheet, false);
  frame->ActivateWindow(sheet, true);
  sheet->Refresh();
  frame->Invalidate();
  frame->Draw();
  SetMenuItemChecked(kGcCmdDispStat, dispStat_ != 0);
  SetToolState(0);
  // Posted last, so the new sheet plots in a later message, when it is already in place and drawn.
  PostCommandTo(sheet, kGcCmdReplot, 0);
}
