/*
 * Turns sketch commands, given in world values or pixels, into pixels of the graph window and
 * shows the matching equations in its text line. World values go through the engine's conversion,
 * rows get the half layout's offset, and lines and shapes are written into layer 0 before Shown
 * draws the bitmap window. Dots and single pixels are plotted through the engine on several draw
 * targets, so its target and plot area are changed for a moment and set again. Setup byte 26
 * decides whether a line, circle, vertical or horizontal shows its equation or is kept as the
 * engine's point.
 */
#include "plot/graphwindow/sketch/graph_sketch_draws.h"

#include <cmath>
#include <memory>
#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/core/output/number_text.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/screen/peg_font.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/bresenham_walk.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// Setup flag 4 equal to 1 means decimal: the tree is evaluated as it stands and approximated
// afterwards. Otherwise decimals are made exact before the evaluation, so that it works with exact
// values.
CasNode* EvaluateAsLine(CasNode* tree) {
  const bool decimal = CasShellGetSetupFlag(4) == 1;
  tree = CasEvaluate(decimal ? tree : CasExactifyInput(tree));
  if (decimal) tree = CasApproximateFinal(tree);
  uint16_t code = 0;
  return CasResultToDisplay(tree, &code);
}

}  // namespace

// The display text of an expression evaluated with x and y kept symbolic;
// empty on an error.
std::string SketchEquationText(const std::string& text) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  // Parsed, then evaluated as a Main line is (decimals made exact unless
  // the format is decimal) with x and y held: the statement run of the
  // entry would put their stored values in, and the line must stay a line
  // whatever they hold.
  QVExpression expression(QVString(text.c_str()), &status, 0, &errorPos, 1);
  // The bindings are cleared on the failing path too, before the status is looked at, so that x
  // and y are not left held for later evaluations.
  CasBindXY();
  if (status == 0) expression.SetTree(EvaluateExprTreePlain(CopyExprTreeWith(expression.GetTree(), CasAppHeapAlloc),
                                                            EvaluateAsLine));
  CasClearBindings();
  if (status != 0) return std::string();
  QVString shown;
  expression.GetText(&shown, &status);
  return status == 0 && shown.Text() != nullptr ? shown.Text() : std::string();
}

namespace {

constexpr uint16_t kMarkerColour = 0xF99B;
constexpr int32_t kStatePlotted = 36;
constexpr int32_t kKeptLine = 13, kKeptCircle = 22, kKeptVertical = 25, kKeptHorizontal = 28;

// World to pixel for a segment's end: an end beyond the edges is kept (the
// segment is drawn clipped by the layer), one not finite or too far away to
// walk is outside.
bool ToSegmentEnd(GraphWindow& window, const OBCD& x, const OBCD& y, int32_t* column, int32_t* row) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return false;
  // Both axes are converted and their codes merged, so one bad axis rejects the end. Lying beyond
  // an edge is no failure here: column -300 passes, column 4096 does not.
  const uint32_t code = engine->WorldToPixelX(column, x) | engine->WorldToPixelY(row, y);
  constexpr int32_t kFar = 4096;
  return (code & (kOutsideXNotFinite | kOutsideYNotFinite)) == 0 && *column > -kFar && *column < kFar &&
         *row > -kFar && *row < kFar;
}

uint8_t* Layer0(GraphWindow& window) {
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  return bitmap != nullptr ? bitmap->LayerBytes(GraphBitmapWindow::kLayer0) : nullptr;
}

int32_t RowOffset(const GraphWindow& window) { return SketchRowOffset(window); }

// A line of the given width (1 or 3) into layer 0, as the kit's wide line
// draws it: every pixel of the walk widened across the line's direction.
void LayerLine(uint8_t* layer, int32_t c1, int32_t r1, int32_t c2, int32_t r2, uint16_t colour, int32_t width) {
  // No layer means nothing is drawn, so callers may pass Layer0's result unchecked.
  if (layer == nullptr) return;
  // Width 1 gives half 0 and a single pixel, width 3 gives offsets -1 to 1. From (10,5) to (12,20)
  // the 15 rows exceed the 2 columns, so the line is steep and is widened to the left and right;
  // with equal steps, or for a single point, it is widened up and down.
  const int32_t half = width / 2;
  const bool steep = (r2 > r1 ? r2 - r1 : r1 - r2) > (c2 > c1 ? c2 - c1 : c1 - c2);
  auto put = [&](int32_t c, int32_t r) {
    for (int32_t d = -half; d <= half; ++d)
      if (steep) WriteLayerPixel(c + d, r, layer, colour);
      else WriteLayerPixel(c, r + d, layer, colour);
    return true;
  };
  put(c1, r1);
  WalkBresenham(c1, r1, c2, r2, put);
}

