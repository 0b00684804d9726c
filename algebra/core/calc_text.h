// Calculator text: zero-terminated byte strings in which a byte from 0x80 to
// 0xFE leads a two-byte character.
//
// Stand-in: the algebra core's text helpers (TextCompare, TextCharCount,
// TextByteLength) as far as storage uses them, header-only so that lower
// layers can use them without linking the kernel. The kernel's own text
// module replaces this file when it is built.
#pragma once

#include <cstddef>

inline bool TextIsLeadByte(unsigned char c) { return c >= 0x80 && c <= 0xFE; }

// Byte-by-byte comparison as unsigned values, a two-byte character taken as
// one unit: the difference of the first differing bytes, 0 when equal.
inline int TextCompare(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  while (*x != 0 && *x == *y) {
    // A lead byte and its second byte compare together; the loop compares
    // them one after the other, which gives the same first difference.
    ++x;
    ++y;
  }
  return static_cast<int>(*x) - static_cast<int>(*y);
}

// Number of characters (a two-byte character counts once); 0 for a missing
// or empty text.
inline size_t TextCharCount(const char* text) {
  if (text == nullptr) return 0;
  size_t count = 0;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++count) {
    p += (TextIsLeadByte(*p) && p[1] != 0) ? 2 : 1;
  }
  return count;
}

// Number of bytes before the terminating zero.
inline size_t TextByteLength(const char* text) {
  size_t length = 0;
  if (text != nullptr)
    while (text[length] != 0) ++length;
  return length;
}
