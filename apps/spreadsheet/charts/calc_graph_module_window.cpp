// CalcGraphModuleWindow: construction and teardown, drawing with the
// pending Zoom to Fit, the status bar, menus and toolbar that follow the
// screen, the message table, the view kept in the settings record, the
// operations that record undo, Clear All, Delete, Copy, View Window and
// Undo.
#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "apps/spreadsheet/charts/sheet_chart_colours.h"

#include <string>

#include "apps/spreadsheet/charts/chart_modes.h"
#include "apps/spreadsheet/charts/generated/chart_window_menus.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/windows/status_bar.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

constexpr uint16_t kMsgSetupCommand = 3841;
constexpr uint16_t kDefaultSetupData = 1907;
constexpr uint16_t kMsgMakeCurrent = 3885;
constexpr uint16_t kMsgPlatformClose = 45;
constexpr uint16_t kMsgKitDelete = 47;
constexpr uint16_t kKeyDelete = 8;
constexpr uint8_t kSignalTicked = 9;
constexpr uint8_t kSignalUnticked = 10;
constexpr uint8_t kSignalDotted = 11;
constexpr uint32_t kTypeMenuText = 1485;
constexpr uint32_t kInvalidViewText = 359;
constexpr uint32_t kViewWindowHeader = 1512;

struct ToolEntry {
  uint16_t id;
  const char* label;
};

constexpr ToolEntry kViewTools[] = {{2114, "SEL"}, {1905, "VWIN"}, {902, "ZBOX"}, {914, "PAN"},
                                    {900, "ZIN"},  {901, "ZOUT"},  {2134, "FIT"}};
constexpr ToolEntry kChartTypeTools[] = {{2257, "LINE"}, {2258, "LSTK"}, {2259, "L100"}, {2260, "COL"}, {2261, "CSTK"},
                                         {2262, "C100"}, {2263, "BAR"},  {2264, "BSTK"}, {2265, "B100"}, {2256, "PIE"},
                                         {2255, "SCAT"}, {2267, "HIST"}, {2266, "BOX"}};
constexpr ToolEntry kRegressionTools[] = {{2281, "LIN"},  {2303, "MED"},  {2282, "QUAD"}, {2283, "CUBC"}, {2284, "QRT"},
                                          {2285, "QNT"},  {2286, "EXP"},  {2288, "LOG"},  {2304, "ABEX"}, {2287, "PWR"},
                                          {2305, "SIN"},  {2306, "LGST"}, {2290, "COL"},  {2289, "LINE"}};
constexpr ToolEntry kAxesTool = {2016, "AXES"};

// The chart type command of each chart type (0: none; type 12 has none).
constexpr uint16_t kTypeCommands[15] = {0, 2257, 2258, 2259, 2255, 2260, 2263, 2261, 2262, 2264, 2265, 2256, 0, 2266, 2267};

// The item array is static per template instance, that is per table length and not per table. The
// three tables have 7, 13 and 14 entries and so get an array each; a new table must differ in
// length from them or it would show another table's items.
template <size_t N>
const QVDropDownItem* Items(const ToolEntry (&entries)[N]) {
  static QVDropDownItem items[N + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) items[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    // The entry with a null bitmap and id 0 marks the end of the list.
    items[N] = {nullptr, 0};
  }
  return items;
}

template <size_t N>
QVDropDownButton* NewDropDown(const ToolEntry (&entries)[N]) {
  PegRect rect = PegRect::Make(0, 0, 28, 14);
  return new QVDropDownButton(rect, Items(entries), 2, 1, 1, 0x8000);
}

// The menu bar's "Type" item: by its text, else the bar item whose menu
// holds the first chart type command.
PegMenuButton* FindTypeMenu(PegMenuBar* bar) {
  if (PegMenuButton* item = bar->FindItemByText(shell::MessageTextOr(kTypeMenuText, "Type"))) return item;
  for (PegThing* c = bar->first_child; c != nullptr; c = c->next) {
    if (!IsMenuItem(c)) continue;
    auto* item = static_cast<PegMenuButton*>(c);
    // A thin menu button creates its submenu on demand, so it has to be built before it can be
    // searched.
    if (item->IsThin()) static_cast<PegThinMenuButton*>(item)->BuildSubmenu();
    if (item->Submenu() != nullptr && item->Submenu()->FindChildById(kTypeCommands[1], true) != nullptr) return item;
  }
  return nullptr;
}

