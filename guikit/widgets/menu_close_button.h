// The close button a menu-bar table asks for with id 55: a 24 x 24 square at
// the right end of the bar, built like a thin item.
#pragma once

#include "guikit/widgets/menu_button.h"

class PegMenuCloseButton : public PegThinMenuButton {
 public:
  explicit PegMenuCloseButton(const PegMenuDescription& entry);
  ~PegMenuCloseButton() override = default;
};
