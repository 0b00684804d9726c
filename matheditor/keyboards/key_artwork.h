// Our own artwork of the soft keys, drawn in code: the key faces of the four
// sizes that have a picture of their own (50 x 34, 42 x 34, 29 x 34 and
// 30 x 30), the bevelled face of every other size, and the key glyph font
// whose characters 0x21 to 0x47 are the pictures on template and function
// cells.
#pragma once

#include "guikit/core/peg_rect.h"

struct PegBitmap;
struct PegFont;
class PegThing;

// The face picture of a key of that size (16-bit colour, the corners
// transparent), or null for any other size.
const PegBitmap* KeyFaceBitmap(int width, int height);

// A bevelled face over rect: outline 0x8410, fill 0xFFFF and lighter and
// darker lines along the edges. The caller holds a drawing bracket.
void DrawBevelledKeyFace(PegThing* caller, const PegRect& rect);

// The key glyph font: 25 pixels high, characters 0x20 to 0x7E, pictures at
// 0x21 to 0x47 (the other characters are blank).
const PegFont* KeyGlyphFont();
