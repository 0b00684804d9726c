#include "storage/memory/local_levels.h"

#include <cstring>

#include "storage/hooks/shell_item_services.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

namespace {

void SetLevel(uint32_t level) { SetHeaderWord(Current(), McsArenaHeader::kLocalDepth, level); }

bool Exists(const char* folder, const char* name) {
  return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

void CopyFolder(char out[9], const char* folder) {
  std::memset(out, 0, 9);
  for (int i = 0; i < 8 && folder[i] != 0; ++i) out[i] = folder[i];
}

}  // namespace

uint32_t LocalLevel() {
  const uint32_t level = HeaderWord(Current(), McsArenaHeader::kLocalDepth);
  return level <= kMaxLocalLevels ? level : kMaxLocalLevels;
}

void LocalFolderName(char out[9], uint32_t level) {
  // Written by hand: a running program asks for it at every variable read.
  static_assert(kMaxLocalLevels <= 99, "a level's number has at most two digits");
  std::memset(out, 0, 9);
  if (level < 1 || level > kMaxLocalLevels) return;
  std::memcpy(out, "@LOCAL", 6);
  if (level >= 10) {
    out[6] = static_cast<char>('0' + level / 10);
    out[7] = static_cast<char>('0' + level % 10);
  } else {
    out[6] = static_cast<char>('0' + level);
  }
}

int32_t LocalPush(char folderOut[9], uint32_t* previousLevel) {
  const uint32_t level = LocalLevel();
  if (level >= kMaxLocalLevels) return kLocalLevelsFull;
  SetLevel(level + 1);
  if (previousLevel != nullptr) *previousLevel = level;
  char name[9];
  LocalFolderName(name, level + 1);
  if (folderOut != nullptr) CopyFolder(folderOut, name);
  return McsFindFolder(name, nullptr, nullptr);
}

int32_t LocalPop(uint32_t level) {
  const uint32_t current = LocalLevel();
  if (current == 0) return kNoLocalLevel;
  if (level == 0) level = current;
  if (level > kMaxLocalLevels || level > current) return kLocalLevelTooHigh;
  for (uint32_t n = current; n >= level; --n) {
    char name[9];
    LocalFolderName(name, n);
    ClearFolder(name);
  }
  SetLevel(level - 1);
  return kMcsOk;
}

int32_t LocalLevelFolder(char folderOut[9], uint32_t* level) {
  uint32_t wanted = level != nullptr ? *level : 0;
  if (wanted > kMaxLocalLevels) return kLocalLevelTooHigh;
  if (wanted == 0) wanted = LocalLevel();
  if (wanted == 0) return kNoLocalLevel;
  if (level != nullptr) *level = wanted;
  if (folderOut != nullptr) LocalFolderName(folderOut, wanted);
  return kMcsOk;
}

int32_t LocalDeclare(const char* name, uint32_t* level) {
  uint32_t current = 0;
  char folder[9];
  if (int32_t code = LocalLevelFolder(folder, &current)) return code;
  if (level != nullptr) *level = current;
  if (Exists(folder, name)) return kMcsOk;
  return McsStoreItem(folder, name, 0, 4, nullptr);
}

void LocalClearAll() {
  for (uint32_t n = 1; n <= kMaxLocalLevels; ++n) {
    char name[9];
    LocalFolderName(name, n);
    ClearFolder(name);
  }
  SetLevel(0);
}

int32_t McsItemExists(const char* folder, const char* name) { return Exists(folder, name) ? 1 : 0; }

int32_t McsResolveVariable(char folder[9], const char* name) {
  if (folder[0] != 0) return Exists(folder, name) ? kMcsOk : kLookUpNotFound;
  if (Exists("system", name)) {
    CopyFolder(folder, "system");
    return kMcsOk;
  }
  for (uint32_t n = LocalLevel(); n >= 1; --n) {
    char local[9];
    LocalFolderName(local, n);
    if (Exists(local, name)) {
      CopyFolder(folder, local);
      return kMcsOk;
    }
  }
  char current[8];
  if (McsGetCurrentFolder(current, nullptr, nullptr) == kMcsOk) {
    char named[9] = {};
    std::memcpy(named, current, 8);
    if (Exists(named, name)) {
      CopyFolder(folder, named);
      return kMcsOk;
    }
  }
  if (Exists("library", name)) {
    CopyFolder(folder, "library");
    return kMcsOk;
  }
  return kLookUpNotFound;
}

int32_t McsResolveForStore(char folder[9], const char* name) {
  const int32_t code = McsResolveVariable(folder, name);
  if (code == kMcsOk && std::strncmp(folder, "@LOCAL", 6) == 0) return kResolvedLocal;
  return code;
}

int32_t McsResolveFolderForWrite(char folder[9], const char* name) {
  if (folder[0] != 0) return kMcsOk;
  if (Exists("system", name)) {
    CopyFolder(folder, "system");
    return kMcsOk;
  }
  char local[9];
  uint32_t level = 0;
  if (LocalLevelFolder(local, &level) == kMcsOk && Exists(local, name)) {
    CopyFolder(folder, local);
    return kMcsOk;
  }
  char current[8];
  if (int32_t code = McsGetCurrentFolder(current, nullptr, nullptr)) return code;
  std::memset(folder, 0, 9);
  std::memcpy(folder, current, 8);
  return kMcsOk;
}
