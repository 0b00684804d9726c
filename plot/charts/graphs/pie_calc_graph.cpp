/*
 * Draws one series as a pie of radius 1 around the origin and lets the user drag a sector's end to
 * change its amount. The chart data holds the running end of each sector as a fraction of a turn,
 * while the amounts are in its base data. Drawing and hit tests turn these fractions plus
 * rotation_ into angles; dragging goes the other way, from pointer to fraction to amount. total_
 * is a cached sum of the amounts, so ComputeTotal must follow any change to the base data.
 */
#include "plot/charts/graphs/pie_calc_graph.h"

#include <cmath>
#include <utility>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

namespace {

// A fraction of a turn (not negative) as whole degrees, at most 360.
int32_t FractionDegrees(const OBCD& f) {
  // A fraction of 0.25 gives 90. Exactly 360 is kept, so a full turn doesn't collapse to 0; a
  // rotated end of 1.1 gives 396 and wraps to 36.
  int32_t a = ObcdToIntClamped(ObcdFloorValue(ObcdTimesInt(f, 360)));
  if (a > 360) a -= 360;
  return a;
}

}  // namespace

PieCalcGraph::PieCalcGraph(CalcGraphData* data, gob_list* owner) : CalcGraph(data, owner) {
  data_->SetXFirst(true);
  ComputeTotal();
  // Equal scales on both axes keep the circle round, and DrawSectorArc measures its radius along x
  // alone.
  Graph::flags |= kGraphEqualScales;
  // FormatPosition uses this precision until the first drag supplies another.
  precision_ = PlotDecimal("0.01");
}

Graph* PieCalcGraph::Clone() const {
  auto* copy = new PieCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

void PieCalcGraph::ConfigureDataScaling() {
  data_->SetXFirst(true);
  data_->SetScalePerPoint(false);
}

OBCD PieCalcGraph::BaseValue(int32_t point, int32_t series) {
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  OBCD v = ObcdZero();
  // A missing cell counts as zero, so sums and sector tests need no check of their own.
  if (base->HasValue(point, series)) base->GetValue(v, point, series);
  return v;
}

void PieCalcGraph::ComputeTotal() {
  OBCD sum = ObcdZero();
  // Negative amounts take part by size: 3 and -1 make a total of 4. A sum near zero is stored as
  // 1, so total_ is never zero.
  for (int32_t p = 0; p < data_->GetPointCount(); ++p) sum += ObcdAbs(BaseValue(p, 0));
  total_ = ObcdIsNearlyZero(sum) ? ObcdFromInt(1) : sum;
}

bool PieCalcGraph::IsEmptySector(int32_t point) {
  return !IsPointValid(point, 0) || ObcdIsNearlyZero(BaseValue(point, 0));
}

int32_t PieCalcGraph::CountSectors() {
  int32_t n = 0;
  for (int32_t p = 0; p < data_->GetPointCount(); ++p)
    if (!IsEmptySector(p)) ++n;
  return n;
}

OBCD PieCalcGraph::EndFraction(int32_t point) {
  OBCD e;
  data_->GetValue(e, point, 0);
  return ObcdPlus(e, rotation_);
}

OBCD PieCalcGraph::StartFraction(int32_t point) {
  OBCD s = ObcdZero();
  // A sector starts where the one before it ends, and the first at 0. With ends 0.25, 0.5 and 1,
  // point 2 runs from 0.5 to 1 before rotation.
  if (point > 0) data_->GetValue(s, point - 1, 0);
  return ObcdPlus(s, rotation_);
}

void PieCalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  x = OBCDRange(ObcdFromInt(-1), ObcdFromInt(1));
  y = x;
}

void PieCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t) {
  const OBCD theta = ObcdMultiply(EndFraction(point), PieFullTurn());
  // Sine for x and cosine for y make angles run clockwise from the top: a fraction of 0.25 lies at
  // (1, 0).
  out = OBCDPoint(ObcdSin(theta), ObcdCos(theta));
}

