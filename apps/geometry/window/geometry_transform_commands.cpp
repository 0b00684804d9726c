// The Construct menu's transformation commands: Reflection, Rotation,
// Dilation and Translation let the user pick the defining object (an axis,
// a centre, a vector) on the drawing; the picking mode then maps the
// selected objects onto their images, which follow their sources.
#include <cstdint>

#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/tz_window_modes.h"
#include "guikit/core/peg_message.h"
#include "system/busy_state.h"

namespace geomapp {
namespace {

constexpr uint16_t kDilationCommand = 2125;
constexpr uint16_t kReflectionCommand = 2127;
constexpr uint16_t kRotationCommand = 2128;
constexpr uint16_t kTranslationCommand = 2129;

bool IsTransformClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

}  // namespace

bool GeometryModuleWindow::HandleTransformCommand(uint16_t type) {
  TZWMode* mode = nullptr;
  if (IsTransformClick(type, kReflectionCommand)) mode = new CreateReflectionMode(drawingWindow_, this);
  else if (IsTransformClick(type, kRotationCommand)) mode = new CreateRotationMode(drawingWindow_, this);
  else if (IsTransformClick(type, kDilationCommand)) mode = new CreateDilatationMode(drawingWindow_, this);
  else if (IsTransformClick(type, kTranslationCommand)) mode = new CreateTranslationMode(drawingWindow_, this);
  else return false;
  ClearStatusField1();
  shell::BusyBegin();
  drawingWindow_->SetMode(mode);
  return true;
}

}  // namespace geomapp
