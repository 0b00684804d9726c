// The Construct menu's transformation commands: Reflection, Rotation,
// Dilation and Translation let the user pick the defining object (an axis,
// a centre, a vector) on the drawing; the picking mode then maps the
// selected objects onto their images, which follow their sources.
#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/canvas/tz_window_modes.h"
#include "guikit/core/peg_message.h"
#include "system/busy_state.h"

namespace geomapp {
namespace {

constexpr uint16_t kDilationCommand = 2125;
constexpr uint16_t kReflectionCommand = 2127;
constexpr uint16_t kRotationCommand = 2128;
constexpr uint16_t kTranslationCommand = 2129;
constexpr uint16_t kGeneralTransformCommand = 2126;

bool IsTransformClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

}  // namespace

// Translation: the vector dialog (Translate), when the drawing has objects.
bool GeometryModuleWindow::RunTranslationCommand() {
  FocusDrawing();
  StopAnimation();
  ClearStatusField1();
  shell::BusyBegin();
  if (Drawing()->engine.Count() != 0) Translate();
  return true;
}

// General Transform: the map dialog (GeneralTransform), when the drawing
// has objects; the tool's mode after it either way.
bool GeometryModuleWindow::RunGeneralTransformCommand() {
  StopAnimation();
  ClearStatusField1();
  shell::BusyBegin();
  if (Drawing()->engine.Count() != 0) GeneralTransform();
  RestoreToolMode();
  return true;
}

bool GeometryModuleWindow::HandleTransformCommand(uint16_t type) {
  if (IsTransformClick(type, kTranslationCommand)) return RunTranslationCommand();
  if (IsTransformClick(type, kGeneralTransformCommand)) return RunGeneralTransformCommand();
  const uint16_t picked = IsTransformClick(type, kReflectionCommand) ? kReflectionCommand
                          : IsTransformClick(type, kRotationCommand) ? kRotationCommand
                          : IsTransformClick(type, kDilationCommand) ? kDilationCommand
                                                                     : 0;
  if (picked == 0) return false;
  FocusDrawing();
  StopAnimation();
  ClearStatusField1();
  shell::BusyBegin();
  // An empty drawing has nothing to map.
  if (Drawing()->engine.Count() == 0) return true;
  FocusDrawing();
  TZWMode* mode = nullptr;
  if (picked == kReflectionCommand) mode = new CreateReflectionMode(drawingWindow_, this);
  else if (picked == kRotationCommand) mode = new CreateRotationMode(drawingWindow_, this);
  else mode = new CreateDilatationMode(drawingWindow_, this);
  drawingWindow_->SetMode(mode);
  return true;
}

}  // namespace geomapp
