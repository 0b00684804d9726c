// A file that owns one file system and forwards to it; without a file system
// every query answers its default and every action does nothing. The object
// stream's read and write files derive from it.
#pragma once

#include <cstdint>
#include <memory>

#include "storage/files/qv_file_system.h"

class StreamCodec;

class QVFile {
 public:
  QVFile() = default;
  virtual ~QVFile() = default;
  QVFile(const QVFile&) = delete;
  QVFile& operator=(const QVFile&) = delete;

  virtual uint32_t GetSize() { return fs_ ? fs_->Size() : 0; }
  virtual int ReadRaw(void* buffer, uint32_t count) { return fs_ ? fs_->Read(buffer, count) : 0; }
  virtual int WriteRaw(const void* buffer, uint32_t count) { return fs_ ? fs_->Write(buffer, count) : 0; }

  // Owns the new file system; an old, different one is destroyed.
  void SetFileSystem(std::unique_ptr<QVFileSystem> fs);
  QVFileSystem* GetFileSystem() const { return fs_.get(); }

  const char* ItemNameText() const { return fs_ ? fs_->ItemNameText() : ""; }
  const char* FolderNameText() const { return fs_ ? fs_->FolderNameText() : ""; }
  void SetItemName(const char* name);
  void SetFolderName(const char* name);
  void SetNames(const char* item, const char* folder);
  void OpenItem(int mode, uint32_t size);
  void Reacquire();
  void CloseItem();
  int32_t DeleteItem() { return fs_ ? fs_->Delete() : 0; }
  int32_t UnlockAndDelete();
  int ItemExists() { return fs_ ? fs_->Exists() : 0; }
  int32_t SetLocked(int flag) { return fs_ ? fs_->SetLocked(flag) : 0; }
  int32_t GetLocked(int* flag) { return fs_ ? fs_->GetLocked(flag) : 0; }
  // Renames the item, keeping its lock state.
  int32_t Rename(const char* item, const char* folder);
  // Renames the item over an existing item of the target name.
  int32_t RenameTo(const char* item, const char* folder);

  int HasError() const { return fs_ && fs_->ErrorCode() != 0 ? 1 : 0; }
  int32_t GetError() const { return fs_ ? fs_->ErrorCode() : 0; }
  int IsMessageError() const { return fs_ && (fs_->Flags() & kQVFileMessageError) ? -1 : 0; }
  void SetError(int32_t code);
  void SetMessageError(int32_t messageId);
  void SetMemoryFullError() { SetError(kQVErrorMemoryFull); }
  void SetBadDataError() { SetMessageError(kQVErrorBadData); }
  int IsOpen() const { return fs_ && (fs_->Flags() & kQVFileOpen) ? -1 : 0; }
  int IsOpenAndOk() const { return fs_ && (fs_->Flags() & kQVFileOpen) && fs_->ErrorCode() == 0 ? 1 : 0; }
  int IsOk() const { return fs_ ? (fs_->ErrorCode() == 0 ? 1 : 0) : 1; }
  int IsReplaceRefused() const { return fs_ && (fs_->Flags() & kQVFileReplaceRefused) ? -1 : 0; }
  void GetErrorText(QVString& out) const;
  void SetErrorText(const char* text);
  // The codec of a compressable file system, else null.
  StreamCodec* GetCodec() const;
  // Sets the codec's whole-item read buffering (compressable file systems).
  void SetReadBuffered(int flag);
  // The version word of the object stream's files; returns the previous one.
  virtual uint16_t SetVersion(uint16_t /*version*/) { return 0; }

  // Shows the error text in a modal message window titled "ERROR!", ending
  // an open draw bracket of the screen for the time of the window.
  void ReportError();

 protected:
  // The object stream's files clear their byte-order flags here when an
  // item is opened.
  virtual void ResetByteOrder() {}

  bool Compressable() const { return fs_ && (fs_->Flags() & kQVFileCompressable); }

 private:
  std::unique_ptr<QVFileSystem> fs_;
};
