// The x-y graph window by the work state of its sheet: the toolbar and the
// menu commands of each state, playback of an animated picture (by hand or
// automatically, three passes at 900 ms a frame), plot editing frame by
// frame, and the way back to plotting.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/pictureplot/window/picture_plot_menu_states.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "platform/break_poll.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "storage/memory/main_memory.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/messages.h"

namespace {

// The id is both the button's own id and the command it stands for; the label is the text its
// picture is made from.
struct PPTool {
  uint16_t id;
  const char* label;
};

constexpr PPTool kViewTools[] = {{3009, "SEL"}, {1905, "VWIN"}, {3010, "ZBOX"},
                                 {3011, "PAN"}, {3012, "ZIN"},  {3013, "ZOUT"}};
constexpr PPTool kRegressionTools[] = {{2281, "LIN"}, {2303, "MED"}, {2282, "QUAD"}, {2283, "CUBC"},
                                       {2284, "QRT"}, {2286, "EXP"}, {2288, "LOG"},  {2304, "ABEX"},
                                       {2287, "PWR"}, {2305, "SIN"}, {2306, "LGST"}};
// These buttons are made one at a time by BuildToolbar, so the choice and order on the toolbar
// come from the calls there, not from this list.
constexpr PPTool kPlotTool = {2655, "PLOT"}, kSheetTool = {2656, "SHT"}, kEditorTool = {3015, "GED"},
                 kTraceTool = {3019, "TRC"}, kAxesTool = {3014, "AXES"}, kTYTool = {3016, "T-Y"},
                 kTXTool = {3017, "T-X"}, kPreviousTool = {3020, "PREV"}, kStopTool = {3021, "STOP"},
                 kNextTool = {3022, "NEXT"};

// The id of the Stop button. NextFrame posts it as a click, so running out of frames takes the
// same path as the user pressing Stop.
constexpr uint16_t kCmdStop = 3021;
// SetTimer in AdvancePlayback and KillTimer in LeaveWorkState must name the same timer, or a
// pending frame would outlive playback.
constexpr uint16_t kPlaybackTimer = 1;
// 17 ticks of the 55 ms timer: the 900 ms a frame stays.
constexpr uint32_t kPlaybackTicks = 17;
constexpr int32_t kPlaybackPasses = 3;
constexpr uint32_t kStatusTitle = 907;
constexpr uint32_t kPlottingFinished = 2785;
constexpr uint32_t kNoMorePlots = 2789;
constexpr const char* kNoMorePlotsText =
    "No more plots are possible because the maximum number of plots has been reached.";
constexpr uint32_t kNoSheetText = 2790;
constexpr uint16_t kCmdOwnerDispStat = 1300;
constexpr int32_t kReasonPictureUnreadable = 8;

// The static array belongs to the template instance, which depends on the length N alone. The view
// table has 6 entries and the regression table 11, so each gets its own array; a further table
// must have a length of its own, or it would be given the items of the one filled first.
template <size_t N>
const QVDropDownItem* ToolItems(const PPTool (&entries)[N]) {
  static QVDropDownItem items[N + 1];
  // Filled on the first call and kept, since the drop-down buttons are rebuilt on each change of
  // work state. The entry after the last has a null bitmap and id 0 and ends the list.
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) items[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    items[N] = {nullptr, 0};
  }
  return items;
}

PegBitmapButton* NewToolButton(const PPTool& tool) {
  PegRect rect = PegRect::Make(0, 0, 28, 14);
  return new PegBitmapButton(rect, ToolbarLabelPicture(tool.label), tool.id, 0x8000, 12, true);
}

}  // namespace

