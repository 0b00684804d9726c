// The Special Polygon tools' rectangle: dragged out, or the inset drawing
// for a tap, made a world rectangle for the shape.
#include "apps/geometry/view/geometry_special_shape_mode.h"

#include <utility>

#include "apps/geometry/view/geometry_special_shapes.h"
#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace geomapp {
namespace {

// A rectangle narrower or lower than this is a tap.
constexpr int16_t kSmallestShape = 5;
// A tap's rectangle: the drawing less this on every side.
constexpr int16_t kTapInset = 40;

}  // namespace

GeometrySpecialShapeMode::GeometrySpecialShapeMode(TZWindowWithPMode* window, SpecialShapeHost* host,
                                                   std::unique_ptr<SpecialShape> shape)
    : TZWRubberRectangleMode(window), host(host), shape(std::move(shape)) {}

void GeometrySpecialShapeMode::OnPointerLeave(TZEvent*) {
  if (dragging == 0) return;
  HideFeedback();
  dragging = 0;
}

void GeometrySpecialShapeMode::OnPointerUp(TZEvent* event) {
  if (dragging == 0) return;
  TZWRubberRectangleMode::OnPointerUp(event);
  auto* drawing = dynamic_cast<GeomWindow*>(GetWindow());
  TZWorldWindow* world = drawing != nullptr ? drawing->World() : nullptr;
  if (world == nullptr || host == nullptr || shape == nullptr) return;
  const PegRect& c = drawing->client;
  QVRect box(anchor.x < current.x ? anchor.x : current.x, anchor.y < current.y ? anchor.y : current.y,
             anchor.x < current.x ? current.x : anchor.x, anchor.y < current.y ? current.y : anchor.y);
  if (box.right - box.left < kSmallestShape || box.bottom - box.top < kSmallestShape) {
    box = QVRect(QVClamp16(c.left + kTapInset), QVClamp16(c.top + kTapInset), QVClamp16(c.right - kTapInset),
                 QVClamp16(c.bottom - kTapInset));
  } else {
    box.Offset(PegPackPoint(c.left, c.top));
  }
  // Held while the host draws: the host may install another mode.
  std::shared_ptr<SpecialShape> held = shape;
  host->DrawSpecialShape(*held, world->ScreenRectToWorld(box));
}

}  // namespace geomapp
