/*
 * Checks the two ways host input becomes calculator key codes: named PC keys through MapHostKey,
 * and typed text through DecodeUtf8 and then MapTypedCharacter. Code 0 means "no key" on both
 * paths. The decoder also reports how many bytes it consumed, so its result and that length are
 * checked together.
 */
#include "host/key_map.h"

#include <gtest/gtest.h>

#include "guikit/core/peg_message.h"
#include "mathml/unicode_converter.h"

namespace {

using platform::HostKey;

TEST(KeyMap, PcKeysBecomeCalculatorKeys) {
  // Shift leaves the code alone and shows up only in the modifiers: Right with shift is still 609.
  struct Case {
    HostKey key;
    bool shift;
    uint16_t code;
    uint16_t modifiers;
  } cases[] = {
      {HostKey::kEnter, false, 13, 0},      {HostKey::kBackspace, false, 8, 0}, {HostKey::kDelete, false, 600, 0},
      {HostKey::kEscape, false, 27, 0},     {HostKey::kHome, false, 602, 0},    {HostKey::kEnd, false, 603, 0},
      {HostKey::kPageUp, false, 604, 0},    {HostKey::kPageDown, false, 605, 0}, {HostKey::kUp, false, 606, 0},
      {HostKey::kDown, false, 607, 0},      {HostKey::kLeft, false, 608, 0},    {HostKey::kRight, true, 609, kShiftModifier},
      {HostKey::kNone, false, 0, 0},
  };
  for (const Case& c : cases) {
    const CalculatorKey k = MapHostKey(c.key, c.shift);
    EXPECT_EQ(k.code, c.code) << static_cast<int>(c.key);
    EXPECT_EQ(k.modifiers, c.modifiers) << static_cast<int>(c.key);
  }
  size_t count = 0;
  HostKeyTable(&count);
  // Equals the rows above less kNone, so a key added to the host table fails here until it gets a
  // row too.
  EXPECT_EQ(count, 12u);
}

// Characters beyond ASCII typed through the desktop's input method become
// the calculator's characters for them; ones it lacks (above: a Han
// character, an emoji) have no key.
TEST(KeyMap, UnicodeCharactersBecomeTheCalculatorsCharacters) {
  const char* const typed[] = {"\xCF\x80",      // π
                               "\xE2\x88\x9A",  // √
                               "\xE2\x88\xAB",  // ∫
                               "\xE2\x85\x88",  // ⅈ
                               "\xE2\x87\x92",  // ⇒
                               "\xE2\x89\xA4",  // ≤
                               "\xE2\x88\xA0",  // ∠
                               "\xC2\xB0",      // °
                               "\xE2\x85\x87"}; // ⅇ
  for (const char* text : typed) {
    int n = 0;
    // For π the bytes CF 80 give (0x0F << 6) | 0 = 0x3C0.
    const uint32_t u = DecodeUtf8(text, &n);
    const uint16_t code = MapTypedCharacter(u).code;
    EXPECT_NE(code, 0) << text;
    EXPECT_EQ(Utf8FromCalcText(CalcTextFromUtf8(text).c_str()), text);
    // The mapping must be reversible: the key code has to lead back to the same code point it came
    // from.
    EXPECT_EQ(UnicodeConverter::CharToUnicode(code), u) << text;
  }
}

TEST(KeyMap, TypedCharactersAreTheirOwnCodes) {
  struct Case {
    const char* text;
    uint16_t code;
  } cases[] = {{"7", '7'}, {"x", 'x'}, {"Q", 'Q'}, {"+", '+'}, {"*", '*'}, {"/", '/'}, {"^", '^'}, {"(", '('},
               {" ", ' '}, {"\xE4\xB8\xAD", 0}, {"\xF0\x9F\x98\x80", 0}, {"\x7F", 0}};
  for (const Case& c : cases) {
    int n = 0;
    const uint32_t u = DecodeUtf8(c.text, &n);
    // Each text holds a single character, so its whole length must be consumed, even where no key
    // exists for it.
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    EXPECT_EQ(MapTypedCharacter(u).code, c.code) << c.text;
  }
  int n = 0;
  EXPECT_EQ(DecodeUtf8("\xC3(", &n), 0u);  // a broken sequence: no character
  EXPECT_EQ(DecodeUtf8("\xC0\xB1", &n), 0u);  // an overlong "1": no character, one byte
  EXPECT_EQ(n, 1);
  // These bytes would combine to 0xD800.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80", &n), 0u);  // a surrogate half
  EXPECT_EQ(DecodeUtf8("", &n), 0u);
  // Zero bytes consumed at the end of the text, so a loop stepping by n would not advance here.
  EXPECT_EQ(n, 0);
}

}  // namespace
