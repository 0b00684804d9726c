// Calculator characters to UTF-16 and back, the output replacements and the
// MathML entity texts.
#include "mathml/unicode_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string ToU(const char* calc) {
  std::u16string out;
  UnicodeConverter().ToUnicode(out, QVString(calc));
  return out;
}

std::string FromU(const std::u16string& units) {
  QVString out;
  UnicodeConverter::FromUnicode(out, units);
  return out.Text();
}

TEST(UnicodeConverterTest, CharactersToUnicode) {
  struct Case {
    uint16_t code;
    uint16_t unit;
  } const cases[] = {
      {0xEC41, 0x0141}, {0xED41, 0x0142}, {0xEE41, 0x2248}, {0x00B0, 0x00B0}, {0x0041, 0x0041},
      {0xEE4A, 0xEE4A}, {0xEE01, 0x2148}, {0xEE04, 0x03C0}, {0xEC21, 0x0100}, {0xEC2F, 0x011C},
      {0xEDFC, 0xEDFC}, {0xEE5D, 0x20A3}, {0xECA1, 0x0041},
  };
  for (const Case& c : cases) EXPECT_EQ(UnicodeConverter::CharToUnicode(c.code), c.unit) << std::hex << c.code;
  EXPECT_EQ(ToU("a\xEE\x04" "b\xEC\x41"), u"a\u03C0b\u0141");
}

TEST(UnicodeConverterTest, UnicodeToCharacters) {
  struct Case {
    std::u16string units;
    const char* calc;
  } const cases[] = {
      {u"\u00DF", "\xEC\x1F"},     // pages EC and ED both have it: EC wins
      {u"\u2032", "\xED\xE1"},     // ED over EE
      {u"\u20A3", "\xEE\x5D"},     // the higher trail byte
      {u"\u2212", "-"},            {u"\u2019", "'"},
      {u"\u4E00", "\xEE\x98"},     // no value: the substitute character
      {u"\uEE4A", "\xEE\x4A"},     // private-use units come back as themselves
      {u"\u207B\u00B9", "\xED\xFC"}, {u"\u207B", "\xED\xFB"}, {u"\u00B9", "\xED\xF1"},
      {u"\u03C0", "\xEE\x04"},     {u"\u2148", "\xEE\x01"}, {u"x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FromU(c.units), c.calc);
}

TEST(UnicodeConverterTest, CharactersWithoutValueRoundTrip) {
  // A two-byte character without a table value travels as its own private-use unit.
  int checked = 0;
  for (uint32_t code = 0xEC01; code <= 0xEEFF; ++code) {
    if ((code & 0xFF) == 0 || UnicodeConverter::CharToUnicode(static_cast<uint16_t>(code)) != code) continue;
    ++checked;
    EXPECT_EQ(FromU(std::u16string(1, static_cast<char16_t>(code))),
              std::string({static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}));
  }
  EXPECT_EQ(checked, 3 * 255 - 212 - 206 - 157);
}

TEST(UnicodeConverterTest, LengthLimitLeavesOutWhatDoesNotFit) {
  std::u16string units(32766, u'a');
  units += u'\u03C0';  // two bytes: no longer fits
  units += u'b';       // one byte: still fits
  std::string out = FromU(units);
  ASSERT_EQ(out.size(), 32767u);
  EXPECT_EQ(out.back(), 'b');
  // The caller is told that something was left out.
  QVString calc;
  bool cut = false;
  UnicodeConverter::FromUnicode(calc, units, &cut);
  EXPECT_TRUE(cut);
  UnicodeConverter::FromUnicode(calc, std::u16string(32767, u'a'), &cut);
  EXPECT_FALSE(cut);
}

TEST(UnicodeConverterTest, OutputConverterReplacements) {
  OutputUnicodeConverter conv;
  std::u16string out;
  EXPECT_EQ(conv.ToUnicode(out, QVString("\xEE\x9C")), u"(Caps)");
  EXPECT_EQ(conv.ToUnicode(out, QVString("\xEE\x41")), u"\u2248");
  EXPECT_EQ(conv.ToUnicode(out, QVString("2\xEE\x01+\xEE\x0C")), u"2i+x\u0305");
  EXPECT_EQ(conv.ToUnicode(out, QVString("\xEE\x04")), u"\u03C0");  // no replacement: the page value
}

TEST(UnicodeConverterTest, MathMLEscapes) {
  EXPECT_EQ(EscapeMathMLText(u"a<b&c"), u"a&lt;b&amp;c");
  EXPECT_EQ(EscapeMathMLText(u"x\uEDFC"), u"x<msup><mrow></mrow><mrow>-1</mrow></msup>");
  EXPECT_EQ(EscapeMathMLText(u"it's \u03C0"), u"it's &pi;");
}

TEST(UnicodeConverterTest, Utf8Conversions) {
  EXPECT_EQ(CalcTextFromUtf8("2\xCF\x80+\xE2\x85\x88"), "2\xEE\x04+\xEE\x01");  // 2π+ⅈ
  EXPECT_EQ(CalcTextFromUtf8("\xE2\x88\x9A(4)\xE2\x87\x92x"), "\xEE\x50(4)\xEE\x0Fx");
  EXPECT_EQ(CalcTextFromUtf8("\xFF"), "\xEE\x98");  // malformed: U+FFFD, which has no character
  // A NUL inside the text is refused the same way, never dropped.
  EXPECT_EQ(CalcTextFromUtf8(std::string("sin(\0)", 6)), "sin(\xEE\x98)");
  EXPECT_EQ(Utf8FromCalcText("\xEE\x05-\xEE\x02"), "\xE2\x88\x9E-\xE2\x85\x87");
  // The inverse mark of tan⁻¹ leaves as superscript minus and one and comes back.
  EXPECT_EQ(Utf8FromCalcText("tan\xED\xFC(1)"), "tan\u207B\u00B9(1)");
  EXPECT_EQ(CalcTextFromUtf8(Utf8FromCalcText("tan\xED\xFC(1)")), "tan\xED\xFC(1)");
}

}  // namespace
