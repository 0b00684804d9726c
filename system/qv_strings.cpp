/*
 * Measures calculator text glyph by glyph and shortens it to a pixel width, moving by whole
 * characters so that a multi-byte one is never split.
 */
#include "system/qv_strings.h"

#include "guikit/screen/peg_font.h"
#include "storage/objects/calc_chars.h"

namespace shell {

namespace {

constexpr const char* kContinuation = "\xee\x8f";

}  // namespace

int32_t QVStrings::TextWidth(const char* text, const PegFont* font) {
  if (font == nullptr) font = PegGetDefaultFont();
  int32_t width = 0;
  for (const char* p = text; p != nullptr && *p != 0;) {
    int size = 1;
    width += PegFindGlyph(font, PegReadChar(p, &size)).width;
    // Stepping at least one byte keeps the loop moving even if the reader reports no size.
    p += size > 0 ? size : 1;
  }
  return width;
}

std::string QVStrings::FitToWidth(const char* text, const PegFont* font, int32_t width) {
  if (text == nullptr) return std::string();
  if (font == nullptr) font = PegGetDefaultFont();
  if (TextWidth(text, font) <= width) return text;
  // The mark's width is set aside first. With width 50, a mark of 10 and glyphs of 12, room is 40:
  // three glyphs use 36, a fourth would need 48, so three and the mark remain. If not even the
  // first glyph fits, the result is the mark alone.
  const int32_t room = width - TextWidth(kContinuation, font);
  int32_t used = 0;
  const char* end = text;
  for (const char* p = text; *p != 0;) {
    int size = 1;
    const int32_t w = PegFindGlyph(font, PegReadChar(p, &size)).width;
    if (size <= 0) size = 1;
    if (used + w > room) break;
    used += w;
    p += size;
    end = p;
  }
  return std::string(text, end) + kContinuation;
}

std::string QVStrings::FitToWidth(int32_t width) const { return FitToWidth(text_.c_str(), font_, width); }

}  // namespace shell
