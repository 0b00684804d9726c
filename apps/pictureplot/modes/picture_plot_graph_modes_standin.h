// Stand-ins for the pointer modes of Picture Plot's graph window until they
// are built with the t-x/t-y window (points picked, dragged into the
// sheet, plotted): a select mode that selects and a plot mode that plots
// where the pen is released.
#pragma once

#include <cstdint>

#include "framework/tz_window_modes.h"

class PicturePlotGraphModuleWindow;

// Stands in for the select mode: a release selects what lies under the pen.
class PicturePlotGraphSelectMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 3009;
  PicturePlotGraphSelectMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : TZWMode(geom), window_(window) {}
  PicturePlotGraphSelectMode(const PicturePlotGraphSelectMode&) = default;
  int32_t Kind() override { return kKind; }
  void OnPointerUp(TZEvent* event) override;
  TZWMode* Clone() override { return new PicturePlotGraphSelectMode(*this); }

 private:
  PicturePlotGraphModuleWindow* window_;
};

// Stands in for the plot mode: a release plots the point under the pen.
class PicturePlotGraphPlotMode : public TZWMode {
 public:
  static constexpr int32_t kKind = 2655;
  PicturePlotGraphPlotMode(TZWindowWithPMode* geom, PicturePlotGraphModuleWindow* window)
      : TZWMode(geom), window_(window) {}
  PicturePlotGraphPlotMode(const PicturePlotGraphPlotMode&) = default;
  int32_t Kind() override { return kKind; }
  void OnPointerUp(TZEvent* event) override;
  TZWMode* Clone() override { return new PicturePlotGraphPlotMode(*this); }

 private:
  PicturePlotGraphModuleWindow* window_;
};
