// Measuring and drawing calculator text with the kit's fonts.
#include <algorithm>

#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "storage/objects/calc_chars.h"

namespace {


}  // namespace

int16_t PegScreen::TextHeight(const char* text, const PegFont* font) {
  if (text == nullptr) return 0;
  if (font == nullptr) font = PegGetDefaultFont();
  return font->height;
}

int16_t PegMeasureText(const char* text, const PegFont* font, int16_t count) {
  if (text == nullptr) return 0;
  if (font == nullptr) font = PegGetDefaultFont();
  int32_t width = 0;
  int remaining = count;
  for (const char* p = text; *p != 0 && (count < 0 || remaining > 0);) {
    int size = 1;
    const uint16_t code = PegReadChar(p, &size);
    width += PegFindGlyph(font, code).width;
    if (width >= 32767) return 32767;
    p += size;
    remaining -= size;
  }
  return I16(width);
}

int16_t PegScreen::TextWidth(const char* text, const PegFont* font, int16_t count) {
  return PegMeasureText(text, font, count);
}

void PegScreen::DrawText(PegThing* caller, uint32_t point, const char* text, const PegColor& colour,
                         const PegFont* font, int16_t count) {
  if (text == nullptr) return;
  if (font == nullptr) font = PegGetDefaultFont();
  if (!CallerMayDraw(caller)) return;
  const PegPoint where = PegUnpackPoint(point);
  const int width = TextWidth(text, font, count);
  const int height = TextHeight(text, font);
  if (width <= 0 || height <= 0) return;
  const PegRect bounds = PegRect::Make(where.x, where.y, where.x + width - 1, where.y + height - 1);
  ForEachPiece(caller, bounds, [&](const PegRect& piece) { DrawTextRaw(where, text, colour, font, count, piece); });
}

void PegScreen::DrawTextRaw(PegPoint where, const char* text, const PegColor& colour, const PegFont* font,
                            int16_t count, const PegRect& view) {
  if (text == nullptr || view.IsEmpty()) return;
  if (font == nullptr) font = PegGetDefaultFont();
  int x = where.x;
  int remaining = count;
  for (const char* p = text; *p != 0 && x <= view.right && (count < 0 || remaining > 0);) {
    int size = 1;
    const uint16_t code = PegReadChar(p, &size);
    p += size;
    remaining -= size;
    const PegGlyph g = PegFindGlyph(font, code);
    const int columns = std::min<int>(g.width, view.right - x + 1);
    for (int y = view.top; y <= view.bottom; ++y) {
      const int row = y - where.y;
      const uint8_t* bits = (row >= 0 && row < g.page->height)
                                ? g.page->strip + static_cast<size_t>(row) * g.page->bytes_per_row
                                : nullptr;
      for (int c = 0; c < columns; ++c) {
        const int sx = x + c;
        if (sx < 0 || sx < view.left) continue;
        const unsigned bit = g.start + static_cast<unsigned>(c);
        const bool set = bits != nullptr && (bits[bit >> 3] & (0x80u >> (bit & 7))) != 0;
        if (set) {
          PutPixelRaw(I16(sx), I16(y), colour.fore, kRopCopy);
        } else if ((colour.flags & kColorFill) != 0) {
          PutPixelRaw(I16(sx), I16(y), colour.back, kRopCopy);
        } else if ((colour.flags & kColorCheckerA) != 0) {
          PutPixelRaw(I16(sx), I16(y), ((sx + y) & 1) != 0 ? colour.back : 0xFFFF, kRopCopy);
        } else if ((colour.flags & kColorCheckerB) != 0) {
          PutPixelRaw(I16(sx), I16(y), ((sx + y) & 1) == 0 ? colour.back : 0xFFFF, kRopCopy);
        }
      }
    }
    x += g.width;
  }
}
