#pragma once

// One character read from UTF-8 text that came from the desktop (the
// clipboard, a dropped or opened file, a MathML text, typed input).
// Only the well-formed shortest form of a scalar value is a character:
// overlong forms (C0/C1 leads, E0 below A0, F0 below 90), encoded surrogate
// halves (ED A0..BF), values past 10FFFF, stray continuation bytes and cut
// sequences are invalid, and each invalid byte is read on its own, so the
// caller puts one substitute for each and never the character an overlong
// form spells.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Utf8Sequence {
  uint32_t code = 0;   // the scalar value when valid
  size_t length = 1;   // bytes taken: the sequence's, or 1 for an invalid byte
  bool valid = false;
};

// The character at text[0] of the `size` bytes; size must be at least 1.
Utf8Sequence ReadUtf8Sequence(const unsigned char* text, size_t size);

// The whole text in UTF-16, U+FFFD for each invalid byte (a value past
// FFFF as a pair of surrogates).
std::u16string Utf8TextToUtf16(std::string_view text);
