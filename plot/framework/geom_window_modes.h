// The interaction modes of a GeomWindow: the zoom box (a dragged rectangle
// becomes the view), pan (the view follows the pen) and annotation (the
// graph's marked point is dragged along the curve). After a zoom-box or pan
// step the window's parent gets ViewChanged.
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window_modes.h"
#include "guikit/screen/peg_bitmap.h"

class GeomWindow;

class GraphZoomBoxMode : public TZWRubberRectangleMode {
 public:
  using TZWRubberRectangleMode::TZWRubberRectangleMode;
  int32_t Kind() override { return 902; }
  TZWMode* Clone() override { return new GraphZoomBoxMode(*this); }
  // A box of 3 pixels or more each way becomes the view.
  void OnPointerUp(TZEvent* event) override;
  // +, −, = and x end a band without zooming and are used: the window does
  // not answer them while this mode is current.
  int32_t OnKey(TZEvent* event) override;
};

class GraphPanMode : public TZWMode {
 public:
  using TZWMode::TZWMode;
  int32_t Kind() override { return 914; }
  TZWMode* Clone() override { return new GraphPanMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  void OnPointerUp(TZEvent* event) override;
  // Steps of more than one pixel scroll; smaller moves add up.
  void OnPointerMove(TZEvent* event) override;

  QVPoint lastPoint;
  uint8_t dragging = 0;
};

class GraphAnnotateMode : public TZWRubberBandMode {
 public:
  explicit GraphAnnotateMode(TZWindowWithPMode* window) : TZWRubberBandMode(window) {}
  GraphAnnotateMode(const GraphAnnotateMode& other) : TZWRubberBandMode(other) {}
  int32_t Kind() override { return 915; }
  TZWMode* Clone() override { return new GraphAnnotateMode(*this); }
  void OnPointerDown(TZEvent* event) override;
  // The pen's point snapped onto the curve becomes the marked point, drawn
  // with its label over the kept background.
  void ShowFeedback() override;
  void HideFeedback() override;

  PegCapture labelBackground;

 private:
  GeomWindow* Geom();
  void DrawMark(uint32_t parts);
};