// A QVWindow toolbar takes buttons through AppendButton; other containers get a plain child. Both
// are added at the end, so the order of calls sets the order of the buttons.
void AppendTo(PegThing* toolbar, PegThing* button) {
  if (toolbar == nullptr || button == nullptr) return;
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

}  // namespace

CalcGraphModuleWindow::CalcGraphModuleWindow(const PegRect& rect, QVMainFrame* frame, QVDocument* document)
    : QVModuleWindow(rect, nullptr, document, frame) {
  type_code = kChartWindowKind;
  geom_ = new CalcGraphGeomWindow(client, 1);
  // The chart starts in the mode that waits for a drop; gaining the focus switches it to the
  // select mode, and losing the focus switches it back.
  geom_->SetMode(new CalcGraphWaitForDropMode(geom_, this));
  AddChild(geom_, false);
  // DispStat starts as the Spreadsheet window's own flag.
  if (SheetStatisticsWindow* sheet = AsSheetStatisticsWindow(frame != nullptr ? frame->BaseWindow() : nullptr))
    showStatistics_ = sheet->ShowStatistics();
  RegisterChartWindowDump();
  // Paired with RemoveLiveChartWindow, the first step of the destructor.
  AddLiveChartWindow(this);
}

CalcGraphModuleWindow::~CalcGraphModuleWindow() {
  RemoveLiveChartWindow(this);
  delete savedChart_;
  savedChart_ = nullptr;
  CalcGraph* chart = Chart();
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  if (chart != nullptr && settings_) {
    // A chart's data may be built on other data. Custom colours belong to the base, so that is
    // looked up first, and the chart's own data is used when there is no base.
    CalcGraphDataRef base;
    chart->GetData()->GetBaseData(base);
    CalcGraphData* data = base ? base.Get() : chart->GetData();
    // While the sheet links its colours, custom ones are not saved. Type 13, the box plot, is the
    // exception and saves them in either case.
    if (sheet == nullptr || !sheet->ColourLink() || settings_->chartType == 13)
      data->SaveCustomColours(static_cast<uint32_t>(chart->GetChartTypeOf()));
  }
  // The sheet holds the record beyond this window's life, so its pointer to the chart's data must
  // not stay behind.
  if (settings_) settings_->definition.sourceData = nullptr;
  // The chart refers to the curve list, which goes before the child windows.
  if (geom_ != nullptr) geom_->SetGraph(nullptr);
  // A hidden chart type button has been taken out of the toolbar and has no parent, so no child
  // teardown reaches it. One that still has a parent must not be deleted here.
  if (typeToolsHidden_ != 0 && chartTypeButton_ != nullptr && chartTypeButton_->parent == nullptr) delete chartTypeButton_;
}

CalcGraph* CalcGraphModuleWindow::Chart() const {
  return geom_ != nullptr ? dynamic_cast<CalcGraph*>(geom_->GetGraph()) : nullptr;
}

// ---- drawing and layout -----------------------------------------------------------------------

void CalcGraphModuleWindow::Draw() {
  // Refresh only requests the fit; it is carried out here, before the base draws, and the fitted
  // view is stored in the record at once.
  if (viewResetPending_ != 0 && geom_ != nullptr) {
    geom_->ZoomToFit();
    StoreView();
    viewResetPending_ = 0;
  }
  {
    ChartColourSettingScope colours;
    QVModuleWindow::Draw();
  }
  // While statusTextShown_ is 0, every draw writes the selection text again and so replaces what
  // SetStatusText put there before.
  if (statusTextShown_ == 0) ShowSelectionText();
}

void CalcGraphModuleWindow::Resize(const PegRect& rect) {
  // The base goes first because the chart area is then sized to the updated client rectangle.
  QVModuleWindow::Resize(rect);
  if (geom_ != nullptr) geom_->Resize(client);
  Redraw();
}

