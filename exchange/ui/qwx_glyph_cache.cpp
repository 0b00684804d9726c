/*
 * Keeps a reference count and an optional 16-bit bitmap for each of 1024 characters, indexed as
 * page * 256 + code. Acquire and Release only change counts; bitmaps follow when the last lock is
 * released, on LoadPending or Purge, or when GetEntry meets a referenced character without one.
 * Measuring and drawing walk a text with the same decoder and the same advance, so their widths
 * agree. A font must be chosen with SetResourceLibrary before anything can load, and a text must
 * be acquired before its glyphs can be relied on.
 */
#include "exchange/ui/qwx_glyph_cache.h"

#include <cstdio>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

// Page of lead byte 0xEE, since 0xEE is 238 and 238 - 235 = 3. Both codes below live on it.
constexpr int kPinnedPage = 3;
constexpr uint8_t kFallbackCode = 0x98;  // 0xEE 0x98, drawn for a character without a glyph
constexpr uint8_t kEllipsisCode = 0x8F;  // 0xEE 0x8F, drawn where a text is cut
constexpr uint16_t kInk = 0x0000;
constexpr uint16_t kPaper = 0xFFFF;

QWXGlyphCache* g_current = nullptr;

// Calls visit with the page and code of each character of a calculator text.
template <typename Visit>
void EachCharacter(const std::string& text, Visit visit) {
  // An embedded zero byte ends the text, as it would in a C string.
  for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (QWXGlyphCache::IsLeadByte(byte)) {
      if (i + 1 >= text.size() || text[i + 1] == 0) return;  // a text cut after its lead byte ends there
      // Lead bytes 0xEC to 0xEE map to pages 1 to 3, so 0xEC 0x41 is visited once as page 1, code
      // 0x41. The ++i consumes the second byte, which would otherwise be visited again as a page 0
      // character.
      visit(byte - 235, static_cast<uint8_t>(text[++i]));
    } else {
      visit(0, byte);
    }
  }
}

// The match is exact, including case; null lets SetResourceLibrary refuse the name and keep the
// present font.
const PegFont* FontNamed(const std::string& name) {
  if (name == "Regular16") return &PegFontRegular16;
  if (name == "Wide16") return &PegFontWide16;
  if (name == "Small11") return &PegFontSmall11;
  if (name == "Narrow16") return &PegFontNarrow16;
  return nullptr;
}

}  // namespace

std::string QWXGlyphCache::ResourceName(int page, uint8_t code) {
  char name[16];
  if (page == 0) {
    std::snprintf(name, sizeof name, "IDB_0X%.2X", code);
  } else {
    // The longest name, such as "IDB_0XEC41", has ten characters and fits the buffer with its
    // terminator.
    std::snprintf(name, sizeof name, "IDB_0X%.2X%.2X", page + 235, code);
  }
  return name;
}

QWXGlyphCache::QWXGlyphCache() {
  dirty_ = true;
  Acquire("\xEE\x98");
  Acquire("\xEE\x8F");
  // No font is set yet, so this loads nothing. The references taken above make SetResourceLibrary
  // load the two glyphs as soon as a font is chosen.
  LoadPending();
  dirty_ = false;
  // The pointer stays valid for the cache's lifetime, because entries_ is a member array and the
  // cache cannot be copied.
  ellipsis_ = &entries_[kPinnedPage * 256 + kEllipsisCode];
}

QWXGlyphCache::~QWXGlyphCache() {
  dirty_ = true;
  Release("\xEE\x98");
  Release("\xEE\x8F");
  Purge();
  // Cleared only when it is this cache, so another one that has since become current stays in
  // place.
  if (g_current == this) g_current = nullptr;
}

bool QWXGlyphCache::SetResourceLibrary(const std::string& name) {
  const PegFont* font = FontNamed(name);
  if (font == nullptr) return false;
  font_ = font;
  // Every glyph that is loaded, and every pinned or referenced one, from the new font.
  ForEachEntry([this](int page, uint8_t code, Entry& entry) {
    if (entry.bitmap != nullptr || entry.count > 0) LoadGlyph(page, code, entry);
  });
  return true;
}

void QWXGlyphCache::AddTextReferences(const std::string& text, int delta) {
  dirty_ = true;
  // Each occurrence counts: "AAB" adds two to A and one to B. Release must therefore get the same
  // text that was acquired, or counts stay off balance and glyphs are kept or freed wrongly.
  EachCharacter(text, [&](int page, uint8_t code) { entries_[page * 256 + code].count += delta; });
}

void QWXGlyphCache::LoadPending() {
  ForEachEntry([this](int page, uint8_t code, Entry& entry) {
    if (entry.bitmap == nullptr && entry.count > 0) LoadGlyph(page, code, entry);
  });
}

void QWXGlyphCache::Purge() {
  for (Entry& entry : entries_) {
    if (entry.bitmap != nullptr && entry.count == 0) {
      // The bitmap goes first because its data points into pixels. clear() alone would keep the
      // vector's memory, hence shrink_to_fit.
      entry.bitmap.reset();
      entry.pixels.clear();
      entry.pixels.shrink_to_fit();
    }
  }
}

void QWXGlyphCache::Unlock() {
  // An unmatched call stops here; decrementing the unsigned counter would wrap it round.
  if (locks_ == 0) return;
  // Work waits for the outermost unlock, so a text released and acquired again within one lock
  // keeps its bitmaps instead of having them freed and rebuilt.
  if (--locks_ == 0 && dirty_) {
    LoadPending();
    Purge();
    dirty_ = false;
  }
}

