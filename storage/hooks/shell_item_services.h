// Services of the system shell that the file layer and the settings snapshot
// call.
//
// - ClearFolder and StoreZeroedItem are the shell's operations of those
//   names; they live here, on the main-memory store, because storage calls
//   them.
// - NormalizeVariableName (the shell's variable-name check: 0, or non-zero
//   for a text that is no valid variable name), BusyBegin, IdleNotify and
//   BusyPeriodCount go through hooks that the shell installs
//   (system/messages.h, system/busy_state.h). Until then (and in tests) the
//   check accepts every non-empty name of at most 8 bytes and the busy state
//   is a flag and a count kept here.
#pragma once

#include <cstdint>

// Unlocks the folder and its items and removes all its items; 0 or the
// store's error of finding the folder.
int32_t ClearFolder(const char* folder);
// Stores a zero-filled item of that type and size; its data address comes
// back. 0 or the error of McsStoreItem.
int32_t StoreZeroedItem(const char* folder, const char* name, uint8_t type, uint32_t size, uint8_t** data);

constexpr int32_t kInvalidVariableName = 35;

struct ShellItemHooks {
  int32_t (*normalizeVariableName)(const char* name) = nullptr;
  void (*busyBegin)() = nullptr;
  void (*idleNotify)() = nullptr;
  uint32_t (*busyPeriodCount)() = nullptr;
};

// The default busy state: the flag and the periods entered since start.
struct DefaultBusyState {
  bool busy = false;
  uint32_t periods = 0;
};

inline DefaultBusyState& DefaultBusy() {
  static DefaultBusyState state;
  return state;
}

inline ShellItemHooks& ShellItemHookTable() {
  static ShellItemHooks hooks;
  return hooks;
}

inline void SetShellItemHooks(const ShellItemHooks& hooks) { ShellItemHookTable() = hooks; }

inline int32_t NormalizeVariableName(const char* name) {
  if (ShellItemHookTable().normalizeVariableName != nullptr) return ShellItemHookTable().normalizeVariableName(name);
  if (name == nullptr || name[0] == 0) return kInvalidVariableName;
  for (int i = 0; i < 9; ++i)
    if (name[i] == 0) return 0;
  return kInvalidVariableName;
}

// Enters the busy state once per calculation; a call while busy changes
// nothing.
inline void BusyBegin() {
  if (ShellItemHookTable().busyBegin != nullptr) return ShellItemHookTable().busyBegin();
  DefaultBusyState& state = DefaultBusy();
  if (!state.busy) ++state.periods;
  state.busy = true;
}

inline void IdleNotify() {
  if (ShellItemHookTable().idleNotify != nullptr) return ShellItemHookTable().idleNotify();
  DefaultBusy().busy = false;
}

// The number of busy periods entered since start.
inline uint32_t BusyPeriodCount() {
  if (ShellItemHookTable().busyPeriodCount != nullptr) return ShellItemHookTable().busyPeriodCount();
  return DefaultBusy().periods;
}