void CalcGraphModuleWindow::Redraw() {
  shell::BusyBegin();
  if (geom_ != nullptr) geom_->Invalidate();
  Invalidate();
  // Without a parent the window is only marked invalid; drawing waits until it has been added
  // somewhere.
  if (parent != nullptr) Draw();
}

PegStatusBar* CalcGraphModuleWindow::CreateStatusBar() { return new EllipsisPegStatusBar; }

const PegMenuDescription* CalcGraphModuleWindow::GetMenuDescription() { return kChartWindowMenusDescription; }

void CalcGraphModuleWindow::SetStatusText(const std::string& text) {
  // The member keeps the characters alive that the status bar is handed, until the next text
  // replaces them.
  statusText_ = text;
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(1, statusText_.c_str());
}

void CalcGraphModuleWindow::ShowSelectionText() {
  statusTextShown_ = 0;
  QVString text;
  if (CalcGraph* chart = Chart()) chart->GetSelectionText(text);
  SetStatusText(text.Text());
}

// ---- toolbar and menus ------------------------------------------------------------------------

void CalcGraphModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Returns when the present toolbar already holds the buttons. If the toolbar was rebuilt, a new
  // set is made.
  if (toolbar == nullptr || (viewButton_ != nullptr && toolbar->IsAncestorOf(viewButton_))) return;
  // A hidden chart type button belongs to no toolbar and would be lost when the pointer is
  // overwritten below.
  if (typeToolsHidden_ != 0 && chartTypeButton_ != nullptr && chartTypeButton_->parent == nullptr) delete chartTypeButton_;
  viewButton_ = NewDropDown(kViewTools);
  chartTypeButton_ = NewDropDown(kChartTypeTools);
  regressionButton_ = NewDropDown(kRegressionTools);
  axesButton_ = new PegBitmapButton(PegRect::Make(0, 0, 28, 14), ToolbarLabelPicture(kAxesTool.label), kAxesTool.id,
                                    0x8000, 12, true);
  typeToolsHidden_ = 0;
  for (PegThing* button : {static_cast<PegThing*>(viewButton_), static_cast<PegThing*>(chartTypeButton_),
                           static_cast<PegThing*>(regressionButton_), static_cast<PegThing*>(axesButton_)})
    AppendTo(toolbar, button);
  SyncChartTypeDropDown();
  // Must follow the appending and the reset of typeToolsHidden_: without a visible sheet it takes
  // the chart type button out again.
  UpdateToolbarForScreen();
}

bool CalcGraphModuleWindow::SheetOnScreen() const {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return false;
  for (QVModuleWindow* w : {frame->FirstWindow(), frame->SecondWindow(), frame->ActiveWindow()}) {
    // A sheet window that is in the frame but not visible does not count, so the chart type tools
    // go away with it.
    if (w != nullptr && w != this && w->type_code == kSheetWindowKind && w->IsVisible()) return true;
  }
  return false;
}

// Acts only when the sheet's presence and typeToolsHidden_ disagree, so repeated calls change
// nothing. While typeToolsHidden_ is 1 the chart type button has no parent and this window must
// delete it.
void CalcGraphModuleWindow::UpdateToolbarForScreen() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || chartTypeButton_ == nullptr || regressionButton_ == nullptr || axesButton_ == nullptr) return;
  const bool sheet = SheetOnScreen();
  PegMenuBar* bar = MenuBar();
  PegMenuButton* typeMenu = bar != nullptr ? FindTypeMenu(bar) : nullptr;
  if (typeToolsHidden_ == 0 && !sheet) {
    // The buttons are removed without being deleted, since the same objects are appended again
    // here or when the sheet returns.
    toolbar->RemoveChild(chartTypeButton_, false);
    toolbar->RemoveChild(regressionButton_, false);
    toolbar->RemoveChild(axesButton_, false);
    AppendTo(toolbar, regressionButton_);
    AppendTo(toolbar, axesButton_);
    typeToolsHidden_ = 1;
    if (typeMenu != nullptr) {
      typeMenu->SetEnabled(false);
      typeMenu->Invalidate();
    }
    toolbar->Invalidate();
  } else if (typeToolsHidden_ != 0 && sheet) {
    // Appending only adds at the end, so the two later buttons are taken out first to restore the
    // order chart type, regression, axes.
    toolbar->RemoveChild(regressionButton_, false);
    toolbar->RemoveChild(axesButton_, false);
    AppendTo(toolbar, chartTypeButton_);
    AppendTo(toolbar, regressionButton_);
    AppendTo(toolbar, axesButton_);
    typeToolsHidden_ = 0;
    if (typeMenu != nullptr) {
      typeMenu->SetEnabled(true);
      typeMenu->Invalidate();
    }
    toolbar->Invalidate();
  }
}

