// The hidden decimal/hexadecimal converter's arithmetic: a typed number or
// expression as its integer part in decimal and in hexadecimal (negative
// values in two's complement), with a number of figures and grouping.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/obcd.h"

// The "Figure" menu: Auto, then 1 to 13 figures; the "Space " menu: no
// spacing, then groups of 2 to 6.
inline constexpr uint16_t kHexFiguresAuto = 300;
inline constexpr uint16_t kHexFiguresLast = 313;
inline constexpr uint16_t kHexSpacingNone = 200;
inline constexpr uint16_t kHexSpacingLast = 205;

struct HexResult {
  int32_t code = 0;           // 0, or the calculator error code
  uint32_t errorPosition = 0; // the tokeniser's error byte (code 2 and the like)
  std::string decimal;        // the decimal line (calculator text)
  std::string digits;         // the raw hexadecimal digits, empty when none
  std::string message;        // "Overflow", "NoInteger" or "NonNumerical ERROR"
  bool negative = false;
};

// The raw digits of an integer value, or the message in result.
void ToHexDigits(OBCD value, HexResult* result);
// The raw digits to the figures and spacing of the menus.
std::string FormatHexDigits(const std::string& digits, bool negative, uint16_t figures, uint16_t spacing);
// Evaluates the calculator text approximately and converts it.
HexResult ConvertToHex(const char* text);
// The hexadecimal line: the formatted digits, or the message.
std::string HexLineText(const HexResult& result, uint16_t figures, uint16_t spacing);
