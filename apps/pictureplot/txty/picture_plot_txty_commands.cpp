// The t-x/t-y window's commands: the view commands, Toggle Axes, the
// regressions, Undo/Redo of the curves, Delete, Copy, Paste, Style, Trace
// and the commands handed to the main window; the menus and the toolbar.
#include <memory>
#include <utility>
#include <string>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_trace.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/txty/generated/picture_plot_txty_menus.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/graph_descriptions.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kTxtyCmdUndoRedo = 3846;
constexpr uint16_t kTxtyCmdSelect = 3009;
constexpr uint16_t kTxtyCmdZoomBox = 3010;
constexpr uint16_t kTxtyCmdPan = 3011;
constexpr uint16_t kTxtyCmdZoomIn = 3012;
constexpr uint16_t kTxtyCmdZoomOut = 3013;
constexpr uint16_t kTxtyCmdZoomFit = 2134;
constexpr uint16_t kTxtyCmdToggleAxes = 3014;
constexpr uint16_t kTxtyCmdTrace = 3019;
constexpr uint16_t kTxtyCmdStyle = 2653;
constexpr uint16_t kTxtyCmdDelete = 1029;
constexpr uint16_t kCmdTxtyDispStat = 2302;
constexpr uint16_t kTxtyCmdBackToSheet = 2656;
constexpr uint32_t kTxtyMsgNoSheet = 2788;
constexpr uint32_t kTxtyMsgNeedSeries = 1494;
constexpr uint32_t kTxtyMsgInsufficientData = 1499;
constexpr int32_t kTxtyStatCalculationError = 53;
constexpr int32_t kTxtyScatterKind = 4;
constexpr uint32_t kTxtyMsgInvalidView = 359;
constexpr uint8_t kTxtySignalTicked = 9;
constexpr uint8_t kTxtySignalUnticked = 10;

struct TxtyToolEntry {
  uint16_t id;
  const char* label;
};

constexpr TxtyToolEntry kTxtyPickerTools[] = {{3009, "SEL"}, {1905, "VWIN"}, {3010, "ZBOX"}, {3011, "PAN"},
                                          {3012, "ZIN"}, {3013, "ZOUT"}, {2134, "FIT"}};
// Command 2285 has a regression code in the table below but no tool here, so the tool bar does not
// offer it.
constexpr TxtyToolEntry kTxtyRegressionTools[] = {{2281, "LIN"}, {2303, "MED"}, {2282, "QUAD"}, {2283, "CUBC"},
                                              {2284, "QRT"}, {2288, "LOG"}, {2286, "EXP"},  {2304, "ABEX"},
                                              {2287, "PWR"}, {2305, "SIN"}, {2306, "LGST"}};

struct TxtyRegression {
  uint16_t command;
  int32_t code;
};
// The codes do not follow the command numbers: 2288 is 7 while 2287 is 8. They therefore have to
// be looked up. Code 0 must stay unused, because RegressionCode returns it for a command that is
// no regression.
constexpr TxtyRegression kTxtyRegressions[] = {{2281, 1}, {2282, 2}, {2283, 3},  {2284, 4},  {2285, 5},  {2286, 6},
                                           {2288, 7}, {2287, 8}, {2303, 9}, {2304, 10}, {2305, 11}, {2306, 12}};

template <size_t N>
const QVDropDownItem* TxtyToolItems(const TxtyToolEntry (&entries)[N]) {
  // The array is static because the button gets a pointer to it that must outlive this call. There
  // is one array for each length N, not for each table, so the tables passed here must differ in
  // length, as 7 and 11 do. Two tables of equal length would share the items of whichever was used
  // first.
  static QVDropDownItem items[N + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) items[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    // The button is given no count, so an empty entry closes the list.
    items[N] = {nullptr, 0};
  }
  return items;
}

