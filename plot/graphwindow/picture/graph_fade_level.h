// The fade level of the background picture (0 to 100 %), kept in the
// main-memory item "SLDR_VAR" of the folder "system" (a 4-byte integer,
// item type 3, most significant byte first) so that Fade I/O starts where
// it was left. The readers also take the level from an item written least
// significant byte first, as earlier versions of the program stored it.
#pragma once

#include <cstdint>

// 0 or the storage code.
int32_t WriteFadeLevelSetting(uint32_t level);
// The stored level (a stored value above 100 reads as 100); 0 when none
// is stored.
uint32_t ReadFadeLevelSetting();
// The level before the last stored change, kept in "OLDS_VAR" of "system"
// in the same form; 0 when none is stored.
uint32_t ReadPreviousFadeLevel();
// A new level kept as an undoable change: "SLDR_VAR" becomes "OLDS_VAR"
// (the old "OLDS_VAR" goes) and the level is written to "SLDR_VAR". 0 or the
// storage code of the write.
int32_t StoreFadeLevel(uint32_t level);