void CalcGraphModuleWindow::UpdateMenus() {
  if (Frame() == nullptr) return;
  CalcGraph* chart = Chart();
  if (MenuBar() != nullptr && chart != nullptr && settings_) {
    const int32_t type = chart->GetChartType();
    const bool lineType = chart->IsLineType();
    const uint16_t flags = chart->ChartFlags();
    SetMenuItemChecked(2279, (flags & kChartMarks) != 0);
    SetMenuItemEnabled(2279, lineType);
    SetMenuItemChecked(2280, (flags & kChartLines) != 0);
    SetMenuItemEnabled(2280, lineType);
    // Items that make sense for one chart type only: outliers for the box plot (13) here, and
    // command 2293 for the histogram (14) below.
    SetMenuItemEnabled(2294, type == 13);
    if (type == 13) SetMenuItemChecked(2294, chart->GetShowOutliers());
    // These two form a pair of which exactly one is dotted: 2292 when seriesInRows is 0, 2291
    // otherwise.
    SetMenuItemDotted(2292, settings_->definition.seriesInRows == 0);
    SetMenuItemDotted(2291, settings_->definition.seriesInRows != 0);
    SetMenuItemEnabled(2293, type == 14);
    SetMenuItemChecked(2302, showStatistics_ != 0);
  }
  // Runs even without a chart or menu bar, since the toolbar depends on the windows on screen and
  // not on the chart.
  UpdateToolbarForScreen();
}

void CalcGraphModuleWindow::SyncChartTypeDropDown() {
  CalcGraph* chart = Chart();
  if (chart == nullptr || chartTypeButton_ == nullptr) return;
  const int32_t type = chart->GetChartTypeOf();
  // Keeps the index inside the 15-entry table. Type 12 lies within the range but has command 0, so
  // the button keeps its present item.
  if (type < 1 || type > 14 || kTypeCommands[type] == 0) return;
  chartTypeButton_->SelectItemById(kTypeCommands[type], false);
}

// Makes the drop-down that contains the command show it and releases the latched look of the other
// two. For 2134, for example, the view button is the holder. A command found in none of them
// leaves all three as they are.
void CalcGraphModuleWindow::DropDownSync(uint16_t command) {
  QVDropDownButton* buttons[] = {viewButton_, chartTypeButton_, regressionButton_};
  QVDropDownButton* holder = nullptr;
  for (QVDropDownButton* b : buttons) {
    if (b != nullptr && holder == nullptr && b->IndexOfId(command) >= 0) holder = b;
  }
  if (holder == nullptr) return;
  for (QVDropDownButton* b : buttons) {
    if (b == nullptr) continue;
    if (b == holder) b->SelectItemById(command, true);
    else if (b->IconPart() != nullptr) b->IconPart()->SetRolloverLatched(false);
  }
}

// Ends any other tool: the drop-down holding 2114 goes back to "SEL" and the chart area gets a
// fresh select mode.
void CalcGraphModuleWindow::SelectTool() {
  for (QVDropDownButton* b : {viewButton_, chartTypeButton_, regressionButton_}) {
    if (b != nullptr && b->IndexOfId(2114) >= 0) b->SelectItemById(2114, false);
  }
  if (geom_ != nullptr) geom_->SetMode(new CalcGraphSelectMode(geom_, this));
}

// ---- the record and undo ----------------------------------------------------------------------

