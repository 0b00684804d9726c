// CalcGraphGeomWindow: the chart limits on views, the zoom steps, equal
// scales, scrolling by pixels and the zoom keys.
#include "apps/spreadsheet/charts/calc_graph_geom_window.h"

#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace {

constexpr int32_t kChartColourSetting = 3;
constexpr uint32_t kChartColourSetupByte = 2;
constexpr int32_t kPieChartType = 11;
constexpr uint16_t kKeyZoomIn = 43;
constexpr uint16_t kKeyZoomOut = 45;

// Both bounds are excluded, so a span of exactly 1000000 is refused. A view with its ends swapped
// has a negative span and fails the lower bound.
bool InsideChartLimits(const OBCD& span) {
  static const OBCD low = PlotDecimal("0.000001"), high = PlotDecimal("1000000");
  return ObcdGreater(span, low) && ObcdLess(span, high);
}

// Unlike the general limits these include their ends: a span of exactly 100 passes.
bool InsidePieLimits(const OBCD& span) {
  static const OBCD low = PlotDecimal("0.01"), high = PlotDecimal("100");
  return !ObcdLess(span, low) && !ObcdGreater(span, high);
}

}  // namespace

// Scopes may nest, as when a message handler draws: the inner one saves the value already
// substituted and puts that back, and the outermost restores the real setting.
ChartColourSettingScope::ChartColourSettingScope() : saved_(shell::GetColorSetting(kChartColourSetting)) {
  const uint8_t setup = shell::GetSetupFlag(kChartColourSetupByte);
  shell::SetColorSetting(kChartColourSetting, setup == 0 ? 2 : setup == 2 ? 3 : 1);
}

ChartColourSettingScope::~ChartColourSettingScope() { shell::SetColorSetting(kChartColourSetting, saved_); }

CalcGraphGeomWindow::CalcGraphGeomWindow(const PegRect& rect, uint32_t ownerData) : GeomWindow(rect, false, ownerData) {}

int32_t CalcGraphGeomWindow::HandleMessage(const PegMessage& message) {
  ChartColourSettingScope colours;
  // The zoom keys are consumed before GeomWindow sees them, so the current mode cannot take them
  // for itself.
  if (message.type == kMsgKey && (message.iData == kKeyZoomIn || message.iData == kKeyZoomOut)) {
    if (message.iData == kKeyZoomIn) ZoomIn();
    else ZoomOut();
    return 0;
  }
  return GeomWindow::HandleMessage(message);
}

void CalcGraphGeomWindow::Draw() {
  ChartColourSettingScope colours;
  GeomWindow::Draw();
}

void CalcGraphGeomWindow::Zoom(int32_t direction) {
  if (direction < 0) ZoomIn();
  else ZoomOut();
}

bool CalcGraphGeomWindow::SetViewRect(const OBCDRect& r) { return SetWorldRect(r); }

// Every test comes before the first change, so a refused rectangle leaves the graph's ranges as
// they were. A pie must pass both pairs of limits.
bool CalcGraphGeomWindow::SetWorldRect(const OBCDRect& r) {
  const OBCD width = ObcdMinus(r.xmax, r.xmin), height = ObcdMinus(r.ymax, r.ymin);
  if (!InsideChartLimits(width) || !InsideChartLimits(height)) return false;
  auto* chart = dynamic_cast<CalcGraph*>(graph);
  if (chart != nullptr && chart->GetChartType() == kPieChartType && (!InsidePieLimits(width) || !InsidePieLimits(height)))
    return false;
  if (graph == nullptr) return false;
  shell::BusyBegin();
  ShowRanges(r);
  return true;
}

void CalcGraphGeomWindow::ShowRanges(const OBCDRect& r) {
  graph->xRange = OBCDRange(r.xmin, r.xmax);
  graph->UpdateScale();
  graph->yRange = OBCDRange(r.ymin, r.ymax);
  graph->UpdateScale();
  // For a graph with equal scales this changes the y range again, so the view shown can differ
  // from r in height.
  MatchGraphAspect(false);
  Redraw();
}

void CalcGraphGeomWindow::ZoomIn() { ZoomBy(PlotDecimal("0.25"), false); }

void CalcGraphGeomWindow::ZoomOut() { ZoomBy(PlotDecimal("0.5"), true); }

void CalcGraphGeomWindow::ZoomBy(const OBCD& part, bool outward) {
  if (graph == nullptr) return;
  shell::BusyBegin();
  const OBCDRect v = View();
  OBCD hx = ObcdMultiply(ObcdMinus(v.xmax, v.xmin), part);
  OBCD hy = ObcdMultiply(ObcdMinus(v.ymax, v.ymin), part);
  if (outward) {
    hx = ObcdNegate(hx);
    hy = ObcdNegate(hy);
  }
  SetWorldRect(OBCDRect(ObcdPlus(v.xmin, hx), ObcdPlus(v.ymin, hy), ObcdMinus(v.xmax, hx), ObcdMinus(v.ymax, hy)));
}

void CalcGraphGeomWindow::ZoomToFit() {
  if (graph == nullptr) return;
  shell::BusyBegin();
  graph->FitToCurve();
  MatchGraphAspect(false);
  Redraw();
}

OBCDRect CalcGraphGeomWindow::View() const {
  if (graph == nullptr) return OBCDRect();
  return OBCDRect(graph->xRange.low, graph->yRange.low, graph->xRange.high, graph->yRange.high);
}

// Client 300 by 200 gives rp 1.5; ranges 10 by 10 give rw 1. With adjustX the x range is scaled by
// 1.5, otherwise the y range by 1/1.5. With adjustX the factor is never below 1, so the view only
// grows; without it the y range may shrink.
void CalcGraphGeomWindow::MatchGraphAspect(bool adjustX) {
  if (graph == nullptr || (graph->flags & kGraphEqualScales) == 0) return;
  const OBCD pw = ObcdFromInt(client.right - client.left), ph = ObcdFromInt(client.bottom - client.top);
  const OBCD gw = graph->xRange.Width(), gh = graph->yRange.Width();
  // Each of these four values ends up as a divisor below, directly or within a ratio.
  if (ObcdIsZero(ph) || ObcdIsZero(gh) || ObcdIsZero(pw) || ObcdIsZero(gw)) return;
  const OBCD rp = ObcdDivide(pw, ph), rw = ObcdDivide(gw, gh);
  if (adjustX && ObcdGreater(rp, rw)) graph->xRange.ScaleAboutCentre(&graph->xRange, ObcdDivide(rp, rw));
  else graph->yRange.ScaleAboutCentre(&graph->yRange, ObcdDivide(rw, rp));
  graph->UpdateScale();
}

void CalcGraphGeomWindow::ScrollBy(const QVPoint& d) {
  if (graph == nullptr || worldWindow == nullptr) return;
  shell::BusyBegin();
  // The client rectangle is shifted in pixels and mapped back to world coordinates. It goes to
  // ShowRanges directly, without the limit checks of SetWorldRect.
  QVRect moved(client.left, client.top, client.right, client.bottom);
  moved.Offset(d.Packed());
  ShowRanges(worldWindow->ScreenRectToWorld(moved));
}
