// CalcGraphGeomWindow: the drawing area of the Spreadsheet's chart window,
// a GeomWindow showing one chart. It keeps views inside the chart limits
// (each span above 1E-6 and below 1000000, a pie's between 0.01 and 100),
// zooms by halving or doubling the view about its centre, keeps equal
// scales for charts that ask for them and zooms on the + and - keys in
// every mode. ChartColourSettingScope is the colour-setting substitution
// the chart window and this window run their messages and drawing under.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"
#include "plot/framework/geom_window.h"

// Colour setting 3 replaced, while the scope lives, by 2, 3 or 1 from
// setup byte 2 (0, 2, anything else); put back on every exit.
class ChartColourSettingScope {
 public:
  ChartColourSettingScope();
  ~ChartColourSettingScope();
  ChartColourSettingScope(const ChartColourSettingScope&) = delete;
  ChartColourSettingScope& operator=(const ChartColourSettingScope&) = delete;

 private:
  int32_t saved_;
};

class CalcGraphGeomWindow : public GeomWindow {
 public:
  CalcGraphGeomWindow(const PegRect& rect, uint32_t ownerData);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Zoom: direction < 0 ZoomIn, else ZoomOut.
  void Zoom(int32_t direction) override;
  // SetWorldRect.
  bool SetViewRect(const OBCDRect& r) override;
  void MatchGraphAspect(bool adjustX) override;
  void ScrollBy(const QVPoint& d) override;

  // The view checked against the chart limits and applied: false, nothing
  // changed, when refused.
  bool SetWorldRect(const OBCDRect& r);
  void ZoomIn();
  void ZoomOut();
  // The view fitted to the chart's data.
  void ZoomToFit();
  // The world window's view (the chart's ranges).
  OBCDRect View() const;

 private:
  // The ranges of r with equal scales kept, drawn.
  void ShowRanges(const OBCDRect& r);
  // Each end moved in by part of the span (out: moved out).
  void ZoomBy(const OBCD& part, bool outward);
};
