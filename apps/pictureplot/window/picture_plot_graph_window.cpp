// PicturePlotGraphModuleWindow: construction and teardown, the toolbar,
// menus and status bar, layout by height, the refresh from the sheet, the
// graph built from the chart settings, drawing and status texts, the undo
// record and the messages it handles itself.
#include "apps/pictureplot/window/picture_plot_graph_window.h"

#include <memory>

#include "apps/pictureplot/generated/picture_plot_graph_menus.h"
#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/modes/picture_plot_trace.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_status_bar.h"
#include "framework/clipboard/clipboard_capture.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "platform/host_display.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/item_services.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace {

// A message that HandleMessage answers with MakeCurrent, so the activation can also be asked for
// through the queue.
constexpr uint16_t kMsgMakeCurrent = 3885;
constexpr uint16_t kCmdDispStat = 2302;
constexpr uint16_t kCmdSelect = 3009;
constexpr uint16_t kCmdZoomIn = 3012;
constexpr uint16_t kCmdZoomOut = 3013;
constexpr uint16_t kCmdToggleAxes = 3014;
// The graph flag that axes settings 3 and 4 set.
constexpr uint16_t kGraphAxesFrameFlag = 0x0004;
constexpr int32_t kPPAxesColourSetting = 5;
// These two signals carry a state of their own, while a plain click flips the flag; see the end of
// HandleMessage.
constexpr uint8_t kSignalTicked = 9;
constexpr uint8_t kSignalUnticked = 10;

// The regression commands and their models.
struct PPRegressionCommand {
  uint16_t command;
  int32_t model;
};
// The ids do not run in step with the models: 2287 gives 8 but 2288 gives 7, and no entry gives 5.
// A model therefore has to be looked up here and cannot be computed from its command.
constexpr PPRegressionCommand kRegressionCommands[] = {
    {2281, 1}, {2282, 2}, {2283, 3}, {2284, 4}, {2286, 6}, {2288, 7},
    {2287, 8}, {2303, 9}, {2304, 10}, {2305, 11}, {2306, 12}};

