/*
 * Marks both kinds of bar in each constructor, default or sized, so that a press leaves the input
 * focus where it was.
 */
#include "framework/controls/qv_scroll_bars.h"

#include "framework/framework_services.h"

QVVScroll::QVVScroll() { MarkNoFocusOnPress(this); }

QVVScroll::QVVScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id) : PegVScroll(rect, info, id) {
  MarkNoFocusOnPress(this);
}

QVHScroll::QVHScroll() { MarkNoFocusOnPress(this); }

QVHScroll::QVHScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id) : PegHScroll(rect, info, id) {
  MarkNoFocusOnPress(this);
}
