// The y range of Picture Plot's view-window record between the tall layout
// of a graph window alone on the screen and the short one of a split
// screen: the rows of each, and the conversion that keeps the centre.
#include <cstdint>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

int32_t DownToEven(int32_t v) { return v & ~1; }

int32_t TallRows() { return DownToEven(platform::LcdHeight() - 104); }

int32_t ShortRows() {
  const int32_t h = platform::LcdHeight();
  return DownToEven((h - 107) / 2 - 1) + TallRows() - (h - 104);
}

}  // namespace

void CentreYRange(ViewWindowRecord& record, bool toShort, bool recomputeYDot) {
  const int32_t from = toShort ? TallRows() : ShortRows();
  const int32_t to = toShort ? ShortRows() : TallRows();
  ConvertYRangeBetweenLayouts(record, false, from, to, recomputeYDot);
}

int32_t PicturePlotTallRows() { return TallRows(); }

int32_t PicturePlotShortRows() { return ShortRows(); }

bool IsTallPicturePlotWindow(int32_t outerHeight) { return outerHeight >= (platform::LcdHeight() - 107) / 2 + 69; }

bool PicturePlotWorldRectAllowed(const OBCDRect& r, bool tall) {
  OBCD smallest{}, widest{};
  BcdFromDecimalText("1E-6", &smallest);
  BcdFromDecimalText("1000000", &widest);
  const OBCD highest = tall ? widest : ObcdFromInt(490566);
  const OBCD w = ObcdMinus(r.xmax, r.xmin);
  const OBCD h = ObcdMinus(r.ymax, r.ymin);
  return ObcdLess(smallest, w) != 0 && ObcdLess(smallest, h) != 0 && ObcdLess(w, widest) != 0 &&
         ObcdLess(h, highest) != 0;
}
