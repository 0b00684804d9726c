// The built-in fonts (generated glyph data), the font table and the getters
// that choose fonts by id and by the shell's font-set setting.
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_font.h"

#include "guikit/screen/generated/font_missing.h"
#include "guikit/screen/generated/font_narrow16.h"
#include "guikit/screen/generated/font_narrow16_alt.h"
#include "guikit/screen/generated/font_regular16.h"
#include "guikit/screen/generated/font_small11.h"
#include "guikit/screen/generated/font_wide16.h"

namespace {

const PegFont* g_table[kFontTableSize] = {};

}  // namespace

const PegFont* PegGetDefaultFont() {
  return kit_shell::GetFontSetSetting() == 2 ? &PegFontWide16 : &PegFontRegular16;
}

const PegFont* PegGetTitleFont() {
  return kit_shell::GetFontSetSetting() == 2 ? &PegFontWide16 : &PegFontNarrow16Alt;
}

const PegFont* PegGetFontForSet() {
  switch (kit_shell::GetFontSetSetting()) {
    case 0: return &PegFontRegular16;
    case 1: return &PegFontNarrow16Alt;
    default: return &PegFontNarrow16;
  }
}

const PegFont* PegGetSmallFont() { return &PegFontSmall11; }
const PegFont* PegGetNarrowFont() { return &PegFontNarrow16; }

const PegFont* PegGetFont(uint8_t id) {
  switch (id) {
    case 30: return &PegFontRegular16;
    case 31: return &PegFontNarrow16Alt;
    case 32: return &PegFontSmall11;
    case 33: return &PegFontNarrow16;
    case 34: return &PegFontWide16;
    default: break;
  }
  if (id >= kFontTableSize) return PegGetDefaultFont();
  if (g_table[id] != nullptr) return g_table[id];
  switch (id) {
    case 1:
    case 22: return PegGetTitleFont();
    case 7:
    case 21:
    case 24:
    case 27: return kit_shell::GetFontSetSetting() != 0 ? &PegFontNarrow16 : &PegFontRegular16;
    case 18:
    case 19:
    case 25: return PegGetFontForSet();
    case 20:
    case 23: return PegGetDefaultFont();
    case 26:
    case 28: return &PegFontWide16;
    default: return &PegFontNarrow16;
  }
}

void PegSetFont(uint8_t id, const PegFont* font) {
  if (id < kFontTableSize) g_table[id] = font;
}

void PegResetFontTable() {
  for (const PegFont*& f : g_table) f = nullptr;
}

PegFontOverride::PegFontOverride(uint8_t slot, uint8_t font_id)
    : slot_(slot), active_(slot < kFontTableSize && font_id < kFontTableSize) {
  if (!active_) return;
  saved_ = g_table[slot];
  g_table[slot] = PegGetFont(font_id);
}

PegFontOverride::~PegFontOverride() {
  if (active_) g_table[slot_] = saved_;
}

PegGlyph PegFindGlyph(const PegFont* font, uint16_t code) {
  if (code == 0xEE01 && kit_shell::GetImaginaryUnitSetting() != 0) code = 0xEEAF;
  for (const PegFont* page = font; page != nullptr; page = page->next) {
    if (code < page->first || code > page->last) continue;
    const uint16_t index = static_cast<uint16_t>(code - page->first);
    PegGlyph g{page, 0, 0};
    if ((page->flags & kFontVariableWidth) != 0 && page->offsets != nullptr) {
      g.start = page->offsets[index];
      g.width = static_cast<uint16_t>(page->offsets[index + 1] - page->offsets[index]);
    } else {
      g.start = static_cast<uint16_t>(page->fixed_width * index);
      g.width = page->fixed_width;
    }
    if (g.width != 0) return g;
    break;
  }
  return PegGlyph{&PegFontMissing, PegFontMissing.offsets[0],
                  static_cast<uint16_t>(PegFontMissing.offsets[1] - PegFontMissing.offsets[0])};
}
