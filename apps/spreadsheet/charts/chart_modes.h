// The pointer modes of the chart window's drawing area. The select mode
// picks a series, a point or a curve under the pointer (the highlight
// follows the pointer while it is down) and hands a pick on something to a
// drag mode, which drags the selection's outline along the directions the
// selected point may move and writes the new value into the sheet on
// release. The wait-for-drop mode (while the window is not active) takes
// functions dragged from another window and released over the chart. The
// outlines are feedback lines: drawing one again removes it.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/tz_window_modes.h"

class CalcGraphModuleWindow;

// Mode kinds (the commands that install them).
inline constexpr int32_t kChartSelectModeKind = 2114;
inline constexpr int32_t kChartDragModeKind = 2116;
inline constexpr int32_t kChartWaitForDropModeKind = 2115;

// The outline of the rectangle as four feedback lines on the window.
void ToggleChartBox(TZWindow* window, const QVRect& box);

class CalcGraphSelectMode : public TZWMode {
 public:
  CalcGraphSelectMode(TZWindowWithPMode* geom, CalcGraphModuleWindow* window, bool pointerDown = false)
      : TZWMode(geom), pointerDown_(pointerDown ? 1 : 0), window_(window) {}
  CalcGraphSelectMode(const CalcGraphSelectMode&) = default;
  int32_t Kind() override { return kChartSelectModeKind; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  void GetDragData(PegClipboard*& out) override;
  TZWMode* Clone() override { return new CalcGraphSelectMode(*this); }

  bool PointerDown() const { return pointerDown_ != 0; }

 private:
  QVRect box_;
  uint8_t boxDrawn_ = 0;
  uint8_t pointerDown_ = 0;
  CalcGraphModuleWindow* window_;
  QVPoint downAt_;
};

class CalcGraphDragMode : public TZWMode {
 public:
  // directions: bit 0 horizontal, bit 1 vertical.
  CalcGraphDragMode(TZWindowWithPMode* geom, CalcGraphModuleWindow* window, const QVRect& box, uint16_t directions)
      : TZWMode(geom), window_(window), box_(box), directions_(directions) {}
  CalcGraphDragMode(const CalcGraphDragMode&) = default;
  int32_t Kind() override { return kChartDragModeKind; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new CalcGraphDragMode(*this); }

  bool Dragging() const { return dragging_ != 0; }
  const QVRect& Box() const { return box_; }

 private:
  uint8_t dragging_ = 0;
  CalcGraphModuleWindow* window_;
  QVPoint start_, last_, current_;
  QVRect box_;
  uint8_t leftWindow_ = 0;
  uint16_t directions_;
};

class CalcGraphWaitForDropMode : public TZWMode {
 public:
  CalcGraphWaitForDropMode(TZWindowWithPMode* geom, CalcGraphModuleWindow* window) : TZWMode(geom), window_(window) {}
  CalcGraphWaitForDropMode(const CalcGraphWaitForDropMode&) = default;
  ~CalcGraphWaitForDropMode() override;
  int32_t Kind() override { return kChartWaitForDropModeKind; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new CalcGraphWaitForDropMode(*this); }

 private:
  CalcGraphModuleWindow* window_;
  uint16_t pointerDownHere_ = 0;
  uint8_t highlightShown_ = 0;
};
