// The background of the graph window, drawn into the axis layer before the
// graphs: the grid (dots or lines), the axes with their scale marks (linear,
// logarithmic by decades, or a solid band where the marks would touch), the
// scale numbers and the axis names x, y and O, as the Graph Format asks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/output/number_text.h"
#include "framework/clipboard/qv_bitmap.h"
#include "guikit/screen/peg_font.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/graph_window_tables.h"
#include "storage/objects/calc_chars.h"
#include "system/setup/background_picture.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kAxisTarget = 2;
constexpr int32_t kThin = 6;
constexpr uint16_t kShadow = 0xE71C;
constexpr uint8_t kNumberFont = 32;

using Box = GraphPlotEngine::PixelBox;

// A glyph of the axis names: its rows from the generated table.
std::vector<const char*> NameGlyph(char name) {
  std::vector<const char*> rows;
  for (const AxisNameGlyphRow& row : kAxisNameGlyphs)
    if (row.name == name) rows.push_back(row.pattern);
  return rows;
}

Box GlyphBox(char name, int32_t column, int32_t row) {
  const std::vector<const char*> rows = NameGlyph(name);
  const int32_t width = rows.empty() ? 0 : static_cast<int32_t>(std::strlen(rows[0]));
  return Box{column, row, column + width - 1, row + static_cast<int32_t>(rows.size()) - 1};
}

int32_t TextWidthOf(const char* text, const PegFont* font) {
  int32_t width = 0;
  for (const char* p = text; *p != 0;) {
    int size = 1;
    width += PegFindGlyph(font, PegReadChar(p, &size)).width;
    p += size;
  }
  return width;
}

}  // namespace

GraphPlotEngine::AxisPlace GraphPlotEngine::AxisPosition() const {
  AxisPlace place;
  const OBCD zero = ObcdZero();
  int32_t column = 0, row = 0;
  place.columnCode = WorldToPixelX(&column, zero);
  place.rowCode = WorldToPixelY(&row, zero);
  const bool xLog = (axisFlags_ & kAxisXLog) != 0, yLog = (axisFlags_ & kAxisYLog) != 0;
  if (xLog || place.columnCode == kOutsideXNotFinite) column = area_.left;
  else if (place.columnCode == kOutsideLeft) column = area_.left;
  else if (place.columnCode == kOutsideRight) column = area_.right;
  if (yLog || place.rowCode == kOutsideYNotFinite) row = area_.bottom;
  else if (place.rowCode == kOutsideBelow) row = area_.bottom;
  else if (place.rowCode == kOutsideAbove) row = area_.top;
  if (xLog) place.columnCode = kOutsideLeft;
  if (yLog) place.rowCode = kOutsideBelow;
  place.column = column;
  place.row = row;
  return place;
}

// Marks along the x axis from first on, xscl apart: 4 rows standing on an
// inside axis (hanging from it on the top edge), 3 rows at the edge the axis
// lies beyond. A mark outside the area or on the column of the one before
// ends the walk.
int32_t GraphPlotEngine::WalkXMarks(const AxisPlace& axis, OBCD value, std::vector<ScaleMark>* out) {
  int32_t r0 = axis.row - 3, r1 = axis.row;
  if (axis.rowCode == kOutsideAbove) r0 = area_.top, r1 = area_.top + 2;
  else if (axis.rowCode == kOutsideBelow) r0 = area_.bottom - 2, r1 = area_.bottom;
  else if (axis.row == area_.top) r0 = axis.row, r1 = axis.row + 3;
  int32_t count = 0;
  for (int32_t last = INT32_MIN;; value = ObcdPlus(value, viewWindow_.xscl)) {
    int32_t column = 0;
    if (WorldToPixelX(&column, value) != kOutsideNone || column == last) break;
    PlotStyledRunV(column, r0, r1, kThin, kGraphBlack);
    if (out != nullptr) out->push_back(ScaleMark{value, column, axis.row});
    last = column;
    ++count;
  }
  return count;
}

