/*
 * Backs a file object with an item of the main memory, read and written through a pointer into the
 * item's own data. Opening finds the item, checks its type and, for writing, resizes or creates
 * it; data_, remaining_ and consumed_ then track the position. Reads and writes stop at the end of
 * the item and leave an error in errorCode_. Because the data can move, Reacquire looks the item
 * up again and restores the position. An object without an item name stands for its folder when it
 * is renamed, deleted or locked.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "storage/objects/calc_text.h"
#include "storage/files/compressable_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/hooks/shell_item_services.h"

namespace {

bool IsEmpty(const char* text) { return text == nullptr || text[0] == 0; }

}  // namespace

QVZMCSFileSystem::QVZMCSFileSystem(uint8_t itemType, int readingForm)
    : QVCompressableFileSystem(readingForm, 0), itemType_(itemType != 0 ? itemType : kQVDefaultItemType) {}

const char* QVZMCSFileSystem::FolderNameText() const {
  // An empty folder name is filled in from the current folder at first use and then kept, so a
  // later change of the current folder does not redirect the object. If the call fails, the name
  // stays empty and the next use tries again.
  if (folderName_.IsEmpty()) {
    char name[kMcsNameSize + 1] = {};
    if (McsGetCurrentFolder(name, nullptr, nullptr) == kMcsOk) folderName_.Assign(name);
  }
  return folderName_.Text();
}

// The data_ pointer is usable only when kMcsOk comes back. The flags are handed out before the
// type test, so a caller can receive them together with kQVErrorWrongType.
int32_t QVZMCSFileSystem::FindOwnItem(uint8_t* flags) {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint32_t size = 0;
  data_ = nullptr;
  int32_t code = McsFindItem(FolderNameText(), ItemNameText(), &type, &record, &data_, &size);
  if (code != kMcsOk) {
    data_ = nullptr;
    return code;
  }
  if (flags != nullptr) *flags = record[McsItemRecord::kFlags];
  remaining_ = size;
  if (type != itemType_) {
    data_ = nullptr;
    remaining_ = 0;
    return kQVErrorWrongType;
  }
  return kMcsOk;
}

void QVZMCSFileSystem::OpenItem(int mode, uint32_t size) {
  // Errors are sticky: an item is not opened over a pending error.
  if (errorCode_ != 0) {
    flags_ &= ~kQVFileOpen;
    return;
  }
  // The name of an item the folder holds already is taken as it is: the
  // shell's name check refuses any name that "system" holds, which would
  // keep the applications from their own items there.
  if (int32_t code = CheckCurrentNames();
      code != 0 && McsFindItem(FolderNameText(), ItemNameText(), nullptr, nullptr, nullptr, nullptr) != kMcsOk) {
    errorCode_ = code;
    flags_ &= ~kQVFileOpen;
    return;
  }
  uint8_t itemFlags = 0;
  int32_t code = FindOwnItem(&itemFlags);
  if (mode == 1) {
    // The lock is tested before any resize, so a locked item keeps its size and contents.
    if (code == kMcsOk && (itemFlags & kMcsItemLocked)) {
      errorCode_ = kQVErrorLocked;
      flags_ &= ~kQVFileOpen;
      return;
    }
    // With a size of 0 the item is neither resized nor created, so the open succeeds only on an
    // item that exists already.
    if (size != 0) {
      // The size is rounded up to a multiple of four: 10 becomes 12 and 12 stays 12. The item can
      // thus hold up to three bytes more than were asked for.
      uint32_t reserved = (size + 3) & ~3u;
      if (code == kMcsOk) {
        uint32_t current = remaining_;
        if (current > reserved) {
          // The tail is cut off: an item of 20 bytes with 12 reserved loses 8 bytes from offset
          // 12.
          code = McsRemoveItemData(FolderNameText(), ItemNameText(), reserved, current - reserved);
        } else if (current < reserved) {
          // The added bytes are zero; the writer fills them.
          code = McsInsertItemFill(FolderNameText(), ItemNameText(), current, reserved - current, 0);
        }
        remaining_ = reserved;
      } else if (code != kQVErrorWrongType) {
        remaining_ = reserved;
        code = StoreZeroedItem(FolderNameText(), ItemNameText(), itemType_, reserved, &data_);
      }
    }
    // The data may lie elsewhere after a resize, so pointer and size are fetched again before the
    // item counts as open.
    if (code == kMcsOk) code = FindOwnItem(nullptr);
  }
  errorCode_ = code;
  if (code == 0) {
    flags_ |= kQVFileOpen;
  } else {
    flags_ &= ~kQVFileOpen;
    data_ = nullptr;
    remaining_ = 0;
  }
}

void QVZMCSFileSystem::CloseItem() {
  flags_ &= ~kQVFileOpen;
  data_ = nullptr;
  remaining_ = 0;
}

void QVZMCSFileSystem::Reacquire() {
  if (!IsOpenOk()) return;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(FolderNameText(), ItemNameText(), nullptr, nullptr, &data, &size) != kMcsOk) return;
  // With 100 bytes in the item and 40 consumed, data_ is set to offset 40 and remaining_ to 60. An
  // item now shorter than consumed_ has no such position, which gives kQVErrorItemMoved.
  if (size >= consumed_) {
    data_ = data + consumed_;
    remaining_ = size - consumed_;
  } else {
    remaining_ = 0;
    errorCode_ = kQVErrorItemMoved;
  }
}

int QVZMCSFileSystem::Exists() {
  return McsFindItem(FolderNameText(), ItemNameText(), nullptr, nullptr, nullptr, nullptr) == kMcsOk ? 1 : 0;
}

// The item is looked up afresh because remaining_ shrinks with each transfer. A missing item gives
// 0, just like an empty one.
uint32_t QVZMCSFileSystem::Size() {
  uint32_t size = 0;
  return McsFindItem(FolderNameText(), ItemNameText(), nullptr, nullptr, nullptr, &size) == kMcsOk ? size : 0;
}

int QVZMCSFileSystem::Read(void* buffer, uint32_t count) {
  if (!IsOpenOk()) return 0;
  if (data_ != nullptr && remaining_ != 0 && count != 0) {
    // A request past the end is served in part: with 10 bytes left and 16 asked for, 10 are
    // copied, 6 are zeroed and the error is set.
    uint32_t take = std::min(count, remaining_);
    std::memcpy(buffer, data_, take);
    data_ += take;
    remaining_ -= take;
    consumed_ += take;
    if (count > take) {
      std::memset(static_cast<uint8_t*>(buffer) + take, 0, count - take);
      errorCode_ = kQVErrorReadPastEnd;
    }
  } else {
    if (count != 0) std::memset(buffer, 0, count);
    errorCode_ = kQVErrorReadPastEnd;
  }
  return IsOpenOk() ? 1 : 0;
}

int QVZMCSFileSystem::Write(const void* buffer, uint32_t count) {
  if (!IsOpenOk() || count == 0) return IsOpenOk() ? 1 : 0;
  if (data_ != nullptr && remaining_ != 0) {
    uint32_t put = std::min(count, remaining_);
    std::memcpy(data_, buffer, put);
    data_ += put;
    remaining_ -= put;
    consumed_ += put;
    // The item does not grow while it is written, so OpenItem must have been given the full size;
    // bytes that do not fit are dropped.
    if (count > put) errorCode_ = kQVErrorWritePastEnd;
  } else {
    errorCode_ = kQVErrorWritePastEnd;
  }
  return IsOpenOk() ? 1 : 0;
}

int32_t QVZMCSFileSystem::Rename(const char* item, const char* folder) {
  // The old names are copied before the base class changes them: they address the item in memory
  // and are put back if the rename fails.
  std::string oldItem = ItemNameText(), oldFolder = FolderNameText();
  int32_t code = QVFileSystem::Rename(item, folder);
  if (code == 0) {
    std::string newItem = ItemNameText(), newFolder = FolderNameText();
    bool folderChanges = TextCompare(oldFolder.c_str(), newFolder.c_str()) != 0;
    if (!oldItem.empty() || !newItem.empty()) {
      if (folderChanges) {
        // This call takes the new item name too, so a move needs no separate McsRenameItem.
        code = McsMoveItem(oldFolder.c_str(), oldItem.c_str(), newFolder.c_str(), newItem.c_str());
      } else if (TextCompare(oldItem.c_str(), newItem.c_str()) != 0) {
        code = McsRenameItem(newFolder.c_str(), oldItem.c_str(), newItem.c_str());
      }
    } else if (folderChanges) {
      code = CheckItemName(newFolder.c_str());
      if (code == 0) code = McsRenameFolder(oldFolder.c_str(), newFolder.c_str());
    }
    errorCode_ = code;
  }
  if (code != 0) {
    // The file stays on its own item. The names go back unchecked: they
    // named the item before, and a name the shell reserves ("PictSave" in
    // "system") would not pass the check and leave the file on the target.
    if (flags_ & kQVFileOpen) CloseItem();
    SetItemName(oldItem.c_str());
    SetFolderName(oldFolder.c_str());
    errorCode_ = code;
  }
  return code;
}

int32_t QVZMCSFileSystem::Delete() {
  int32_t code = IsEmpty(ItemNameText()) ? McsDeleteFolder(FolderNameText())
                                         : McsDeleteItem(FolderNameText(), ItemNameText());
  // The object is closed even when the deletion fails, so data_ cannot be left pointing into an
  // item that is gone.
  CloseItem();
  return code;
}

int32_t QVZMCSFileSystem::CheckItemName(const char* name) { return NormalizeVariableName(name); }

void QVZMCSFileSystem::GetErrorText(QVString& out) const { ErrorTextThroughTable(out, McsErrorMessageId); }

int32_t QVZMCSFileSystem::SetLockedItem(int flag) {
  if (IsEmpty(ItemNameText())) return flag ? McsLockFolder(FolderNameText()) : McsUnlockFolder(FolderNameText());
  return flag ? McsLockItem(FolderNameText(), ItemNameText()) : McsUnlockItem(FolderNameText(), ItemNameText());
}

int32_t QVZMCSFileSystem::GetLockedItem(int* flag) {
  *flag = 0;
  if (IsEmpty(ItemNameText())) {
    uint8_t* entry = nullptr;
    int32_t code = McsFindFolder(FolderNameText(), &entry, nullptr);
    if (code == kMcsOk) *flag = entry[McsFolderEntry::kFlags] & 1;
    return code;
  }
  uint8_t* record = nullptr;
  int32_t code = McsFindItem(FolderNameText(), ItemNameText(), nullptr, &record, nullptr, nullptr);
  if (code == kMcsOk) *flag = record[McsItemRecord::kFlags] & 1;
  return code;
}
