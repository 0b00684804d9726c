// The framework's progress bar: the kit's bar with a shaded blue bar inside a
// field frame. Its id selects the kind: 0 plain, 1 with the text in a
// 24-pixel band above the bar, 2 with the text right of the bar (the status
// bar's progress read-out of the framework services).
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/peg_progress_bar.h"

class QVProgressBar : public PegProgressBar {
 public:
  QVProgressBar(const PegRect& rect, uint16_t kind, uint16_t style, int16_t minimum, int16_t maximum,
                uint16_t value);
  void Draw() override;

  // The white field with its shaded top rows and left column.
  void DrawField(const PegRect& rect);
  // The shaded blue bar over rect, line by line.
  void DrawShadedBar(const PegRect& rect);
};