// The layer routines change bytes only; this call brings them to the screen.
void Shown(GraphWindow& window) {
  if (GraphBitmapWindow* bitmap = window.BitmapWindow()) bitmap->Draw();
}

// World to pixel; false with the outside code set.
bool ToPixel(GraphWindow& window, const OBCD& x, const OBCD& y, int32_t* column, int32_t* row) {
  // Stricter than ToSegmentEnd: a point beyond an edge fails as well.
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return false;
  const uint32_t code = engine->WorldToPixelX(column, x) | engine->WorldToPixelY(row, y);
  return code == 0;
}

void SetTextLine(GraphWindow& window, const std::string& text) {
  QVResizableLineEdit* line = window.TextLine();
  if (line == nullptr) return;
  line->SetText(text.c_str());
  line->Invalidate();
  line->Draw();
}

// What setup byte 26 asks after a sketch: 1 its equation, 2 the sketch kept
// as the engine's point with its name in the extra field.
template <class Equation>
void AfterSketch(GraphWindow& window, Equation equation, int32_t state, int32_t message, const char* name,
                 const OBCD& x, const OBCD& y, const OBCD& x2, const OBCD& y2, const OBCD& value) {
  // The equation comes as a callback, so its evaluation runs just in mode 1. In mode 2 the point's
  // fields are reused: rate1 and rate2 carry a line's second end, value a circle's radius.
  const uint8_t mode = shell::GetSetupFlag(26);
  if (mode == 1) equation();
  if (mode != 2 || window.Engine() == nullptr) return;
  window.ShowExtraFieldText(shell::MessageTextOr(message, name));
  auto kept = std::make_unique<GraphPointState>();
  kept->x = x;
  kept->y = y;
  kept->rate1 = x2;
  kept->rate2 = y2;
  kept->value = value;
  kept->outsideCode = 1;
  window.Engine()->SetPoint(std::move(kept));
  window.SetStateCode(state);
}

// Three bars of 3 rows form a plus sign 9 pixels wide and high: for x = 100 and y = 50, rows 45 to
// 47 and 51 to 53 cover columns 99 to 101, and rows 48 to 50 cover columns 96 to 104.
void PointMarker(uint8_t* layer, int32_t x, int32_t y) {
  LayerLine(layer, x - 1, y - 4, x + 1, y - 4, kMarkerColour, 3);
  LayerLine(layer, x - 4, y - 1, x + 4, y - 1, kMarkerColour, 3);
  LayerLine(layer, x - 1, y + 2, x + 1, y + 2, kMarkerColour, 3);
}

}  // namespace

uint32_t PlotSketchDot(int32_t column, int32_t row, GraphWindow& window, uint16_t colour, bool reportOutside,
                       bool erase) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 0;
  const PlotArea& area = engine->Area();
  if (column < area.left || column > area.right || row < area.top || row > area.bottom)
    return reportOutside ? kSketchOutside : 0;
  // Kept because row gets the layout offset next, while the loop below must know whether the dot
  // sits on plot row 0, where the pixels above it are left out.
  const int32_t plotRow = row;
  row += RowOffset(window);
  const uint16_t ink = erase ? static_cast<uint16_t>(kGraphWhite) : colour;
  // The offset row counts over the full layout, so the plot area is full while the pixels go out.
  // Afterwards the former target returns and the plot area follows the window's layout again.
  engine->SetPlotArea(true);
  const uint32_t target = engine->DrawTarget();
  for (uint32_t t = 0; t <= 6; ++t) {
    engine->SetDrawTarget(t);
    for (int32_t dy = plotRow == 0 ? 0 : -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) engine->PlotPixel(column + dx, row + dy, ink);
  }
  engine->SetDrawTarget(target);
  // The layer block lies one row higher than the engine's: in full height, column 50 and row 60
  // fill columns 49 to 51 and rows 58 to 60.
  LayerLine(Layer0(window), column - 1, row - 1, column + 1, row - 1, ink, 3);
  Shown(window);
  engine->SetPlotArea(window.IsFullHeight());
  return 0;
}