// A null sheet, a cell the sheet has no data for and a cell of kind kCellEmpty all count as no
// content, so callers need no null test of their own.
bool CellHasContent(QVSpreadSheetDocument* sheet, int32_t row, int16_t column) {
  const SheetDataCell* cell = sheet != nullptr ? sheet->DataCellAt(row, column) : nullptr;
  return cell != nullptr && cell->ContentKind() != kCellEmpty;
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------

PicturePlotGraphModuleWindow::PicturePlotGraphModuleWindow(QVMainFrame* frame, QVModuleWindow* owner,
                                                           bool noFirstFrame, const PegRect& rect,
                                                           QVDocument* document)
    : QVModuleWindow(rect, nullptr, document, frame) {
  type_code = kPicturePlotGraphWindowKind;
  RegisterPicturePlotGraphDump();
  PegRect area = client;
  area = area.ShrinkByOne();
  geom_ = new PicturePlotGeomWindow(area);
  AddChild(geom_, false);
  geom_->SetMode(new PicturePlotGraphWaitForDropMode(geom_, this));
  analysis_ = std::make_unique<PicturePlotGraphAnalysis>(*this);
  // The static_cast below rests on this type_code test. An owner of another kind leaves owner_
  // null, and the window then starts from the preset view instead of the sheet's.
  if (owner != nullptr && owner->type_code == kPicturePlotWindowKind) {
    owner_ = static_cast<PicturePlotModuleWindow*>(owner);
    dispStat_ = owner_->DispStat();
    owner_->SetGraphWorkState(0);
    sheetItemName_ = owner_->DocumentItemName();
    sheetFolderName_ = owner_->DocumentFolderName();
    owner_->FillTimeColumn();
    owner_->SetFadeLevel(ReadFadeLevelSetting());
    viewWindow_ = owner_->ViewWindow();
  } else {
    dispStat_ = 1;
    LoadViewWindowPreset(viewWindow_, kPresetInitial);
    LoadTThetaPreset(viewWindow_);
    CentreYRange(viewWindow_, true, false);
  }
  // Kept as exactly 0 or 1, because Resize compares it with the new value to see whether the
  // layout has changed.
  tall_ = IsTallPicturePlotWindow(outer.Height()) ? 1 : 0;
  LayoutPlotArea(tall_ != 0);
  if (owner_ != nullptr) {
    plotIndex_ = static_cast<int32_t>(owner_->PlottedRows());
    if (owner_->PicturePresent() != 0) {
      shell::BusyBegin();
      // -1 means that no frame has been shown yet. The first-frame branch of HandleMessage turns
      // it into 0 and skips SyncViewWindow that one time.
      frameCounter_ = -1;
      if (!noFirstFrame) {
        // Posted and not called, so the picture is loaded when the queue is served, after the
        // constructor has returned.
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
        ++firstFramePosts_;
      }
    }
  }
}

// The order matters here: the analysis and the trace window go first, the view is saved while the
// drawing area still has its graph, and the graph goes last in the body, before the members and
// the base class are destroyed.
PicturePlotGraphModuleWindow::~PicturePlotGraphModuleWindow() {
  // The G-Solve cursor is a child of the geometry window; the slider
  // window and its timer go with the analysis.
  analysis_.reset();
  DropTraceWindow();
  // During Trace the drawing area holds the trace graph, and the window's own graph hangs on
  // keptGraph_ alone, so it is deleted here. Otherwise the drawing area holds the window's graph
  // and there is nothing extra to free.
  if (temporaryGraph_ != 0) delete keptGraph_;
  keptGraph_ = nullptr;
  SyncViewWindow();
  if (owner_ != nullptr) {
    // The owner keeps the short form of the view. A tall window converts its y range back before
    // handing it over; the second argument is true for the short form, as in Resize, where it is
    // tall == 0.
    if (tall_ != 0) CentreYRange(viewWindow_, true, true);
    owner_->ViewWindow() = viewWindow_;
    // Cleared only if the owner still names this window, so another graph window registered in the
    // meantime stays registered.
    if (owner_->XYGraphWindow() == this) owner_->SetXYGraphWindow(nullptr);
    owner_->SetTXTYWindow(nullptr);
  }
  delete undoGraph_;
  undoGraph_ = nullptr;
  // Custom colours are saved in the base data when the chart's data have one, else in the data
  // themselves. This has to come before SetGraph(nullptr) below, since the chart is reached
  // through the drawing area.
  if (CalcGraph* chart = geom_ != nullptr ? dynamic_cast<CalcGraph*>(geom_->GetGraph()) : nullptr) {
    CalcGraphDataRef base;
    chart->GetData()->GetBaseData(base);
    CalcGraphData* data = base ? base.Get() : chart->GetData();
    data->SaveCustomColours(static_cast<uint32_t>(chart->GetChartTypeOf()));
  }
  // RebuildPlot may have pointed sourceData at the chart's own data. The settings record is shared
  // by reference and can outlive this window, so the pointer is cleared before the graph goes.
  if (settings_) settings_->definition.sourceData = nullptr;
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && backgroundBitmap_ != nullptr)
    screen->DestroyBitmap(backgroundBitmap_);
  backgroundBitmap_ = nullptr;
  if (cursorOverlay_ != nullptr) Destroy(cursorOverlay_);
  cursorOverlay_ = nullptr;
  // The graph refers to the object list, which goes before the children.
  if (geom_ != nullptr) geom_->SetGraph(nullptr);
}

void ForgetPicturePlotGraphOwner(QVModuleWindow* graphWindow) {
  if (auto* window = dynamic_cast<PicturePlotGraphModuleWindow*>(graphWindow)) window->ForgetOwner();
}

// Looks at the graph on the screen now. During Trace that is not the window's kept graph, and
// asking here does not end the trace; CurrentGraph does.
PPCalcGraph* PicturePlotGraphModuleWindow::PPGraph() const {
  return geom_ != nullptr ? AsPPCalcGraph(geom_->GetGraph()) : nullptr;
}

uint32_t PicturePlotGraphModuleWindow::AxesSetting() const { return geom_ != nullptr ? geom_->axesSetting : 0; }

// Without an owner the state is 0, so the window then behaves as in the ordinary tool state.
int32_t PicturePlotGraphModuleWindow::OwnerWorkState() const {
  return owner_ != nullptr ? owner_->GraphWorkState() : 0;
}

int32_t PicturePlotGraphModuleWindow::AxesKind() const { return owner_ != nullptr ? owner_->AxesKind() : 0; }

// ---- bars -----------------------------------------------------------------------------------------