int32_t GraphPlotEngine::WalkYMarks(const AxisPlace& axis, OBCD value, std::vector<ScaleMark>* out) {
  int32_t c0 = axis.column, c1 = axis.column + 3;
  if (axis.columnCode == kOutsideLeft) c0 = area_.left, c1 = area_.left + 2;
  else if (axis.columnCode == kOutsideRight) c0 = area_.right - 2, c1 = area_.right;
  else if (axis.column == area_.right) c0 = axis.column - 3, c1 = axis.column;
  int32_t count = 0;
  for (int32_t last = INT32_MIN;; value = ObcdPlus(value, viewWindow_.yscl)) {
    int32_t row = 0;
    if (WorldToPixelY(&row, value) != kOutsideNone || row == last) break;
    PlotStyledRunH(c0, c1, row, kThin, kGraphBlack);
    if (out != nullptr) out->push_back(ScaleMark{value, axis.column, row});
    last = row;
    ++count;
  }
  return count;
}

// Four rows of black along the x axis where its marks would touch.
void GraphPlotEngine::DrawDenseXAxis(const AxisPlace& axis) {
  const int32_t step = axis.row == area_.top ? 1 : -1;
  for (int32_t i = 0; i < 4; ++i) PlotStyledRunH(area_.left, area_.right, axis.row + i * step, kThin, kGraphBlack);
}

void GraphPlotEngine::DrawDenseYAxis(const AxisPlace& axis) {
  const int32_t step = axis.column == area_.right ? -1 : 1;
  for (int32_t i = 0; i < 4; ++i) PlotStyledRunV(axis.column + i * step, area_.top, area_.bottom, kThin, kGraphBlack);
}

// The marks of a logarithmic axis over the real values: from 10^min cut to
// two digits (one step up when the cut lies below), each step adding the
// power of ten of the value's exponent (one power more for a scale that is
// not positive). Powers of ten get a full grid line and a number; the other
// values a dotted grid line. The walk ends at the first value outside after
// the area was entered, or past 10^max.
int32_t GraphPlotEngine::WalkLogMarks(bool ofY, const AxisPlace& axis, bool grid, std::vector<ScaleMark>* out) {
  const OBCD& low = ofY ? viewWindow_.ymin : viewWindow_.xmin;
  const OBCD& high = ofY ? viewWindow_.ymax : viewWindow_.xmax;
  const OBCD& scale = ofY ? viewWindow_.yscl : viewWindow_.xscl;
  const bool everyMark = ofY ? IsYRangeWithinOneDecade() : IsXRangeWithinOneDecade();
  const OBCD ten = ObcdFromInt(10);
  const OBCD start = ObcdPow(ten, low), end = ObcdPow(ten, high);
  if (BcdClassify(&start) != kBcdClassFinite || BcdClassify(&end) != kBcdClassFinite) return 0;
  auto powerOf = [&](int32_t exponent) { return ObcdPow(ten, ObcdFromInt(exponent)); };
  const int32_t e0 = BcdGetExponent(&start);
  OBCD v = ObcdMultiply(ObcdFloorValue(ObcdDivide(start, powerOf(e0 - 1))), powerOf(e0 - 1));
  const bool perDecade = !ObcdGreater(scale, 0);
  auto next = [&](const OBCD& x) { return ObcdPlus(x, powerOf(BcdGetExponent(&x) + (perDecade ? 1 : 0))); };
  if (ObcdLess(v, start)) v = next(v);
  int32_t count = 0;
  bool inside = false;
  for (int32_t guard = 0; guard < 4096 && !ObcdGreater(v, end); ++guard, v = next(v)) {
    int32_t pixel = 0;
    const uint32_t code = ofY ? WorldToPixelY(&pixel, v) : WorldToPixelX(&pixel, v);
    if (code != kOutsideNone) {
      if (inside) break;
      continue;
    }
    inside = true;
    OBCD mantissa = ObcdDivide(v, powerOf(BcdGetExponent(&v)));
    const bool power = ObcdEqual(mantissa, ObcdFromInt(1)) != 0;
    if (grid) {
      for (int32_t i = ofY ? area_.left : area_.top; i <= (ofY ? area_.right : area_.bottom); ++i)
        if (power || (i & 1) != 0) {
          if (ofY) PlotPixel(i, pixel, kGraphCyan);
          else PlotPixel(pixel, i, kGraphCyan);
        }
    }
    if (ofY) {
      const int32_t c0 = axis.columnCode == kOutsideRight ? axis.column - 3 : axis.column;
      PlotStyledRunH(c0, c0 + 3, pixel, kThin, kGraphBlack);
    } else {
      const int32_t r0 = axis.row == area_.top ? axis.row : axis.row - 3;
      PlotStyledRunV(pixel, r0, r0 + 3, kThin, kGraphBlack);
    }
    if (out != nullptr && (power || everyMark))
      out->push_back(ScaleMark{v, ofY ? axis.column : pixel, ofY ? pixel : axis.row});
    ++count;
  }
  return count;
}

