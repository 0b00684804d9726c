// The Statistics application's routines that the Program statistics
// commands use: clearing and recording the statistics results ("STATCALC",
// "STATANS" and the result variables of the folder "system"), preparing a
// data list for a kernel and reading a list-name argument. The Statistics
// application calls the same routines when its wizard runs a calculation.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/commands/program_services.h"
#include "statistics/descriptive/list_routines.h"

inline constexpr const char* kStatSystemFolder = "system";
inline constexpr const char* kStatCalcName = "STATCALC";
inline constexpr const char* kStatAnswerName = "STATANS";
inline constexpr uint8_t kStatCalcItemType = 78;

// The Statistics application's own request, passed through Reset untouched
// (the Program commands pass none).
struct StatCalcRequest;

struct StatCalcSetup {
  // "STATCALC" := {0, 0}; deletes the result variables of "system" named by
  // the tokens 0xE463, 0xE476-0xE493, 0xE496-0xE4C1, 0xE4C7-0xE4CC, 0xE4DE,
  // 0xE4E0-0xE4E6, and "STATANS".
  static void Reset(StatCalcRequest* request = nullptr);
};

// The name of a result variable: the token's two bytes, high byte first.
struct StatTokenName {
  char text[3];
};
StatTokenName StatResultName(uint16_t token);

// 0 or the storage code.
int32_t SetStatCalcRecord(uint32_t type, uint32_t detail);
int32_t SetStatAnswer(const OBCD& value);

// A data list made ready for a kernel: 65 missing, 43 not a list; a list of
// finite reals is used in place (*converted 0); a list with expression
// elements is converted into work (*converted 1): 16 complex element, 32
// another element type, 43 non-finite, an error value's code, 1 Break.
uint16_t PrepareStatList(StatListRef list, StatListRef work, uint8_t* converted);

// Modes of ReadStatListName.
inline constexpr uint16_t kStatListNameRequired = 0x8001;
inline constexpr uint16_t kStatListNameFrequency = 3;

// Reads a list-name argument into name (folder resolved). Mode 0x8001: the
// named variable must exist (65), and not be local (38). Mode 3: the number
// 1 or no argument leaves folder and name empty; a list is copied to
// "@APLWORK\stmp", which the name then names.
uint16_t ReadStatListName(uint16_t mode, const char** cursor, ProgNameBuffer* name, uint8_t* flags);

// True for the local folders "@LOCAL" followed by digits, in any case.
bool StatIsLocalFolder(const char* folder);

// 1 when the Statistics application forbids changing the list: in the folder
// "system" every list but its six system lists (the two-byte names 0xE4 0x5D
// to 0xE4 0x62); elsewhere when the item is locked. Else 0.
uint16_t StatListIsWriteProtected(const char* folder, const char* name);
