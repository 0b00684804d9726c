#include "statistics/app/parse_integer.h"

namespace {

constexpr uint32_t kWrongArgumentType = 43;
constexpr int64_t kLargestMagnitude = 0x80000000LL;

int32_t RefuseInteger(uint32_t* error) {
  if (error != nullptr) *error = kWrongArgumentType;
  return 0;
}

}  // namespace

int32_t ParseInteger(const char* text, uint32_t* error) {
  if (error != nullptr) *error = 0;
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') return 0;
  bool negative = false;
  bool signs = false;
  while (*p == '+' || *p == '-') {
    if (*p == '-') negative = !negative;
    signs = true;
    ++p;
  }
  if (signs && *p == '\0') return RefuseInteger(error);
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // The field holds up to 1365 characters: a longer run of digits than a
    // 32-bit value takes is refused instead of wrapping.
    if (value > kLargestMagnitude) return RefuseInteger(error);
  }
  if (value == kLargestMagnitude && !negative) return RefuseInteger(error);
  if (*p != '\0' && error != nullptr) *error = kWrongArgumentType;
  return static_cast<int32_t>(negative ? -value : value);
}
