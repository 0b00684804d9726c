// The box plot (MedBox) of a statistics graph: ticks at the five-number
// summary, the whiskers, the box with a checkerboard fill in the graph's
// colour and, for the type with outliers, the outliers as marks 5 and 6.
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/stat_graph_data.h"

namespace {

// Draws the box plot from left to right: the low outliers, one tick for each of the five summary
// values with the lines that join them, the fill, the median again and last the high outliers. The
// lines start from columns stored in earlier rounds, so the order of the values matters. A break
// ends the drawing with code 1 and leaves what is already drawn; a graph without a summary draws
// nothing and gives 0.
constexpr int32_t kOutlierType = 6;
constexpr int32_t kOnePixelStyle = 6;
constexpr uint32_t kBreak = 1;
constexpr int32_t kBoxPoints = 5;
constexpr size_t kEntryBytes = 12;

// A 32-bit word, low byte first.
void PutWord(std::vector<uint8_t>& buffer, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) buffer[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

uint32_t GraphPlotEngine::DrawBoxPlot(int32_t graph) {
  const PlotGraphRecord* g = Graph(graph);
  StatGraphSummary summary;
  if (g == nullptr || !StatGraphSummaryOf(g->statistics, &summary)) return 0;
  const int32_t centre = g->rowBase + (WindowFullHeight() ? 0 : HalfLayoutRowOffset()) - 2;
  auto outliers = [&](const std::vector<OBCD>& values, uint16_t mark) -> uint32_t {
    // Other types return at once, so both calls can stand without a condition.
    if (summary.type != kOutlierType) return 0;
    for (const OBCD& v : values) {
      if (platform::PollCalculationBreak() != 0) return kBreak;
      int32_t column = 0;
      // Outliers beyond the window are left out, while the summary values below are moved to its
      // edge.
      if (WorldToPixelXWithMargin(&column, v) == kOutsideNone) PlotStatMark(column, centre, mark, kGraphBlack);
    }
    return 0;
  };
  if (outliers(summary.lowOutliers, 5) != 0) return kBreak;
  // Each entry: column, row and the value's outside code, three words.
  boxPlotBuffer_.assign(kBoxPoints * kEntryBytes, 0);
  int32_t columns[kBoxPoints] = {};
  for (int k = 0; k < kBoxPoints; ++k) {
    if (platform::PollCalculationBreak() != 0) return kBreak;
    int32_t column = 0;
    const uint32_t code = WorldToPixelX(&column, summary.values[k]);
    // A value outside is drawn at the edge, so whiskers and box still reach it; its code goes into
    // the buffer entry and keeps it apart from a value that lies there.
    if (code == kOutsideLeft) column = area_.left;
    else if (code == kOutsideRight) column = area_.right;
    columns[k] = column;
    PutWord(boxPlotBuffer_, size_t(k) * kEntryBytes, static_cast<uint32_t>(column));
    PutWord(boxPlotBuffer_, size_t(k) * kEntryBytes + 4, static_cast<uint32_t>(centre));
    PutWord(boxPlotBuffer_, size_t(k) * kEntryBytes + 8, code);
    // The whisker ends, k 0 and 4, get 9 rows; the box sides and the median get 11.
    const int32_t half = k == 0 || k == 4 ? 4 : 5;
    PlotStyledPoint(column, centre - half, kOnePixelStyle, kGraphBlack);
    DrawLine(column, centre - half, column, centre + half, kGraphBlack, kOnePixelStyle);
    if (k == 1) DrawLine(columns[0], centre, column, centre, kGraphBlack, kOnePixelStyle);
    if (k == 3) {
      DrawLine(columns[1], centre - 5, column, centre - 5, kGraphBlack, kOnePixelStyle);
      DrawLine(columns[1], centre + 5, column, centre + 5, kGraphBlack, kOnePixelStyle);
    }
    if (k == 4) DrawLine(columns[3], centre, column, centre, kGraphBlack, kOnePixelStyle);
  }
  // Rows 1 to 9 and the columns strictly between the sides keep the fill off the frame. One column
  // in, row 1 gives 2 and stays empty, row 2 gives 3 and is painted.
  for (int32_t row = 1; row <= 9; ++row)
    for (int32_t column = columns[1] + 1; column < columns[3]; ++column)
      if ((column - columns[1] + row) % 2 == 1) PlotPixel(column, centre - 5 + row, g->colour);
  // The fill also runs over the median's column, so the median is drawn again on top.
  PlotStyledPoint(columns[2], centre - 5, kOnePixelStyle, kGraphBlack);
  DrawLine(columns[2], centre - 5, columns[2], centre + 5, kGraphBlack, kOnePixelStyle);
  if (window_ != nullptr && window_->BitmapWindow() != nullptr) window_->BitmapWindow()->Draw();
  return outliers(summary.highOutliers, 6);
}
