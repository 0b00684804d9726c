// The 16-bit path texts of the flash-drive layer and their conversion to and
// from calculator text, wildcard matching, and the name rules of the storage
// screens and the exchange files.
//
// A 16-bit text ends at a 0 character or at 0xFFFF. Calculator text is
// widened byte by byte and narrowed back by taking each character's low byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Characters of a path buffer (terminator included), and the longest host path.
constexpr size_t kFlashPathChars = 265;

// ---- 16-bit texts -------------------------------------------------------------

size_t WideLength(const char16_t* text);
bool WideEqual(const char16_t* a, const char16_t* b);
// Copies src with its terminator into dst (count characters at most, the
// last always a terminator).
void WideCopy(char16_t* dst, const char16_t* src, size_t count);
// Appends src to the text in dst (count characters of room in all).
void WideStrCat(char16_t* dst, const char16_t* src, size_t count);
// Position of the last c in the text, or -1.
int32_t WideFindLast(const char16_t* text, char16_t c);
// Fills dst[from..count) with 0.
void WideFillRest(char16_t* dst, size_t from, size_t count);
// Widens count bytes: a 0 byte ends the text and zero-fills the rest, a 0xFF
// byte fills the rest with 0xFFFF.
void WideCopyCalcText(char16_t* dst, const char* src, size_t count);
// Narrows count characters: 0 ends and zero-fills, 0xFFFF ends and fills the
// rest with 0xFF.
void NarrowCalcText(char* dst, const char16_t* src, size_t count);

// The same conversions for whole strings: the narrowed text up to its end
// (at most limit characters; a text that does not end within them gives
// false), and the widened text with its terminator.
bool NarrowText(const char16_t* text, size_t limit, std::string& out);
std::u16string WidenText(const std::string& text);

// ---- Patterns -----------------------------------------------------------------

// "*" any run, "?" one character, letters in either case; a pattern that is
// "*.*" from some point to its end matches any non-empty rest of the name.
bool MatchPattern(const std::string& name, const std::string& pattern);
// Compares characters exactly; "*" any run.
bool MatchPatternExact(const std::string& name, const std::string& pattern);
// Compares calculator texts with A-Z equal to a-z: <0, 0, >0.
int CalcTextCompareNoCase(const std::string& a, const std::string& b);

// ---- Entry types ----------------------------------------------------------------

enum FlashEntryType : uint16_t {
  kFlashTypeFolder = 0,
  kFlashTypeFile = 1,
  kFlashTypeAddin = 2,       // *.w3a
  kFlashTypeE = 3,           // *.w1e, *.w2e, *.w3e
  kFlashTypeLanguage = 4,    // *.w3l
  kFlashTypeP = 5,           // *.w3p
  kFlashTypeM = 6,           // *.w1m-*.w3m, *.w1r, *.w2r
  kFlashTypeWorkFile = 7,    // WSHFWORK.tmp
  kFlashTypeDot = 8,
  kFlashTypeDotDot = 9,
  kFlashTypeVolume = 10,
  kFlashTypeB = 11,          // *.w3b
};

// The type of a file by its name. A name with a backslash is a full path:
// the name is its last part, and the system kinds (2, 4, 7) are allowed when
// the folder part is exactly "\\fls1"; a bare name allows them when
// allowSystem is set.
uint16_t ClassifyFlashFileName(const std::string& name, bool allowSystem);

// ---- Names ----------------------------------------------------------------------

// A name refused for files and folders: "AUX", "CON", "NUL", "PRN", "COM1"
// to "COM9", "LPT1" to "LPT9", alone or followed by ".*" (exact case).
// Only the part after the last backslash counts.
bool IsPermittedDeviceName(const std::string& path);

// 0 when the name starts or ends with "."; flag 1 also refuses a leading
// blank, flag 2 a trailing blank; else 1.
int IsTidyEntryName(const std::string& name, int flags);
// 0 when a single-byte character is one of " * / : < > ? | (or \ unless
// allowed); 1 otherwise, also for an empty name.
int HasNoHostForbiddenChar(const std::string& name, bool allowBackslash);
int HasTwoByteChar(const std::string& name);
int IsAddinOrLanguageFileName(const std::u16string& name);
// Appends a four-character extension unless the name ends in it (either
// case): 1 done, 0 when the result would reach 256 bytes.
int AppendExtensionIfMissing(std::string& name, const char* extension);
// The exported-file form of a name: bytes below 32 or of 127 and above are
// written with the byte after them as hexadecimal digits, the characters
// \ / : * ? " < > | as the two digits of their code, a leading blank as "20".
std::string EscapeNameForHost(const std::string& name);
// The host-safe form of a name read from an exchange file: transliterated
// two-byte characters, "_" for the characters hosts refuse, and a shortened
// name behind the last backslash.
std::string TransliterateNameForHost(const std::string& name);

// Value of hexadecimal text (either case), -1 on any other character, 0 for
// an empty text.
int64_t HexTextValue(const std::string& text);
void LowerHexText(std::string& text);
// Adds each byte, or with asHex each two-digit hexadecimal pair's value, to
// the 8-bit sum; 0 when a pair is not hexadecimal.
int SumHexOrBytes(const uint8_t* data, size_t count, uint8_t& sum, bool asHex);
