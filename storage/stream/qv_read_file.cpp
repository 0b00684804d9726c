/*
 * Decodes one stored item into numbers, bitmaps and linked objects. Values are read through
 * ReadBytes, which opens the item on first use, zeroes the buffer and reads nothing once an error
 * stands, so callers may read several values and test IsOk afterwards. ReadObject takes a
 * reference number and either returns the object already in the table or has the factories make
 * one, whose own Read then calls back into this reader. A second table, by the same number,
 * records whether an object can still be claimed by an owner.
 */
#include "storage/stream/qv_read_file.h"

#include <cstring>

#include "storage/files/compressable_file_system.h"
#include "storage/hooks/heap_check.h"
#include "storage/stream/stream_byte_order.h"

int IsNonNegative32(uint32_t value) { return value < 0x80000000u ? 1 : 0; }

QVReadFile::QVReadFile() : bits_(this) {}

QVReadFile::~QVReadFile() = default;

void QVReadFile::ResetByteOrder() { ClearByteOrderFlags(); }

uint16_t QVReadFile::SetVersion(uint16_t version) {
  uint16_t previous = version_;
  version_ = version;
  return previous;
}

void QVReadFile::SetFormatError() { SetMessageError(kStreamErrorUnknownType); }

uint32_t QVReadFile::ReadBytes(void* buffer, uint32_t count) {
  QVFileSystem* fs = GetFileSystem();
  StreamCodec* codec = GetCodec();
  if (fs != nullptr && !(fs->Flags() & kQVFileOpen)) {
    ClearByteOrderFlags();
    OpenItem(0, 0);
    if (codec != nullptr && codec->ReadBufferedB() && codec->HasBufferB()) {
      fs->ClearFlags(kQVFileMessageError);
      fs->SetError(0);
    }
    bytesRead_ = 0;
    if (codec != nullptr && codec->ReadBufferedA() && !codec->HasBufferA() && fs->ErrorCode() == 0)
      codec->FillReadBufferA(GetSize());
  }
  bytesRead_ += count;
  if (count != 0) std::memset(buffer, 0, count);
  if (codec == nullptr || count == 0) return 0;
  // Errors are sticky: nothing is read over one, and the first one stays.
  if (!IsOk()) return 0;
  if (codec->ReadData(static_cast<uint8_t*>(buffer), count) == 0) {
    // A failed decode may have filled part of the buffer; clearing it keeps a partial value from
    // being used.
    std::memset(buffer, 0, count);
    // Data exhausted is 95; a damaged token keeps the codec's own code.
    if (IsOk() || GetError() == kQVErrorReadPastEnd) {
      if (QVFileSystem* fs = GetFileSystem()) fs->ClearFlags(kQVFileMessageError);
      SetMemoryFullError();
    }
    return 0;
  }
  return count;
}

uint8_t QVReadFile::ReadByte() {
  uint8_t byte = 0;
  return ReadBytes(&byte, 1) != 0 ? byte : 0;
}

uint16_t QVReadFile::ReadU16() {
  uint8_t b[2] = {};
  ReadBytes(b, 2);
  uint16_t value;
  // On a low-byte-first machine the stream bytes 12 34 (hex) load as 0x3412, and the swap gives
  // 0x1234.
  std::memcpy(&value, b, 2);
  return IsNativeOrder() ? value : StreamSwap16(value);
}

uint32_t QVReadFile::ReadU32() {
  uint8_t b[4] = {};
  ReadBytes(b, 4);
  uint32_t value;
  std::memcpy(&value, b, 4);
  return IsNativeOrder() ? value : StreamSwap32(value);
}

void QVReadFile::ReadOBCD(OBCD* out) {
  ReadBytes(out->b, 12);
  // Bytes 10 and 11 are the only ones that depend on the byte order.
  if (!IsNativeOrder()) std::swap(out->b[10], out->b[11]);
}

QVSequenceableObject* QVReadFile::ReadObject() { return ReadObjectAccepting(nullptr); }

QVSequenceableObject* QVReadFile::ReadObjectAccepting(AcceptsFn accepts) {
  lastWasBackReference_ = false;
  lastWasNew_ = false;
  lastReference_ = 0;
  uint32_t n = ReadU32();
  if (static_cast<int32_t>(n) < 0 || n > kStreamMaxReference) {
    SetFormatError();
    return nullptr;
  }
  if (n == 0 || !IsOk()) return nullptr;
  // A number with a filled slot is a back-reference; one with an empty slot announces a new
  // object, whose type code follows.
  if (static_cast<int32_t>(n) < objects_.Size() && objects_.GetAt(static_cast<int32_t>(n)) != nullptr) {
    lastWasBackReference_ = true;
    lastReference_ = static_cast<int32_t>(n);
    return objects_.GetAt(static_cast<int32_t>(n));
  }
  // Each new reference nests one more read: a stream that nests past the
  // bound is damaged (or hostile) and is refused before the stack runs out.
  if (depth_ >= kStreamMaxNesting) {
    SetFormatError();
    return nullptr;
  }
  int nativeBefore = IsNativeOrder();
  QVSequenceableObject* object = factory_.CreateFromStream(*this);
  if (IsNativeOrder() != nativeBefore) n = StreamSwap32(n);
  if (object != nullptr && accepts != nullptr && !accepts(object)) {
    delete object;
    SetFormatError();
    return nullptr;
  }
  // The object enters the table before its Read runs, so that references inside its own data, to
  // itself or to an enclosing object, find it.
  if (n <= kStreamMaxReference && !objects_.SetAt(static_cast<int32_t>(n), object) && object != nullptr) {
    delete object;
    SetMemoryFullError();
    return nullptr;
  }
  if (object != nullptr) {
    const int32_t reference = n <= kStreamMaxReference ? static_cast<int32_t>(n) : 0;
    if (reference != 0) {
      if (ownership_.size() <= static_cast<size_t>(reference)) ownership_.resize(reference + 1, 0);
      // State 1 makes ClaimLastObject refuse the object while its own Read runs, so a document
      // cannot end up in its own child list.
      ownership_[reference] = 1;
    }
    ++depth_;
    object->Read(*this);
    // Lowered before the state is set: depth 0 now means that no other object's read encloses this
    // one. The slot is indexed afresh because nested reads may have resized the table.
    --depth_;
    // A top-level object belongs to the caller of the read.
    if (reference != 0) ownership_[reference] = depth_ == 0 ? 2 : 0;
    // Nested reads have overwritten these fields, so they are set again for the claim or refusal
    // that follows.
    lastReference_ = reference;
    lastWasBackReference_ = false;
    lastWasNew_ = true;
    // The object is returned even if its Read failed, so that the caller can still own and delete
    // it.
    return object;
  }
  if (IsOk()) SetFormatError();
  return nullptr;
}

