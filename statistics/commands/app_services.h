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

// A list calculation request (one- and two-variable statistics, the
// regressions, box statistics): three list references, the calculation type
// and the result area the runner fills (slot k at bytes 12k..12k+11).
// CollectStatResults fills a record of the same layout.
inline constexpr int kStatResultAreaSize = 216;

struct StatCalcSetup {
  char xFolder[9] = "";
  char xName[9] = "";
  char yFolder[9] = "";
  char yName[9] = "";
  char fFolder[9] = "";
  char fName[9] = "";
  int16_t type = 0;
  // Only in a collected record: the flags word of "STATCALC".
  uint16_t flags = 0;
  // What the kernels read: the texts above, or work lists after the check.
  StatListRef xRef{xFolder, xName};
  StatListRef yRef{yFolder, yName};
  StatListRef fRef{fFolder, fName};
  // 1: no frequency list is used.
  uint8_t frequencyOne = 1;
  uint8_t area[kStatResultAreaSize] = {};
  uint8_t resultsValid = 0;

  StatCalcSetup() = default;
  StatCalcSetup(const StatCalcSetup&) = delete;
  StatCalcSetup& operator=(const StatCalcSetup&) = delete;

  // "STATCALC" := {0, 0}; deletes the 89 result variables of "system"
  // (kStatResultVariables) and "STATANS"; clears what the result display
  // keeps between calls (through the hook the application installs).
  static void Reset();
  // Reset, and this request's results valid := 0.
  void ResetRequest();

  void SetListPair1(const char* folder, const char* name, bool reset);
  void SetListPair2(const char* folder, const char* name, bool reset);
  void SetListPair3(const char* folder, const char* name, bool frequencyOne, bool reset);
  void SetCalcType(int16_t calcType, bool reset);

  OBCD Slot(int k) const;
  void SetSlot(int k, const OBCD& value);
};

// What StatCalcSetup::Reset clears beyond the stored results: the result
// display's state, installed by the Statistics application.
void SetStatCalcResetHook(void (*hook)());

// A data list made ready for a kernel: 65 missing, 43 not a list; a list of
// finite reals is used in place (*converted 0); a list with expression
// elements, or a list stored as an expression (as Main stores the user's
// lists), is converted into work (*converted 1): 16 complex element, 32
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