PegStatusBar* PicturePlotGraphModuleWindow::CreateStatusBar() {
  auto* bar = new PicturePlotStatusBar;
  bar->Invalidate();
  return bar;
}

const PegMenuDescription* PicturePlotGraphModuleWindow::GetMenuDescription() {
  return kPicturePlotGraphMenusDescription;
}

void PicturePlotGraphModuleWindow::FillToolbar() {
  // A filled button list means the toolbar is already built. DetachFromFrame empties the list,
  // which is what lets the toolbar be built again later.
  if (Toolbar() == nullptr || !toolbarButtons_.empty()) return;
  BuildToolbar();
}

void PicturePlotGraphModuleWindow::DetachFromFrame() {
  toolbarButtons_.clear();
  viewButton_ = regressionButton_ = nullptr;
  for (PegBitmapButton*& b : buttons_) b = nullptr;
  fadeSlider_ = nullptr;
  savedToolbarValue_ = 0;
  QVModuleWindow::DetachFromFrame();
}

// ---- layout and refresh ---------------------------------------------------------------------------

void PicturePlotGraphModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (geom_ != nullptr) {
    PegRect area = client;
    area = area.ShrinkByOne();
    geom_->Resize(area);
  }
  // The y range is converted only when the window crosses between tall and short. Going from tall_
  // 1 to tall 0 passes true and gives the short form; a resize within one layout leaves the record
  // alone, as a repeated conversion would distort it.
  const uint8_t tall = IsTallPicturePlotWindow(outer.Height()) ? 1 : 0;
  LayoutPlotArea(tall != 0);
  if (tall != tall_) {
    tall_ = tall;
    CentreYRange(viewWindow_, tall == 0, true);
  }
  FollowCursorAtResize();
  ReloadPictureForSize();
  if (geom_ == nullptr) return;
  geom_->SetWorldRect(OBCDRect(viewWindow_.xmin, viewWindow_.ymin, viewWindow_.xmax, viewWindow_.ymax));
  // A trace goes on over the drawing area where it is now.
  KeepPicturePlotTraceOver(traceWindow_, *geom_);
}

// Brings the graph in line with the sheet: the data are read again, the plot position may follow
// the sheet's cursor, the row count and the colour go to the owner, and the graph is updated and
// drawn. Without an owner there is nothing to read and the call does nothing.
void PicturePlotGraphModuleWindow::Refresh() {
  if (owner_ == nullptr) return;
  // The chart data read the owner's copy of the sheet: it takes what the
  // sheet holds now.
  owner_->UpdateWorkDocument();
  CalcGraph* chart = geom_ != nullptr ? dynamic_cast<CalcGraph*>(geom_->GetGraph()) : nullptr;
  if (chart != nullptr) {
    chart->GetData()->Refresh();
    chart->GetData()->Recalculate();
  }
  // In work state 3 the frame is remembered on each refresh that is not an undo. When an undo is
  // requested, the code further down puts frameCounter_ back to this frame.
  if (owner_->GraphWorkState() == 3 && owner_->UndoRequested() == 0) savedFrame_ = frameCounter_;
  QVMainFrame* frame = Frame();
  // The plot position follows the cursor only while the sheet is the active window; a refresh made
  // from the graph's side must not move it.
  if (frame != nullptr && frame->ActiveWindow() == owner_ && owner_->Grid() != nullptr) {
    const CellAddress cursor = owner_->Grid()->GetCurrentCell();
    QVSpreadSheetDocument* sheet = owner_->Sheet();
    const bool animatedPicture = owner_->Animated() != 0 && backgroundBitmap_ != nullptr;
    // An empty cell under the cursor takes an animated picture back to frame 0 with no rows
    // plotted. With plotIndex_ already 0 no message is posted, so the frame is not loaded again.
    if (!CellHasContent(sheet, cursor.row, cursor.column)) {
      if (plotIndex_ != 0 && animatedPicture) {
        plotIndex_ = frameCounter_ = 0;
        owner_->SetPlottedRows(0);
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
      }
    } else if (CellHasContent(sheet, cursor.row, static_cast<int16_t>(cursor.column == 1 ? 2 : 1))) {
      // This amounts to the larger of furthestRow_ and row - 1, so the value does not fall here.
      // From 4, a cursor in row 7 gives 6, and a cursor moved back to row 3 leaves 6. It is
      // reached only when both cells of the pair, columns 1 and 2, have content.
      if (cursor.row > furthestRow_) furthestRow_ = cursor.row - 1;
      plotIndex_ = frameCounter_ = furthestRow_;
      owner_->SetPlottedRows(static_cast<uint32_t>(furthestRow_));
      if (animatedPicture)
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
    }
  }
  // In work state 0 the count comes from the sheet itself and replaces whatever the cursor
  // handling above has set.
  if (owner_->GraphWorkState() == 0) {
    const uint32_t rows = owner_->CountPlottedRows();
    if (rows != owner_->PlottedRows()) owner_->SetPlottedRows(rows);
  }
  if (owner_->GraphWorkState() == 0 || (owner_->GraphWorkState() == 3 && owner_->UndoRequested() != 0)) {
    if (owner_->GraphWorkState() == 3 && frameCounter_ != savedFrame_) frameCounter_ = savedFrame_;
    if (chart != nullptr)
      if (auto* sheetData = dynamic_cast<CachedSpreadGraphData*>(chart->GetData()))
        owner_->SetPlotColour(sheetData->GetColour(0, 0));
    // The request is used up here, so the next refresh in work state 3 records its frame again.
    owner_->SetUndoRequested(0);
  }
  if (PPCalcGraph* graph = PPGraph()) graph->UpdateWithMode(true, owner_->AxesKind());
  if (parent != nullptr) {
    SetStatusText("");
    RedrawGraph();
  } else if (geom_ != nullptr) {
    geom_->Invalidate();
  }
}