void CalcGraphModuleWindow::StoreViewIntoState(CalcGraphSettings* settings) {
  CalcGraph* chart = Chart();
  if (settings == nullptr || chart == nullptr || geom_ == nullptr) return;
  chart->SaveSettings(settings);
  // The sheet holds the record: the record holds no count on the sheet.
  settings->definition.source.SetDocument(nullptr);
  const OBCDRect v = geom_->View();
  // The record's order is xmin, xmax, ymin, ymax, while OBCDRect is constructed as xmin, ymin,
  // xmax, ymax; the two must not be mixed up when the view is read back.
  settings->view[0] = v.xmin;
  settings->view[1] = v.xmax;
  settings->view[2] = v.ymin;
  settings->view[3] = v.ymax;
  settings->viewWord = geom_->axesSetting;
  // The sheet is written again with its chart when it is left (no refresh
  // of its views: only the chart changed).
  if (auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document())) sheet->SetModifiedMarks(true, sheet->Modified2());
}

// Prepares a single undo step and replaces the previous one. The kind decides what is kept besides
// the curve checkpoint: a clone of the chart, a copy of the settings record, or nothing more.
void CalcGraphModuleWindow::BeginOperation(int32_t kind) {
  shell::BusyBegin();
  undoKind_ = kind;
  curves_.PurgeRemoved(nullptr);
  curves_.Checkpoint();
  CalcGraph* chart = Chart();
  if (chart != nullptr) {
    // An older drag must be forgotten, because UndoChart calls UndoDrag whatever the operation
    // was.
    chart->ForgetDrag();
    // Set before the chart is cloned below, so the clone carries the view that UndoChart later
    // restores from it.
    chart->currentView = {geom_->View(), geom_->axesSetting};
  }
  delete savedChart_;
  savedChart_ = nullptr;
  if (kind == kChartUndoChart && chart != nullptr) savedChart_ = dynamic_cast<CalcGraph*>(chart->Clone());
  if ((kind == kChartUndoOrientation || kind == kChartUndoBins) && settings_) {
    // The view goes into the record first, so the copy taken next includes the view as it is now.
    StoreView();
    savedSettings_.Assign(new CalcGraphSettings(*settings_.Get()));
  }
}

void CalcGraphModuleWindow::MakeCurrent() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  // The window is activated before it registers as the undo owner, so the frame's next Undo comes
  // here.
  if (frame->ActiveWindow() != this) frame->ActivateWindow(this, true);
  QVUndoThing::MakeCurrent();
  frame->SetUndoOwner(this);
}

void CalcGraphModuleWindow::Undo() {
  CalcGraph* chart = Chart();
  if (chart != nullptr) chart->SetSelection(nullptr);
  if (undoKind_ == kChartUndoOrientation || undoKind_ == kChartUndoBins) {
    SetStatusText("");
    if (settings_ && savedSettings_) {
      // Current and saved settings are exchanged rather than just restored, so a second Undo
      // brings the undone state back.
      CalcGraphSettings current(*settings_.Get());
      *settings_.Get() = *savedSettings_.Get();
      *savedSettings_.Get() = current;
      SetChartState(settings_, false, false, true);
    }
    shell::BusyBegin();
    Redraw();
    MakeCurrent();
    return;
  }
  if (undoKind_ == kChartUndoOutliers) {
    // Toggling is its own reverse, so this kind needs no saved state, and Undo again works as
    // redo.
    if (chart != nullptr) chart->ToggleShowOutliers();
    UpdateMenus();
    SetStatusText("");
    Redraw();
    MakeCurrent();
    return;
  }
  UndoChart();
}

