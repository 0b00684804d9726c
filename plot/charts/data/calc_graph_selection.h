// CalcGraphSelection: the selection of one chart point (or the series it
// lies on) that the chart, the chart window and Picture Plot pass around.
// Its texts are what the status line shows: text code 1 the point with its
// value ("SERIES POINT :VALUE", or the x-y pair for a scatter point), code
// 0 the selection's table written out. Its kind code is 101.
#pragma once

#include <cstdint>

#include "geometry/objects/geometry_selection.h"
#include "plot/charts/data/calc_graph_data.h"

class CalcGraphSelection : public GeometrySelection {
 public:
  static constexpr uint32_t kKind = 101;

  // kind 0: a single value; 1: the value paired with series 0 (a scatter
  // chart's x-y point). The text code starts at 1.
  CalcGraphSelection(CalcGraphData* data, int32_t point, int32_t series, int32_t kind);
  CalcGraphSelection(const CalcGraphSelection& other);

  // The selected point's value, read from and written to the data's source;
  // a write recalculates the selection's data.
  OBCD GetValue();
  void SetValue(OBCD value);

  // Code 0: the table as linear math text; 1: the point text; others empty.
  QVString* GetText(QVString* out, int32_t code) override;
  // The table: the data's own for box-and-whisker and histogram data,
  // otherwise two columns (x values or point numbers, and the series).
  LMORef* GetValueMathObject(LMORef* out) override;
  uint32_t GetKind() const override { return kKind; }

  CalcGraphData* Data() const { return data_.Get(); }
  int32_t Point() const { return point_; }
  int32_t Series() const { return series_; }
  int32_t PointKind() const { return kind_; }

 private:
  CalcGraphDataRef data_;
  int32_t point_;
  int32_t series_;
  int32_t kind_;
};