void QWXGlyphCache::MeasureText(const std::string& text, int& width, int& height) {
  width = 0;
  height = 0;
  EachCharacter(text, [&](int page, uint8_t code) {
    const Entry& entry = GetEntry(page, code);
    // A character that was never loaded has width 0 and still takes one pixel, just as in
    // DrawText.
    width += static_cast<int>(entry.width) + 1;
    if (static_cast<int>(entry.height) > height) height = static_cast<int>(entry.height);
  });
}

void QWXGlyphCache::DrawText(const std::string& text, PegThing* caller, PegRect& rect) {
  int width = 0, height = 0;
  MeasureText(text, width, height);
  const bool cut = width > rect.right - rect.left;
  // Room for the ellipsis is set aside before drawing. With left 0, right 50, three glyphs 20 wide
  // and an ellipsis 10 wide, the text measures 63 and limit is 50 - 11 = 39; one glyph is drawn,
  // the second does not fit in the remaining 18, and the ellipsis goes at 21.
  const int limit = cut ? rect.right - (static_cast<int>(ellipsis_->width) + 1) : rect.right;
  bool stopped = false;
  EachCharacter(text, [&](int page, uint8_t code) {
    if (stopped || rect.left >= limit) return;
    const Entry& entry = GetEntry(page, code);
    if (static_cast<int>(entry.width) > limit - rect.left) {
      // Without this flag a narrower character further on could still fit and be drawn after a
      // skipped one.
      stopped = true;
      return;
    }
    DrawGlyph(entry, caller, PegPoint{rect.left, rect.top});
    rect.left = static_cast<int16_t>(rect.left + entry.width + 1);
  });
  if (cut) {
    DrawGlyph(*ellipsis_, caller, PegPoint{rect.left, rect.top});
    rect.left = static_cast<int16_t>(rect.left + ellipsis_->width + 1);
  }
}

QWXGlyphCache::Entry& QWXGlyphCache::GetEntry(int page, uint8_t code) {
  // The mask keeps the index inside the array: page 5 would read page 1.
  Entry& entry = entries_[(page & 3) * 256 + code];
  if (entry.bitmap == nullptr && entry.count >= 1) LoadGlyph(page & 3, code, entry);
  return entry;
}

void QWXGlyphCache::ForEachEntry(const std::function<void(int page, uint8_t code, Entry&)>& visit) {
  for (int page = 0; page < 4; ++page)
    for (int code = 0; code < 256; ++code) visit(page, static_cast<uint8_t>(code), entries_[page * 256 + code]);
}

void QWXGlyphCache::LoadGlyph(int page, uint8_t code, Entry& entry) {
  if (font_ == nullptr) return;  // no font chosen: nothing loads
  // Page 1 with code 0x41 becomes 0xEC41; page 0 uses the code alone.
  const uint16_t character = page == 0 ? code : static_cast<uint16_t>((page + 235) << 8 | code);
  PegGlyph glyph = PegFindGlyph(font_, character);
  if (glyph.page == &PegFontMissing || glyph.width == 0) {
    // No glyph for the character: the fallback's, unless it is the fallback.
    if (page == kPinnedPage && code == kFallbackCode) return;
    glyph = PegFindGlyph(font_, static_cast<uint16_t>(0xEE00 | kFallbackCode));
    if (glyph.page == &PegFontMissing || glyph.width == 0) return;
  }
  const PegFont& font = *glyph.page;
  entry.width = glyph.width;
  entry.height = font.height;
  // Starts as all paper, so the loop below has only the ink pixels to set.
  entry.pixels.assign(static_cast<size_t>(entry.width) * entry.height, kPaper);
  for (uint32_t y = 0; y < entry.height; ++y) {
    const uint8_t* row = font.strip + static_cast<size_t>(y) * font.bytes_per_row;
    for (uint32_t x = 0; x < entry.width; ++x) {
      const uint32_t bit = glyph.start + x;
      // The strip holds one bit per pixel, highest bit first, with glyph.start as the bit offset
      // in each row. For bit 13 that is byte 1 and mask 0x80 >> 5 = 0x04.
      if (row[bit / 8] & (0x80 >> (bit % 8))) entry.pixels[y * entry.width + x] = kInk;
    }
  }
  // Made only after the pixels are in place, because assign() can move them; a bitmap that is not
  // null thus marks a loaded entry. The vector owns the pixels, which is why the bitmap is flagged
  // as not owning its data.
  entry.bitmap = std::make_unique<PegBitmap>();
  entry.bitmap->width = static_cast<uint16_t>(entry.width);
  entry.bitmap->height = static_cast<uint16_t>(entry.height);
  entry.bitmap->flags = kBitmapNotOwned;
  entry.bitmap->transparent = 0xFFFFFFFF;  // glyphs copy their own background
  entry.bitmap->data = reinterpret_cast<uint8_t*>(entry.pixels.data());
}

void QWXGlyphCache::DrawGlyph(const Entry& entry, PegThing* caller, PegPoint where) {
  PegScreen* screen = PegGetScreen();
  if (entry.bitmap == nullptr || screen == nullptr || caller == nullptr) return;
  screen->Bitmap(caller, where, entry.bitmap.get(), false, 0);
}

QWXGlyphCache* QWXGlyphCache::Current() { return g_current; }

// Only the pointer is stored; the caller keeps ownership, and the cache's destructor resets it.
void QWXGlyphCache::SetCurrent(QWXGlyphCache* cache) { g_current = cache; }
