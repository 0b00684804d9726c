// Folder plot/framework/functions: real functions on decimals and the
// numerics over them — sampled functions and their adapters over a Graph's
// curve, interpolation, the numeric derivative, expressions of the kernel
// as functions, the curve walkers, the interval searches, the root,
// extremum and domain finders, the breaks of a curve and the decimal
// linear solver. It calls the numbers, the geometry's decimal records, the
// kernel and the shell's busy state, and reads curves through the Graph
// base (graphs/).
//
// TZFunction: a real function of one real variable on decimals, the view
// every walker, finder and the numeric derivative take of a curve. A value
// need not be a finite number: infinities, the undefined value and truth or
// error values are legal results that the searches read (a pole, a point
// outside the domain). The adapters here read a Graph's curve.
#pragma once

#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_range.h"

class Graph;

class TZFunction {
 public:
  TZFunction() = default;
  TZFunction(const TZFunction&) = default;
  TZFunction& operator=(const TZFunction&) = default;
  // Returns x; no kind overrides it.
  virtual OBCD EvaluateWithParameter(OBCD x, OBCD p);
  // Returns x in the base.
  virtual OBCD Evaluate(OBCD x);
  virtual ~TZFunction() = default;
  // A new object of the same kind on the heap, owned by the caller; the
  // functions and graphs it refers to are shared.
  virtual TZFunction* Clone() const = 0;
};

// The x coordinate of the curve at parameter t.
class TZGraphX : public TZFunction {
 public:
  explicit TZGraphX(Graph* g) : graph(g) {}
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;
  Graph* graph;
};

// The y coordinate of the curve at parameter t.
class TZGraphY : public TZFunction {
 public:
  explicit TZGraphY(Graph* g) : graph(g) {}
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;
  Graph* graph;
};

// The distance from the curve point at t to the target point.
class TZGraphDist : public TZFunction {
 public:
  TZGraphDist(Graph* g, const OBCDPoint& point) : graph(g), target(point) {}
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;
  Graph* graph;
  OBCDPoint target;
};

// The smallest and largest finite value of f at lo, lo + step, ... up to
// hi (with 1e-10 to spare); a nearly zero step becomes (hi − lo) · 0.025.
// {0, 0} when no sample is finite.
OBCDRange SampleValueRange(TZFunction& f, OBCD lo, OBCD hi, OBCD step);
