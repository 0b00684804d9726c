// The file systems that move bytes: QVZMCSFileSystem keeps a stream in one
// item of the main-memory store, QVZFlashFileSystem in one file of the
// storage memory. Both carry a stream codec through which the object stream
// passes its bytes, and can lock their item.
#pragma once

#include <cstdint>
#include <string>

#include "storage/files/qv_file_system.h"
#include "storage/stream/stream_codec.h"

// Error code -> message id of the main-memory table and of the storage table
// (which sends codes it does not list through the main-memory table).
int32_t McsErrorMessageId(int32_t code);
int32_t FileErrorMessageId(int32_t code);

class QVCompressableFileSystem : public QVFileSystem {
 public:
  QVCompressableFileSystem(int readingForm, int buffered);

  StreamCodec& Codec() { return codec_; }

 protected:
  // The text of the error as every working variant gives it: none, the
  // error text, the message of a message-id code, or the message that the
  // variant's table names.
  void ErrorTextThroughTable(QVString& out, int32_t (*table)(int32_t)) const;

  StreamCodec codec_;
};

constexpr uint8_t kQVDefaultItemType = 9;
constexpr int32_t kQVErrorWrongType = 51;
constexpr int32_t kQVErrorLocked = 50;
constexpr int32_t kQVErrorWritePastEnd = 19;
constexpr int32_t kQVErrorReadPastEnd = 25;
constexpr int32_t kQVErrorItemMoved = 21;
constexpr int32_t kQVErrorTooManyFiles = 470;  // a message id
constexpr int32_t kQVErrorCopyFailed = -31;

class QVZMCSFileSystem : public QVCompressableFileSystem {
 public:
  QVZMCSFileSystem(uint8_t itemType, int readingForm);

  const char* FolderNameText() const override;
  void OpenItem(int mode, uint32_t size) override;
  void CloseItem() override;
  void Reacquire() override;
  int Exists() override;
  uint32_t Size() override;
  int Read(void* buffer, uint32_t count) override;
  int Write(const void* buffer, uint32_t count) override;
  int32_t Rename(const char* item, const char* folder) override;
  int32_t Delete() override;
  int32_t CheckItemName(const char* name) override;
  int32_t CheckFolderName(const char* /*name*/) override { return 0; }
  void GetErrorText(QVString& out) const override;

  uint32_t BytesRemaining() const { return remaining_; }
  uint32_t BytesConsumed() const { return consumed_; }

 protected:
  int32_t SetLockedItem(int flag) override;
  int32_t GetLockedItem(int* flag) override;

 private:
  // Finds the item: its data and size, 51 when it has another type.
  int32_t FindOwnItem(uint8_t* flags);
  bool IsOpenOk() const { return (flags_ & kQVFileOpen) && errorCode_ == 0; }

  uint8_t* data_ = nullptr;
  uint32_t remaining_ = 0;
  uint32_t consumed_ = 0;
  uint8_t itemType_;
};

class QVZFlashFileSystem : public QVCompressableFileSystem {
 public:
  QVZFlashFileSystem(int readingForm, int buffered);
  ~QVZFlashFileSystem() override;

  void OpenItem(int mode, uint32_t size) override;
  void CloseItem() override;
  int Exists() override;
  uint32_t Size() override;
  int Read(void* buffer, uint32_t count) override;
  int Write(const void* buffer, uint32_t count) override;
  int32_t Rename(const char* item, const char* folder) override;
  int32_t Delete() override;
  int32_t CheckItemName(const char* name) override;
  int32_t CheckFolderName(const char* name) override { return CheckItemName(name); }
  void GetErrorText(QVString& out) const override;

  // The storage path of the current names.
  std::string Path() const;

 protected:
  int32_t SetLockedItem(int flag) override;
  int32_t GetLockedItem(int* flag) override;

 private:
  int32_t MoveAcrossFolders(const char* item, const char* folder);
  bool IsOpenOk() const { return (flags_ & kQVFileOpen) && errorCode_ == 0; }

  int handle_ = 0;
};
