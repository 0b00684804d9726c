// The last stage of all graph drawing: pixels into the graph layers and onto
// the screen, the line and shading styles, runs, statistics marks and bars,
// the colour cycles and the small operations of the same stage.
#include <algorithm>

#include "guikit/screen/peg_bitmap.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "system/setup_flags.h"

namespace {

constexpr uint16_t kColourCycle[5] = {kGraphBlue, kGraphRed, kGraphGreen, kGraphMagenta, kGraphBlack};
constexpr uint16_t kLightGrey = 0xE71C;

bool Odd(int32_t v) { return (v & 1) != 0; }

bool IsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

}  // namespace

// Null while there is no window or bitmap window; the layer pixel functions accept that, reading
// white and ignoring writes.
uint8_t* GraphPlotEngine::LayerData(int layer) const {
  const GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  return b != nullptr ? b->LayerBytes(layer) : nullptr;
}

void GraphPlotEngine::PlotPixel(int32_t column, int32_t row, uint16_t colour) {
  // The clip includes all four edges and covers layer and screen alike, so blocks and marks may
  // overrun the plot area without tests of their own.
  if (row < area_.top || row > area_.bottom || column < area_.left || column > area_.right) return;
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (b == nullptr) return;
  PegBitmap* layer = b->TargetBitmap(drawTarget_);
  WriteLayerPixel(column, row, layer != nullptr ? layer->data : nullptr, colour);
  // Bit 0x20 keeps the pixel off the screen while the layer still receives it. Layer rows are
  // always full-height rows; only the screen row is moved up for a half-height window.
  if ((overlayFlags_ & 0x20) == 0)
    b->PutPixelOnScreen(column, row + 1 - (WindowFullHeight() ? 0 : GraphLayerRowOffset()), colour);
}

void GraphPlotEngine::Block(int32_t column, int32_t row, int32_t half, uint16_t colour) {
  for (int32_t dy = -half; dy <= half; ++dy)
    for (int32_t dx = -half; dx <= half; ++dx) PlotPixel(column + dx, row + dy, colour);
}

// The work layers remember which shadings have already covered a pixel: kWork1 to kWork3 hold the
// first three colours, white meaning not yet covered. The colour is recorded even where the
// pattern leaves the pixel undrawn, otherwise the next shading would not notice the overlap. Each
// call counts as one more shading, so one shading should visit a pixel only once.
void GraphPlotEngine::Shade(int32_t column, int32_t row, int32_t style, uint16_t colour) {
  uint8_t* work[4] = {LayerData(GraphBitmapWindow::kWork1), LayerData(GraphBitmapWindow::kWork2),
                      LayerData(GraphBitmapWindow::kWork3), LayerData(GraphBitmapWindow::kWork4)};
  const uint16_t c1 = ReadLayerPixel(column, row, work[0]);
  const uint16_t c2 = ReadLayerPixel(column, row, work[1]);
  const uint16_t c3 = ReadLayerPixel(column, row, work[2]);
  const int32_t s = column + row;
  auto twoWay = [&] {  // the second shading: c1 on odd s, the colour on even s
    WriteLayerPixel(column, row, work[1], colour);
    PlotPixel(column, row, Odd(s) ? c1 : colour);
  };
  auto threeWay = [&] {
    WriteLayerPixel(column, row, work[2], colour);
    // Adding 3 before the second remainder keeps m within 0 to 2 for a negative sum: -1 gives 2.
    const int32_t m = ((s % 3) + 3) % 3;
    PlotPixel(column, row, m == 0 ? colour : m == 1 ? c1 : c2);
  };
  // Style 11 tells only two shadings apart: a third one overwrites the second in kWork2 and again
  // alternates with the first.
  if (style == 11) {
    if (c1 == kGraphWhite) {
      WriteLayerPixel(column, row, work[0], colour);
      if (Odd(s)) PlotPixel(column, row, colour);
    } else {
      twoWay();
    }
    return;
  }
  if (style == 12) {
    if (c1 == kGraphWhite) {
      WriteLayerPixel(column, row, work[0], colour);
      // The first shading takes the even squares here, while styles 11, 13 and 14 take the odd
      // ones.
      if (!Odd(s)) PlotPixel(column, row, colour);
    } else if (c2 == kGraphWhite) {
      twoWay();
    } else {
      threeWay();
    }
    return;
  }
  // Styles 13 and 14: up to four shadings.
  if (c1 == kGraphWhite) {
    WriteLayerPixel(column, row, work[0], colour);
    if (Odd(s)) PlotPixel(column, row, colour);
  } else if (c2 == kGraphWhite) {
    twoWay();
  } else if (c3 == kGraphWhite) {
    threeWay();
  } else if (style == 14 && ReadLayerPixel(column, row, work[3]) != kGraphWhite) {
    // From the fifth shading on, style 14 shows black and white squares of 2 × 2 pixels: columns
    // 4-5 in rows 4-5 are black (2 + 2 is even), columns 6-7 beside them white.
    PlotPixel(column, row, Odd(row / 2 + column / 2) ? kGraphWhite : kGraphBlack);
  } else {
    // The fourth shading spreads four colours over each 2 × 2 tile. kWork4 only marks that this
    // happened, so it gets a fixed non-white colour. Style 13 never reads the mark and repeats the
    // tile for later shadings.
    WriteLayerPixel(column, row, work[3], kGraphBlack);
    const bool oddColumn = Odd(column), oddRow = Odd(row);
    PlotPixel(column, row, oddColumn ? (oddRow ? c1 : c2) : (oddRow ? c3 : colour));
  }
}