void AppendTool(PegThing* toolbar, PegThing* button) {
  if (toolbar == nullptr || button == nullptr) return;
  // A tool bar that is a QVWindow places the button through its own AppendButton; any other parent
  // takes it as a plain child.
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

PegBitmapButton* MakeToolButton(uint16_t id, const char* label) {
  PegRect rect = PegRect::Make(0, 0, 28, 23);
  return new PegBitmapButton(rect, ToolbarLabelPicture(label), id, 0x8000, 12, true);
}

// The text names the variable x (a letter x with no letter beside it).
bool MentionsX(const std::string& text) {
  // Only letters count as neighbours. In "2x+1" the x is the variable, in "exp(2)" it stands
  // between e and p and is not. A capital X is never taken as the variable.
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'x') continue;
    if ((i == 0 || !letter(text[i - 1])) && (i + 1 == text.size() || !letter(text[i + 1]))) return true;
  }
  return false;
}

}  // namespace

int32_t PicturePlotTXTYWindow::RegressionCode(uint16_t command) {
  for (const TxtyRegression& r : kTxtyRegressions)
    if (r.command == command) return r.code;
  // Zero tells HandleCommand to go on with its other commands.
  return 0;
}

const PegMenuDescription* PicturePlotTXTYWindow::GetMenuDescription() { return kPicturePlotTxtyMenusDescription; }

// With the pointers null, SetToolState leaves the buttons alone, and FillToolbar makes a new set
// when the window gets a tool bar again.
void PicturePlotTXTYWindow::DetachFromFrame() {
  // Closing the window (a trace still on ends in its destructor) must not
  // latch buttons of the tool bar deleted here.
  pickerButton = nullptr;
  regressionButton = nullptr;
  graphButton = nullptr;
  sheetButton = nullptr;
  traceButton = nullptr;
  axesButton = nullptr;
  toTYButton = nullptr;
  toTXButton = nullptr;
  QVModuleWindow::DetachFromFrame();
}

void PicturePlotTXTYWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // The picker stands for the whole set: if the bar already holds it, all the buttons are there
  // and a second call adds nothing.
  if (toolbar == nullptr || (pickerButton != nullptr && toolbar->IsAncestorOf(pickerButton))) return;
  PegRect rect = PegRect::Make(0, 0, 28, 23);
  pickerButton = new QVDropDownButton(rect, TxtyToolItems(kTxtyPickerTools), 2, 1, 1, 0x8000);
  rect = PegRect::Make(0, 0, 28, 23);
  regressionButton = new QVDropDownButton(rect, TxtyToolItems(kTxtyRegressionTools), 2, 1, 1, 0x8000);
  graphButton = MakeToolButton(kCmdPictOpenGraph, "PLOT");
  toTYButton = MakeToolButton(kCmdPictTransformTY, "T-Y");
  toTXButton = MakeToolButton(kCmdPictTransformTX, "T-X");
  sheetButton = MakeToolButton(kTxtyCmdBackToSheet, "SHT");
  traceButton = MakeToolButton(kTxtyCmdTrace, "TRC");
  axesButton = MakeToolButton(kTxtyCmdToggleAxes, "AXES");
  // The buttons are added in the order of this list, not in the order they were made; the
  // regression list comes after the sheet button.
  for (PegThing* b : {static_cast<PegThing*>(pickerButton), static_cast<PegThing*>(graphButton),
                      static_cast<PegThing*>(toTYButton), static_cast<PegThing*>(toTXButton),
                      static_cast<PegThing*>(sheetButton), static_cast<PegThing*>(regressionButton),
                      static_cast<PegThing*>(traceButton), static_cast<PegThing*>(axesButton)})
    AppendTool(toolbar, b);
}

void PicturePlotTXTYWindow::UpdateDispStatMark() { SetMenuItemChecked(kCmdTxtyDispStat, dispStat != 0); }

void PicturePlotTXTYWindow::ShowNoSheet() {
  shell::ShowErrorText(static_cast<int32_t>(kTxtyMsgNoSheet),
                       "The operation cannot be performed because there is no sheet.");
}

