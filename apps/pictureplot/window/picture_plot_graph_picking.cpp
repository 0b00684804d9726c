// The x-y graph window's picking: the element within 6 pixels of the pen
// becomes the selection, and the status shows where the pen is.
#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "geometry/objects/geometry_selection.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/objects/qv_string.h"

namespace {

// Converts between pen positions and world coordinates to select a graph element and to tell where
// the selection lies on the screen. Points and rectangles exchanged with callers are relative to
// the drawing area, while the world window works in screen coordinates, so the area's corner is
// added on the way in and subtracted on the way out.
constexpr int32_t kPickPixels = 6;

}  // namespace

OBCDRect PicturePlotGraphModuleWindow::PickRectAround(const OBCDPoint& p) const {
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  if (world == nullptr) return OBCDRect(p, p);
  const OBCD tolerance = ObcdFromInt(kPickPixels);
  // Pixels divided by pixels per unit give a world distance: at 20 pixels per unit, 6 pixels are
  // 0.3 units. The axes may be scaled differently, so each gets its own tolerance.
  const OBCD dx = ObcdDivide(tolerance, world->xPixelsPerUnit), dy = ObcdDivide(tolerance, world->yPixelsPerUnit);
  return OBCDRect(OBCDPoint(ObcdMinus(p.x, dx), ObcdMinus(p.y, dy)), OBCDPoint(ObcdPlus(p.x, dx), ObcdPlus(p.y, dy)));
}

void PicturePlotGraphModuleWindow::SelectAtPoint(const QVPoint& point, bool) {
  PPCalcGraph* graph = PPGraph();
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  if (graph == nullptr || world == nullptr) return;
  CalcGraph& chart = graph->Chart();
  const OBCDPoint at = world->ScreenToWorld(
      QVPoint(static_cast<int16_t>(point.x + geom_->client.left), static_cast<int16_t>(point.y + geom_->client.top)));
  bool same = false, second = false;
  // When same comes back true the result is not taken over here, and the selection and the drawing
  // stay as they are.
  GeometrySelection* found = chart.PickAt(PickRectAround(at), at, same, second);
  // A new element the graph does not take is freed here.
  GeometrySelectionRef held(same ? nullptr : found);
  if (!same) {
    // A null result is passed on as well, which leaves the chart with no selection.
    chart.SetSelection(found);
    RedrawGraph();
  }
  QVString text;
  text.Format("x,y:(%f,%f)", at.x, at.y);
  if (first_child != nullptr && !text.IsEmpty()) SetStatusText(text.Text());
}

PegRect PicturePlotGraphModuleWindow::GetSelectionScreenRect() {
  PPCalcGraph* graph = PPGraph();
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  OBCDRect bounds;
  // Without selection bounds the whole drawing area is returned, or an empty rectangle when there
  // is no geometry window.
  if (graph == nullptr || world == nullptr || !graph->Chart().GetSelectionBounds(bounds)) {
    return geom_ != nullptr ? PegRect::Make(0, 0, static_cast<int16_t>(geom_->client.right - geom_->client.left),
                                            static_cast<int16_t>(geom_->client.bottom - geom_->client.top))
                            : PegRect{};
  }
  // World y grows upwards and screen y downwards, so the top left corner pairs xmin with ymax.
  const QVPoint a = world->WorldToScreen(OBCDPoint(bounds.xmin, bounds.ymax));
  const QVPoint b = world->WorldToScreen(OBCDPoint(bounds.xmax, bounds.ymin));
  PegRect r = PegRect::Make(static_cast<int16_t>(a.x - geom_->client.left), static_cast<int16_t>(a.y - geom_->client.top),
                            static_cast<int16_t>(b.x - geom_->client.left), static_cast<int16_t>(b.y - geom_->client.top));
  // A point or an upright line has almost no width, so it is widened by 3 pixels on each side:
  // left and right both at 50 become 47 and 53. The height is treated the same way below.
  if (r.right - r.left < 2) {
    r.left = static_cast<int16_t>(r.left - 3);
    r.right = static_cast<int16_t>(r.right + 3);
  }
  if (r.bottom - r.top < 2) {
    r.top = static_cast<int16_t>(r.top - 3);
    r.bottom = static_cast<int16_t>(r.bottom + 3);
  }
  return r;
}
