// Folder apps/pictureplot/modes: the pointer modes of Picture Plot's two
// plotting windows (the x-y graph window and the t-x/t-y window), on their
// PicturePlotGeomWindow drawing areas: the chart modes of
// plot/charts/modes (select, drag, wait for a drop) with Picture Plot's
// answers, and the graph window's plot mode, which picks as the select
// mode does but plots a new point on a release that no drag took.
//
// Both windows serve the modes through PicturePlotModeHost; the twins of
// the two windows differ only by their kind and by what a release does.
// Their trace (the auxiliary field graph window whose trace mode the
// select mode hands the pen to) is set up by picture_plot_trace.h.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window_modes.h"
#include "plot/charts/modes/chart_pointer_modes.h"

class PicturePlotGraphModuleWindow;

inline constexpr int32_t kPicturePlotSelectModeKind = 3009;
inline constexpr int32_t kPicturePlotPlotModeKind = 2655;

// What the modes ask of a Picture Plot window.
class PicturePlotModeHost : public ChartModeHost {
 public:
  int32_t SelectModeKind() override { return kPicturePlotSelectModeKind; }
  // The plot mode's release: a new point at the pixel.
  virtual bool PlotPointAt(const QVPoint&) { return false; }
};

// ---- the t-x/t-y window's modes ----
// The window is the host: the select mode is of its kind.
using PicturePlotTXTYSelectMode = ChartSelectMode;
using PicturePlotTXTYDragMode = ChartDragMode;
using PicturePlotTXTYWaitForDropMode = ChartWaitForDropMode;

// ---- the graph window's modes, served by the window's mode host ----
PicturePlotModeHost* PicturePlotGraphModeHostOf(PicturePlotGraphModuleWindow* window);

class PicturePlotGraphSelectMode : public ChartSelectMode {
 public:
  static constexpr int32_t kKind = kPicturePlotSelectModeKind;
  PicturePlotGraphSelectMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : ChartSelectMode(geom, PicturePlotGraphModeHostOf(window), kKind) {}
};

// The plot mode never hands the pen to a trace.
class PicturePlotGraphPlotMode : public ChartSelectMode {
 public:
  static constexpr int32_t kKind = kPicturePlotPlotModeKind;
  PicturePlotGraphPlotMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : ChartSelectMode(geom, PicturePlotGraphModeHostOf(window), kKind) {}
  PicturePlotGraphPlotMode(const PicturePlotGraphPlotMode&) = default;
  TZWMode* Clone() override { return new PicturePlotGraphPlotMode(*this); }

 protected:
  void Release(TZEvent* event) override;
  bool FollowsTrace() const override { return false; }
};
using PicturePlotGraphDragMode = ChartDragMode;

class PicturePlotGraphWaitForDropMode : public ChartWaitForDropMode {
 public:
  PicturePlotGraphWaitForDropMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : ChartWaitForDropMode(geom, PicturePlotGraphModeHostOf(window)) {}
  TZWMode* Clone() override { return new PicturePlotGraphWaitForDropMode(*this); }
};