// State 0 latches the picker and state 2 latches the trace button; each releases the other. The
// state is kept even when there are no buttons to show it.
void PicturePlotTXTYWindow::SetToolState(int32_t state) {
  toolState = state;
  if (pickerButton != nullptr) pickerButton->SetShownItemLatched(state == 0);
  if (graphButton != nullptr) graphButton->SetLatched(false);
  if (traceButton != nullptr) traceButton->SetLatched(state == 2);
}

// ---- dispatch ---------------------------------------------------------------------------------------

bool PicturePlotTXTYWindow::HandleCommand(uint16_t command, uint8_t signal) {
  // Tested before the click check below, because a ticked or unticked menu item sends its own
  // signal and would be turned away there. A tick sets the flag, an untick clears it, and a plain
  // click flips it, so 1 becomes 0. The main window is given the same value.
  if (command == kCmdTxtyDispStat && (signal == kTxtySignalTicked || signal == kTxtySignalUnticked || signal == kSignalClicked)) {
    dispStat = signal == kTxtySignalTicked ? 1 : signal == kTxtySignalUnticked ? 0 : static_cast<uint8_t>(dispStat ^ 1);
    if (mainWindow != nullptr) mainWindow->SetDispStat(dispStat);
    UpdateDispStatMark();
    return true;
  }
  if (signal != kSignalClicked) return false;
  // Regression commands are taken from the table before the switch, so a new model needs an entry
  // there and no case here.
  if (const int32_t code = RegressionCode(command); code != 0) {
    FitRegression(code);
    return true;
  }
  switch (command) {
    case kTxtyCmdSelect:
      UpdateStatusLabel(false);
      if (drawingArea != nullptr) drawingArea->SetMode(new PicturePlotTXTYSelectMode(drawingArea, this));
      SetToolState(0);
      return true;
    case kTxtyCmdZoomBox:
    case kTxtyCmdPan:
      GetGraph();
      if (drawingArea != nullptr) {
        if (command == kTxtyCmdZoomBox) drawingArea->SetZoomBoxMode();
        else drawingArea->SetPanMode();
      }
      SetToolState(0);
      return true;
    case kTxtyCmdZoomIn:
    case kTxtyCmdZoomOut:
      // A graph from GetGraph is taken to mean that drawingArea exists, since it is used here
      // without a check of its own.
      if (GetGraph() != nullptr) {
        if (command == kTxtyCmdZoomIn) drawingArea->ZoomIn();
        else drawingArea->ZoomOut();
        SaveViewSettings();
        StoreLastView();
      }
      ResetSelectMode(true);
      return true;
    case kTxtyCmdZoomFit:
      if (GetGraph() != nullptr) {
        // Only asks for the fit and redraws. Unlike zooming in or out, this case does not store
        // the view itself.
        fitPending = 1;
        Redraw();
      }
      ResetSelectMode(true);
      return true;
    case kCmdPictViewWindow:
      if (mainWindow == nullptr) {
        ShowNoSheet();
        return true;
      }
      SetStatusText("");
      ViewWindowCommand();
      return true;
    case kTxtyCmdToggleAxes: ToggleAxes(); return true;
    case kTxtyCmdUndoRedo:
      // The current record: this window's curves or the sheet's drag.
      if (Frame() != nullptr && Frame()->UndoRecord() != nullptr) Frame()->UndoRecord()->Undo();
      return true;
    case kTxtyCmdDelete: DeleteSelection(); return true;
    case kCmdPictCopy: CopySelection(); return true;
    case kCmdPictCut:
      // Copying must come first, because DeleteSelection also clears the selection that is to be
      // copied.
      CopySelection();
      DeleteSelection();
      return true;
    case kCmdPictPaste:
      if (Frame() != nullptr) PasteFunction(Frame()->GetClipboardContents());
      return true;
    case kTxtyCmdStyle: StyleCommand(); return true;
    case kTxtyCmdTrace:
      ClearSelection();
      ResetSelectMode(true);
      SetToolState(2);
      StartTrace();
      return true;
    case kCmdPictOpenGraph:
    case kCmdPictTransformTY:
    case kCmdPictTransformTX:
    case kCmdPictTimeSetting:
      if (mainWindow == nullptr) {
        ShowNoSheet();
        return true;
      }
      // Queued for the main window instead of called directly, so this handler returns before the
      // main window starts on the command. Without a main window there is nobody to carry it out,
      // and the user gets the message about the missing sheet.
      if (PegMessageQueue* queue = PegGetMessageQueue())
        queue->Push(PegMessage(PegSignalType(command, kSignalClicked), mainWindow, this));
      return true;
    case kTxtyCmdBackToSheet: SheetCommand(); return true;
    default: return false;
  }
}

