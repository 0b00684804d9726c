/*
 * Draws small list icons from filled rectangles on a 16 by 16 grid, with no stored images.
 * DrawListIcon picks the artwork by index and hands a Painter, which carries the caller, the
 * origin and the pale flag, to the shape helpers. Later rectangles cover earlier ones, so the
 * order of the calls is part of each picture.
 */
#include "exchange/ui/qwx_list_icons.h"

#include "guikit/core/peg_thing.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/core/kit_globals.h"

namespace {

// Colours of the artwork (RGB 5-6-5).
constexpr uint16_t kIconOutline = 0x4208;
constexpr uint16_t kIconFolderYellow = 0xFEA0;
constexpr uint16_t kIconPaper = 0xFFFF;
constexpr uint16_t kIconScreenBlue = 0x3A7F;
constexpr uint16_t kIconCaseGrey = 0xAD55;
constexpr uint16_t kIconFlashGreen = 0x2DA5;
constexpr uint16_t kIconMemoryRed = 0xD8A3;
constexpr uint16_t kIconAddinPurple = 0x901F;
constexpr uint16_t kIconDataTeal = 0x0575;
constexpr uint16_t kIconPale = 0xBDF7;

struct Painter {
  PegThing* caller;
  int x, y;
  bool pale;
  void Box(int l, int t, int r, int b, uint16_t colour) const {
    if (PegScreen* screen = PegGetScreen()) {
      // Pale drawing turns every colour but paper into one tone, so outline and fill merge into a
      // flat shape while page backgrounds stay white.
      const uint16_t c = pale && colour != kIconPaper ? kIconPale : colour;
      // Both ends are included, so a box from row 7 to row 7 is a line one pixel high.
      screen->Rectangle(caller, PegRect::Make(x + l, y + t, x + r, y + b), PegColor{c, c, 1}, 0);
    }
  }
  void Framed(int l, int t, int r, int b, uint16_t fill) const {
    // The outline is a full box that the fill then covers except for a one-pixel edge: Framed(1,
    // 2, 6, 4) leaves columns 2 to 5 of row 3 for the fill.
    Box(l, t, r, b, kIconOutline);
    Box(l + 1, t + 1, r - 1, b - 1, fill);
  }
};

void Folder(const Painter& p, bool open) {
  p.Framed(1, 2, 6, 4, kIconFolderYellow);
  // Starts on row 4, the tab's bottom row, so that tab and body share an edge.
  p.Framed(1, 4, 14, 13, kIconFolderYellow);
  if (open) p.Framed(3, 7, 15, 13, kIconFolderYellow);
}

void Page(const Painter& p, uint16_t band) {
  p.Framed(3, 1, 12, 14, kIconPaper);
  p.Box(5, 4, 10, 5, band);
  p.Box(5, 7, 10, 7, kIconOutline);
  p.Box(5, 9, 10, 9, kIconOutline);
  p.Box(5, 11, 8, 11, kIconOutline);
}

void Handheld(const Painter& p, uint16_t screen) {
  p.Framed(3, 0, 12, 15, kIconCaseGrey);
  p.Framed(4, 1, 11, 6, screen);
  // Nine single-pixel keys, at columns 5, 7 and 9 and rows 8, 10 and 12.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) p.Box(5 + 2 * column, 8 + 2 * row, 5 + 2 * column, 8 + 2 * row, kIconOutline);
}

}  // namespace

void DrawListIcon(PegThing* caller, int index, int x, int y, bool pale) {
  const Painter p{caller, x, y, pale};
  switch (index) {
    case 0: Folder(p, false); break;
    case 1: Folder(p, true); break;
    case 2:  // the handhelds: two calculators
      Handheld(p, kIconScreenBlue);
      // The second case is drawn last and covers the left edge of the first, so it appears in
      // front.
      p.Framed(0, 4, 5, 15, kIconCaseGrey);
      break;
    case 3:  // the computer: a monitor on a foot
      p.Framed(1, 1, 14, 10, kIconCaseGrey);
      p.Box(3, 3, 12, 8, kIconScreenBlue);
      p.Box(6, 11, 9, 12, kIconOutline);
      p.Box(3, 13, 12, 14, kIconOutline);
      break;
    case 4: Handheld(p, kIconFlashGreen); break;
    case 5: Handheld(p, kIconMemoryRed); break;
    case 6:
    case 7: Page(p, kIconOutline); break;
    case 8:  // an add-in: a page with a plug
      Page(p, kIconAddinPurple);
      p.Framed(9, 9, 15, 15, kIconAddinPurple);
      break;
    case 9: Page(p, kIconDataTeal); break;
    case kListIconAliasOverlay:  // the alias mark: a bent arrow in the corner
      // Touches only the lower left 7 by 7 pixels, so it has to be drawn after the icon it marks.
      p.Framed(0, 9, 6, 15, kIconPaper);
      p.Box(2, 11, 4, 11, kIconOutline);
      p.Box(4, 11, 4, 13, kIconOutline);
      break;
    default: break;
  }
}
