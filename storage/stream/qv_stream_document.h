// The document base of the object stream: QVStreamDocument (type code,
// version, child objects).
//
// The stream part of documents, kept with the stream. The framework's
// document (counted references, linked objects, change notifications)
// derives from it, and the layers above register the factories of their
// classes with the reader (QVReadFile::AddFactory). The keeper of a
// length-prefixed block of a type no factory knows is the framework's too
// (SetUnknownBlockKeeper, object_factory.h).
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
