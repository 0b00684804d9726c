// Stand-in for the kit's scroll bars, which a later step builds (arrow
// buttons, a dragged thumb, clamping and notification). Until then a window's
// own bar keeps its range, places itself in the 25-pixel band beside its
// window's client area and draws a plain track with a thumb.
#pragma once

#include "guikit/core/peg_thing.h"
#include "guikit/core/peg_window.h"

class PegScrollBarStandIn : public PegThing {
 public:
  explicit PegScrollBarStandIn(bool vertical);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void SetScrollInfo(const PegScrollInfo& info) { info_ = info; }
  const PegScrollInfo& ScrollInfo() const { return info_; }

 private:
  void Place();
  bool vertical_;
  PegScrollInfo info_{0, 1, 0, 1, 1};
};

class PegVScroll : public PegScrollBarStandIn {
 public:
  PegVScroll() : PegScrollBarStandIn(true) {}
};

class PegHScroll : public PegScrollBarStandIn {
 public:
  PegHScroll() : PegScrollBarStandIn(false) {}
};
