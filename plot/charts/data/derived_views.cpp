/*
 * Routes union calls to the part that holds a series, and computes the values of the two generated
 * columns.
 */
#include "plot/charts/data/derived_views.h"

#include "numbers/obcd_values.h"

CalcGraphDataRef CalcGraphDataUnion::Route(int32_t* series) {
  // With two series on the left, series 1 stays there and series 3 becomes series 1 of the right
  // part.
  if (*series >= leftSeriesCount_) {
    *series -= leftSeriesCount_;
    return right_;
  }
  return left_;
}

void CalcGraphDataUnion::GetValue(OBCD& out, int32_t point, int32_t series) {
  // Route changes series, so it must run before the argument is read; C++17 guarantees that order.
  Route(&series)->GetValue(out, point, series);
}
void CalcGraphDataUnion::GetDataValue(OBCD& out, int32_t point, int32_t series) {
  Route(&series)->GetDataValue(out, point, series);
}
void CalcGraphDataUnion::SetValue(int32_t point, int32_t series, OBCD v) { Route(&series)->SetValue(point, series, v); }
void CalcGraphDataUnion::GetSeriesLabel(QVString& out, int32_t series) { Route(&series)->GetSeriesLabel(out, series); }
bool CalcGraphDataUnion::IsEditable(int32_t point, int32_t series) { return Route(&series)->IsEditable(point, series); }
bool CalcGraphDataUnion::HasValue(int32_t point, int32_t series) { return Route(&series)->HasValue(point, series); }
bool CalcGraphDataUnion::HasCachedValue(int32_t point, int32_t series) {
  return Route(&series)->HasCachedValue(point, series);
}

void CalcGraphDataIndex::GetValue(OBCD& out, int32_t point, int32_t) { out = ObcdFromInt(point + 1); }

void CalcGraphDataRange::GetValue(OBCD& out, int32_t point, int32_t) {
  // Computed from the start each time, so no rounding builds up: start 2, step 0.5, point 3 gives
  // 3.5.
  out = ObcdPlus(start_, ObcdTimesInt(step_, point));
}