// Puts together the buttons for the owner's present work state, so the state, and manualPlay_ for
// playback, must be set before the call. The old buttons must have gone through RemoveToolbar
// first: toolbarButtons_ is overwritten here, and buttons still listed in it would stay on the
// toolbar with nothing left to delete them.
void PicturePlotGraphModuleWindow::BuildToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr) return;
  if (MenuBar() != nullptr) UpdateMenuStates();
  const int32_t state = OwnerWorkState();
  std::vector<PegThing*> made;
  PegRect rect = PegRect::Make(0, 0, 28, 14);
  const auto view = [&] {
    rect = PegRect::Make(0, 0, 28, 14);
    viewButton_ = new QVDropDownButton(rect, ToolItems(kViewTools), 2, 1, 1, 0x8000);
    made.push_back(viewButton_);
  };
  // A slot of 0 or more also keeps the button in buttons_ for later access; -1 leaves it reachable
  // through toolbarButtons_ alone. Slots are fixed per tool, so Plot is 0 and Axes 4 in whichever
  // state they appear, and the slots of absent tools stay null.
  const auto button = [&](const PPTool& tool, int slot) {
    PegBitmapButton* b = NewToolButton(tool);
    if (slot >= 0) buttons_[slot] = b;
    made.push_back(b);
  };
  if (state == 0) {
    view();
    button(kPlotTool, 0);
    button(kSheetTool, 1);
    button(kEditorTool, 2);
    rect = PegRect::Make(0, 0, 28, 14);
    regressionButton_ = new QVDropDownButton(rect, ToolItems(kRegressionTools), 2, 1, 1, 0x8000);
    made.push_back(regressionButton_);
    button(kTraceTool, 3);
    button(kAxesTool, 4);
    button(kTYTool, 5);
    button(kTXTool, 6);
  } else if (state == 1) {
    // Automatic playback gets no buttons at all; only playback by hand needs Previous, Stop and
    // Next.
    if (manualPlay_ != 0) {
      button(kPreviousTool, -1);
      button(kStopTool, -1);
      button(kNextTool, -1);
    }
  } else {
    view();
    button(kPlotTool, 0);
    button(kAxesTool, 4);
    button(kPreviousTool, -1);
    button(kNextTool, -1);
  }
  for (PegThing* b : made) {
    if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(b, false);
    else toolbar->AddChild(b, false);
  }
  toolbarButtons_ = made;
  if (auto* tabs = dynamic_cast<QVTabbedWindow*>(toolbar)) {
    tabs->ShowFirstPanel();
    // The tab button is off during playback only, and each rebuild for another state turns it on
    // again.
    if (state == 1) tabs->DisableTabButton();
    else tabs->EnableTabButton();
  }
  toolbar->Invalidate();
}

// Detaches each button from its parent before deleting it, so that the toolbar never holds a freed
// child. Calling it with no buttons made does no harm.
void PicturePlotGraphModuleWindow::RemoveToolbar() {
  for (PegThing* b : toolbarButtons_) {
    if (b->parent != nullptr) b->parent->RemoveChild(b, false);
    delete b;
  }
  toolbarButtons_.clear();
  // These point at buttons just deleted. BuildToolbar sets only the ones its state uses, so
  // without the reset the others would dangle.
  viewButton_ = regressionButton_ = nullptr;
  for (PegBitmapButton*& b : buttons_) b = nullptr;
  if (PegThing* toolbar = Toolbar()) toolbar->Invalidate();
}

// Lists the commands in toolbar order; a drop-down counts as one entry, with the id of its current
// choice.
std::vector<uint16_t> PicturePlotGraphModuleWindow::ToolbarCommands() const {
  std::vector<uint16_t> ids;
  for (PegThing* b : toolbarButtons_) {
    if (auto* drop = dynamic_cast<QVDropDownButton*>(b)) ids.push_back(drop->CurrentId());
    else ids.push_back(b->id);
  }
  return ids;
}

// Takes each command's setting from the table column for the work state; states other than 0 and 1
// share the last column. The result also depends on toolState_, so callers that change the tool
// state and need the menu to match must do so first.
void PicturePlotGraphModuleWindow::UpdateMenuStates() {
  if (owner_ == nullptr) return;
  const int32_t state = owner_->GraphWorkState();
  for (int32_t i = 0; i < kPicturePlotMenuStateCount; ++i) {
    const PicturePlotMenuState& row = kPicturePlotMenuStates[i];
    bool on = (state == 0 ? row.state0 : state == 1 ? row.state1 : row.state23) != 0;
    if (state == 0) {
      // In state 0 the picture decides these three, whatever the table says: they are on only for
      // an animated one.
      if (row.command == 3003 || row.command == 3004 || row.command == 3008) on = owner_->Animated() != 0;
      // Tool state 1 is the one PlotCommand sets; these commands are off while it lasts.
      if (toolState_ == 1 && (row.command == 1027 || row.command == 1028 || row.command == 1029 ||
                              (row.command >= 3060 && row.command <= 3063)))
        on = false;
    }
    SetMenuItemEnabled(row.command, on);
  }
}

// Plots sheet rows first to last, counted from 1 and both included, with x from column 1 and y
// from column 2. LoadFrame passes the same row twice to show one point: frame counter 4 gives
// PlotRows(5, 5). Without a work copy the range stays on the document it was already bound to.
void PicturePlotGraphModuleWindow::PlotRows(int32_t first, int32_t last) {
  if (!settings_) return;
  CalcGraphSettings* record = settings_.Get();
  record->chartType = 4;
  const SheetRange rows{static_cast<int16_t>(first), 1, static_cast<int16_t>(last), 2, 0, 0};
  record->definition.dataRange = rows;
  // The cells are read through the range bound to the sheet's work copy.
  QVDocument* sheet = owner_ != nullptr && owner_->WorkDocument() != nullptr
                          ? static_cast<QVDocument*>(owner_->WorkDocument())
                          : record->definition.source.Document();
  record->definition.source.Init(sheet, rows);
  RebuildPlot(settings_, true, false);
}

