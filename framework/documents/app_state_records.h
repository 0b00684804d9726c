// Application state records: main-memory items that carry state across
// operations that disturb the calculator's settings (the current folder's
// name, copies of the setup-flag records, a snapshot of the settings folder
// "system", the set-aside calculation history, the notebook's packed working
// state), the operations that write, read and remove them, and the guards
// that keep the change flags and the live setup flags around temporary work.
// Errors are the main-memory codes (0 for success).
#pragma once

#include <cstdint>

#include "storage/hooks/state_record_services.h"

// Rounds size up to a multiple of 4; overwrites an item of that size and
// type in place, otherwise replaces it.
int32_t WriteItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* data);
// 1 when the source is missing; otherwise the target is replaced by a copy.
int32_t CopyItemReplacing(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                          const char* targetName);
int32_t RenameItemReplacing(const char* folder, const char* name, const char* newName);
// Moves an item of "system" aside into "@APLWORK" and back.
void StashSystemItem(const char* name);
void UnstashSystemItem(const char* name);
// 64 when the folder is missing; otherwise empties it.
int32_t ClearFolderItems(const char* folder, bool unlock);

int32_t SaveFolderContext();
int32_t RestoreFolderContext();

int32_t BackupSetupFlags(bool all);
int32_t RestoreSetupFlags(bool all);
int32_t DeleteSetupFlagBackups();
int32_t RestoreAndDeleteSetupFlagBackups(bool all);

int32_t ResetSystemFolderOnce();
int32_t NotebookMemoryEnter();
int32_t NotebookMemoryLeave();

// A copy of the main memory's 128 change bits.
struct McsChangeFlagSet {
  uint8_t bytes[16] = {};
  void Clear();
  void Take();
  void PutBack() const;
  bool Equals(const McsChangeFlagSet& other) const;
};

class McsChangeFlagsGuard {
 public:
  McsChangeFlagsGuard() { flags_.Take(); }
  void Restore() const { flags_.PutBack(); }

 private:
  McsChangeFlagSet flags_;
};

// A copy of the 52 live setup bytes.
class SetupFlagsSnapshot {
 public:
  SetupFlagsSnapshot() { Retake(); }
  void Retake();
  void Apply() const;
  static void SetLiveSetupByte(uint32_t index, uint8_t value);
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t bytes_[kLiveSetupBytes] = {};
};

// Writes the snapshot as "system"/"StupFLG1" (40 bytes) and "@REV3"/"StupFLG2"
// (12 bytes, type 5), then reloads the live copy when both succeeded.
int32_t WriteSetupFlags(const SetupFlagsSnapshot& snapshot);

// Restores the setup flags (to the records) and then the change flags on
// destruction, so that putting settings back is not seen as a change.
class SetupAndChangeFlagsGuard {
 public:
  SetupAndChangeFlagsGuard() { flags_.Take(); }
  ~SetupAndChangeFlagsGuard();
  SetupAndChangeFlagsGuard(const SetupAndChangeFlagsGuard&) = delete;
  SetupAndChangeFlagsGuard& operator=(const SetupAndChangeFlagsGuard&) = delete;

 private:
  McsChangeFlagSet flags_;
  SetupFlagsSnapshot setup_;
};

// Stores "0" as "@APLWORK"/"Answer"; without markChange the write is not
// seen as a change.
int32_t ResetAnswer(bool markChange);
