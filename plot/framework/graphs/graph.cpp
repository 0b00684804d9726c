// The Graph base: ranges and scales, the drawing order, the marked point
// and its texts, the tangent, and the searches over the curve.
#include "plot/framework/graphs/graph.h"

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/functions/numeric_derivative.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/functions/root_finders.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

// Keeps a curve's view and draws and searches the curve through the virtual XAt, YAt and
// GetParameterRange, so a concrete kind changes the results by overriding those. Scales and step
// are derived from the ranges and must be refreshed with UpdateScale when a range changes. Draw
// first settles the ranges with the window, then paints from the background to the curve. The mark
// is held as a point and as a parameter, which have to agree because the tangent is computed from
// one and labelled at the other.
OBCD NiceScale(const OBCDRange& range) {
  static const OBCD fifth = PlotDecimal("0.2");
  const OBCD w = range.Width();
  // Taking a fifth of the width first puts w / r between 5 and 50. A width of 20 gives 4, so r = 1
  // and q is just under 20, and the spacing becomes 5.
  const OBCD e = ObcdFloorValue(ObcdLog10(ObcdMultiply(fifth, w)));
  const OBCD r = ObcdPowPlain(ObcdFromInt(10), e);
  // The tolerance keeps exact limits on the finer spacing: a width of 10 gets 2, not 5.
  const OBCD q = ObcdMinus(ObcdDivide(w, r), PlotTolerance());
  if (ObcdGreater(q, 10)) return ObcdTimesInt(r, 5);
  if (ObcdGreater(q, 5)) return ObcdTimesInt(r, 2);
  return r;
}

Graph::Graph() : xRange(ObcdFromInt(-10), ObcdFromInt(10)), yRange(ObcdFromInt(-10), ObcdFromInt(10)) {
  UpdateScale();
}

OBCD Graph::XAt(const OBCD& t) { return t; }
OBCD Graph::YAt(const OBCD& t) { return t; }
OBCDRange Graph::GetYRange() { return yRange; }
OBCDRange Graph::GetXRange() { return xRange; }
// By default the searches cover just the visible x interval, so changing the view can change which
// root or extremum is found.
OBCDRange Graph::GetParameterRange() { return GetXRange(); }
bool Graph::IsFunctionOfX() { return true; }

void Graph::UpdateScale() {
  static const OBCD tenth = PlotDecimal("0.1");
  xScale = NiceScale(xRange);
  yScale = NiceScale(yRange);
  step = ObcdMultiply(xScale, tenth);
  // A very narrow view would otherwise leave a step at or near zero.
  if (ObcdLess(step, PlotTolerance())) step = tenth;
}

int32_t Graph::FindExtremum(int32_t sense, OBCD& t) {
  TZGraphY y(this);
  const OBCDRange p = GetParameterRange();
  GoldenSectionMinFinder finder(&y, p.low, p.high, sense, ObcdMultiply(PlotDecimal("1E-6"), p.Width()));
  // The extreme value is dropped; a caller gets it from YAt(t).
  OBCD value;
  return finder.FindExtremum(t, value);
}

int32_t Graph::FindRoot(OBCD& t) {
  TZGraphY y(this);
  const OBCDRange p = GetParameterRange();
  BisectionRootFinder finder(&y, p.low, p.high, ObcdMultiply(PlotDecimal("1E-6"), p.Width()), PlotTolerance());
  return finder.FindRoot(t);
}

void Graph::GetExtent(OBCDRange& x, OBCDRange& y) {
  static const OBCDRange limit(PlotDecimal("-100000"), PlotDecimal("100000"));
  static const OBCD margin = PlotDecimal("1E-4");
  const OBCDRange p = GetParameterRange();
  TZGraphX fx(this);
  TZGraphY fy(this);
  const OBCDRange sx = SampleValueRange(fx, p.low, p.high, ObcdZero());
  const OBCDRange sy = SampleValueRange(fy, p.low, p.high, ObcdZero());
  OBCDRange::Intersect(&x, sx, limit);
  OBCDRange::Intersect(&y, sy, limit);
  for (OBCDRange* r : {&x, &y}) {
    // A constant y = 3 becomes [2.9999, 3.0001], since a range of zero width has no usable tick
    // spacing.
    if (ObcdLess(r->Width(), ObcdTimesInt(margin, 2))) *r = OBCDRange(ObcdMinus(r->low, margin), ObcdPlus(r->high, margin));
  }
}

// Goes through the virtual WidenYRange, so a kind that overrides only that one changes both
// directions.
void Graph::WidenXRange(OBCDRange& r) { WidenYRange(r); }

// [0, 10] becomes [−1.5, 11.5].
void Graph::WidenYRange(OBCDRange& r) { r.ScaleAboutCentre(&r, PlotDecimal("1.3")); }

