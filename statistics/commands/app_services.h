// The Statistics application's services the engine's list commands call.
// This file holds the one the list sort needs; the Program commands add the
// rest beside it.
#pragma once

#include <cstdint>

// 1 when the Statistics application forbids changing the list: in the folder
// "system" every list but its six system lists (the two-byte names 0xE4 0x5D
// to 0xE4 0x62); elsewhere when the item is locked. Else 0.
uint16_t StatListIsWriteProtected(const char* folder, const char* name);
