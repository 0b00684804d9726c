// Data sets: reading, interpolation, cloning and the location of a value
// in an arithmetic sequence.
#include "plot/framework/graphs/data_sets.h"

#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"

OBCD DataSet::InterpolateAt(int32_t i, OBCD f) const {
  return ObcdPlus(ObcdMultiply(Get(i), ObcdIntMinus(1, f)), ObcdMultiply(Get(i + 1), f));
}

SimpleDataSet::SimpleDataSet(int32_t n) { values.SetCapacity(n); }

OBCD SimpleDataSet::Get(int32_t i) const {
  OBCD out;
  values.GetOrZero(i, out);
  return out;
}

DataSet* SimpleDataSet::Clone() const {
  auto* copy = new SimpleDataSet(0);
  copy->values.Assign(values);
  copy->name = name;
  return copy;
}

OBCD RangeDataSet::Get(int32_t i) const { return ObcdPlus(start, ObcdIntTimes(i, step)); }

DataSet* RangeDataSet::Clone() const {
  auto* copy = new RangeDataSet(count, start, step);
  copy->name = name;
  return copy;
}

bool RangeDataSet::Locate(OBCD t, int32_t& i, OBCD& f) const {
  const OBCD d = ObcdMinus(t, start);
  if (ObcdIsNearlyZero(d)) {
    i = 0;
    f = ObcdZero();
    return count > 1;
  }
  const OBCD q = ObcdDivide(d, step);
  const OBCD g = ObcdFloorValue(ObcdMinus(q, PlotTolerance()));
  f = ObcdMinus(q, g);
  i = ObcdToIntSaturated(g);
  // A step of 0 or a t that is no number has no place in the sequence.
  if (!PlotIsFinite(g)) return false;
  if (ObcdLess(step, 0)) {
    i = i == INT32_MAX ? i : i + 1;
    f = ObcdIntMinus(1, f);
  }
  if (i < 0) return false;
  return i <= count - 2;
}

OBCDRange RangeDataSet::GetRange() const { return OBCDRange(start, Get(count - 1)); }
