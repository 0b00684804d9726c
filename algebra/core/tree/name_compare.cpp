/*
 * Orders two names at their first differing byte, stopping early at a shared NUL unless the first
 * name begins with "!".
 */
#include "algebra/core/tree/name_compare.h"

namespace {
bool IsLetter(int8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

int CasCompareNames(const uint8_t* p, const uint8_t* q) {
  for (int i = 0; i < 8; ++i) {
    int8_t a = static_cast<int8_t>(p[i]);
    int8_t b = static_cast<int8_t>(q[i]);
    if (p[0] == '!') {
      if (a != b) return a < b ? -1 : 1;
      continue;
    }
    // A letter even precedes the closing NUL: "xa" sorts before "x", but "x" before "x1".
    if (IsLetter(a) && !IsLetter(b)) return -1;
    if (IsLetter(b) && !IsLetter(a)) return 1;
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
  return 0;
}