// ---- the graph -----------------------------------------------------------------------------------

Graph* PicturePlotGraphModuleWindow::CreateGraph(CalcGraphData* data) {
  CalcGraphDataRef held(data);
  // With more than one series, x first is set before Refresh, so that the data are read in that
  // arrangement. A single series is plotted as one column.
  if (data->GetSeriesCount() > 1) {
    data->SetXFirst(true);
    data->Refresh();
    return new PPScatterCalcGraph(data, &objects_);
  }
  data->Refresh();
  return new PPSingleColumnScatterCalcGraph(data, &objects_);
}

// AddChartRegression is told no series, so each stored entry first selects its own series and then
// adds its curve. The selection is removed at the end, or the last series would stay selected. The
// graph is found through PPGraph, so it must already be in the drawing area.
void PicturePlotGraphModuleWindow::RestoreRegressions(const CalcGraphSettings& settings) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  for (int32_t i = 0; i < settings.RegressionCount(); ++i) {
    const ChartRegressionEntry& entry = settings.Regression(i);
    chart.SetSelection(new CalcGraphSelection(chart.GetData(), 0, static_cast<int32_t>(entry.series), 0));
    graph->AddChartRegression(static_cast<int32_t>(entry.type), false, static_cast<uint16_t>(entry.colour));
  }
  chart.SetSelection(nullptr);
}

