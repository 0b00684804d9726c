/*
 * Builds the demo's plot window, which shows either the curve y = x² or a chart computed from a
 * small spreadsheet made in memory, and keeps the demo's floating palette. The plot and the
 * palette are independent: the frame makes a new plot view for each request, while a single
 * palette in a static holder is shown again once built. One dump function reports both, reading
 * the plot from the main frame's active window and the palette from the holder. The palette has to
 * be deleted with the frame that owns it.
 */
#include "host/demo/demo_plot.h"

#include <cstdio>
#include <memory>
#include <string>

#include "apps/main/main_application.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_text.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/graphs/box_whisker_calc_graph.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_shape_lines.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/graphs/histogram_calc_graph.h"
#include "plot/charts/graphs/pie_calc_graph.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/geom_window.h"
#include "plot/sliders/qv_float_toolbar.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// The text is copied into the returned string, so the local buffer may go out of scope.
std::string DemoNumber(const OBCD& x) {
  char text[40];
  BcdToText(&x, text, sizeof text);
  return text;
}

// The demo chart of the type: a column chart (5) over three series
// (columns A to C) of four categories, B2 negative and C3 empty, a pie (11)
// of column A, or two box plots (13) of D1:E10, 100 in D10 a far outlier.
Graph* NewDemoChart(int32_t type) {
  // Cells left out of the table stay empty: C3 in the column chart's range, and E8 to E10, so the
  // second box plot has seven values against ten in the first. F1 to F10 feed the histogram (14).
  static const char* const kCells[][2] = {
      {"A1", "1"}, {"A2", "2"},  {"A3", "3"},  {"A4", "4"},  {"B1", "3"},  {"B2", "-1"}, {"B3", "2"},
      {"B4", "5"}, {"C1", "2"},  {"C2", "4"},  {"C4", "1"},  {"D1", "1"},  {"D2", "2"},  {"D3", "3"},
      {"D4", "4"}, {"D5", "5"},  {"D6", "6"},  {"D7", "7"},  {"D8", "8"},  {"D9", "9"},  {"D10", "100"},
      {"E1", "2"}, {"E2", "14"}, {"E3", "6"},  {"E4", "8"},  {"E5", "10"}, {"E6", "12"}, {"E7", "4"},
      {"F1", "3"}, {"F2", "4.5"}, {"F3", "5"}, {"F4", "5.5"}, {"F5", "6"}, {"F6", "6.5"}, {"F7", "7"},
      {"F8", "7"}, {"F9", "8"},  {"F10", "9.5"}};
  QVDocumentRef document(new QVSpreadSheetDocument(1, 1));
  auto* sheet = static_cast<QVSpreadSheetDocument*>(document.Get());
  for (const auto& entry : kCells) {
    CellAddress a;
    if (ParseCellName(entry[0], &a) != kCellNameAtEnd) continue;
    const int32_t row = CellMagnitude(a.row), column = CellMagnitude(a.column);
    SheetDataCell* cell = sheet->NewCellAt(row, column);
    cell->SetInputQuiet(entry[1]);
    sheet->SetCellAt(row, column, cell);
  }
  // Runs once after all the cells are in place; the cells were given their input text one by one
  // without a recalculation here between them.
  RecalculateSheet(sheet);
  CellAddress first, last;
  // The two corners of the data range by type: 11 gives A1:A4, 13 gives D1:E10, 14 gives F1:F10,
  // and anything else falls to A1:C4.
  ParseCellName(type == 13 ? "D1" : type == 14 ? "F1" : "A1", &first);
  ParseCellName(type == 11 ? "A4" : type == 13 ? "E10" : type == 14 ? "F10" : "C4", &last);
  const SheetRange range{CellMagnitude(first.row), CellMagnitude(first.column), CellMagnitude(last.row),
                         CellMagnitude(last.column), 0, 0};
  const SpreadGraphDefinition definition(document.Get(), SheetRange{}, SheetRange{}, range, 0);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  data->AssignDefaultColours(static_cast<uint32_t>(type));
  data->Refresh();
  // The pie, box and histogram graphs each get a data object of their own built over the spread
  // data; the column chart reads the spread data directly.
  if (type == 11) return new PieCalcGraph(new PieCalcGraphData(data.Get()), nullptr);
  if (type == 13) return new BoxWhiskerCalcGraph(new BoxWhiskerCalcGraphData(data.Get()), nullptr);
  if (type == 14) return new HistogramCalcGraph(new HistogramCalcGraphData(data.Get()), nullptr);
  return new LineAndColumnCalcGraph(data.Get(), nullptr, 5);
}

