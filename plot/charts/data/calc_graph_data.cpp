/*
 * Gives chart data its default behaviour: neutral answers for optional features, and shared code
 * for extremes, counts, texts and tables. The shared code works only through virtual calls such as
 * GetValue, HasValue and GetPointCount, so a subclass that overrides those changes its results
 * too. Values pass through ToDataValue before they become text. The counted handle that keeps data
 * objects alive is also implemented here.
 */
#include "plot/charts/data/calc_graph_data.h"

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"

namespace {

// A range split across series (seriesInRows 0 and area mode 2, or 1 and
// mode 1) or across points (the other pairing), of at least two areas.
bool SplitAcross(CalcGraphData& data, bool seriesInRows, uint32_t modeForColumns) {
  const uint32_t mode = data.GetAreaMode();
  // Taking the mode from 3 swaps 1 and 2. GetMinValue passes 2 and CountValues passes 1, so for a
  // given orientation one range can be split for at most one of them.
  const uint32_t wanted = seriesInRows ? 3 - modeForColumns : modeForColumns;
  return mode == wanted && data.GetAreaCount() >= 2;
}

void PointTextHead(CalcGraphData& data, QVString& out, int32_t point, int32_t series) {
  QVString label;
  data.GetSeriesLabel(out, series);
  out.AppendCString(" ");
  data.GetPointLabel(label, point);
  out.Append(label);
  out.AppendCString(" :");
}

}  // namespace

QVString FormatChartValue(const OBCD& value, int32_t digits) {
  // Values of another kind class leave before the engine scope is opened. The scope is a local
  // object so that it lasts until both the rounding and the conversion to text are done.
  if (ObcdKindClass(value) != 4) return QVString();
  BcdEngineModeScope engine;
  return QVString::FromNumber(ObcdRoundForDisplay(value, digits));
}

void CalcGraphData::GetDataValue(OBCD& out, int32_t point, int32_t series) {
  GetValue(out, point, series);
  ToDataValue(point, series, out);
}

// Writes are dropped by default, in step with IsEditable returning false; data that can be edited
// must override both.
void CalcGraphData::SetValue(int32_t, int32_t, OBCD) {}
void CalcGraphData::GetPointLabel(QVString& out, int32_t) { out.Assign(""); }
void CalcGraphData::GetSeriesLabel(QVString& out, int32_t) { out.Assign(""); }
void CalcGraphData::GetExtraText1(QVString& out) { out.Assign(""); }
void CalcGraphData::GetExtraText2(QVString& out) { out.Assign(""); }
void CalcGraphData::GetExtraText3(QVString& out) { out.Assign(""); }
int32_t CalcGraphData::GetPointCountOf(int32_t) { return GetPointCount(); }
bool CalcGraphData::IsEditable(int32_t, int32_t) { return false; }
bool CalcGraphData::HasValue(int32_t, int32_t) { return true; }
bool CalcGraphData::HasCachedValue(int32_t, int32_t) { return false; }
void CalcGraphData::Recalculate() {}
// Plain data is its own source. The object must already be held by a handle: with refCount 0, the
// handle filled here would raise it to 1 and delete the object on release.
void CalcGraphData::GetSource(CalcGraphDataRef& out) { out.Assign(this); }
// Goes through the virtual GetSource, so overriding that one redirects the base data as well.
void CalcGraphData::GetBaseData(CalcGraphDataRef& out) { GetSource(out); }
int32_t CalcGraphData::GetKind() { return kCalcGraphDataPlain; }

void CalcGraphData::GetSeriesMax(OBCD& out, int32_t series) {
  out = ObcdZero();
  OBCD v;
  // Runs to GetPointCount, not GetPointCountOf, so extra points of a single series do not take
  // part. Values -3 and 4 give 4; values -3 and -1 give 0.
  for (int32_t p = 0; p < GetPointCount(); ++p) {
    if (!HasValue(p, series)) continue;
    GetValue(v, p, series);
    if (ObcdGreater(v, out)) out = v;
  }
}

void CalcGraphData::GetSeriesMin(OBCD& out, int32_t series) {
  out = ObcdZero();
  OBCD v;
  for (int32_t p = 0; p < GetPointCount(); ++p) {
    if (!HasValue(p, series)) continue;
    GetValue(v, p, series);
    if (ObcdLess(v, out)) out = v;
  }
}

// Leaves the argument untouched, so the caller goes on with whatever its own definition object
// held before the call.
void CalcGraphData::GetDefinition(SpreadGraphDefinition&) {}

// Converts through ToDataValue itself instead of calling GetDataValue, so an override of
// GetDataValue alone does not reach this text.
void CalcGraphData::GetValueText(QVString& out, int32_t point, int32_t series) {
  OBCD v;
  GetValue(v, point, series);
  ToDataValue(point, series, v);
  out = FormatChartValue(v, 4);
}

