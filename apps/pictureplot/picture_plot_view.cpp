// The y range of Picture Plot's view-window record between the tall layout
// of a graph window alone on the screen and the short one of a split
// screen: the rows of each, and the conversion that keeps the centre.
#include <cstdint>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"

namespace {

int32_t DownToEven(int32_t v) { return v & ~1; }

int32_t TallRows() { return DownToEven(platform::LcdHeight() - 104); }

int32_t ShortRows() {
  const int32_t h = platform::LcdHeight();
  return DownToEven((h - 107) / 2 - 1) + TallRows() - (h - 104);
}

// A value past 1E997 in size becomes ±9.99999999999992E996.
void ClampHuge(OBCD& v) {
  OBCD limit{};
  BcdFromDecimalText("1E998", &limit);
  if (ObcdLess(ObcdAbs(v), limit) != 0) return;
  OBCD big{};
  BcdFromDecimalText("9.99999999999992E996", &big);
  v = ObcdLess(v, 0) != 0 ? ObcdNegate(big) : big;
}

}  // namespace

void CentreYRange(ViewWindowRecord& record, bool toShort, bool recomputeYDot) {
  const int32_t from = toShort ? TallRows() : ShortRows();
  const int32_t to = toShort ? ShortRows() : TallRows();
  if (recomputeYDot) record.ydot = ObcdDivide(ObcdMinus(record.ymax, record.ymin), ObcdFromInt(from));
  RecentreViewRange(record.ymin, record.ymax, record.ydot, to / 2);
  if (toShort) {
    ClampHuge(record.ymin);
    ClampHuge(record.ymax);
  }
}
