// The fade level of the background picture (0 to 100 %), kept in the
// main-memory item "SLDR_VAR" of the folder "system" (4 bytes, item type 3)
// so that Fade I/O starts where it was left.
#pragma once

#include <cstdint>

// 0 or the storage code.
int32_t WriteFadeLevelSetting(uint32_t level);
// The stored level (a stored value above 100 reads as 100); 0 when none
// is stored.
uint32_t ReadFadeLevelSetting();
// The level before the last StoreFadeLevel ("OLDS_VAR"), read as
// ReadFadeLevelSetting reads the current one.
uint32_t ReadPreviousFadeLevelSetting();
// The current level kept as the previous one ("SLDR_VAR" renamed to
// "OLDS_VAR"), then the level written: 0 or the storage code. Storing the
// previous level again swaps the two back.
int32_t StoreFadeLevel(uint32_t level);
