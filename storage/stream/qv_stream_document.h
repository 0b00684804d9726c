// The document bases of the object stream: QVStreamDocument (type code, version,
// child objects), QVSizedDocument (stored as a length-prefixed block) and
// QVLengthDocument (keeps a block of a type the program does not know, so
// that it is written back unchanged).
//
// The stream part of documents, kept with the stream: the reader makes a
// QVLengthDocument for an unknown block. The framework's document (counted
// references, linked objects, change notifications) derives from these, and
// the layers above register the factories of their classes with the reader
// (QVReadFile::AddFactory).
#pragma once

#include <cstdint>
#include <vector>

#include "storage/files/compressable_file_system.h"
#include "storage/stream/object_factory.h"
#include "storage/objects/qv_sequenceable_object.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

class QVStreamDocument : public QVSequenceableObject {
 public:
  QVStreamDocument() = default;
  QVStreamDocument(const QVStreamDocument&) = delete;
  QVStreamDocument& operator=(const QVStreamDocument&) = delete;
  // Deletes the child objects.
  ~QVStreamDocument() override {
    for (QVSequenceableObject* child : children_) delete child;
  }

  // Type code (bit 15 cleared), version, child count and the children.
  int Write(QVWriteFile& file) override {
    WriteHead(file);
    file.WriteU32(static_cast<uint32_t>(children_.size()));
    for (QVSequenceableObject* child : children_) file.WriteObject(child);
    return file.IsOk();
  }
  // From the version on (the factory took the type code). A version above
  // the class's own is error 1511. The document owns its children: a child
  // that has an owner already, or whose own read is still running, is a
  // format error (1509).
  int Read(QVReadFile& file) override {
    if (!ReadHead(file)) return 0;
    uint32_t count = file.ReadU32();
    for (uint32_t i = 0; i < count && IsNonNegative32(count) && file.IsOk(); ++i) {
      QVSequenceableObject* child = file.ReadObject();
      if (child == nullptr) continue;
      if (!file.ClaimLastObject()) {
        file.SetFormatError();
        break;
      }
      children_.push_back(child);
    }
    return file.IsOk();
  }
  virtual uint32_t TypeId() const = 0;
  virtual uint16_t Version() const = 0;

  uint16_t StoredVersion() const { return storedVersion_; }
  // Takes ownership.
  void AddChild(QVSequenceableObject* child) { children_.push_back(child); }
  const std::vector<QVSequenceableObject*>& Children() const { return children_; }

 protected:
  // The head every stored document starts with: the type code (bit 15
  // cleared) and the version.
  void WriteHead(QVWriteFile& file) {
    file.WriteU32(TypeId() & 0x7FFF);
    file.WriteU16(Version());
  }
  // Reads the version into the stored version and the stream's current
  // version (nested objects read it there). False when the rest is not to be
  // read: the stream failed, or the version is newer than the class's own
  // (error 1511 recorded).
  bool ReadHead(QVReadFile& file) {
    storedVersion_ = file.ReadU16();
    file.SetDocumentVersion(storedVersion_);
    if (!file.IsOk()) return false;
    if (storedVersion_ > Version()) {
      file.SetMessageError(kStreamErrorNewerVersion);
      return false;
    }
    return true;
  }

 private:
  std::vector<QVSequenceableObject*> children_;
  uint16_t storedVersion_ = 0;
};

// Writes 200, the length of its last written body (always plain), then the
// document and its body; the counting pass measures the length that the
// storing pass writes.
class QVSizedDocument : public QVStreamDocument {
 public:
  int Write(QVWriteFile& file) override {
    file.WriteU32(kLengthBlockTypeCode);
    int previous = file.SetCompressionMode(0);
    file.WriteU32(size_);
    file.SetCompressionMode(previous);
    uint32_t start = file.BytesWritten();
    QVStreamDocument::Write(file);
    WriteBody(file);
    size_ = file.BytesWritten() - start - 4;
    return file.IsOk();
  }
  virtual void WriteBody(QVWriteFile& file) = 0;
  uint32_t StoredSize() const { return size_; }

 private:
  uint32_t size_ = 0;
};

class QVLengthDocument : public QVStreamDocument {
 public:
  QVLengthDocument(uint32_t typeCode, uint32_t length) : length_(length), typeCode_(typeCode) {}

  uint32_t TypeId() const override { return kLengthBlockTypeCode; }
  uint16_t Version() const override { return 1; }
  // The block's bytes after its type code; a length that the stream cannot
  // hold is refused before anything is allocated (error 95).
  int Read(QVReadFile& file) override {
    data_.clear();
    if (length_ == 0) return file.IsOk();
    if (!file.LengthFits(length_)) {
      file.SetMemoryFullError();
      return 0;
    }
    data_.resize(length_);
    return file.ReadBytes(data_.data(), length_) == length_ ? 1 : 0;
  }
  int Write(QVWriteFile& file) override {
    file.WriteU32(kLengthBlockTypeCode);
    int previous = file.SetCompressionMode(0);
    file.WriteU32(length_);
    file.SetCompressionMode(previous);
    uint32_t start = file.BytesWritten();
    file.WriteU32(typeCode_);
    if (!data_.empty()) file.WriteBytes(data_.data(), static_cast<uint32_t>(data_.size()));
    length_ = file.BytesWritten() - start - 4;
    return file.IsOk();
  }

  uint32_t BlockTypeCode() const { return typeCode_; }
  uint32_t Length() const { return length_; }
  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  uint32_t length_;
  uint32_t typeCode_;
};
