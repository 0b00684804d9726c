// The close button a menu-bar table asks for with id 55: a 24 x 24 picture
// at the right end of the bar that behaves like a thin menu item (its
// activation sends signal 8 of id 55 to the bar's owner) and shows the
// normal, highlighted or disabled face by its state.
#pragma once

#include "guikit/widgets/menus/menu_button.h"

class PegMenuCloseButton : public PegThinMenuButton {
 public:
  explicit PegMenuCloseButton(const PegMenuDescription& entry);
  ~PegMenuCloseButton() override = default;

  void Draw() override;
};
