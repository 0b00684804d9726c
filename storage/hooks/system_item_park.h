// Moving an item of the settings folder "system" aside into "@APLWORK" for
// the time of an operation that replaces "system", and back afterwards.
// Errors are ignored.
//
// Parking is the framework's service (ParkSystemItem / UnparkSystemItem); the
// framework may install its own with SetSystemItemParking when the program
// starts. The default moves the item in main memory, which is all the
// settings snapshot needs.
#pragma once

#include "storage/memory/main_memory.h"

// Moves item name from folder from to folder to, replacing (and unlocking) an
// item of that name there; nothing when from has no such item.
inline void MoveItemReplacing(const char* from, const char* to, const char* name) {
  if (McsFindItem(from, name, nullptr, nullptr, nullptr, nullptr) != kMcsOk) return;
  McsUnlockItem(to, name);
  McsDeleteItem(to, name);
  McsMoveItem(from, name, to, name);
}

struct SystemItemParking {
  void (*park)(const char* name) = nullptr;
  void (*unpark)(const char* name) = nullptr;
};

inline SystemItemParking& SystemItemParkingHooks() {
  static SystemItemParking hooks;
  return hooks;
}

// Installs the parking service (null members restore the default moves).
inline void SetSystemItemParking(const SystemItemParking& hooks) { SystemItemParkingHooks() = hooks; }

inline void ParkSystemItem(const char* name) {
  if (SystemItemParkingHooks().park != nullptr) {
    SystemItemParkingHooks().park(name);
  } else {
    MoveItemReplacing("system", "@APLWORK", name);
  }
}

inline void UnparkSystemItem(const char* name) {
  if (SystemItemParkingHooks().unpark != nullptr) {
    SystemItemParkingHooks().unpark(name);
  } else {
    MoveItemReplacing("@APLWORK", "system", name);
  }
}