// Makes new data and a new graph from the record and puts the graph into the drawing area, which
// also hands it to PPGraph. Steps that work through PPGraph, such as SetPlotColour and
// RestoreRegressions, must come after SetGraph. An empty settings reference or a missing owner
// leaves the old plot as it is.
void PicturePlotGraphModuleWindow::RebuildPlot(const CalcGraphSettingsRef& settings, bool fromOwner,
                                               bool dropCurves) {
  if (owner_ == nullptr || !settings || geom_ == nullptr) return;
  const int32_t state = owner_->GraphWorkState();
  // The curves are emptied only when dropCurves is set and the work state is neither 1 nor 3. In
  // the other cases just the selection is cleared, and the object list passes on to the new graph.
  if (state == 1 || state == 3 || !dropCurves) ClearSelection();
  else objects_.Clear();
  settings_ = settings;
  CalcGraphSettings* record = settings_.Get();
  CalcGraphDataRef data(new PrescaledSpreadGraphData(record->definition));
  Graph* graph = CreateGraph(data.Get());
  auto* chart = static_cast<CalcGraph*>(dynamic_cast<CalcGraph*>(graph));
  QVMainFrame* frame = Frame();
  if (frame != nullptr && frame->ActiveWindow() != owner_ && state != 3) {
    owner_->SetMenuItemChecked(1300, owner_->DispStat() != 0);
    owner_->Refresh();
  }
  if (fromOwner) chart->SetLines(false);
  else {
    // Bits of flags: 1 markers, 2 lines, 8 outliers, while a clear bit 4 takes the stored bins.
    // With flags 9, markers and outliers are on, lines are off, and binStart and binWidth are set
    // from the record.
    chart->SetMarkers((record->flags & 1) != 0);
    chart->SetLines((record->flags & 2) != 0);
  }
  record->definition.sourceData = record->chartType == 4 ? chart->GetData() : nullptr;
  // An undo recorded before this point belongs to the graph about to be replaced, so the frame
  // forgets it. The cast is needed because the window has two bases and the frame keeps the
  // QVUndoThing part, whose address can differ.
  if (frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this)) frame->SetUndoRecord(nullptr);
  geom_->SetGraph(graph);
  if ((chart->GetShowOutliers()) != ((record->flags & 8) != 0)) chart->SetShowOutliers((record->flags & 8) != 0);
  if (fromOwner) {
    geom_->axesSetting = owner_->GeometryDisplaySetting();
    geom_->ApplyAxesSetting();
    SetPlotColour(owner_->PlotColour());
  } else {
    if ((record->flags & 4) == 0) {
      chart->SetBins(record->binStart, record->binWidth);
      chart->GetData()->Recalculate();
      chart->Update(true);
    }
    RestoreRegressions(*record);
    geom_->axesSetting = record->viewWord;
    geom_->ApplyAxesSetting();
    // The record stores xmin, xmax, ymin, ymax, but OBCDRect takes xmin, ymin, xmax, ymax, hence
    // the index order 0, 2, 1, 3. A stored view of -3, 3, -1, 2 becomes the rectangle (-3, -1, 3,
    // 2). SaveViewToChartSettings writes the same order.
    geom_->SetWorldRect(OBCDRect(record->view[0], record->view[2], record->view[1], record->view[3]));
  }
}

void PicturePlotGraphModuleWindow::SaveViewToChartSettings(CalcGraphSettings* settings) {
  PPCalcGraph* graph = PPGraph();
  if (settings == nullptr || graph == nullptr || geom_ == nullptr) return;
  graph->Chart().SaveSettings(settings);
  const OBCDRect v = geom_->View();
  settings->view[0] = v.xmin;
  settings->view[1] = v.xmax;
  settings->view[2] = v.ymin;
  settings->view[3] = v.ymax;
  settings->viewWord = geom_->axesSetting;
}

// The view is kept in the chart itself, so each of the two graphs Undo swaps has its own view and
// axes to come back with.
void PicturePlotGraphModuleWindow::SnapshotView(Graph* graph) {
  auto* chart = dynamic_cast<CalcGraph*>(graph);
  if (chart == nullptr || geom_ == nullptr) return;
  chart->currentView = {geom_->View(), geom_->axesSetting};
}

// Colours three columns of each row, plotted or not, so rows filled later have the colour too. The
// owner is told even when there is no graph to colour.
void PicturePlotGraphModuleWindow::SetPlotColour(uint16_t colour) {
  PPCalcGraph* graph = PPGraph();
  auto* data = graph != nullptr ? dynamic_cast<CachedSpreadGraphData*>(graph->Chart().GetData()) : nullptr;
  const int32_t rows = owner_ != nullptr ? owner_->RowCount() : kPicturePlotDefaultRows;
  if (data != nullptr) {
    for (int32_t row = 0; row < rows; ++row)
      for (int32_t column = 0; column < 3; ++column) data->SetPointColour(row, column, colour);
  }
  if (owner_ != nullptr) owner_->SetPlotColour(colour);
}

// Takes over the bitmap and destroys the previous one. Passing the bitmap already held must return
// early, or it would be destroyed while still in use.
void PicturePlotGraphModuleWindow::SetBackgroundBitmap(PegBitmap* bitmap) {
  if (bitmap == backgroundBitmap_) return;
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && backgroundBitmap_ != nullptr)
    screen->DestroyBitmap(backgroundBitmap_);
  backgroundBitmap_ = bitmap;
  if (geom_ != nullptr && geom_->GetGraph() != nullptr) geom_->GetGraph()->backgroundBitmap = bitmap;
}

// ---- drawing and status ---------------------------------------------------------------------------

