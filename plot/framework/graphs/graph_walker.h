// GraphWalker: the walker the curve plotter drives along a Graph, keeping
// the curve point (X(t), Y(t)) beside each parameter value. Its windows
// share their ends; a window is too coarse when the middle point strays
// from the chord by more than the high threshold (or a point of it is
// undefined) and too fine below the low one.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"
#include "plot/framework/functions/curve_walkers.h"

class Graph;
class TZWorldWindow;

class GraphWalker : public VariableStepWalker {
 public:
  // Thresholds tolerance and 5 · tolerance.
  GraphWalker(Graph* g, OBCD lo, OBCD hi, OBCD step, OBCD resolution, const OBCDRect& clip, OBCD tolerance);
  // The window's world rectangle; half a pixel and two and a half pixels of
  // height as the thresholds.
  GraphWalker(Graph* g, OBCD lo, OBCD hi, OBCD step, OBCD resolution, const TZWorldWindow& w);
  ~GraphWalker() override;

  int32_t Classify() override;
  void CopyPoint(int32_t from, int32_t to) override;
  void SetPoint(int32_t index, OBCD t) override;
  void SaveState() override;
  void RestoreState() override;
  // Whether the window's curve piece may show in the clip rectangle.
  virtual bool StepMayBeVisible();

  // The points whose x and y are both finite numbers.
  int32_t CountDefinedPoints() const;
  // Grows r by the curve point; an undefined point sets skipNext, and the
  // first defined point after it is left out.
  void ExtendBoundingRect(OBCDRect& r, OBCD x, OBCD y, bool& started);

  Graph* graph;
  TZFunction* xFunction = nullptr;
  TZFunction* yFunction = nullptr;
  bool skipNext = false;
  int32_t checkBothCoordinates = 0;
  OBCD breakTolerance;
  OBCD resolution;
  OBCDRect clipRect;
  OBCD lowThreshold;
  OBCD highThreshold;
  OBCD xs[3]{};
  OBCD ys[3]{};
  OBCD savedXs[3]{};
  OBCD savedYs[3]{};

 private:
  void Start(Graph* g, OBCD lo);
};
