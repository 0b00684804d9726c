// The small text queries of the Solvaro bridge: characters, a case-blind
// search, one-letter names, relations, commas and the kind of a line.
#include "apps/more/solvaro/input_screening.h"

#include <algorithm>
#include <cstring>

namespace solvaro {

// Texts are byte strings whose characters take one or two bytes, and the functions here step
// through them by whole characters, so that the second byte of a pair is not taken for a character
// of its own. Queries that need neighbours or positions first decode the text to 16-bit codes; the
// others walk the bytes directly. Positions in decoded text count characters, and ByteOffset turns
// such a count into a byte index.
std::vector<uint16_t> DecodeChars(const std::string& text) {
  std::vector<uint16_t> codes;
  codes.reserve(text.size());
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) codes.push_back(CharCode(text, i));
  return codes;
}

// The inverse of decoding one character: 0xECA1 gives the bytes EC A1, 0x41 gives one byte, and 0
// gives an empty string.
std::string CharText(uint16_t code) {
  std::string out;
  if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
  if (code != 0) out.push_back(static_cast<char>(code & 0xFF));
  return out;
}

// Both bounds count characters, to is exclusive, and a bound past the end is clipped.
std::string EncodeChars(const std::vector<uint16_t>& codes, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < codes.size() && i < to; ++i) out += CharText(codes[i]);
  return out;
}

size_t ByteOffset(const std::string& text, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < text.size(); ++k) i += CharWidth(text, i);
  return i;
}

std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); i += CharWidth(out, i)) {
    const uint16_t c = CharCode(out, i);
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    // Upper and lower case differ only in the lead byte, so EC A1 becomes ED A1 and no character
    // changes its width or position.
    if (c >= 0xECA1 && c <= 0xECBA) out[i] = static_cast<char>(0xED);
  }
  return out;
}

// Returns a character index, not a byte index: "xy" after one two-byte character is found at 1,
// though it starts at byte 2. An empty text or pattern gives -1.
int FindText(const std::string& text, const std::string& pattern) {
  const std::vector<uint16_t> t = DecodeChars(LowerCase(text));
  const std::vector<uint16_t> p = DecodeChars(LowerCase(pattern));
  if (t.empty() || p.empty() || p.size() > t.size()) return -1;
  for (size_t i = 0; i + p.size() <= t.size(); ++i)
    if (std::equal(p.begin(), p.end(), t.begin() + static_cast<std::ptrdiff_t>(i))) return static_cast<int>(i);
  return -1;
}

// Flags 0 to 25 stand for A to Z and 26 to 51 for a to z. Only a letter without a letter beside it
// counts: "a+bc2d" sets 26 and 29, and skips b and c.
void CollectLetters(uint8_t flags[52], const std::string& text) {
  std::memset(flags, 0, 52);
  const std::vector<uint16_t> t = DecodeChars(text);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!IsAsciiLetter(t[i])) continue;
    if (i > 0 && IsAsciiLetter(t[i - 1])) continue;
    if (i + 1 < t.size() && IsAsciiLetter(t[i + 1])) continue;
    flags[t[i] <= 'Z' ? t[i] - 'A' : 26 + t[i] - 'a'] = 1;
  }
}

int CountChar(const std::string& text, uint16_t code) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i))
    if (CharCode(text, i) == code) ++count;
  return count;
}

bool IsRelationChar(uint16_t c) {
  return c == '=' || c == '<' || c == '>' || c == kCharNotEqual || c == kCharLessEqual || c == kCharGreaterEqual;
}

bool HasRelation(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i))
    if (IsRelationChar(CharCode(text, i))) return true;
  return false;
}

// The three bracket kinds share one depth count. In "f(1,2),3" the first comma is at depth 1 and
// the second, at depth 0, gives true.
bool HasTopLevelComma(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    const uint16_t c = CharCode(text, i);
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) return true;
  }
  return false;
}

// The first deciding character wins: "x<2=3" gives 2, "x=2<3" gives 1, and a '|' before any
// relation gives 0.
int LineKind(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    const uint16_t c = CharCode(text, i);
    if (c == '|') return 0;
    if (c == '=') return 1;
    if (IsRelationChar(c)) return 2;
  }
  return 0;
}

// Only the first occurrence splits: "a=b=c" gives "a" for part 0 and "b=c" for part 1. Without the
// character, part 0 is the whole text.
std::string SplitAt(const std::string& text, uint16_t code, int part) {
  for (size_t i = 0; i < text.size(); i += CharWidth(text, i)) {
    if (CharCode(text, i) != code) continue;
    if (part == 0) return text.substr(0, i);
    if (part == 1) return text.substr(i + CharWidth(text, i));
    return std::string();
  }
  return part == 0 ? text : std::string();
}

uint16_t VariableLetterToAscii(uint16_t code) {
  if (code >= 0xECA1 && code <= 0xECBA) return static_cast<uint16_t>('A' + code - 0xECA1);
  if (code >= 0xEDA1 && code <= 0xEDBA) return static_cast<uint16_t>('a' + code - 0xEDA1);
  return code;
}

uint16_t AsciiToVariableLetter(uint16_t code) {
  if (code >= 'A' && code <= 'Z') return static_cast<uint16_t>(0xECA1 + code - 'A');
  if (code >= 'a' && code <= 'z') return static_cast<uint16_t>(0xEDA1 + code - 'a');
  return code;
}

bool StartsWithChar(const char* text, uint16_t code) {
  if (text == nullptr) return code == 0;
  // Two bytes hold the widest character, so the rest of the text need not be copied.
  const std::string first(text, std::strlen(text) > 1 ? 2 : std::strlen(text));
  return !first.empty() ? CharCode(first, 0) == code : code == 0;
}

void AdvanceCharPointer(const char** text) {
  if (text == nullptr || *text == nullptr || **text == '\0') return;
  // A lead byte right before the terminator counts as one byte, which keeps the pointer from
  // stepping past the end.
  const auto c = static_cast<unsigned char>(**text);
  *text += c >= 0xEC && c <= 0xEE && (*text)[1] != '\0' ? 2 : 1;
}

}  // namespace solvaro
