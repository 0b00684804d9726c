// The glyph cache: glyphs made only while referenced, batches under a lock,
// texts cut with the ellipsis, the names of the glyphs' bitmaps.
#include <gtest/gtest.h>

#include <string>

#include "exchange/ui/qwx_glyph_cache.h"
#include "guikit/screen/peg_font.h"

namespace {

bool Loaded(QWXGlyphCache& cache, int page, uint8_t code) {
  bool loaded = false;
  cache.ForEachEntry([&](int p, uint8_t c, QWXGlyphCache::Entry& entry) {
    if (p == page && c == code) loaded = entry.bitmap != nullptr;
  });
  return loaded;
}

TEST(GlyphCache, GlyphsLiveWhileTextsNeedThem) {
  QWXGlyphCache cache;
  EXPECT_FALSE(Loaded(cache, 0, 'A'));  // no font yet: nothing loads
  EXPECT_FALSE(cache.SetResourceLibrary("NoSuchFont"));
  ASSERT_TRUE(cache.SetResourceLibrary("Regular16"));
  EXPECT_TRUE(Loaded(cache, 3, 0x98));  // the pinned fallback and ellipsis
  EXPECT_TRUE(Loaded(cache, 3, 0x8F));

  cache.Acquire("AB");
  cache.LoadPending();
  EXPECT_TRUE(Loaded(cache, 0, 'A'));
  cache.Release("AB");
  cache.Purge();
  EXPECT_FALSE(Loaded(cache, 0, 'A'));
  EXPECT_FALSE(Loaded(cache, 0, 'B'));
  EXPECT_TRUE(Loaded(cache, 3, 0x98));
  EXPECT_TRUE(Loaded(cache, 3, 0x8F));

  // Under a lock counts change but nothing loads until the last unlock.
  {
    QWXGlyphCacheLock outer(&cache);
    QWXGlyphCacheLock inner(&cache);
    cache.Acquire("C");
    EXPECT_FALSE(Loaded(cache, 0, 'C'));
  }
  EXPECT_TRUE(Loaded(cache, 0, 'C'));
  EXPECT_EQ(cache.LockCount(), 0);
}

TEST(GlyphCache, MeasuringAndDrawingWholeGlyphs) {
  QWXGlyphCache cache;
  ASSERT_TRUE(cache.SetResourceLibrary("Regular16"));
  cache.Acquire("iiii");
  cache.LoadPending();
  int width = 0, height = 0;
  cache.MeasureText("iiii", width, height);
  const int glyph = static_cast<int>(cache.GetEntry(0, 'i').width);
  EXPECT_EQ(width, 4 * (glyph + 1));
  EXPECT_GT(height, 0);
  cache.MeasureText("", width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);

  // It fits: drawn whole, no ellipsis.
  PegRect wide = PegRect::Make(10, 0, 200, 20);
  cache.DrawText("iiii", nullptr, wide);
  EXPECT_EQ(wide.left, 10 + 4 * (glyph + 1));
  // Too wide: whole glyphs up to the room the ellipsis leaves, then the ellipsis.
  const int ellipsis = static_cast<int>(cache.GetEntry(3, 0x8F).width);
  PegRect narrow = PegRect::Make(0, 0, static_cast<int16_t>(2 * (glyph + 1) + ellipsis + 1), 20);
  cache.Acquire("iiiiiiii");
  cache.DrawText("iiiiiiii", nullptr, narrow);
  EXPECT_EQ(narrow.left, 2 * (glyph + 1) + ellipsis + 1);
}

TEST(GlyphCache, NamesPagesAndTheFallback) {
  EXPECT_EQ(QWXGlyphCache::ResourceName(1, 0x41), "IDB_0XEC41");
  EXPECT_EQ(QWXGlyphCache::ResourceName(0, 0x41), "IDB_0X41");
  EXPECT_EQ(QWXGlyphCache::ResourceName(3, 0x98), "IDB_0XEE98");
  EXPECT_FALSE(QWXGlyphCache::IsLeadByte(0xEB));
  EXPECT_TRUE(QWXGlyphCache::IsLeadByte(0xEC));
  QWXGlyphCache cache;
  ASSERT_TRUE(cache.SetResourceLibrary("Regular16"));
  cache.Acquire("\xEB");  // a one-byte character: page 0
  int width = 0, height = 0;
  cache.MeasureText("\xEB", width, height);
  EXPECT_EQ(cache.GetEntry(0, 0xEB).count, 1);
  // A character the font lacks measures as the fallback glyph.
  uint8_t lacking = 0;
  for (int code = 0xFF; code > 0 && lacking == 0; --code)
    if (PegFindGlyph(&PegFontRegular16, static_cast<uint16_t>(0xEC00 | code)).page == &PegFontMissing)
      lacking = static_cast<uint8_t>(code);
  ASSERT_NE(lacking, 0);
  const std::string text{'\xEC', static_cast<char>(lacking)};
  cache.MeasureText(text, width, height);  // not referenced: not loaded, width 0
  EXPECT_EQ(width, 1);
  cache.Acquire(text);
  cache.MeasureText(text, width, height);
  EXPECT_EQ(width, static_cast<int>(cache.GetEntry(3, 0x98).width) + 1);
  EXPECT_GT(cache.GetEntry(3, 0x98).width, 0u);
  // A text cut after its lead byte ends there.
  cache.MeasureText(std::string("A\xEC", 2), width, height);
  EXPECT_EQ(width, static_cast<int>(cache.GetEntry(0, 'A').width) + 1);
}

}  // namespace
