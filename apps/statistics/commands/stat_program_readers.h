// Folder apps/statistics/commands: the Statistics application's Program
// commands (the list calculations and regressions, DispStat, StatGraph,
// StatGraphSel, DrawStat, MultiSortA, MultiSortD, DispListEditor,
// DefaultListEditor), installed into the interpreter's table of
// statistics/commands/app_command_table.h. They read their arguments
// through the Program services of statistics/commands/program_services.h.
//
// This file: the argument readers the commands share.
#pragma once

#include <cstdint>

#include "statistics/commands/program_services.h"

enum class StatListKind : uint8_t { kXList, kYList, kFrequency };

// A list argument: folder and name, or (frequency only) frequency one.
struct StatListArgument {
  char folder[9] = {};
  char name[9] = {};
  bool frequencyOne = false;
};

// One list argument (flags as the scanner reports them). An x or y list must
// name an existing variable outside the Program's local folders (65, 38; an
// omitted one 2); a frequency is a list variable or a value: 1 (or nothing)
// frequency one, a list value copied to "@APLWORK\stmp", 43 undefined, 16 a
// complex value or another real, 32 a value of another type.
uint16_t ParseListArgument(StatListKind kind, const char** cursor, StatListArgument* out, uint8_t* flags);

// Options of ParseStatOption.
inline constexpr uint8_t kStatOptionOnOff = 4;
inline constexpr uint8_t kStatOptionCopyFunction = 5;

// On/Off: On 1, Off 0, omitted 0, anything else 2. Copy function: "y" and a
// number (two to four characters, not "yt..."): the number; omitted 0;
// anything else 2.
uint16_t ParseStatOption(uint8_t option, const char** cursor, uint32_t* out, uint8_t* flags);

// Square 1, Cross 2, Ldot 3, Dot 4; omitted 1; anything else 2.
uint16_t ParseMarkArgument(const char** cursor, uint32_t* mark, uint8_t* flags);

// True when the argument's text is the keyword of token (a graph type, a
// mark, On or Off as the statement holds it).
bool StatArgumentIsToken(const char* text, uint32_t length, uint16_t token);

// Deletes "@APLWORK\stmp" when it goes out of scope: the temporary a
// frequency value was copied to never outlives its command.
struct StatTemporaryScope {
  StatTemporaryScope() = default;
  ~StatTemporaryScope();
  StatTemporaryScope(const StatTemporaryScope&) = delete;
  StatTemporaryScope& operator=(const StatTemporaryScope&) = delete;
};
