// PieCalcGraph (chart type 11): the points of the first data column as
// sectors of the unit circle in the world square [−1, 1]², in point order
// clockwise from twelve o'clock, each in its point's colour, over pie data
// (plot/charts/data/pie_calc_graph_data.h). Dragging a sector's end writes
// the point a short value whose boundary lies within a pixel of the
// pointer.
#pragma once

#include <cstdint>

#include "plot/charts/graphs/calc_graph.h"

class PieCalcGraph : public CalcGraph {
 public:
  // Equal scales; x first; the total of the first column.
  PieCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;

  // The square [−1, 1]².
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  void WidenXRange(OBCDRange& r) override { Graph::WidenXRange(r); }
  void DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override { Graph::DrawYAxisLabel(w, x, y); }
  void DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override { Graph::DrawXAxisLabel(w, x, y); }
  // The sector's end on the circle: (sin θ, cos θ).
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  // The end position in the rectangle, or the pointer inside the sector
  // (never with the centre in the rectangle).
  bool HitTestShape(const OBCDRect& r, int32_t point, int32_t series) override;
  void DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) override;
  bool GetSelectionBounds(OBCDRect& out) override { return GetPointSelectionBounds(out); }
  // The end dragged to its position plus (dx, dy): ValueAtPointer.
  void DragSelection(OBCD dx, OBCD dy, OBCD precision) override;
  // The value and new share a drag to (x, y) would give.
  void FormatPosition(QVString& out, OBCD x, OBCD y) override;
  void UndoDrag() override;
  void ForgetDrag() override;
  void ConfigureDataScaling() override;
  int32_t GetChartType() override { return 11; }
  int32_t GetPositionMask() override { return 3; }
  bool GetRegressionData(CalcGraphDataRef&) override { return false; }
  bool CanAcceptObject() override { return false; }
  void UnscaleWindow(OBCD&, OBCD&, OBCD&, OBCD&) override {}
  void ScaleWindow(OBCD&, OBCD&, OBCD&, OBCD&) override {}

  // The short value for point (p, s) whose end lies within half a pixel's
  // angle of the pointer at (x, y); false on the centre or when a bound
  // would make the sector the whole pie.
  bool ValueAtPointer(const OBCD& x, const OBCD& y, int32_t p, int32_t s, const OBCD& precision, OBCD& out);
  // The value giving the sector (end e now) the end fraction f; false when
  // it would be the whole pie.
  bool ValueForFraction(const OBCD& e, OBCD f, int32_t p, int32_t s, OBCD& out);
  void ComputeTotal();
  int32_t CountSectors();
  bool IsEmptySector(int32_t point);
  const OBCD& Total() const { return total_; }
  const OBCD& Rotation() const { return rotation_; }

 protected:
  void DrawChart(TZWorldWindow& w) override;

 private:
  void DrawSector(TZWorldWindow& w, int32_t point, int32_t colourPoint);
  void DrawSectorArc(TZWorldWindow& w, int32_t point, int32_t from, int32_t to, int32_t colourPoint);
  bool IsInSector(const OBCDPoint& c, int32_t point);
  // The sector's start and end fractions with the rotation.
  OBCD StartFraction(int32_t point);
  OBCD EndFraction(int32_t point);
  OBCD BaseValue(int32_t point, int32_t series);

  OBCD rotation_{};
  OBCD previousRotation_{};
  OBCD total_{};
  // The pixel width of the last drag, for the position text.
  OBCD precision_{};
};
