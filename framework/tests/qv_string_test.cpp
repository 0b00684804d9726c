/*
 * Checks a string whose characters take one or two bytes, so byte length and character count are
 * watched side by side. A lead byte such as 0xEC joins the byte after it into one code: EC 41 is
 * the character 0xEC41. The tests cover the length limit, comparing and cutting, replacing and
 * case, formatting, and the stored form, which goes through a small in-memory stream. Input that
 * is refused either leaves the old text or gives an empty string, depending on the call.
 */
#include "storage/objects/qv_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bcd_literals.h"

namespace {

std::string Bytes(const QVString& s) { return std::string(s.Text()); }

TEST(QVString, LimitOf32767BytesEverywhere) {
  const std::string max(32767, 'a');
  const std::string over(32768, 'a');
  EXPECT_EQ(QVString(max.c_str()).ByteLength(), 32767);
  EXPECT_TRUE(QVString(over.c_str()).IsEmpty());

  QVString s(std::string(32760, 'a').c_str());
  // The refusal covers the whole text: none of the eight bytes is taken, which leaves room for
  // exactly the seven that follow.
  s.Append(QVString("12345678"));  // 32,768: refused
  EXPECT_EQ(s.ByteLength(), 32760);
  s.AppendCString("1234567");
  EXPECT_EQ(s.ByteLength(), 32767);
  EXPECT_EQ(s.CharCount(), 32767);

  // A two-byte character at the edge: 32,765 + 2 fits, one byte more does not.
  QVString edge(std::string(32765, 'b').c_str());
  // Copied before edge grows, so it still has 32,765 bytes. With "c" it reaches 32,766, and the
  // two-byte character is then refused whole instead of being split.
  QVString twice(edge);
  edge.Append(QVString::FromChar(0xEC41));
  EXPECT_EQ(edge.ByteLength(), 32767);
  EXPECT_EQ(edge.CharCount(), 32766);
  EXPECT_EQ(edge.LastChar(), 0xEC41);
  twice.AppendCString("c");
  twice.Append(QVString::FromChar(0xEC41));
  EXPECT_EQ(twice.ByteLength(), 32766);
  // When the sum is too long, the first operand comes back alone.
  EXPECT_EQ(QVString::Concat(QVString(max.c_str()), QVString("x")).ByteLength(), 32767);

  // Adopt refuses an over-long buffer and keeps the old text; the buffer stays the caller's.
  QVString kept("old");
  char* big = new char[over.size() + 1];
  std::memcpy(big, over.c_str(), over.size() + 1);
  kept.Adopt(big);
  EXPECT_EQ(Bytes(kept), "old");
  delete[] big;
  char* small = new char[4]{'n', 'e', 'w', 0};
  // An accepted buffer belongs to the string until Detach hands the same pointer back, and the
  // caller then frees it with delete[].
  kept.Adopt(small);
  EXPECT_EQ(Bytes(kept), "new");
  char* back = kept.Detach();
  EXPECT_EQ(back, small);
  EXPECT_TRUE(kept.IsEmpty());
  delete[] back;
}

TEST(QVString, CountsComparesAndParts) {
  const QVString s("a\xEC\x41");
  EXPECT_EQ(s.ByteLength(), 3);
  EXPECT_EQ(s.CharCount(), 2);
  EXPECT_EQ(s.CharCodeAt(1), 0xEC41);
  EXPECT_EQ(s.CharCodeAt(2), 0);
  EXPECT_EQ(s.CharAt(s.Text() + 1), 0xEC41);
  EXPECT_EQ(s.CharAt(s.Text() + 4), 0);
  EXPECT_EQ(s.LastChar(), 0xEC41);
  EXPECT_EQ(QVString().LastChar(), 0);
  EXPECT_EQ(s.Contains(0xEC41), 1);
  // 0x41 is present only as the second byte of a character, so it does not count as an 'A'.
  EXPECT_EQ(s.Contains(0x41), 0);

  EXPECT_EQ(QVString("abc").Compare(QVString("abd")), -1);
  EXPECT_EQ(QVString("\xF0").CompareCString("a"), 1);  // unsigned bytes
  EXPECT_EQ(QVString().CompareCString(""), 0);
  EXPECT_TRUE("abc" == QVString("abc"));
  EXPECT_TRUE(QVString("abc") != "abd");

  const QVString t("hello");
  EXPECT_EQ(Bytes(t.Left(2)), "he");
  EXPECT_TRUE(t.Left(0).IsEmpty());
  EXPECT_EQ(Bytes(t.Left(99)), "hello");
  // The number is how many bytes to skip: 3 leaves "lo", a negative one skips nothing, and the
  // full length leaves an empty string.
  EXPECT_EQ(Bytes(t.RightFrom(3)), "lo");
  EXPECT_EQ(Bytes(t.RightFrom(-4)), "hello");
  EXPECT_TRUE(t.RightFrom(5).IsEmpty());
  EXPECT_EQ(Bytes(t.LeftOfPointer(t.Text() + 1)), "h");
  // A pointer outside the text counts as its nearer end.
  EXPECT_EQ(Bytes(t.LeftOfPointer(t.Text() + 50)), "hello");
  EXPECT_EQ(Bytes(t.RightOfPointer(t.Text() - 1)), "hello");
  EXPECT_TRUE(t.RightOfPointer(t.Text() + 50).IsEmpty());

  // Five bytes but four characters, starting at offsets 0, 1, 3 and 4. Two characters are
  // therefore three bytes, and character 4 is the closing zero at offset 5.
  const QVString u("x\xED\x41yz");
  EXPECT_EQ(Bytes(u.LeftChars(2)), "x\xED\x41");
  EXPECT_EQ(Bytes(u.MidChars(2)), "yz");
  EXPECT_EQ(Bytes(u.MidChars(-1)), Bytes(u));
  EXPECT_TRUE(u.MidChars(4).IsEmpty());
  EXPECT_EQ(u.CharPointer(4), u.Text() + 5);
  EXPECT_STREQ(u.CharPointer(5), "");
  // CountChars is given a number of bytes and CalcTextAdvance a number of characters.
  EXPECT_EQ(QVString::CountChars(u.Text(), 3), 2);
  EXPECT_EQ(QVString::CalcTextAdvance(u.Text(), 2), u.Text() + 3);
  EXPECT_EQ(QVString::CalcTextAdvance(u.Text(), -1), nullptr);

  // The first 0x0D is the second byte of a character and does not end the line; the later \r does.
  // The literal is split because 'c' would otherwise be read as a further hex digit.
  QVString line("a\tb\xEC\x0D" "c\rd");
  line.FirstLineOnly();
  EXPECT_EQ(Bytes(line), "a b\xEC\x0D" "c");
}

TEST(QVString, CharactersFromTheStartAndOneCharacterStrings) {
  const QVString abc("abc");
  const struct {
    int32_t n;
    const char* expected;
  } cases[] = {{1, "bc"}, {3, ""}, {7, ""}, {-1, "abc"}, {0, "abc"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(abc.MidChars(c.n).Text()), c.expected) << c.n;
  // A two-byte first character is stepped over whole.
  EXPECT_EQ(std::string(QVString("\xED\xF2x").MidChars(1).Text()), "x");
  EXPECT_EQ(std::string(QVString("\xED\xF2").MidChars(1).Text()), "");
  // No buffer: empty for every n.
  const QVString none;
  EXPECT_TRUE(none.MidChars(1).IsEmpty());
  EXPECT_TRUE(none.MidChars(-1).IsEmpty());
  const QVString mixed("1s\xED\xF2");
  EXPECT_EQ(mixed.CharCount(), 3);
  EXPECT_EQ(mixed.ByteLength(), 4);
  EXPECT_EQ(std::string(QVString::FromChar(0x78).Text()), "x");
  EXPECT_EQ(std::string(QVString::FromChar(0xEE92).Text()), "\xEE\x92");
  EXPECT_TRUE(QVString::FromChar(0).IsEmpty());
}

TEST(QVString, ReplacingRemovingAndCase) {
  QVString s("a\xEC\x41");
  const char* p = s.Text() + 1;
  // The rebuild may move the text, so p must afterwards point to the same offset in the new
  // buffer.
  s.ReplaceCharAt(p, 0x62);  // a two-byte character by a one-byte one: rebuilt
  EXPECT_EQ(Bytes(s), "ab");
  EXPECT_EQ(s.CharCount(), 2);
  EXPECT_EQ(p, s.Text() + 1);
  p = s.Text();
  s.ReplaceCharAt(p, 0x7A);  // same size: in place
  EXPECT_EQ(Bytes(s), "zb");

  QVString r("xax\xEC\x41x");
  r.ReplaceAll('x', 0xEE04);
  EXPECT_EQ(Bytes(r), "\xEE\x04" "a\xEE\x04\xEC\x41\xEE\x04");
  r.RemoveChar(0xEE04);
  EXPECT_EQ(Bytes(r), "a\xEC\x41");
  EXPECT_EQ(r.CharCount(), 2);

  // Only the lead byte changes, between 0xED and 0xEC. The second byte, 0x41, must not be lowered
  // as if it were the letter A.
  QVString c("aB\xED\x41");
  c.ToUpper();
  EXPECT_EQ(Bytes(c), "AB\xEC\x41");
  c.ToLower();
  EXPECT_EQ(Bytes(c), "ab\xED\x41");
  QVString t("aB1");
  t.ToggleCase();
  EXPECT_EQ(Bytes(t), "Ab1");

  char buf[] = "abc";
  QVCharCursor cursor(buf);
  // The cursor writes in place and cannot make room for a second byte, so this call changes
  // nothing.
  cursor.Set(0xEC41);  // a two-byte code only over a two-byte character
  EXPECT_STREQ(buf, "abc");
  cursor.Set('z');
  cursor.Advance();
  EXPECT_EQ(cursor.Code(), 'b');
  cursor.Advance();
  cursor.Advance();
  EXPECT_EQ(cursor.Pointer(), nullptr);
  EXPECT_STREQ(buf, "zbc");
}

TEST(QVString, FormatConversionsAndEscapes) {
  QVString s;
  s.Format("x=%s", "2");
  EXPECT_EQ(Bytes(s), "x=2");
  s.Format("100\\%");
  EXPECT_EQ(Bytes(s), "100%");
  // A doubled percent sign prints nothing here; a literal one is written with a backslash, as
  // above.
  s.Format("50%%");
  EXPECT_EQ(Bytes(s), "50");
  // %x gives eight upper-case digits. The backslash and n reach Format as two characters and
  // become a newline there, while the unknown \q leaves nothing.
  s.Format("%d|%x|%c|%c\\n\\q", -42, 0xBEEFu, 'A', 0xEC41u);
  EXPECT_EQ(Bytes(s), "-42|0000BEEF|A|\xEC\x41\n");
  s.Format("<%s>", s.Text());  // the format may be the string's own text
  EXPECT_EQ(Bytes(s), "<-42|0000BEEF|A|\xEC\x41\n>");
  QVString own("n=%d");
  own.Format(own.Text(), 7);
  EXPECT_EQ(Bytes(own), "n=7");
  const OBCD half = qvtest::Num("0.5");
  s.Format("%g", half);
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(Bytes(s), Bytes(QVString::FromNumber(half)));
  EXPECT_EQ(Bytes(QVString::FromInt(-2147483647 - 1)), "-2147483648");
}

// Has the members that Write and Read use, with numbers stored high byte first. ReadU32 past the
// end yields zero bytes and no error, whereas ReadBytes delivers everything asked for or sets
// error 25 and returns 0.
struct FakeStream {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  int32_t error = 0;
  void WriteU32(uint32_t v) {
    for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void WriteBytes(const void* p, uint32_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  uint32_t ReadU32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | (at < bytes.size() ? bytes[at++] : 0);
    return v;
  }
  uint32_t ReadBytes(void* p, uint32_t n) {
    if (bytes.size() - at < n) {
      error = 25;
      return 0;
    }
    std::memcpy(p, bytes.data() + at, n);
    at += n;
    return n;
  }
  int HasError() const { return error != 0; }
  void SetError(int32_t code) { error = code; }
};

TEST(QVString, StoredFormRoundTripsAndRefusesBadLengths) {
  FakeStream out;
  QVString("a\xEC\x41").Write(out);
  QVString().Write(out);
  EXPECT_EQ(out.bytes, (std::vector<uint8_t>{0, 0, 0, 3, 'a', 0xEC, 0x41, 0, 0, 0, 0}));
  // The old text shows that Read replaces it, even when the stored length is 0.
  QVString a("junk"), b("junk");
  a.Read(out);
  b.Read(out);
  EXPECT_EQ(Bytes(a), "a\xEC\x41");
  EXPECT_EQ(a.CharCount(), 2);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(out.error, 0);

  FakeStream negative;
  // As a signed length this is -1.
  negative.WriteU32(0xFFFFFFFFu);
  QVString c("junk");
  c.Read(negative);
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(negative.error, 25);

  FakeStream failed;
  failed.WriteU32(2);
  failed.error = 7;  // an earlier error: nothing changes
  QVString d("kept");
  d.Read(failed);
  EXPECT_EQ(Bytes(d), "kept");

  FakeStream short_data;
  short_data.WriteU32(10);
  short_data.WriteBytes("abc", 3);
  QVString e("junk");
  // Ten bytes are announced and three are there, so the string ends up empty and not partly
  // filled.
  e.Read(short_data);
  EXPECT_TRUE(e.IsEmpty());
}

}  // namespace