// count is the running dot number that spaces the broken styles. The other patterns depend on the
// pixel's position, so they stay aligned between separate strokes.
void GraphPlotEngine::PlotOne(int32_t column, int32_t row, int32_t style, uint16_t colour, int32_t count) {
  switch (style) {
    case 1: Block(column, row, 2, colour); break;
    // Along a horizontal run, blocks centred on dots 0 and 1 cover -2 to 3 and the next begins at
    // 7, leaving a gap of three pixels.
    case 2: if (count % 9 == 0 || count % 9 == 1) Block(column, row, 2, colour); break;
    case 5: case 17: if (count % 6 == 0) Block(column, row, 1, colour); break;
    case 6: PlotPixel(column, row, colour); break;
    // Only odd rows are drawn, so a horizontal line on an even row vanishes altogether; style 8
    // does the same with columns.
    case 7: if (Odd(row)) PlotPixel(column, row, colour); break;
    case 8: if (Odd(column)) PlotPixel(column, row, colour); break;
    case 9: Block(column, row, 3, colour); break;
    case 10:
      // Recording every pixel in kWork1 makes a later Shade call treat this area as already shaded
      // once.
      WriteLayerPixel(column, row, LayerData(GraphBitmapWindow::kWork1), colour);
      if (Odd(column + row)) PlotPixel(column, row, colour);
      break;
    case 11: case 12: case 13: case 14: Shade(column, row, style, colour); break;
    case 15: case 19: if (Odd(column + row)) PlotPixel(column, row, colour); break;
    case 18: break;
    // Unlike styles 15 and 19, the squares between are painted white and hide what was there.
    case 20: PlotPixel(column, row, Odd(column + row) ? colour : uint16_t{kGraphWhite}); break;
    default:
      if (thickLine_) Block(column, row, 1, colour);
      else PlotPixel(column, row, colour);
      break;
  }
}

void GraphPlotEngine::PlotStyledPoint(int32_t column, int32_t row, int32_t style, uint16_t colour) {
  // Successive samples of a curve often fall on the same pixel. Skipping them keeps dotCounter_
  // from advancing, so dashes keep their length. Colour is not part of the test.
  if (column == lastColumn_ && row == lastRow_ && style == lastStyle_) return;
  lastColumn_ = column;
  lastRow_ = row;
  lastStyle_ = style;
  PlotOne(column, row, style, colour, dotCounter_);
  ++dotCounter_;
}