// ---- view ---------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::ToggleAxes() {
  if (drawingArea == nullptr) return;
  // Built from the setting before it is cycled, and it stays in force until the function returns,
  // so it also covers the redraw.
  PicturePlotColourScope colours(drawingArea->axesSetting);
  drawingArea->CycleAxesSetting();
  const uint32_t setting = drawingArea->axesSetting;
  if (Graph* graph = drawingArea->GetGraph()) {
    // Settings 3 and 4 turn the graph's axes flag on and 0 turns it off. Any other setting leaves
    // the flag as it was.
    if (setting == 3 || setting == 4) graph->flags |= kGraphAxes;
    else if (setting == 0) graph->flags &= static_cast<uint16_t>(~kGraphAxes);
  }
  // While tracing, the chart drawn under the trace takes the setting too
  // (it is shown in its own right once the trace ends).
  if (tracing != 0) drawingArea->ApplyAxesSettingTo(savedGraph);
  if (setting == 0 || setting == 3 || setting == 4) UpdateDispStatMark();
  Redraw();
  // The view record keeps the setting for this view (also while tracing,
  // when the rest of the view is not stored).
  if (mainWindow == nullptr) return;
  SaveViewSettings();
  // Written separately because SaveViewSettings does not store the view during a trace. The record
  // may be missing, so it is tested first.
  if (viewSettings) viewSettings->viewWord = setting;
}

void PicturePlotTXTYWindow::ViewWindowCommand() {
  if (drawingArea == nullptr) return;
  // Kept so that a view that overflows can be put back. The dialog works on copies, so cancelling
  // changes nothing.
  const OBCDRect before = drawingArea->View();
  OBCD xmin = before.xmin, xmax = before.xmax, ymin = before.ymin, ymax = before.ymax;
  auto* dialog = new PPViewWindowDialog(axisMode, &xmin, &xmax, &ymin, &ymax, IsTallPicturePlotWindow(outer.Height()));
  if (dialog->ExecuteModal(false, true) != kButtonOk) return;
  // Limits typed the wrong way round are accepted: 5 and -5 become -5 and 5. Equal limits pass
  // through unchanged, and SetWorldRect decides on them.
  if (ObcdGreater(xmin, xmax)) std::swap(xmin, xmax);
  if (ObcdGreater(ymin, ymax)) std::swap(ymin, ymax);
  TZWorldWindow* world = drawingArea->World();
  // Cleared beforehand, so that the flag read further down speaks only of the view set here.
  if (world != nullptr) world->overflowed = 0;
  bool taken = false;
  {
    // The inner block ends the bracket before the error text is shown and before the overflow flag
    // is read.
    DrawBracket bracket(this);
    shell::BusyBegin();
    taken = drawingArea->SetWorldRect(OBCDRect(xmin, ymin, xmax, ymax));
  }
  if (!taken) {
    shell::ShowErrorText(static_cast<int32_t>(kTxtyMsgInvalidView), "Invalid View Window Value");
    return;
  }
  const bool overflowed = world != nullptr && world->overflowed != 0;
  if (world != nullptr) world->overflowed = 0;
  // A view that cannot be drawn goes back, except the standard x range.
  const OBCD standard = PlotDecimal("7.7");
  // The x range from -7.7 to 7.7 stays in place even if drawing it overflowed. For every other
  // range the earlier view comes back without a message, and the calls below then store whichever
  // view is in force.
  const bool standardX = ObcdEqual(xmin, ObcdNegate(standard)) && ObcdEqual(xmax, standard);
  if (overflowed && !standardX) drawingArea->SetWorldRect(before);
  SaveViewSettings();
  StoreLastView();
}

