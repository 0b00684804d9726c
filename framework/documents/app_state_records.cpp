/*
 * Sets main-memory items aside, replaces them and brings them back, so that temporary work can
 * disturb the settings and be undone. NotebookMemoryEnter packs "system", notes the current
 * folder, resets "system" and selects "Wshf"; NotebookMemoryLeave unpacks, reselects and cleans
 * up. Setup flags live both in items and in live bytes, so code that rewrites the items also
 * reloads the bytes. The item names are fixed, so a second save before a restore replaces the
 * first.
 */
#include "framework/documents/app_state_records.h"

#include <cstring>
#include <initializer_list>

#include "storage/memory/main_memory.h"
#include "storage/hooks/shell_item_services.h"
#include "storage/hooks/system_item_park.h"

namespace {

constexpr uint8_t kTextType = 5;
constexpr uint8_t kPackType = 83;

bool Exists(const char* folder, const char* name) {
  return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

// The first non-zero of the codes, in the order given.
int32_t FirstError(std::initializer_list<int32_t> codes) {
  for (int32_t code : codes)
    if (code != 0) return code;
  return 0;
}

}  // namespace

int32_t WriteItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* data) {
  // Sizes grow to the next multiple of 4: 10 becomes 12, and 12 stays 12.
  const uint32_t rounded = (size + 3) & ~3u;
  uint8_t found_type = 0;
  uint32_t found_size = 0;
  if (McsFindItem(folder, name, &found_type, nullptr, nullptr, &found_size) == kMcsOk) {
    if (found_size == rounded && found_type == type) {
      uint8_t buffer[256] = {};
      // The zeroed buffer supplies the padding, so no byte past data + size is read. A matching
      // item over 256 bytes does not fit and is deleted and stored anew.
      if (rounded <= sizeof buffer) {
        std::memcpy(buffer, data, size);
        return McsWriteItemData(folder, name, 0, rounded, buffer);
      }
    }
    McsDeleteItem(folder, name);
  }
  if (rounded == size) return McsStoreItem(folder, name, type, rounded, data);
  uint8_t* target = nullptr;
  // The padding must be zero here too, so a zeroed item is made first and only the real bytes are
  // written into it.
  if (int32_t code = StoreZeroedItem(folder, name, type, rounded, &target)) return code;
  return McsWriteItemData(folder, name, 0, size, data);
}

int32_t CopyItemReplacing(const char* sourceFolder, const char* sourceName, const char* targetFolder,
                          const char* targetName) {
  // Tested before the delete below, so a missing source leaves the old target in place.
  if (!Exists(sourceFolder, sourceName)) return 1;
  McsDeleteItem(targetFolder, targetName);
  return McsCopyItem(sourceFolder, sourceName, targetFolder, targetName);
}

int32_t RenameItemReplacing(const char* folder, const char* name, const char* newName) {
  if (!Exists(folder, name)) return kMcsItemNotFound;
  // Frees the new name for the rename; newName must therefore differ from name.
  McsDeleteItem(folder, newName);
  return McsRenameItem(folder, name, newName);
}

void StashSystemItem(const char* name) { MoveItemReplacing("system", "@APLWORK", name); }

void UnstashSystemItem(const char* name) { MoveItemReplacing("@APLWORK", "system", name); }

int32_t ClearFolderItems(const char* folder, bool) {
  if (McsFindFolder(folder, nullptr, nullptr) != kMcsOk) return kMcsFolderNotFound;
  return ClearFolder(folder);
}

int32_t SaveFolderContext() {
  char name[8] = {};
  if (McsGetCurrentFolder(name, nullptr, nullptr) != kMcsOk) return 1;
  return WriteItem("@REV3", "SaveCtxt", kTextType, 8, name);
}

int32_t RestoreFolderContext() {
  // One byte longer than the saved name, so a name filling all 8 bytes still ends in a zero.
  char name[9] = {};
  int32_t result = 0;
  if (McsReadItemData("@REV3", "SaveCtxt", 0, 8, name) == kMcsOk && name[0] != 0) {
    result = McsSelectFolder(name, nullptr, nullptr);
    // Falls back to "main" when the saved folder can no longer be selected.
    if (result != kMcsOk) result = McsSelectFolder("main", nullptr, nullptr);
  }
  // Removed whatever the outcome, so one save serves one restore; a further call finds nothing and
  // returns 0.
  McsDeleteItem("@REV3", "SaveCtxt");
  return result;
}

int32_t BackupSetupFlags(bool all) {
  // A setup record the memory does not hold yet (a new memory has none) has
  // nothing to keep: only a failed copy of one that is there is an error.
  auto keep = [](const char* folder, const char* name, const char* copyName) {
    return Exists(folder, name) ? CopyItemReplacing(folder, name, "@REV2", copyName) : 0;
  };
  int32_t e1 = 0, e3 = 0;
  if (all) {
    e1 = keep("system", "StupFLG1", "StupCPY1");
    e3 = keep("system", "StupFLG3", "StupCPY3");
  }
  int32_t e2 = keep("@REV3", "StupFLG2", "StupCPY2");
  return FirstError({e1, e3, e2});
}

// Unlike the backup, a missing copy counts as an error here (code 1), and its target keeps its
// contents.
int32_t RestoreSetupFlags(bool all) {
  int32_t e1 = 0, e3 = 0;
  if (all) {
    e1 = CopyItemReplacing("@REV2", "StupCPY1", "system", "StupFLG1");
    e3 = CopyItemReplacing("@REV2", "StupCPY3", "system", "StupFLG3");
  }
  int32_t e2 = CopyItemReplacing("@REV2", "StupCPY2", "@REV3", "StupFLG2");
  // Runs even after a failed copy, so the live bytes follow whatever the records now hold.
  ReloadLiveSetupBytes();
  return FirstError({e1, e3, e2});
}

