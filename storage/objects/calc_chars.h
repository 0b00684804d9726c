// Characters of calculator text as the kit sees them: a byte 0xEC, 0xED or
// 0xEE leads a two-byte character whose code is lead * 256 + next byte; every
// other byte is a character of its own. Small text functions of the
// calculator string and of the GUI kit's text widgets.
#pragma once

#include <cstdint>

inline bool PegIsLeadByte(uint8_t b) { return b >= 0xEC && b <= 0xEE; }
inline bool PegStartsWithLeadByte(const char* text) {
  return text != nullptr && PegIsLeadByte(static_cast<uint8_t>(*text));
}
// 2 for a lead byte with a byte after it, else 1.
inline int PegCharSize(const char* p) { return (PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0) ? 2 : 1; }
inline bool PegIsTwoByteCode(uint16_t code) { return code >= 0xEC00 && code <= 0xEEFF; }
inline bool PegIsPrintableCode(uint16_t code) { return (code >= 32 && code <= 126) || PegIsTwoByteCode(code); }

// Reads the character at p (two bytes after a lead byte, unless the next byte
// is the terminating NUL) and returns its code; *size gets 1 or 2.
uint16_t PegReadChar(const char* p, int* size);
// Number of characters; any byte of 0xEC or above takes the next byte with it
// (unless that byte is the terminating NUL).
inline int32_t PegCharCount(const char* text) {
  if (text == nullptr) return 0;
  int32_t n = 0;
  for (const char* p = text; *p != 0; ++n) p += (static_cast<uint8_t>(*p) >= 0xEC && p[1] != 0) ? 2 : 1;
  return n;
}
// Bytes taken by the first n characters (same rule); 0 for null or n < 1.
inline int32_t PegBytesOfChars(const char* text, int n) {
  if (text == nullptr || n < 1) return 0;
  const char* p = text;
  for (int i = 0; i < n && *p != 0; ++i) p += (static_cast<uint8_t>(*p) >= 0xEC && p[1] != 0) ? 2 : 1;
  return static_cast<int32_t>(p - text);
}
// Offset of the first CR or LF that does not follow a lead byte, or the length.
int32_t PegFirstLineLength(const char* text);
// A new NUL-terminated heap copy (new[]) of the first line; null when memory runs out.
char* PegCopyFirstLine(const char* text);
// Replaces in place every tab that does not follow a lead byte by a space and
// returns the position of the terminating NUL.
char* PegTabsToSpaces(char* text);
