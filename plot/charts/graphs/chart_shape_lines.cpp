/*
 * Writes the chart's recorded shapes to a stream in the order they are stored, choosing the fields
 * by kind.
 */
#include "plot/charts/graphs/chart_shape_lines.h"

#include "plot/charts/graphs/calc_graph.h"

// The same fields change meaning with the kind: a sector's left and top are the ends of its range,
// and an outlier's shape is a flag, nonzero for open. A kind without a branch prints nothing.
void PrintChartShapes(const CalcGraph& chart, std::FILE* out) {
  for (const ChartDrawnShape& d : chart.DrawnShapes()) {
    if (d.kind == ChartDrawnShape::kBar)
      std::fprintf(out, "bar %d %d %d %d %d %d 0x%04X\n", d.point, d.series, d.left, d.top, d.right, d.bottom, d.colour);
    else if (d.kind == ChartDrawnShape::kMark)
      std::fprintf(out, "mark %d %d %d %d %d 0x%04X\n", d.point, d.series, d.left, d.top, d.shape, d.colour);
    else if (d.kind == ChartDrawnShape::kSector)
      std::fprintf(out, "sector %d %d %d 0x%04X\n", d.point, d.left, d.top, d.colour);
    else if (d.kind == ChartDrawnShape::kBox)
      std::fprintf(out, "box %d %d %d %d %d 0x%04X\n", d.series, d.left, d.top, d.right, d.bottom, d.colour);
    else if (d.kind == ChartDrawnShape::kOutlier)
      std::fprintf(out, "outlier %d %d %d %d %s\n", d.series, d.point, d.left, d.top, d.shape != 0 ? "open" : "solid");
  }
}