// The grid of a linear View Window: lines at the multiples of the scales,
// or dots where they cross; only horizontal lines where the x scale is
// finer than a pixel.
void GraphPlotEngine::DrawGrid(uint8_t kind) {
  const ViewWindowRecord& w = viewWindow_;
  const bool lines = kind == 2;
  if (!lines && (ObcdIsZero(w.xscl) || ObcdIsZero(w.yscl))) return;
  std::vector<int32_t> columns;
  const bool verticalGrid = ObcdGreater(w.xscl, 0) && ObcdLess(w.xdot, w.xscl);
  if (verticalGrid) {
    const bool verticalLines = lines || !ObcdLess(w.ydot, w.yscl);
    OBCD v = ObcdMultiply(ObcdCeilValue(ObcdDivide(w.xmin, w.xscl)), w.xscl);
    for (int32_t last = INT32_MIN;; v = ObcdPlus(v, w.xscl)) {
      int32_t column = 0;
      if (WorldToPixelX(&column, v) != kOutsideNone || column == last) break;
      last = column;
      if (verticalLines) PlotStyledRunV(column, area_.top, area_.bottom, kThin, kGraphCyan);
      else columns.push_back(column);
    }
  }
  if (!ObcdGreater(w.yscl, 0) || !ObcdLess(w.ydot, w.yscl)) return;
  const bool horizontalLines = lines || !verticalGrid;
  OBCD v = ObcdMultiply(ObcdCeilValue(ObcdDivide(w.ymin, w.yscl)), w.yscl);
  for (int32_t last = INT32_MIN;; v = ObcdPlus(v, w.yscl)) {
    int32_t row = 0;
    if (WorldToPixelY(&row, v) != kOutsideNone || row == last) break;
    last = row;
    if (horizontalLines) {
      PlotStyledRunH(area_.left, area_.right, row, kThin, kGraphCyan);
    } else {
      for (int32_t column : columns)
        if ((drawingFlags_ & kDrawStrip) == 0 ||
            ((drawingFlags_ & kDrawStripRight) != 0 ? column >= area_.right - 26 : column <= area_.left + 26))
          Block(column, row, 1, kGraphCyan);
    }
  }
}

// Text in the kit's font into the draw target, black, transparent behind.
void GraphPlotEngine::DrawLayerText(int32_t column, int32_t row, const char* text) {
  DrawLayerTextIn(column, row, text, kGraphBlack);
}

void GraphPlotEngine::DrawLabelText(int32_t column, int32_t row, const char* text, uint32_t target, uint16_t colour) {
  const uint32_t kept = drawTarget_;
  const uint16_t overlay = overlayFlags_;
  const PlotArea area = area_;
  SetPlotArea(true);  // layer rows
  drawTarget_ = target;
  overlayFlags_ |= 0x20;  // into the layer only
  DrawLayerTextIn(column, row, text, colour);
  drawTarget_ = kept;
  overlayFlags_ = overlay;
  area_ = area;
}

