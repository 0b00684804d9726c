// GeometrySpecialShapeMode: the Special Polygon tools' mode. The pen drags
// a rectangle (drawn inverted); its release draws the generator's figure
// into it, through the module window. A rectangle under 5 pixels either way
// (a tap) takes the drawing inset by 40 pixels on every side.
#pragma once

#include <memory>

#include "framework/canvas/tz_window_modes.h"
#include "geometry/math/obcd_rect.h"

namespace geomapp {

class SpecialShape;

// What the mode asks of the module window.
class SpecialShapeHost {
 public:
  virtual ~SpecialShapeHost() = default;
  // The shape drawn into the world rectangle as one undoable edit, then
  // the tool's mode installed again.
  virtual void DrawSpecialShape(SpecialShape& shape, const OBCDRect& world) = 0;
};

class GeometrySpecialShapeMode : public TZWRubberRectangleMode {
 public:
  // The mode keeps the generator; its copies share it.
  GeometrySpecialShapeMode(TZWindowWithPMode* window, SpecialShapeHost* host, std::unique_ptr<SpecialShape> shape);
  TZWMode* Clone() override { return new GeometrySpecialShapeMode(*this); }
  void OnPointerUp(TZEvent* event) override;
  // The pen leaving the drawing drops the rectangle (nothing is drawn).
  void OnPointerLeave(TZEvent* event) override;

  SpecialShapeHost* host;
  std::shared_ptr<SpecialShape> shape;
};

}  // namespace geomapp
