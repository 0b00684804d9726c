/*
 * Implements a push button that centres a picture on its face. The pressed state lives in the
 * style word and the latch in flags_; SetLatched changes the latch and then goes through
 * SetPressed, which redraws only on a change. Draw picks the face from the type code, the
 * highlight flag and the pressed state, then puts the picture on top.
 */
#include "guikit/widgets/buttons/bitmap_button.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

namespace {


}  // namespace

PegBitmapButton::PegBitmapButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id_value, uint16_t style_value,
                                 uint8_t type, bool highlight)
    : PegButton(rect, id_value, style_value), bitmap_(bitmap), flags_(highlight ? uint32_t{kBitmapButtonHighlight} : 0u) {
  type_code = type;
}

PegBitmapButton::PegBitmapButton(int16_t x, int16_t y, PegBitmap* bitmap, uint16_t id_value, uint16_t style_value,
                                 bool highlight)
    : PegButton(id_value, style_value), bitmap_(bitmap), flags_(highlight ? uint32_t{kBitmapButtonHighlight} : 0u) {
  type_code = kTypeBitmapButton;
  // A 16 x 16 bitmap at (10, 20) gives (10, 20, 29, 39). SetBitmap does not recompute this.
  outer = bitmap != nullptr ? PegRect::Make(x, y, x + bitmap->width + 3, y + bitmap->height + 3)
                            : PegRect::Make(x, y, x + 3, y + 3);
  client = outer;
  clip = outer;
}

void PegBitmapButton::SetPressed(bool pressed) {
  // While latched, a request to release the button is turned into a press.
  if (IsLatched()) pressed = true;
  const bool was = IsPressed();
  SetStyle(pressed ? static_cast<uint16_t>(style | kButtonPressed) : static_cast<uint16_t>(style & ~kButtonPressed));
  if (was == pressed) return;
  Invalidate();
  if (IsVisible()) Draw();
}

void PegBitmapButton::SetLatched(bool on) {
  if (on) {
    flags_ |= kBitmapButtonLatched;
  } else {
    flags_ &= ~kBitmapButtonLatched;
  }
  // Must follow the flag change: with the latch still set, SetPressed(false) would press again.
  SetPressed(on);
}

void PegBitmapButton::DrawToolbarIcon(bool shadow, uint16_t ink, int16_t lift) {
  if (bitmap_ == nullptr) return;
  const int x = client.left + ((client.Width() - bitmap_->width) >> 1);
  const int y = client.top + ((client.Height() - bitmap_->height) >> 1) - lift;
  // The shadow goes first so that the icon covers it. The ink is written into the bitmap itself
  // and stays there afterwards.
  if (shadow) {
    bitmap_->transparent = 0xE71C;
    Bitmap(PegPoint{I16(x), I16(y + 2)}, bitmap_, false, kRopCopy);
  }
  bitmap_->transparent = ink;
  Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, kRopCopy);
}

void PegBitmapButton::Draw() {
  if (style & kButtonNotDrawn) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  if (IsLatched()) style |= kButtonPressed;
  const bool pressed = (style & (kButtonPressed | kButtonShownPressed)) != 0;
  client = outer;
  if (type_code == kTypeToolbarButton) {
    Bitmap(PegPoint{outer.left, outer.top}, ToolbarFaceImage(pressed), false, kRopCopy);
  } else if ((flags_ & kBitmapButtonHighlight) && pressed) {
    screen->DrawHighlightBar(this, outer);
  } else {
    DrawButtonFace();
  }
  // The picture is clipped to the client area, and the old clip returns before the children are
  // drawn.
  const PegRect saved_clip = clip;
  clip.Intersect(client);
  if (type_code == kTypeToolbarButton) {
    DrawToolbarIcon(!pressed, pressed ? 0x0000 : 0x5ACB, 1);
  } else if (bitmap_ != nullptr) {
    const int x = client.left + ((client.Width() - bitmap_->width) >> 1);
    const int y = client.top + ((client.Height() - bitmap_->height) >> 1);
    const uint8_t rop = pressed && (flags_ & kBitmapButtonHighlight) ? kRopAnd : kRopCopy;
    Bitmap(PegPoint{I16(x), I16(y)}, bitmap_, false, rop);
  }
  clip = saved_clip;
  DrawChildren();
  screen->EndDraw();
}
