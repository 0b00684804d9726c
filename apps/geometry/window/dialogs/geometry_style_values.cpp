/*
 * Translates style numbers between geometry objects and the framework's dialogs with functions
 * that share no state. The two directions are not exact inverses, so a value can change by passing
 * through: colour 255 goes in as automatic and returns as 254.
 */
#include "apps/geometry/window/dialogs/geometry_style_values.h"

namespace geomapp {
namespace {

constexpr uint16_t kNoColour = 255;
constexpr uint16_t kNoFill = 254;
// The style levels: 2 the line style alone, 3 with the colour, 5 with the
// fill.
constexpr uint32_t kStyleLevelWithoutColour = 2;
constexpr uint32_t kStyleLevelWithFill = 5;

// The special kinds carry colour 0 as a filler; the way back reads the colour only when the kind
// is none of them.
QVStyleColor Value(uint32_t kind, uint16_t colour) {
  QVStyleColor out;
  out.kind = kind;
  out.colour = colour;
  return out;
}

}  // namespace

QVStyleColor StyleColourToDialog(uint16_t colour) {
  if (colour == kMixedStyleValue) return Value(kStyleColorMix, 0);
  if (colour == kNoColour) return Value(kStyleColorAuto, 0);
  return Value(kStyleColorFixed, colour);
}

QVStyleColor StyleFillToDialog(uint16_t fill) {
  if (fill == kMixedStyleValue) return Value(kStyleColorMix, 0);
  if (fill == kNoFill || fill == kNoColour) return Value(kStyleColorClear, 0);
  return Value(kStyleColorFixed, fill);
}

uint16_t DialogToStyleColour(const QVStyleColor& value) {
  if (value.kind == kStyleColorMix) return kMixedStyleValue;
  if (value.kind == kStyleColorAuto || value.kind == kStyleColorClear) return kSpecialStyleValue;
  return value.colour;
}

// 0, 3 and 18 survive the round trip through ChoiceToLineStyle; 5 becomes choice 0 and returns as
// 2.
uint32_t LineStyleToChoice(uint16_t lineStyle) {
  switch (lineStyle) {
    case 0: return 7;
    case 3: return 1;
    case 18: return 6;
    default: return 0;
  }
}

uint16_t ChoiceToLineStyle(uint32_t choice) {
  switch (choice) {
    case 1: return 3;
    case 6: return 18;
    case 7: return 0;
    default: return 2;
  }
}

// Thicknesses 1, 3 and 5 become 18, 2 and 3 and return unchanged through LineStyleToThickness; 4
// also becomes 3 and returns as 5.
uint16_t ThicknessToLineStyle(uint16_t thickness) {
  switch (thickness) {
    case 0: return 0;
    case 1: return 18;
    case 3: return 2;
    default: return 3;
  }
}

GreyedStyleRows StyleRowsGreyedForLevel(uint32_t level) {
  // At most three rows are written, so a -1 always ends the list: level 2 gives 0, 2, 3, level 3
  // gives 0, 3 and level 5 gives 0 alone.
  GreyedStyleRows greyed{{-1, -1, -1, -1}};
  int n = 0;
  greyed.rows[n++] = kStyleTextColourRow;
  if (level <= kStyleLevelWithoutColour) greyed.rows[n++] = kStyleLineColourRow;
  if (level < kStyleLevelWithFill) greyed.rows[n++] = kStyleFillRow;
  return greyed;
}

uint16_t LineStyleToThickness(uint16_t lineStyle) {
  switch (lineStyle) {
    case 0: return 0;
    case 2: return 3;
    case 3: return 5;
    default: return 1;
  }
}

}  // namespace geomapp