class DemoPlotView : public QVModuleWindow {
 public:
  // The plot of y = x², or the demo chart of the type fitted to its data,
  // axes and labels on.
  DemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu, int32_t chart)
      : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame), menu_(menu) {
    // Must be the kind RegisterDemoPlotDump registers, or DumpDemo is not found for this window.
    type_code = kDemoPlotWindowKind;
    geom_ = new GeomWindow(client, false, 0);
    // y = x² with x as the variable, prepared once.
    StartMainKernel();
    // The kernel is started ahead of both branches, before the chart's sheet is recalculated or
    // the expression is built. Zero selects the curve.
    if (chart != 0) {
      geom_->SetGraph(NewDemoChart(chart));
      geom_->axesSetting = 2;
      geom_->GetGraph()->FitToCurve();
    } else {
      auto* f = new CASExpressionFunction(QVExpression("x^2", 0), QVExpression("x", 0), true, 0);
      geom_->SetGraph(new SimpleGraph(f));
    }
    // Comes after the branch because the chart changes axesSetting there; the curve keeps the
    // setting the window was made with.
    geom_->ApplyAxesSetting();
    geom_->Invalidate();
    AddChild(geom_, false);
  }
  GeomWindow* Geom() const { return geom_; }
  const PegMenuDescription* GetMenuDescription() override { return menu_; }
  void FillStatusBar(PegStatusBar* bar) override {
    QVModuleWindow::FillStatusBar(bar);
    bar->SetFieldText(1, "Plot");
  }
  void Resize(const PegRect& rect) override {
    QVModuleWindow::Resize(rect);
    // The base class goes first, so that the plot takes the client rectangle as it stands after
    // the resize.
    geom_->Resize(client);
  }

 private:
  const PegMenuDescription* menu_;
  GeomWindow* geom_ = nullptr;
};

// The holder of the demo's palette while the demo runs.
std::unique_ptr<PQVFloatToolbar>& DemoPaletteHolder() {
  // Created empty on the first call and handed out by reference, so showing, dumping and deleting
  // all act on the same holder.
  static std::unique_ptr<PQVFloatToolbar> holder;
  return holder;
}

// Returns whether anything was printed. With the first window active there is no plot to report,
// yet a palette on show still gets its line.
bool DumpDemo(std::FILE* out) {
  bool any = false;
  QVMainFrame* frame = GetMainFrame();
  GeomWindow* geom = DemoPlotGeomWindow(frame != nullptr ? frame->ActiveWindow() : nullptr);
  if (geom != nullptr && geom->GetGraph() != nullptr) {
    const Graph& g = *geom->GetGraph();
    // The temporary strings live until the call returns, so their c_str pointers stay valid while
    // it prints.
    std::fprintf(out, "geom x %s %s y %s %s axes=%u mode=%d\n", DemoNumber(g.xRange.low).c_str(),
                 DemoNumber(g.xRange.high).c_str(), DemoNumber(g.yRange.low).c_str(), DemoNumber(g.yRange.high).c_str(),
                 geom->axesSetting, geom->ModeKind());
    if (const auto* chart = dynamic_cast<const CalcGraph*>(&g)) PrintChartShapes(*chart, out);
    any = true;
  }
  const PQVFloatToolbar* palette = DemoPaletteHolder().get();
  // The bar is null unless the holder exists, is shown and still has a toolbar; a hidden palette
  // prints nothing.
  if (const QVFloatToolbar* bar = palette != nullptr && palette->IsShown() ? palette->Get() : nullptr) {
    std::fprintf(out, "palette rows=%u columns=%u selected=%d\n", bar->Rows(), bar->Columns(), bar->Selected());
    any = true;
  }
  return any;
}

}  // namespace

QVModuleWindow* NewDemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu, int32_t chart) {
  return new DemoPlotView(frame, menu, chart);
}

// Gives null for a null view or one of another class, so callers can pass the active window
// unchecked and test the result.
GeomWindow* DemoPlotGeomWindow(QVModuleWindow* view) {
  auto* plot = dynamic_cast<DemoPlotView*>(view);
  return plot != nullptr ? plot->Geom() : nullptr;
}

void RegisterDemoPlotDump(uint8_t firstWindowKind) {
  RegisterWindowDump(kDemoPlotWindowKind, DumpDemo);
  RegisterWindowDump(firstWindowKind, DumpDemo);
}

void ShowDemoPalette(PegThing* owner, const QVDropDownItem* items) {
  std::unique_ptr<PQVFloatToolbar>& holder = DemoPaletteHolder();
  // Builds the palette on the first call, after a deletion, or when the holder has lost its
  // toolbar. Otherwise the existing one is reused, and owner and items are ignored.
  if (holder == nullptr || holder->Get() == nullptr) {
    // Cells of 24 x 24 at (40, 120), three rows.
    PegRect rect = PegRect::Make(40, 120, 64, 143);
    holder = std::make_unique<PQVFloatToolbar>();
    holder->Attach(new QVFloatToolbar(rect, owner, items, 3, 0, 0));
  }
  holder->SetShown(true);
  holder->Get()->SetSelected(-1, false);
}

// Called from the frame's destructor, since the static holder would otherwise outlive the frame
// given as the palette's owner. Harmless when no palette was made, and a later ShowDemoPalette
// builds a new one.
void DeleteDemoPalette() { DemoPaletteHolder().reset(); }