// Both ends are drawn, in either direction, and equal ends give one pixel because the exit test
// follows the drawing. The counter carries on from earlier runs, so a dash pattern continues
// across joined runs.
void GraphPlotEngine::PlotStyledRunH(int32_t column1, int32_t column2, int32_t row, int32_t style, uint16_t colour) {
  const int32_t step = column2 >= column1 ? 1 : -1;
  for (int32_t c = column1;; c += step) {
    PlotOne(c, row, style, colour, dotCounter_++);
    if (c == column2) break;
  }
}

void GraphPlotEngine::PlotStyledRunV(int32_t column, int32_t row1, int32_t row2, int32_t style, uint16_t colour) {
  const int32_t step = row2 >= row1 ? 1 : -1;
  for (int32_t r = row1;; r += step) {
    PlotOne(column, r, style, colour, dotCounter_++);
    if (r == row2) break;
  }
}

void GraphPlotEngine::PlotStatMark(int32_t column, int32_t row, uint16_t mark, uint16_t colour) {
  // Half the side by mark number; entry 0 is unused. Marks 1 and 6 are hollow squares of 7 and 5
  // pixels, 2 a diagonal cross of 7, and 3, 4 and 5 solid squares of 5, 3 and 7.
  static constexpr int32_t kSide[7] = {0, 3, 3, 2, 1, 3, 2};
  if (mark < 1 || mark > 6) {
    PlotPixel(column, row, colour);
    return;
  }
  const int32_t k = kSide[mark];
  for (int32_t dy = -k; dy <= k; ++dy) {
    for (int32_t dx = -k; dx <= k; ++dx) {
      const bool edge = dx == -k || dx == k || dy == -k || dy == k;
      const bool diagonal = dx == dy || dx == -dy;
      const bool on = mark == 1 || mark == 6 ? edge : mark == 2 ? diagonal : true;
      if (on) PlotPixel(column + dx, row + dy, colour);
    }
  }
}

void GraphPlotEngine::FillBarToAxis(int32_t column1, int32_t row1, uint32_t code1, int32_t column2, uint32_t code2,
                                    uint16_t colour) {
  for (uint32_t code : {code1, code2}) {
    // A flagged coordinate with no side bit gives no edge to clamp to, so the bar is dropped.
    if ((code & 0x2000) != 0 && (code & 0xC00) == 0) return;
    if ((code & 0x1000) != 0 && (code & 0x300) == 0) return;
  }
  auto clampColumn = [&](int32_t c, uint32_t code) {
    // An end beyond the plot is placed two pixels past the edge, so the filling reaches the edge
    // wherever the true value lies.
    return (code & 0x800) != 0 ? area_.left - 2 : (code & 0x400) != 0 ? area_.right + 2 : c;
  };
  auto clampRow = [&](int32_t r, uint32_t code) {
    return (code & 0x100) != 0 ? area_.top - 2 : (code & 0x200) != 0 ? area_.bottom + 2 : r;
  };
  int32_t axisRow = 0;
  const uint32_t axisCode = WorldToPixelY(&axisRow, ObcdZero());
  const int32_t c1 = clampColumn(column1, code1), c2 = clampColumn(column2, code2);
  // The axis end is clamped in the same way: with a view from y = 5 to 10, zero lies below and the
  // bar runs down to bottom + 2.
  const int32_t r1 = clampRow(row1, code1), r2 = clampRow(axisRow, axisCode == kOutsideAbove ? 0x100 : axisCode == kOutsideBelow ? 0x200 : 0);
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  uint8_t* layer = LayerData(GraphBitmapWindow::kLayer0);
  if (b == nullptr || layer == nullptr) return;
  // These writes bypass PlotPixel and its clip. The column is tested here because the layer write
  // checks only the index, and column -1 would land at the end of the row above. The screen is
  // brought up to date by the redraw that follows.
  for (int32_t r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
    for (int32_t c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
      if (c >= 0 && c < GraphLayerWidth()) WriteLayerPixel(c, r, layer, colour);
  b->Invalidate();
  b->Draw();
}

// Starting from green the result is green, magenta, black, blue, red. A colour outside the cycle
// starts at blue.
void ColorCycleFrom(uint16_t colour, uint16_t out[5]) {
  int first = 0;
  for (int i = 0; i < 5; ++i)
    if (kColourCycle[i] == colour) first = i;
  for (int i = 0; i < 5; ++i) out[i] = kColourCycle[(first + i) % 5];
}

void GraphPlotEngine::InitDefaultColors() {
  for (int i = 0; i < 100; ++i) defaultColours_[i] = kColourCycle[i % 5];
}

// cells holds width × height bytes, row after row: 2 draws black, 1 light grey, and other values
// leave the pixel alone. PlotPixel takes its layer from drawTarget_, hence the switch to 2 and the
// restore at the end.
void GraphPlotEngine::DrawCellPattern(PegPoint origin, const uint8_t* cells, int32_t width, int32_t height) {
  const uint32_t saved = drawTarget_;
  drawTarget_ = 2;
  GraphBitmapWindow* b = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t column = origin.x + x, row = origin.y + y;
      const uint8_t cell = cells[y * width + x];
      if (cell == 2) {
        PlotPixel(column, row, kGraphBlack);
      } else if (cell == 1 && b != nullptr && row >= area_.top && row <= area_.bottom && column >= area_.left &&
                 column <= area_.right) {
        PegBitmap* layer = b->TargetBitmap(drawTarget_);
        WriteLayerPixel(column, row, layer != nullptr ? layer->data : nullptr, kLightGrey);
        b->PutPixelOnScreen(column, row + 1 - (WindowFullHeight() ? 0 : GraphLayerRowOffset()), kLightGrey);
      }
    }
  }
  drawTarget_ = saved;
}

