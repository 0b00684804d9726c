/*
 * Passes naming, opening, locking, renaming and error calls on to the one owned file system after
 * testing that there is one. What goes beyond forwarding is carrying an item's lock across a
 * rename, marking an error as a message id and showing the error text. Lock and codec work depends
 * on the compressable flag, read from the file system at each use.
 */
#include "storage/files/qv_file.h"

#include <string>

#include "storage/files/compressable_file_system.h"
#include "storage/hooks/draw_bracket.h"
#include "storage/messages/message_box.h"
#include "storage/messages/message_text.h"

void QVFile::SetFileSystem(std::unique_ptr<QVFileSystem> fs) {
  if (fs.get() != fs_.get()) fs_ = std::move(fs);
}

void QVFile::SetItemName(const char* name) {
  if (fs_) fs_->SetItemName(name);
}

void QVFile::SetFolderName(const char* name) {
  if (fs_) fs_->SetFolderName(name);
}

void QVFile::SetNames(const char* item, const char* folder) {
  if (fs_) fs_->SetNames(item, folder);
}

void QVFile::OpenItem(int mode, uint32_t size) {
  // Comes before the open so that the new item starts without byte-order state left from the one
  // before.
  ResetByteOrder();
  if (fs_) fs_->OpenItem(mode, size);
}

void QVFile::Reacquire() {
  if (fs_) fs_->Reacquire();
}

void QVFile::CloseItem() {
  if (fs_) fs_->CloseItem();
}

int32_t QVFile::UnlockAndDelete() {
  if (!fs_) return 0;
  if (Compressable()) fs_->SetLocked(0);
  return fs_->Delete();
}

int32_t QVFile::Rename(const char* item, const char* folder) {
  if (!fs_) return 0;
  int locked = 0;
  if (Compressable()) {
    // The lock is read while the old name is still set; a failure here returns before anything is
    // renamed.
    if (int32_t code = fs_->GetLocked(&locked)) return code;
  }
  if (int32_t code = fs_->Rename(item, folder)) return code;
  if (locked && Compressable()) fs_->SetLocked(locked);
  return 0;
}

int32_t QVFile::RenameTo(const char* item, const char* folder) {
  if (!fs_) return 0;
  // Copies are needed, since the two setters below overwrite the names these texts come from.
  std::string oldItem = fs_->ItemNameText(), oldFolder = fs_->FolderNameText();
  fs_->SetItemName(item);
  fs_->SetFolderName(folder);
  if (Compressable()) fs_->SetLocked(0);
  fs_->Delete();  // a missing target is no error worth keeping
  fs_->SetItemName(oldItem.c_str());
  fs_->SetFolderName(oldFolder.c_str());
  int32_t result = 0;
  int locked = 0;
  bool renamed = true;
  if (Compressable()) {
    result = fs_->GetLocked(&locked);
    renamed = result == 0;
    if (renamed) fs_->SetLocked(0);
  }
  if (renamed) {
    result = fs_->Rename(item, folder);
    if (result == 0 && locked) fs_->SetLocked(locked);
  }
  // The outcome reaches the caller through the return value alone; errors left by the delete or
  // rename are wiped.
  fs_->ClearFlags(kQVFileMessageError);
  fs_->SetError(0);
  return result;
}

void QVFile::SetError(int32_t code) {
  if (fs_) fs_->SetError(code);
}

void QVFile::SetMessageError(int32_t messageId) {
  if (!fs_) return;
  // SetError keeps this flag for a nonzero id and clears it for 0.
  fs_->SetFlags(kQVFileMessageError);
  fs_->SetError(messageId);
}

void QVFile::GetErrorText(QVString& out) const {
  if (fs_) {
    fs_->GetErrorText(out);
  } else {
    out = QVString();
  }
}

void QVFile::SetErrorText(const char* text) {
  if (fs_) fs_->SetErrorText(text);
}

void QVFile::ReportError() {
  bool drawing = ScreenDrawNestingCount() != 0;
  if (drawing) ScreenEndDraw();
  QVString text;
  GetErrorText(text);
  const char* title = GetMessageText(kMessageErrorTitle);
  RunMessageBox(title != nullptr ? title : "", text.Text(), 1);
  if (drawing) ScreenBeginDraw(0);
}

StreamCodec* QVFile::GetCodec() const {
  return Compressable() ? &static_cast<QVCompressableFileSystem*>(fs_.get())->Codec() : nullptr;
}

void QVFile::SetReadBuffered(int flag) {
  if (StreamCodec* codec = GetCodec()) codec->SetReadBufferedA(flag);
}
