// Drawing the graph window: the graph table filled from the current sheet,
// the background of axes and scale marks, and the functions of x swept
// column by column over the plot area. The layers are drawn in the
// full-height mapping whatever the window's layout; the composition on the
// screen happens once at the end.
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "algebra/core/entries/app_trees.h"
#include "algebra/core/entries/graph_analysis.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_layer_pixels.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kDrawTargetCurves = 0;
constexpr uint32_t kDrawTargetAxes = 2;
constexpr int32_t kAxisStyle = 6;
constexpr int32_t kNoCurveStyle = 21;

// Kernel codes that mean "undefined here": the sample is not drawn and
// breaks the curve, the plot goes on.
bool IsUndefinedCode(uint32_t code) {
  return code == 3 || (code >= 14 && code <= 18) || code == 27 || code == 53;
}

void* PlotAllocate(uint32_t size) { return std::malloc(size); }

struct ImageDeleter {
  void operator()(uint8_t* p) const { std::free(p); }
};
using ImagePtr = std::unique_ptr<uint8_t, ImageDeleter>;

struct AppTreeDeleter {
  void operator()(CasAppNode* p) const { FreeExprTreeWith(p, CasAppHeapRelease); }
};
using AppTreePtr = std::unique_ptr<CasAppNode, AppTreeDeleter>;


}  // namespace

bool AnySheetGraphSelected() {
  const int32_t sheet = GetCurrentGraphSheet();
  for (int32_t n = 1; n <= kGraphsPerSheet; ++n) {
    GraphFunctionInfo info;
    if (FindGraphFunctionByNumber(n + kGraphsPerSheet * sheet, nullptr, nullptr, &info) && info.selected != 0)
      return true;
  }
  return false;
}

uint32_t GraphPlotEngine::DrawSheetGraphs() {
  ClearDrawnGraphs();
  BuildGraphTable();
  return RedrawGraphWindow();
}

uint32_t GraphPlotEngine::RedrawGraphWindow() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr || !bitmap->HasLayers()) return 0;
  // The View Window follows the function while the state flag is set; with
  // no function to follow it goes back to the Initial preset, undrawn.
  if (GetViewWindowStateFlag() != 0 && ComputeAutoViewWindow(window_, nullptr) != 0) {
    ClearDrawnGraphs();
    ViewWindowRecord initial{};
    LoadViewWindowPreset(initial, kPresetInitial);
    LoadTThetaPreset(initial);
    StoreViewWindowVariables(initial);
    SetViewWindowXLog(0);
    SetViewWindowYLog(0);
    SetViewWindowStateFlag(0);
    return 1;
  }
  axisFlags_ = BuildAxisFlagsWord();
  ViewWindowRecord record;
  if (uint32_t code = LoadViewWindow(record, true)) return code;
  viewWindow_ = record;
  SetPlotArea(true);
  bitmap->ClearAllLayers();
  const uint16_t overlay = overlayFlags_;
  overlayFlags_ |= 0x20;  // composed once at the end
  DrawBackgroundAndAxes();
  const uint32_t code = DrawGraphs();
  overlayFlags_ = overlay;
  drawTarget_ = kDrawTargetCurves;
  bitmap->Draw();
  return code;
}

void GraphPlotEngine::DrawBackgroundAndAxes() {
  if (shell::GetSetupFlag(16) == 0) return;
  // The axis layer takes part in the composition from now on.
  if (GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr)
    bitmap->SetShown(GraphBitmapWindow::kShown2, true);
  drawTarget_ = kDrawTargetAxes;
  const OBCD zero = ObcdZero();
  int32_t axisColumn = 0, axisRow = 0;
  const uint32_t columnCode = WorldToPixelX(&axisColumn, zero);
  const uint32_t rowCode = WorldToPixelY(&axisRow, zero);
  if (rowCode == kOutsideNone) PlotStyledRunH(area_.left, area_.right, axisRow, kAxisStyle, kGraphBlack);
  if (columnCode == kOutsideNone) PlotStyledRunV(axisColumn, area_.top, area_.bottom, kAxisStyle, kGraphBlack);
  // Scale marks from the first multiple of the scale inside the window,
  // 4 rows standing on the x axis and 4 columns right of the y axis; a walk
  // ends outside the area or where two marks fall on one pixel.
  if (rowCode == kOutsideNone && ObcdGreater(viewWindow_.xscl, 0)) {
    OBCD v = ObcdMultiply(ObcdCeilValue(ObcdDivide(viewWindow_.xmin, viewWindow_.xscl)), viewWindow_.xscl);
    for (int32_t last = INT32_MIN;; v += viewWindow_.xscl) {
      int32_t column = 0;
      if (WorldToPixelX(&column, v) != kOutsideNone || column == last) break;
      PlotStyledRunV(column, axisRow - 3, axisRow, kAxisStyle, kGraphBlack);
      last = column;
    }
  }
  if (columnCode == kOutsideNone && ObcdGreater(viewWindow_.yscl, 0)) {
    OBCD v = ObcdMultiply(ObcdCeilValue(ObcdDivide(viewWindow_.ymin, viewWindow_.yscl)), viewWindow_.yscl);
    for (int32_t last = INT32_MIN;; v += viewWindow_.yscl) {
      int32_t row = 0;
      if (WorldToPixelY(&row, v) != kOutsideNone || row == last) break;
      PlotStyledRunH(axisColumn, axisColumn + 3, row, kAxisStyle, kGraphBlack);
      last = row;
    }
  }
  drawTarget_ = kDrawTargetCurves;
}

