// Recognising a graph function name.
#include "statistics/commands/graph_function_name.h"

#include <cstring>

bool ParseGraphFunctionName(const char* text, uint32_t length, uint32_t* number) {
  if (length < 2 || length > 5) return false;
  // The two-letter prefixes have to stand before "y": otherwise "yt1" would match "y" and be
  // refused at the "t".
  static const char* const kPrefixes[] = {"xt", "yt", "y", "r", "u"};
  for (const char* prefix : kPrefixes) {
    uint32_t n = static_cast<uint32_t>(std::strlen(prefix));
    if (length <= n || std::strncmp(text, prefix, n) != 0) continue;
    uint32_t digits = length - n;
    // Numbers run from 1 to 99 without a leading zero, so "y0", "y01" and "y100" are refused.
    if (digits > 2 || text[n] == '0') return false;
    uint32_t value = 0;
    for (uint32_t i = n; i < length; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      // For "yt12" the value goes from 1 to 1 * 10 + 2 = 12.
      value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    *number = value;
    return true;
  }
  return false;
}
