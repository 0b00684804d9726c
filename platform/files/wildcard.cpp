/*
 * Walks a name and a pattern side by side, one character at a time, with CharLength setting how
 * many bytes a step takes. On a mismatch the latest star takes one more character of the name and
 * the comparison resumes just after that star.
 */
#include "platform/files/wildcard.h"

#include <cstddef>

namespace platform {

namespace {

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// A lead byte with nothing after it counts as one byte, so a step cannot run past the end of the
// text.
size_t CharLength(std::string_view text, size_t at, bool (*isLeadByte)(unsigned char)) {
  if (isLeadByte != nullptr && at + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[at]))) return 2;
  return 1;
}

}  // namespace

bool WildcardMatch(std::string_view name, std::string_view pattern, bool (*isLeadByte)(unsigned char)) {
  // Iterative matching with one back-track point for the last "*": linear
  // in practice and never recursive, whatever the pattern.
  size_t n = 0, p = 0;
  size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starName = n;
      continue;
    }
    if (p < pattern.size()) {
      size_t nameLength = CharLength(name, n, isLeadByte);
      if (pattern[p] == '?') {
        n += nameLength;
        ++p;
        continue;
      }
      size_t patternLength = CharLength(pattern, p, isLeadByte);
      if (nameLength == patternLength) {
        bool same = true;
        for (size_t i = 0; i < nameLength; ++i) {
          unsigned char a = static_cast<unsigned char>(name[n + i]), b = static_cast<unsigned char>(pattern[p + i]);
          // Case folding applies to single-byte letters only.
          if (nameLength == 1 ? Fold(a) != Fold(b) : a != b) {
            same = false;
            break;
          }
        }
        if (same) {
          n += nameLength;
          p += patternLength;
          continue;
        }
      }
    }
    if (starPattern == std::string_view::npos) return false;
    // For "aab" against "*ab" the star first takes nothing and the second 'a' fails against 'b';
    // starName moves to 1 and "ab" then matches.
    starName += CharLength(name, starName, isLeadByte);
    n = starName;
    p = starPattern;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Whatever is left besides stars needs more characters: "ab" against "ab?" fails here.
  return p == pattern.size();
}

}  // namespace platform
