// The statistics result variables: items of the folder "system" named by
// the two bytes of a system-variable token 0xE4xx (high byte first), whose
// keyword texts ("nStat", "aCoef", "prob" ...) users see.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatResultVariable {
  uint16_t token;
  const char* keyword;
};

// The 89 result variables a new calculation deletes, in that order
// (generated from data/stat_result_variables.tsv).
inline constexpr int kStatResultVariableCount = 89;
extern const StatResultVariable kStatResultVariables[kStatResultVariableCount];

// The item name of a token: its two bytes and a NUL.
struct StatTokenName {
  char text[3];
};
StatTokenName StatResultName(uint16_t token);

// Deletes the 89 result variables.
void StatDeleteResultVariables();

bool StatVarType(uint16_t token, uint8_t* itemType);
void StatVarDelete(uint16_t token);
// True when a number variable was read; otherwise false and the value the
// error value 14 (missing or unreadable) or 32 (another item type).
bool StatVarRead(uint16_t token, OBCD* value);
// Creates the number variable when missing; false when an item of another
// type holds the name.
bool StatVarWrite(uint16_t token, const OBCD& value);
uint32_t StatVarListLength(uint16_t token);
bool StatVarListRead(uint16_t token, uint32_t row, OBCD* value);
