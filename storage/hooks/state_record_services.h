// Services of the system shell that the framework's application state
// records call: packing the settings folder "system" into an item and back,
// the snapshot of "system" with the operating-system version item, writing
// that version item, and the shell's live copy of the 52 setup bytes.
//
// Until the shell installs its own (SetStateRecordServices), the defaults
// work on main memory where the operation is plain: the "system" snapshot is
// the settings snapshot of the state file, the live setup copy is kept here
// and reloaded from "system"/"StupFLG1" and "@REV3"/"StupFLG2". Packing,
// unpacking and the version comparison are the shell's own: their defaults
// report kStateServiceNotDone and change nothing.
#pragma once

#include <cstdint>
#include <cstring>

#include "storage/memory/main_memory.h"
#include "storage/hooks/setup_services.h"
#include "storage/files/system_snapshot.h"

constexpr int32_t kStateServiceNotDone = 1;
constexpr uint32_t kLiveSetupBytes = 52;

struct StateRecordServices {
  // Packs "system" into the item (type 83) / unpacks it back; 0 or an error.
  int32_t (*packSystemFolder)(const char* folder, const char* name) = nullptr;
  int32_t (*unpackSystemFolder)(const char* folder, const char* name) = nullptr;
  // Writes a snapshot of "system" (with its version item) into the item /
  // restores "system" from it; 0 or an error.
  int32_t (*saveSystemSnapshot)(const char* folder, const char* name) = nullptr;
  int32_t (*restoreSystemSnapshot)(const char* folder, const char* name) = nullptr;
  // 1 when the version item in "system" equals the running system's version.
  int (*systemVersionIsCurrent)() = nullptr;
  // Writes the version item into "system".
  void (*writeVersionItem)() = nullptr;
  // The live copy of the setup bytes (52 bytes) and its reload from the records.
  uint8_t* (*liveSetupBytes)() = nullptr;
  int32_t (*reloadLiveSetupBytes)() = nullptr;
};

inline StateRecordServices& StateRecordServiceHooks() {
  static StateRecordServices hooks;
  return hooks;
}

inline void SetStateRecordServices(const StateRecordServices& hooks) { StateRecordServiceHooks() = hooks; }

inline int32_t PackSystemFolder(const char* folder, const char* name) {
  auto hook = StateRecordServiceHooks().packSystemFolder;
  return hook != nullptr ? hook(folder, name) : kStateServiceNotDone;
}
inline int32_t UnpackSystemFolder(const char* folder, const char* name) {
  auto hook = StateRecordServiceHooks().unpackSystemFolder;
  return hook != nullptr ? hook(folder, name) : kStateServiceNotDone;
}
inline int32_t SaveSystemFolderSnapshot(const char* folder, const char* name) {
  auto hook = StateRecordServiceHooks().saveSystemSnapshot;
  return hook != nullptr ? hook(folder, name) : SaveSystemSnapshot(folder, name);
}
inline int32_t RestoreSystemFolderSnapshot(const char* folder, const char* name) {
  auto hook = StateRecordServiceHooks().restoreSystemSnapshot;
  return hook != nullptr ? hook(folder, name) : LoadSystemSnapshot(folder, name);
}
inline int SystemVersionIsCurrent() {
  auto hook = StateRecordServiceHooks().systemVersionIsCurrent;
  return hook != nullptr ? hook() : 0;
}
inline void WriteSystemVersionItem() {
  if (StateRecordServiceHooks().writeVersionItem != nullptr) StateRecordServiceHooks().writeVersionItem();
}

inline uint8_t* DefaultLiveSetupBytes() {
  static uint8_t bytes[kLiveSetupBytes];
  return bytes;
}
inline uint8_t* LiveSetupBytes() {
  auto hook = StateRecordServiceHooks().liveSetupBytes;
  return hook != nullptr ? hook() : DefaultLiveSetupBytes();
}
// Reloads the live copy from the records: the shell's reload when installed,
// else the 40 bytes of "system"/"StupFLG1" and 12 of "@REV3"/"StupFLG2" (a
// missing record leaves its part unchanged).
inline int32_t ReloadLiveSetupBytes() {
  if (StateRecordServiceHooks().reloadLiveSetupBytes != nullptr) return StateRecordServiceHooks().reloadLiveSetupBytes();
  if (SetupServiceHooks().loadSetupFlags != nullptr) return LoadSetupFlags();
  uint8_t* live = DefaultLiveSetupBytes();
  int32_t a = McsReadItemData("system", "StupFLG1", 0, 40, live);
  int32_t b = McsReadItemData("@REV3", "StupFLG2", 0, 12, live + 40);
  return a != 0 ? a : b;
}
