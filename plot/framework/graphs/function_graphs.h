// The graph kinds of real functions: y = f(x) (SimpleGraph), the curve
// (x(t), y(t)) over an interval of t (ParametricGraph) and r = f(θ) over an
// interval of θ in radians (PolarGraph). Each owns its functions; drawing,
// axes, the marked point and the finders are those of the Graph base.
#pragma once

#include "algebra/core/entries/expressions/qv_expression.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/functions/tz_function.h"

class SimpleGraph : public Graph {
 public:
  SimpleGraph() = default;
  // Takes ownership of f.
  explicit SimpleGraph(TZFunction* f) : function(f) {}
  ~SimpleGraph() override;

  OBCD YAt(const OBCD& t) override;
  // x is the x range, y the values of f over it (41 samples) within
  // ±100000, neither widened when narrow.
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  // The x range of a function graph stays as it is.
  void WidenXRange(OBCDRange&) override {}
  // Walks the rectangle's own x interval only.
  bool IntersectsRect(const OBCDRect& r) override;
  Graph* Clone() const override;
  // Drops the mark vertically onto the graph; by distance where f is
  // undefined at its x.
  void SnapMarkedPoint() override;

  TZFunction* function = nullptr;
};

class ParametricGraph : public Graph {
 public:
  // Takes ownership of both functions; equal scales.
  ParametricGraph(TZFunction* x, TZFunction* y, OBCD tLow, OBCD tHigh);
  ~ParametricGraph() override;

  OBCD XAt(const OBCD& t) override;
  OBCD YAt(const OBCD& t) override;
  OBCDRange GetParameterRange() override { return tRange; }
  bool IsFunctionOfX() override { return false; }
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  // The ranges stay: the owner or FitToCurve sets them.
  void SetParameterRange(OBCDRange r) override { tRange = r; }
  // The same functions and t interval in a new graph's view.
  Graph* Clone() const override;

  TZFunction* yFunction;
  TZFunction* xFunction;
  OBCDRange tRange;
};

class PolarGraph : public Graph {
 public:
  // Takes ownership of r; θ in radians; equal scales.
  PolarGraph(TZFunction* r, OBCD thetaLow, OBCD thetaHigh);
  ~PolarGraph() override;

  // r gets θ in the angle unit of expressions; cos and sin take radians.
  OBCD XAt(const OBCD& theta) override;
  OBCD YAt(const OBCD& theta) override;
  OBCDRange GetParameterRange() override { return thetaRange; }
  bool IsFunctionOfX() override { return false; }
  void SetParameterRange(OBCDRange r) override { thetaRange = r; }
  Graph* Clone() const override;

  TZFunction* function;
  OBCDRange thetaRange;

 private:
  OBCD RadiusAt(const OBCD& theta);
};

// The expression of the calculator's θ variable.
QVExpression ThetaExpression();
