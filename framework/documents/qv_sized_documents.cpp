#include "framework/documents/qv_sized_documents.h"

#include <new>

#include "framework/qv_main_frame.h"

namespace {

// Writes the block's head: 200 and the size word, always plain. Answers the
// byte count after the size word, from which the size is measured.
uint32_t WriteBlockHead(QVWriteFile& file, uint32_t size) {
  file.WriteU32(kLengthBlockTypeCode);
  const int previous = file.SetCompressionMode(0);
  file.WriteU32(size);
  file.SetCompressionMode(previous);
  return file.BytesWritten();
}

}  // namespace

int QVSizedDocument::Write(QVWriteFile& file) {
  const uint32_t start = WriteBlockHead(file, size_);
  QVDocument::Write(file);
  WriteBody(file);
  size_ = file.BytesWritten() - start - 4;
  return file.IsOk();
}

QVLengthDocument::QVLengthDocument(uint32_t typeCode, uint32_t length)
    : QVDocument(GetMainFrame()), length_(length), typeCode_(typeCode) {}

QVLengthDocument::~QVLengthDocument() { delete[] data_; }

int QVLengthDocument::Read(QVReadFile& file) {
  delete[] data_;
  data_ = nullptr;
  if (length_ == 0) return file.IsOk();
  if (IsNonNegative32(length_) && file.LengthFits(length_)) data_ = new (std::nothrow) uint8_t[length_];
  if (data_ == nullptr) {
    file.SetMemoryFullError();
    return 0;
  }
  return file.ReadBytes(data_, length_) == length_ ? 1 : 0;
}

int QVLengthDocument::Write(QVWriteFile& file) {
  const uint32_t start = WriteBlockHead(file, length_);
  file.WriteU32(typeCode_);
  if (data_ != nullptr) file.WriteBytes(data_, length_);
  length_ = file.BytesWritten() - start - 4;
  return file.IsOk();
}

QVSequenceableObject* QVLengthDocument::Keep(uint32_t typeCode, uint32_t length) {
  return new QVLengthDocument(typeCode, length);
}

void InstallLengthDocumentKeeper() { SetUnknownBlockKeeper(QVLengthDocument::Keep); }
