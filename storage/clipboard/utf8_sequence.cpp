#include "storage/clipboard/utf8_sequence.h"

Utf8Sequence ReadUtf8Sequence(const unsigned char* text, size_t size) {
  const unsigned char lead = text[0];
  if (lead < 0x80) return Utf8Sequence{lead, 1, true};
  // The lead fixes the length and the range its first continuation byte
  // may take (the table of well-formed sequences of the Unicode standard).
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // below: an overlong form
    if (lead == 0xED) high = 0x9F;  // above: a surrogate half
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // below: an overlong form
    if (lead == 0xF4) high = 0x8F;  // above: past 10FFFF
  } else {
    return Utf8Sequence{};  // C0, C1, F5..FF or a continuation byte
  }
  if (size < length || text[1] < low || text[1] > high) return Utf8Sequence{};
  uint32_t code = lead & (0x7Fu >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((text[k] & 0xC0) != 0x80) return Utf8Sequence{};
    code = (code << 6) | (text[k] & 0x3Fu);
  }
  return Utf8Sequence{code, length, true};
}

std::u16string Utf8TextToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    const Utf8Sequence one = ReadUtf8Sequence(bytes + i, text.size() - i);
    i += one.length;
    if (!one.valid) {
      out.push_back(u'\uFFFD');
    } else if (one.code >= 0x10000) {
      const uint32_t code = one.code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(one.code));
    }
  }
  return out;
}