int32_t DeleteSetupFlagBackups() {
  int32_t e1 = McsDeleteItem("@REV2", "StupCPY1");
  int32_t e2 = McsDeleteItem("@REV2", "StupCPY2");
  int32_t e3 = McsDeleteItem("@REV2", "StupCPY3");
  // All three deletes are tried before a code is chosen; copy 2, which belongs to both kinds of
  // backup, is reported first.
  return FirstError({e2, e3, e1});
}

int32_t RestoreAndDeleteSetupFlagBackups(bool all) {
  int32_t restored = RestoreSetupFlags(all);
  int32_t deleted = DeleteSetupFlagBackups();
  return restored != 0 ? restored : deleted;
}

int32_t ResetSystemFolderOnce() {
  // The quick way out: a stored snapshot that can be restored and has the current version makes
  // the rebuild below unnecessary.
  if (RestoreSystemFolderSnapshot("@REV2", "InitSys") == kMcsOk && SystemVersionIsCurrent() != 0) return 0;
  McsDeleteItem("@REV2", "InitSys");
  StashSystemItem("eScreen");
  if (Exists("@APLWORK", "History")) {
    // An older "SaveHist" would occupy the name, so it goes before the rename. The history returns
    // to its own name after the defaults are made.
    McsDeleteItem("@APLWORK", "SaveHist");
    McsRenameItem("@APLWORK", "History", "SaveHist");
  }
  // The flag record must be copied before the defaults are created and put back afterwards; false
  // limits this to the one in "@REV3".
  if (int32_t code = BackupSetupFlags(false)) return code;
  if (int32_t code = ClearFolder("system")) return code;
  CreateDefaultSettings();
  WriteSystemVersionItem();
  McsRenameItem("@APLWORK", "SaveHist", "History");
  RestoreAndDeleteSetupFlagBackups(false);
  // Taken before "eScreen" comes back, so the snapshot does not contain it.
  int32_t result = SaveSystemFolderSnapshot("@REV2", "InitSys");
  UnstashSystemItem("eScreen");
  return result;
}

int32_t NotebookMemoryEnter() {
  // Packing comes first because the reset below may clear "system"; the folder context must
  // likewise be saved before "Wshf" is selected.
  if (int32_t code = PackSystemFolder("@REV2", "PackData")) return code;
  if (int32_t code = SaveFolderContext()) return code;
  if (int32_t code = ResetSystemFolderOnce()) return code;
  int32_t code = McsCreateFolder("Wshf", nullptr);
  // A "Wshf" that already exists is accepted and used as it is.
  if (code != kMcsOk && code != kMcsFolderExists) return code;
  return McsSelectFolder("Wshf", nullptr, nullptr);
}

int32_t NotebookMemoryLeave() {
  // Keeps the present "eScreen" out of the way of the unpacking; it is put back at the end.
  StashSystemItem("eScreen");
  int32_t unpacked = UnpackSystemFolder("@REV2", "PackData");
  int32_t deleted = McsDeleteItem("@REV2", "PackData");
  // Selects the earlier folder before "Wshf" is emptied and deleted.
  int32_t restored = RestoreFolderContext();
  // This also removes the "InitSys" snapshot, so the next entry has to rebuild "system". Later
  // steps run even when earlier ones fail, and the first code in step order is returned.
  int32_t emptied = ClearFolder("@REV2");
  ClearFolder("Wshf");
  int32_t removed = McsDeleteFolder("Wshf");
  UnstashSystemItem("eScreen");
  return FirstError({unpacked, deleted, restored, emptied, removed});
}

void McsChangeFlagSet::Clear() { std::memset(bytes, 0, sizeof bytes); }
void McsChangeFlagSet::Take() { McsGetStateMarker(bytes); }
void McsChangeFlagSet::PutBack() const { McsSetStateMarker(bytes); }
bool McsChangeFlagSet::Equals(const McsChangeFlagSet& other) const {
  return std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
}

void SetupFlagsSnapshot::Retake() { std::memcpy(bytes_, LiveSetupBytes(), kLiveSetupBytes); }
void SetupFlagsSnapshot::Apply() const { std::memcpy(LiveSetupBytes(), bytes_, kLiveSetupBytes); }
void SetupFlagsSnapshot::SetLiveSetupByte(uint32_t index, uint8_t value) {
  if (index < kLiveSetupBytes) LiveSetupBytes()[index] = value;
}

int32_t WriteSetupFlags(const SetupFlagsSnapshot& snapshot) {
  uint8_t type = kTextType;
  // An existing record keeps its type, which lets WriteItem overwrite it in place; type 5 is used
  // when there is none.
  McsFindItem("system", "StupFLG1", &type, nullptr, nullptr, nullptr);
  int32_t a = WriteItem("system", "StupFLG1", type, 40, snapshot.Bytes());
  // The second record continues where the first stops: bytes 0 to 39, then 40 to 51.
  int32_t b = WriteItem("@REV3", "StupFLG2", kTextType, 12, snapshot.Bytes() + 40);
  if (a == 0 && b == 0) ReloadLiveSetupBytes();
  return 0;
}

SetupAndChangeFlagsGuard::~SetupAndChangeFlagsGuard() {
  WriteSetupFlags(setup_);
  flags_.PutBack();
}

int32_t ResetAnswer(bool markChange) {
  McsChangeFlagSet flags;
  if (!markChange) flags.Take();
  // The written-out zeros make the data exactly 4 bytes, so no rounding takes place.
  int32_t result = WriteItem("@APLWORK", "Answer", kTextType, 4, "0\0\0\0");
  if (!markChange) flags.PutBack();
  return result;
}
