/*
 * Draws one centred line of text for a dialog, and measures and wraps text to a given width. The
 * line holds a reference on its text's glyphs from construction to destruction; SetText swaps it
 * through ReplaceShownText. Drawing and measuring look up the current glyph cache anew and fall
 * back to the kit's default font, so WrapMessageText cuts by the widths that Draw centres with.
 */
#include "exchange/ui/qwx_message_line.h"

#include <algorithm>

#include "exchange/ui/qwx_glyph_cache.h"
#include "exchange/ui/qwx_progress.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/widget_text.h"

namespace {

// The line's text stands this far above the line's bottom.
constexpr int kTextRise = 11;

}  // namespace

QWXMessageLine::QWXMessageLine(const PegRect& rect, std::string text) : PegThing(rect, 1046, 0), text_(std::move(text)) {
  RemoveStatus(kStatusAcceptsFocus);
  if (QWXGlyphCache* cache = QWXGlyphCache::Current()) {
    cache->Acquire(text_);
    cache->LoadPending();
  }
}

QWXMessageLine::~QWXMessageLine() {
  if (QWXGlyphCache* cache = QWXGlyphCache::Current()) cache->Release(text_);
}

void QWXMessageLine::SetText(const std::string& text) {
  ReplaceShownText(text_, text);
  if (IsVisible()) Draw();
}

void QWXMessageLine::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr || parent == nullptr) return;
  screen->BeginDraw(this);
  PegColor fill{parent->colors[0], parent->colors[0], 1};
  screen->Rectangle(this, client, fill, 0);
  QWXGlyphCache* cache = QWXGlyphCache::Current();
  int width = 0, height = 0;
  if (cache != nullptr) {
    cache->MeasureText(text_, width, height);
  } else {
    width = WidgetTextWidth(text_.c_str(), PegGetDefaultFont());
  }
  const int itemWidth = client.right - client.left;
  PegRect at = client;
  at.top = static_cast<int16_t>(client.bottom - kTextRise);
  // With left 10, right 210 and a text 60 wide the start is 10 + (100 - 30) = 80; a text 300 wide
  // would start at -40 and is held at 10.
  at.left = static_cast<int16_t>(std::max<int>(client.left, client.left + (itemWidth / 2 - width / 2)));
  if (cache != nullptr) {
    cache->DrawText(text_, this, at);
  } else {
    DrawTextInClient(static_cast<int16_t>(at.left - client.left), static_cast<int16_t>(at.top - client.top),
                     text_.c_str(), PegColor{colors[1], colors[0], 0}, PegGetDefaultFont(), -1, 0, 0);
  }
  screen->EndDraw();
}

int MessageTextWidth(const std::string& text) {
  QWXGlyphCache* cache = QWXGlyphCache::Current();
  if (cache == nullptr) return WidgetTextWidth(text.c_str(), PegGetDefaultFont());
  // The text may not be on show anywhere, so its glyphs are referenced just for the measuring and
  // released again.
  cache->Acquire(text);
  cache->LoadPending();
  int width = 0, height = 0;
  cache->MeasureText(text, width, height);
  cache->Release(text);
  return width;
}

// If three characters fit, "ab cd" is tried as "a", "ab" and "ab "; the blank seen at 2 wins over
// the plain cut at 3, giving "ab", and the blank itself is dropped before "cd" goes round again.
std::vector<std::string> WrapMessageText(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (MessageTextWidth(rest) > width) {
    // The longest head that fits, cut at its last blank or path separator,
    // else at its last character (a two-byte character is never cut).
    size_t blank = std::string::npos, slash = std::string::npos, plain = std::string::npos;
    for (size_t end = 0; end < rest.size();) {
      const auto byte = static_cast<uint8_t>(rest[end]);
      const size_t next = end + (QWXGlyphCache::IsLeadByte(byte) ? 2 : 1);
      if (next >= rest.size() || MessageTextWidth(rest.substr(0, next)) > width) break;
      if (rest[next] == ' ') blank = next;
      if (byte == '/' || byte == '\\') slash = next;
      plain = next;
      end = next;
    }
    size_t cut = plain;
    if (blank != std::string::npos || slash != std::string::npos)
      cut = blank == std::string::npos ? slash : slash == std::string::npos ? blank : std::max(blank, slash);
    // Not even the first character fits, or it is the last one left: the rest goes out wider than
    // width, as another round would cut nothing and never end.
    if (cut == std::string::npos) break;
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}
