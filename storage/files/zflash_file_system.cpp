/*
 * Backs a file object with one item of the storage memory, addressed by a path joined from the
 * object's folder and item names. Opening checks the names and keeps a handle in handle_, which
 * reads and writes use until closing resets it; kQVFileOpen in flags_ records whether the open
 * succeeded. Failures stay in errorCode_, and an open over a pending error is refused. Renaming
 * inside a folder is one rename in the storage memory, while a move to another folder copies the
 * file, deletes the old one and restores its lock.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "storage/objects/calc_text.h"
#include "storage/files/compressable_file_system.h"
#include "storage/files/flash_functions.h"
#include "storage/hooks/shell_item_services.h"

namespace {

constexpr int kFlashOpenRead = 1;
constexpr int kFlashOpenWrite = 2;
// These are storage memory codes, numbered differently from the FlashCode values of the flash
// drive, where -2 is a bad handle and -3 an invalid name.
constexpr int32_t kFlashInvalidName = -2;
constexpr int32_t kFlashNoSpace = -4;
constexpr int32_t kFlashTooManyEntries = -12;
constexpr uint32_t kCopyPiece = 1024;

bool IsEmpty(const char* text) { return text == nullptr || text[0] == 0; }

std::string JoinPath(const std::string& folder, const std::string& item) {
  if (item.empty()) return folder;
  if (folder.empty()) return item;
  return folder + "\\" + item;
}

// Copies a storage file to a new path in pieces of at most 1024 bytes.
int32_t CopyStorageFile(const std::string& from, const std::string& to, const std::string& toFolder) {
  BusyBegin();
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  // A missing target folder is made before anything is opened, so a failure here leaves no handle
  // to close.
  if (FlashGetFileSystem().FindFolder(toFolder) == nullptr) {
    if (int code = FlashCreateFolder(toFolder); code < 0) return code;
  }
  int source = FlashOpen(from, kFlashOpenRead);
  if (source < 0) return source;
  FlashGetInfo(from, &size, &type, &attributes);
  int32_t result = 0;
  if (size < FlashFreeBytes()) {
    result = FlashCreateFileDefault(to);
    int target = result >= 0 ? FlashOpen(to, kFlashOpenWrite) : result;
    if (target < 0) {
      result = target;
    } else {
      // The buffer is no larger than the file needs: 300 bytes get 300, 5000 bytes get 1024, and
      // an empty file gets one byte that stays unused.
      std::vector<uint8_t> piece(std::min(std::max(size, 1u), kCopyPiece));
      for (uint32_t done = 0; done < size && result == 0;) {
        uint32_t n = std::min(size - done, kCopyPiece);
        if (FlashRead(source, piece.data(), n) != static_cast<int>(n) ||
            FlashWrite(target, piece.data(), n) != static_cast<int>(n)) {
          result = kQVErrorCopyFailed;
        }
        done += n;
      }
      FlashClose(target);
      // A failed copy is deleted, once its handle is closed, so that no truncated target stays
      // behind.
      if (result != 0) FlashDelete(to);
    }
  } else {
    result = kFlashNoSpace;
  }
  FlashClose(source);
  return result;
}

}  // namespace

QVZFlashFileSystem::QVZFlashFileSystem(int readingForm, int buffered) : QVCompressableFileSystem(readingForm, buffered) {}

QVZFlashFileSystem::~QVZFlashFileSystem() {
  if (handle_ > 0) FlashClose(handle_);
}

std::string QVZFlashFileSystem::Path() const { return JoinPath(FolderNameText(), ItemNameText()); }

void QVZFlashFileSystem::OpenItem(int mode, uint32_t size) {
  if (errorCode_ != 0) {
    flags_ &= ~kQVFileOpen;
    return;
  }
  if (int32_t code = CheckCurrentNames()) {
    errorCode_ = code;
    flags_ &= ~kQVFileOpen;
    return;
  }
  if (handle_ > 0) FlashClose(handle_);
  const std::string path = Path();
  // Writing starts with an open for reading as well: a positive handle shows that the item exists
  // and has to be replaced.
  handle_ = FlashOpen(path, kFlashOpenRead);
  if (mode == 1) {
    if (handle_ > 0) {
      FlashClose(handle_);
      handle_ = 0;
      uint32_t present = 0;
      int code = FlashGetInfo(path, &present, nullptr, nullptr);
      // The bytes of the present item count as free, because it is deleted before the new one is
      // made. With 1000 bytes free and 500 present, a size of 1400 passes and 1600 is refused with
      // the old item still in place. The 64-bit sum cannot wrap.
      if (code < 0 || uint64_t{size} > uint64_t{FlashFreeBytes()} + present) {
        flags_ |= kQVFileReplaceRefused;
        flags_ &= ~kQVFileOpen;
        errorCode_ = code < 0 ? code : kFlashNoSpace;
        return;
      }
      FlashDelete(path);
    }
    BusyBegin();
    int created = FlashCreateFileDefault(path);
    // A failed creation puts its negative code into handle_, so the test below treats it like a
    // failed open.
    handle_ = created >= 0 ? FlashOpen(path, kFlashOpenWrite) : created;
  }
  if (handle_ < 0) {
    if (handle_ == kFlashTooManyEntries) {
      flags_ |= kQVFileMessageError;
      errorCode_ = kQVErrorTooManyFiles;
    } else {
      errorCode_ = handle_;
    }
  }
  if (errorCode_ == 0) {
    flags_ |= kQVFileOpen;
  } else {
    flags_ &= ~kQVFileOpen;
  }
}

void QVZFlashFileSystem::CloseItem() {
  if (!(flags_ & kQVFileOpen) && handle_ <= 0) return;
  if (handle_ > 0) FlashClose(handle_);
  flags_ &= ~kQVFileOpen;
  handle_ = 0;
}

int QVZFlashFileSystem::Exists() {
  if (flags_ & kQVFileOpen) return handle_ > 0 ? 1 : 0;
  // The probe uses a handle of its own, which leaves handle_ and errorCode_ as they were.
  int handle = FlashOpen(Path(), kFlashOpenRead);
  if (handle <= 0) return 0;
  FlashClose(handle);
  return 1;
}

uint32_t QVZFlashFileSystem::Size() {
  if (flags_ & kQVFileOpen) return handle_ > 0 ? FlashFileSize(handle_) : 0;
  int handle = FlashOpen(Path(), kFlashOpenRead);
  if (handle <= 0) return 0;
  uint32_t size = FlashFileSize(handle);
  FlashClose(handle);
  return size;
}

int QVZFlashFileSystem::Read(void* buffer, uint32_t count) {
  if (count > 0 && IsOpenOk()) {
    int got = FlashRead(handle_, buffer, count);
    // A short or failed read is not passed on in part: the whole buffer is zeroed, including bytes
    // that did arrive.
    if (got < static_cast<int>(count)) {
      std::memset(buffer, 0, count);
      errorCode_ = kQVErrorReadPastEnd;
    }
  }
  return IsOpenOk() ? 1 : 0;
}

int QVZFlashFileSystem::Write(const void* buffer, uint32_t count) {
  if (count > 0 && IsOpenOk()) {
    int put = FlashWrite(handle_, buffer, count);
    if (put < 0) {
      errorCode_ = put;
    } else if (put < static_cast<int>(count)) {
      errorCode_ = kQVErrorWritePastEnd;
    }
  }
  return IsOpenOk() ? 1 : 0;
}

// The lock is read first because the copy is a new file without it. Delete has to run while the
// names still give the old path, so it comes before QVFileSystem::Rename; SetLockedItem comes
// after, when Path() gives the new one.
int32_t QVZFlashFileSystem::MoveAcrossFolders(const char* item, const char* folder) {
  int locked = 0;
  if (int32_t code = GetLockedItem(&locked)) return code;
  std::string from = Path();
  std::string to = JoinPath(folder, item);
  if (from == to) return errorCode_ = kFlashInvalidName;
  if (int32_t code = CopyStorageFile(from, to, folder)) return errorCode_ = code;
  Delete();
  int32_t code = QVFileSystem::Rename(item, folder);
  SetLockedItem(locked);
  return code;
}

int32_t QVZFlashFileSystem::Rename(const char* item, const char* folder) {
  errorCode_ = 0;
  flags_ &= ~kQVFileMessageError;
  const char* newFolder = folder != nullptr ? folder : "";
  int32_t code = CheckFolderName(newFolder);
  bool folderChanges = TextCompare(FolderNameText(), newFolder) != 0;
  if (folderChanges && !IsEmpty(item)) {
    if (code == 0) code = CheckItemName(item);
    if (code != 0) {
      errorCode_ = code;
      return 1;
    }
    return errorCode_ = MoveAcrossFolders(item, newFolder);
  }
  if (!IsEmpty(item) && TextCompare(item, ItemNameText()) == 0) return 0;
  if (!IsEmpty(item)) {
    if (code == 0) code = CheckItemName(item);
  } else if (!folderChanges) {
    return 0;
  }
  if (code != 0) return errorCode_ = code;
  // The old path has to be built before QVFileSystem::Rename changes the names that Path() joins.
  std::string oldPath = Path();
  QVFileSystem::Rename(item, newFolder);
  int result = FlashRename(oldPath, Path());
  if (result < 0) errorCode_ = result;
  return errorCode_;
}

int32_t QVZFlashFileSystem::Delete() {
  if (flags_ & kQVFileOpen) CloseItem();
  int32_t code = FlashDelete(Path());
  errorCode_ = code;
  flags_ &= ~kQVFileOpen;
  handle_ = 0;
  return code;
}

int32_t QVZFlashFileSystem::CheckItemName(const char* name) {
  if (IsEmpty(name)) return kFlashInvalidName;
  size_t chars = TextCharCount(name);
  size_t bytes = TextByteLength(name);
  if (chars < 5 || chars > 30) return kFlashInvalidName;
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  // The scan goes by bytes, two at a time for a lead byte, while the length limits count
  // characters. Two spaces followed by ".txt" are six characters, yet the name is refused, since
  // the scan meets nothing but spaces before the extension.
  for (size_t i = 0; i < bytes;) {
    unsigned char c = p[i];
    size_t width = CalcIsLead(c) && i + 1 < bytes ? 2 : 1;
    if (c == ' ') {
      i += width;
      continue;
    }
    if (c == '*' || c == '?' || c == '\\') return kFlashInvalidName;
    if (c == '.') {
      if (i + 4 >= bytes) break;  // a dot within the last four bytes ends the scan
      i += width;
      continue;
    }
    return 0;  // an ordinary character: the name is valid
  }
  return kFlashInvalidName;
}

void QVZFlashFileSystem::GetErrorText(QVString& out) const { ErrorTextThroughTable(out, FileErrorMessageId); }

int32_t QVZFlashFileSystem::SetLockedItem(int flag) {
  BusyBegin();
  // The cast keeps the low byte only, so a flag of 1 arrives as attribute 1 and a flag of 0 as 0.
  int code = FlashSetAttributes(Path(), static_cast<uint8_t>(0x8000 + flag));
  errorCode_ = code;
  return code;
}

int32_t QVZFlashFileSystem::GetLockedItem(int* flag) {
  uint8_t attributes = 0;
  int code = FlashGetInfo(Path(), nullptr, nullptr, &attributes);
  errorCode_ = code;
  *flag = code == 0 ? (attributes & 1) : 0;
  return code;
}