void CalcGraphModuleWindow::UndoChart() {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  // Recorded before the clone below is made, so undoing the undo returns to this view.
  chart->currentView = {geom_->View(), geom_->axesSetting};
  curves_.ToggleUndo();
  chart->UndoDrag();
  if (savedChart_ != nullptr) {
    auto* copy = dynamic_cast<CalcGraph*>(chart->Clone());
    CalcGraph* shown = savedChart_;
    // The copy of the present chart takes the place in savedChart_ before the stored chart goes to
    // geom_. This window then no longer deletes the chart on display, and the next Undo has
    // something to swap back.
    savedChart_ = copy;
    geom_->SetGraph(shown);
    shown->ConfigureDataScaling();
    CalcGraphDataRef base;
    shown->GetData()->GetBaseData(base);
    CalcGraphData* data = base ? base.Get() : shown->GetData();
    auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
    const uint32_t colourType = static_cast<uint32_t>(shown->GetChartTypeOf());
    // Linked colours are used only while the sheet is visible beside the chart; in other cases the
    // chart's custom colours return.
    if (sheet != nullptr && sheet->ColourLink() && SheetOnScreen()) {
      data->AssignDefaultColours(colourType);
      if (colourType == 13) data->RestoreCustomColours(false);
      else data->Refresh();
    } else {
      data->RestoreCustomColours(true);
    }
    const ChartViewRecord& kept = shown->currentView;
    // The axes setting is applied before the view rectangle, both taken from the record kept with
    // the restored chart.
    geom_->axesSetting = kept.axes;
    geom_->ApplyAxesSetting();
    geom_->SetWorldRect(kept.rect);
    SyncChartTypeDropDown();
    // From here on the restored chart is the one shown, and the selection must be cleared on it
    // and not on the chart it replaced.
    chart = shown;
  }
  chart->SetSelection(nullptr);
  UpdateMenus();
  SetStatusText("");
  if (QVDocument* document = Document()) document->NotifyChangedFrom(this);
  // Stored last, so the record describes the chart, axes and view as they stand after the undo.
  StoreView();
  NotifySheetMenus();
  Redraw();
  MakeCurrent();
}

// ---- commands -----------------------------------------------------------------------------------

void CalcGraphModuleWindow::ZoomToFit() {
  if (geom_ == nullptr) return;
  shell::BusyBegin();
  geom_->ZoomToFit();
  StoreView();
}

void CalcGraphModuleWindow::ToggleAxes() {
  if (geom_ == nullptr) return;
  geom_->CycleAxesSetting();
  // When the first step lands on setting 3, two further steps follow.
  if (geom_->axesSetting == 3) {
    geom_->CycleAxesSetting();
    geom_->CycleAxesSetting();
  }
  StoreView();
  Redraw();
}

void CalcGraphModuleWindow::ClearAll() {
  CalcGraph* chart = Chart();
  // The question is asked only when there are curves; an empty chart is just fitted and redrawn.
  if (chart != nullptr && curves_.Count() > 0) {
    if (shell::ConfirmClearAll() != kButtonOk) {
      Redraw();
    } else {
      chart->DeleteAllCurves();
      BeginOperation(kChartUndoCurves);
      StoreView();
      Redraw();
    }
  }
  ZoomToFit();
  Redraw();
}

void CalcGraphModuleWindow::DeleteSelection() {
  // The checkpoint must precede the deletion, or Undo would have no state that still contains the
  // curve.
  BeginOperation(kChartUndoCurves);
  if (CalcGraph* chart = Chart()) {
    chart->DeleteSelectedCurve();
    chart->SetSelection(nullptr);
  }
  StoreView();
  MakeCurrent();
  Redraw();
}

void CalcGraphModuleWindow::CopySelection(bool cut) {
  CalcGraph* chart = Chart();
  QVMainFrame* frame = Frame();
  if (chart == nullptr || frame == nullptr) return;
  // The copy has to be made first, because DeleteSelection removes the curve and clears the
  // selection.
  frame->SetClipboardContents(chart->CopySelectionObject());
  if (cut) DeleteSelection();
}

void CalcGraphModuleWindow::ViewWindowCommand() {
  CalcGraph* chart = Chart();
  if (chart == nullptr || geom_ == nullptr) return;
  const OBCDRect v = geom_->View();
  OBCD xmin = v.xmin, xmax = v.xmax, ymin = v.ymin, ymax = v.ymax;
  // The dialog shows unscaled numbers, while the chart area works in scaled ones.
  chart->UnscaleWindow(xmin, xmax, ymin, ymax);
  for (;;) {
    auto* dialog = new GeometryViewWindowDialog(kViewWindowHeader, &xmin, &xmax, &ymin, &ymax);
    if (dialog->Execute() != kButtonOk) return;
    // Scaling is done on copies. After a refusal the loop shows the dialog again with the numbers
    // as typed; scaling them in place would scale them a second time on the next round.
    OBCD sxmin = xmin, sxmax = xmax, symin = ymin, symax = ymax;
    chart->ScaleWindow(sxmin, sxmax, symin, symax);
    if (geom_->SetWorldRect(OBCDRect(sxmin, symin, sxmax, symax))) break;
    shell::ShowErrorText(kInvalidViewText, "Invalid View Window Value");
  }
  StoreView();
}

