// Folder plot/charts/modes: the pointer modes of a chart's drawing area,
// shared by the Spreadsheet's chart window and Picture Plot's two plotting
// windows. The select mode picks a series, a point or a curve under the
// pen (the pick follows the pen while it is down) and selects on release;
// a press on the selected object hands over to the drag mode, which moves
// the selection's outline along the directions the selection allows and
// applies the move on release. The wait-for-drop mode (while the window is
// not active) takes what another window drags in and releases over it.
// The outlines are feedback lines: drawn twice they go.
//
// The modes know the window only through ChartModeHost; they call nothing
// above the framework and the kit. What differs between the windows is an
// answer of the host (the select mode's kind, a release reaching the drag
// mode without its press, the trace hand-over) or a small subclass in the
// application (Picture Plot's plot mode).
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window_modes.h"

class PegClipboard;

// What the modes ask of their window.
class ChartModeHost {
 public:
  virtual ~ChartModeHost() = default;
  // Hit test at a drawing-area pixel; the selection follows a hit, and with
  // select also a miss. True when the pen lies on the selected object (a
  // press there starts a drag).
  virtual bool PickAt(const QVPoint& point, bool select) = 0;
  // The selection's pixel rectangle, relative to the drawing area.
  virtual QVRect SelectionPixelRect() = 0;
  // The status line after a pick or a drag: the selection's text.
  virtual void UpdateStatusLabel(bool force) = 0;
  // The window's select mode back in place after a drag.
  virtual void ResetSelectMode(bool syncButtons) = 0;
  // The position a drag by the pixels gives, on the status line.
  virtual void ShowDragStatus(int32_t dx, int32_t dy) = 0;
  // The selection moved by the pixels (into the sheet behind it).
  virtual void ApplyDrag(int32_t dx, int32_t dy) = 0;
  // The directions the selection may move: bit 0 horizontal, bit 1 vertical.
  virtual uint16_t DragDirections() = 0;
  // A clipboard object of the selection, or null.
  virtual PegClipboard* MakeSelectionClipboard() = 0;
  virtual bool CanAcceptDrop() = 0;
  virtual void AcceptDrop(const QVPoint& point) = 0;
  virtual void ToggleDropHighlight() = 0;
  virtual void ClearStatusText() = 0;
  // The kind of the window's select mode: the drag mode leaves one behind
  // when the pen leaves the window during a drag.
  virtual int32_t SelectModeKind() = 0;
  // A release that reaches the drag mode without a press (the drag went
  // out of the window): true when the select mode comes back even so.
  virtual bool ResetsSelectModeOnStrayRelease() { return false; }
  // The trace mode while the window traces, else null: the select mode
  // hands the pen to it.
  virtual TZWMode* TraceMode() { return nullptr; }
};

// The outline of the rectangle as four inverting lines on the window.
void ToggleChartFeedback(TZWindow* window, const QVRect& box);

class ChartSelectMode : public TZWMode {
 public:
  // The window's select mode (of the host's kind).
  ChartSelectMode(TZWindowWithPMode* geom, ChartModeHost* host)
      : ChartSelectMode(geom, host, host != nullptr ? host->SelectModeKind() : 0) {}
  // A mode that picks as the select mode does, of its own kind.
  ChartSelectMode(TZWindowWithPMode* geom, ChartModeHost* host, int32_t kind)
      : TZWMode(geom), window(host), kind_(kind) {}
  ChartSelectMode(const ChartSelectMode&) = default;
  int32_t Kind() override { return kind_; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override { OnPointerUp(event); }
  void GetDragData(PegClipboard*& out) override;
  TZWMode* Clone() override { return new ChartSelectMode(*this); }

  QVRect feedbackRect;
  uint8_t feedbackShown = 0;
  int32_t pressed = 0;
  ChartModeHost* window;
  QVPoint lastPoint;

 protected:
  // A release that no drag took: the pick under the pen is selected.
  virtual void Release(TZEvent* event);
  // Whether the pen goes to the host's trace mode while the window traces.
  virtual bool FollowsTrace() const { return true; }

 private:
  // The drag mode started on the selected object.
  void StartDrag(TZEvent* event);
  // While the window traces: the event handed to the trace mode's window;
  // true when it was.
  bool ForwardToTrace(TZEvent* event);
  int32_t kind_;
};

class ChartDragMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 2116;
  // directions: bit 0 horizontal, bit 1 vertical.
  ChartDragMode(TZWindowWithPMode* geom, const QVRect& rect, ChartModeHost* host, uint16_t dirs)
      : TZWMode(geom), window(host), feedbackRect(rect), directions(dirs) {}
  ChartDragMode(const ChartDragMode&) = default;
  int32_t Kind() override { return kKind; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new ChartDragMode(*this); }

  int32_t pressed = 0;
  ChartModeHost* window;
  QVPoint startPoint, lastPoint, currentPoint;
  QVRect feedbackRect;
  uint8_t leftWindow = 0;
  uint16_t directions;
};

class ChartWaitForDropMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 2115;
  ChartWaitForDropMode(TZWindowWithPMode* geom, ChartModeHost* host) : TZWMode(geom), window(host) {}
  ChartWaitForDropMode(const ChartWaitForDropMode&) = default;
  int32_t Kind() override { return kKind; }
  void OnPointerDown(TZEvent*) override { pressedHere = 1; }
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new ChartWaitForDropMode(*this); }

  ChartModeHost* window;
  int32_t pressedHere = 0;
  uint8_t highlighted = 0;
};
