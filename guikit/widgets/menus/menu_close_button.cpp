/*
 * Draws a menu bar's close picture at the client's top left, picking the face from the enabled bit
 * and the highlight, while messages stay with the thin item base.
 */
#include "guikit/widgets/menus/menu_close_button.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

PegMenuCloseButton::PegMenuCloseButton(const PegMenuDescription& entry) : PegThinMenuButton(entry) {}

void PegMenuCloseButton::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  const bool enabled = (style & 0x8000) != 0;
  MenuCloseFace face = enabled ? MenuCloseFace::kNormal : MenuCloseFace::kDisabled;
  // A disabled button keeps its disabled face even while highlighted.
  if (enabled && IsHighlighted()) {
    screen->Invalidate(outer);
    face = MenuCloseFace::kHighlighted;
  }
  screen->Bitmap(this, PegPoint{client.left, client.top}, MenuCloseImage(face), false, kRopCopy);
  screen->EndDraw();
}
