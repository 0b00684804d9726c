// The Statistics application's routines that the Program statistics
// commands use: clearing and recording the statistics results ("STATCALC",
// "STATANS" and the result variables of the folder "system"), preparing a
// data list for a kernel and reading a list-name argument. The Statistics
// application calls the same routines when its wizard runs a calculation.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/commands/program_services.h"
#include "statistics/descriptive/list_routines.h"

// The Statistics application's own request, passed through Reset untouched
// (the Program commands pass none).
struct StatCalcRequest;

struct StatCalcSetup {
  // "STATCALC" := {0, 0}; deletes the 89 result variables of "system"
  // (kStatResultVariables) and "STATANS".
  static void Reset(StatCalcRequest* request = nullptr);
};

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

