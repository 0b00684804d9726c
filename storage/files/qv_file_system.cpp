/*
 * Keeps the names and the error state that the file-system variants share. New names pass through
 * the virtual checks, an open item is closed, and only then are the names stored, which also
 * clears the error.
 */
#include "storage/files/qv_file_system.h"

#include "storage/messages/message_box.h"
#include "storage/messages/message_text.h"

namespace {

bool IsEmpty(const char* text) { return text == nullptr || text[0] == 0; }

}  // namespace

void QVFileSystem::SetItemName(const char* name) {
  itemName_.Assign(name);
  flags_ &= ~kQVFileMessageError;
  errorCode_ = 0;
}

void QVFileSystem::SetFolderName(const char* name) {
  folderName_.Assign(name);
  flags_ &= ~kQVFileMessageError;
  errorCode_ = 0;
}

int32_t QVFileSystem::Rename(const char* item, const char* folder) {
  // An empty folder beside a given item goes unchecked, while with an empty item the folder is
  // checked even when empty. The checks come before the close, so a refused name leaves the item
  // open and both names unchanged.
  if (!IsEmpty(item)) {
    if (int32_t code = CheckItemName(item)) return errorCode_ = code;
    if (!IsEmpty(folder)) {
      if (int32_t code = CheckFolderName(folder)) return errorCode_ = code;
    }
  } else if (int32_t code = CheckFolderName(folder != nullptr ? folder : "")) {
    return errorCode_ = code;
  }
  if (flags_ & kQVFileOpen) CloseItem();
  SetItemName(item != nullptr ? item : "");
  SetFolderName(folder != nullptr ? folder : "");
  return 0;
}

int32_t QVFileSystem::ChangeFolder(const char* folder) {
  if (folderName_.CompareCString(folder != nullptr ? folder : "") == 0) return 0;
  // Copied because Rename assigns to itemName_, the string this text belongs to.
  std::string item = itemName_.Text();
  return Rename(item.c_str(), folder);
}

void QVFileSystem::SetNames(const char* item, const char* folder) {
  if (flags_ & kQVFileOpen) CloseItem();
  SetItemName(item);
  SetFolderName(folder);
}

// Returns the first failing code without storing it, unlike Rename, which also puts it in
// errorCode_.
int32_t QVFileSystem::CheckNames(const char* item, const char* folder) {
  if (int32_t code = CheckItemName(item)) return code;
  return CheckFolderName(folder);
}

int32_t QVFileSystem::CheckCurrentNames() {
  std::string item = ItemNameText(), folder = FolderNameText();
  return CheckNames(item.c_str(), folder.c_str());
}

void QVFileSystem::SetError(int32_t code) {
  errorCode_ = code;
  if (code == 0) flags_ &= ~kQVFileMessageError;
}

void QVFileSystem::SetErrorText(const char* text) {
  errorCode_ = kQVErrorText;
  errorText_.Assign(text);
}

void QVFileSystem::ShowError() {
  QVString text;
  GetErrorText(text);
  const char* title = GetMessageText(kMessageErrorTitle);
  RunMessageBox(title != nullptr ? title : "", text.Text(), 1);
}

int32_t QVFileSystem::SetLocked(int flag) { return (flags_ & kQVFileCompressable) ? SetLockedItem(flag) : 0; }

// Without the compressable flag the result is 0 and *flag is not written, so callers set it
// beforehand, as QVFile::Rename does with locked = 0.
int32_t QVFileSystem::GetLocked(int* flag) { return (flags_ & kQVFileCompressable) ? GetLockedItem(flag) : 0; }
