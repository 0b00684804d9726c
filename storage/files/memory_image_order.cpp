#include "storage/files/memory_image_order.h"

#include <cstring>
#include <initializer_list>

#include "storage/hooks/expr_image_swap.h"
#include "storage/hooks/break_suppress.h"
#include "storage/memory/main_memory.h"

namespace {

// A bounded view of an item's data.
struct Bytes {
  uint8_t* data;
  uint32_t size;
  bool Has(uint64_t offset, uint64_t count) const { return offset + count <= size; }
};

// Swaps a field in place and returns its native value, or returns false when
// the field does not lie inside the data.
bool Convert16(Bytes b, uint64_t offset, int direction, uint32_t* native = nullptr) {
  if (!b.Has(offset, 2)) return false;
  uint8_t* p = b.data + offset;
  uint16_t before = McsLoad16(p);
  uint16_t after = SwapBytes16(before);
  McsStore16(p, after);
  if (native != nullptr) *native = direction == kToBigEndian ? before : after;
  return true;
}

bool Convert32(Bytes b, uint64_t offset, int direction, uint32_t* native = nullptr) {
  if (!b.Has(offset, 4)) return false;
  uint8_t* p = b.data + offset;
  uint32_t before = McsLoad32(p);
  uint32_t after = SwapBytes32(before);
  McsStore32(p, after);
  if (native != nullptr) *native = direction == kToBigEndian ? before : after;
  return true;
}

// An OBCD's exponent word at offset 10.
void ConvertReal(Bytes b, uint64_t at, int direction) {
  if (b.Has(at, 12)) Convert16(b, at + 10, direction);
}

void ConvertComplex(Bytes b, uint64_t at, int direction) {
  if (!b.Has(at, 24)) return;
  Convert16(b, at + 10, direction);
  Convert16(b, at + 22, direction);
}

void ConvertExpression(Bytes b, uint64_t at, int direction) {
  if (at < b.size) ExprImageSwap(b.data + at, static_cast<uint32_t>(b.size - at), direction);
}

// Elements of a list or matrix: descriptors from offset 4, element data
// behind them, addressed from the end of the descriptor array.
void ConvertElements(Bytes b, uint32_t count, int direction) {
  uint64_t base = 4 + 4ull * count;
  if (!b.Has(0, base)) return;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t descriptor = 0;
    Convert32(b, 4 + 4ull * i, direction, &descriptor);
    uint64_t at = base + (descriptor & 0xFFFFFF);
    switch (descriptor >> 24) {
      case 1: ConvertReal(b, at, direction); break;
      case 2: ConvertComplex(b, at, direction); break;
      case 16: ConvertExpression(b, at, direction); break;
      default: break;
    }
  }
}

// Three 32-bit words; the third is a kind that says which 16-bit words follow.
void ConvertProgramHeader(Bytes b, int direction) {
  if (!b.Has(0, 12)) return;
  uint32_t kind = 0;
  Convert32(b, 0, direction);
  Convert32(b, 4, direction);
  Convert32(b, 8, direction, &kind);
  if (kind == 3 || kind == 4) Convert16(b, 12, direction);
  if (kind == 4) Convert16(b, 16, direction);
}

void ConvertComposite(Bytes b, int direction) {
  for (uint32_t i = 0; i < 16; ++i) ConvertReal(b, 80 + 12 * i, direction);
  for (uint32_t i = 0; i < 4; ++i) Convert32(b, 272 + 4 * i, direction);
  uint64_t at = 1188;
  for (uint32_t i = 0; i < 100; ++i) {
    uint32_t lengths[2] = {0, 0};
    if (!Convert32(b, 288 + 9 * i + 1, direction, &lengths[0])) break;
    if (!Convert32(b, 288 + 9 * i + 5, direction, &lengths[1])) break;
    for (uint32_t length : lengths) {
      if (length == 0) continue;
      if (b.Has(at, length)) ConvertProgramHeader(Bytes{b.data + at, length}, direction);
      at += length;
    }
  }
}

bool NameIs(const uint8_t name[8], const char* text) {
  uint8_t field[8] = {};
  std::memcpy(field, text, std::strlen(text));
  return std::memcmp(name, field, 8) == 0;
}

}  // namespace

