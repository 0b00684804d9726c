// The arguments of the commands that take sample data either as summary
// numbers or as data lists: an optional condition text, leading numbers,
// then the data positions, whose first argument decides the mode (a list
// name: list mode; a number: number mode).
#pragma once

#include <cstdint>

#include "statistics/commands/program_services.h"
#include "statistics/descriptive/list_routines.h"

// What a data position holds: a number or a list name deciding or agreeing
// with the mode, a size (number mode) or frequency (list mode), a plain
// number, the Pooled switch.
enum class StatPos : uint8_t { kData, kSizeFreq, kNumber, kPooled };

struct StatDataLayout {
  bool condition;           // a condition text comes first
  uint8_t leading;          // numbers before the data positions
  const StatPos* numbers;   // the number-mode positions
  uint8_t numberCount;
  const StatPos* lists;     // the list-mode positions
  uint8_t listCount;
  uint8_t listRequired;     // data lists required in list mode
  uint8_t samples;          // 1 or 2: selects the work lists
};

struct StatDataArgs {
  int32_t condition = 0;
  OBCD lead[3]{};
  uint8_t listMode = 0;
  OBCD num[7]{};  // number mode, by position
  ProgNameBuffer names[4];  // data 1, data 2, frequency 1, frequency 2
  StatListRef data[2]{}, freq[2]{};
  uint16_t useFreq[2] = {0, 0};
  uint8_t pooled = 0;
  bool pooledGiven = false;
};

// Reads and, in list mode, prepares the lists (work lists as the data
// model assigns them). min and max are the statement's argument counts.
uint16_t StatReadDataArgs(const char* cursor, const StatDataLayout& layout, uint32_t min, uint32_t max,
                          StatDataArgs* args);
