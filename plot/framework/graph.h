// Graph: the base of every curve or data series drawn in a world window.
// So far the part that the sampled functions and the curve walkers read: a
// curve point (XAt, YAt) at a curve parameter t and whether the curve is a
// function of x; the ranges, drawing, marked point and searches of the
// graph classes come with them (graph_standin.cpp).
#pragma once

#include "geometry/math/obcd_range.h"

class Graph {
 public:
  Graph() = default;
  virtual ~Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // The curve point at parameter t; not finite where there is none.
  virtual OBCD XAt(const OBCD& t) = 0;
  virtual OBCD YAt(const OBCD& t) = 0;
  virtual OBCDRange GetYRange();
  virtual OBCDRange GetXRange();
  virtual OBCDRange GetParameterRange();
  // A curve y = f(x) (one point over each x), the parameter being x.
  virtual bool IsFunctionOfX();
};
