/*
 * Fits x to the caller's limits first, then merges the y ranges of the switched-on graphs and fits
 * y to the result. GraphYRange chooses the source of each y range by graph type, and
 * SetStatViewRange writes either axis into the shared View Window variables. Zero means success;
 * other values are error codes passed straight up.
 */
#include "apps/statistics/graphs/stat_view_window.h"

#include "apps/statistics/graphs/histogram_interval.h"
#include "apps/statistics/graphs/stat_graph_lists.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_variables.h"
#include "statistics/descriptive/list_routines.h"

namespace {


// Clears the lowest bit, so an odd count drops by one: 309 gives 308.
int32_t EvenDown(int32_t n) { return n - (n & 1); }

// Takes a copy because ObcdNormalize works in place, which lets the result of one operation be
// wrapped directly inside the next.
OBCD Normalised(OBCD x) {
  ObcdNormalize(x);
  return x;
}

// The y range of one switched-on graph; false when the type gives none.
int32_t GraphYRange(int32_t k, const StatGraphSetting& r, OBCD* lo, OBCD* hi, bool* has) {
  *has = false;
  const StatListRef second{r.list2Folder, r.list2Name};
  switch (r.graphType) {
    case kStatGraphScatter: case kStatGraphXyLine: {
      StatSysEntry work;
      StatWorkListNames(k, &work);
      const StatListRef y{work.yFolder, work.yName};
      const bool withF = ListLength(work.fFolder, work.fName) >= 0;
      uint16_t code = withF ? StatListMinMaxFreq(y, StatListRef{work.fFolder, work.fName}, lo, hi)
                            : StatListMinMax(y, lo, hi);
      // When the work list yields no range, the record's own second list is used. A constant list
      // is then stretched to zero, so a list of 5s gives 0 to 5; all zeros stay equal.
      if (code != 0) {
        if (uint16_t c = StatListMinMax(second, lo, hi)) return c;
        if (ObcdEqual(*lo, *hi)) {
          if (ObcdGreater(*lo, 0)) *lo = ObcdZero();
          else if (ObcdLess(*lo, 0)) *hi = ObcdZero();
        }
      }
      break;
    }
    case kStatGraphHistogram: case kStatGraphBroken:
      if (uint16_t c = StatListMinMax(second, lo, hi)) return c;
      // Zero stays in the range: values 3 to 8 give 0 to 8, and -8 to -3 give -8 to 0.
      if (ObcdGreater(*lo, 0) && ObcdGreater(*hi, 0)) *lo = ObcdZero();
      if (ObcdLess(*lo, 0) && ObcdLess(*hi, 0)) *hi = ObcdZero();
      break;
    case kStatGraphNDist:
      *lo = ObcdZero();
      if (ListReadReal(r.list1Folder, r.list1Name, 1, hi) != 0) return 4;
      break;
    case kStatGraphMedBox: case kStatGraphModBox:
      // has is still false here, so the caller skips these types without an error.
      return 0;
    default:
      if (uint16_t c = StatListMinMax(second, lo, hi)) return c;
      break;
  }
  *has = true;
  return 0;
}

}  // namespace

int32_t SetStatViewRange(const OBCD& low, const OBCD& high, bool xAxis) {
  if (uint32_t code = CheckViewValueExponent(low)) return static_cast<int32_t>(code);
  if (uint32_t code = CheckViewValueExponent(high)) return static_cast<int32_t>(code);
  const uint16_t minToken = xAxis ? kViewXminToken : kViewYminToken;
  OBCD old;
  // The old minimum is kept so that a failed write of the maximum does not leave a new minimum
  // beside the old maximum.
  const bool hadOld = StatVarRead(minToken, &old);
  if (!StatVarWrite(minToken, low)) return 4;
  if (!StatVarWrite(xAxis ? kViewXmaxToken : kViewYmaxToken, high)) {
    if (hadOld) StatVarWrite(minToken, old);
    return 4;
  }
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  // A width of 320 gives 308 steps. A height of 528 gives EvenDown(185) = 184, the remaining terms
  // cancelling for even heights.
  const int32_t dots = xAxis ? EvenDown(w - 11) : EvenDown((h - 107) / 2 - 25) + EvenDown(h - 128) - h + 128;
  StatVarWrite(xAxis ? kViewXdotToken : kViewYdotToken, Normalised(ObcdDivideByInt(Normalised(ObcdMinus(high, low)), dots)));
  return 0;
}

int32_t AutoStatViewWindow(const OBCD& xmin, const OBCD& xmax, StatGraphSetting* const* records, int32_t count) {
  if (ObcdEqual(xmin, xmax)) return 53;
  // Limits 0 and 10 give a margin of 1, so x runs from -1 to 11. This range is stored before any y
  // list is read.
  const OBCD dx = Normalised(ObcdDivideByInt(Normalised(ObcdMinus(xmax, xmin)), 10));
  if (int32_t code = SetStatViewRange(Normalised(ObcdMinus(xmin, dx)), Normalised(ObcdPlus(xmax, dx)), true)) return code;
  if (count < 2) return 0;
  bool any = false;
  OBCD ymin{}, ymax{};
  // Record 0 is skipped, so a count of 1 fits x alone.
  for (int32_t k = 1; k < count; ++k) {
    const StatGraphSetting* r = records[k];
    if (r == nullptr || !r->on || r->graphType < 1 || r->graphType > 23) continue;
    OBCD lo, hi;
    bool has = false;
    if (int32_t code = GraphYRange(k, *r, &lo, &hi, &has)) return code;
    if (!has) continue;
    if (!any || ObcdLess(lo, ymin)) ymin = lo;
    if (!any || ObcdGreater(hi, ymax)) ymax = hi;
    any = true;
  }
  if (!any) return 0;
  if (ObcdEqual(ymin, ymax)) return 53;
  const OBCD dy = Normalised(ObcdDivideByInt(Normalised(ObcdMinus(ymax, ymin)), 5));
  return SetStatViewRange(Normalised(ObcdMinus(ymin, dy)), Normalised(ObcdPlus(ymax, dy)), false);
}
