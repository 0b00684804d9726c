// A notebook that keeps its tabs and its current page fitted when it is
// resized or moved.
#pragma once

#include "guikit/widgets/windows/notebook.h"

class PegResizableNotebook : public PegNotebook {
 public:
  using PegNotebook::PegNotebook;

  void Resize(const PegRect& rect) override;
  void Shift(int16_t dx, int16_t dy) override;
};