void GraphPlotEngine::DrawLayerTextIn(int32_t column, int32_t row, const char* text, uint16_t colour) {
  const PegFont* font = PegGetFont(kNumberFont);
  for (const char* p = text; *p != 0;) {
    int size = 1;
    const PegGlyph g = PegFindGlyph(font, PegReadChar(p, &size));
    p += size;
    for (int32_t y = 0; y < g.page->height; ++y) {
      const uint8_t* bits = g.page->strip + static_cast<size_t>(y) * g.page->bytes_per_row;
      for (int32_t x = 0; x < g.width; ++x) {
        const unsigned bit = g.start + static_cast<unsigned>(x);
        if ((bits[bit >> 3] & (0x80u >> (bit & 7))) != 0) PlotPixel(column + x, row + y, colour);
      }
    }
    column += g.width;
  }
}

void GraphPlotEngine::DrawGlyph(char name, int32_t column, int32_t row) {
  const std::vector<const char*> rows = NameGlyph(name);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; rows[y][x] != 0; ++x) {
      if (rows[y][x] == '#') PlotPixel(column + static_cast<int32_t>(x), row + static_cast<int32_t>(y), kGraphBlack);
      else if (rows[y][x] == 'o') PlotPixel(column + static_cast<int32_t>(x), row + static_cast<int32_t>(y), kShadow);
    }
}

// Where the names x and y go (full-height rows; the rows counted from the
// top or bottom edge move in by the half-height offset when the window
// shows only the middle of the layers).
void GraphPlotEngine::PlaceAxisNames(const AxisPlace& axis, int32_t* xc, int32_t* xr, int32_t* yc, int32_t* yr) const {
  const int32_t shift = WindowFullHeight() ? 0 : HalfLayoutRowOffset();
  const int32_t top = area_.top + shift, bottom = area_.bottom - shift;
  const bool xLog = (axisFlags_ & kAxisXLog) != 0, yLog = (axisFlags_ & kAxisYLog) != 0;
  const bool yAxisRight = axis.columnCode == kOutsideRight || area_.right - axis.column < 11;
  // y
  *yc = axis.column + 5;
  if (axis.columnCode == kOutsideLeft) *yc = area_.left + 4;
  else if (axis.columnCode == kOutsideRight) *yc = area_.right - 11;
  else if (area_.right - axis.column < 11) *yc = axis.column - 12;
  *yr = top + 3;
  if (axis.rowCode == kOutsideAbove || (axis.rowCode == kOutsideNone && axis.row - top < 11)) *yr = bottom - 9;
  if (xLog) *yc = area_.left + 4;
  if (yLog) *yr = top + 3;
  // x
  *xc = yAxisRight ? area_.left + 2 : area_.right - 7;
  if (axis.rowCode == kOutsideAbove) *xr = top + 5;
  else if (axis.rowCode == kOutsideBelow) *xr = bottom - 8;
  else *xr = axis.row - top < 9 ? axis.row + 6 : axis.row - 9;
  if (xLog) {
    *xc = yLog ? area_.right - 7 : area_.right - 6;
    if (yLog) *xr = bottom - 8;
  }
  if (GlyphBox('x', *xc, *xr).Hits(GlyphBox('y', *yc, *yr))) {
    *xc = area_.left;
    if (GlyphBox('x', *xc, *xr).Hits(GlyphBox('y', *yc, *yr))) *xc = area_.right - 8;
  }
}