void Graph::DrawCurve(TZWorldWindow& w) { PlotCurve(w, nullptr, 0x0000); }

void Graph::Draw(TZWorldWindow& w) {
  shell::BusyBegin();
  // Must come before any drawing: the window may adjust the ranges, and the mark is tested against
  // its resulting rectangle.
  ApplyRangesToWindow(w);
  PegScreen* screen = PegGetScreen();
  TZWindow* canvas = w.canvas;
  if (screen != nullptr && canvas != nullptr) {
    screen->Invalidate(canvas->client);
    canvas->ClearClient();
    if (backgroundBitmap != nullptr) {
      const PegRect& o = canvas->outer;
      // Centres the bitmap in the outer rectangle: left 10, right 110 and width 60 give 10 + 20 +
      // 1 = 31.
      const PegPoint at{static_cast<int16_t>(o.left + (o.right - o.left - backgroundBitmap->width) / 2 + 1),
                        static_cast<int16_t>(o.top + (o.bottom - o.top - backgroundBitmap->height) / 2 + 1)};
      screen->Bitmap(canvas, at, backgroundBitmap, false, kRopCopy);
    }
  }
  DrawBeforeBackground(w);
  DrawBackground(w);
  DrawMarkedPoint(w, 3);
  DrawCurve(w);
}

void Graph::SetParameterRange(OBCDRange r) {
  xRange = r;
  UpdateScale();
}

void Graph::MarkPointAt(OBCD t) {
  markedPoint = OBCDPoint(XAt(t), YAt(t));
  SetMarkedParameter(t);
  // The mark now exists, but it is drawn only if kGraphShowMark is set too.
  flags |= kGraphHasMark;
}

void Graph::DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  w.DrawLabel(OBCDPoint(x, y), QVString::FromNumber(y), kLabelLeft, 1, 0x0000, 0, 0);
}

void Graph::DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  w.DrawLabel(OBCDPoint(x, y), QVString::FromNumber(x), kLabelBelow, 1, 0x0000, 0, 0);
}

void Graph::SnapMarkedPoint() {
  TZGraphDist distance(this, markedPoint);
  const OBCDRange p = GetParameterRange();
  // The search tolerance is 2 % of the parameter width, 0.4 over [−10, 10]. The old mark remains
  // the target until the search is over.
  GoldenSectionMinFinder finder(&distance, p.low, p.high, -1, ObcdMultiply(PlotDecimal("0.02"), p.Width()));
  OBCD t, d;
  if (finder.FindExtremum(t, d) != kSearchFound) {
    flags = static_cast<uint16_t>(flags & ~kGraphHasMark);
    return;
  }
  SetMarkedParameter(t);
  markedPoint = OBCDPoint(XAt(t), YAt(t));
}

OBCDRange Graph::GetDefinedParameterRange(OBCD tolerance) {
  const OBCDRange p = GetParameterRange();
  TZGraphX fx(this);
  OBCDRange d = FindDefinedInterval(fx, p.low, p.high, tolerance);
  if (!IsFunctionOfX()) {
    TZGraphY fy(this);
    OBCDRange::Intersect(&d, d, FindDefinedInterval(fy, p.low, p.high, tolerance));
  }
  return d;
}

void Graph::ApplyRangesToWindow(TZWorldWindow& w) {
  OBCDRect r = OBCDRect::FromRanges(xRange, yRange);
  r.EnsureExtent();
  w.SetWorldRect(r, (flags & kGraphEqualScales) != 0);
  const OBCDRange x = w.worldRect.GetXRange(), y = w.worldRect.GetYRange();
  // A zero width read back is ignored, so the previous range survives.
  if (!ObcdIsZero(x.Width())) xRange = x;
  if (!ObcdIsZero(y.Width())) yRange = y;
}

void Graph::FitToCurve() {
  OBCDRange x, y;
  GetExtent(x, y);
  // No finite sample at all counts as not finite: the ranges stay.
  const OBCDRange p = GetParameterRange();
  bool anyFinite = false;
  for (int i = 0; i <= 40 && !anyFinite; ++i) {
    // Over [−10, 10] the 41 samples lie 0.5 apart, both ends included. One t with both coordinates
    // finite is enough.
    const OBCD t = ObcdPlus(p.low, ObcdDivideByInt(ObcdTimesInt(p.Width(), i), 40));
    anyFinite = PlotIsFinite(XAt(t)) && PlotIsFinite(YAt(t));
  }
  if (!anyFinite || !x.IsFinite() || !y.IsFinite()) return;
  WidenXRange(x);
  WidenYRange(y);
  xRange = x;
  UpdateScale();
  yRange = y;
  // yScale depends on yRange, so the scales are computed again after this last assignment.
  UpdateScale();
}