void GraphPlotEngine::CountShadedGraph(int32_t graph) {
  const PlotGraphRecord* record = Graph(graph);
  if (record == nullptr || (record->typeFlags & kGraphInequality) == 0) return;
  // With setup flag 33 at zero the counter stops at 2; otherwise it grows with each inequality
  // graph.
  if (shell::GetSetupFlag(33) != 0 || shadingCounter_ < 2) ++shadingCounter_;
  if (window_ != nullptr && window_->BitmapWindow() != nullptr) window_->BitmapWindow()->SetShadingPresent(true);
}

void GraphPlotEngine::TrackPointRange(const OBCD& x, const OBCD& y, uint32_t codes) {
  auto take = [](const OBCD& v, bool* seen, OBCD* low, OBCD* high) {
    // Non-finite values and those with an exponent of 998 or more are ignored, so one huge sample
    // cannot stretch the range.
    if (!IsFinite(v) || CheckViewValueExponent(v) != 0) return;
    if (!*seen) {
      *low = *high = v;
      *seen = true;
      return;
    }
    if (ObcdLess(v, *low)) *low = v;
    if (ObcdGreater(v, *high)) *high = v;
  };
  // x and y are judged separately: a point whose y is flagged still widens the x range.
  if ((codes & 0x2000) == 0) take(x, &trackedX_, &trackedXLow_, &trackedXHigh_);
  if ((codes & 0x1000) == 0) take(y, &trackedY_, &trackedYLow_, &trackedYHigh_);
}

// low and high are written even when nothing was tracked, so they mean something only if the
// result is true.
bool GraphPlotEngine::TrackedX(OBCD* low, OBCD* high) const {
  *low = trackedXLow_;
  *high = trackedXHigh_;
  return trackedX_;
}

bool GraphPlotEngine::TrackedY(OBCD* low, OBCD* high) const {
  *low = trackedYLow_;
  *high = trackedYHigh_;
  return trackedY_;
}

