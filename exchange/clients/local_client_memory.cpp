// The local client's main-memory operations.
#include <vector>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_dialogs.h"
#include "storage/files/flash_file_system.h"
#include "storage/flash/formats/exchange_record.h"
#include "storage/flash/formats/item_replace.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace {

constexpr uint32_t kMostItemsOfAFolder = 65535;
// Room an item needs beyond its data: its record.
constexpr uint32_t kStoredItemRecordBytes = 20;
// Flag bits 1 and 2 are cleared while an item is read or deleted.
constexpr uint8_t kReadFlagsMask = 0xF9;

// "summary" of "system" is never exported, stored or checked.
bool IsSummary(const std::string& folder, const std::string& name) { return folder == "system" && name == "summary"; }

std::string FolderOf(const QWXObjectRef& item) {
  QWXObjectRef parent = item->GetParent();
  return parent ? parent->GetKeyName() : std::string();
}

uint32_t HeaderDataSize(const std::string& header) {
  uint32_t size = 0;
  for (size_t i = 32; i < 36; ++i) size = size << 8 | static_cast<uint8_t>(header[i]);
  return size;
}

// The item's flags with bits 1 and 2 cleared while it lives; put back after.
class ClearedItemFlags {
 public:
  ClearedItemFlags(const std::string& folder, const std::string& name) : folder_(folder), name_(name) {
    held_ = McsGetItemFlags(folder_.c_str(), name_.c_str(), &flags_) == kMcsOk;
    if (held_) McsSetItemFlags(folder_.c_str(), name_.c_str(), flags_ & kReadFlagsMask);
  }
  ~ClearedItemFlags() {
    if (held_ && McsFindItem(folder_.c_str(), name_.c_str(), nullptr, nullptr, nullptr, nullptr) == kMcsOk)
      McsSetItemFlags(folder_.c_str(), name_.c_str(), flags_);
  }
  ClearedItemFlags(const ClearedItemFlags&) = delete;
  ClearedItemFlags& operator=(const ClearedItemFlags&) = delete;

 private:
  std::string folder_, name_;
  uint8_t flags_ = 0;
  bool held_ = false;
};

// The error dialog with the name in place of %s.
void ShowNamedError(const char* text, const std::string& name) { ShowExchangeError("Error", FormatNamedMessage(text, name)); }

}  // namespace

bool LocalQWXClient::MemoryListChildren(const QWXOperationContext& ctx) {
  ClientMemoryScope scope(*this);
  const int kind = ctx.object->GetObjectType();
  if (kind == QWXObjectTypes::kImage || kind == QWXObjectTypes::kDataParent) return ListMemoryFolders(*ctx.object) == 0;
  if (kind == QWXObjectTypes::kFolder) {
    ListMemoryItems(ctx.object->GetKeyName(), *ctx.object);
    return true;
  }
  return false;
}

bool LocalQWXClient::MemoryGetExportHeader(const QWXOperationContext& ctx, std::string& out) {
  ClientMemoryScope scope(*this);
  const std::string folder = FolderOf(ctx.object), name = ctx.object->KeyNameField();
  if (IsSummary(folder, name)) return true;
  ClearedItemFlags cleared(folder, name);
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder.c_str(), name.c_str(), &type, &record, nullptr, &size) != kMcsOk) return false;
  uint8_t flags = 0;
  McsGetItemFlags(folder.c_str(), name.c_str(), &flags);
  out = MainMemoryItemHeader(folder, name, size, type, (flags & kMcsItemLocked) != 0);
  return true;
}

bool LocalQWXClient::MemoryGetExportData(const QWXOperationContext& ctx, std::string& out) {
  ClientMemoryScope scope(*this);
  const std::string folder = FolderOf(ctx.object), name = ctx.object->KeyNameField();
  if (IsSummary(folder, name)) return true;
  ClearedItemFlags cleared(folder, name);
  uint32_t size = 0;
  if (McsFindItem(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &size) != kMcsOk) return false;
  out.assign(size, '\0');
  return size == 0 || McsReadItemData(folder.c_str(), name.c_str(), 0, size, out.data()) == kMcsOk;
}

bool LocalQWXClient::MemoryCheckStore(const QWXOperationContext& ctx, const std::string* header,
                                      const std::string& name, uint8_t& status) {
  ClientMemoryScope scope(*this);
  const std::string folder = ctx.object->GetKeyName();
  if (IsSummary(folder, name)) return true;
  if (header == nullptr || header->size() < kMainMemoryHeaderBytes) return false;
  uint8_t* entry = nullptr;
  const int32_t found = McsFindFolder(folder.c_str(), &entry, nullptr);
  if (found != kMcsOk) {
    status = found == kMcsFolderNotFound ? kStoreNoFolder : kStoreOtherError;
    return false;
  }
  if (McsGetFreeBytes(nullptr) < uint64_t{HeaderDataSize(*header)} + kStoredItemRecordBytes) {
    status = kStoreNoRoom;
    return false;
  }
  uint8_t flags = 0;
  if (McsGetItemFlags(folder.c_str(), name.c_str(), &flags) == kMcsOk) {
    status = (flags & kMcsItemLocked) ? kStoreExists | kStoreLocked
             : (flags & kMcsItemSealed) ? kStoreExists | kStoreInUse
             : (flags & kMcsItemPinned) ? kStoreExists | kStoreUsed
                                        : kStoreExists;
    return true;
  }
  if (McsLoad16(entry + McsFolderEntry::kCount) >= kMostItemsOfAFolder) {
    status = kStoreTooManyItems;
    return false;
  }
  status = kStoreFree;
  return true;
}

