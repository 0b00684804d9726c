// QWXMessageLine: the owner-drawn message line of the exchange dialogs.
// Calculator text drawn through the current glyph cache, centred on the
// line (never left of it) with its top 11 pixels above the bottom, cut with
// the ellipsis glyph when too wide; the kit's font when there is no cache.
// The text's glyphs stay referenced while the line shows it.
#pragma once

#include <string>
#include <vector>

#include "guikit/core/peg_thing.h"

class QWXMessageLine : public PegThing {
 public:
  QWXMessageLine(const PegRect& rect, std::string text);
  ~QWXMessageLine() override;
  void SetText(const std::string& text);
  const std::string& Text() const { return text_; }
  void Draw() override;

 private:
  std::string text_;
};

// The width the message line gives text (through the current glyph cache,
// else the kit's font).
int MessageTextWidth(const std::string& text);
// Text cut into lines no wider than width: each at its last blank (which
// goes) or after its last "/" or "\\" of a path, else after its last whole
// character; a text that fits is one line.
std::vector<std::string> WrapMessageText(const std::string& text, int width);