void RoundTowards(OBCD& value, bool up) {
  if (!IsFinite(value)) return;
  OBCD whole = value;
  BcdIntPart(&whole);
  // Without this test, rounding up would move a whole number on: 3 would become floor(4) = 4.
  if (ObcdEqual(whole, value)) return;
  if (up) {
    // The floor of value + 1 is the next integer above for either sign: 2.3 gives 3 and -2.3 gives
    // -2.
    value = ObcdFloorValue(ObcdPlus(value, ObcdFromInt(1)));
  } else {
    value = whole;
  }
}

void GraphPlotEngine::InitRegionShadingState(int32_t graph) {
  PlotGraphRecord* record = MutableGraph(graph);
  if (record == nullptr) return;
  BcdEngineModeScope builtin;
  const OBCD& lower = record->rangeLow;
  const OBCD& upper = record->rangeHigh;
  const OBCD& xmin = viewWindow_.xmin;
  const OBCD& xmax = viewWindow_.xmax;
  const OBCD& xdot = viewWindow_.xdot;
  const bool above = (record->typeFlags & kGraphShadeAbove) != 0;
  const bool bounded = (record->typeFlags & kGraphBoundaryIncluded) != 0;
  // The state describes the shading along x at the left edge of the view: 64 the whole width, 2
  // none of it, 32 shaded from the left edge until a limit is met, 1 unshaded until a limit is
  // met.
  uint16_t state = 2;
  if (!above && !bounded) {
    // Shaded below lower, the only limit used here; the next case is its mirror image.
    state = ObcdLess(lower, xmin) ? 2 : ObcdGreater(lower, xmax) ? 64 : 32;
  } else if (above && !bounded) {
    state = ObcdLess(lower, xmin) ? 64 : ObcdGreater(lower, xmax) ? 2 : 1;
  } else if (!above && bounded) {
    // Shaded between lower and upper. In a view from -5 to 5, the range 1 to 3 gives 1, -8 to 2
    // gives 32 and -8 to 8 gives 64.
    if (ObcdLess(upper, xmin) || ObcdGreater(lower, xmax)) state = 2;
    else if (ObcdGreaterOrEqual(lower, xmin)) state = 1;
    else state = ObcdGreater(upper, xmax) ? 64 : 32;
  } else {
    // Up to lower and again from upper on: the whole width when the gap
    // holds at most one column centre.
    bool narrow = ObcdEqual(lower, upper) != 0;
    const OBCD span = ObcdMinus(upper, lower);
    if (!narrow && IsFinite(span)) {
      const OBCD gap = ObcdAbs(span);
      if (ObcdLess(gap, xdot)) {
        narrow = true;
      } else if (ObcdLess(gap, ObcdTimesInt(xdot, 2))) {
        // The first column centre at or above lower, computed directly:
        // xmin + xdot / 2 + ceil((lower - xmin - xdot / 2) / xdot) × xdot.
        const OBCD halfDot = ObcdDivideByInt(xdot, 2);
        const OBCD first = ObcdPlus(xmin, halfDot);
        OBCD steps = ObcdCeilValue(ObcdDivide(ObcdMinus(lower, first), xdot));
        // A lower limit left of the first column centre gives a negative count, but no column
        // exists there, so counting starts at the first one.
        if (ObcdLess(steps, 0)) steps = ObcdZero();
        const OBCD centre = ObcdPlus(first, ObcdMultiply(steps, xdot));
        // With xmin 0 and xdot 1, a gap from 0.6 to 2.2 holds only centre 1.5, as 2.5 lies beyond
        // it: narrow. From 0.4 to 1.9 it holds 0.5 and 1.5: not narrow.
        narrow = ObcdGreater(ObcdPlus(centre, xdot), upper) != 0;
      }
    }
    // In a view from 0 to 10, a gap from 3 to 6 gives 32, -2 to 4 gives 1, and -2 to 12 gives 2
    // because it hides all the shading.
    if (narrow) state = 64;
    else if (ObcdLess(upper, xmin)) state = 64;
    else if (ObcdGreater(lower, xmax)) state = 64;
    else if (ObcdGreaterOrEqual(lower, xmin)) state = 32;
    else if (ObcdGreater(upper, xmax)) state = 2;
    else state = 1;
  }
  record->stateBits = state;
}
