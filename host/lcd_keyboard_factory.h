// The soft keypad's factory of the LCD window modes (the resizable portrait
// window and the landscape window). The keypads stand at the bottom of the
// visible screen: the portrait one across the 320-pixel width, the landscape
// one across the whole 528-pixel width so that none of its keys is cut off.
#pragma once

#include "framework/controls/qv_keyboard_owner.h"

class LcdKeyboardFactory : public QVKeyboardInstance::Factory {
 public:
  QVKeyboardOwner* CreateOwner() override;
  PegRect GetPortraitArea() override;
  PegRect GetAreaAboveKeypad() override;
  PegRect GetLandscapeArea() override;
};

// Installs an LcdKeyboardFactory in the LCD window modes (unless one is
// installed already); the other modes keep the factory they have.
void InstallLcdKeyboardFactory();
