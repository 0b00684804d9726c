// The two documents that give the object stream its length-prefixed blocks:
// QVSizedDocument, the base of documents stored as such a block (a reader
// that does not know the type can skip or keep it whole), and
// QVLengthDocument, which keeps a block of a type the reading program does
// not know so that it is written back unchanged. The reader makes a
// QVLengthDocument for such a block once InstallLengthDocumentKeeper (part of
// the framework's services) has run.
#pragma once

#include <cstdint>

#include "framework/documents/qv_document.h"

// Stored form: u32 200; u32 size (always plain); the document's own stored
// form; the body. The size is the byte count after the size word minus 4 (the
// bytes after the document's type code); writing measures it, so the
// counting pass gives the storing pass its value.
class QVSizedDocument : public QVDocument {
 public:
  explicit QVSizedDocument(QVMainFrame* frame = nullptr) : QVDocument(frame) {}

  int Write(QVWriteFile& file) override;
  virtual void WriteBody(QVWriteFile& file) = 0;
  uint32_t StoredSize() const { return size_; }

 private:
  uint32_t size_ = 0;
};

// Stored form: u32 200; u32 length (always plain); u32 type code; the bytes.
class QVLengthDocument : public QVDocument {
 public:
  // Owned by the application frame, like the documents it stands for; no
  // data until read.
  QVLengthDocument(uint32_t typeCode, uint32_t length);
  ~QVLengthDocument() override;

  uint32_t TypeId() const override { return 200; }
  uint16_t Version() const override { return 1; }
  // Frees any data, then reads the block's length bytes. A length of 2^31 or
  // more, or more than the stream can still give, is error 95 before anything
  // is allocated; so is a block whose memory cannot be had.
  int Read(QVReadFile& file) override;
  int Write(QVWriteFile& file) override;

  uint32_t BlockTypeCode() const { return typeCode_; }
  uint32_t Length() const { return length_; }
  const uint8_t* Data() const { return data_; }

  // The reader's keeper of unknown blocks (SetUnknownBlockKeeper).
  static QVSequenceableObject* Keep(uint32_t typeCode, uint32_t length);

 private:
  uint8_t* data_ = nullptr;
  uint32_t length_;
  uint32_t typeCode_;
};

// Installs QVLengthDocument::Keep as the object stream's keeper of unknown
// blocks.
void InstallLengthDocumentKeeper();