bool LocalQWXClient::MemoryStore(const QWXOperationContext& ctx, const std::string* header, const std::string* data,
                                 const std::string& name) {
  ClientMemoryScope scope(*this);
  const std::string folder = ctx.object->GetKeyName();
  if (IsSummary(folder, name)) return true;
  // The header comes from outside: its size must be the data's.
  if (header == nullptr || data == nullptr || header->size() < kMainMemoryHeaderBytes || data->empty() ||
      HeaderDataSize(*header) != data->size())
    return false;
  const auto size = static_cast<uint32_t>(data->size());
  uint32_t oldSize = 0;
  const bool exists = McsFindItem(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &oldSize) == kMcsOk;
  // The old item is replaced only when the new one fits.
  if (uint64_t{McsGetFreeBytes(nullptr)} + (exists ? oldSize : 0) < uint64_t{size} + kStoredItemRecordBytes) return false;
  const auto type = static_cast<uint8_t>((*header)[36]);
  if (ReplaceMainMemoryItem(folder.c_str(), name.c_str(), type, size, data->data(), nullptr) != kMcsOk) return false;
  if (folder == "system") systemDataWritten_ = !sourceSameVersion_;
  if ((*header)[37] == 'L') McsLockItem(folder.c_str(), name.c_str());
  FileSystem().MarkModified();
  return true;
}

bool LocalQWXClient::MemoryRename(QWXObjectRef object, const std::string& newName) {
  ClientMemoryScope scope(*this);
  FileSystem().MarkModified();
  const int kind = object->GetObjectType();
  if (kind == QWXObjectTypes::kFolder) return McsRenameFolder(object->GetKeyName().c_str(), newName.c_str()) == kMcsOk;
  if (kind == QWXObjectTypes::kItem)
    return McsRenameItem(FolderOf(object).c_str(), object->KeyNameField().c_str(), newName.c_str()) == kMcsOk;
  return false;
}

bool LocalQWXClient::MemoryMove(const QWXOperationContext& ctx, QWXObjectRef folder) {
  ClientMemoryScope scope(*this);
  QWXStatusScope guard(ctx.status);
  const std::string name = ctx.object->KeyNameField();
  const bool moved =
      McsMoveItem(FolderOf(ctx.object).c_str(), name.c_str(), folder->GetKeyName().c_str(), name.c_str()) == kMcsOk;
  if (moved) {
    guard.MarkDone();
    FileSystem().MarkModified();
  }
  return moved;
}

bool LocalQWXClient::MemoryMakeFolder(const QWXOperationContext& ctx, const std::string& name) {
  ClientMemoryScope scope(*this);
  QWXStatusScope guard(ctx.status);
  const int32_t code = McsCreateFolder(name.c_str(), nullptr);
  if (code == kMcsOk || code == kMcsFolderExists) {
    guard.MarkDone();
    FileSystem().MarkModified();
    return true;
  }
  ShowExchangeError("Error", "Invalid folder name or folder limit reached");
  return false;
}

bool LocalQWXClient::MemoryDeleteFolder(QWXObjectRef folder) {
  ClientMemoryScope scope(*this);
  const std::string name = folder->GetKeyName();
  const int32_t code = McsDeleteFolder(name.c_str());
  if (code == kMcsOk) {
    FileSystem().MarkModified();
    return true;
  }
  static const struct {
    int32_t code;
    const char* text;
  } kMessages[] = {{69, "Folder %s is not empty"},          {71, "Folder %s is locked"},
                   {79, "Folder %s is reserved by the system"}, {73, "Folder %s is in use"},
                   {72, "Folder %s is the current folder"}, {70, "Folder %s is a system folder"}};
  for (const auto& message : kMessages)
    if (message.code == code) ShowNamedError(message.text, name);
  return false;
}

bool LocalQWXClient::MemoryDeleteItem(QWXObjectRef item) {
  ClientMemoryScope scope(*this);
  const std::string folder = FolderOf(item), name = item->KeyNameField();
  int32_t code;
  {
    ClearedItemFlags cleared(folder, name);
    code = McsDeleteItem(folder.c_str(), name.c_str());
  }
  if (code == kMcsOk) {
    FileSystem().MarkModified();
    return true;
  }
  static const struct {
    int32_t code;
    const char* text;
  } kMessages[] = {{50, "Variable %s is locked"},
                   {52, "Variable %s is in use"},
                   {53, "Variable %s is protected"},
                   {63, "Variable %s is system reserved"}};
  const char* text = "Variable %s cannot be deleted";
  for (const auto& message : kMessages)
    if (message.code == code) text = message.text;
  ShowNamedError(text, name);
  return false;
}
