/*
 * Looks up the kit fonts used by the math objects and measures text through the registered screen,
 * a single character being encoded into a short string first.
 */
#include "mathobjects/math_measure.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "storage/objects/qv_string.h"

const PegFont* MathFont25() { return PegGetFont(25); }
const PegFont* MathFont26() { return PegGetFont(26); }
// Null is refused first, so it cannot match even if the font lookup itself gives null.
bool IsMathFont26(const PegFont* font) { return font != nullptr && font == PegGetFont(26); }

MathTextSize MeasureTextSize(const char* text, int16_t byteCount, const PegFont* font) {
  if (font == nullptr) font = PegGetFont(18);
  if (text == nullptr) text = "d";
  MathTextSize size;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return size;
  size.height = screen->TextHeight(text, font);
  size.width = screen->TextWidth(text, font, byteCount);
  return size;
}

MathTextSize MeasureChar(int32_t code, const PegFont* font) {
  if (code < 0) return MeasureTextSize("d", -1, font);
  char buffer[3];
  // The buffer is measured with count -1, so it has to end in a terminator.
  EncodeCalcChar(buffer, static_cast<uint16_t>(code));
  return MeasureTextSize(buffer, -1, font);
}
