/*
 * Translates host keys by table and typed characters by range test and conversion into calculator
 * key codes, with code 0 for no meaning. DecodeUtf8 takes one character at a time from a byte
 * string, giving the code point that MapTypedCharacter accepts.
 */
#include "host/key_map.h"

#include "guikit/core/peg_message.h"
#include "mathml/unicode_converter.h"
#include "storage/clipboard/utf8_sequence.h"

namespace {

const HostKeyMapping kTable[] = {
    {platform::HostKey::kEnter, kKeyEnter},
    {platform::HostKey::kBackspace, kKeyBackspace},
    {platform::HostKey::kDelete, 600},
    {platform::HostKey::kEscape, kKeyEsc},
    {platform::HostKey::kHome, 602},
    {platform::HostKey::kEnd, 603},
    {platform::HostKey::kPageUp, 604},
    {platform::HostKey::kPageDown, 605},
    {platform::HostKey::kUp, 606},
    {platform::HostKey::kDown, 607},
    {platform::HostKey::kLeft, 608},
    {platform::HostKey::kRight, 609},
};

}  // namespace

const HostKeyMapping* HostKeyTable(size_t* count) {
  if (count != nullptr) *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}

CalculatorKey MapHostKey(platform::HostKey key, bool shift) {
  for (const HostKeyMapping& m : kTable) {
    // Shift never changes the code: Shift with Left gives 608 plus kShiftModifier.
    if (m.key == key) return CalculatorKey{m.code, static_cast<uint16_t>(shift ? kShiftModifier : 0)};
  }
  return {};
}

CalculatorKey MapTypedCharacter(uint32_t unicode) {
  if (unicode >= 32 && unicode <= 126) return CalculatorKey{static_cast<uint16_t>(unicode), 0};
  // Tested before the 16-bit cast, which would otherwise turn U+1F600 into the unrelated 0xF600.
  if (unicode > 0xFFFF) return {};
  return CalculatorKey{UnicodeConverter::CalcCharOf(static_cast<uint16_t>(unicode)), 0};
}

uint32_t DecodeUtf8(const char* text, int* length) {
  int n = 0;
  uint32_t c = 0;
  if (text != nullptr && text[0] != 0) {
    // An invalid byte (an overlong form, a surrogate half, a broken
    // sequence) is one byte with no character.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // Counts up to four bytes but stops at the terminator, so a sequence cut short at the end of
    // the text is not read past it.
    size_t size = 1;
    while (size < 4 && p[size] != 0) ++size;
    const Utf8Sequence one = ReadUtf8Sequence(p, size);
    n = static_cast<int>(one.length);
    c = one.valid ? one.code : 0;
  }
  // Length 0 means null or empty text; a zero character with a nonzero length is an invalid byte
  // to step over.
  if (length != nullptr) *length = n;
  return c;
}
