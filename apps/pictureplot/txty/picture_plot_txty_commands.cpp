// The t-x/t-y window's commands: the view commands, Toggle Axes, the
// regressions, Undo/Redo of the curves, Delete, Copy, Paste, Style, Trace
// and the commands handed to the main window; the menus and the toolbar.
#include <memory>
#include <string>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/txty/generated/picture_plot_txty_menus.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "framework/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/toolbar_label_picture.h"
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
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/geometry_view_window_dialog.h"
#include "plot/framework/tz_world_window.h"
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
constexpr uint32_t kTxtyMsgInvalidView = 359;
constexpr uint32_t kTxtyViewWindowHeader = 1512;
constexpr uint8_t kTxtySignalTicked = 9;
constexpr uint8_t kTxtySignalUnticked = 10;

struct TxtyToolEntry {
  uint16_t id;
  const char* label;
};

constexpr TxtyToolEntry kTxtyPickerTools[] = {{3009, "SEL"}, {1905, "VWIN"}, {3010, "ZBOX"}, {3011, "PAN"},
                                          {3012, "ZIN"}, {3013, "ZOUT"}, {2134, "FIT"}};
constexpr TxtyToolEntry kTxtyRegressionTools[] = {{2281, "LIN"}, {2303, "MED"}, {2282, "QUAD"}, {2283, "CUBC"},
                                              {2284, "QRT"}, {2288, "LOG"}, {2286, "EXP"},  {2304, "ABEX"},
                                              {2287, "PWR"}, {2305, "SIN"}, {2306, "LGST"}};

struct TxtyRegression {
  uint16_t command;
  int32_t code;
};
constexpr TxtyRegression kTxtyRegressions[] = {{2281, 1}, {2282, 2}, {2283, 3},  {2284, 4},  {2285, 5},  {2286, 6},
                                           {2288, 7}, {2287, 8}, {2303, 9}, {2304, 10}, {2305, 11}, {2306, 12}};

template <size_t N>
const QVDropDownItem* TxtyToolItems(const TxtyToolEntry (&entries)[N]) {
  static QVDropDownItem items[N + 1];
  if (items[0].bitmap == nullptr) {
    for (size_t i = 0; i < N; ++i) items[i] = {ToolbarLabelPicture(entries[i].label), entries[i].id};
    items[N] = {nullptr, 0};
  }
  return items;
}

void AppendTool(PegThing* toolbar, PegThing* button) {
  if (toolbar == nullptr || button == nullptr) return;
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) bar->AppendButton(button, false);
  else toolbar->AddChild(button, false);
}

PegBitmapButton* MakeToolButton(uint16_t id, const char* label) {
  PegRect rect = PegRect::Make(0, 0, 28, 23);
  return new PegBitmapButton(rect, ToolbarLabelPicture(label), id, 0x8000, 12, true);
}

// The text names the variable x (a letter x with no letter beside it).
bool MentionsX(const std::string& text) {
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
  return 0;
}

const PegMenuDescription* PicturePlotTXTYWindow::GetMenuDescription() { return kPicturePlotTxtyMenusDescription; }

void PicturePlotTXTYWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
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

void PicturePlotTXTYWindow::SetToolState(int32_t state) {
  toolState = state;
  if (pickerButton != nullptr) pickerButton->SetLatched(state == 0);
  if (graphButton != nullptr) graphButton->SetLatched(false);
  if (traceButton != nullptr) traceButton->SetLatched(state == 2);
}

// ---- dispatch ---------------------------------------------------------------------------------------

bool PicturePlotTXTYWindow::HandleCommand(uint16_t command, uint8_t signal) {
  if (command == kCmdTxtyDispStat && (signal == kTxtySignalTicked || signal == kTxtySignalUnticked || signal == kSignalClicked)) {
    dispStat = signal == kTxtySignalTicked ? 1 : signal == kTxtySignalUnticked ? 0 : static_cast<uint8_t>(dispStat ^ 1);
    if (mainWindow != nullptr) mainWindow->dispStat = dispStat;
    UpdateDispStatMark();
    return true;
  }
  if (signal != kSignalClicked) return false;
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
  PicturePlotColourScope colours(drawingArea->axesSetting);
  drawingArea->CycleAxesSetting();
  const uint32_t setting = drawingArea->axesSetting;
  if (Graph* graph = drawingArea->GetGraph()) {
    if (setting == 3 || setting == 4) graph->flags |= kGraphAxes;
    else if (setting == 0) graph->flags &= static_cast<uint16_t>(~kGraphAxes);
  }
  if (setting == 0 || setting == 3 || setting == 4) UpdateDispStatMark();
  Redraw();
  if (mainWindow != nullptr) mainWindow->geometryDisplaySetting = setting;
}

void PicturePlotTXTYWindow::ViewWindowCommand() {
  if (drawingArea == nullptr) return;
  const OBCDRect before = drawingArea->View();
  OBCD xmin = before.xmin, xmax = before.xmax, ymin = before.ymin, ymax = before.ymax;
  auto* dialog = new GeometryViewWindowDialog(kTxtyViewWindowHeader, &xmin, &xmax, &ymin, &ymax);
  if (dialog->Execute() != kButtonOk) return;
  if (ObcdGreater(xmin, xmax)) std::swap(xmin, xmax);
  if (ObcdGreater(ymin, ymax)) std::swap(ymin, ymax);
  shell::BusyBegin();
  if (!drawingArea->SetWorldRect(OBCDRect(xmin, ymin, xmax, ymax))) {
    shell::ShowErrorText(static_cast<int32_t>(kTxtyMsgInvalidView), "Invalid View Window Value");
    return;
  }
  SaveViewSettings();
  StoreLastView();
}

