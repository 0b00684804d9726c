/*
 * Handles calculator text in buffers supplied by the caller, who must make them large enough. The
 * functions named Text mostly step by character through CharSize, while those named Byte treat
 * each byte alone and may cut a pair. The bounded copies leave out the NUL when the limit is
 * reached. Case changes, collation and the letter tests share one scheme: upper and lower letters
 * beyond ASCII differ in the lead byte and have the same trail byte.
 */
#include "storage/objects/calc_text.h"

namespace {

inline uint8_t Byte(const char* at) { return static_cast<uint8_t>(*at); }

// Bytes taken by the character at p: 2 after a lead byte with a trail, else 1.
// A lead byte directly before the NUL counts as one byte so that walks stop there.
inline int CharSize(const char* p) { return CalcCharSize(p); }

inline bool InRange(uint8_t b, uint8_t lo, uint8_t hi) { return b >= lo && b <= hi; }

inline bool IsLetterLead(uint8_t lead) { return lead == kCalcLeadUpper || lead == kCalcLeadLower; }

inline bool IsAsciiUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool CalcIsSymbolNameTrail(uint8_t t) {
  return t == 0x28 || t == 0x29 || t == 0x79 || t == 0x7A || t == 0x7D || t == 0x7E || InRange(t, 0x80, 0x84) ||
         InRange(t, 0x89, 0x8C) || InRange(t, 0xA2, 0xA5);
}

// ---- Integer and text conversion --------------------------------------------

int32_t TextToInt(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  // Any run of signs is accepted and each minus flips the result: "--5" gives 5 and "-+5" gives
  // -5. Reading stops at the first other character, so "12a" gives 12 and a text without digits
  // gives 0.
  while (*text == '+' || *text == '-') {
    if (*text == '-') negative = !negative;
    ++text;
  }
  uint32_t value = 0;  // wraps like the 32-bit original
  while (*text >= '0' && *text <= '9') value = value * 10u + static_cast<uint32_t>(*text++ - '0');
  // Negating as unsigned avoids signed overflow for the smallest value, -2147483648.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

char* IntToTextDigits(int32_t value, char* buffer, int maxDigits) {
  if (!buffer) return nullptr;
  if (maxDigits < 1) maxDigits = 1;
  // Ten digits hold every 32-bit magnitude, and the largest power, 1000000000, still fits in 32
  // bits.
  if (maxDigits > 10) maxDigits = 10;
  char* out = buffer;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  uint32_t power = 1;
  for (int i = 1; i < maxDigits; ++i) power *= 10u;
  bool started = false;
  for (; power >= 10u; power /= 10u) {
    // The remainder drops digits above maxDigits: 12345 with 3 digits gives "345". Zeros are held
    // back until a digit has been written, so 12045 gives "45". The last digit is written after
    // the loop, which makes 0 come out as "0".
    uint32_t digit = (magnitude / power) % 10u;
    if (digit != 0) started = true;
    if (started) *out++ = static_cast<char>('0' + digit);
  }
  *out++ = static_cast<char>('0' + magnitude % 10u);
  *out = 0;
  return buffer;
}

char* IntToText(int32_t value, char* buffer) { return IntToTextDigits(value, buffer, 10); }
// Five digits cover -32768 and three cover -128, so these two lose nothing.
char* Int16ToText(int16_t value, char* buffer) { return IntToTextDigits(value, buffer, 5); }
char* Int8ToText(int8_t value, char* buffer) { return IntToTextDigits(value, buffer, 3); }

char* IntToHexDigits(uint32_t value, char* buffer, int digits) {
  if (!buffer) return nullptr;
  static const char kHex[] = "0123456789ABCDEF";
  int count = digits > 0 ? digits : 0;
  for (int i = 0; i < count; ++i) {
    int shift = 4 * (count - 1 - i);
    // A shift of 32 or more would be undefined, so those places are filled with '0'. Fewer digits
    // keep the low end: 0x1234 with 2 digits gives "34". The buffer needs digits + 1 bytes.
    buffer[i] = shift < 32 ? kHex[(value >> shift) & 0xFu] : '0';
  }
  buffer[count] = 0;
  return buffer;
}

char* IntToHex8(uint32_t value, char* buffer) { return IntToHexDigits(value, buffer, 8); }
char* Int16ToHex4(uint16_t value, char* buffer) { return IntToHexDigits(value, buffer, 4); }
char* Int8ToHex2(uint8_t value, char* buffer) { return IntToHexDigits(value, buffer, 2); }

// ---- Copying and appending ---------------------------------------------------

char* TextCopy(char* dst, const char* src) {
  if (!dst) return nullptr;
  char* out = dst;
  if (src) {
    while (*src) {
      int size = CharSize(src);
      for (int i = 0; i < size; ++i) *out++ = *src++;
    }
  }
  *out = 0;
  return dst;
}

// n counts characters, so up to 2 * n bytes may be written.
char* TextCopyN(char* dst, const char* src, int n) {
  if (!dst) return nullptr;
  if (!src) {
    *dst = 0;
    return dst;
  }
  char* out = dst;
  int copied = 0;
  while (copied < n && *src) {
    int size = CharSize(src);
    for (int i = 0; i < size; ++i) *out++ = *src++;
    ++copied;
  }
  // The NUL is added only when the text ended before n characters: with n = 3, "ab" is terminated
  // and "abc" is not.
  if (copied < n) *out = 0;
  return dst;
}

char* TextCopyBytesN(char* dst, const char* src, int n) {
  if (!dst) return nullptr;
  if (!src) {
    *dst = 0;
    return dst;
  }
  char* out = dst;
  int written = 0;
  // The limit is tested before each character and a pair is never split, so one byte more than n
  // can be written: with n = 3, two ASCII letters and a pair take 4 bytes, without a NUL.
  while (written < n && *src) {
    int size = CharSize(src);
    for (int i = 0; i < size; ++i) *out++ = *src++;
    written += size;
  }
  if (written < n) *out = 0;
  return dst;
}

char* TextAppend(char* dst, const char* src) {
  if (!dst) return nullptr;
  if (!src) {
    *dst = 0;
    return dst;
  }
  char* end = dst;
  while (*end) end += CharSize(end);
  TextCopy(end, src);
  return dst;
}

char* ByteCopyN(char* dst, const char* src, int n) {
  if (!dst) return nullptr;
  if (!src) {
    *dst = 0;
    return dst;
  }
  int i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  // As in the other bounded copies, a source of n bytes or more leaves dst without a NUL.
  if (i < n) dst[i] = 0;
  return dst;
}

char* ByteAppendN(char* dst, const char* src, int n) {
  if (!dst) return nullptr;
  if (!src) {
    *dst = 0;
    return dst;
  }
  char* end = dst;
  while (*end) ++end;
  int i = 0;
  for (; i < n && src[i]; ++i) end[i] = src[i];
  // Here the NUL is always written, so dst needs room for n + 1 bytes after its old end.
  end[i] = 0;
  return dst;
}

// ---- Comparison --------------------------------------------------------------


int32_t TextCompareN(const char* a, const char* b, int n) {
  // This comes before the null tests, so a limit of 0 makes even null texts equal.
  if (n <= 0) return 0;
  if (!a) return -1;
  if (!b) return 1;
  // count advances once per character, so with n = 1 both bytes of a pair are compared.
  for (int count = 0; count < n; ++count) {
    if (*a != *b) return static_cast<int32_t>(Byte(a)) - static_cast<int32_t>(Byte(b));
    if (*a == 0) return 0;
    // Both first bytes are equal at this point, so testing one text is enough.
    bool lead = CalcIsLead(Byte(a));
    ++a;
    ++b;
    if (lead) {
      if (*a != *b) return static_cast<int32_t>(Byte(a)) - static_cast<int32_t>(Byte(b));
      if (*a == 0) return 0;
      ++a;
      ++b;
    }
  }
  return 0;
}

int32_t ByteCompareN(const char* a, const char* b, int n) {
  if (n <= 0) return 0;
  if (!a) return -1;
  if (!b) return 1;
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int32_t>(Byte(a + i)) - static_cast<int32_t>(Byte(b + i));
    if (a[i] == 0) return 0;
  }
  return 0;
}

namespace {

// The first byte of the character at p with case folded away.
int32_t FoldedFirstByte(const char* p) {
  uint8_t c = Byte(p);
  if (IsAsciiUpper(c)) return c + 32;
  if (c == kCalcLeadUpper && InRange(Byte(p + 1), 0x01, 0xDF)) return kCalcLeadLower;
  return c;
}

}  // namespace

int32_t TextCollate(const char* a, const char* b) {
  if (!a) return -1;
  if (!b) return 1;
  for (;;) {
    // Case is ignored altogether: "Ab" and "aB" give 0, and "B" against "a" gives 98 - 97 = 1.
    int32_t fa = FoldedFirstByte(a), fb = FoldedFirstByte(b);
    if (fa != fb) return fa - fb;
    if (fa == 0) return 0;
    if (CalcIsLead(Byte(a))) {  // equal folded lead bytes: both are lead bytes
      if (a[1] != b[1]) return static_cast<int32_t>(Byte(a + 1)) - static_cast<int32_t>(Byte(b + 1));
      // Both texts end in a lone lead byte; stepping by 2 would pass the NUL.
      if (a[1] == 0) return 0;
      a += 2;
      b += 2;
    } else {
      ++a;
      ++b;
    }
  }
}

// ---- Measuring and stepping --------------------------------------------------



void TextNextChar(char** at) {
  // At the NUL this still moves on by one, so a loop has to test for the end before stepping.
  if (at && *at) *at += CharSize(*at);
}

void TextNextChar(const char** at) {
  if (at && *at) *at += CharSize(*at);
}

uint32_t TextCharsBetween(const char* from, const char* to) {
  uint32_t count = 0;
  if (!from || !to) return 0;
  // The walk is bounded by to alone and does not look for a NUL. A pair that starts before to
  // counts as one character even when to points at its trail byte.
  for (const char* p = from; p < to; p += CalcIsLead(Byte(p)) ? 2 : 1) ++count;
  return count;
}

// ---- Case --------------------------------------------------------------------

void TextCharToUpper(char* at) {
  if (!at) return;
  uint8_t c = Byte(at);
  // Only the first byte changes, in ASCII by 32 and in a letter pair by swapping the lead.
  // Anything else, such as a subscript with trail 0xE0, stays as it is.
  if (c >= 'a' && c <= 'z')
    *at = static_cast<char>(c - 32);
  else if (c == kCalcLeadLower && InRange(Byte(at + 1), 0x01, 0xDF))
    *at = static_cast<char>(kCalcLeadUpper);
}

void TextCharToLower(char* at) {
  if (!at) return;
  uint8_t c = Byte(at);
  if (IsAsciiUpper(c))
    *at = static_cast<char>(c + 32);
  else if (c == kCalcLeadUpper && InRange(Byte(at + 1), 0x01, 0xDF))
    *at = static_cast<char>(kCalcLeadLower);
}

// ---- Character classes -------------------------------------------------------

bool IsLeadByte(const char* at) { return at && CalcIsLead(Byte(at)); }

bool IsDigitChar(uint8_t c) { return c >= '0' && c <= '9'; }

namespace {

bool IsSymbolNameLetter(const char* at) {
  return Byte(at) == kCalcLeadSymbol && CalcIsSymbolNameTrail(Byte(at + 1));
}

}  // namespace

bool IsExtendedLetter(const char* at) {
  if (!at) return false;
  // The byte after a NUL is outside the text, so it is read only when the first byte is not zero.
  uint8_t lead = Byte(at), trail = lead ? Byte(at + 1) : 0;
  if (IsLetterLead(lead) && InRange(trail, 0x01, 0xDF)) return true;
  if (lead == kCalcLeadLower && trail == 0xEB) return true;
  return IsSymbolNameLetter(at);
}

bool IsNameLetter(const char* at) {
  if (!at) return false;
  uint8_t lead = Byte(at), trail = lead ? Byte(at + 1) : 0;
  // These 26 trails are the letters that NameLetterToText maps to A to Z or a to z; the range is
  // narrower than in IsExtendedLetter.
  if (IsLetterLead(lead) && InRange(trail, 0xA1, 0xBA)) return true;
  return IsSymbolNameLetter(at);
}

bool IsIndexChar(const char* at) {
  if (!at) return false;
  uint8_t lead = Byte(at), trail = lead ? Byte(at + 1) : 0;
  return IsLetterLead(lead) && InRange(trail, 0xE0, 0xFE);
}

bool IsForeignLeadByte(const char* at) {
  if (!at) return false;
  uint8_t c = Byte(at);
  // Covers the lead bytes outside 0xEC to 0xEF.
  return InRange(c, 0x80, 0xEB) || InRange(c, 0xF0, 0xFE);
}

bool IsDisplayableChar(const char* at) {
  if (!at) return false;
  uint8_t lead = Byte(at);
  // Printable ASCII is settled first; after the zero test the trail can be read without leaving
  // the text.
  if (InRange(lead, 0x20, 0x7E)) return true;
  if (lead == 0) return false;
  uint8_t trail = Byte(at + 1);
  if (IsLetterLead(lead) && (InRange(trail, 0x01, 0xBA) || InRange(trail, 0xF0, 0xFE))) return true;
  if (lead == kCalcLeadUpper && InRange(trail, 0xE0, 0xEA)) return true;
  if (lead == kCalcLeadLower && InRange(trail, 0xE0, 0xEB)) return true;
  if (lead == kCalcLeadSymbol && (InRange(trail, 0x01, 0x49) || InRange(trail, 0x4B, 0xAF))) return true;
  return false;
}

// ---- Names -------------------------------------------------------------------

void NameLetterToText(const char* at, char* out) {
  if (!at || !out) return;
  uint8_t lead = Byte(at);
  if (!CalcIsLead(lead) || at[1] == 0) {
    out[0] = 0;  // not a two-byte character
    return;
  }
  uint8_t trail = Byte(at + 1);
  if (lead == kCalcLeadUpper && InRange(trail, 0xA1, 0xBA)) {
    // Maps the 26 trails to ASCII: 0xA1 - 0x60 is 0x41, 'A', and 0xBA gives 'Z'. The lower-case
    // branch subtracts 0x40, so 0xA1 gives 'a'.
    out[0] = static_cast<char>(trail - 0x60);
    out[1] = 0;
  } else if (lead == kCalcLeadLower && InRange(trail, 0xA1, 0xBA)) {
    out[0] = static_cast<char>(trail - 0x40);
    out[1] = 0;
  } else if (IsSymbolNameLetter(at)) {
    // Symbol letters have no ASCII form and are copied as a pair, so out needs room for three
    // bytes.
    out[0] = at[0];
    out[1] = at[1];
    out[2] = 0;
  }
}

int32_t TextCheckNoNameLetter(const char* text, uint16_t length) {
  if (!text || length < 2) return 0;
  // The bound is length - 1 because a name letter takes two bytes and both must lie within length:
  // with length 3 it can start at offset 0 or 1. The first one found gives 38, and a NUL ends the
  // search early with 0.
  for (const char* p = text; p < text + (length - 1); p += CharSize(p)) {
    if (*p == 0) return 0;
    if (IsNameLetter(p)) return 38;
  }
  return 0;
}