void PicturePlotGraphModuleWindow::Draw() {
  shell::BusyBegin();
  PicturePlotColourScope colours(AxesSetting());
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // Set again at each drawing, because the graph may have been replaced since SetBackgroundBitmap
  // and a new one does not know the picture.
  if (geom_ != nullptr && geom_->GetGraph() != nullptr) geom_->GetGraph()->backgroundBitmap = backgroundBitmap_;
  QVModuleWindow::Draw();
  // In analysis state 7 the status text is left as it is; in the others it is written anew after
  // the drawing.
  if (analysisState_ != 7) {
    if (OwnerWorkState() == 3) ShowFrameStatus();
    else RefreshStatusText(false);
  }
  if (screen != nullptr) screen->EndDraw();
}

void PicturePlotGraphModuleWindow::RedrawGraph() {
  PicturePlotColourScope colours(AxesSetting());
  if (geom_ != nullptr && geom_->GetGraph() != nullptr) geom_->GetGraph()->backgroundBitmap = backgroundBitmap_;
  shell::BusyBegin();
  if (geom_ != nullptr) geom_->Invalidate();
  Invalidate();
  // Drawn at once only when the window has children and stands in the window tree; otherwise it is
  // just marked invalid.
  if (first_child != nullptr && parent != nullptr) Draw();
}

// With enable false the status bar's on or off state is kept: a selection text is still stored in
// statusText_ but shown only if enabled. An empty text clears the field in either case.
void PicturePlotGraphModuleWindow::RefreshStatusText(bool enable) {
  if (enable) statusEnabled_ = 1;
  noticeShown_ = 0;
  PPCalcGraph* graph = PPGraph();
  QVString text;
  if (graph != nullptr) graph->GetSelectionText(text, AxesKind(), OwnerWorkState());
  if (text.IsEmpty()) {
    statusText_.clear();
    if (StatusBar() != nullptr) StatusBar()->SetFieldText(kPicturePlotStatusTextField, "");
    return;
  }
  statusText_ = text.Text();
  if (StatusBar() != nullptr && statusEnabled_ != 0)
    StatusBar()->SetFieldText(kPicturePlotStatusTextField, statusText_.c_str());
}

void PicturePlotGraphModuleWindow::SetStatusText(const char* text) {
  // A std::string is assigned from the pointer, so text must not be null; pass "" to clear the
  // status.
  statusText_ = text;
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(kPicturePlotStatusTextField, text);
}

// Work state 2 keeps its mode untouched. State 1 gets the select mode but no change to the
// buttons, and in the other states the tool buttons are released first. Without forceSelectTool
// the view button is set only if it already shows Select.
void PicturePlotGraphModuleWindow::ResetToSelectMode(bool forceSelectTool) {
  if (OwnerWorkState() == 2 || geom_ == nullptr) return;
  if (OwnerWorkState() != 1) {
    if (buttons_[0] != nullptr) buttons_[0]->SetLatched(false);
    if (OwnerWorkState() == 0 && buttons_[3] != nullptr) buttons_[3]->SetLatched(false);
    if (viewButton_ != nullptr && (forceSelectTool || viewButton_->CurrentId() == kCmdSelect))
      viewButton_->SelectItemById(kCmdSelect, true);
  }
  geom_->SetMode(new PicturePlotGraphSelectMode(geom_, this));
}

void PicturePlotGraphModuleWindow::ClearSelection() {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || graph->Chart().GetSelection() == nullptr) return;
  graph->Chart().SetSelection(nullptr);
  // CurrentGraph ends a running trace, so the window's own graph may come back here and lose its
  // selection as well.
  if (PPCalcGraph* current = AsPPCalcGraph(CurrentGraph())) current->Chart().SetSelection(nullptr);
}

// Resets the analysis state, except state 38, and redraws only if there was a cursor to remove.
// The BeginDraw and EndDraw pair encloses both the removal and the redraw. The result is 0 in
// every case.
int32_t PicturePlotGraphModuleWindow::RemoveCursor() {
  if (analysisState_ != 38) analysisState_ = 0;
  const bool gsolveCursor = analysis_ != nullptr && analysis_->DropGSolveCursor();
  if (cursorOverlay_ != nullptr || gsolveCursor) {
    PegScreen* screen = PegGetScreen();
    if (screen != nullptr) screen->BeginDraw(this);
    if (cursorOverlay_ != nullptr) Destroy(cursorOverlay_);
    cursorOverlay_ = nullptr;
    RedrawGraph();
    if (screen != nullptr) screen->EndDraw();
  }
  return 0;
}

