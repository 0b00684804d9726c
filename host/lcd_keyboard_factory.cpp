#include "host/lcd_keyboard_factory.h"

#include "framework/qv_main_frame.h"
#include "platform/host_display.h"

QVKeyboardOwner* LcdKeyboardFactory::CreateOwner() {
  return new QVStandardKeyboardOwner(GetPortraitArea(), GetLandscapeArea());
}

// Below the upper half of the 320 x 528 screen, above its status bar.
PegRect LcdKeyboardFactory::GetPortraitArea() { return PegRect::Make(2, 285, 317, 495); }

PegRect LcdKeyboardFactory::GetAreaAboveKeypad() { return QVMainFrame::UpperHalf(); }

// Below the upper half of the 528 x 320 screen, down to 2 pixels above its
// bottom edge, across its width: the grid pages' four rows of keys reach
// x 460 beside the tab column, and the letters page's own tab column stands
// at the right edge.
PegRect LcdKeyboardFactory::GetLandscapeArea() { return PegRect::Make(2, 177, 525, 317); }

void InstallLcdKeyboardFactory() {
  if (!platform::IsLcdWindowMode()) return;
  if (dynamic_cast<LcdKeyboardFactory*>(GetKeyboardFactory()) != nullptr) return;
  InstallKeyboardFactory(new LcdKeyboardFactory);
}
