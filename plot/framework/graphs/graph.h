// Folder plot/framework/graphs: what a world window draws — the Graph base
// with its view, ticks and background, curve plotting with its walker and
// screen polyline cache, the graph kinds of real functions, decimal arrays,
// data sets and data plots. It calls the world window (plot/framework),
// the functions and finders (functions/), the numbers and the framework's
// canvas.
//
// Graph: the base of every curve or data series drawn in a world window.
// It owns the view of the curve (the x and y ranges with their tick
// spacings, the flags for axes, labels, grid and the marked point, the
// marked point itself and a sampling step) and the curve t -> (X(t), Y(t))
// over a parameter range; the base answers X(t) = Y(t) = t over the x
// range and every concrete kind overrides the evaluation. A kind provides
// Clone and, for a real curve, XAt and YAt.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "storage/objects/qv_string.h"

class TZWorldWindow;
class PointCache;
class GraphWalker;

// A point of the curve: its parameter and coordinates.
struct CurvePoint {
  OBCD t, x, y;
};
struct PegBitmap;

// Bits of Graph::flags.
enum : uint16_t {
  kGraphAxes = 0x0001,
  kGraphScaleGrid = 0x0002,
  kGraphTickLabels = 0x0008,
  kGraphEqualScales = 0x0010,
  kGraphShowMark = 0x0020,
  kGraphHasMark = 0x0040,
  kGraphMarkStyleMask = 0x0180,
};

// Mark styles (flags bits 7 and 8).
enum : int32_t {
  kMarkPointWithCoordinates = 0,
  kMarkTangentWithEquation = 1,
};

class Graph {
 public:
  // [−10, 10] × [−10, 10], axes on, scales 5 and 5, step 0.5.
  Graph();
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  virtual OBCD XAt(const OBCD& t);
  virtual OBCD YAt(const OBCD& t);
  virtual OBCDRange GetYRange();
  virtual OBCDRange GetXRange();
  virtual OBCDRange GetParameterRange();
  // The parameter is x itself.
  virtual bool IsFunctionOfX();
  // sense −1 minimum, 1 maximum; the finder's code, the parameter in t.
  virtual int32_t FindExtremum(int32_t sense, OBCD& t);
  virtual int32_t FindRoot(OBCD& t);
  // The value ranges of X and Y over the parameter range.
  virtual void GetExtent(OBCDRange& x, OBCDRange& y);
  virtual void WidenXRange(OBCDRange& r);
  // By 30 % about the centre.
  virtual void WidenYRange(OBCDRange& r);
  // The integer grid, the axes and the scale grid, once a background.
  virtual void DrawBackground(TZWorldWindow& w);
  virtual void Reserved12(TZWorldWindow&) {}
  virtual void DrawBeforeBackground(TZWorldWindow&) {}
  virtual void SetBackgroundDrawn(uint8_t drawn) { backgroundDrawn = drawn; }
  virtual void Reserved15(uint8_t) {}
  virtual void DrawCurve(TZWorldWindow& w);
  virtual void Draw(TZWorldWindow& w);
  // parts bit 0 the mark (point or tangent), bit 1 its label.
  virtual void DrawMarkedPoint(TZWorldWindow& w, uint32_t parts);
  virtual void SetParameterRange(OBCDRange r);
  virtual void MarkPointAt(OBCD t);
  virtual bool IntersectsRect(const OBCDRect& r);
  virtual void SetMarkedParameter(OBCD t) { markedParameter = t; }
  virtual void DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y);
  virtual void DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y);
  virtual Graph* Clone() const = 0;
  // Onto the nearest point of the curve; the mark goes when none is found.
  virtual void SnapMarkedPoint();
  virtual ~Graph() = default;
  virtual bool GetBoundingRect(OBCDRect& r);

  // Scales and step from the ranges.
  void UpdateScale();
  OBCDRange GetDefinedParameterRange(OBCD tolerance);
  // The ranges to the window and what it made of them back.
  void ApplyRangesToWindow(TZWorldWindow& w);
  // Both ranges to the widened extent of the curve (unless not finite).
  void FitToCurve();
  // The unit-normal tangent a·x + b·y + c = 0 at t.
  void TangentLineAt(OBCD t, OBCD& a, OBCD& b, OBCD& c);
  static QVString LineEquationText(OBCD a, OBCD b, OBCD c);
  QVString MarkedPointText() const;
  QVRect MarkedPointLabelRect(TZWorldWindow& w);
  void CopyFrom(const Graph& other);
  int32_t MarkStyle() const { return (flags & kGraphMarkStyleMask) >> 7; }

  // Curve plotting (curve_plotting.cpp): walks the curve, drawing each
  // piece, lifting the pen at undefined points and jumps; the pieces go
  // into the cache when one is given.
  void PlotCurve(TZWorldWindow& w, PointCache* cache, uint16_t colour);
  void DrawWalkerStep(GraphWalker& walker, TZWorldWindow& w, uint16_t colour, PointCache* cache);
  void DrawCurvePiece(GraphWalker& walker, TZWorldWindow& w, CurvePoint a, CurvePoint b, uint16_t colour,
                      PointCache* cache);
  void DrawAcrossJump(GraphWalker& walker, TZWorldWindow& w, OBCD tJump, uint16_t colour, PointCache* cache);
  bool FindJump(GraphWalker& walker, OBCD& tJump);
  bool StepIntersectsRect(GraphWalker& walker, const OBCDRect& r);
  // False (and the walk ends) at a discontinuity.
  bool ExtendRectByStep(GraphWalker& walker, OBCDRect& r, bool& first);
  // The rectangle of a coarse walk; found when any point was usable.
  void GetCoarseBoundingRect(OBCDRect& out, bool& found);

  OBCDRange xRange;
  OBCDRange yRange;
  uint16_t flags = kGraphAxes;
  OBCD xScale{};
  OBCD yScale{};
  OBCDPoint markedPoint;
  OBCD markedParameter{};
  OBCD step{};
  OBCD pixelWidth{};
  uint32_t reserved = 1;
  uint8_t backgroundDrawn = 0;
  PegBitmap* backgroundBitmap = nullptr;

 protected:
  // The axes with their ticks and the labels of the extreme ticks.
  void DrawAxes(TZWorldWindow& w);

 private:
  void DrawIntegerGrid(TZWorldWindow& w);
  void DrawScaleGrid(TZWorldWindow& w);
};

// The tick spacing of a range: 1, 2 or 5 times a power of ten, between 2
// and 10 intervals across it.
OBCD NiceScale(const OBCDRange& range);
