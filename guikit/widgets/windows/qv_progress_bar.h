// The framework's progress bar: a value between a minimum and a maximum,
// shown as a filled bar. The status bar's progress read-out of the
// framework services puts one over the status bar.
#pragma once

#include <cstdint>

#include "guikit/core/peg_thing.h"

class QVProgressBar : public PegThing {
 public:
  // kind: 0 plain, 1 text above the bar, 2 text right of it.
  QVProgressBar(const PegRect& rect, uint16_t kind, uint16_t style, int16_t minimum, int16_t maximum,
                uint16_t value);
  void Draw() override;
  // Nothing when the value is unchanged; the bar is drawn again when its
  // moving edge moved and redraw is set.
  void SetValue(uint16_t value, bool redraw);
  uint16_t Value() const { return value_; }
  // The filled part of the client rectangle.
  PegRect BarRect() const { return bar_; }

 private:
  void ComputeBar();
  int16_t minimum_;
  int16_t maximum_;
  uint16_t value_;
  PegRect bar_{};
};
