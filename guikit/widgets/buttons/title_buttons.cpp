/*
 * Paints the title-bar close button and the tool-bar tab from ready-made images picked by the
 * pressed bits in style, and lets the system button signal its click early. Both Draw methods
 * return before touching anything when there is no screen, and otherwise keep their output between
 * BeginDraw and EndDraw.
 */
#include "guikit/widgets/buttons/title_buttons.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

PegDialogCloseButton::PegDialogCloseButton(const PegRect& rect, uint16_t id_value, uint16_t style_value)
    : PegButton(rect, id_value, style_value) {
  type_code = kTypeBitmapButton;
}

void PegDialogCloseButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  Bitmap(PegPoint{client.left, client.top}, CloseButtonImage((style & kButtonPressed) != 0), false, kRopCopy);
  screen->EndDraw();
}

PegSystemButton::PegSystemButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id_value)
    : PegBitmapButton(rect, bitmap, id_value, kButtonEnabled, kTypeBitmapButton, true) {}

int32_t PegSystemButton::HandleMessage(const PegMessage& message) {
  // The click goes out on pointer down, without waiting for the release; returning here keeps the
  // base class from handling the same press.
  if (message.type == kMsgPointerDown) {
    CheckSendSignal(kSignalClicked);
    return 0;
  }
  return PegButton::HandleMessage(message);
}

PegToolbarTabButton::PegToolbarTabButton(const PegRect& rect, PegBitmap* icon, uint16_t id_value,
                                         uint16_t style_value)
    : PegBitmapButton(rect, icon, id_value, style_value, kTypeToolbarButton, false) {}

void PegToolbarTabButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  client = outer;
  Bitmap(PegPoint{outer.left, outer.top}, ToolbarFaceImage(pressed), false, kRopCopy);
  // The narrowed clip holds for the icon alone; restored before DrawChildren, it neither cuts the
  // children nor shrinks further with each redraw.
  const PegRect saved = clip;
  clip.Intersect(client);
  // Greyed wins over pressed for the icon's colour, while the face above still follows pressed.
  if (greyed_ != 0) {
    DrawToolbarIcon(false, 0xE71C, 0);
  } else {
    DrawToolbarIcon(!pressed, pressed ? 0x0000 : 0x5ACB, 0);
  }
  clip = saved;
  DrawChildren();
  screen->EndDraw();
}
