// The common frame of the Program statistics command handlers: the reset of
// the statistics results on entry and on failure, the argument count check,
// the work lists "prg_k1".."prg_k4" (and the frequency copy "stmp") deleted
// on every exit, the storing of the results in order and the closing
// "STATCALC" record.
#pragma once

#include <cstdint>

#include "statistics/commands/argument_readers.h"
#include "statistics/commands/program_services.h"

// Result variable tokens.
enum StatResultToken : uint16_t {
  kResMean = 0xE477,
  kResSx = 0xE47B,
  kResN = 0xE476,
  kResACoef = 0xE486,
  kResBCoef = 0xE487,
  kResRCorr = 0xE48B,
  kResR2Corr = 0xE48C,
  kResProb = 0xE49C,
  kResZ = 0xE49D,
  kResMean1 = 0xE49E,
  kResMean2 = 0xE49F,
  kResSx1 = 0xE4A0,
  kResSx2 = 0xE4A1,
  kResSp = 0xE4A2,
  kResN1 = 0xE4A3,
  kResN2 = 0xE4A4,
  kResPhat = 0xE4A5,
  kResPhat1 = 0xE4A6,
  kResPhat2 = 0xE4A7,
  kResT = 0xE4A8,
  kResDf = 0xE4A9,
  kResSStat = 0xE4AA,
  kResChiSquare = 0xE4AB,
  kResExpected = 0xE4AC,
  kResF = 0xE4AD,
  kResDfA = 0xE4AE,
  kResSumSA = 0xE4AF,
  kResMeanSA = 0xE4B0,
  kResFA = 0xE4B1,
  kResProbA = 0xE4B2,
  kResDfB = 0xE4B3,
  kResSumSB = 0xE4B4,
  kResMeanSB = 0xE4B5,
  kResFB = 0xE4B6,
  kResProbB = 0xE4B7,
  kResDfAB = 0xE4B8,
  kResSumSAB = 0xE4B9,
  kResMeanSAB = 0xE4BA,
  kResFAB = 0xE4BB,
  kResProbAB = 0xE4BC,
  kResDfErr = 0xE4BD,
  kResSumSErr = 0xE4BE,
  kResMeanSErr = 0xE4BF,
  kResLower = 0xE4C0,
  kResUpper = 0xE4C1,
  kResZLower = 0xE4C7,
  kResZUpper = 0xE4C8,
  kResX1InvN = 0xE4C9,
  kResX2InvN = 0xE4CA,
  kResTLower = 0xE4CB,
  kResTUpper = 0xE4CC,
  kResSeb = 0xE4DC,
  kResObserved = 0xE4DD,
  kResXInv = 0xE4DE,
  kResContrib = 0xE4DF,
  kResSxAlt = 0xE4E1,
  kResSx1Alt = 0xE4E4,
  kResSx2Alt = 0xE4E5,
  kResSpAlt = 0xE4E6,
};

// The work lists of the folder "@APLWORK", index 0..3 for "prg_k1".."prg_k4".
StatListRef StatWorkList(int index);

// One command run. Construction resets the results; destruction deletes the
// work lists.
struct StatCommandRun {
  StatCommandRun();
  ~StatCommandRun();
  StatCommandRun(const StatCommandRun&) = delete;
  StatCommandRun& operator=(const StatCommandRun&) = delete;

  uint16_t failure = 0;  // the first store failure (calculator code)

  // Stores one result unless a store failed before; skipIfError leaves an
  // error value unstored.
  void Store(uint16_t token, const OBCD& value, bool skipIfError = false);
  // "STATANS" := value, unless a store failed before.
  void StoreAnswer(const OBCD& value);
  // The result of the run: a failure code resets the results again; 0
  // writes "STATCALC".
  uint16_t Finish(uint16_t code, uint32_t type, uint32_t detail);
};

// The tokens the last command stored, in storage order (for inspection by
// tools; the count is at most 32).
const uint16_t* StatLastResultTokens(uint32_t* count);

// The number of arguments of the statement (0 for an empty one).
uint32_t StatCountArguments(const char* cursor);
// 45 below min; tooMany above max; else 0.
uint16_t StatCheckArgumentCount(const char* cursor, uint32_t min, uint32_t max, uint16_t tooMany);

// Reads the condition (or tail) text: the code, or 2 for no or another text.
uint16_t StatReadConditionArgument(const char** cursor, int32_t* condition, bool tail);

// The setup word given to every kernel: the angle-unit setup byte.
uint32_t StatSetupWord();
// The detail bits of a condition code.
uint32_t StatConditionDetail(int32_t condition);
