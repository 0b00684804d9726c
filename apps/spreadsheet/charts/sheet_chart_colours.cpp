/*
 * Gives a sheet's colour undo records a way to read and change the colours of that sheet's chart
 * without holding a window pointer. Chart windows are kept in one shared list, and each adapter
 * call searches it afresh for its document, then goes through the window's chart to the data. A
 * window therefore has to leave the list before it is destroyed, or the next search would read a
 * dead object.
 */
#include "apps/spreadsheet/charts/sheet_chart_colours.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// Built on first use, so it does not depend on the order in which static objects of different
// source files are set up. The list does not own the windows.
std::vector<CalcGraphModuleWindow*>& LiveWindows() {
  static std::vector<CalcGraphModuleWindow*> windows;
  return windows;
}

// Row and column are the point and the series of the element.
class SheetChartColoursOfWindow final : public SheetChartColours {
 public:
  explicit SheetChartColoursOfWindow(const QVSpreadSheetDocument* sheet) : sheet_(sheet) {}

  bool HasChartRecord() const override { return Chart() != nullptr; }
  // 0 stands for no chart.
  int32_t ChartKind() const override { return Chart() != nullptr ? Chart()->GetChartTypeOf() : 0; }
  bool HasData() const override { return Chart() != nullptr && Chart()->GetData() != nullptr; }
  uint16_t ColourAt(int32_t row, int32_t column) const override {
    CachedSpreadGraphData* colours = Colours();
    return colours != nullptr ? colours->GetColour(row, column) : 0;
  }
  void SetColourAt(int32_t row, int32_t column, uint16_t colour) override {
    if (CachedSpreadGraphData* colours = Colours()) colours->SetPointColour(row, column, colour);
    Redraw();
  }
  uint16_t FirstBinColour() const override {
    HistogramCalcGraphData* bins = Bins();
    return bins != nullptr ? bins->GetBinColour(0) : 0;
  }
  void SetBinColours(uint16_t colour) override {
    if (HistogramCalcGraphData* bins = Bins()) bins->SetBinColours(colour);
    Redraw();
  }
  // The chart window keeps no colour of its own: its records are of kind 0.
  uint16_t GraphColour() const override { return 0; }
  void SetGraphColour(uint16_t) override {}

 private:
  // The first window registered for the sheet wins. Documents are compared by address alone.
  CalcGraphModuleWindow* Window() const {
    for (CalcGraphModuleWindow* w : LiveWindows())
      if (w->Document() == sheet_) return w;
    return nullptr;
  }
  CalcGraph* Chart() const {
    CalcGraphModuleWindow* w = Window();
    return w != nullptr ? w->Chart() : nullptr;
  }
  CachedSpreadGraphData* Colours() const {
    CalcGraph* chart = Chart();
    return chart != nullptr ? ChartSheetColours(chart->GetData(), true) : nullptr;
  }
  // The cast gives null for data that is not a histogram's, so the bin colour then reads as 0 and
  // setting it changes nothing.
  HistogramCalcGraphData* Bins() const {
    CalcGraph* chart = Chart();
    return chart != nullptr ? dynamic_cast<HistogramCalcGraphData*>(chart->GetData()) : nullptr;
  }
  // A hidden window is not redrawn; the colour has already been stored in the chart's data by
  // then.
  void Redraw() const {
    CalcGraphModuleWindow* w = Window();
    if (w != nullptr && w->IsVisible()) w->Redraw();
  }

  const QVSpreadSheetDocument* sheet_;
};

}  // namespace

// The map holds the adapters through pointers and never erases one, so a returned address stays
// valid as more sheets are added, and the same sheet gets the same adapter each time.
SheetChartColours* ChartColoursOf(QVSpreadSheetDocument* sheet) {
  static std::map<const QVSpreadSheetDocument*, std::unique_ptr<SheetChartColoursOfWindow>> adapters;
  std::unique_ptr<SheetChartColoursOfWindow>& adapter = adapters[sheet];
  if (adapter == nullptr) adapter = std::make_unique<SheetChartColoursOfWindow>(sheet);
  return adapter.get();
}

void AddLiveChartWindow(CalcGraphModuleWindow* window) { LiveWindows().push_back(window); }

// Removes each entry equal to the pointer, and does nothing if it is not listed.
void RemoveLiveChartWindow(CalcGraphModuleWindow* window) {
  std::vector<CalcGraphModuleWindow*>& windows = LiveWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}
