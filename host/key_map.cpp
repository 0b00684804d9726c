#include "host/key_map.h"

#include "guikit/core/peg_message.h"
#include "mathml/unicode_converter.h"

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
    if (m.key == key) return CalculatorKey{m.code, static_cast<uint16_t>(shift ? kShiftModifier : 0)};
  }
  return {};
}

CalculatorKey MapTypedCharacter(uint32_t unicode) {
  if (unicode >= 32 && unicode <= 126) return CalculatorKey{static_cast<uint16_t>(unicode), 0};
  if (unicode > 0xFFFF) return {};
  return CalculatorKey{UnicodeConverter::CalcCharOf(static_cast<uint16_t>(unicode)), 0};
}

uint32_t DecodeUtf8(const char* text, int* length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int n = 0;
  uint32_t c = 0;
  if (p == nullptr || p[0] == 0) {
    n = 0;
  } else if (p[0] < 0x80) {
    c = p[0];
    n = 1;
  } else {
    const int extra = (p[0] & 0xE0) == 0xC0 ? 1 : (p[0] & 0xF0) == 0xE0 ? 2 : (p[0] & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      n = 1;  // a stray byte: skipped, no character
    } else {
      c = p[0] & (0x3F >> extra);
      n = 1;
      for (int i = 0; i < extra; ++i, ++n) {
        if ((p[n] & 0xC0) != 0x80) {
          c = 0;
          break;
        }
        c = (c << 6) | (p[n] & 0x3F);
      }
    }
  }
  if (length != nullptr) *length = n;
  return c;
}
