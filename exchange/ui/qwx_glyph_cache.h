// Folder exchange/ui: what the exchange screens draw and ask with (the glyph
// cache, the dialogs and the progress runner); it calls the GUI kit, the
// framework and the exchange objects.
//
// QWXGlyphCache: one small bitmap per calculator character, made only while
// some text in use needs it and freed when none does, to measure and draw
// calculator texts (names of variables and folders) on the kit's screen.
// The glyphs come from one of the kit's fonts, chosen by name with
// SetResourceLibrary; until one is chosen nothing loads and texts draw
// nothing. Each glyph keeps the name of its bitmap ("IDB_0X41",
// "IDB_0XEC41").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guikit/core/peg_rect.h"
#include "guikit/screen/peg_bitmap.h"

struct PegFont;
class PegThing;

class QWXGlyphCache {
 public:
  struct Entry {
    int32_t count = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::unique_ptr<PegBitmap> bitmap;  // null until loaded
    std::vector<uint16_t> pixels;
  };

  QWXGlyphCache();
  ~QWXGlyphCache();
  QWXGlyphCache(const QWXGlyphCache&) = delete;
  QWXGlyphCache& operator=(const QWXGlyphCache&) = delete;

  static bool IsLeadByte(uint8_t byte) { return byte >= 0xEC && byte <= 0xEE; }
  // The bitmap name of a character: "IDB_0X%.2X" for page 0, else with the
  // lead byte (page + 235) in front.
  static std::string ResourceName(int page, uint8_t code);

  // Chooses the kit font the glyphs come from ("Regular16", "Wide16",
  // "Small11", "Narrow16"); false for another name (the font stays). Loaded
  // glyphs are made again from the new font.
  bool SetResourceLibrary(const std::string& name);

  void Acquire(const std::string& text) { AddTextReferences(text, +1); }
  void Release(const std::string& text) { AddTextReferences(text, -1); }
  // Loads every referenced glyph that is not loaded.
  void LoadPending();
  // Frees every loaded glyph that nothing references.
  void Purge();
  void Lock() { ++locks_; }
  // The last unlock loads and frees what the batch changed.
  void Unlock();

  // Width (each glyph and one pixel after it) and height (the tallest).
  void MeasureText(const std::string& text, int& width, int& height);
  // Draws the text top-aligned from rect's left edge, whole glyphs only; a
  // text wider than rect ends in the ellipsis glyph. rect.left comes back
  // advanced past what was drawn.
  void DrawText(const std::string& text, PegThing* caller, PegRect& rect);

  // The entry, loaded first when it is referenced and has no bitmap.
  Entry& GetEntry(int page, uint8_t code);
  void ForEachEntry(const std::function<void(int page, uint8_t code, Entry&)>& visit);
  int LockCount() const { return static_cast<int>(locks_); }

  // The cache of the exchange document while it exists (else null).
  static QWXGlyphCache* Current();
  static void SetCurrent(QWXGlyphCache* cache);

 private:
  void AddTextReferences(const std::string& text, int delta);
  void LoadGlyph(int page, uint8_t code, Entry& entry);
  void DrawGlyph(const Entry& entry, PegThing* caller, PegPoint where);

  uint32_t locks_ = 0;
  const PegFont* font_ = nullptr;
  bool dirty_ = false;
  Entry entries_[4 * 256];
  Entry* ellipsis_ = nullptr;
};

// Holds a cache locked for a scope.
class QWXGlyphCacheLock {
 public:
  explicit QWXGlyphCacheLock(QWXGlyphCache* cache) : cache_(cache) {
    if (cache_ != nullptr) cache_->Lock();
  }
  ~QWXGlyphCacheLock() {
    if (cache_ != nullptr) cache_->Unlock();
  }
  QWXGlyphCacheLock(const QWXGlyphCacheLock&) = delete;
  QWXGlyphCacheLock& operator=(const QWXGlyphCacheLock&) = delete;

 private:
  QWXGlyphCache* cache_;
};