bool PieCalcGraph::IsInSector(const OBCDPoint& c, int32_t point) {
  if (ObcdGreater(ObcdPlus(ObcdMultiply(c.x, c.x), ObcdMultiply(c.y, c.y)), 1)) return false;
  const OBCD from = ObcdMultiply(StartFraction(point), PieFullTurn());
  const OBCD to = ObcdMultiply(EndFraction(point), PieFullTurn());
  // The swapped arguments measure the angle from the top, as in GetPointPosition. A negative
  // result gains a turn.
  OBCD angle = ObcdAtan2(c.x, c.y);
  if (ObcdIsNegative(angle)) angle = ObcdPlus(angle, PieFullTurn());
  // Rotation can place a sector beyond one turn. If it starts at 1.1 turns, an angle of 0.15 turns
  // has to become 1.15 before the comparison. The tests are strict, so a point exactly on an edge
  // is in neither sector.
  for (int i = 0; i < 4 && ObcdLess(angle, from); ++i) angle = ObcdPlus(angle, PieFullTurn());
  return ObcdGreater(angle, from) && ObcdLess(angle, to);
}

bool PieCalcGraph::HitTestShape(const OBCDRect& r, int32_t point, int32_t series) {
  if (!IsPointValid(point, series)) return false;
  OBCDPoint end;
  GetPointPosition(end, point, series);
  // The end point is what a drag moves, so it is tested first. A rectangle over the centre touches
  // all sectors and selects none; otherwise its middle decides.
  if (r.Contains(end)) return true;
  if (r.Contains(OBCDPoint(ObcdZero(), ObcdZero()))) return false;
  const OBCD half = PlotDecimal("0.5");
  return IsInSector(OBCDPoint(ObcdMultiply(ObcdPlus(r.xmin, r.xmax), half), ObcdMultiply(ObcdPlus(r.ymin, r.ymax), half)),
                    point);
}

void PieCalcGraph::DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) {
  DrawPointHighlight(w, mode, selection);
}

void PieCalcGraph::DrawChart(TZWorldWindow& w) {
  // The radius is one world unit, so this also limits it to about 10000 pixels, within the 16-bit
  // radius passed to Arc.
  if (ObcdGreater(w.xPixelsPerUnit, 10000) || ObcdGreater(w.yPixelsPerUnit, 10000)) return;
  PrepareClip(w);
  const int32_t n = CountSectors();
  if (n == 0) return;
  const bool edge = GetChartEdgeRules(data_.Get()).points;
  const int32_t count = data_->GetPointCount();
  for (int32_t p = 0; p < count; ++p) {
    if ((edge && p != 0 && p != count - 1) || IsEmptySector(p)) continue;
    // A lone sector is drawn as a fixed full circle, which avoids depending on rounded degrees.
    if (n > 1)
      DrawSector(w, p, p);
    else
      DrawSectorArc(w, p, -270, 90, p);
  }
}

void PieCalcGraph::DrawSector(TZWorldWindow& w, int32_t point, int32_t colourPoint) {
  // Arc angles run anticlockwise from the right, so each is 90 minus the clockwise one and the
  // ends change places: 0 to 0.25 of a turn becomes 0 to 90.
  DrawSectorArc(w, point, 90 - FractionDegrees(EndFraction(point)), 90 - FractionDegrees(StartFraction(point)),
                colourPoint);
}

