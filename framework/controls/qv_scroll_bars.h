// The framework's scroll bars: the kit's bars, marked so that pressing them
// (or their arrows or thumb) leaves the input focus on the window they scroll.
#pragma once

#include "guikit/widgets/lists/scroll_bars.h"

class QVVScroll : public PegVScroll {
 public:
  QVVScroll();
  QVVScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id);
};

class QVHScroll : public PegHScroll {
 public:
  QVHScroll();
  QVHScroll(const PegRect& rect, const PegScrollInfo& info, uint16_t id);
};
