// The Graph Editor's lines in main memory: line index i (0 to 4) is the
// tokenised text variable "py" + (i + 1) of folder "system", its 8-byte
// attribute record u16 3232, u8 0, u8 tick state, u16 colour (RGB565),
// u16 last word.
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint16_t kGraphLineAttributeKind = 3232;
// The longest text a line shows, in characters.
inline constexpr int32_t kGraphLineTextLimit = 500;

struct GraphLineRecord {
  std::string text;  // display text, at most 500 characters
  bool ticked = false;
  uint16_t colour = 0;
};

// "py1" to "py5" for index 0 to 4.
std::string GraphLineVarName(int32_t index);
// The stored line: its text cut to 500 characters, tick and colour; a
// missing or damaged variable gives an empty, unticked line in the index's
// default colour.
GraphLineRecord ReadGraphLine(int32_t index);
// The text cut to its first count characters (a two-byte character counts
// once).
std::string LeftCharacters(const std::string& text, int32_t count);
// The line's variable deleted and stored anew from the text with the
// attributes {3232, 0, tick, colour, lastWord}: the store's result.
int32_t StoreGraphLine(int32_t index, const char* text, bool ticked, uint16_t colour, uint16_t lastWord = 0);
// The colour written into the variable's attributes; a missing variable is
// stored from the text (when not empty) with the tick state and last word
// 0xFFFF.
void StoreGraphLineColour(int32_t index, uint16_t colour, const char* text, bool ticked);
// The line's variable deleted.
void DeleteStoredFunction(int32_t index);