bool CalcGraphData::Refresh() { return false; }
int32_t CalcGraphData::GetYScale() { return 0; }
// With these empty conversions plotted values and data values are the same; data that prescales
// its values has to override them.
void CalcGraphData::ScaleY(OBCD&) {}
void CalcGraphData::ToDataValue(int32_t, int32_t, OBCD&) {}
void CalcGraphData::UnscaleY(OBCD&) {}
int32_t CalcGraphData::GetXScale() { return 0; }
void CalcGraphData::ScaleX(OBCD&) {}
void CalcGraphData::UnscaleX(OBCD&) {}
void CalcGraphData::SetXFirst(bool) {}
void CalcGraphData::SetScalePerPoint(bool) {}
void CalcGraphData::ApplyDefaultScaling() { SetScalePerPoint(false); }

// The series argument is not used: the columns are always series 0 and 1. CalcGraphSelection
// relies on this by joining two one-series views into a union before the call. A point without a
// value leaves an empty text in its cell.
void CalcGraphData::MakeTable(LMORef& out, int32_t) {
  const int32_t points = GetPointCount();
  auto* grid = new SMathInputArray(static_cast<int16_t>(points), 2);
  OBCD v;
  for (int32_t p = 0; p < points; ++p)
    for (int32_t c = 0; c < 2; ++c) {
      QVString text;
      if (HasValue(p, c)) {
        GetDataValue(v, p, c);
        text = FormatChartValue(v, 4);
      }
      grid->SetCell(static_cast<int16_t>(p), static_cast<int16_t>(c), LMORef(new StringMathObject(text)));
    }
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  out = LMORef(matrix);
}

uint32_t CalcGraphData::GetAreaCount() { return 0; }
uint32_t CalcGraphData::GetAreaMode() { return 0; }
void CalcGraphData::AssignDefaultColours(uint32_t) {}
void CalcGraphData::SaveCustomColours(uint32_t) {}
void CalcGraphData::RestoreCustomColours(bool) {}
void CalcGraphData::DiscardSavedColours() {}

// With the inherited GetSeriesMax the result is not below 0 once a series is visited, because that
// starts from 0. An override can give a negative maximum: for box data from -5 to -2 the start is
// at most -2 and the result is -2. If point 0 has no value, the search starts from zero.
void CalcGraphData::GetMaxValue(OBCD& out, int32_t first) {
  out = ObcdZero();
  if (HasValue(0, first)) GetValue(out, 0, first);
  OBCD m;
  for (int32_t s = first; s < GetSeriesCount(); ++s) {
    GetSeriesMax(m, s);
    if (ObcdGreater(m, out)) out = m;
  }
}

void CalcGraphData::GetMinValue(OBCD& out, int32_t first, bool seriesInRows) {
  out = ObcdZero();
  if (HasValue(0, first)) GetValue(out, 0, first);
  const bool split = SplitAcross(*this, seriesInRows, 2);
  const int32_t last = GetSeriesCount() - 1;
  OBCD m;
  for (int32_t s = first; s <= last; ++s) {
    // Only the outer two series of a split range count. With four series and first 1, series 1 and
    // 3 are read and series 2 is skipped.
    if (split && s != first && s != last) continue;
    GetSeriesMin(m, s);
    if (ObcdLess(m, out)) out = m;
  }
}

int32_t CalcGraphData::CountValues(int32_t series, bool seriesInRows) {
  const bool split = SplitAcross(*this, seriesInRows, 1);
  const int32_t last = GetPointCount() - 1;
  int32_t count = 0;
  for (int32_t p = 0; p <= last; ++p) {
    // For a split range of five points only points 0 and 4 are looked at, so the count is at most
    // 2.
    if (split && p != 0 && p != last) continue;
    if (HasValue(p, series)) ++count;
  }
  return count;
}

int32_t CalcGraphData::AnyCachedValue() {
  for (int32_t p = 0; p < GetPointCount(); ++p)
    for (int32_t s = 0; s < GetSeriesCount(); ++s)
      if (HasCachedValue(p, s)) return 2;
  return 0;
}

void CalcGraphData::GetPointText(QVString& out, int32_t point, int32_t series) {
  PointTextHead(*this, out, point, series);
  QVString value;
  GetValueText(value, point, series);
  out.Append(value);
}

// Both halves come from GetValueText, so a value that is not finite leaves its place empty, as in
// "(,3)".
void CalcGraphData::GetPointPairText(QVString& out, int32_t point, int32_t series) {
  PointTextHead(*this, out, point, series);
  QVString x, y;
  GetValueText(x, point, 0);
  GetValueText(y, point, series);
  out.AppendCString("(");
  out.Append(x);
  out.AppendCString(",");
  out.Append(y);
  out.AppendCString(")");
}

void CalcGraphDataRef::Assign(CalcGraphData* data) {
  if (data == data_) return;
  CalcGraphData* old = data_;
  // The new object is counted before the old one is let go. The old one may hold the last other
  // reference to it, as when a wrapper is replaced by its own source, and releasing first would
  // then delete the new object too.
  Take(data);
  if (old == nullptr) return;
  if (old->refCount > 1)
    --old->refCount;
  else
    delete old;
}

void CalcGraphDataRef::Release() {
  CalcGraphData* old = data_;
  // The handle is cleared before the delete, so nothing run by the destructor can reach the dying
  // object through it.
  data_ = nullptr;
  if (old == nullptr) return;
  if (old->refCount > 1)
    --old->refCount;
  else
    delete old;
}