// Not a plain getter: during Trace it ends the trace. The trace window lets go first, then the
// kept graph returns to the drawing area, which owns it again, so keptGraph_ is cleared to keep
// the destructor from deleting it. Use Geom()->GetGraph() to look without ending a trace.
Graph* PicturePlotGraphModuleWindow::CurrentGraph() {
  if (geom_ == nullptr) return nullptr;
  if (temporaryGraph_ != 0) {
    DropTraceWindow();
    geom_->SetGraph(keptGraph_);
    keptGraph_ = nullptr;
    temporaryGraph_ = 0;
    geom_->frozen = 0;
    ResetToSelectMode(false);
  }
  return geom_->GetGraph();
}

void PicturePlotGraphModuleWindow::ToggleAxes() {
  if (geom_ == nullptr) return;
  PicturePlotColourScope colours(AxesSetting());
  const bool temporary = temporaryGraph_ != 0;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  geom_->CycleAxesSetting();
  const uint32_t axes = geom_->axesSetting;
  Graph* graph = geom_->GetGraph();
  // Settings 1 and 2 leave the graph flag and the colour as they were. Setting 0 clears the flag
  // and stores colour value 2, 3 sets it and stores 1, and 4 sets it and stores 3.
  if (graph != nullptr && (axes == 0 || axes == 3 || axes == 4)) {
    if (axes == 0)
      graph->flags = static_cast<uint16_t>(graph->flags & ~kGraphAxesFrameFlag);
    else
      graph->flags = static_cast<uint16_t>(graph->flags | kGraphAxesFrameFlag);
    shell::SetColorSetting(kPPAxesColourSetting, axes == 4 ? 3 : axes == 3 ? 1 : 2);
    SetMenuItemChecked(kCmdDispStat, dispStat_ != 0);
  }
  RedrawGraph();
  if (temporary) {
    geom_->axesSetting = axes;
    geom_->ApplyAxesSetting();
    RedrawGraph();
  }
  // RebuildPlot with fromOwner reads this setting back, so a graph made again from the sheet keeps
  // the axes chosen here.
  if (owner_ != nullptr) owner_->SetGeometryDisplaySetting(axes);
  if (screen != nullptr) screen->EndDraw();
}

void PicturePlotGraphModuleWindow::ZoomCommand(bool in) {
  if (geom_ == nullptr) return;
  RemoveCursor();
  if (in)
    geom_->ZoomIn();
  else
    geom_->ZoomOut();
  // The zoom changes the drawing area's world rectangle; the view-window record follows only
  // through this call.
  SyncViewWindow();
}

// ---- the undo record ------------------------------------------------------------------------------

void PicturePlotGraphModuleWindow::MakeCurrent() {
  QVMainFrame* frame = Frame();
  if (frame != nullptr && frame->ActiveWindow() != this) frame->ActivateWindow(this, true);
  QVUndoThing::MakeCurrent();
}

// Works as undo and redo in one: the curves are toggled and the shown graph changes places with
// undoGraph_, so a second call brings the first state back. A fade change has its own path and
// touches no graph.
void PicturePlotGraphModuleWindow::Undo() {
  if (undoKind_ == kPPUndoFade) {
    UndoFadeLevel();
    return;
  }
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return;
  // The view is stored before the clone below is made, so the copy kept for the next undo can
  // bring it back.
  SnapshotView(&graph->Chart());
  objects_.ToggleUndo();
  graph->Chart().UndoDrag();
  if (undoGraph_ != nullptr) {
    // The drawing area gives up its present graph in SetGraph, so a copy of it is kept, and the
    // former undo graph passes to the drawing area.
    Graph* copy = graph->Chart().Clone();
    auto* shown = dynamic_cast<CalcGraph*>(undoGraph_);
    undoGraph_ = copy;
    geom_->SetGraph(shown);
    if (shown != nullptr) {
      shown->ConfigureDataScaling();
      shown->GetData()->RestoreCustomColours(true);
      geom_->axesSetting = shown->currentView.axes;
      geom_->ApplyAxesSetting();
      geom_->SetWorldRect(shown->currentView.rect);
    }
  }
  ClearSelection();
  RemoveCursor();
  SetStatusText("");
  if (QVDocument* doc = Document()) doc->NotifyChangedFrom(this);
  // Saved after the swap, so the record describes the graph that is now shown.
  if (settings_) SaveViewToChartSettings(settings_.Get());
  RedrawGraph();
  MakeCurrent();
}

