// Screening and text rewriting of the Solvaro bridge. Lines are calculator
// texts (one byte a character, two after a lead byte 0xEC to 0xEE);
// positions count characters. Before a line reaches the algebra kernel it
// is screened for what the add-in does not handle (and for anything that
// would run as a Program statement), and rewritten in small textual ways:
// implicit products get a multiplication dot, empty arguments a 0, " or "
// and " and " become commas or get standard spacing. The small text queries
// the checker shares (the kind of a line, its one-letter names, a
// case-blind search) live here too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solvaro {

// A verdict of the screening and of the step comparison: 0 the step
// follows (or the text is acceptable), 1 it does not, 2 a notice, 3 no
// verdict; the message is for the user and may be empty.
struct CheckResult {
  uint32_t code = 0;
  std::string message;
};

inline constexpr uint16_t kCharNotEqual = 0xEE11;
inline constexpr uint16_t kCharLessEqual = 0xEE12;
inline constexpr uint16_t kCharGreaterEqual = 0xEE13;
inline constexpr uint16_t kCharRoot = 0xEE50;
inline constexpr uint16_t kCharDot = 0xEE92;
inline constexpr uint16_t kCharStoreArrow = 0xEE0F;
inline constexpr const char* kNoSolution = "No Solution";

// The bytes of the character at byte offset i: two for a lead byte 0xEC to
// 0xEE with a byte after it, else one.
inline size_t CharWidth(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  return c >= 0xEC && c <= 0xEE && i + 1 < text.size() ? 2 : 1;
}
// The code of the character at byte offset i (lead byte x 256 + trail).
inline uint16_t CharCode(const std::string& text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (CharWidth(text, i) == 1) return c;
  return static_cast<uint16_t>(c << 8 | static_cast<unsigned char>(text[i + 1]));
}
// The text as character codes, and back.
std::vector<uint16_t> DecodeChars(const std::string& text);
std::string EncodeChars(const std::vector<uint16_t>& codes, size_t from = 0, size_t to = SIZE_MAX);
// The byte offset of character n (the text's length past its end).
size_t ByteOffset(const std::string& text, int n);
// A to Z and the upper-case variable letters in lower case.
std::string LowerCase(const std::string& text);
// The text of one character code.
std::string CharText(uint16_t code);

// Refuses (code 2, "Program commands are not supported") a text that could
// run as more than an expression: a Program command token, the store
// arrow, a statement separator ":", or brackets that do not balance.
CheckResult ScreenProgramText(const std::string& text);
// Code 0, or 2 with the reason: "|", "{", "!", the words sin and cos, an
// ln of a non-constant argument, and whatever ScreenProgramText refuses.
CheckResult ScreenExpression(const std::string& text);

// Implicit products get the multiplication dot; command words stay whole.
std::string InsertMultiplicationDots(const std::string& text);
// Writes "0" into every argument left empty: after "(", "[", "{" or ","
// (and blanks only) a ",", ")", "]" or "}" gets a "0" in front.
std::string FillEmptyArguments(const std::string& text);
// True exactly when FillEmptyArguments would write a "0".
bool HasEmptyArgument(const std::string& text);
// Each " or " (any case of the letters) becomes one ",".
std::string ReplaceOrWithComma(const std::string& text);
// Each whole word "and" (any case) becomes ",", the blanks kept.
std::string ReplaceAndWithComma(const std::string& text);
// Blanks dropped; the words or, and, in written with one blank each side.
std::string SpaceLogicWords(const std::string& text);

// The first character position of pattern in text, case ignored; -1 when
// absent, when either is empty or the pattern is longer.
int FindText(const std::string& text, const std::string& pattern);
// Flags (A to Z at 0 to 25, a to z at 26 to 51) of the one-letter names.
void CollectLetters(uint8_t flags[52], const std::string& text);
int CountChar(const std::string& text, uint16_t code);
bool IsRelationChar(uint16_t code);
bool HasRelation(const std::string& text);
bool HasTopLevelComma(const std::string& text);
// 0 expression, 1 equation, 2 inequation (a condition after "|" not read).
int LineKind(const std::string& text);
// Part 0 before the first c (all when absent), part 1 after it.
std::string SplitAt(const std::string& text, uint16_t code, int part);

uint16_t VariableLetterToAscii(uint16_t code);
uint16_t AsciiToVariableLetter(uint16_t code);
inline bool IsAsciiLetter(uint16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsAsciiDigit(uint16_t c) { return c >= '0' && c <= '9'; }
bool StartsWithChar(const char* text, uint16_t code);
void AdvanceCharPointer(const char** text);

}  // namespace solvaro
