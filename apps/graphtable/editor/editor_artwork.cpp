#include "apps/graphtable/editor/editor_artwork.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_screen.h"

namespace graphtable {

void DrawCheckBox(PegThing* caller, int16_t left, int16_t top, bool ticked) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegColor ink{0x0000, 0xFFFF, 0};
  // A 14-pixel square in the middle of the 24-pixel cell.
  const int16_t x = I16(left + 5), y = I16(top + 5);
  screen->Rectangle(caller, PegRect::Make(x, y, I16(x + 13), I16(y + 13)), PegColor{0x0000, 0xFFFF, kColorFill}, 1);
  if (!ticked) return;
  // The tick: a short stroke down and a long one up, two pixels wide.
  for (int16_t d = 0; d < 2; ++d) {
    screen->Line(caller, I16(x + 3), I16(y + 6 + d), I16(x + 5), I16(y + 9 + d), ink);
    screen->Line(caller, I16(x + 5), I16(y + 9 + d), I16(x + 10), I16(y + 3 + d), ink);
  }
}

void DrawStyleSample(PegThing* caller, int16_t left, int16_t top, uint8_t style, uint16_t colour) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegColor ink{colour, 0xFFFF, 0};
  const int16_t y = I16(top + 4);
  const int16_t right = I16(left + 30);
  // Dash length and gap per style; 0 gap draws a solid line.
  static constexpr struct {
    int16_t dash, gap, width;
  } kLook[] = {{31, 0, 2}, {31, 0, 4}, {5, 3, 2}, {2, 2, 2}, {1, 2, 1}, {7, 4, 2}, {31, 0, 1}};
  const auto& look = kLook[style < 7 ? style : 0];
  for (int16_t x = left; x <= right; x = I16(x + look.dash + look.gap)) {
    const int16_t end = I16(x + look.dash - 1 < right ? x + look.dash - 1 : right);
    screen->Rectangle(caller, PegRect::Make(x, I16(y - look.width / 2), end, I16(y + (look.width - 1) / 2)),
                      PegColor{colour, colour, kColorFill}, 0);
    if (look.gap == 0) break;
  }
  (void)ink;
}

}  // namespace graphtable
