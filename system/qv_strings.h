// QVStrings: fitting a calculator text into a pixel width. A text and a font
// are set; FitToWidth answers the text when it fits, else its longest prefix
// of whole characters that fits when followed by the continuation glyph
// "\xee\x8f", followed by that glyph.
#pragma once

#include <cstdint>
#include <string>

struct PegFont;

namespace shell {

class QVStrings {
 public:
  void SetText(const char* text) { text_ = text != nullptr ? text : ""; }
  void SetFont(const PegFont* font) { font_ = font; }
  std::string FitToWidth(int32_t width) const;

  static std::string FitToWidth(const char* text, const PegFont* font, int32_t width);
  // The width of a calculator text in the font (null: the default font).
  static int32_t TextWidth(const char* text, const PegFont* font);

 private:
  std::string text_;
  const PegFont* font_ = nullptr;
};

}  // namespace shell
