/*
 * Walks calculator text by character, so that the second byte of a pair is not mistaken for a
 * control character. A lead byte directly before the NUL counts alone, which keeps each walk
 * inside the text.
 */
#include "storage/objects/calc_chars.h"

#include <cstring>
#include <new>

uint16_t PegReadChar(const char* p, int* size) {
  const uint8_t b = static_cast<uint8_t>(p[0]);
  if (PegIsLeadByte(b) && p[1] != 0) {
    if (size != nullptr) *size = 2;
    return static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(p[1]));
  }
  if (size != nullptr) *size = 1;
  return b;
}

int32_t PegFirstLineLength(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p != 0) {
    // A pair is skipped whole, so a second byte of 0x0A or 0x0D does not end the line.
    if (PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0) {
      p += 2;
      continue;
    }
    if (*p == '\r' || *p == '\n') break;
    ++p;
  }
  return static_cast<int32_t>(p - text);
}

char* PegCopyFirstLine(const char* text) {
  const int32_t n = PegFirstLineLength(text);
  // Null text has length 0 and yields an empty copy, so a null result means only that memory ran
  // out. The caller releases the copy with delete[].
  char* copy = new (std::nothrow) char[static_cast<size_t>(n) + 1];
  if (copy == nullptr) return nullptr;
  if (n > 0) std::memcpy(copy, text, static_cast<size_t>(n));
  copy[n] = 0;
  return copy;
}

char* PegTabsToSpaces(char* text) {
  if (text == nullptr) return nullptr;
  char* p = text;
  while (*p != 0) {
    if (PegIsLeadByte(static_cast<uint8_t>(*p)) && p[1] != 0) {
      p += 2;
      continue;
    }
    if (*p == '\t') *p = ' ';
    ++p;
  }
  return p;
}
