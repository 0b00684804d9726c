/*
 * Rewrites calculator text in place before it is parsed. Apart from the plain byte search of
 * CasReplaceAll, the text is walked character by character, so that the trail byte of a two-byte
 * character is not mistaken for a sign, a digit or a quote. Passes whose result cannot grow write
 * back into the same buffer behind the read pointer; passes that can lengthen the text build it in
 * a std::string and copy it back only when it fits. Both exponent passes normalise the sign
 * characters first, because their tests for an exponent know only ASCII '+' and '-'.
 */
#include "algebra/core/input/input_preparation.h"

#include <cstring>
#include <string>

#include "algebra/core/runtime/byte_string.h"
#include "algebra/core/runtime/kernel_flags.h"

namespace {

inline uint8_t U(char c) { return static_cast<uint8_t>(c); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of the character at p: 2 for a token lead followed by a trail byte.
inline size_t CharSize(const char* p) { return CasIsTokenLead(U(p[0])) && p[1] != '\0' ? 2 : 1; }

bool IsMark(const char* p, uint8_t lead, uint8_t trail) { return U(p[0]) == lead && U(p[1]) == trail; }

// The mark used in the text: 0xE4 0x04 when present, else 0xEE 0x03.
void MarkKind(const char* text, uint8_t* lead, uint8_t* trail) {
  // One kind is chosen for the whole text, so in a text with both kinds the 0xEE 0x03 marks stay
  // as they are.
  for (const char* p = text; *p != '\0'; p += CharSize(p)) {
    if (IsMark(p, 0xE4, 0x04)) {
      *lead = 0xE4;
      *trail = 0x04;
      return;
    }
  }
  *lead = 0xEE;
  *trail = 0x03;
}

// Counts the marks before end (or the text's end); -1 when a double quote
// stands before a mark.
int32_t CountMarks(const char* text, const char* end, uint8_t lead, uint8_t trail) {
  int32_t count = 0;
  bool quote = false;
  for (const char* p = text; *p != '\0' && (end == nullptr || p < end); p += CharSize(p)) {
    // The flag is never cleared: a mark behind a string that is already closed gives -1 too, while
    // a quote after the last mark does not matter.
    if (*p == '"') quote = true;
    if (IsMark(p, lead, trail)) {
      if (quote) return -1;
      ++count;
    }
  }
  return count;
}

bool HasMantissa(const std::string& out) { return !out.empty() && (IsDigit(out.back()) || out.back() == '.'); }
bool HasExponent(const char* after) { return IsDigit(*after) || *after == '+' || *after == '-'; }

// No '*' goes before the power when the text before the mark ends in one of
// these, or in a symbol character 0xEE 0x0B.. or an operator token 0xE0 ..0x03.
bool NeedsNoTimes(const std::string& out, size_t regionStart) {
  if (out.size() == regionStart) return true;
  char before = out.back();
  // strchr also finds the terminating NUL, so a zero byte has to be excluded by hand.
  if (std::strchr(" (*+,-/<=>^", before) != nullptr && before != '\0') return true;
  if (out.size() >= regionStart + 2) {
    uint8_t lead = U(out[out.size() - 2]), trail = U(before);
    if ((lead == 0xEE && trail >= 11) || (lead == 0xE0 && trail <= 3)) return true;
  }
  return false;
}

bool StoreIfRoom(char* text, const std::string& out) {
  if (out.size() + 1 > kCasInputTextCapacity) return false;
  std::memcpy(text, out.c_str(), out.size() + 1);
  return true;
}

}  // namespace

void CasNormalizeSignChars(char* text) {
  const bool internal3 = CasGetInternalEvaluation() == 3;
  char* out = text;
  for (const char* p = text; *p != '\0';) {
    if (IsMark(p, 0xEC, 0xEB) || IsMark(p, 0xEC, 0xEA)) {
      *out++ = U(p[1]) == 0xEB ? '-' : '+';
      p += 2;
    } else if (internal3 && IsMark(p, 0xEE, 0x14)) {
      *out++ = static_cast<char>(0xE0);
      *out++ = 0x0B;
      p += 2;
    } else {
      for (size_t n = CharSize(p); n > 0; --n) *out++ = *p++;
    }
  }
  *out = '\0';
}

int CasRewriteExponentMarks(char* text) {
  CasNormalizeSignChars(text);
  uint8_t lead, trail;
  MarkKind(text, &lead, &trail);
  int32_t found = CasStrFind(text, "\x02\xe0\x09");
  const char* end = found >= 0 ? text + found : nullptr;
  int32_t count = CountMarks(text, end, lead, trail);
  if (count <= 0) return 0;

  // The rewrite is built aside and stored only when it fits with its NUL.
  std::string out;
  size_t regionStart = 0;
  const char* p = text;
  // Traced on 2*1.5E3: at the mark out holds 2*1.5, the walk back over digits and points puts '('
  // after the '*', and the appended parts give 2*(1.5*10^(3)). In abcE3 no number precedes the
  // mark, so the result is abc*(10^(3)).
  while (*p != '\0') {
    if ((end != nullptr && p >= end) || !IsMark(p, lead, trail)) {
      out.append(p, CharSize(p));
      p += CharSize(p);
      continue;
    }
    const char* after = p + 2;
    const bool mantissa = HasMantissa(out) && out.size() > regionStart;
    if (mantissa && HasExponent(after)) {
      size_t start = out.size();
      while (start > regionStart && (IsDigit(out[start - 1]) || out[start - 1] == '.')) --start;
      out.insert(start, 1, '(');
      out += "*10^(";
    } else {
      if (!NeedsNoTimes(out, regionStart)) out += '*';
      out += "(10^(";
    }
    if (*after == '+' || *after == '-') out += *after++;
    while (IsDigit(*after)) out += *after++;
    out += "))";
    // A later mantissa search must not reach back into the power just written.
    regionStart = out.size();
    p = after;
  }
  return StoreIfRoom(text, out) ? 1 : 0;
}

int CasSupplyExponentMantissa(char* text) {
  CasNormalizeSignChars(text);
  if (CountMarks(text, nullptr, 0xE4, 0x04) <= 0) return 0;
  std::string out;
  for (const char* p = text; *p != '\0'; p += CharSize(p)) {
    // The '1' goes in before the mark, which the append below still copies: 2+E3 becomes 2+1E3.
    if (IsMark(p, 0xE4, 0x04) && !(HasMantissa(out) && HasExponent(p + 2))) out += '1';
    out.append(p, CharSize(p));
  }
  return StoreIfRoom(text, out) ? 1 : 0;
}

void CasEscapeAllQuotes(char* text) {
  char* out = text;
  for (const char* p = text; *p != '\0';) {
    if (CasIsTokenLead(U(*p)) && p[1] != '\0') {
      *out++ = *p++;
      *out++ = *p++;
    } else if (p[0] == '\\' && p[1] == '"') {
      *out++ = kCasEscapedQuote;
      p += 2;
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
}

int CasEscapeQuotes(char* text) {
  bool quote = false, escaped = false;
  for (const char* p = text; *p != '\0' && !escaped; p += CharSize(p)) {
    // The pair is tested before its own quote is noted, so the first pair in a text without an
    // earlier quote does not trigger, but its quote byte, reached on the next step, lets a second
    // pair do so.
    if (quote && p[0] == '\\' && p[1] == '"') escaped = true;
    if (*p == '"') quote = true;
  }
  if (!escaped) return 0;
  CasEscapeAllQuotes(text);
  return 1;
}

int CasReplaceAll(char* text, const char* sought, const char* replacement, int32_t capacity) {
  const int64_t length = static_cast<int64_t>(std::strlen(text));
  const int64_t soughtLength = static_cast<int64_t>(std::strlen(sought));
  const int64_t replacementLength = static_cast<int64_t>(std::strlen(replacement));
  int64_t count = 0;
  // An empty sought would match without advancing, so it counts as no occurrence.
  if (soughtLength > 0)
    for (const char* at = std::strstr(text, sought); at != nullptr; at = std::strstr(at + soughtLength, sought))
      ++count;
  if (count == 0) return length > capacity ? 0 : 1;
  // Checked before anything is written: two replacements of one byte by three in a 10-byte text
  // need 14 bytes, so capacity 13 gives 0.
  if ((replacementLength - soughtLength) * count + length > capacity) return 0;
  std::string out;
  const char* p = text;
  for (const char* at = std::strstr(p, sought); at != nullptr; at = std::strstr(p, sought)) {
    out.append(p, static_cast<size_t>(at - p));
    out += replacement;
    p = at + soughtLength;
  }
  out += p;
  std::memcpy(text, out.c_str(), out.size() + 1);
  return 1;
}
