// The object stream's writer. A document is written in two passes over the
// same object graph: a counting pass while the writer is closed (nothing
// reaches the item; the writer and its codec count), Open (creates the item
// with the counted size), and the storing pass.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "numbers/engine/bcd_records.h"
#include "storage/stream/bit_field_buffers.h"
#include "storage/stream/bitmap_record.h"
#include "storage/objects/qv_array.h"
#include "storage/objects/qv_sequenceable_object.h"
#include "storage/files/qv_file.h"

class QVWriteFile : public QVFile, public QVFlagWriter {
 public:
  QVWriteFile();
  ~QVWriteFile() override;

  uint32_t GetSize() override;
  // Ends the counting pass and opens the item with the codec's count.
  virtual void Open();
  // Opens the item with the writer's own count (no compression involved).
  virtual void OpenCounted();
  bool IsWriterOpen() const { return open_; }

  void WriteBytes(const void* buffer, uint32_t count);
  void WriteByte(uint8_t byte) override;
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteOBCD(const OBCD& value);
  // Null, a back-reference to an object written before, or a new reference
  // followed by the object's own Write.
  void WriteObject(QVSequenceableObject* object);
  // Switches the codec without writing; returns the previous mode.
  int SetCompressionMode(int mode);
  // Writes a mode byte, then switches; returns the previous mode.
  int WriteCompressionMode(int mode);
  // The record's header and plane, the plane compressed when mode is not 0.
  void WriteBitmap(const QVBitmapRecord* record, int mode);

  QVBitFieldWriteBuffer& Bits() { return bits_; }
  uint16_t SetVersion(uint16_t version) override;
  uint16_t Version() const { return version_; }
  uint32_t CountedBytes() const { return countedBytes_; }
  uint32_t StoredBytes() const { return storedBytes_; }
  uint32_t LastReference() const { return lastReference_; }
  // Bytes of the current pass so far (stored when open, else counted).
  uint32_t BytesWritten() const { return open_ ? storedBytes_ : countedBytes_; }

 protected:
  void ResetByteOrder() override;

 private:
  // The reference of every object written so far (found in constant time:
  // a figure of thousands of objects writes in time linear in them).
  std::unordered_map<const QVSequenceableObject*, uint32_t> references_;
  uint32_t lastReference_ = 0;
  uint32_t countedBytes_ = 0;
  uint32_t storedBytes_ = 0;
  bool open_ = false;
  QVBitFieldWriteBuffer bits_;
  uint16_t version_ = 0;
};

class QVWriteMCSFile : public QVWriteFile {
 public:
  QVWriteMCSFile(const char* item, const char* folder, uint8_t itemType);
};

class QVWriteFlashFile : public QVWriteFile {
 public:
  QVWriteFlashFile(const char* item, const char* folder, int buffered = 1);
};
