// The equation lists: variables, axes, components, the interval of the
// independent variable and the stored form.
#include "plot/fieldgraph/graph_list.h"

#include <string>

#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

int32_t Clamped(int32_t v, int32_t high) { return v < 0 ? 0 : (v > high ? high : v); }

// The component a variable index names: t and x the independent one, y
// (2) the first dependent one, y1 (3) … the (k − 2)-th.
int32_t ComponentOf(int32_t k) { return k <= 1 ? 0 : k - 2; }

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace

VGraphEquation::VGraphEquation(const VGraphEquation& other) : QVObject(), active(other.active), expression(other.expression) {}

int VGraphEquation::Write(QVWriteFile& file) {
  // The expression as typed: the approximate form the evaluation uses may
  // name what a later run cannot read back.
  QVExpression(expression).Write(file);
  file.WriteByte(active);
  return 0;
}

int VGraphEquation::Read(QVReadFile& file) {
  QVExpression read;
  read.Read(file);
  expression = read;
  active = file.ReadByte();
  // A failed read switches the equation off, so that a partly read expression does not count as
  // active.
  if (!file.IsOk()) active = 0;
  return file.IsOk() ? 0 : 1;
}

QVString VGraphEquation::Text() const {
  const QVExpression exact(expression);
  QVString text;
  int32_t status = 0;
  exact.GetText(&text, &status);
  return text;
}

bool VGraphEquation::SetExpression(const QVExpression& e) {
  QVString next;
  int32_t status = 0;
  const QVExpression exact(e);
  exact.GetText(&next, &status);
  // Two expressions with the same display text count as equal, and the old one is then kept.
  if (Text().Equals(next) != 0) return false;
  expression = e;
  return true;
}

QVString VarName(int32_t k) {
  switch (k < 0 ? 0 : k) {
    case 0: return QVString("t");
    case 1: return QVString("x");
    case 2: return QVString("y");
    // Index 12 gives "y10"; everything above 102 gives "y100".
    default: return QVString(("y" + std::to_string((k > kFieldMaxVariable ? kFieldMaxVariable : k) - 2)).c_str());
  }
}

VGraphList::VGraphList() : rangeLow(ObcdFromInt(1)), rangeHigh(ObcdFromInt(1)) {}

VGraphList::VGraphList(const VGraphList& other)
    : QVObArray(),
      xAxisVar(other.xAxisVar),
      yAxisVar(other.yAxisVar),
      independentVar(other.independentVar),
      startValue(other.startValue),
      rangeLow(other.rangeLow),
      rangeHigh(other.rangeHigh) {
  // Each equation is copied, since both lists delete their own. Null entries are skipped, and the
  // others keep their index.
  for (int32_t i = 0; i < other.Count(); ++i)
    if (const VGraphEquation* e = other.EquationAt(i)) SetAt(i, new VGraphEquation(*e));
}

VGraphList* VGraphDField::Clone() const {
  VGraphDField* copy = new VGraphDField(*this);
  // The copy shows y on the vertical axis whatever the source had chosen; the x-axis choice, the
  // start value and the interval are kept.
  copy->yAxisVar = 2;
  return copy;
}

VGraphList* VGraphPPlane::Clone() const {
  VGraphPPlane* copy = new VGraphPPlane(*this);
  copy->independentVar = 0;
  copy->yAxisVar = 2;
  return copy;
}

int32_t VGraphList::SetXAxisVar(int32_t v) { return xAxisVar = Clamped(v, kFieldMaxVariable); }
int32_t VGraphList::SetYAxisVar(int32_t v) { return yAxisVar = Clamped(v, kFieldMaxVariable); }
int32_t VGraphList::SetIndependentVar(int32_t v) { return independentVar = Clamped(v, 1); }

void VGraphList::SetStoredAxisVars(int32_t x, int32_t y) {
  SetXAxisVar(x);
  SetYAxisVar(y);
  // Equal axes are parted by moving y: 4 and 4 become 4 and 5, while 1 and 1 become 1 and 2.
  if (xAxisVar == yAxisVar) yAxisVar = yAxisVar >= 2 ? yAxisVar + 1 : 2;
}

// XComponent and YComponent settle a clash together and must be changed together. Both limit the
// component to the number of active equations. With 3 entries, all active, and variable 4 on both
// axes, both start at component 2, which is the last index, so x steps back to 1 and y stays at 2.
// With 4 entries x stays at 2 and y moves on to 3.
int32_t VGraphList::XComponent() {
  SetXAxisVar(xAxisVar);
  const int32_t n = ActiveCount();
  const int32_t xc = Min(n, ComponentOf(xAxisVar)), yc = Min(n, ComponentOf(yAxisVar));
  if (xc != yc || xc < 1) return xc;
  return yc >= Count() - 1 ? xc - 1 : xc;
}

