// The Special Polygon tools of the Geometry window: each installs the shape
// mode of its generator; a rectangle dragged in it becomes the figure, one
// undoable edit, and the tool's mode follows.
#include <memory>
#include <utility>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_special_shape_mode.h"
#include "apps/geometry/view/geometry_special_shapes.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "guikit/core/peg_message.h"
#include "plot/framework/geom_window.h"
#include "system/busy_state.h"

namespace geomapp {
namespace {

// Triangle, Isosceles and Equilateral Triangle, Trapezoid, Kite,
// Parallelogram, Rectangle, Rhombus, Square.
constexpr uint16_t kSpecialPolygonCommands[] = {2132, 2131, 2130, 2111, 2106, 2107, 2108, 2109, 2110};

}  // namespace

bool GeometryModuleWindow::HandleSpecialShapeCommand(uint16_t type) {
  for (uint16_t command : kSpecialPolygonCommands) {
    if (type != PegSignalType(command, kSignalClicked)) continue;
    InstallSpecialShapeTool(command, 0);
    return true;
  }
  return false;
}

void GeometryModuleWindow::InstallSpecialShapeTool(uint16_t command, int32_t vertexCount) {
  std::unique_ptr<SpecialShape> shape = MakeSpecialShape(command, vertexCount);
  if (shape == nullptr) {
    RestoreToolMode();
    return;
  }
  InstallCreationMode(new GeometrySpecialShapeMode(drawingWindow_, this, std::move(shape)));
}

void GeometryModuleWindow::DrawSpecialShape(SpecialShape& shape, const OBCDRect& world) {
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  shell::BusyBegin();
  shape.Generate(d, world);
  d.engine.Solve();
  d.NotifyChangedFrom(this);
  FinishEdit();
  RestoreToolMode();
}

}  // namespace geomapp
