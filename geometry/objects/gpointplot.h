// gpointplot: a point plot of two number lists in a figure, the points
// (x_i, y_i) joined in order; its data come from the Geometry
// application's measurement table and from other applications' data.
#pragma once

#include "geometry/objects/ggraph.h"
#include "mathobjects/linear_math_object.h"

class DataPlot;

class gpointplot : public ggraph {
 public:
  // The stream constructor: an empty plot of no capacity.
  gpointplot() : gpointplot(0) {}
  // An empty plot whose lists have room for capacity values.
  explicit gpointplot(int32_t capacity);

  uint32_t GetTypeCode() const override { return 18; }
  // The base part, then the x list and the y list (capacity, count, values).
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  ggraph* CreateEmpty() const override { return new gpointplot(); }

  // A larger n replaces the plot by an empty one of that capacity (the
  // points go); a smaller or equal n changes nothing.
  void EnsureCapacity(int32_t n);
  void Clear();
  // Appends the point; false (nothing added) when the lists are full.
  bool AddPoint(const OBCD& x, const OBCD& y);
  int32_t Count() const;
  int32_t Capacity() const;
  // The points as a matrix of n rows and 2 columns (n the shorter list's
  // count), each value rounded to 4 digits.
  LMORef ToMatrixObject() const;
  // The linear text of that matrix.
  QVString GetDataText() const;

  // Set while an animation records a trace into the plot (not stored).
  uint8_t recording = 0;

 private:
  DataPlot* Plot() const;
};
