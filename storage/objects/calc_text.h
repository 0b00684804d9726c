// Calculator text: NUL-terminated byte strings in the calculator's own
// character set, where a byte 0x80-0xFE is a lead byte and the byte after it
// its trail byte (0xFF is a single-byte character). Plain functions that copy,
// append, measure, compare and classify such texts, convert integers to text
// and back, and change the case of one character. No state, no allocation.
//
// Texts are expected to be well formed (a lead byte is followed by a non-zero
// trail byte). Where a lead byte stands directly before the terminating NUL,
// every function here stops at that NUL, so no function reads past a text's end.
#pragma once

#include <cstdint>

// ---- Character bytes the kernel and the tokeniser tell apart ----------------

inline constexpr uint8_t kCalcLeadUpper = 0xEC;   // upper-case letter beyond ASCII, subscripts
inline constexpr uint8_t kCalcLeadLower = 0xED;   // lower-case letter beyond ASCII, superscripts
inline constexpr uint8_t kCalcLeadSymbol = 0xEE;  // mathematical symbols and constants
inline constexpr uint8_t kCalcImaginaryUnit = 0x01;  // 0xEE 0x01
inline constexpr uint8_t kCalcE = 0x02;              // 0xEE 0x02
inline constexpr uint8_t kCalcExponentMark = 0x03;   // 0xEE 0x03
inline constexpr uint8_t kCalcPi = 0x04;             // 0xEE 0x04
inline constexpr uint8_t kCalcInfinity = 0x05;       // 0xEE 0x05
inline constexpr uint8_t kCalcAngleSign = 0x0B;      // 0xEE 0x0B
inline constexpr uint8_t kCalcStoreArrow = 0x0F;     // 0xEE 0x0F
inline constexpr uint8_t kCalcRootSign = 0x50;       // 0xEE 0x50, the square-root sign
inline constexpr uint8_t kCalcTimesSign = 0x10;      // 0xEE 0x10
inline constexpr uint8_t kCalcDivideSign = 0x15;     // 0xEE 0x15
inline constexpr uint8_t kCalcTimesDot = 0x92;       // 0xEE 0x92
inline constexpr uint8_t kCalcUnknownToken = 0x93;   // 0xEE 0x93

// A byte that starts a two-byte character.
inline constexpr bool CalcIsLead(uint8_t byte) { return byte >= 0x80 && byte <= 0xFE; }
// Trail bytes of the 0xEE symbol letters that may stand in names.
bool CalcIsSymbolNameTrail(uint8_t trail);

// ---- Integer and text conversion --------------------------------------------

int32_t TextToInt(const char* text);
char* IntToTextDigits(int32_t value, char* buffer, int maxDigits);
char* IntToText(int32_t value, char* buffer);
char* Int16ToText(int16_t value, char* buffer);
char* Int8ToText(int8_t value, char* buffer);
char* IntToHexDigits(uint32_t value, char* buffer, int digits);
char* IntToHex8(uint32_t value, char* buffer);
char* Int16ToHex4(uint16_t value, char* buffer);
char* Int8ToHex2(uint8_t value, char* buffer);

// ---- Copying and appending ---------------------------------------------------
// A null dst: null is returned and nothing done; a null src: dst becomes "".

char* TextCopy(char* dst, const char* src);
char* TextCopyN(char* dst, const char* src, int n);
char* TextCopyBytesN(char* dst, const char* src, int n);
char* TextAppend(char* dst, const char* src);
char* ByteCopyN(char* dst, const char* src, int n);
char* ByteAppendN(char* dst, const char* src, int n);

// ---- Comparison --------------------------------------------------------------
// Null first text -1, null second text 1; else the difference of the first
// differing bytes (unsigned, first minus second), 0 when equal.

inline int32_t TextCompare(const char* a, const char* b) {
  if (!a) return -1;
  if (!b) return 1;
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int32_t>(static_cast<uint8_t>(*a)) - static_cast<int32_t>(static_cast<uint8_t>(*b));
}
int32_t TextCompareN(const char* a, const char* b, int n);
int32_t ByteCompareN(const char* a, const char* b, int n);
int32_t TextCollate(const char* a, const char* b);

// ---- Measuring and stepping --------------------------------------------------

// Size in bytes of the character at p: 2 for a lead byte followed by a trail
// byte, else 1 (a lead byte just before the NUL counts alone).
inline int CalcCharSize(const char* p) { return (CalcIsLead(static_cast<uint8_t>(*p)) && p[1] != 0) ? 2 : 1; }

inline int32_t TextByteLength(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p) p += CalcCharSize(p);
  return static_cast<int32_t>(p - text);
}

inline int32_t TextCharCount(const char* text) {
  if (!text) return 0;
  int32_t count = 0;
  for (const char* p = text; *p; p += CalcCharSize(p)) ++count;
  return count;
}
void TextNextChar(char** at);
void TextNextChar(const char** at);
uint32_t TextCharsBetween(const char* from, const char* to);

// ---- Case --------------------------------------------------------------------

void TextCharToUpper(char* at);
void TextCharToLower(char* at);

// ---- Character classes (of the character at the pointer) ---------------------

bool IsLeadByte(const char* at);
bool IsDigitChar(uint8_t c);
bool IsExtendedLetter(const char* at);
bool IsNameLetter(const char* at);
bool IsIndexChar(const char* at);
bool IsForeignLeadByte(const char* at);
bool IsDisplayableChar(const char* at);

// ---- Names -------------------------------------------------------------------

void NameLetterToText(const char* at, char* out);
int32_t TextCheckNoNameLetter(const char* text, uint16_t length);