bool QVReadFile::ClaimLastObject() {
  if (lastReference_ <= 0) return !lastWasBackReference_;
  if (ownership_.size() <= static_cast<size_t>(lastReference_)) ownership_.resize(lastReference_ + 1, 0);
  // Only state 0 can be claimed; a second list holding the same object would delete it twice.
  if (ownership_[lastReference_] != 0) return false;
  ownership_[lastReference_] = 2;
  return true;
}

void QVReadFile::RefuseObject(QVSequenceableObject* object) {
  // A new object of the wrong class is nobody's: it goes, and so does its
  // table entry, so that no later reference reaches it.
  if (lastWasNew_ && !lastWasBackReference_) {
    if (lastReference_ > 0 && objects_.GetAt(lastReference_) == object) objects_.SetAt(lastReference_, nullptr);
    delete object;
  }
  lastWasNew_ = false;
  SetFormatError();
}

int QVReadFile::ReadCompressionMode() {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || !IsOk()) return 0;
  int previous = codec->Mode();
  // The mode byte itself is still read in the old mode; the switch applies from the byte after it.
  uint8_t mode = ReadByte();
  if (!IsOk()) return previous;
  if (mode == kCodecModePlain || mode == kCodecModeLz77) {
    codec->SetMode(mode);
  } else if (mode == 1) {
    SetMessageError(kCodecErrorBadMode);
  }
  return previous;
}

int QVReadFile::SetCompressionMode(int mode) {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || !IsOk()) return 0;
  return codec->SetMode(mode);
}

int QVReadFile::LengthFits(uint32_t length) {
  if (!IsNonNegative32(length)) return 0;
  StreamCodec* codec = GetCodec();
  if (codec == nullptr) return 0;
  // Every stored byte decodes to at most 32 bytes (a two-byte token repeats
  // up to 63), plus what the window holds already.
  uint64_t stored = GetSize();
  // The bound is formed in 64 bits so that the product cannot wrap: 100 stored bytes with 20
  // pending allow 3220.
  uint64_t bound = codec->Mode() == kCodecModePlain ? stored : stored * 32 + codec->PendingCount();
  return length <= bound ? 1 : 0;
}

std::unique_ptr<QVBitmapRecord> QVReadFile::ReadBitmap(uint16_t maxSide) {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || !IsOk()) return nullptr;
  uint8_t header[kBitmapHeaderSize] = {};
  ReadBytes(header, kBitmapHeaderSize);
  auto record = std::make_unique<QVBitmapRecord>();
  DecodeBitmapHeader(header, record.get());
  if (maxSide != 0 && IsOk() &&
      (record->width == 0 || record->height == 0 || record->width > maxSide || record->height > maxSide))
    return record;
  // Width 9 and height 4 give rows of 2 bytes and a plane of 8.
  const uint32_t size = record->PlaneSize();
  int noted = codec->Mode();
  if (record->flags & kBitmapFlagCompressed) {
    noted = ReadCompressionMode();
  } else if (record->flags & kBitmapFlagRefused) {
    SetMessageError(kCodecErrorBadMode);
  } else {
    if (codec->Mode() == 1) SetMessageError(kCodecErrorBadMode);
    // Without the compressed flag no mode byte follows the header, and the plane is read plain
    // whatever mode surrounds it.
    noted = codec->SetMode(kCodecModePlain);
  }
  if (IsOk() && CheckHeapAvailable(uint64_t{size} * 2) && LengthFits(size)) {
    record->pixels.assign(size, 0);
    if (size == 0 || ReadBytes(record->pixels.data(), size) == size) {
      SetCompressionMode(noted);
      return record;
    }
  } else if (IsOk()) {
    SetMemoryFullError();
  }
  // SetCompressionMode does nothing once an error stands, so the failing path restores the codec
  // directly.
  if (GetCodec() != nullptr) GetCodec()->SetMode(noted);
  return nullptr;
}

QVReadMCSFile::QVReadMCSFile(const char* item, const char* folder, uint8_t itemType) {
  SetFileSystem(std::make_unique<QVZMCSFileSystem>(itemType, 1));
  SetNames(item, folder);
}

QVReadFlashFile::QVReadFlashFile(const char* item, const char* folder, int buffered) {
  SetFileSystem(std::make_unique<QVZFlashFileSystem>(1, buffered));
  SetNames(item, folder);
}