uint32_t PlotSketchDotAt(const OBCD& x, const OBCD& y, GraphWindow& window, uint16_t colour, bool reportOutside,
                         bool erase) {
  int32_t column = 0, row = 0;
  if (!ToPixel(window, x, y, &column, &row)) return reportOutside ? kSketchOutside : 0;
  return PlotSketchDot(column, row, window, colour, reportOutside, erase);
}

uint32_t SketchVerticalAt(const OBCD& x, GraphWindow& window, uint16_t colour, bool reportOutside) {
  GraphPlotEngine* engine = window.Engine();
  int32_t column = 0;
  if (engine == nullptr || engine->WorldToPixelX(&column, x) != 0) return reportOutside ? kSketchOutside : 0;
  // Covers three columns ending at the converted one, 98 to 100 for column 100, over the whole
  // layer height, so no row offset is needed.
  LayerLine(Layer0(window), column - 1, 0, column - 1, GraphLayerHeight() - 1, colour, 3);
  Shown(window);
  AfterSketch(window, [&] { ShowVerticalEquation(x, window); }, kKeptVertical, kSketchMsgVertical, "Vertical", x,
              ObcdZero(), ObcdZero(), ObcdZero(), ObcdZero());
  return 0;
}

uint32_t SketchHorizontalAt(const OBCD& y, GraphWindow& window, uint16_t colour, bool reportOutside) {
  GraphPlotEngine* engine = window.Engine();
  int32_t row = 0;
  if (engine == nullptr || engine->WorldToPixelY(&row, y) != 0) return reportOutside ? kSketchOutside : 0;
  row += RowOffset(window);
  LayerLine(Layer0(window), 0, row - 1, GraphLayerWidth() - 1, row - 1, colour, 3);
  Shown(window);
  AfterSketch(window, [&] { ShowHorizontalEquation(y, window); }, kKeptHorizontal, kSketchMsgHorizontal, "Horizontal",
              ObcdZero(), y, ObcdZero(), ObcdZero(), ObcdZero());
  return 0;
}

uint32_t SketchLineAt(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window,
                      uint16_t colour, bool reportOutside, bool thinX, bool thinY) {
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  if (!ToSegmentEnd(window, x1, y1, &c1, &r1) || !ToSegmentEnd(window, x2, y2, &c2, &r2))
    return reportOutside ? kSketchOutside : 0;
  const int32_t d = RowOffset(window);
  // Nine single-width lines, shifted by -1 to 1 in both directions, act as a 3 by 3 pen. thinX or
  // thinY drops the shifts of its direction: one of them leaves 3 lines, both leave 1.
  for (int32_t dx = thinX ? 0 : -1; dx <= (thinX ? 0 : 1); ++dx)
    for (int32_t dy = thinY ? 0 : -1; dy <= (thinY ? 0 : 1); ++dy)
      LayerLine(Layer0(window), c1 + dx, r1 + d + dy, c2 + dx, r2 + d + dy, colour, 1);
  Shown(window);
  AfterSketch(window, [&] { ShowLineEquation(x1, y1, x2, y2, window); }, kKeptLine, kSketchMsgLine, "Line", x1, y1, x2, y2,
              ObcdZero());
  return 0;
}

uint32_t SketchCircleAt(const OBCD& cx, const OBCD& cy, const OBCD& r, GraphWindow& window, uint16_t colour,
                        bool reportOutside) {
  GraphPlotEngine* engine = window.Engine();
  OBCD radius = r;
  int32_t column = 0, row = 0;
  // The radius must be above zero and the centre on the plot, even if part of the circle would
  // reach into view from a centre outside.
  if (engine == nullptr || BcdSign(&radius) != kBcdRelGreater || !ToPixel(window, cx, cy, &column, &row))
    return reportOutside ? kSketchOutside : 0;
  // The half axes in pixels; one that does not fit 16 bits counts as outside.
  OBCD rx = r, ry = r;
  // Dividing by the world size of a pixel gives the half axes: r = 2 with xdot 0.05 and ydot 0.1
  // gives a = 40 and b = 20, so a circle appears as an ellipse when the scales differ.
  BcdDivide(&rx, &engine->ViewWindow().xdot);
  BcdDivide(&ry, &engine->ViewWindow().ydot);
  int32_t a = -1, b = -1;
  if (BcdToInt32(&rx, &a) != 0 || BcdToInt32(&ry, &b) != 0 || a < 0 || a > 0x7FFF || b < 0 || b > 0x7FFF)
    return reportOutside ? kSketchOutside : 0;
  row += RowOffset(window) - 1;
  DrawSketchEllipsePixels(window, column, row, a, b, colour);
  Shown(window);
  AfterSketch(window, [&] { ShowCircleEquation(cx, cy, r, window); }, kKeptCircle, kSketchMsgCircle, "Circle", cx, cy,
              ObcdZero(), ObcdZero(), r);
  return 0;
}

