/*
 * Answers lookups in the constant generated tables, by linear scan for a keyword, prefix or key
 * code and by bounds-checked index otherwise; a failed keyword or prefix search returns false and
 * leaves the output parameter untouched.
 */
#include "apps/program/interpreter/commands/prog_io_tables.h"

#include <strings.h>

#include <cstring>

namespace prog {
namespace {

#include "apps/program/interpreter/generated/io_tables.inc"

// The generated key range must agree with the header's constants, which callers may use as loop
// bounds; a mismatch stops the build.
static_assert(kWaitFirstKey == kProgFirstWaitKey && kWaitLastKey == kProgLastWaitKey);

}  // namespace

bool OutputColourOf(const char* keyword, uint16_t* colour) {
  for (const OutputColour& entry : kOutputColours) {
    if (std::strcmp(entry.keyword, keyword) != 0) continue;
    *colour = entry.colour;
    return true;
  }
  return false;
}

uint32_t OutputColourCount() { return sizeof kOutputColours / sizeof kOutputColours[0]; }
const char* OutputColourKeyword(uint32_t index) {
  return index < OutputColourCount() ? kOutputColours[index].keyword : "";
}

bool GraphFunctionTypeOf(const char* prefix, uint32_t* type) {
  for (const GraphFunctionType& entry : kGraphFunctionTypes) {
    if (strcasecmp(entry.prefix, prefix) != 0) continue;
    *type = entry.type;
    return true;
  }
  return false;
}

uint16_t ProgWaitKeyCode(int index) {
  return index >= kWaitFirstKey && index <= kWaitLastKey ? kWaitKeyCodes[index - kWaitFirstKey] : 0;
}

int ProgWaitKeyIndexOfCode(uint16_t code) {
  // Ascending order makes the lowest index win when keys share a code.
  for (int index = kWaitFirstKey; index <= kWaitLastKey; ++index)
    if (kWaitKeyCodes[index - kWaitFirstKey] == code) return index;
  return -1;
}

}  // namespace prog