// ---- fitting ------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::BeginUndoStep() {
  objects.PurgeRemoved(nullptr);
  objects.Checkpoint();
}

bool PicturePlotTXTYWindow::FitMayRun() {
  PPCalcGraph* graph = drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  if (graph == nullptr) return false;
  CalcGraph& chart = graph->Chart();
  // One series, or a selection in the data, leaves no doubt about what to fit. With several series
  // and no selection, only the scatter case below can still pass.
  if (chart.IsDataSelection() || chart.GetSeriesCount() == 1) return true;
  // A scatter chart whose range draws only its last series.
  CalcGraphData* data = chart.GetData();
  if (chart.GetChartTypeOf() != kTxtyScatterKind) return false;
  if (static_cast<int32_t>(data->GetAreaCount()) < SpreadGraphAreaThreshold()) return false;
  // The area mode has to match the layout of the data: 1 when the series lie in rows, 2 when they
  // lie in columns.
  return data->GetAreaMode() == (ChartSeriesInRows(data) ? 1u : 2u);
}

void PicturePlotTXTYWindow::FitRegression(int32_t code) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  shell::BusyBegin();
  BeginUndoStep();
  CalcGraph& chart = graph->Chart();
  // The view before the fit moves to previousView, and the view now on screen, with its axes
  // setting, becomes the current one.
  chart.previousView = chart.currentView;
  chart.currentView = {drawingArea->View(), drawingArea->axesSetting};
  bool fit = FitMayRun();
  if (!fit) SetStatusText(shell::MessageTextOr(kTxtyMsgNeedSeries, "Need series selected"));
  // DeleteSelection removes a curve only if one is selected. If the model is still present
  // afterwards, the fit is dropped without a message. DeleteSelection begins its own undo step and
  // no other begins before the new curve is added, so the replacement is one step.
  if (fit && graph->HasRegression(code)) {
    // A selected curve of the model is replaced; a selected series keeps it.
    DeleteSelection();
    fit = !graph->HasRegression(code);
  }
  if (fit) {
    SetStatusText("");
    showLabel = 0;
    PPCGRegressionFunction* curve = graph->AddRegression(code, dispStat != 0, axisMode);
    UpdateStatusLabel(true);
    // There are three outcomes. No curve, or an undefined one, means too little data. A curve that
    // is defined but not visible is a calculation error. Only a visible curve is stored with the
    // view and drawn.
    if (curve == nullptr || !curve->IsDefined()) {
      shell::ShowErrorText(static_cast<int32_t>(kTxtyMsgInsufficientData), "Insufficient Data");
    } else if (!curve->IsVisible()) {
      shell::ShowErrorBox(kTxtyStatCalculationError, 0);
    } else {
      SaveViewSettings();
      MakeCurrent();
      Redraw();
      // A notice from the chart takes the place of the usual label in the status line, and
      // hintShown records that it is there.
      if (const char* hint = chart.RegressionNotice()) {
        SetStatusText(hint);
        hintShown = 1;
      } else {
        UpdateStatusLabel(false);
      }
    }
  }
  // Reached whether the fit worked, failed or was refused, so the tool state is the same after
  // every attempt.
  ResetSelectMode(true);
  UpdateDispStatMark();
}

