// Fonts and text measuring of the math objects: character runs use kit
// fonts 25 and 26; text a 2D object measures itself uses kit font 18, which
// also stands in when a font is null. Sizes come from the kit's screen
// (0 when no screen is registered).
#pragma once

#include <cstdint>

struct PegFont;

const PegFont* MathFont25();
const PegFont* MathFont26();
// True when font is kit font 26.
bool IsMathFont26(const PegFont* font);

struct MathTextSize {
  int16_t width = 0;
  int16_t height = 0;
};

// The screen's text height of text in font and its width for byteCount
// bytes (-1: all); kit font 18 for a null font, the letter "d" for a null text.
MathTextSize MeasureTextSize(const char* text, int16_t byteCount, const PegFont* font);
// One character's size, or the letter "d"'s for code -1.
MathTextSize MeasureChar(int32_t code, const PegFont* font);
// The single-byte codes 13 (carriage return) and 32 (blank).
inline bool IsBreakCharacter(uint16_t code) { return code == 13 || code == 32; }
