// Folder storage/stream: the object stream — the byte codec (plain or
// compressed), bit-field buffers, readers, writers, factories, signatures,
// bitmaps and the stream part of documents. It calls the objects below
// storage and the file-system interface.
//
// The object stream's reader: 8-, 16- and 32-bit values and decimal numbers
// (big-endian unless a byte-order flag is set), raw bytes, object graphs
// (references, type codes and factories, back-references to objects already
// read), compressed stretches and bitmaps. It reads one item of its file
// system from the start, opening it at the first read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "storage/stream/bit_field_buffers.h"
#include "storage/stream/bitmap_record.h"
#include "storage/stream/object_factory.h"
#include "storage/objects/qv_array.h"
#include "storage/objects/qv_sequenceable_object.h"
#include "storage/files/qv_file.h"

constexpr int32_t kStreamErrorUnknownType = 1509;  // a message id: "Unknown Data Type"
constexpr int32_t kStreamErrorNewerVersion = 1511;  // a message id
constexpr uint32_t kStreamMaxReference = 32000;
// The deepest nesting of object reads a stream may ask for.
constexpr int kStreamMaxNesting = 1500;

// 1 when the value is below 2^31 (non-negative as a signed 32-bit number).
int IsNonNegative32(uint32_t value);

class QVReadFile : public QVFile, public QVFlagReader {
 public:
  QVReadFile();
  ~QVReadFile() override;

  // count bytes into the buffer: count, or 0 (and error 95) when they could
  // not be read. The first read opens the item.
  uint32_t ReadBytes(void* buffer, uint32_t count);
  uint8_t ReadByte() override;
  uint16_t ReadU16();
  uint32_t ReadU32();
  void ReadOBCD(OBCD* out);

  // The next object: a new one made by a factory (owned by the caller), an
  // earlier one again (a back-reference), or null.
  virtual QVSequenceableObject* ReadObject();
  // The same for a caller that expects a class: an object of another class
  // is a format error (1509). A new one of the wrong class is deleted as
  // soon as it is made, before it reads anything: what it would read (and
  // own) could be held by the readers around it.
  template <typename T>
  T* ReadObjectOf() {
    QVSequenceableObject* object = ReadObjectAccepting(&IsA<T>);
    if (object == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(object)) return typed;
    RefuseObject(object);
    return nullptr;
  }
  // Whether the last ReadObject returned an object read before.
  bool LastObjectWasBackReference() const { return lastWasBackReference_; }
  // Takes ownership of the object that the last ReadObject returned for an
  // owner (a document's child list). False when the object cannot be owned
  // there: it has an owner already (another list, or the caller of a
  // top-level read) or its own read is still running (it would own itself).
  bool ClaimLastObject();
  // Whether the object the last ReadObject returned is still being read: a
  // reference from inside its own read, to itself or to an object it is
  // read within.
  bool LastObjectStillReading() const {
    return lastWasBackReference_ && lastReference_ > 0 && static_cast<size_t>(lastReference_) < ownership_.size() &&
           ownership_[static_cast<size_t>(lastReference_)] == 1;
  }

  // Reads a mode byte and switches the codec; returns the previous mode.
  int ReadCompressionMode();
  // Switches the codec without reading; returns the previous mode.
  int SetCompressionMode(int mode);

  // A bitmap record with its plane, or null. With maxSide, a record whose
  // width or height is 0 or above maxSide comes back without its plane
  // (nothing more is read or allocated), for the caller to refuse.
  std::unique_ptr<QVBitmapRecord> ReadBitmap(uint16_t maxSide = 0);

  // Takes ownership of the factory.
  void AddFactory(QVObjectFactory* factory) { factory_.AddFactory(factory); }
  CompoundObjectFactory& Factory() { return factory_; }
  QVBitFieldReadBuffer& Bits() { return bits_; }

  uint16_t SetVersion(uint16_t version) override;
  uint16_t Version() const { return version_; }
  uint16_t DocumentVersion() const { return documentVersion_; }
  void SetDocumentVersion(uint16_t version) { documentVersion_ = version; }
  uint32_t BytesRead() const { return bytesRead_; }

  // 1 when a length read from the stream is non-negative and the item can
  // still hold that many decoded bytes; callers check before allocating.
  int LengthFits(uint32_t length);
  // Sets error 1509 as a message id.
  void SetFormatError();

 protected:
  void ResetByteOrder() override;

 private:
  using AcceptsFn = bool (*)(const QVSequenceableObject*);
  template <typename T>
  static bool IsA(const QVSequenceableObject* object) {
    return dynamic_cast<const T*>(object) != nullptr;
  }
  // ReadObject; a new object that accepts (when given) refuses is deleted
  // unread (a format error) and null answered.
  QVSequenceableObject* ReadObjectAccepting(AcceptsFn accepts);
  void RefuseObject(QVSequenceableObject* object);

  QVArrayOf<QVSequenceableObject*> objects_;
  CompoundObjectFactory factory_;
  uint32_t bytesRead_ = 0;
  QVBitFieldReadBuffer bits_;
  uint16_t version_ = 0;
  uint16_t documentVersion_ = 0;
  bool lastWasBackReference_ = false;
  int32_t lastReference_ = 0;
  bool lastWasNew_ = false;
  // Ownership state by reference: 0 free, 1 being read, 2 owned.
  std::vector<uint8_t> ownership_;
  int depth_ = 0;
};

// A reader of a main-memory item (item type 0 stands for 9).
class QVReadMCSFile : public QVReadFile {
 public:
  QVReadMCSFile(const char* item, const char* folder, uint8_t itemType);
};

// A reader of a storage-memory file.
class QVReadFlashFile : public QVReadFile {
 public:
  QVReadFlashFile(const char* item, const char* folder, int buffered = 1);
};