int32_t VGraphList::YComponent() {
  SetYAxisVar(yAxisVar);
  const int32_t n = ActiveCount();
  const int32_t xc = Min(n, ComponentOf(xAxisVar)), yc = Min(n, ComponentOf(yAxisVar));
  if (xc != yc) return yc;
  return yc >= Count() - 1 ? yc : yc + 1;
}

int32_t VGraphList::YAxisVar(bool avoidClash) const {
  int32_t y = yAxisVar;
  // Outside the phase plane a stored 0 or 1 only means "the independent variable", so the one now
  // in use replaces it.
  if (Kind() != 2 && y < 2) y = IndependentVar();
  if (!avoidClash || y != XAxisVar()) return y;
  if (Kind() == 0 && y < 3) return 3;
  // At the top of the range the step goes down: 102 on both axes gives 101, 5 on both gives 6.
  return y >= kFieldMaxVariable ? y - 1 : y + 1;
}

bool StoreOrderedRange(const OBCD& a, const OBCD& b, OBCD& low, OBCD& high) {
  if (ObcdEqual(a, low) && ObcdEqual(b, high)) return false;
  // The ends 5 and 2 are stored as low 2 and high 5.
  const bool ordered = ObcdLess(a, b) != 0;
  low = ordered ? a : b;
  high = ordered ? b : a;
  return true;
}

bool VGraphList::SetRange(const OBCD& start, const OBCD& a, const OBCD& b) {
  const bool startChanged = !ObcdEqual(start, startValue);
  startValue = start;
  // StoreOrderedRange has to stand left of the ||: behind a true startChanged it would be skipped
  // and the new interval lost.
  return StoreOrderedRange(a, b, rangeLow, rangeHigh) || startChanged;
}

bool VGraphList::SetEquation(int32_t index, const QVExpression& e) {
  if (index < 0) return false;
  VGraphEquation* eq = EquationAt(index);
  if (eq == nullptr) {
    eq = static_cast<VGraphEquation*>(CreateElement());
    SetAt(index, eq);
    // SetAt deletes an object it cannot store, so eq is only compared here and not used until it
    // is known to be in the list.
    if (EquationAt(index) != eq) return false;
  }
  // The result speaks of the text alone, so a new entry may exist even when it is false.
  return eq->SetExpression(e);
}

int32_t VGraphList::ActiveCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < Count(); ++i)
    if (const VGraphEquation* e = EquationAt(i); e != nullptr && e->IsActiveAndValid()) ++n;
  return n;
}

VGraphEquation* VGraphList::NthActive(int32_t n) const {
  for (int32_t i = 0; i < Count(); ++i) {
    VGraphEquation* e = EquationAt(i);
    // n counts down only at active and valid entries, because the tests before it stop the others.
    // With entries 0 and 2 active, n = 1 drops to 0 at entry 0 and entry 2 is returned. A negative
    // n finds nothing.
    if (e != nullptr && e->IsActiveAndValid() && n-- == 0) return e;
  }
  return nullptr;
}

VGraphEquation* VGraphList::GetOrAppend(int32_t index) {
  const int32_t count = Count();
  // With 2 entries, index 2 appends, 5 gives entry 1 and −1 gives null. An empty list appends for
  // any index.
  if (count == 0 || index == count || index > count) {
    if (count == 0 || index == count) {
      Append(QVExpression());
      // count was taken before the append, so it is the index of the new entry; the result is null
      // if that could not be stored.
      return EquationAt(count);
    }
    return EquationAt(count - 1);
  }
  if (index < 0) return nullptr;
  return EquationAt(index);
}

void VGraphList::Write(QVWriteFile& file) {
  QVObArray::Write(file);
  // Up to version 8 the form ends with the equations. Read makes the same test, and the two have
  // to agree.
  if (file.Version() <= 8) return;
  file.WriteByte(static_cast<uint8_t>(xAxisVar));
  file.WriteByte(static_cast<uint8_t>(yAxisVar));
  file.WriteByte(static_cast<uint8_t>(independentVar));
  file.WriteOBCD(startValue);
  file.WriteOBCD(rangeLow);
  file.WriteOBCD(rangeHigh);
}

void VGraphList::Read(QVReadFile& file) {
  QVObArray::Read(file);
  if (file.Version() <= 8 || !file.IsOk()) return;
  // The bytes are read as signed, so 0xFF becomes −1 and is clamped to 0, not to the highest
  // variable.
  const int8_t x = static_cast<int8_t>(file.ReadByte());
  const int8_t y = static_cast<int8_t>(file.ReadByte());
  const int8_t t = static_cast<int8_t>(file.ReadByte());
  if (!file.IsOk()) return;
  SetStoredAxisVars(x, y);
  SetIndependentVar(t);
  OBCD start{}, low{}, high{};
  file.ReadOBCD(&start);
  file.ReadOBCD(&low);
  file.ReadOBCD(&high);
  // The three numbers are taken together or not at all, so a stream that breaks off leaves the
  // earlier start value and interval.
  if (!file.IsOk()) return;
  startValue = start;
  rangeLow = low;
  rangeHigh = high;
}