void PieCalcGraph::DrawSectorArc(TZWorldWindow& w, int32_t point, int32_t from, int32_t to, int32_t colourPoint) {
  const uint16_t colour = GetSeriesColour(colourPoint, 0);
  const QVPoint c = w.WorldToScreen(OBCDPoint(ObcdZero(), ObcdZero()));
  const int32_t r = w.WorldToScreen(OBCDPoint(ObcdFromInt(1), ObcdZero())).x - c.x;
  const bool full = from == -270 && to == 90;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && w.canvas != nullptr && r > 0) {
    const PegColor fill{colour, colour, kColorFill};
    const int16_t radius = QVClamp16(r);
    const auto piece = [&](int32_t a, int32_t b) {
      screen->Arc(w.canvas, c.x, c.y, radius, static_cast<float>(a), static_cast<float>(b), fill, 1, kRopCopy, 0);
    };
    // No piece crosses 0 degrees: a sector from -30 to 60 is drawn as -30 to 0 and 0 to 60, and
    // the full circle as two halves.
    if (full) {
      piece(0, 180);
      piece(180, 360);
    } else if (from < 0 && to > 0) {
      piece(from, 0);
      piece(0, to);
    } else {
      piece(from, to);
    }
    if (data_->GetPointCount() != 1) {
      for (int32_t angle : {from, to}) {
        const double a = angle * 3.14159265358979323846 / 180.0;
        // trunc cuts towards zero, so the offset decides the rounding: with r 10, angle 0 gives x
        // 10.49, cut to 10. The sine is negated below because screen y grows downwards.
        const double offset = full && angle == 90 ? 0.0 : (angle >= -240 && angle <= 0 ? 0.49 : -0.49);
        const QVPoint end(QVClamp16(c.x + static_cast<int32_t>(std::trunc(r * std::cos(a) + offset))),
                          QVClamp16(c.y + static_cast<int32_t>(std::trunc(-r * std::sin(a) + offset))));
        w.DrawScreenSegmentPoints(c, end, 0x0000);
      }
    }
  }
  // Recorded even when there was no screen or canvas to draw on.
  Record(ChartDrawnShape::kSector, point, 0, from, to, 0, 0, 0, colour);
}

bool PieCalcGraph::ValueForFraction(const OBCD& e, OBCD f, int32_t p, int32_t s, OBCD& out) {
  OBCD st = ObcdZero();
  if (p > 0) data_->GetValue(st, p - 1, 0);
  // An end that lies before the sector's start has passed the top: with start 0.75, 0.1 becomes
  // 1.1 and the new share is 0.35.
  for (int i = 0; i < 4 && ObcdLess(f, st); ++i) f = ObcdPlus(f, ObcdFromInt(1));
  const OBCD o = ObcdMinus(e, st), n = ObcdMinus(f, st);
  const OBCD rest = ObcdMinus(ObcdFromInt(1), n);
  // A share of the whole pie would need an infinite amount while the other sectors keep theirs.
  if (ObcdIsNearlyZero(rest)) return false;
  if (!ObcdIsNearlyZero(o)) {
    const OBCD v = BaseValue(p, s);
    // Keeps the other amounts fixed. From v and its old share o they sum to v(1 - o) / o, and the
    // new amount is that sum times n / (1 - n). For v 1, o 0.25 and n 0.5 this gives 3: the others
    // hold 3, so the share is half. The sign of v is kept.
    out = ObcdDivide(ObcdMultiply(ObcdMultiply(v, n), ObcdMinus(ObcdFromInt(1), o)), ObcdMultiply(o, rest));
    return true;
  }
  // A sector empty now: the value whose share of the new total is n.
  OBCD total = total_;
  if (data_->GetKind() == kCalcGraphDataPie) total = static_cast<PieCalcGraphData*>(data_.Get())->Total();
  // With the others totalling 6 and n 0.25 the result is 2, and 2 of 8 is a quarter.
  out = ObcdDivide(ObcdMultiply(n, total), rest);
  return true;
}

