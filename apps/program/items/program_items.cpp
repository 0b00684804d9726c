#include "apps/program/items/program_items.h"

#include <cstring>
#include <string>

#include "algebra/core/input/text_variables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWorkFolder = "@APLWORK";

uint32_t Word(const uint8_t* data, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, data + at, 4);
  return v;
}

void SetWord(uint8_t* data, uint32_t at, uint32_t v) { std::memcpy(data + at, &v, 4); }

// The item of a program: the folder chosen for writing, its data and size.
struct ProgItem {
  char folder[9] = {};
  uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t used = 0;  // 12 + source length + token length
};

int32_t FindProgItem(const char* folder, const char* name, ProgItem* item) {
  std::strncpy(item->folder, folder != nullptr ? folder : "", 8);
  if (int32_t code = McsResolveFolderForWrite(item->folder, name)) return code;
  uint8_t type = 0;
  if (int32_t code = McsFindItem(item->folder, name, &type, nullptr, &item->data, &item->size)) return code;
  if (type != kProgItemType && type != kFuncItemType) return kProgItemWrongType;
  if (item->size < 12) return kProgItemPosition;
  uint64_t used = 12ull + Word(item->data, 0) + Word(item->data, 4);
  // A damaged header whose areas overrun the item counts as a position
  // outside the used part.
  if (used > item->size) return kProgItemPosition;
  item->used = static_cast<uint32_t>(used);
  return 0;
}

// Whether a text holds a statement break: a carriage return or ":" (two-byte
// characters stepped over whole).
bool HoldsStatementBreak(const char* text, uint32_t size) {
  for (uint32_t i = 0; i < size && text[i] != 0;) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == 13 || c == ':') return true;
    i += (c >= 0x80 && c <= 0xFE && i + 1 < size && text[i + 1] != 0) ? 2 : 1;
  }
  return false;
}

// The tokeniser stops at the NUL that ends the program text, so the token
// area it appends lacks the end byte 0xFF that the interpreter requires:
// it is added here (jumps to the end of the text then land on it).
int32_t EndTokenArea(const char* folder, const char* name) {
  ProgItem item;
  if (int32_t code = FindProgItem(folder, name, &item)) return code;
  const uint32_t tokens = Word(item.data, 4);
  if (tokens == 0 || item.data[item.used - 1] == 0xFF) return 0;
  if (item.used == item.size) {
    if (int32_t code = McsInsertItemFill(item.folder, name, item.size, 4, kProgFillByte)) return code;
    if (int32_t code = McsFindItem(item.folder, name, nullptr, nullptr, &item.data, &item.size)) return code;
  }
  item.data[item.used] = 0xFF;
  SetWord(item.data, 4, tokens + 1);
  return 0;
}

}  // namespace

int32_t CreateProgItem(const char* folder, const char* name, uint8_t typeByte, uint32_t kind, uint32_t n,
                       const char* text) {
  char where[9] = {};
  std::strncpy(where, folder != nullptr ? folder : "", 8);
  if (int32_t code = McsResolveFolderForWrite(where, name)) return code;
  const uint32_t size = ((n + 4) & ~3u) + 12;
  if (int32_t code = McsStoreItem(where, name, typeByte, size, nullptr)) return code;
  uint8_t* data = nullptr;
  if (int32_t code = McsFindItem(where, name, nullptr, nullptr, &data, nullptr)) return code;
  SetWord(data, 0, n + 1);
  SetWord(data, 4, 0);
  SetWord(data, 8, kind);
  std::memcpy(data + 12, text, n);
  data[12 + n] = 0xFF;
  std::memset(data + 13 + n, kProgFillByte, size - 13 - n);
  return 0;
}

int32_t InsertProgItemBytes(const char* folder, const char* name, uint32_t p, uint32_t count, const char* bytes) {
  if (count == 0) return 0;
  ProgItem item;
  if (int32_t code = FindProgItem(folder, name, &item)) return code;
  if (static_cast<uint64_t>(p) + 12 >= item.used) return kProgItemPosition;
  const uint32_t freeTail = item.size - item.used;
  if (freeTail < count) {
    const uint32_t grow = (count - freeTail + 3) & ~3u;
    if (int32_t code = McsInsertItemFill(item.folder, name, item.size, grow, kProgFillByte)) return code;
    if (int32_t code = McsFindItem(item.folder, name, nullptr, nullptr, &item.data, &item.size)) return code;
  }
  std::memmove(item.data + 12 + p + count, item.data + 12 + p, item.used - 12 - p);
  std::memcpy(item.data + 12 + p, bytes, count);
  SetWord(item.data, 0, Word(item.data, 0) + count);
  return 0;
}

int32_t DeleteProgItemBytes(const char* folder, const char* name, uint32_t p, uint32_t count) {
  if (count == 0) return 0;
  ProgItem item;
  if (int32_t code = FindProgItem(folder, name, &item)) return code;
  if (static_cast<uint64_t>(p) + 12 >= item.used) return kProgItemPosition;
  if (item.used <= static_cast<uint64_t>(p) + 12 + count) return kProgItemRange;
  const uint32_t freeTail = item.size - item.used;
  std::memmove(item.data + 12 + p, item.data + 12 + p + count, item.used - 12 - p - count);
  const uint32_t usedEnd = item.used - count;
  const uint32_t shrink = (count + freeTail) & ~3u;
  if (shrink != 0) {
    if (int32_t code = McsRemoveItemData(item.folder, name, item.size - shrink, shrink)) return code;
    if (int32_t code = McsFindItem(item.folder, name, nullptr, nullptr, &item.data, &item.size)) return code;
  }
  SetWord(item.data, 0, Word(item.data, 0) - count);
  if (item.size > usedEnd) std::memset(item.data + usedEnd, kProgFillByte, item.size - usedEnd);
  return 0;
}

