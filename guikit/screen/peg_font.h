// Fonts of the kit: the font record (one record per character page, chained),
// the built-in fonts, the table that maps font ids 0 to 34 to fonts, and the
// glyph lookup shared by text measuring and drawing.
#pragma once

#include <cstdint>

enum : uint8_t {
  kFontVariableWidth = 0x01,  // the offset table is used
};

struct PegFont {
  uint8_t flags = 0;
  uint8_t ascent = 0;
  uint8_t descent = 0;
  uint8_t height = 0;
  uint16_t bytes_per_row = 0;  // length of one row of the glyph strip
  uint16_t first = 0;          // code of the first glyph of the page
  uint16_t last = 0;           // code of the last glyph
  uint16_t reserved = 0;
  // Variable width: (last - first + 2) bit offsets, glyph i occupying bits
  // offsets[i] .. offsets[i + 1] - 1 of every row.
  const uint16_t* offsets = nullptr;
  // Fixed width: the width of every glyph, glyph i starting at bit width * i.
  uint16_t fixed_width = 0;
  const PegFont* next = nullptr;  // next page of the same font
  const uint8_t* strip = nullptr;  // height rows of bytes_per_row bytes, MSB leftmost
};

// The built-in fonts (the first page of each).
extern const PegFont PegFontWide16;
extern const PegFont PegFontRegular16;
extern const PegFont PegFontSmall11;
extern const PegFont PegFontNarrow16;
extern const PegFont PegFontNarrow16Alt;
extern const PegFont PegFontMissing;

constexpr int kFontTableSize = 35;

// Font of an id (0 to 34); ids above 34 give the default font.
const PegFont* PegGetFont(uint8_t id);
const PegFont* PegGetDefaultFont();
const PegFont* PegGetTitleFont();
const PegFont* PegGetFontForSet();
const PegFont* PegGetSmallFont();
const PegFont* PegGetNarrowFont();
// Stores font in the table slot of id (ids of 35 and above are ignored).
void PegSetFont(uint8_t id, const PegFont* font);
// Empties every table slot.
void PegResetFontTable();

// Sets a table slot to the font of another id for its lifetime and restores
// the slot afterwards. With an id of 35 or more it does nothing. Objects of
// this kind must end in the reverse order of their construction.
class PegFontOverride {
 public:
  PegFontOverride(uint8_t slot, uint8_t font_id);
  ~PegFontOverride();
  PegFontOverride(const PegFontOverride&) = delete;
  PegFontOverride& operator=(const PegFontOverride&) = delete;

 private:
  uint8_t slot_;
  bool active_;
  const PegFont* saved_ = nullptr;
};

// One glyph: its page and where it lies in the page's strip.
struct PegGlyph {
  const PegFont* page = nullptr;
  uint16_t start = 0;  // first bit of the glyph in every row
  uint16_t width = 0;
};

// Looks the character code up in font's pages (0xEE01 is drawn as 0xEEAF when
// the imaginary-unit setting is on); a character no page has, or a glyph of
// width 0, gives glyph 0 of PegFontMissing.
PegGlyph PegFindGlyph(const PegFont* font, uint16_t code);
// Width in pixels of the first count bytes of a calculator text (all of it
// for a negative count) in font (the default font for null), capped at
// 32,767; 0 for a null text. Needs no screen.
int16_t PegMeasureText(const char* text, const PegFont* font, int16_t count = -1);