// ---- fitting ------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::BeginUndoStep() {
  objects.PurgeRemoved(nullptr);
  objects.Checkpoint();
}

void PicturePlotTXTYWindow::FitRegression(int32_t code) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  shell::BusyBegin();
  BeginUndoStep();
  CalcGraph& chart = graph->Chart();
  int32_t series = 0;
  if (!graph->GetRegressionSeries(series)) {
    SetStatusText(shell::MessageTextOr(kTxtyMsgNeedSeries, "Need series selected"));
  } else {
    bool fit = true;
    if (graph->HasRegression(code)) {
      // A selected curve of the model is replaced; a selected series keeps it.
      DeleteSelection();
      fit = !graph->HasRegression(code);
    }
    if (fit) {
      SetStatusText("");
      showLabel = 0;
      PPCGRegressionFunction* curve = graph->AddRegression(code, dispStat != 0, axisMode);
      UpdateStatusLabel(true);
      if (curve == nullptr || !curve->IsDefined()) {
        shell::ShowErrorText(static_cast<int32_t>(kTxtyMsgInsufficientData), "Insufficient Data");
      } else {
        SaveViewSettings();
        MakeCurrent();
        Redraw();
        UpdateStatusLabel(false);
      }
    }
  }
  (void)chart;
  ResetSelectMode(true);
  UpdateDispStatMark();
}

// ---- editing ------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::Undo() {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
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
  frame->SetClipboardContents(graph != nullptr ? graph->Chart().CopySelectionObject() : nullptr);
}

void PicturePlotTXTYWindow::PasteFunction(const PegClipboard* object) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr || object == nullptr || !object->HasFormat(0)) return;
  std::string text = object->GetText();
  if (!text.empty() && text[0] == '=') text.erase(0, 1);
  if (text.empty()) return;
  geomsel::GraphDescription description;
  geomsel::DescriptionFromText(&description, text.c_str(), 1, 0);
  std::unique_ptr<gobject> made(geomsel::MakeObjectFromDescription(&description));
  geomsel::ReleaseGraphDescription(&description);
  auto* function = dynamic_cast<gfunction*>(made.get());
  if (function == nullptr || made->GetTypeCode() != gtype::kFunction) return;
  // A number is no function to paste (the classification makes it y = c).
  const std::string expression = function->GetExpressionText().Text();
  if (!MentionsX(expression)) return;
  CalcGraph& chart = graph->Chart();
  CalcGraphDataRef base;
  chart.GetData()->GetBaseData(base);
  auto curve = std::make_unique<CGScaledFunction>(expression.c_str(), base ? base.Get() : chart.GetData());
  if (dynamic_cast<CGScaledGraph*>(curve->graph) == nullptr) return;
  shell::BusyBegin();
  BeginUndoStep();
  chart.AddObject(curve.release());
  Redraw();
  MakeCurrent();
}

void PicturePlotTXTYWindow::ColorAllPoints(uint16_t colour) {
  PPCalcGraph* graph = drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  auto* data = graph != nullptr ? dynamic_cast<CachedSpreadGraphData*>(graph->Chart().GetData()) : nullptr;
  const int32_t rows = mainWindow != nullptr ? mainWindow->rowCount : kPicturePlotDefaultRows;
  if (data != nullptr)
    for (int32_t point = 0; point < rows; ++point)
      for (int32_t series = 0; series < 3; ++series) data->SetPointColour(point, series, colour);
  if (mainWindow != nullptr) mainWindow->plotColour = colour;
}

void PicturePlotTXTYWindow::StyleCommand() {
  // The colour dialog of a series or a curve is not offered in this window
  // yet: without a selection the command says so.
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr || graph->Chart().GetSelection() == nullptr)
    SetStatusText(shell::MessageTextOr(kTxtyMsgNeedSeries, "Need series selected"));
}

// ---- trace --------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::StartTrace() {
  if (tracing != 0 || drawingArea == nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  traceWindow = new VFieldGraphWindow(drawingArea->client, 1);
  traceWindow->HideModeCursor();
  savedGraph = drawingArea->GetGraph();
  auto* field = new VFieldGraph();
  drawingArea->graph = field;
  traceWindow->RememberOriginalView();
  traceMode = new VFieldTraceMode(traceWindow);
  traceWindow->SetFieldMode(traceMode);
  tracing = 1;
  drawingArea->frozen = 1;
  if (screen != nullptr) screen->EndDraw();
}

void PicturePlotTXTYWindow::EndTrace() {
  if (tracing == 0 || drawingArea == nullptr) return;
  drawingArea->SetGraph(savedGraph);
  savedGraph = nullptr;
  if (traceWindow != nullptr) {
    traceWindow->HideModeCursor();
    delete traceWindow;
  }
  traceWindow = nullptr;
  traceMode = nullptr;
  tracing = 0;
  drawingArea->frozen = 0;
  ResetSelectMode(false);
}

// ---- the sheet ----------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::SheetCommand() {
  QVMainFrame* frame = Frame();
  if (mainWindow == nullptr || frame == nullptr) return;
  frame->ShowSecondaryWindow(this, false);
  frame->ActivateWindow(mainWindow, true);
  frame->Invalidate();
  frame->Draw();
}