// ---- messages -------------------------------------------------------------------------------------

int32_t PicturePlotGraphModuleWindow::HandleMessage(const PegMessage& message) {
  PicturePlotColourScope colours(AxesSetting());
  // The analysis sees each message first, then the window events and commands; the tests below get
  // only what these have left.
  if (int32_t result = 0; analysis_ != nullptr && analysis_->HandleMessage(message, &result)) return result;
  if (int32_t result = 0; HandleWindowEvent(message, &result) || HandleCommand(message, &result)) return result;
  if (message.type == kMsgPicturePlotFirstFrame) {
    RemoveCursor();
    // On later frames the view on the screen is stored before LoadFrame, and only while the window
    // is visible.
    if (frameCounter_ == -1)
      frameCounter_ = 0;
    else if (IsVisible())
      SyncViewWindow();
    LoadFrame();
    return 0;
  }
  if (message.type == kMsgMakeCurrent) {
    MakeCurrent();
    return 0;
  }
  const uint16_t command = PegSignalSource(message.type);
  const uint8_t signal = PegSignalOf(message.type);
  if (command != 0 && signal == kSignalClicked) {
    for (const PPRegressionCommand& e : kRegressionCommands) {
      if (e.command != command) continue;
      RegressionCommand(e.model);
      return 0;
    }
  }
  // A timer message with no playback waiting is not taken here and goes on to the handlers below.
  if (message.type == kMsgTimer && playbackWaiting_ != 0) {
    // Automatic playback: the frame has stayed; the next one, or after the
    // last the next pass, or after three passes the end.
    playbackWaiting_ = 0;
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      queue->KillTimer(this, 1);
      // With 9 frames a pass ends once frameCounter_ is 9: it returns to 0 and loopCounter_ goes
      // up. When the count reaches 3 it is reset and Stop (3021) is posted, so the work state is
      // left in a message of its own.
      if (owner_ != nullptr && frameCounter_ >= owner_->FrameCount()) {
        frameCounter_ = 0;
        if (++loopCounter_ >= 3) {
          loopCounter_ = 0;
          queue->Push(PegMessage(PegSignalType(3021, kSignalClicked), this, this));
          return 0;
        }
      }
      queue->Push(PegMessage(kMsgPicturePlotFirstFrame, this));
    }
    return 0;
  }
  if (HandleServiceMessage(message)) return 0;
  if (command != 0 && signal == kSignalClicked) {
    switch (command) {
      case 2655: PlotCommand(); return 0;
      case 3016:
      case 3017:
        // Transform Axes is the sheet's.
        if (owner_ != nullptr)
          if (PegMessageQueue* queue = PegGetMessageQueue())
            queue->Push(PegMessage(PegSignalType(command, kSignalClicked), owner_, this));
        // The tool buttons return to select even when there is no owner to pass the command to.
        SetToolState(0);
        return 0;
      case kCmdSelect:
        // The Select tool takes over from Trace: the window's graph comes
        // back and the pen is the select mode's again.
        CurrentGraph();
        RemoveCursor();
        ResetToSelectMode(true);
        SetToolState(0);
        UpdateMenuStates();
        return 0;
      case 3003: Play(true); return 0;
      case 3004: Play(false); return 0;
      case 3008: EditPlot(); return 0;
      case 3020: PreviousFrame(); return 0;
      case 3021: LeaveWorkState(); return 0;
      case 3022: NextFrame(); return 0;
      case kCmdToggleAxes: ToggleAxes(); return 0;
      case kCmdZoomIn: ZoomCommand(true); return 0;
      case kCmdZoomOut: ZoomCommand(false); return 0;
      default: break;
    }
  }
  if (command == kCmdDispStat && (signal == kSignalClicked || signal == kSignalTicked || signal == kSignalUnticked)) {
    // Ticked and unticked set the flag, so repeating one changes nothing, while a click flips it:
    // from 1 a click gives 0, and ticked gives 1 from either value.
    dispStat_ = signal == kSignalTicked ? 1 : signal == kSignalUnticked ? 0 : static_cast<uint8_t>(dispStat_ ^ 1);
    // The sheet keeps the same flag: a window made again from it starts so.
    if (owner_ != nullptr) owner_->SetDispStat(dispStat_);
    SetMenuItemChecked(kCmdDispStat, dispStat_ != 0);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