void Graph::TangentLineAt(OBCD t, OBCD& a, OBCD& b, OBCD& c) {
  TZGraphX fx(this);
  TZGraphY fy(this);
  const OBCD dx = TZApproximateDerivative(&fx, 1).Evaluate(t);
  const OBCD dy = TZApproximateDerivative(&fy, 1).Evaluate(t);
  const OBCD n = ObcdSqrt(ObcdPlus(ObcdMultiply(dx, dx), ObcdMultiply(dy, dy)));
  // The normal is the unit direction turned by 90 degrees. For y = x² at t = 1, dx = 1 and dy = 2
  // give a ≈ −0.894, b ≈ 0.447 and c ≈ 0.447.
  a = ObcdNegate(ObcdDivide(dy, n));
  b = ObcdDivide(dx, n);
  c = ObcdNegate(ObcdPlus(ObcdMultiply(a, XAt(t)), ObcdMultiply(b, YAt(t))));
}

QVString Graph::LineEquationText(OBCD a, OBCD b, OBCD c) {
  static const OBCD small = PlotDecimal("1E-4");
  // The coefficients are copies, so rounding tiny ones to zero changes the text and not the
  // caller's line.
  for (OBCD* v : {&a, &b, &c})
    if (ObcdLess(ObcdAbs(*v), small)) *v = ObcdZero();
  QVString text = QVString::FromNumber(a);
  text.AppendCString("x");
  // A negative number brings its own sign: 2, −3 and 4 read 2x-3y+4.
  if (ObcdGreater(b, 0)) text.AppendCString("+");
  text.AppendCString(QVString::FromNumber(b).Text());
  text.AppendCString("y");
  if (ObcdGreater(c, 0)) text.AppendCString("+");
  text.AppendCString(QVString::FromNumber(c).Text());
  return text;
}

QVString Graph::MarkedPointText() const {
  QVString text("(");
  text.AppendCString(QVString::FromNumber(markedPoint.x).Text());
  text.AppendCString(",");
  text.AppendCString(QVString::FromNumber(markedPoint.y).Text());
  text.AppendCString(")");
  return text;
}

void Graph::DrawMarkedPoint(TZWorldWindow& w, uint32_t parts) {
  if ((flags & (kGraphHasMark | kGraphShowMark)) != (kGraphHasMark | kGraphShowMark)) return;
  // A mark outside the window also suppresses its tangent, even where that line would cross the
  // view.
  if (!w.worldRect.Contains(markedPoint)) return;
  const int32_t style = MarkStyle();
  if (style == kMarkPointWithCoordinates) {
    if ((parts & 1) != 0) w.DrawPointMark(markedPoint, 2, 0x0000);
    if ((parts & 2) != 0) w.DrawLabel(markedPoint, MarkedPointText(), kLabelAutomatic, 3, 0x0000, 0, 0);
  } else if (style == kMarkTangentWithEquation) {
    OBCD a, b, c;
    TangentLineAt(markedParameter, a, b, c);
    if ((parts & 1) != 0) {
      w.DrawInfiniteLine(a, b, c, 0x0000);
      w.DrawPointMark(markedPoint, 2, 0x0000);
    }
    if ((parts & 2) != 0) w.DrawLabel(markedPoint, LineEquationText(a, b, c), kLabelAutomatic, 3, 0x0000, 0, 0);
  }
}

QVRect Graph::MarkedPointLabelRect(TZWorldWindow& w) {
  QVRect empty(0, 0, 0, 0);
  if ((flags & (kGraphHasMark | kGraphShowMark)) != (kGraphHasMark | kGraphShowMark)) return empty;
  if (!w.worldRect.Contains(markedPoint)) return empty;
  const int32_t style = MarkStyle();
  // Text, placement and the last argument must match the DrawLabel call in DrawMarkedPoint, or the
  // rectangle will not cover the drawn label.
  if (style == kMarkPointWithCoordinates) return w.LabelRect(markedPoint, MarkedPointText(), kLabelAutomatic, 3);
  if (style != kMarkTangentWithEquation) return empty;
  OBCD a, b, c;
  TangentLineAt(markedParameter, a, b, c);
  return w.LabelRect(markedPoint, LineEquationText(a, b, c), kLabelAutomatic, 3);
}

void Graph::CopyFrom(const Graph& other) {
  xRange = other.xRange;
  yRange = other.yRange;
  // The step is copied as it stands, not derived again. The target keeps its own pixelWidth,
  // background bitmap and drawn state.
  step = other.step;
  flags = other.flags;
  xScale = other.xScale;
  yScale = other.yScale;
  markedPoint = other.markedPoint;
  markedParameter = other.markedParameter;
}