bool PieCalcGraph::ValueAtPointer(const OBCD& x, const OBCD& y, int32_t p, int32_t s, const OBCD& precision,
                                  OBCD& out) {
  const OBCD q = ObcdPlus(ObcdMultiply(x, x), ObcdMultiply(y, y));
  // At the centre the pointer has no direction, so no value can be derived.
  if (ObcdIsNearlyZero(q)) return false;
  const OBCD d = ObcdDivide(ObcdMultiply(ObcdSqrt(q), ObcdDivideByInt(precision, 2)), PieFullTurn());
  OBCD f = ObcdDivide(ObcdAtan2(x, y), PieFullTurn());
  // Straight up counts as the end of the turn, 1, not as its start.
  if (ObcdLessOrEqual(f, 0)) f = ObcdPlus(f, ObcdFromInt(1));
  OBCD lo = ObcdMinus(f, d), hi = ObcdPlus(f, d);
  if (ObcdLess(lo, 0)) lo = ObcdZero();
  if (ObcdGreater(hi, 1)) hi = ObcdFromInt(1);
  OBCD e;
  data_->GetValue(e, p, 0);
  OBCD vlo, vhi;
  // A bound that would make the sector the whole pie: the drag changes nothing.
  if (!ValueForFraction(e, lo, p, s, vlo) || !ValueForFraction(e, hi, p, s, vhi)) return false;
  // The bounds are sorted because a negative amount makes the value fall as the fraction grows.
  const OBCDRange range(ObcdMin(vlo, vhi), ObcdMax(vlo, vhi));
  range.NiceCentre(&out);
  return true;
}

void PieCalcGraph::DragSelection(OBCD dx, OBCD dy, OBCD precision) {
  int32_t p = 0, s = 0;
  if (!GetSelectedPoint(p, s) || !data_->IsEditable(p, s)) return;
  precision_ = precision;
  OBCDPoint at;
  GetPointPosition(at, p, s);
  OBCD value;
  // A refused position returns before the snapshot and the write, so it leaves the data and the
  // undo state alone.
  if (!ValueAtPointer(ObcdPlus(at.x, dx), ObcdPlus(at.y, dy), p, s, precision, value)) return;
  if (dragSnapshot_ == nullptr || dragSnapshot_->Point() != p || dragSnapshot_->Series() != s) SnapshotSelection();
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  // The amount goes into the base data. Recalculate then rebuilds the fractions and ComputeTotal
  // the sum, both before Update uses the chart.
  base->SetValue(p, s, value);
  data_->Recalculate();
  ComputeTotal();
  Update(false);
}

void PieCalcGraph::FormatPosition(QVString& out, OBCD x, OBCD y) {
  out = QVString();
  int32_t p = 0, s = 0;
  if (!GetSelectedPoint(p, s) || !data_->IsEditable(p, s)) return;
  OBCD value;
  if (!ValueAtPointer(x, y, p, s, precision_, value)) return;
  if (ObcdKindClass(value) != kBcdClassFinite) {
    data_->GetValueText(out, p, s);
    return;
  }
  // The point's share once the value is written.
  const OBCD magnitude = ObcdAbs(value);
  // Swaps the old amount for the new one in the total: 4 with an amount going from 1 to 3 becomes
  // 6, a share of 50 percent.
  const OBCD total = ObcdPlus(ObcdMinus(total_, ObcdAbs(BaseValue(p, 0))), magnitude);
  const OBCD share = ObcdIsNearlyZero(total) ? ObcdZero() : ObcdDivide(ObcdTimesInt(magnitude, 100), total);
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  OBCD shown = value;
  // Only the displayed copy is converted; the share above is worked out from the unconverted
  // value.
  base->ToDataValue(p, s, shown);
  out = FormatChartValue(shown, 4);
  out.AppendCString("  ");
  char text[kObcdTextSize];
  ObcdFormatRounded(share, text, 1);
  out.AppendCString(text);
  out.AppendCString("%");
}

void PieCalcGraph::UndoDrag() {
  // Swapping, not copying, lets a second call bring the undone rotation back. The total is
  // recomputed last, once the base class has restored the amounts.
  std::swap(rotation_, previousRotation_);
  CalcGraph::UndoDrag();
  ComputeTotal();
}

void PieCalcGraph::ForgetDrag() {
  // Makes both rotations equal, so a later swap in UndoDrag changes nothing.
  previousRotation_ = rotation_;
  CalcGraph::ForgetDrag();
}