uint32_t SketchDistanceAt(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window) {
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  // Both points must be on the plot, and a failure is reported without a choice. The distance is
  // shown whatever setup byte 26 holds.
  if (!ToPixel(window, x1, y1, &c1, &r1) || !ToPixel(window, x2, y2, &c2, &r2)) return kSketchOutside;
  const int32_t d = RowOffset(window);
  PointMarker(Layer0(window), c1, r1 + d);
  PointMarker(Layer0(window), c2, r2 + d);
  Shown(window);
  ShowDistance(x1, y1, x2, y2, window);
  return 0;
}

void ShowLineEquation(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window) {
  OBCD first = x1;
  // Equal x values are handled first, since the slope would divide by zero.
  if (BcdCompareEqual(&first, &x2) == kBcdRelEqual) {
    SetTextLine(window, "x=" + SketchEquationText(ObcdFullText(x1)));
    return;
  }
  // The arithmetic works in place on copies: m = (y2 - y1) / (x2 - x1) and b = y1 - m * x1. For
  // (1,2) and (3,8), m is 6 / 2 = 3 and b is 2 - 3 = -1, and the brackets below keep that negative
  // number one operand.
  OBCD m = y2, run = x2;
  BcdSubtract(&m, &y1);
  BcdSubtract(&run, &x1);
  BcdDivide(&m, &run);
  OBCD intercept = m;
  BcdMultiply(&intercept, &x1);
  OBCD b = y1;
  BcdSubtract(&b, &intercept);
  SetTextLine(window, "y=" + SketchEquationText("(" + ObcdFullText(m) + ")*x+(" + ObcdFullText(b) + ")"));
}

void ShowCircleEquation(const OBCD& cx, const OBCD& cy, const OBCD& r, GraphWindow& window) {
  SetTextLine(window, SketchEquationText("(x-(" + ObcdFullText(cx) + "))^2+(y-(" + ObcdFullText(cy) + "))^2=(" + ObcdFullText(r) +
                                    ")^2"));
}

void ShowDistance(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, GraphWindow& window) {
  // The differences are squared, so the order of the points does not matter: (0,0) and (3,4) give
  // the squares 9 and 16 either way.
  SetTextLine(window, "D=" + SketchEquationText("\xEE\x50((" + ObcdFullText(x2) + "-(" + ObcdFullText(x1) + "))^2+(" +
                                           ObcdFullText(y2) + "-(" + ObcdFullText(y1) + "))^2)"));
}

// The number is shown as its plain text, without the evaluation ShowLineEquation gives its x.
void ShowVerticalEquation(const OBCD& x, GraphWindow& window) { SetTextLine(window, "x=" + ObcdFullText(x)); }

void ShowHorizontalEquation(const OBCD& y, GraphWindow& window) { SetTextLine(window, "y=" + ObcdFullText(y)); }

uint32_t ProgramPlot(const OBCD& x, const OBCD& y, uint16_t colour, GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  int32_t column = 0, row = 0;
  // A point outside leaves the cursor variables, the engine's point and the state untouched.
  if (engine == nullptr || !ToPixel(window, x, y, &column, &row)) return 0;
  PlotSketchDot(column, row, window, colour, false, false);
  WriteCursorVariable(kCursorX, x);
  WriteCursorVariable(kCursorY, y);
  auto point = std::make_unique<GraphPointState>();
  point->x = x;
  point->y = y;
  point->column = column;
  point->row = row;
  point->outsideCode = 0;
  engine->SetPoint(std::move(point));
  engine->ShowGraphCursor(1);
  Shown(window);
  window.SetStateCode(kStatePlotted);
  return 0;
}

