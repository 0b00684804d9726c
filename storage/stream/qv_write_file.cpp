/*
 * Encodes values, linked objects and bitmaps into one item, in two passes over the same calls.
 * While the item is closed, WriteBytes only counts and the codec works out its output size; Open
 * then opens the item with that size, and the caller writes everything again to store it. Both
 * passes must produce the same bytes, so object numbering starts anew at Open. The reader's
 * ReadObject and ReadBitmap expect the layout written here.
 */
#include "storage/stream/qv_write_file.h"

#include <cstring>
#include <vector>

#include "storage/files/compressable_file_system.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/stream_byte_order.h"

QVWriteFile::QVWriteFile() : bits_(this) {}

QVWriteFile::~QVWriteFile() = default;

void QVWriteFile::ResetByteOrder() { ClearByteOrderFlags(); }

uint16_t QVWriteFile::SetVersion(uint16_t version) {
  uint16_t previous = version_;
  version_ = version;
  return previous;
}

uint32_t QVWriteFile::GetSize() {
  QVFileSystem* fs = GetFileSystem();
  // While the item is being stored, this is the total of the counting pass, not what has been
  // written so far.
  if (open_ && fs != nullptr && (fs->Flags() & kQVFileOpen)) return countedBytes_;
  return fs != nullptr ? fs->Size() : 0;
}

void QVWriteFile::Open() {
  StreamCodec* codec = GetCodec();
  if (open_ || codec == nullptr) return;
  // A codec left compressing finishes its count first.
  if (IsOk() && codec->Mode() == kCodecModeLz77) codec->SetModeForWriting(kCodecModePlain, 0);
  ClearByteOrderFlags();
  OpenItem(1, codec->CountedOutput());
  open_ = IsOk() != 0;
  storedBytes_ = 0;
  lastReference_ = 0;
  // Objects are numbered from 1 again, as in the counting pass; a kept table would turn those
  // already counted into back-references.
  references_.clear();
}

void QVWriteFile::OpenCounted() {
  // This size is the count of bytes before coding, where Open takes the codec's count of its
  // output.
  if (countedBytes_ > 0) {
    ClearByteOrderFlags();
    OpenItem(1, countedBytes_);
    open_ = true;
  } else {
    countedBytes_ = 0;
  }
}

void QVWriteFile::WriteBytes(const void* buffer, uint32_t count) {
  if (open_) {
    storedBytes_ += count;
  } else {
    countedBytes_ += count;
  }
  if (StreamCodec* codec = GetCodec()) codec->Write(static_cast<const uint8_t*>(buffer), count, open_ ? 1 : 0);
}

void QVWriteFile::WriteByte(uint8_t byte) { WriteBytes(&byte, 1); }

void QVWriteFile::WriteU16(uint16_t value) {
  if (!GetNativeOrder()) value = StreamSwap16(value);
  WriteBytes(&value, 2);
}

void QVWriteFile::WriteU32(uint32_t value) {
  if (!GetNativeOrder()) value = StreamSwap32(value);
  WriteBytes(&value, 4);
}

void QVWriteFile::WriteOBCD(const OBCD& value) {
  OBCD stored = value;
  if (!GetNativeOrder()) std::swap(stored.b[10], stored.b[11]);
  WriteBytes(stored.b, 12);
}

void QVWriteFile::WriteObject(QVSequenceableObject* object) {
  if (object == nullptr) {
    WriteU32(0);
    return;
  }
  if (const auto found = references_.find(object); found != references_.end()) {
    WriteU32(found->second);
    return;
  }
  // A reader keeps references up to 32000 only: a graph with more objects
  // would be stored unreadable.
  if (lastReference_ >= kStreamMaxReference) {
    SetMessageError(kStreamErrorUnknownType);
    return;
  }
  ++lastReference_;
  // Registered before its own Write, so that a cycle ends in a number instead of endless
  // recursion: A holding B, which refers to A, gives 1, then 2 inside A, then 1 inside B.
  references_.emplace(object, lastReference_);
  WriteU32(lastReference_);
  object->Write(*this);
}

int QVWriteFile::SetCompressionMode(int mode) {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || !IsOk()) return 0;
  return codec->SetModeForWriting(mode, open_ ? 1 : 0);
}

int QVWriteFile::WriteCompressionMode(int mode) {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || !IsOk()) return 0;
  return codec->WriteModeByte(mode, open_ ? 1 : 0);
}

void QVWriteFile::WriteBitmap(const QVBitmapRecord* record, int mode) {
  StreamCodec* codec = GetCodec();
  if (codec == nullptr || record == nullptr) {
    SetError(kCodecErrorZeroControl);
    return;
  }
  if (!IsOk()) return;
  // The flag is changed in a copy, so the caller's record stays as it was for the other pass.
  QVBitmapRecord header = *record;
  header.pixels.clear();
  if (mode != 0) header.flags |= kBitmapFlagCompressed;
  uint8_t bytes[kBitmapHeaderSize];
  EncodeBitmapHeader(header, bytes);
  WriteBytes(bytes, kBitmapHeaderSize);
  int noted = codec->Mode();
  // The mode byte stands between header and plane and goes with the flag, which tells ReadBitmap
  // to expect it.
  if (mode != 0) WriteCompressionMode(mode);
  const uint32_t size = record->PlaneSize();
  if (record->pixels.size() >= size) {
    if (size != 0) WriteBytes(record->pixels.data(), size);
  } else {
    // A record without a full plane stores white rows for what it lacks.
    std::vector<uint8_t> plane(size, 0);
    // A plane of 8 bytes with only 5 given is stored as those 5 and 3 zeros, so its length still
    // matches the header.
    if (!record->pixels.empty()) std::memcpy(plane.data(), record->pixels.data(), record->pixels.size());
    WriteBytes(plane.data(), size);
  }
  // Values after the bitmap continue in the mode that was set before it.
  SetCompressionMode(noted);
}

QVWriteMCSFile::QVWriteMCSFile(const char* item, const char* folder, uint8_t itemType) {
  SetFileSystem(std::make_unique<QVZMCSFileSystem>(itemType, 0));
  SetNames(item, folder);
}

QVWriteFlashFile::QVWriteFlashFile(const char* item, const char* folder, int buffered) {
  SetFileSystem(std::make_unique<QVZFlashFileSystem>(0, buffered));
  SetNames(item, folder);
}
