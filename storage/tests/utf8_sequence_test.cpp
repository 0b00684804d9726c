// Desktop UTF-8 read into UTF-16: only the shortest well-formed form of a
// scalar value is a character; every byte of an overlong form, an encoded
// surrogate half or a value past 10FFFF is one U+FFFD, as a stray byte is.
#include "storage/clipboard/utf8_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Sequence, OnlyShortestFormsAreCharacters) {
  struct Case {
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"1\xC2\x80", u"1\u0080"},                     // the smallest two-byte form
      {"\xDF\xBF", u"\u07FF"},
      {"\xE0\xA0\x80", u"\u0800"},                   // the smallest three-byte form
      {"\xED\x9F\xBF", u"\uD7FF"},                   // just below the surrogates
      {"\xEE\x80\x80", u"\uE000"},
      {"\xF0\x90\x80\x80", u"\U00010000"},           // the smallest four-byte form
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},           // the last scalar value
      {"12\xC0\xB1" "34", u"12\uFFFD\uFFFD34"},      // "1" spelled in two bytes
      {"\xC1\xBF", u"\uFFFD\uFFFD"},
      {"1\xE0\x80\xB2+1", u"1\uFFFD\uFFFD\uFFFD+1"}, // "2" in three bytes
      {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x80\x80\xB5", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // "5" in four bytes
      {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80\xED\xB0\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // a pair of surrogates
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // 110000
      {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFF\x80", u"\uFFFD\uFFFD"},
      {"1\xE0\x80+1", u"1\uFFFD\uFFFD+1"},           // a cut sequence
      {"\xE2\x87", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8TextToUtf16(c.bytes), c.units) << c.bytes;
}

}  // namespace