uint32_t PlotSketchPixel(int32_t column, int32_t row, GraphWindow& window, uint16_t colour, bool reportOutside,
                         bool erase) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 0;
  const PlotArea& area = engine->Area();
  // Columns here are one less than the engine's, so left - 1 to right - 1 are those that land
  // inside the area after the 1 added below.
  if (column < area.left - 1 || column > area.right - 1 || row < area.top || row > area.bottom)
    return reportOutside ? kSketchOutside : 0;
  // The 1 taken off here comes back in the PlotPixel call: in full height, column 10 and row 20
  // end up at engine pixel (11,20).
  row += RowOffset(window) - 1;
  const uint16_t ink = erase ? static_cast<uint16_t>(kGraphWhite) : colour;
  engine->SetPlotArea(true);
  const uint32_t target = engine->DrawTarget();
  for (uint32_t t = 0; t <= 6; ++t) {
    engine->SetDrawTarget(t);
    engine->PlotPixel(column + 1, row + 1, ink);
  }
  engine->SetDrawTarget(target);
  Shown(window);
  engine->SetPlotArea(window.IsFullHeight());
  return 0;
}

uint32_t ProgramPlotOn(const OBCD& x, const OBCD& y, uint16_t colour, GraphWindow& window) {
  return PlotSketchDotAt(x, y, window, colour, false, false);
}

uint32_t ProgramPlotOff(const OBCD& x, const OBCD& y, GraphWindow& window) {
  return PlotSketchDotAt(x, y, window, kGraphWhite, false, true);
}

uint32_t ProgramPlotChange(const OBCD& x, const OBCD& y, uint16_t colour, bool forceOn, GraphWindow& window) {
  int32_t column = 0, row = 0;
  if (!ToPixel(window, x, y, &column, &row)) return 0;
  // Any colour but white counts as set. The pixel read lies in the bottom row of the block
  // PlotSketchDot writes to the layer: in full height, row 60 fills rows 58 to 60 and row 60 is
  // read. With forceOn a set dot is drawn in the colour rather than erased.
  const bool set = ReadLayerPixel(column, row + RowOffset(window), Layer0(window)) != kGraphWhite;
  return PlotSketchDot(column, row, window, colour, false, set && !forceOn);
}

uint32_t ProgramPixelOn(int32_t column, int32_t row, uint16_t colour, GraphWindow& window) {
  // Rows of the pixel commands count one higher than the plot's: with the area's top at 0, row 1
  // is the first one accepted.
  return PlotSketchPixel(column, row - 1, window, colour, false, false);
}

uint32_t ProgramPixelOff(int32_t column, int32_t row, GraphWindow& window) {
  return PlotSketchPixel(column, row - 1, window, kGraphWhite, false, true);
}

uint32_t ProgramPixelChange(int32_t column, int32_t row, uint16_t colour, bool forceOn, GraphWindow& window) {
  // The pixel PlotSketchPixel writes for (column, row - 1).
  const bool set = ReadLayerPixel(column + 1, row - 1 + RowOffset(window), Layer0(window)) != kGraphWhite;
  return PlotSketchPixel(column, row - 1, window, colour, false, set && !forceOn);
}

void DrawSketchEllipsePixels(GraphWindow& window, int32_t column, int32_t row, int32_t a, int32_t b,
                             uint16_t colour) {
  // The ellipse traced point to point, each step a width-3 segment, kept
  // inside the plot layers.
  uint8_t* layer = Layer0(window);
  // The outline is at most about 6.28 times the longer half axis, so 8 steps per pixel of it keep
  // a step under one pixel; a = 40 and b = 20 give 328 steps. The added 8 keeps the count above
  // zero when both half axes are 0.
  const int32_t steps = 8 * (a > b ? a : b) + 8;
  int32_t lastC = column + a, lastR = row;
  for (int32_t i = 1; i <= steps; ++i) {
    const double angle = 6.283185307179586 * i / steps;
    // Adding or taking 0.5 before the cast rounds to the nearest pixel on both sides of zero: -2.6
    // becomes -3.1 and then -3.
    const int32_t c = column + static_cast<int32_t>(a * std::cos(angle) + (a * std::cos(angle) < 0 ? -0.5 : 0.5));
    // Subtracted because rows grow downwards. At i = steps the angle is a full turn, which closes
    // the curve.
    const int32_t rr = row - static_cast<int32_t>(b * std::sin(angle) + (b * std::sin(angle) < 0 ? -0.5 : 0.5));
    LayerLine(layer, lastC, lastR, c, rr, colour, 3);
    lastC = c;
    lastR = rr;
  }
}

// Adding this turns a plot row into a row of the layer.
int32_t SketchRowOffset(const GraphWindow& window) { return window.IsFullHeight() ? 0 : HalfLayoutRowOffset(); }

void DrawPointMarker(GraphWindow& window, const PegPoint& point) { PointMarker(Layer0(window), point.x, point.y); }

