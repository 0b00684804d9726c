// The file-system abstraction through which documents are read and written:
// a file system names one item at a time by item and folder name, moves bytes
// in and out of it, and keeps the error of the last operation as a code (and
// optionally a text). The working variants (main memory, storage memory)
// derive from QVFileSystem.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

// Flag bits of QVFileSystem.
constexpr uint32_t kQVFileOpen = 1u << 0;
constexpr uint32_t kQVFileMessageError = 1u << 1;  // the error code is a message id
constexpr uint32_t kQVFileCompressable = 1u << 2;
constexpr uint32_t kQVFileReplaceRefused = 1u << 3;

// Error codes stored by the file layer.
constexpr int32_t kQVErrorText = -1;          // the error text says it
constexpr int32_t kQVErrorMemoryFull = 95;
constexpr int32_t kQVErrorBadData = 415;      // a message id
constexpr int32_t kMessageErrorTitle = 340;   // "ERROR!"

class QVFileSystem {
 public:
  QVFileSystem() = default;
  virtual ~QVFileSystem() = default;

  virtual void GetItemName(QVString& out) const { out = itemName_; }
  virtual void GetFolderName(QVString& out) const { out = folderName_; }
  virtual const char* ItemNameText() const { return itemName_.Text(); }
  virtual const char* FolderNameText() const { return folderName_.Text(); }
  // Setting a name clears the error and its message-id flag.
  virtual void SetItemName(const char* name);
  virtual void SetFolderName(const char* name);
  virtual void OpenItem(int /*mode*/, uint32_t /*size*/) {}
  virtual void CloseItem() {}
  virtual void Reacquire() {}
  virtual int Exists() { return 0; }
  virtual uint32_t Size() { return 0; }
  virtual int Read(void* /*buffer*/, uint32_t /*count*/) { return 0; }
  virtual int Write(const void* /*buffer*/, uint32_t /*count*/) { return 0; }
  virtual int32_t Rename(const char* item, const char* folder);
  virtual int32_t ChangeFolder(const char* folder);
  virtual int32_t Delete() { return 0; }
  virtual int32_t CheckItemName(const char* /*name*/) { return 0; }
  virtual int32_t CheckFolderName(const char* /*name*/) { return 0; }
  virtual void GetErrorText(QVString& out) const { out = errorText_; }

  void SetNames(const char* item, const char* folder);
  int32_t CheckNames(const char* item, const char* folder);
  int32_t CheckCurrentNames();
  void SetError(int32_t code);
  void SetErrorText(const char* text);
  void ShowError();
  // Lock the item through the compressable variants; 0 and nothing done
  // otherwise.
  int32_t SetLocked(int flag);
  int32_t GetLocked(int* flag);

  int32_t ErrorCode() const { return errorCode_; }
  uint32_t Flags() const { return flags_; }
  void SetFlags(uint32_t bits) { flags_ |= bits; }
  void ClearFlags(uint32_t bits) { flags_ &= ~bits; }

 protected:
  // The locking of the compressable variants.
  virtual int32_t SetLockedItem(int /*flag*/) { return 0; }
  virtual int32_t GetLockedItem(int* /*flag*/) { return 0; }

  int32_t errorCode_ = 0;
  QVString errorText_;
  QVString itemName_;
  // Mutable: the main-memory variant fills an empty folder name with the
  // current folder when it is asked for it.
  mutable QVString folderName_;
  uint32_t flags_ = 0;
};
