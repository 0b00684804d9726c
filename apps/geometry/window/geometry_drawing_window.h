// GeometryDrawingWindow: the drawing window of a Geometry window. Beside
// what a GeomWindow does it answers another window's request for the data
// of a drag that started here (the current mode gives it), and hands the
// gestures of a drag that started in another window to the drop-waiting
// mode, so that what is dropped on the drawing is taken in whatever tool
// is current.
#pragma once

#include <cstdint>

#include "apps/geometry/view/geometry_select_modes.h"
#include "plot/framework/geom_window.h"

namespace geomapp {

class GeometryDrawingWindow : public GeomWindow {
 public:
  GeometryDrawingWindow(const PegRect& rect, GeometrySelectHost* host);
  int32_t HandleMessage(const PegMessage& message) override;

  // The mode of the drags from other windows.
  TZWModeRef dropMode;
  // Set from a press on the drawing to its release.
  uint8_t pressedHere = 0;
};

}  // namespace geomapp
