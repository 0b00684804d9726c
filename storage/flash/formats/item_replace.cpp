#include "storage/flash/formats/item_replace.h"

#include <vector>

#include "storage/files/flash_functions.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kReplacePieceBytes = 32768;

// A path in the folder that no entry has yet.
std::string FreeWorkName(FlashFileSystem& fs, const std::string& folder) {
  const std::string name = FreeStorageWorkFile(fs, folder);
  return name.empty() ? name : folder + "\\" + name;
}

}  // namespace

std::string FreeStorageWorkFile(FlashFileSystem& fs, const std::string& folder) {
  for (int n = 0; n < 1000; ++n) {
    std::string candidate = "~qvimp" + std::to_string(n) + ".tmp";
    uint32_t size = 0;
    uint8_t type = 0, attributes = 0;
    if (fs.GetFileInfo(folder + "\\" + candidate, &size, &type, &attributes) < 0) return candidate;
  }
  return std::string();
}

int32_t ReplaceMainMemoryItem(const char* folder, const char* name, uint8_t type, uint32_t size, const void* data,
                              bool* deleteFailed) {
  if (deleteFailed != nullptr) *deleteFailed = false;
  uint8_t oldType = 0;
  uint8_t* oldRecord = nullptr;
  uint8_t* oldData = nullptr;
  uint32_t oldSize = 0;
  const bool exists = McsFindItem(folder, name, &oldType, &oldRecord, &oldData, &oldSize) == kMcsOk;
  std::vector<uint8_t> saved;
  uint8_t savedFlags = 0;
  if (exists) {
    saved.assign(oldData, oldData + oldSize);
    savedFlags = oldRecord[McsItemRecord::kFlags];
    if (int32_t code = McsDeleteItem(folder, name)) {
      if (deleteFailed != nullptr) *deleteFailed = true;
      return code;
    }
  }
  const int32_t code = McsStoreItem(folder, name, type, size, data);
  if (code != kMcsOk && exists &&
      McsStoreItem(folder, name, oldType, static_cast<uint32_t>(saved.size()), saved.data()) == kMcsOk)
    McsSetItemFlags(folder, name, savedFlags);
  return code;
}

int32_t ReplaceStorageFile(const std::string& folder, const std::string& target, const void* data, uint32_t length,
                           bool exists) {
  return ReplaceStorageFile(FlashGetFileSystem(), folder, target, data, length, exists);
}

int32_t ReplaceStorageFile(FlashFileSystem& fs, const std::string& folder, const std::string& target, const void* data,
                           uint32_t length, bool exists) {
  const std::string work = FreeWorkName(fs, folder);
  if (work.empty()) return kExchangeInvalidSelection;
  if (length > fs.FreeBytes()) return kExchangeNoMemory;
  int code = fs.CreateFile(work, false);
  if (code == -12) return kExchangeTooManyFiles;
  if (code < 0) return kExchangeInvalidSelection;
  const int handle = fs.Open(work, kFlashModeAppend);
  bool ok = handle > 0;
  const char* bytes = static_cast<const char*>(data);
  for (uint32_t at = 0; ok && at < length;) {
    const uint32_t piece = length - at < kReplacePieceBytes ? length - at : kReplacePieceBytes;
    ok = fs.Write(handle, bytes + at, piece, -1) == static_cast<int>(piece);
    at += piece;
  }
  if (handle > 0) fs.Close(handle);
  if (!ok) {
    fs.Delete(work);
    return kExchangeNoMemory;
  }
  if (exists && fs.Delete(target) != 1) {
    fs.Delete(work);
    return kExchangeInvalidSelection;
  }
  if (fs.Rename(work, target) < 0) {
    fs.Delete(work);
    return kExchangeInvalidSelection;
  }
  return 0;
}