void CalcGraphModuleWindow::NotifySheetMenus() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  // The window beside this one is tried before the base window, and only the first sheet found is
  // told.
  for (QVModuleWindow* w : {frame->GetOtherWindow(this), frame->BaseWindow()}) {
    if (w == nullptr || w->type_code != kSheetWindowKind) continue;
    if (auto* sheet = dynamic_cast<SheetGraphUndoWindow*>(w)) {
      sheet->UpdateMenuStates();
      return;
    }
  }
}

void CalcGraphModuleWindow::Refresh() {
  CalcGraph* chart = Chart();
  // With no sheet visible the chart is left as it is.
  if (chart == nullptr || !SheetOnScreen()) return;
  CalcGraphDataRef base;
  chart->GetData()->GetBaseData(base);
  CalcGraphData* data = base ? base.Get() : chart->GetData();
  // The base data is read again first, and the chart's own data is recalculated from it
  // afterwards. When the base reports true, the fit is left to the Draw that the Redraw below
  // leads to.
  if (data->Refresh()) viewResetPending_ = 1;
  chart->GetData()->Recalculate();
  chart->Update(true);
  SetStatusText("");
  Redraw();
}

// ---- messages -----------------------------------------------------------------------------------

int32_t CalcGraphModuleWindow::HandleMessage(const PegMessage& message) {
  // Covers the whole dispatch, including every early return, so drawing started by a command uses
  // the chart colours.
  ChartColourSettingScope colours;
  const uint16_t type = message.type;
  const uint16_t command = PegSignalSource(type);
  const uint8_t signal = PegSignalOf(type);
  // Runs for any signal with a command, before the command itself, so a handler that calls
  // SelectTool has the last word on what the view button shows.
  if (IsVisible() && command != 0) DropDownSync(command);
  switch (type) {
    case kMsgClose:
    case kMsgCloseRequest:
    case kMsgPlatformClose:
      // The view is stored before the base handles the close, while the chart and its area still
      // exist.
      StoreView();
      return QVModuleWindow::HandleMessage(message);
    case kMsgHide:
      StoreView();
      if (CalcGraph* chart = Chart()) chart->SetSelection(nullptr);
      return QVModuleWindow::HandleMessage(message);
    case kMsgGainFocus:
    case kMsgMayGainFocus:
      UpdateMenus();
      SyncChartTypeDropDown();
      SelectTool();
      return QVModuleWindow::HandleMessage(message);
    case kMsgLoseFocus:
      // Leaving the window saves the view, drops the selection and puts the area back to waiting
      // for a drop, the reverse of gaining the focus.
      StoreView();
      if (CalcGraph* chart = Chart()) chart->SetSelection(nullptr);
      if (geom_ != nullptr) geom_->SetMode(new CalcGraphWaitForDropMode(geom_, this));
      return QVModuleWindow::HandleMessage(message);
    case kMsgKey:
      if (message.iData == kKeyDelete) {
        DeleteSelection();
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgCut: CopySelection(true); return 0;
    case kMsgCopy: CopySelection(false); return 0;
    case kMsgPaste:
      if (Frame() != nullptr) PasteObject(Frame()->GetClipboardContents());
      return 0;
    case kMsgKitDelete: DeleteSelection(); return 0;
    case kMsgSetupCommand:
      if (message.iData == kDefaultSetupData) {
        ZoomToFit();
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgViewChanged: return 0;
    case kMsgMakeCurrent: MakeCurrent(); return 0;
    case kMsgChartTakeFocus:
      if (Frame() != nullptr && Frame()->ActiveWindow() != this) Frame()->ActivateWindow(this, true);
      UpdateMenus();
      return 0;
    default: break;
  }
  // Source 0 means the message is no control's signal, so no command below can apply.
  if (command == 0) return QVModuleWindow::HandleMessage(message);
  if (signal == kSignalClicked) {
    switch (command) {
      case 900:
        if (geom_ != nullptr) geom_->ZoomIn();
        // Zooming is a single action, so the view is stored and the select tool comes back at
        // once.
        StoreView();
        SelectTool();
        return 0;
      case 901:
        if (geom_ != nullptr) geom_->ZoomOut();
        StoreView();
        SelectTool();
        return 0;
      case 902:
        // Zoom box and pan need pointer input after the click, so unlike the zoom commands they
        // leave their mode active and do not call SelectTool.
        if (geom_ != nullptr) geom_->SetZoomBoxMode();
        return 0;
      case 914:
        if (geom_ != nullptr) geom_->SetPanMode();
        return 0;
      case 1026: CopySelection(true); return 0;
      case 1027: CopySelection(false); return 0;
      case 1028:
        if (Frame() != nullptr) PasteObject(Frame()->GetClipboardContents());
        return 0;
      case 1029: DeleteSelection(); return 0;
      case 1905:
        SetStatusText("");
        ViewWindowCommand();
        return 0;
      case 1914:
        ClearAll();
        return 0;
      case 2016: ToggleAxes(); return 0;
      case 2114:
        if (geom_ != nullptr) geom_->SetMode(new CalcGraphSelectMode(geom_, this));
        ShowSelectionText();
        return 0;
      case 2134:
        ZoomToFit();
        SelectTool();
        Redraw();
        return 0;
      case 2276:
      case 2277:
      case 2278: {
        CalcGraph* chart = Chart();
        if (chart == nullptr) return 0;
        CalcGraph* made = command == 2276 ? chart->CloneUnstacked()
                          : command == 2277 ? chart->CloneStacked()
                                            : chart->CloneStacked100();
        // No chart made means the present one stays; the tool, menus and drawing are brought up to
        // date either way.
        if (made != nullptr) {
          geom_->SetGraph(made);
          made->UpdateScale();
        }
        SelectTool();
        UpdateMenus();
        Redraw();
        return 0;
      }
      case 2289:
      case 2290: MakeSeriesLineOrColumn(command == 2290); return 0;
      default: break;
    }
    // Clicks not handled above are offered as chart type commands first, and RunChartCommand gets
    // only what is left.
    if (ChangeChartType(command)) return 0;
  }
  // These are check items: the signal says which state was chosen, so ticked sets the option and
  // unticked clears it.
  if ((command == 2279 || command == 2280) && (signal == kSignalTicked || signal == kSignalUnticked)) {
    SetMarkersOrLines(command == 2280, signal == kSignalTicked);
    return 0;
  }
  // Accepts a plain click as well as the dotted signal, so either form of the command works.
  if ((command == 2291 || command == 2292) && (signal == kSignalDotted || signal == kSignalClicked)) {
    SetSeriesInRows(command == 2291);
    return 0;
  }
  if (command == 2302 && (signal == kSignalTicked || signal == kSignalUnticked)) {
    showStatistics_ = signal == kSignalTicked ? 1 : 0;
    // The sheet window keeps the flag too, and the constructor reads it from there, so the next
    // chart window starts with the same choice.
    if (SheetStatisticsWindow* sheet = AsSheetStatisticsWindow(Frame() != nullptr ? Frame()->BaseWindow() : nullptr))
      sheet->SetShowStatistics(showStatistics_);
    return 0;
  }
  if (RunChartCommand(command, signal)) return 0;
  return QVModuleWindow::HandleMessage(message);
}

// The active window wins, then the second, then the first. Unlike SheetOnScreen this does not ask
// for visibility, so a hidden chart window can be returned; the caller must expect null when there
// is none.
CalcGraphModuleWindow* FindChartWindow(QVMainFrame* frame) {
  if (frame == nullptr) return nullptr;
  for (QVModuleWindow* w : {frame->ActiveWindow(), frame->SecondWindow(), frame->FirstWindow()}) {
    if (w != nullptr && w->type_code == kChartWindowKind) return dynamic_cast<CalcGraphModuleWindow*>(w);
  }
  return nullptr;
}