// ---- editing ------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::Undo() {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  // A toggle: the first call undoes the last step and the next call brings it back. The chart is
  // updated right after it, before the selection is cleared and the window redrawn.
  objects.ToggleUndo();
  graph->Chart().Update(false);
  ClearSelection();
  UpdateDispStatMark();
  SetStatusText("");
  if (QVDocument* doc = Document()) doc->NotifyChangedFrom(this);
  SaveViewSettings();
  Redraw();
  MakeCurrent();
}

void PicturePlotTXTYWindow::DeleteSelection() {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  shell::BusyBegin();
  BeginUndoStep();
  CalcGraph& chart = graph->Chart();
  GeometrySelection* s = chart.GetSelection();
  // Only a selected curve is deleted. A selected point or series merely loses its selection,
  // because its data belong to the sheet. The undo step is begun in either case.
  if (s != nullptr && s->GetKind() == kChartCurveSelectionKind) chart.DeleteSelectedCurve();
  ClearSelection();
  SaveViewSettings();
  MakeCurrent();
  Redraw();
}

void PicturePlotTXTYWindow::CopySelection() {
  PPCalcGraph* graph = GetGraph();
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  // With no graph the clipboard is given a null object, so the call is made even when there is
  // nothing to copy.
  frame->SetClipboardContents(graph != nullptr ? graph->Chart().CopySelectionObject() : nullptr);
}

void PicturePlotTXTYWindow::PasteFunction(const PegClipboard* object) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr || object == nullptr || !object->HasFormat(0)) return;
  std::string text = object->GetText();
  // Text copied from a sheet cell may begin with an equals sign: "=x^2" is pasted as "x^2". Only
  // one sign is removed, and if nothing is left the paste ends.
  if (!text.empty() && text[0] == '=') text.erase(0, 1);
  if (text.empty()) return;
  geomsel::GraphDescription description;
  geomsel::DescriptionFromText(&description, text.c_str(), 1, 0);
  // The object is made before the description it is built from is released. The unique_ptr deletes
  // it on every way out, since only its expression text is used further on.
  std::unique_ptr<gobject> made(geomsel::MakeObjectFromDescription(&description));
  geomsel::ReleaseGraphDescription(&description);
  auto* function = dynamic_cast<gfunction*>(made.get());
  if (function == nullptr || made->GetTypeCode() != gtype::kFunction) return;
  // A number is no function to paste (the classification makes it y = c).
  const std::string expression = function->GetExpressionText().Text();
  if (!MentionsX(expression)) return;
  CalcGraph& chart = graph->Chart();
  CalcGraphDataRef base;
  // The curve is built on the chart's base data where there are such data, and on the chart's own
  // data otherwise.
  chart.GetData()->GetBaseData(base);
  auto curve = std::make_unique<CGScaledFunction>(expression.c_str(), base ? base.Get() : chart.GetData());
  // Checked before the undo step begins, so text that gives no usable curve leaves the undo record
  // as it was.
  if (dynamic_cast<CGScaledGraph*>(curve->graph) == nullptr) return;
  shell::BusyBegin();
  BeginUndoStep();
  // The chart owns the curve from here on, which is why the pointer is released.
  chart.AddObject(curve.release());
  Redraw();
  MakeCurrent();
}

void PicturePlotTXTYWindow::ColorAllPoints(uint16_t colour) {
  PPCalcGraph* graph = drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  auto* data = graph != nullptr ? dynamic_cast<CachedSpreadGraphData*>(graph->Chart().GetData()) : nullptr;
  // Without a main window the default row count is used. Three series are coloured for each row,
  // so rows that are still empty get the colour too.
  const int32_t rows = mainWindow != nullptr ? mainWindow->RowCount() : kPicturePlotDefaultRows;
  if (data != nullptr)
    for (int32_t point = 0; point < rows; ++point)
      for (int32_t series = 0; series < 3; ++series) data->SetPointColour(point, series, colour);
  if (mainWindow != nullptr) mainWindow->SetPlotColour(colour);
}