// Starts playback at frame 0. The order matters: the old buttons go first, then manualPlay_ and
// the work state are set, because BuildToolbar reads both.
void PicturePlotGraphModuleWindow::Play(bool automatic) {
  if (owner_ == nullptr) return;
  if (!automatic) ResetToSelectMode(true);
  // An undo record of this window is withdrawn so that no earlier change can be undone in the
  // middle of playback.
  if (QVMainFrame* frame = Frame(); frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this))
    frame->SetUndoRecord(nullptr);
  RemoveToolbar();
  manualPlay_ = automatic ? 0 : 1;
  owner_->SetGraphWorkState(1);
  frameCounter_ = 0;
  loopCounter_ = 0;
  BuildToolbar();
  // Posted rather than called, so the frame is read after this command has returned. PreviousFrame
  // and NextFrame post the same message for any frame; frameCounter_ says which.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
}

// Enters state 3, in which frameCounter_ picks both the frame shown and the row a new point goes
// to. AdvancePlayback does nothing in this state, so no timer moves the frames on.
void PicturePlotGraphModuleWindow::EditPlot() {
  if (owner_ == nullptr) return;
  objects_.Clear();
  if (QVMainFrame* frame = Frame(); frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this))
    frame->SetUndoRecord(nullptr);
  RemoveToolbar();
  owner_->SetGraphWorkState(3);
  frameCounter_ = 0;
  BuildToolbar();
  if (geom_ != nullptr) geom_->SetMode(new PicturePlotGraphSelectMode(geom_, this));
  SetToolState(0);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
}

// On frame 0 nothing is posted, so the frame on screen stays and is not read again.
void PicturePlotGraphModuleWindow::PreviousFrame() {
  if (frameCounter_ - 1 >= 0) {
    --frameCounter_;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
  } else {
    frameCounter_ = 0;
  }
}

// Moves on while a frame is left: with 10 frames, counter 8 becomes 9, and the next call ends the
// run by posting Stop.
void PicturePlotGraphModuleWindow::NextFrame() {
  if (owner_ == nullptr) return;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (frameCounter_ + 1 < owner_->FrameCount()) {
    ++frameCounter_;
    if (queue != nullptr) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
    return;
  }
  if (owner_->GraphWorkState() == 3) {
    shell::ShowMessageBox(shell::MessageTextOr(kStatusTitle, "Status"),
                          shell::MessageTextOr(kPlottingFinished, "Plotting is finished"), shell::kBoxStyleError);
    // Steps the count back by one but not below zero: 10 plotted rows become 9, and 0 stays 0.
    const int32_t plotted = static_cast<int32_t>(owner_->PlottedRows()) - 1;
    plotIndex_ = plotted > 0 ? plotted : 0;
    owner_->SetPlottedRows(static_cast<uint32_t>(plotIndex_));
  }
  if (queue != nullptr) queue->Push(PegMessage(PegSignalType(kCmdStop, kSignalClicked), this, this));
}

// Returns from playback or plot editing to state 0. The timer is stopped first, so that no further
// frame is due once the state has changed.
void PicturePlotGraphModuleWindow::LeaveWorkState() {
  if (owner_ == nullptr) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kPlaybackTimer);
  playbackWaiting_ = 0;
  RemoveToolbar();
  owner_->SetGraphWorkState(0);
  BuildToolbar();
  if (geom_ != nullptr) geom_->SetMode(new PicturePlotGraphSelectMode(geom_, this));
  SetToolState(0);
  // Run again after the tool state is back to 0, since BuildToolbar updated the menu before that.
  UpdateMenuStates();
  // LoadFrame had cut the plot down to the row of one frame; this brings all rows back.
  PlotRows(1, owner_->RowCount());
  frameCounter_ = 0;
  if (owner_->Animated() != 0) {
    // Rows count from 1 and frames from 0, so the last filled row is also the index of the next
    // row's frame. With 10 rows, 3 filled gives index 3, the frame for row 4; 10 filled is held at
    // 9.
    int32_t index = owner_->LastFilledRow();
    if (index >= owner_->RowCount()) index = owner_->RowCount() - 1;
    plotIndex_ = index > 0 ? index : 0;
    // Must come before LoadPicture, which in state 0 picks the frame from the plotted rows.
    owner_->SetPlottedRows(static_cast<uint32_t>(plotIndex_));
    LoadPicture(owner_->FadeLevel(), false);
  }
  RedrawGraph();
}

