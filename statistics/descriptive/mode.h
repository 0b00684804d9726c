// The modes of a list for the one-variable calculation: every value whose
// total frequency is the highest, in ascending order, written into the
// named mode list; ModeN, their number, and ModeF, that frequency.
// hasFrequencies 0 means no frequency list (every value counts once).
// Answers 0 or the code, which the caller writes into ModeN and ModeF. The
// data and frequencies must be 12-byte reals (else 8).
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

uint16_t StatMode(StatListRef data, StatListRef frequencies, uint16_t hasFrequencies, StatListRef modes,
                  OBCD* modeN, OBCD* modeF);
