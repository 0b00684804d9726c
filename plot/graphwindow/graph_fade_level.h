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
