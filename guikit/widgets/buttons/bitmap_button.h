// A push button that shows a picture instead of a label: the ordinary button
// face, a highlight bar while pressed (highlight flag), or, for type code 30,
// the 41 x 36 tool-bar face with a shadowed one-bit icon. It can be latched
// so that it stays pressed.
#pragma once

#include <cstdint>

#include "guikit/screen/peg_bitmap.h"
#include "guikit/widgets/buttons/peg_button.h"

// Flag word bits.
enum : uint32_t {
  kBitmapButtonHighlight = 0x1,
  kBitmapButtonLatched = 0x2,
};

class PegBitmapButton : public PegButton {
 public:
  PegBitmapButton(const PegRect& rect, PegBitmap* bitmap, uint16_t id, uint16_t style, uint8_t type,
                  bool highlight);
  // Type 12, (x, y, x + bitmap width + 3, y + bitmap height + 3).
  PegBitmapButton(int16_t x, int16_t y, PegBitmap* bitmap, uint16_t id, uint16_t style, bool highlight);
  ~PegBitmapButton() override = default;

  void Draw() override;
  virtual void SetBitmap(PegBitmap* bitmap) { bitmap_ = bitmap; }

  void SetPressed(bool pressed);
  void SetLatched(bool on);
  PegBitmap* GetBitmap() const { return bitmap_; }
  bool IsLatched() const { return (flags_ & kBitmapButtonLatched) != 0; }

 protected:
  // Draws the one-bit icon centred in the client rectangle, with the shadow
  // 2 pixels lower in 0xE71C when shadowed, then in ink.
  void DrawToolbarIcon(bool shadow, uint16_t ink, int16_t lift);
  PegBitmap* bitmap_ = nullptr;
  uint32_t flags_ = 0;
};
