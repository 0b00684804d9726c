// The PC keyboard's keys and typed characters as calculator keys: the key
// codes of the calculator's key messages (type 31) and their Shift bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/desktop/desktop_window.h"

struct CalculatorKey {
  uint16_t code = 0;       // 0: the key has no calculator meaning
  uint16_t modifiers = 0;  // kShiftModifier when Shift was held
};

struct HostKeyMapping {
  platform::HostKey key;
  uint16_t code;
};

// The table of non-character keys: Enter is EXE (13), Backspace 8, Delete
// deletes forward (600), Escape 27, the arrows 606 to 609, Home and End 602
// and 603, Page Up and Page Down 604 and 605.
const HostKeyMapping* HostKeyTable(size_t* count);

CalculatorKey MapHostKey(platform::HostKey key, bool shift);
// A character typed on the PC keyboard (or through the desktop's input
// method, compose key or a paste): printable ASCII (digits, letters,
// operators, brackets, ...) is its own key code, any other character the
// calculator's character of it (π, √, ∫, ⅈ, ⇒, ≤, ∠, °, ...); a character
// the calculator lacks has none.
CalculatorKey MapTypedCharacter(uint32_t unicode);
// The first character of UTF-8 text, and its length in bytes (0 for none).
uint32_t DecodeUtf8(const char* text, int* length);