// Uses the same pen as SketchLineAt, but the ends are layer pixels: no offset is added, and
// showing the result is left to the caller.
void DrawSketchSegmentPixels(GraphWindow& window, int32_t c1, int32_t r1, int32_t c2, int32_t r2, uint16_t colour) {
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) LayerLine(Layer0(window), c1 + dx, r1 + dy, c2 + dx, r2 + dy, colour, 1);
}

void DrawSketchVerticalPixels(GraphWindow& window, int32_t column, uint16_t colour) {
  LayerLine(Layer0(window), column - 1, 0, column - 1, GraphLayerHeight() - 1, colour, 3);
}

void DrawSketchHorizontalPixels(GraphWindow& window, int32_t row, uint16_t colour) {
  LayerLine(Layer0(window), 0, row - 1, GraphLayerWidth() - 1, row - 1, colour, 3);
}

void DrawSketchTextPixels(GraphWindow& window, int32_t column, int32_t row, const char* text, uint16_t colour) {
  uint8_t* layer = Layer0(window);
  const PegFont* font = PegGetFont(kSketchTextFont);
  if (layer == nullptr || font == nullptr || text == nullptr) return;
  for (const char* p = text; *p != 0;) {
    int size = 1;
    const PegGlyph g = PegFindGlyph(font, PegReadChar(p, &size));
    p += size;
    // A character without a glyph is skipped and takes no width.
    if (g.page == nullptr) continue;
    for (int32_t y = 0; y < g.page->height; ++y) {
      const uint8_t* bits = g.page->strip + static_cast<size_t>(y) * g.page->bytes_per_row;
      for (int32_t x = 0; x < g.width; ++x) {
        // A glyph is a run of bits within its page's row, highest bit first: with start 13, x = 0
        // reads byte 1 with mask 0x04. Unset bits write nothing, so the drawing under the text
        // stays.
        const unsigned bit = g.start + static_cast<unsigned>(x);
        if ((bits[bit >> 3] & (0x80u >> (bit & 7))) != 0) WriteLayerPixel(column + x, row + y, layer, colour);
      }
    }
    column += g.width;
  }
}

uint32_t ProgramText(int32_t column, int32_t row, const char* text, uint16_t colour, GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 0;
  const PlotArea& area = engine->Area();
  // Just the starting corner is checked, not how far the text reaches, and a corner outside is
  // reported without a choice.
  if (column < area.left - 1 || column > area.right - 1 || row < area.top + 1 || row > area.bottom + 1)
    return kSketchTextOutside;
  DrawSketchTextPixels(window, column + 1, row + 1 + RowOffset(window), text, colour);
  Shown(window);
  return 0;
}

namespace {

// World values of a plot pixel.
OBCD WorldX(GraphWindow& window, int32_t column) {
  // Without an engine the value stays zero. The pixel is narrowed to 16 bits, so it must not be
  // negative.
  OBCD x = ObcdZero();
  if (window.Engine() != nullptr) window.Engine()->PixelToWorldX(&x, static_cast<uint16_t>(column));
  return x;
}

OBCD WorldY(GraphWindow& window, int32_t row) {
  OBCD y = ObcdZero();
  if (window.Engine() != nullptr) window.Engine()->PixelToWorldY(&y, static_cast<uint16_t>(row));
  return y;
}

}  // namespace

// The equation describes the pixels' world values, so two ends in the same column give the "x="
// form.
void ShowLineEquationAtPixels(int32_t c1, int32_t r1, int32_t c2, int32_t r2, GraphWindow& window) {
  ShowLineEquation(WorldX(window, c1), WorldY(window, r1), WorldX(window, c2), WorldY(window, r2), window);
}

// The centre alone is a pixel position; r is already a world value.
void ShowCircleEquationAtPixel(int32_t column, int32_t row, const OBCD& r, GraphWindow& window) {
  ShowCircleEquation(WorldX(window, column), WorldY(window, row), r, window);
}

void ShowDistanceAtPixels(int32_t c1, int32_t r1, int32_t c2, int32_t r2, GraphWindow& window) {
  ShowDistance(WorldX(window, c1), WorldY(window, r1), WorldX(window, c2), WorldY(window, r2), window);
}

void ShowVerticalEquationAtPixel(int32_t column, GraphWindow& window) {
  ShowVerticalEquation(WorldX(window, column), window);
}

void ShowHorizontalEquationAtPixel(int32_t row, GraphWindow& window) {
  ShowHorizontalEquation(WorldY(window, row), window);
}