uint32_t GraphPlotEngine::DrawGraphs() {
  drawTarget_ = kDrawTargetCurves;
  return PlotFunctionsOfX(0, kGraphInequality | kGraphRegionShading | kGraphListDefined);
}

// The Bresenham line from (c0, r0) to (c1, r1), the first pixel excluded.
void GraphPlotEngine::JoinPixels(int32_t c0, int32_t r0, int32_t c1, int32_t r1, int32_t style, uint16_t colour) {
  const int32_t dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
  const int32_t sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
  int32_t err = dc + dr;
  while (c0 != c1 || r0 != r1) {
    const int32_t e2 = 2 * err;
    if (e2 >= dr) {
      err += dr;
      c0 += sc;
    }
    if (e2 <= dc) {
      err += dc;
      r0 += sr;
    }
    if (c0 > area_.right) return;
    PlotStyledPoint(c0, r0, style, colour);
  }
}

// Joins the previous sample of a curve to the current one by their outside
// codes: inside to inside directly, across the top or bottom edge by a
// vertical run to the edge row, nothing where either is not finite or both
// lie outside.
void GraphPlotEngine::ConnectSamplesOfX(int32_t c0, int32_t r0, uint32_t code0, int32_t c1, int32_t r1,
                                        uint32_t code1, int32_t style, uint16_t colour) {
  if (code1 == kOutsideNone) {
    if (code0 == kOutsideNone) JoinPixels(c0, r0, c1, r1, style, colour);
    else if (code0 == kOutsideBelow) PlotStyledRunV(c1, area_.bottom, r1, style, colour);
    else if (code0 == kOutsideAbove) PlotStyledRunV(c1, area_.top, r1, style, colour);
    else PlotStyledPoint(c1, r1, style, colour);
    return;
  }
  if (code0 != kOutsideNone) return;
  if (code1 == kOutsideBelow) PlotStyledRunV(c0, r0, area_.bottom, style, colour);
  else if (code1 == kOutsideAbove) PlotStyledRunV(c0, r0, area_.top, style, colour);
}

uint32_t GraphPlotEngine::PlotFunctionsOfX(uint16_t, uint32_t excludeMask) {
  struct Curve {
    const PlotGraphRecord* record = nullptr;
    ImagePtr image;
    AppTreePtr singular;  // the points where the function has no value
    AppTreePtr steps;     // its integer-part subterms
    int32_t row = 0;
    uint32_t code = kOutsideYNotFinite;
    OBCD x{};
  };
  std::vector<Curve> curves;
  for (int32_t i = 0; i < graphCount_; ++i) {
    const PlotGraphRecord* g = graphs_[i].get();
    if ((g->typeFlags & kGraphFunctionOfX) == 0 || (g->typeFlags & excludeMask) != 0) continue;
    Curve curve;
    curve.record = g;
    int32_t status = 0;
    curve.image.reset(CasParseFunctionText(g->text.c_str(), PlotAllocate, &status));
    if (curve.image != nullptr) {
      // Asked once a plot: where a join would cross a pole or a step.
      curve.singular.reset(CasSingularPointsOfImage(curve.image.get(), "x", 0));
      curve.steps.reset(CasIntegerPartsOfImage(curve.image.get(), "x", 0));
    }
    // The image and the trees are our own copies; what the kernel left on
    // the algebra heap goes.
    CasHeapReset();
    if (curve.image == nullptr) return status != 0 ? static_cast<uint32_t>(status) : 4u;
    curves.push_back(std::move(curve));
  }
  const bool connect = (axisFlags_ & kAxisConnect) != 0;
  for (int32_t column = area_.left; column <= area_.right; ++column) {
    OBCD x{};
    PixelToWorldX(&x, static_cast<uint16_t>(column));
    for (Curve& curve : curves) {
      CasNumberRecord value{};
      value.re = x;
      const uint32_t status = CasEvaluateFunctionAt(curve.image.get(), "x", &value, 0, 0);
      if (status != 0 && !IsUndefinedCode(status)) return status;
      int32_t row = 0;
      uint32_t code = kOutsideYNotFinite;
      if (status == 0 && BcdClassify(&value.re) == kBcdClassFinite) code = WorldToPixelY(&row, value.re);
      const int32_t style = curve.record->lineStyle;
      const uint16_t colour = curve.record->colour;
      if (style != kNoCurveStyle) {
        if (!connect || column == area_.left) {
          if (code == kOutsideNone) PlotStyledPoint(column, row, connect ? style : 0, colour);
        } else if ((curve.singular != nullptr && CasSolutionInRange(curve.singular.get(), curve.x, x) != 0) ||
                   (curve.steps != nullptr && CasIntegerPartJumps(curve.steps.get(), "x", curve.x, x) != 0)) {
          // A pole or a jump between the samples: the pen is lifted.
          if (code == kOutsideNone) PlotStyledPoint(column, row, style, colour);
        } else {
          ConnectSamplesOfX(column - 1, curve.row, curve.code, column, row, code, style, colour);
        }
      }
      curve.row = row;
      curve.code = code;
      curve.x = x;
    }
  }
  CasHeapReset();
  return 0;
}