// The scale numbers (Axes: Number): x numbers centred under their marks,
// y numbers left of the axis on their rows; "0" never. When the x numbers
// crowd (less than 3 pixels apart) only the outer two that fit are drawn.
// With the names on, numbers over a name or the origin's column band are
// left out; without them an x and a y number that overlap are both left out.
void GraphPlotEngine::DrawScaleNumbers(const std::vector<ScaleMark>& xs, const std::vector<ScaleMark>& ys,
                                       const AxisPlace& axis, bool names, const Box* xName, const Box* yName) {
  const PegFont* font = PegGetFont(kNumberFont);
  const int32_t height = font->height;
  struct Label {
    std::string text;
    Box box;
    bool drawn = true;
  };
  auto labels = [&](const std::vector<ScaleMark>& marks, bool ofY) {
    std::vector<Label> out;
    for (const ScaleMark& m : marks) {
      char text[64] = {};
      ObcdToTextFormatted(&m.value, text, 7, 2, 0);
      Label l;
      l.text = text;
      const int32_t width = TextWidthOf(text, font);
      if (ofY) l.box = Box{axis.column - 1 - width, m.row - height / 2, axis.column - 2, m.row - height / 2 + height - 1};
      else l.box = Box{m.column - width / 2, axis.row + 3, m.column - width / 2 + width - 1, axis.row + 2 + height};
      l.drawn = l.text != "0";
      out.push_back(l);
    }
    return out;
  };
  std::vector<Label> x = labels(xs, false), y = labels(ys, true);
  const Box originBand{axis.column - 14, area_.top, axis.column - 3, area_.bottom};
  auto touchesOrigin = [&](const Box& b) { return names && b.Hits(originBand); };
  bool allFit = true;
  int32_t first = -1, last = -1;
  for (size_t i = 0; i < x.size(); ++i) {
    if (i > 0 && x[i].box.left < x[i - 1].box.right + 3) allFit = false;
    if (first < 0 && x[i].box.left > area_.left && !touchesOrigin(x[i].box)) first = static_cast<int32_t>(i);
    if (x[i].box.right < area_.right && !touchesOrigin(x[i].box)) last = static_cast<int32_t>(i);
  }
  const Box inside{area_.left, area_.top, area_.right, area_.bottom};
  for (size_t i = 0; i < x.size(); ++i) {
    const bool whole = x[i].box.left >= inside.left && x[i].box.right <= inside.right &&
                       x[i].box.bottom <= inside.bottom;
    if (allFit ? !whole : (static_cast<int32_t>(i) != first && static_cast<int32_t>(i) != last)) x[i].drawn = false;
  }
  for (Label& l : y)
    if (l.box.left < area_.left || l.box.top < area_.top || l.box.bottom > area_.bottom) l.drawn = false;
  if (names) {
    for (Label& l : x)
      if ((xName != nullptr && l.box.Hits(*xName)) || (yName != nullptr && l.box.Hits(*yName)) || touchesOrigin(l.box))
        l.drawn = false;
    for (Label& l : y)
      if ((xName != nullptr && l.box.Hits(*xName)) || (yName != nullptr && l.box.Hits(*yName))) l.drawn = false;
  } else {
    for (Label& a : x)
      for (Label& b : y)
        if (a.drawn && b.drawn && a.box.Hits(b.box)) a.drawn = b.drawn = false;
  }
  for (const std::vector<Label>* set : {&x, &y})
    for (const Label& l : *set)
      if (l.drawn) DrawLayerText(l.box.left, l.box.top, l.text.c_str());
}

namespace {

// The picture item StupPict names, its set bits drawn in black into the
// graph layer (0), into which the graphs are plotted afterwards, from its
// top-left corner; false when there is none.
bool DrawBackgroundPicture(GraphBitmapWindow* bitmap) {
  uint8_t* layer = bitmap != nullptr ? bitmap->LayerBytes(GraphBitmapWindow::kLayer0) : nullptr;
  shell::PictureItemName named;
  if (layer == nullptr || !shell::ReadBackgroundPicture(&named)) return false;
  QVBitmap picture;
  if (!picture.LoadFromItem(named.name.c_str(), named.folder.c_str())) return false;
  const int32_t width = std::min(picture.Width(), GraphLayerWidth());
  const int32_t height = std::min(picture.Height(), GraphLayerHeight());
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (picture.GetPixel(x, y)) WriteLayerPixel(x, y, layer, kGraphBlack);
  return true;
}

}  // namespace

