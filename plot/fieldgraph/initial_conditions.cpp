// Initial conditions: values, start point, range, state, picking and the
// stored form.
//
// Stored form of an IC: the values array, u8 state, u8 style, rangeLow,
// rangeHigh. Older documents hold less: below version 7 two numbers (the
// horizontal and the vertical start value) instead of the array, below 3
// no state, below 5 no style, below 9 no range.
#include "plot/fieldgraph/initial_conditions.h"

#include "plot/fieldgraph/graph_list.h"

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

// Keeps the start values of solution curves, finds them by a pick rectangle, and reads and writes
// them. Values are indexed by component, and xIndex and yIndex choose the two that form the start
// point, so ICList::SetAxes changes what GetStart, the start hit test and IsActive see. The state
// is shared as well: IsActive wants 1 to 254 with a finite start point, Pick moves it between 1, 2
// and 3, and Purge keeps only 1. Curve points are not stored, so Read clears them.
IC::IC() = default;

IC::IC(int32_t x, int32_t y) : xIndex(static_cast<int8_t>(x)), yIndex(static_cast<int8_t>(y)) {
  // IsActive looks at the start point only when the state is at least 1. The values are still
  // empty, so the start is undefined and the state falls back to 0.
  state = 1;
  if (!IsActive()) state = 0;
}

int IC::Write(QVWriteFile& file) {
  values.Write(file);
  file.WriteByte(state);
  file.WriteByte(style);
  file.WriteOBCD(rangeLow);
  file.WriteOBCD(rangeHigh);
  return 0;
}

int IC::Read(QVReadFile& file) {
  ClearCurve();
  // These stand for versions that lack the fields, and for a stream that fails before reaching
  // them.
  style = 1;
  state = 1;
  const uint16_t version = file.Version();
  if (version < 7) {
    OBCD x{}, y{};
    file.ReadOBCD(&x);
    file.ReadOBCD(&y);
    if (!file.IsOk()) return 1;
    SetValue(xIndex, x);
    SetValue(yIndex, y);
  } else {
    values.Read(file);
  }
  if (version >= 3 && file.IsOk()) state = file.ReadByte();
  if (version >= 5 && file.IsOk()) style = file.ReadByte();
  if (version >= 9 && file.IsOk()) {
    OBCD low{}, high{};
    file.ReadOBCD(&low);
    file.ReadOBCD(&high);
    if (file.IsOk()) {
      rangeLow = low;
      rangeHigh = high;
    }
  }
  return file.IsOk() ? 0 : 1;
}

void IC::GetValue(int32_t index, OBCD& out) const {
  out = OBCD{};
  if (index < 0 || index >= values.count) {
    BcdSetUndefined(&out);
    return;
  }
  values.Get(index, out);
}

void IC::SetValue(int32_t index, const OBCD& v) {
  if (index < 0) return;
  // Grow takes the number of entries to add: capacity 2 and index 4 ask for 3. If it fails, the
  // value is dropped without notice.
  if (index >= values.capacity && !values.Grow(index + 1 - values.capacity)) return;
  values.Set(index, v);
}

void IC::SetStart(const OBCD& x, const OBCD& y) {
  SetValue(xIndex, x);
  SetValue(yIndex, y);
}

void IC::GetStart(OBCD& x, OBCD& y) const {
  GetValue(xIndex, x);
  GetValue(yIndex, y);
}

bool IC::SetRange(const OBCD& a, const OBCD& b) { return StoreOrderedRange(a, b, rangeLow, rangeHigh); }

bool IC::IsActive() const {
  if (state < 1 || state > 254) return false;
  OBCD x, y;
  GetStart(x, y);
  return FieldIsFinite(x) && FieldIsFinite(y);
}

// The condition is (state == 255 || IsActive()), so 255 is returned even without a finite start.
int32_t IC::GetState() const { return state == 255 || IsActive() ? state : 0; }

void IC::ClearCurve() {
  curveX.Clear();
  curveY.Clear();
}

bool IC::HitStart(const OBCDRect& pick, OBCD& x, OBCD& y) const {
  OBCD sx, sy;
  GetStart(sx, sy);
  if (!FieldIsFinite(sx) || !FieldIsFinite(sy) || !pick.ContainsXY(sx, sy)) return false;
  x = sx;
  y = sy;
  return true;
}

bool IC::HitCurve(const OBCDRect& pick, OBCD& x, OBCD& y) const {
  // Only points with both coordinates count, should one array be longer.
  const int32_t n = curveX.count < curveY.count ? curveX.count : curveY.count;
  if (n < 2) return false;
  for (int32_t i = 0; i < n; ++i) {
    const OBCD& px = curveX.data[i];
    const OBCD& py = curveY.data[i];
    if (FieldIsFinite(px) && FieldIsFinite(py) && pick.ContainsXY(px, py)) {
      x = px;
      y = py;
      return true;
    }
  }
  return false;
}

bool IC::Pick(const OBCDRect& pick, OBCD& x, OBCD& y, bool startOnly) {
  if ((state < 255 && !IsActive()) || state == 0) return false;
  // The start is tested before the curve, so it wins where both lie in the rectangle.
  if (HitStart(pick, x, y)) {
    state = 2;
    return true;
  }
  if (!startOnly && HitCurve(pick, x, y)) {
    state = 3;
    return true;
  }
  // A miss undoes an earlier pick; 255 and the other states stay.
  if (state == 2 || state == 3) state = 1;
  return false;
}

void ICList::SetKind(int32_t k) {
  // The first kind set, while kind is still −1, keeps the conditions already in the list.
  if (k != kind && kind != -1) TruncateFrom(0);
  kind = k;
}

void ICList::Put(int32_t index, const OBCD& x, const OBCD& y, const OBCD& fill, int32_t count) {
  if (index < 0) return;
  IC* ic = new IC(xIndex, yIndex);
  // The fill goes in first because SetStart then overwrites two of the components. With count 4
  // and axes 0 and 2, components 1 and 3 keep the fill.
  for (int32_t c = 0; c < count; ++c) ic->SetValue(c, fill);
  ic->SetStart(x, y);
  SetAt(index, ic);
}

void ICList::SetAxes(int32_t x, int32_t y) {
  xIndex = static_cast<uint8_t>(x);
  yIndex = static_cast<uint8_t>(y);
  for (int32_t i = 0; i < Count(); ++i)
    if (IC* ic = At(i)) {
      ic->xIndex = static_cast<int8_t>(x);
      ic->yIndex = static_cast<int8_t>(y);
    }
}

void ICList::ClearCurves() {
  for (int32_t i = 0; i < Count(); ++i)
    if (IC* ic = At(i)) ic->ClearCurve();
}

bool ICList::Purge() {
  bool removed = false;
  // Going backwards keeps the indices still to be visited valid after a removal.
  for (int32_t i = Count() - 1; i >= 0; --i) {
    IC* ic = At(i);
    bool keep = false;
    // Picked conditions, in state 2 or 3, are removed too.
    if (ic != nullptr && ic->state == 1) {
      OBCD x, y;
      ic->GetStart(x, y);
      keep = FieldIsFinite(x) && FieldIsFinite(y);
    }
    if (keep) continue;
    if (ic == nullptr) continue;
    RemoveAt(i);
    removed = true;
  }
  return removed;
}
