// Folder apps/pictureplot/modes: the pointer modes of Picture Plot's two
// plotting windows (the x-y graph window and the t-x/t-y window), on their
// PicturePlotGeomWindow drawing areas. The select mode picks a point or a
// curve under the pen, shows the pen's coordinates and selects on release;
// a press on the selected point hands over to the drag mode, which moves a
// rubber-band rectangle along the directions the graph allows and applies
// the move on release. The graph window's plot mode picks the same way but
// a release plots a new point. The wait-for-drop mode takes what another
// window drags in. The rectangles are feedback lines: drawn twice they go.
//
// Both windows serve the modes through PicturePlotModeHost; the twins of
// the two windows differ only by their kind and by what a release does.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/tz_window_modes.h"

class PegClipboard;
class PicturePlotGraphModuleWindow;

// What the modes ask of their window.
class PicturePlotModeHost {
 public:
  virtual ~PicturePlotModeHost() = default;
  // Hit test at a drawing-area pixel and the pointer's status text; true
  // when the pen lies on a point of the selected series.
  virtual bool PickAt(const QVPoint& point, bool select) = 0;
  // The selection's pixel rectangle, relative to the drawing area.
  virtual QVRect SelectionPixelRect() = 0;
  virtual void UpdateStatusLabel(bool force) = 0;
  virtual void ResetSelectMode(bool syncButtons) = 0;
  virtual void ShowDragStatus(int32_t dx, int32_t dy) = 0;
  virtual void ApplyDrag(int32_t dx, int32_t dy) = 0;
  // Bit 0 horizontal, bit 1 vertical.
  virtual uint16_t DragDirections() = 0;
  // A clipboard object of the selection, or null.
  virtual PegClipboard* MakeSelectionClipboard() = 0;
  virtual bool CanAcceptDrop() = 0;
  virtual void AcceptDrop(const QVPoint& point) = 0;
  virtual void ToggleDropHighlight() = 0;
  virtual void ClearStatusText() = 0;
  // The trace mode while the window traces, else null.
  virtual TZWMode* TraceMode() { return nullptr; }
  // The plot mode's release: a new point at the pixel.
  virtual bool PlotPointAt(const QVPoint&) { return false; }
};

// The outline of the rectangle as four inverting lines on the window.
void TogglePicturePlotFeedback(TZWindow* window, const QVRect& box);

inline constexpr int32_t kPicturePlotSelectModeKind = 3009;
inline constexpr int32_t kPicturePlotPlotModeKind = 2655;

// The select mode (plotOnRelease false) and the plot mode (true).
class PicturePlotSelectMode : public TZWMode {
 public:
  PicturePlotSelectMode(TZWindowWithPMode* geom, PicturePlotModeHost* host, int32_t kind, bool plotOnRelease)
      : TZWMode(geom), window(host), kind_(kind), plotOnRelease_(plotOnRelease ? 1 : 0) {}
  PicturePlotSelectMode(const PicturePlotSelectMode&) = default;
  int32_t Kind() override { return kind_; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override { OnPointerUp(event); }
  void GetDragData(PegClipboard*& out) override;
  TZWMode* Clone() override { return new PicturePlotSelectMode(*this); }

  QVRect feedbackRect;
  uint8_t feedbackShown = 0;
  int32_t pressed = 0;
  PicturePlotModeHost* window;
  QVPoint lastPoint;

 private:
  // The drag mode started on the selected point.
  void StartDrag(TZEvent* event);
  // While the window traces (select mode only): the event handed to the
  // trace mode's window; true when it was.
  bool ForwardToTrace(TZEvent* event);
  int32_t kind_;
  uint8_t plotOnRelease_;
};

class PicturePlotDragMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 2116;
  PicturePlotDragMode(TZWindowWithPMode* geom, const QVRect& rect, PicturePlotModeHost* host, uint16_t dirs)
      : TZWMode(geom), window(host), feedbackRect(rect), directions(dirs) {}
  PicturePlotDragMode(const PicturePlotDragMode&) = default;
  int32_t Kind() override { return kKind; }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  void OnPointerMove(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new PicturePlotDragMode(*this); }

  int32_t pressed = 0;
  PicturePlotModeHost* window;
  QVPoint startPoint, lastPoint, currentPoint;
  QVRect feedbackRect;
  uint8_t leftWindow = 0;
  uint16_t directions;
};

class PicturePlotWaitForDropMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 2115;
  PicturePlotWaitForDropMode(TZWindowWithPMode* geom, PicturePlotModeHost* host) : TZWMode(geom), window(host) {}
  PicturePlotWaitForDropMode(const PicturePlotWaitForDropMode&) = default;
  ~PicturePlotWaitForDropMode() override = default;
  int32_t Kind() override { return kKind; }
  void OnPointerDown(TZEvent*) override { pressedHere = 1; }
  void OnPointerUp(TZEvent* event) override;
  void OnPointerEnter(TZEvent* event) override;
  void OnPointerLeave(TZEvent* event) override;
  TZWMode* Clone() override { return new PicturePlotWaitForDropMode(*this); }

  PicturePlotModeHost* window;
  int32_t pressedHere = 0;
  uint8_t highlighted = 0;
};

// ---- the t-x/t-y window's modes ----
class PicturePlotTXTYSelectMode : public PicturePlotSelectMode {
 public:
  PicturePlotTXTYSelectMode(TZWindowWithPMode* geom, PicturePlotModeHost* host)
      : PicturePlotSelectMode(geom, host, kPicturePlotSelectModeKind, false) {}
};
using PicturePlotTXTYDragMode = PicturePlotDragMode;
using PicturePlotTXTYWaitForDropMode = PicturePlotWaitForDropMode;

// ---- the graph window's modes, served by the window's mode host ----
PicturePlotModeHost* PicturePlotGraphModeHostOf(PicturePlotGraphModuleWindow* window);

class PicturePlotGraphSelectMode : public PicturePlotSelectMode {
 public:
  static constexpr int32_t kKind = kPicturePlotSelectModeKind;
  PicturePlotGraphSelectMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : PicturePlotSelectMode(geom, PicturePlotGraphModeHostOf(window), kKind, false) {}
};

class PicturePlotGraphPlotMode : public PicturePlotSelectMode {
 public:
  static constexpr int32_t kKind = kPicturePlotPlotModeKind;
  PicturePlotGraphPlotMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : PicturePlotSelectMode(geom, PicturePlotGraphModeHostOf(window), kKind, true) {}
};
using PicturePlotGraphDragMode = PicturePlotDragMode;

class PicturePlotGraphWaitForDropMode : public PicturePlotWaitForDropMode {
 public:
  PicturePlotGraphWaitForDropMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : PicturePlotWaitForDropMode(geom, PicturePlotGraphModeHostOf(window)) {}
  TZWMode* Clone() override { return new PicturePlotGraphWaitForDropMode(*this); }
};