uint32_t SwapBytes32(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

uint16_t SwapBytes16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

int ConvertItemByType(uint8_t* data, uint32_t size, uint8_t type, int direction) {
  Bytes b{data, size};
  uint32_t count = 0, rows = 0, columns = 0;
  switch (type) {
    case 1: ConvertReal(b, 0, direction); return 1;
    case 2: ConvertComplex(b, 0, direction); return 1;
    case 10:
      if (Convert16(b, 0, direction, &count)) ConvertElements(b, count, direction);
      return 1;
    case 12:
      if (Convert16(b, 0, direction, &rows) && Convert16(b, 2, direction, &columns))
        ConvertElements(b, rows * columns, direction);
      return 1;
    case 18: ConvertExpression(b, 0, direction); return 1;
    case 71:
    case 79:
      if (b.Has(0, 12))
        for (uint32_t at : {0u, 4u, 8u}) Convert32(b, at, direction);
      return 1;
    case 72: ConvertProgramHeader(b, direction); return 1;
    case 77:
      if (b.Has(0, 10)) {
        Convert16(b, 2, direction);
        Convert16(b, 4, direction);
        Convert32(b, 6, direction);
      }
      return 1;
    case 80: ConvertComposite(b, direction); return 1;
    case 3: case 4: case 5: case 6: case 9: case 11: case 78: case 81: case 83: case 84: case 85:
      return 1;  // text and byte data, or converted by name / as a packed folder
    default:
      return 0;
  }
}

void ConvertSettingsRecord(const uint8_t name[8], uint8_t* data, uint32_t size, int direction) {
  Bytes b{data, size};
  if (NameIs(name, "LISTSYS")) {
    Convert32(b, 0, direction);
  } else if (NameIs(name, "STATCALC")) {
    if (b.Has(0, 8)) {
      Convert32(b, 0, direction);
      Convert32(b, 4, direction);
    }
  } else if (NameIs(name, "STATSYS")) {
    uint32_t count = 0;
    if (!b.Has(0, 4) || !Convert16(b, 0, direction, &count)) return;
    Convert16(b, 2, direction);
    for (uint32_t i = 0; i < count && b.Has(4 + 60ull * i, 60); ++i) {
      uint64_t at = 4 + 60ull * i;
      Convert32(b, at, direction);
      Convert32(b, at + 4, direction);
      Convert32(b, at + 56, direction);
    }
  }
}

void ConvertPackedFolder(uint8_t* data, uint32_t size, int direction) {
  Bytes b{data, size};
  if (size < 8) return;
  uint32_t count = 0;
  Convert32(b, size - 8, direction, &count);
  // The records lie in front of the trailer.
  uint64_t recordsEnd = uint64_t{count} * kMcsRecordSize;
  if (recordsEnd > size - 8) return;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t* record = data + uint64_t{i} * kMcsRecordSize;
    Bytes r{record, kMcsRecordSize};
    uint32_t offset = 0, length = 0;
    Convert32(r, McsItemRecord::kDataOffset, direction, &offset);
    Convert32(r, McsItemRecord::kDataSize, direction, &length);
    if (!b.Has(offset, length)) continue;
    uint8_t type = record[McsItemRecord::kType];
    if (type == 78) {
      ConvertSettingsRecord(record, data + offset, length, direction);
    } else if (!NameIs(record, "summary")) {
      ConvertItemByType(data + offset, length, type, direction);
    }
  }
}

int ConvertItemOrder(const uint8_t* folderEntry, const uint8_t* record, uint8_t* data, uint8_t type, uint32_t size,
                     int direction) {
  if (NameIs(folderEntry + McsFolderEntry::kName, "system") && NameIs(record + McsItemRecord::kName, "summary"))
    return 1;
  // The expression-image conversion must not be broken off half way.
  BreakSuppressScope scope;
  int result = 1;
  if (type == 78) {
    ConvertSettingsRecord(record + McsItemRecord::kName, data, size, direction);
  } else if (type == 83) {
    ConvertPackedFolder(data, size, direction);
  } else {
    result = ConvertItemByType(data, size, type, direction);
  }
  return result;
}

int32_t ConvertFolderOrder(McsBlock block, uint32_t entryOffset, int direction) {
  McsNoteDirectWrite();
  Bytes whole{block.bytes, kMcsBlockSize};
  uint8_t* entry = block.bytes + entryOffset;
  uint32_t count = 0;
  Convert16(whole, entryOffset + McsFolderEntry::kCount, direction, &count);
  if (count == 0) return 0;
  int64_t records = int64_t{McsLoad32(entry + McsFolderEntry::kRecords)} - int64_t{block.base};
  if (records < kMcsFirstBlockOffset || !whole.Has(static_cast<uint64_t>(records), uint64_t{count} * kMcsRecordSize))
    return kMcsInconsistent;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t at = static_cast<uint64_t>(records) + uint64_t{i} * kMcsRecordSize;
    uint32_t offset = 0, size = 0;
    Convert32(whole, at + McsItemRecord::kDataOffset, direction, &offset);
    Convert32(whole, at + McsItemRecord::kDataSize, direction, &size);
    uint64_t data = static_cast<uint64_t>(records) + offset;
    if (!whole.Has(data, size)) return kMcsInconsistent;
    uint8_t* record = block.bytes + at;
    ConvertItemOrder(entry, record, block.bytes + data, record[McsItemRecord::kType], size, direction);
  }
  return 0;
}

int32_t ConvertArenaOrder(McsBlock block, int direction) {
  for (uint32_t offset = kMcsFolderTableOffset; offset <= kMcsTopEntryOffset; offset += McsFolderEntry::kSize) {
    if (int32_t code = ConvertFolderOrder(block, offset, direction)) return code;
  }
  return 0;
}

int32_t ConvertFolderItems(const char* folder, int direction) {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (int32_t code = McsFindFolder(folder, &entry, &index)) return code;
  McsBlock block = McsGetCurrentBlock();
  McsNoteDirectWrite();
  uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  if (records == nullptr) return 0;
  Bytes whole{block.bytes, kMcsBlockSize};
  uint64_t recordsAt = static_cast<uint64_t>(records - block.bytes);
  for (uint32_t i = 0; i < count && whole.Has(recordsAt + uint64_t{i} * kMcsRecordSize, kMcsRecordSize); ++i) {
    uint8_t* record = records + uint64_t{i} * kMcsRecordSize;
    if (record[0] == 0) continue;
    uint64_t data = recordsAt + McsLoad32(record + McsItemRecord::kDataOffset);
    uint32_t size = McsLoad32(record + McsItemRecord::kDataSize);
    if (!whole.Has(data, size)) continue;
    BreakSuppressScope scope;
    ConvertItemByType(block.bytes + data, size, record[McsItemRecord::kType], direction);
  }
  return 0;
}
