// Moving an item of the settings folder "system" aside into "@APLWORK" for
// the time of an operation that replaces "system", and back afterwards.
// Errors are ignored.
//
// Header-only for now: the framework's ParkSystemItem / UnparkSystemItem as
// far as the settings snapshot needs them.
#pragma once

#include "storage/main_memory.h"

inline void MoveItemReplacing(const char* from, const char* to, const char* name) {
  if (McsFindItem(from, name, nullptr, nullptr, nullptr, nullptr) != kMcsOk) return;
  McsUnlockItem(to, name);
  McsDeleteItem(to, name);
  McsMoveItem(from, name, to, name);
}

inline void ParkSystemItem(const char* name) { MoveItemReplacing("system", "@APLWORK", name); }
inline void UnparkSystemItem(const char* name) { MoveItemReplacing("@APLWORK", "system", name); }
