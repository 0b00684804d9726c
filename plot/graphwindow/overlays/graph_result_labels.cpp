// The coordinate labels of result points: where a label goes (six places
// beside the point, the one over the fewest drawn pixels winning), the
// label drawn into the marks' layer (a kept mark's own text too), and the
// check of a column of number labels.
#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/core/output/number_text.h"

#include "guikit/screen/peg_font.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/overlays/graph_overlays.h"

namespace {

constexpr uint8_t kLabelFontId = 32;
constexpr uint32_t kMarksTarget = 4;

// The size of a text in font 32.
void MeasureText(const std::string& text, int32_t* width, int32_t* height) {
  const PegFont* font = PegGetFont(kLabelFontId);
  *width = 0;
  for (const char* c = text.c_str(); *c != 0;) {
    int size = 1;
    *width += font != nullptr ? PegFindGlyph(font, PegReadChar(c, &size)).width : 6;
    c += size;
  }
  *height = font != nullptr ? font->height : 12;
}

// The coordinate text of a point and its size in font 32.
void MeasureLabel(const OBCD& x, const OBCD& y, std::string* text, int32_t* width, int32_t* height) {
  GraphPointState p;
  p.x = x;
  p.y = y;
  *text = PointCoordinateText(p);
  MeasureText(*text, width, height);
}

}  // namespace

uint32_t GraphWindow::PlaceResultLabel(const OBCD& x, const OBCD& y, int32_t* dx, int32_t* dy, uint16_t width,
                                       uint16_t height, bool sizeGiven) {
  int32_t w = width, h = height;
  if (!sizeGiven) {
    std::string text;
    MeasureLabel(x, y, &text, &w, &h);
  }
  const int32_t above = -h - h / 2, middle = -h / 2, below = h / 2;
  GraphPlotEngine* engine = Engine();
  int32_t column = 0, row = 0;
  engine->WorldToPixelX(&column, x);
  engine->WorldToPixelY(&row, y);
  if (!IsFullHeight()) row += HalfLayoutRowOffset() - 1;
  const int32_t offsets[6][2] = {{5, middle}, {5, above}, {5, below}, {-5 - w, middle}, {-5 - w, above}, {-5 - w, below}};
  uint32_t costs[6];
  bool inside[6];
  for (int i = 0; i < 6; ++i) {
    const int32_t left = column + offsets[i][0], top = row + offsets[i][1];
    inside[i] = IsRectInPlotArea(left, left + w, top, top + h);
    costs[i] = static_cast<uint32_t>(CountInkPixels(left, left + w, top, top + h));
  }
  // Keep the label on the side away from the y axis when it fits there.
  const GraphPlotEngine::AxisPlace axis = engine->AxisPosition();
  if (axis.column < column && inside[0]) costs[3] = costs[4] = costs[5] = UINT32_MAX;
  if (axis.column >= column && inside[3]) costs[0] = costs[1] = costs[2] = UINT32_MAX;
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (costs[i] < costs[best]) best = i;
  *dx = offsets[best][0];
  *dy = offsets[best][1];
  return 0;
}

void GraphWindow::DrawPointLabel(const OBCD& x, const OBCD& y, uint16_t colour, uint8_t placeOrGap) {
  std::string text;
  int32_t w = 0, h = 0;
  MeasureLabel(x, y, &text, &w, &h);
  DrawLabelNear(x, y, text, w, h, colour, placeOrGap);
}

void GraphWindow::DrawResultMarkLabel(uint32_t index, bool place) {
  GraphPlotEngine* engine = Engine();
  if (engine == nullptr) return;
  const GraphPlotEngine::ResultMark* mark = engine->ResultMarkAt(static_cast<int32_t>(index));
  if (mark == nullptr || mark->label.empty()) return;
  // Only a mark shown in the view has its label drawn.
  int32_t column = 0, row = 0;
  if ((engine->WorldToPixelX(&column, mark->point.x) | engine->WorldToPixelY(&row, mark->point.y)) != 0) return;
  int32_t w = 0, h = 0;
  MeasureText(mark->label, &w, &h);
  DrawLabelNear(mark->point.x, mark->point.y, mark->label, w, h, mark->colour, place ? 1 : 0);
}

void GraphWindow::DrawLabelNear(const OBCD& x, const OBCD& y, const std::string& text, int32_t width,
                                int32_t height, uint16_t colour, uint8_t placeOrGap) {
  GraphPlotEngine* engine = Engine();
  GraphBitmapWindow* bitmap = BitmapWindow();
  if (engine == nullptr || bitmap == nullptr) return;
  int32_t column = 0, row = 0;
  engine->WorldToPixelX(&column, x);
  engine->WorldToPixelY(&row, y);
  if (!IsFullHeight()) row += HalfLayoutRowOffset() - 1;
  int32_t dx = 5, dy = -5 - height;
  if (placeOrGap != 0) {
    PlaceResultLabel(x, y, &dx, &dy, static_cast<uint16_t>(width), static_cast<uint16_t>(height), true);
    dx += placeOrGap;
  }
  engine->DrawLabelText(column + dx, row + dy, text.c_str(), kMarksTarget, colour);
}

void GraphPlotEngine::CheckValueLabelColumn(ValueLabelCheck* result, const ValueLabel* labels, int32_t count) {
  *result = ValueLabelCheck{};
  const PlotArea area = area_;
  SetPlotArea(false);  // the rows of the current layout
  const int32_t top = area_.top, bottom = area_.bottom;
  area_ = area;
  int32_t previous = -1, previousHeight = 0;
  for (int32_t i = 0; i < count; ++i) {
    char text[64] = {};
    ObcdToTextFormatted(&labels[i].value, text, 7, 2, 0);
    if (std::strcmp(text, "0") == 0) continue;
    int32_t width = 0, height = 0;
    MeasureText(text, &width, &height);
    // A label is centred on its row.
    const int32_t upper = labels[i].row - height / 2, lower = upper + height - 1;
    if (previous >= 0) {
      const int32_t a = labels[previous].row - previousHeight / 2, b = upper;
      const int32_t gap = a < b ? b - (a + previousHeight - 1) - 1 : a - lower - 1;
      if (gap < 3) result->apart = 0;
    }
    if (result->first < 0 && lower < bottom) result->first = i;
    if (upper > top) result->last = i;
    previous = i;
    previousHeight = height;
  }
}