// Called by LoadFrame once a frame is drawn. The counter moves on at once, so during the wait it
// already names the next frame, not the one on screen.
void PicturePlotGraphModuleWindow::AdvancePlayback() {
  if (owner_ == nullptr || owner_->GraphWorkState() != 1 || manualPlay_ != 0) return;
  ++frameCounter_;
  playbackWaiting_ = 1;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kPlaybackTimer, kPlaybackTicks, 0);
}

void PicturePlotGraphModuleWindow::PlotCommand() {
  if (owner_ == nullptr) {
    shell::ShowErrorText(kNoSheetText, "No sheet");
    SetToolState(0);
    return;
  }
  if (analysis_ != nullptr) analysis_->CloseSliderWindow(true);
  plotIndex_ = static_cast<int32_t>(owner_->PlottedRows());
  // Plot editing is exempt from the limit because it writes to the row of the frame shown instead
  // of adding one. Otherwise, with 10 rows, 9 plotted rows still let plotting start and 10 do not.
  if (owner_->GraphWorkState() != 3 && plotIndex_ >= owner_->RowCount()) {
    shell::ShowErrorText(kNoMorePlots, kNoMorePlotsText);
    SetToolState(0);
    return;
  }
  RemoveCursor();
  ClearSelection();
  DrawBracket bracket(this);
  // The curves go for good: plotting starts a new set of points.
  ClearCurves();
  if (geom_ != nullptr) geom_->SetMode(new PicturePlotGraphPlotMode(geom_, this));
  // The Plot button latched, the view drop-down's Select not.
  SetToolState(1);
}

// The tool state is cleared before the rebuild, since the menu update in BuildToolbar depends on
// it, and set once more afterwards for the newly made buttons.
void PicturePlotGraphModuleWindow::EndPlotting() {
  ResetToSelectMode(true);
  SetToolState(0);
  RemoveToolbar();
  if (owner_ != nullptr) owner_->SetGraphWorkState(0);
  BuildToolbar();
  ResetToSelectMode(false);
  SetToolState(0);
}

// Turns a pen position into a point and writes it to the sheet. In state 0 the point goes below
// the last filled row; in the other states it goes to the row of the frame shown, replacing what
// is there.
void PicturePlotGraphModuleWindow::PlotPointAt(const QVPoint& screen) {
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  if (world == nullptr || owner_ == nullptr) return;
  // The position is relative to the drawing area's client rectangle, so its corner is added first:
  // x 20 with a left edge of 5 converts as 25.
  const OBCDPoint at = world->ScreenToWorld(QVPoint(static_cast<int16_t>(screen.x + geom_->client.left),
                                                    static_cast<int16_t>(screen.y + geom_->client.top)));
  const int32_t state = owner_->GraphWorkState();
  int32_t row = 0;
  if (state == 0) {
    plotIndex_ = owner_->LastFilledRow();
    if (plotIndex_ >= owner_->RowCount()) {
      shell::ShowErrorText(kNoMorePlots, kNoMorePlotsText);
      EndPlotting();
      return;
    }
    row = plotIndex_ + 1;
  } else {
    row = frameCounter_ + 1;
  }
  QVSpreadSheetDocument* sheet = owner_->Sheet();
  if (sheet == nullptr) return;
  char x[kObcdTextSize] = {}, y[kObcdTextSize] = {};
  ObcdFormatRounded(at.x, x, 4);
  ObcdFormatRounded(at.y, y, 4);
  // The sheet, and the work copy the graph reads, take the point.
  QVSpreadSheetDocument* work = owner_->WorkDocument();
  // When the work copy is the sheet itself, the second entry is null and skipped, so the point is
  // not written and recalculated twice.
  for (QVSpreadSheetDocument* doc : {sheet, work != sheet ? work : nullptr}) {
    if (doc == nullptr) continue;
    doc->SetTextAt(x, row, 1, 2);
    doc->SetTextAt(y, row, 2, 2);
    RecalculateSheet(doc);
  }
  owner_->SetPlottedRows(static_cast<uint32_t>(row));
  if (Frame() != nullptr) owner_->SetMenuItemChecked(kCmdOwnerDispStat, owner_->DispStat() != 0);
  owner_->Refresh();
  Refresh();
  // Filling the last row ends plotting here, before the picture is advanced to a frame that has no
  // row.
  if (row >= owner_->RowCount()) {
    shell::ShowMessageBox(shell::MessageTextOr(kStatusTitle, "Status"),
                          shell::MessageTextOr(kPlottingFinished, "Plotting is finished"), shell::kBoxStyleError);
    EndPlotting();
    return;
  }
  // The count set above selects the frame: after row 4 it is index 4, the frame for row 5. A break
  // skips only this reading of the picture; the point is already in the cells.
  if (state == 0 && owner_->Animated() != 0 && platform::PollCalculationBreak() == 0) {
    plotIndex_ = row;
    LoadPicture(owner_->FadeLevel(), false);
  }
  RedrawGraph();
}