int32_t WriteProgItem(const char* folder, const char* name, uint32_t type, uint8_t typeByte, uint32_t kind,
                      const char* text, const char* params, uint32_t textSize, uint32_t paramSize,
                      uint32_t* errorPos) {
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  const uint32_t needed = (textSize + paramSize + 26) & ~3u;
  uint32_t total = 0, used = 0, available = 0;
  McsGetMemorySizes(&total, &used, &available);
  uint32_t existing = 0;
  const bool exists = McsFindItem(folder, name, nullptr, nullptr, nullptr, &existing) == 0;
  if (exists) available += existing + 20;
  if (available < needed) return 4;
  if (exists) {
    if (int32_t code = McsDeleteItem(folder, name)) return McsErrorToCalcError(code);
  }
  static const char kNul[1] = {0};
  if (int32_t code = textSize != 0 ? CreateProgItem(folder, name, typeByte, kind, textSize, text)
                                   : CreateProgItem(folder, name, typeByte, kind, 1, kNul))
    return McsErrorToCalcError(code);
  if (int32_t code = paramSize != 0 ? InsertProgItemBytes(folder, name, 0, paramSize, params)
                                    : InsertProgItemBytes(folder, name, 0, 1, kNul))
    return McsErrorToCalcError(code);
  if (type == 2) return 0;
  if (int32_t code = CompileProgramItem(folder, name, errorPos)) return code;
  if (int32_t code = EndTokenArea(folder, name)) return McsErrorToCalcError(code);
  if (type == 1) {
    uint32_t count = textSize + paramSize + 1 + (textSize == 0 ? 1 : 0) + (paramSize == 0 ? 1 : 0);
    if (int32_t code = DeleteProgItemBytes(folder, name, 0, count)) return McsErrorToCalcError(code);
  }
  return 0;
}

int32_t StoreProgItem(const char* folder, const char* name, uint32_t type, const char* text, const char* params,
                      uint32_t textSize, uint32_t paramSize, uint32_t* errorPos) {
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  *errorPos = 0;
  uint8_t typeByte = kProgItemType;
  uint32_t kind = 1;
  if (type == 2) {
    kind = 0;
  } else if (type >= 3 && type <= 5) {
    if (textSize == 0 || text == nullptr || text[0] == 0) return 2;
    if (HoldsStatementBreak(text, textSize)) return 42;
    // A one-expression function: the old item waits in the work folder until
    // the new one is stored, and comes back on a circular reference.
    McsDeleteItem(kWorkFolder, kProgBackupName);
    const bool hadOld = McsCopyItem(folder, name, kWorkFolder, kProgBackupName) == 0;
    std::string body(text, textSize);
    body.resize(std::strlen(body.c_str()));
    std::string list = paramSize != 0 && params != nullptr ? std::string(params, paramSize) : std::string();
    list.resize(std::strlen(list.c_str()));
    static const uint8_t kNoAttributes[8] = {};
    int32_t code = StoreTokenisedText(folder, name, body.c_str(), list.c_str(), kNoAttributes, errorPos);
    if (code == 75) {
      McsDeleteItem(folder, name);
      if (hadOld) McsCopyItem(kWorkFolder, kProgBackupName, folder, name);
    }
    McsDeleteItem(kWorkFolder, kProgBackupName);
    return code;
  }
  McsDeleteItem(kWorkFolder, kProgTrialName);
  int32_t trial = WriteProgItem(kWorkFolder, kProgTrialName, type, typeByte, kind, text, params, textSize, paramSize,
                                errorPos);
  McsDeleteItem(kWorkFolder, kProgTrialName);
  if (trial != 0) return trial;
  return WriteProgItem(folder, name, type, typeByte, kind, text, params, textSize, paramSize, errorPos);
}

int32_t StoreProgText(const char* folder, const char* name, uint32_t type, const char* text, const char* params,
                      uint32_t* errorPos) {
  const uint32_t textSize = static_cast<uint32_t>(std::strlen(text != nullptr ? text : "")) + 1;
  const bool empty = text == nullptr || text[0] == 0;
  const uint32_t paramSize = empty || params == nullptr ? 0 : static_cast<uint32_t>(std::strlen(params)) + 1;
  return StoreProgItem(folder, name, type, empty ? "" : text, empty ? "" : params, textSize, paramSize, errorPos);
}

uint32_t CountProgItemsOfKind(const char* folder, uint32_t kind, char (*names)[9], bool collect) {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsFindFolder(folder, &entry, &index) != 0 || entry == nullptr) return 0;
  uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  uint16_t count = 0;
  std::memcpy(&count, entry + McsFolderEntry::kCount, 2);
  if (records == nullptr) return 0;
  uint32_t counted = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* r = records + i * kMcsRecordSize;
    if (r[McsItemRecord::kType] != kProgItemType) continue;
    const uint32_t size = McsLoad32(r + McsItemRecord::kDataSize);
    const uint8_t* data = records + McsLoad32(r + McsItemRecord::kDataOffset);
    if (size < 12 || Word(data, 8) != kind) continue;
    if (collect) {
      if (counted == kMaxListedProgItems) return counted;
      std::memset(names[counted], 0, 9);
      std::memcpy(names[counted], r + McsItemRecord::kName, kMcsNameSize);
    }
    ++counted;
  }
  return counted;
}
