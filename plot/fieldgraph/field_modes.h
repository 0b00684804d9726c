// The interaction modes of the field graph that are no pen modes for
// conditions: VFieldMode, the base of every field mode, whose arrow keys
// move the view (or, in the cursor modes, the cursor) and which passes every
// other key to the window; VFieldPanMode (kind 914), which drags the
// window's picture with the pen and pans the view on release.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window_modes.h"
#include "geometry/math/obcd_point.h"
#include "guikit/screen/peg_bitmap.h"
#include "plot/fieldgraph/field_graph_window.h"

inline constexpr int32_t kFieldModePan = 914;

class VFieldMode : public TZWMode {
 public:
  explicit VFieldMode(VFieldGraphWindow* window) : TZWMode(window) {}
  VFieldMode(const VFieldMode& other) : TZWMode(other), value(other.value), world(other.world), pixel(other.pixel) {}

  // Up, Down, Left and Right: MoveBy; every other key (and a MoveBy that
  // declines) goes to the window's own key handling.
  int32_t OnKey(TZEvent* event) override;
  virtual void HideCursor() {}
  virtual void RefreshCursor() {}
  // The view pans by (20·dx, −20·dy) pixels; true.
  virtual bool MoveBy(int32_t dx, int32_t dy);
  VFieldGraphWindow* FieldWindow();

  uint8_t busy = 0;
  OBCDPoint value;
  OBCDPoint world;
  QVPoint pixel;
  uint8_t pressed = 0;
};

class VFieldPanMode : public VFieldMode {
 public:
  explicit VFieldPanMode(VFieldGraphWindow* window) : VFieldMode(window) {}
  VFieldPanMode(const VFieldPanMode& other) : VFieldMode(other) {}
  int32_t Kind() override { return kFieldModePan; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  TZWMode* Clone() override { return new VFieldPanMode(*this); }

  // The window's picture (its client area less 8 pixels a side) while the
  // pen drags it.
  PegCapture picture;
};