namespace {

// The colour a Style change replaces, for the sheet's undo record: every
// point of the open t-x/t-y window's chart (its plot colour).
class TxtyPointColours : public SheetChartColours {
 public:
  bool HasChartRecord() const override { return Window() != nullptr; }
  int32_t ChartKind() const override { return 4; }
  bool HasData() const override { return Window() != nullptr; }
  // Point and series are ignored, because all points share one plot colour. One stored value is
  // therefore enough to undo a change of the whole chart.
  uint16_t ColourAt(int32_t, int32_t) const override { return GraphColour(); }
  void SetColourAt(int32_t, int32_t, uint16_t colour) override { SetGraphColour(colour); }
  uint16_t FirstBinColour() const override { return 0; }
  void SetBinColours(uint16_t) override {}
  uint16_t GraphColour() const override {
    PicturePlotTXTYWindow* w = Window();
    return w != nullptr && w->MainWindow() != nullptr ? w->MainWindow()->PlotColour() : kPicturePlotDefaultColour;
  }
  void SetGraphColour(uint16_t colour) override {
    if (PicturePlotTXTYWindow* w = Window()) {
      w->ColorAllPoints(colour);
      w->Redraw();
    }
  }

 private:
  // The window is looked up on each call and never kept, so an undo record used after the window
  // has closed finds null and does nothing.
  static PicturePlotTXTYWindow* Window() {
    QVMainFrame* frame = GetMainFrame();
    return frame != nullptr ? dynamic_cast<PicturePlotTXTYWindow*>(frame->FindWindowByKind(kPicturePlotGraphWindowKind))
                            : nullptr;
  }
};

// One object for the life of the program, because PushUndo is given its address and the record may
// outlast the window.
TxtyPointColours g_txtyPointColours;

}  // namespace

void PicturePlotTXTYWindow::StyleCommand() {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  const std::string need = shell::MessageTextOr(kTxtyMsgNeedSeries, "Need series selected");
  const std::string status = StatusText();
  // The status line decides what happens. If it is empty, the hint is shown and the command ends;
  // if the hint is still there, the command does nothing. Any other text lets it go on to the
  // selection.
  if (status.empty()) {
    SetStatusText(need.c_str());
    return;
  }
  if (status == need) return;
  GeometrySelection* selection = chart.GetSelection();
  if (selection == nullptr) return;
  const bool function = selection->GetKind() == kChartCurveSelectionKind && chart.BeginCurveColour();
  int32_t point = 0, series = 0;
  uint16_t colour = 0;
  auto* colours = dynamic_cast<CachedSpreadGraphData*>(chart.GetData());
  if (function) {
    colour = static_cast<uint16_t>(selection->GetObject(0)->attrB);
  } else {
    if (!chart.GetSelectedPoint(point, series)) return;
    // Series 0 has no colour to choose here, so the user is asked for a series just as with an
    // empty status line.
    if (series == 0) {
      SetStatusText(need.c_str());
      return;
    }
    if (colours != nullptr) colour = colours->GetColour(point, series);
  }
  QVStyleColor chosen;
  chosen.colour = colour;
  auto* dialog = new QVColorSetting(&chosen);
  if (function) dialog->SetExcludedArgs(3310, 3309, 3308);
  else dialog->SetExcludedArgs(3310, 3309);
  const uint16_t answer = dialog->ExecuteModal(false, true);
  if (answer != kButtonOk) {
    if (IsVisible()) {
      Invalidate();
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        // Redraws already waiting are removed first, so that one redraw follows the cancelled
        // dialog and not several.
        queue->PurgeType(kMsgRedraw);
        queue->Push(PegMessage(kMsgRedraw, this));
      }
    }
    return;
  }
  // White stays apart from the colour "own entry".
  const uint16_t picked = chosen.colour == 0xFFFF ? 0xFFFE : static_cast<uint16_t>(chosen.colour);
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  if (sheet == nullptr) return;
  // The undo record is made before any colour changes, and without it the colour stays as it is.
  // For points the record gets the old colour and the object that can put it back.
  const bool recorded = function ? PushUndo(sheet)
                                 : PushUndo(sheet, &g_txtyPointColours, colour, 1, point, series);
  if (!recorded) return;
  if (function) {
    chart.SetCurveColour(picked);
    Redraw();
  } else if (mainWindow != nullptr) {
    // One point is selected, but the choice applies to all of them, which fits the single plot
    // colour kept in the main window.
    ColorAllPoints(picked);
    Redraw();
  }
}

