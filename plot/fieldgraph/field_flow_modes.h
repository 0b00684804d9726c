// The pen modes that place initial conditions on the field graph:
// VFieldAddFlowMode (Modify, kind 910) adds a condition where the pen is
// lifted or moves the one the pen picked up, then asks for Select;
// VFieldEditFlowMode (Select, kind 917, the window's first mode) only moves
// conditions. A stroke counts as a move once the pen is more than 3 pixels
// from the picked start point (at once when nothing was picked); a pen
// lifted more than 3 pixels outside the window changes nothing. A point
// cursor marks the pen while it is down; while no stroke runs the arrow
// keys pan the view by 40 pixels.
#pragma once

#include <cstdint>

#include "plot/fieldgraph/field_cursor_modes.h"

inline constexpr int32_t kFieldModeModify = 910;

class VFieldAddFlowMode : public VFieldPointMode {
 public:
  // Without the blinking cursor: the status line emptied and the window
  // drawn.
  explicit VFieldAddFlowMode(VFieldGraphWindow* window);
  VFieldAddFlowMode(const VFieldAddFlowMode&) = default;
  // The window's picked conditions go back to state 1.
  ~VFieldAddFlowMode() override;

  int32_t Kind() override;
  void OnPointerDown(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  TZWMode* Clone() override { return new VFieldAddFlowMode(*this); }

  int32_t icIndex = -1;
  QVPoint grabOffset;
  uint8_t selectOnly = 0;
  uint8_t moved = 0;
};

class VFieldEditFlowMode : public VFieldAddFlowMode {
 public:
  explicit VFieldEditFlowMode(VFieldGraphWindow* window) : VFieldAddFlowMode(window) { selectOnly = 1; }
  VFieldEditFlowMode(const VFieldEditFlowMode&) = default;
  TZWMode* Clone() override { return new VFieldEditFlowMode(*this); }
};
