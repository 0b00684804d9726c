// Calculator text: conversions, copies, comparisons, measuring, case and the
// character classes, including the answers for null pointers and counts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "storage/objects/calc_text.h"

namespace {

// Exercises conversion, copying, comparison, measuring and classification of text in which a lead
// byte and the byte after it form one character. The copy tests fill the destination with 'Z'
// first, so a byte that was not written can be told from a written NUL. Results that may be null
// go through a helper that turns null into "<null>", because a std::string must not be built from
// a null pointer. Text counts mean characters in some routines and bytes in others, and the
// expected values are chosen to keep the two apart.
std::string Str(const char* text) { return text ? text : "<null>"; }

TEST(CalcText, TextToInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks and a run of signs may come first, and each minus flips the sign: "-+-12x" has two,
  // giving 12, and reading stops at x. Overflow wraps modulo 2^32, so 2147483648 becomes INT32_MIN
  // and 4294967297, which is 2^32 + 1, becomes 1.
  const Case cases[] = {{"  -+-12x", 12}, {"--5", 5}, {"abc", 0}, {"\t+7", 7}, {"-", 0},
                        {"2147483647", 2147483647}, {"2147483648", INT32_MIN}, {"4294967297", 1}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
  EXPECT_EQ(TextToInt(nullptr), 0);
}

TEST(CalcText, IntegersToText) {
  char buffer[16];
  EXPECT_EQ(Str(IntToText(0, buffer)), "0");
  EXPECT_EQ(Str(IntToText(-305, buffer)), "-305");
  EXPECT_EQ(Str(IntToText(2147483647, buffer)), "2147483647");
  // Zeros after the first digit must be kept even though leading zeros are dropped; 305 and 907
  // check the same inside a number.
  EXPECT_EQ(Str(IntToText(1000000000, buffer)), "1000000000");
  EXPECT_EQ(Str(Int8ToText(100, buffer)), "100");
  EXPECT_EQ(Str(Int8ToText(-128, buffer)), "-128");
  EXPECT_EQ(Str(Int16ToText(-32768, buffer)), "-32768");
  EXPECT_EQ(Str(Int16ToText(907, buffer)), "907");
  EXPECT_EQ(Str(IntToHex8(0x1A, buffer)), "0000001A");
  EXPECT_EQ(Str(Int8ToHex2(0x1A, buffer)), "1A");
  EXPECT_EQ(Str(Int16ToHex4(0xBEEF, buffer)), "BEEF");
  // The low digits are kept: 0x12345 cut to three gives 345, and a count of 0 gives an empty text.
  EXPECT_EQ(Str(IntToHexDigits(0x12345, buffer, 3)), "345");
  EXPECT_EQ(Str(IntToHexDigits(0x12345, buffer, 0)), "");
  EXPECT_EQ(IntToText(1, nullptr), nullptr);
  EXPECT_EQ(IntToHex8(1, nullptr), nullptr);
}

TEST(CalcText, CopyCountsCharactersAndBytes) {
  char dst[16];
  // Two characters copied from a text that starts with a two-byte one: three
  // bytes and no NUL when a third character follows.
  std::memset(dst, 'Z', sizeof dst);
  // The literal is split because b and c are hex digits and would otherwise extend the \x41
  // escape. The count of 2 covers EC 41 and b.
  TextCopyN(dst, "\xec\x41" "bc", 2);
  EXPECT_EQ(std::string(dst, 4), std::string("\xec\x41" "bZ", 4));
  std::memset(dst, 'Z', sizeof dst);
  // The count of 3 leaves room after "ab", so here the NUL is written.
  TextCopyN(dst, "ab", 3);
  EXPECT_EQ(Str(dst), "ab");
  std::memset(dst, 'Z', sizeof dst);
  TextCopyN(dst, "", 0);
  EXPECT_EQ(dst[0], 'Z');  // an empty src with n 0 writes nothing
  // Whole characters while fewer than n bytes are written: up to n + 1 bytes.
  std::memset(dst, 'Z', sizeof dst);
  // After a, one byte is written, which is below 2, so the whole pair ED 42 follows and three
  // bytes result. A destination needs room for n + 1 bytes.
  TextCopyBytesN(dst, "a\xed\x42" "c", 2);
  EXPECT_EQ(std::string(dst, 4), std::string("a\xed\x42Z", 4));
  std::memset(dst, 'Z', sizeof dst);
  TextCopyBytesN(dst, "ab", 5);
  EXPECT_EQ(Str(dst), "ab");
  std::memset(dst, 'Z', sizeof dst);
  ByteCopyN(dst, "abcdef", 3);
  EXPECT_EQ(std::string(dst, 4), "abcZ");
  std::strcpy(dst, "ab");
  // Unlike the bounded copy above, the append ends the text itself: the byte after "abcd" still
  // held 'Z' from the fill.
  ByteAppendN(dst, "cdef", 2);
  EXPECT_EQ(Str(dst), "abcd");
  std::strcpy(dst, "x\xee\x01");
  TextAppend(dst, "yz");
  EXPECT_EQ(Str(dst), "x\xee\x01yz");
  EXPECT_EQ(Str(TextCopy(dst, "q\xed\x05r")), "q\xed\x05r");
  // Null pointers.
  EXPECT_EQ(TextCopy(nullptr, "a"), nullptr);
  EXPECT_EQ(TextAppend(nullptr, "a"), nullptr);
  EXPECT_EQ(ByteCopyN(nullptr, "a", 1), nullptr);
  std::strcpy(dst, "keep");
  // A null source empties the destination, even for an append. "keep" is put back before each call
  // so that an earlier empty result cannot pass for a new one.
  EXPECT_EQ(Str(TextCopy(dst, nullptr)), "");
  std::strcpy(dst, "keep");
  EXPECT_EQ(Str(TextAppend(dst, nullptr)), "");
  std::strcpy(dst, "keep");
  EXPECT_EQ(Str(TextCopyN(dst, nullptr, 3)), "");
}

TEST(CalcText, LeadByteBeforeTheEndStopsThere) {
  char dst[8];
  std::memset(dst, 'Z', sizeof dst);
  // The 'q' after the NUL would be copied if the NUL were taken as the second byte of the pair.
  // The lone lead byte still counts as one character, so both lengths are 2.
  const char broken[] = {'a', '\xec', 0, 'q', 0};
  TextCopy(dst, broken);
  EXPECT_EQ(std::string(dst, 3), std::string("a\xec\0", 3));
  EXPECT_EQ(TextByteLength(broken), 2);
  EXPECT_EQ(TextCharCount(broken), 2);
}

TEST(CalcText, Comparisons) {
  EXPECT_EQ(TextCollate("ABC", "abc"), 0);
  // EC 41 and ED 41 differ only in the lead byte, which carries the case, so collating folds them
  // together.
  EXPECT_EQ(TextCollate("\xec\x41", "\xed\x41"), 0);
  EXPECT_NE(TextCompare("ABC", "abc"), 0);
  EXPECT_NE(TextCompare("\xec\x41", "\xed\x41"), 0);
  // The result is the difference of the first unequal bytes, not just a sign; in the next check
  // the end of "ab" counts as 0, giving 0 - 'c'.
  EXPECT_EQ(TextCompare("abc", "abd"), 'c' - 'd');
  EXPECT_EQ(TextCompare("ab", "abc"), -'c');
  EXPECT_EQ(TextCompare("\xff", "a"), 0xFF - 'a');  // unsigned bytes
  EXPECT_EQ(TextCompareN("abcx", "abcy", 3), 0);
  EXPECT_EQ(TextCompareN("\xec\x41x", "\xec\x41y", 1), 0);  // one two-byte character
  EXPECT_EQ(TextCompareN("\xec\x41x", "\xec\x42x", 1), 0x41 - 0x42);
  EXPECT_EQ(TextCompareN("abc", "xyz", 0), 0);
  // A negative count compares nothing, just like 0.
  EXPECT_EQ(TextCompareN("abc", "xyz", -3), 0);
  EXPECT_EQ(ByteCompareN("abc", "xyz", 0), 0);
  EXPECT_EQ(ByteCompareN("abcx", "abcy", 3), 0);
  EXPECT_EQ(ByteCompareN("abcx", "abcy", 4), 'x' - 'y');
  // Letters are folded to lower case before subtracting, so B against C gives 'b' - 'c'.
  EXPECT_EQ(TextCollate("Ab", "aC"), 'b' - 'c');
  EXPECT_EQ(TextCollate("\xec\xe1", "\xed\xe1"), 0xEC - 0xED);  // subscripts are not folded
  // A null text orders before a real one, whichever side it is on.
  for (auto* f : {TextCompare, TextCollate}) {
    EXPECT_EQ(f(nullptr, "a"), -1);
    EXPECT_EQ(f("a", nullptr), 1);
  }
  EXPECT_EQ(TextCompareN(nullptr, "a", 1), -1);
  EXPECT_EQ(ByteCompareN("a", nullptr, 1), 1);
}

TEST(CalcText, MeasuringAndStepping) {
  EXPECT_EQ(TextByteLength("a\xee\x04"), 3);
  EXPECT_EQ(TextCharCount("a\xee\x04"), 2);
  EXPECT_EQ(TextByteLength(nullptr), 0);
  EXPECT_EQ(TextCharCount(nullptr), 0);
  const char text[] = "x\xec\x41y\xff";
  // Five bytes make four characters: x, the pair EC 41, y and FF.
  EXPECT_EQ(TextCharsBetween(text, text + 5), 4u);
  EXPECT_EQ(TextCharsBetween(text, text + 3), 2u);
  char* p = const_cast<char*>(text) + 1;
  TextNextChar(&p);
  EXPECT_EQ(p, text + 3);
  TextNextChar(&p);
  EXPECT_EQ(p, text + 4);
  TextNextChar(&p);  // 0xFF is a single-byte character
  EXPECT_EQ(p, text + 5);
}

TEST(CalcText, CaseOfOneCharacter) {
  // Characters start at offsets 0, 1, 3, 5 and 6. Changing case swaps the lead byte between ED and
  // EC and leaves the second byte, so the text keeps its length and can be edited in place.
  char t[] = "a\xed\x10\xed\xe1Z\xec\x05";
  TextCharToUpper(t);
  TextCharToUpper(t + 1);
  TextCharToUpper(t + 3);  // a superscript keeps its case
  EXPECT_EQ(Str(t), "A\xec\x10\xed\xe1Z\xec\x05");
  TextCharToLower(t + 5);
  TextCharToLower(t + 6);
  EXPECT_EQ(Str(t), "A\xec\x10\xed\xe1z\xed\x05");
  TextCharToUpper(nullptr);
  TextCharToLower(nullptr);
}

TEST(CalcText, CharacterClasses) {
  struct Case {
    const char* at;
    bool lead, extended, nameLetter, index, foreign, displayable;
  };
  // The classes overlap, so a row states all six answers: ED EB is both extended and index, while
  // EC EB is index but not displayable.
  const Case cases[] = {
      {"a", false, false, false, false, false, true},
      {"\x1f", false, false, false, false, false, false},
      {"\xec\x05", true, true, false, false, false, true},
      {"\xed\xa1", true, true, true, false, false, true},
      {"\xec\xba", true, true, true, false, false, true},
      {"\xec\xe1", true, false, false, true, false, true},
      {"\xec\xeb", true, false, false, true, false, false},
      {"\xed\xeb", true, true, false, true, false, true},
      {"\xee\x28", true, true, true, false, false, true},
      {"\xee\xa5", true, true, true, false, false, true},
      {"\xee\x4a", true, false, false, false, false, false},
      {"\xee\x04", true, false, false, false, false, true},
      {"\xe0\x20", true, false, false, false, true, false},
      {"\xf0\x01", true, false, false, false, true, false},
      {"\xff", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Masking with 0xFF keeps a negative char from being printed sign-extended; a one-byte text
    // shows its NUL as the second value.
    SCOPED_TRACE(testing::Message() << std::hex << (0xFF & c.at[0]) << " " << (0xFF & c.at[1]));
    EXPECT_EQ(IsLeadByte(c.at), c.lead);
    EXPECT_EQ(IsExtendedLetter(c.at), c.extended);
    EXPECT_EQ(IsNameLetter(c.at), c.nameLetter);
    EXPECT_EQ(IsIndexChar(c.at), c.index);
    EXPECT_EQ(IsForeignLeadByte(c.at), c.foreign);
    EXPECT_EQ(IsDisplayableChar(c.at), c.displayable);
  }
  EXPECT_TRUE(IsDigitChar('0'));
  EXPECT_TRUE(IsDigitChar('9'));
  EXPECT_FALSE(IsDigitChar('a'));
}

TEST(CalcText, NameLetters) {
  char out[4] = {'Z', 'Z', 'Z', 'Z'};
  // The second byte runs from A1 for the first letter to BA for the last, 26 values; EC gives
  // capitals and ED small letters.
  NameLetterToText("\xec\xa1", out);
  EXPECT_EQ(Str(out), "A");
  NameLetterToText("\xed\xba", out);
  EXPECT_EQ(Str(out), "z");
  NameLetterToText("\xee\x80", out);
  EXPECT_EQ(Str(out), "\xee\x80");
  NameLetterToText("q", out);
  EXPECT_EQ(Str(out), "");
  // Starting from "ab" tells "nothing written" apart from the empty text that "q" produced.
  std::strcpy(out, "ab");
  NameLetterToText("\xee\x04", out);  // other two-byte characters write nothing
  EXPECT_EQ(Str(out), "ab");

  EXPECT_EQ(TextCheckNoNameLetter("ab\xec\xa1", 1), 0);
  // The name letter starts at offset 2. Length 3 looks at offsets 0 and 1 and misses it; length 4
  // reaches offset 2 and gives 38.
  EXPECT_EQ(TextCheckNoNameLetter("ab\xec\xa1", 3), 0);  // starts outside the first length - 1 bytes
  EXPECT_EQ(TextCheckNoNameLetter("ab\xec\xa1", 4), 38);
  EXPECT_EQ(TextCheckNoNameLetter("a\xec\xa1z", 4), 38);
  // The NUL ends the scan before the given length is used up.
  EXPECT_EQ(TextCheckNoNameLetter("a\0\xec\xa1", 4), 0);
}

}  // namespace