// ---- trace --------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::StartTrace() {
  if (tracing != 0 || drawingArea == nullptr || drawingArea->World() == nullptr) return;
  DrawBracket bracket(this);
  // The chart graph stays alive in savedGraph while the trace graph is
  // shown over the same view.
  savedGraph = drawingArea->GetGraph();
  // Called after the chart's graph has been put aside, since this call replaces the graph in the
  // drawing area. The window's curves are passed in as what can be traced.
  const PicturePlotTrace trace = StartPicturePlotTrace(*drawingArea, objects);
  traceWindow = trace.window;
  traceMode = trace.mode;
  drawingArea->traceWindow = trace.window;
  // Set only once the trace is in place. From here on a second StartTrace returns at once and
  // EndTrace has something to end.
  tracing = 1;
  drawingArea->frozen = 1;
  ShowPicturePlotTraceCursor(trace.mode);
}

void PicturePlotTXTYWindow::EndTrace() {
  if (tracing == 0 || drawingArea == nullptr) return;
  // The auxiliary window lets go of the trace graph before the drawing
  // area deletes it.
  drawingArea->traceWindow = nullptr;
  ReleasePicturePlotTraceWindow(traceWindow);
  traceMode = nullptr;
  // Puts the chart back into the drawing area, which then owns it again, so savedGraph is cleared
  // right after. The mode is reset last, once the trace flags are off.
  drawingArea->SetGraph(savedGraph);
  savedGraph = nullptr;
  tracing = 0;
  drawingArea->frozen = 0;
  ResetSelectMode(false);
}

// ---- the sheet ----------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::SheetCommand() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  // The sheet is still open: this window gives way as the secondary window, and the main window
  // becomes active and is drawn within one bracket.
  if (mainWindow != nullptr) {
    DrawBracket bracket(frame);
    frame->ShowSecondaryWindow(this, false);
    frame->ActivateWindow(mainWindow, true);
    frame->Invalidate();
    frame->Draw();
    return;
  }
  // The sheet is gone: a main window made again on the document this
  // window was opened from takes this window's place beside it.
  auto* sheet = new PicturePlotModuleWindow(frame->GetSplitRect(this), frame,
                                            saveFolderName.empty() ? nullptr : saveFolderName.c_str(),
                                            saveItemName.empty() ? nullptr : saveItemName.c_str(), false);
  frame->ReplaceWindow(this, sheet, false);
  frame->ActivateWindow(sheet, true);
  sheet->Refresh();
  frame->Invalidate();
  frame->Draw();
  // The new main window is told the axes of this graph before the replot message is queued, so
  // that the replot finds them set.
  sheet->StoreAxesKind(axisMode);
  PegMessageQueue* queue = PegGetMessageQueue();
  // Without a queue the new sheet is already in place and drawn; only the request to plot again is
  // left out.
  if (queue == nullptr) return;
  // For the window that has the focus now: the new main window.
  QVModuleWindow* focused = frame->ActiveWindow() != nullptr ? frame->ActiveWindow() : sheet;
  PegMessage replot(PegSignalType(kCmdPictReplot, kSignalClicked), focused, this);
  replot.iData = 2;
  queue->Push(replot);
}