void GraphPlotEngine::DrawBackgroundAndAxes() {
  const uint8_t gridKind = shell::GetSetupFlag(15), axesKind = shell::GetSetupFlag(16);
  const bool names = AxisNamesShown();
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  // The background picture, with both background settings on.
  if (shell::BackgroundPictureShown()) DrawBackgroundPicture(bitmap);
  if (bitmap != nullptr && (names || axesKind != 0 || gridKind == 1 || gridKind == 2))
    bitmap->SetShown(GraphBitmapWindow::kShown2, true);
  const uint32_t target = drawTarget_;
  drawTarget_ = kAxisTarget;
  const bool xLog = (axisFlags_ & kAxisXLog) != 0, yLog = (axisFlags_ & kAxisYLog) != 0;
  const AxisPlace axis = AxisPosition();
  if ((gridKind == 1 || gridKind == 2) && AreScaleMarksSparse() && !xLog && !yLog) DrawGrid(gridKind);
  std::vector<ScaleMark> xs, ys;
  if (axesKind != 0) {
    if (axis.rowCode == kOutsideNone && !yLog) PlotStyledRunH(area_.left, area_.right, axis.row, kThin, kGraphBlack);
    if (axis.columnCode == kOutsideNone && !xLog)
      PlotStyledRunV(axis.column, area_.top, area_.bottom, kThin, kGraphBlack);
    const bool logGrid = gridKind == 1 || gridKind == 2;
    if (xLog) {
      WalkLogMarks(false, axis, logGrid, &xs);
    } else if (ObcdGreater(viewWindow_.xscl, 0)) {
      if (ObcdLess(viewWindow_.xdot, viewWindow_.xscl))
        WalkXMarks(axis, ObcdMultiply(ObcdCeilValue(ObcdDivide(viewWindow_.xmin, viewWindow_.xscl)), viewWindow_.xscl),
                   &xs);
      else if (!yLog)
        DrawDenseXAxis(axis);
    }
    if (yLog) {
      WalkLogMarks(true, axis, logGrid, &ys);
    } else if (ObcdGreater(viewWindow_.yscl, 0)) {
      if (ObcdLess(viewWindow_.ydot, viewWindow_.yscl))
        WalkYMarks(axis, ObcdMultiply(ObcdCeilValue(ObcdDivide(viewWindow_.ymin, viewWindow_.yscl)), viewWindow_.yscl),
                   &ys);
      else if (!xLog)
        DrawDenseYAxis(axis);
    }
    // Numbers only along an axis inside the area.
    if (axis.rowCode != kOutsideNone) xs.clear();
    if (axis.columnCode != kOutsideNone) ys.clear();
  }
  int32_t xc = 0, xr = 0, yc = 0, yr = 0;
  PlaceAxisNames(axis, &xc, &xr, &yc, &yr);
  const Box xName = GlyphBox('x', xc, xr), yName = GlyphBox('y', yc, yr);
  if (axesKind == 2) DrawScaleNumbers(xs, ys, axis, names, names ? &xName : nullptr, names ? &yName : nullptr);
  if (names) DrawAxisNames(axis, xc, xr, yc, yr);
  drawTarget_ = target;
}

bool GraphPlotEngine::AxisNamesShown() const {
  return shell::GetSetupFlag(17) == 1 && window_ != nullptr && window_->WindowKind() != kSequenceGraphVariant &&
         axisNamesAllowed_ != 0;
}

void GraphPlotEngine::DrawAxisNames(const AxisPlace& axis, int32_t xColumn, int32_t xRow, int32_t yColumn,
                                    int32_t yRow) {
  DrawGlyph('y', yColumn, yRow);
  DrawGlyph('x', xColumn, xRow);
  const bool logarithmic = (axisFlags_ & (kAxisXLog | kAxisYLog)) != 0;
  if (axis.rowCode == kOutsideNone && axis.columnCode == kOutsideNone && !logarithmic)
    DrawGlyph('O', axis.column - 12, axis.row + 5);
}

void GraphPlotEngine::RefreshLabels() {
  if (!AxisNamesShown() || window_->BitmapWindow() == nullptr) return;
  // The background's mapping while the names are drawn, the layout's again
  // after them.
  ViewWindowRecord record;
  if (LoadViewWindow(record, true) != 0) return;
  viewWindow_ = record;
  SetPlotArea(true);
  const uint32_t target = drawTarget_;
  drawTarget_ = kAxisTarget;
  const AxisPlace axis = AxisPosition();
  int32_t xc = 0, xr = 0, yc = 0, yr = 0;
  PlaceAxisNames(axis, &xc, &xr, &yc, &yr);
  DrawAxisNames(axis, xc, xr, yc, yr);
  drawTarget_ = target;
  LoadViewWindow(viewWindow_, false);
  SetPlotArea(false);
}
