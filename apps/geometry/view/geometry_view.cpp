/*
 * Draws a list of geometry objects into a world window in layers, and works out the x and y ranges
 * that show them. Before the background the fills are drawn and a flag is set, so they are not
 * repeated until SetOverlaysDrawn clears it; the curve step then draws the other layers and the
 * marks on top. The list is borrowed, and without one no objects are drawn and fitting gives the
 * default ranges.
 */
#include "apps/geometry/view/geometry_view.h"

#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gob_list.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"

namespace geomapp {
namespace {

constexpr int32_t kRangeLimit = 100000;

OBCD Narrowest() { return ObcdDivideByInt(ObcdFromInt(2), 10000); }

OBCDRange DefaultRange() { return OBCDRange(ObcdFromInt(-10), ObcdFromInt(10)); }

OBCD Extent(const OBCDRange& r) { return ObcdMinus(r.high, r.low); }

// The range held within ±100000; an end that passes the other is pulled
// back onto it.
OBCDRange Limited(OBCD low, OBCD high) {
  const OBCD lowest = ObcdFromInt(-kRangeLimit);
  const OBCD highest = ObcdFromInt(kRangeLimit);
  if (ObcdLess(low, lowest) != 0) low = lowest;
  if (ObcdLess(highest, high) != 0) high = highest;
  if (ObcdLess(high, low) != 0) high = low;
  return OBCDRange(low, high);
}

// 1 % of the other range's extent, 5 when that is below 0.0002.
OBCD Padding(const OBCDRange& other) {
  // An extent of 20 gives a padding of 0.2; an extent of 0 gives 5.
  const OBCD pad = ObcdDivideByInt(Extent(other), 100);
  return ObcdLess(pad, Narrowest()) != 0 ? ObcdFromInt(5) : pad;
}

OBCDRange Widened(const OBCDRange& r, const OBCD& pad) {
  return OBCDRange(ObcdMinus(r.low, pad), ObcdPlus(r.high, pad));
}

}  // namespace

GeometryView::GeometryView(gob_list* list) : objects(list) {}

// The clone's flag starts at 0, so it draws its own fills even if this view has already done so.
Graph* GeometryView::Clone() const { return new GeometryView(objects); }

void GeometryView::DrawBeforeBackground(TZWorldWindow& w) { DrawOverlaysOnce(w); }

void GeometryView::DrawCurve(TZWorldWindow& w) { DrawObjectsLayered(w); }

void GeometryView::DrawOverlaysOnce(TZWorldWindow& w) {
  if (overlaysDrawn != 0 || objects == nullptr) return;
  objects->DrawFills(&w);
  overlaysDrawn = 1;
}

void GeometryView::DrawObjectsLayered(TZWorldWindow& w) {
  if (objects == nullptr) return;
  objects->DrawAllButPoints(&w);
  objects->DrawPoints(&w);
  // The marks of the selected and highlighted objects over both layers,
  // part of the picture the window keeps as its background.
  DrawSelectionMarks(w);
}

void GeometryView::DrawSelectionMarks(TZWorldWindow& w) {
  if (objects != nullptr) objects->DrawHighlightAll(&w);
}

void GeometryView::DrawBackgroundAndMarks(TZWorldWindow& w) {
  DrawBackground(w);
  DrawSelectionMarks(w);
}

void GeometryView::FitRanges(OBCDRange* x, OBCDRange* y) const {
  OBCDRect box;
  if (objects == nullptr || !objects->GetBounds(box, false, 0)) {
    *x = DefaultRange();
    *y = DefaultRange();
    return;
  }
  *x = Limited(box.xmin, box.xmax);
  *y = Limited(box.ymin, box.ymax);
  // x is widened first, and y then measures itself by the new x. A single point at (3, 4) gives x
  // = [-2, 8] by the padding of 5, then y = [3.9, 4.1] by 1 % of 10.
  if (ObcdLess(Extent(*x), Narrowest()) != 0) {
    *x = Widened(*x, Padding(*y));
    if (ObcdLess(Extent(*x), Narrowest()) != 0) *x = DefaultRange();
  }
  if (ObcdLess(Extent(*y), Narrowest()) != 0) {
    if (ObcdLess(ObcdAbs(y->low), ObcdFromInt(kRangeLimit)) != 0) {
      *y = Widened(*y, Padding(*x));
    } else {
      *x = DefaultRange();
      *y = DefaultRange();
    }
  }
}

}  // namespace geomapp
