// DataPlot: a series of data points (x_i, y_i) joined by straight segments.
// The curve parameter is the point index (parameterSet: 0, 1, 2 …), so the
// base's marking, snapping, finders and extent see a polyline linear
// between neighbouring points; drawing, hit testing and the bounding
// rectangle visit the points themselves. A point that is not finite breaks
// the polyline.
#pragma once

#include <cstdint>

#include "plot/framework/graphs/data_sets.h"
#include "plot/framework/graphs/graph.h"

class DataPlot : public Graph {
 public:
  // Takes ownership of the three sets; x and y have the plot's capacity.
  DataPlot(RangeDataSet* parameters, SimpleDataSet* x, SimpleDataSet* y);
  // Empty sets of the capacity.
  explicit DataPlot(int32_t capacity);
  ~DataPlot() override;

  OBCD XAt(const OBCD& t) override;
  OBCD YAt(const OBCD& t) override;
  OBCDRange GetParameterRange() override { return parameterSet->GetRange(); }
  bool IsFunctionOfX() override { return false; }
  void DrawCurve(TZWorldWindow& w) override;
  bool IntersectsRect(const OBCDRect& r) override;
  // The same points in a new graph's view.
  Graph* Clone() const override;
  // The rectangle of the finite points inside the x and y ranges; false
  // (r unchanged) when there is none.
  bool GetBoundingRect(OBCDRect& r) override;

  void Clear();
  // The point is refused whole when the x or the y set is full.
  void AppendPoint(const OBCD& x, const OBCD& y);
  int32_t PointCount() const { return parameterSet->count; }

  RangeDataSet* parameterSet;
  SimpleDataSet* xSet;
  SimpleDataSet* ySet;

 private:
  OBCD Interpolated(const DataSet& set, const OBCD& t);
  // Whether both coordinates of point i are finite.
  bool PointIsFinite(int32_t i) const;
  OBCDPoint PointAt(int32_t i) const { return OBCDPoint(xSet->Get(i), ySet->Get(i)); }
  // each(a, b) for every segment between two finite points, until it
  // answers true; whether one did.
  template <class Each>
  bool ForEachSegment(Each&& each) const;
};
