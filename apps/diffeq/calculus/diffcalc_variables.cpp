/*
 * Moves texts, numbers, integers and View Window records between main-memory items and the
 * caller's values. Text and record stores first try to overwrite the item in place and create it
 * when it is missing, and a text item that is too small is grown. Readers set their output before
 * or instead of a failed read. Codes of the memory system go back to the caller, who can pass them
 * through StoreErrorToMessageCode to single out a memory shortage.
 */
#include "apps/diffeq/calculus/diffcalc_variables.h"

#include <cstring>
#include <string>
#include <vector>

#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace diffcalc {

namespace {

// The store failures that mean "not enough memory".
bool IsMemoryShortage(int32_t code) {
  switch (code) {
    case 17: case 19: case 20: case 80: case 81: case 82: case 83: case 95:
      return true;
    default:
      return false;
  }
}

}  // namespace

// An item of another type gives an empty text but still the look-up's success code, so that code
// alone does not prove that a text was there.
int32_t ReadTextVariable(const char* folder, const char* name, QVString& out) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size);
  if (code != kMcsOk || data == nullptr || type != kTextItemType) {
    out = QVString("");
    return code;
  }
  const auto* text = reinterpret_cast<const char*>(data);
  // The search for the NUL stops at the item's size, as an item need not contain one.
  out = QVString(std::string(text, strnlen(text, size)).c_str());
  return code;
}

int32_t StoreTextVariable(const char* folder, const char* name, const QVString& text) {
  const char* bytes = text.Text() != nullptr ? text.Text() : "";
  const uint32_t length = static_cast<uint32_t>(std::strlen(bytes));
  // There is always room for at least one zero: length 3 gives 4, length 4 gives 8, length 5 gives
  // 8, and an empty text gives 4.
  const uint32_t size = (length + 4) & ~3u;
  // The text and zeros up to the stored size.
  std::vector<uint8_t> buffer(size, 0);
  std::memcpy(buffer.data(), bytes, length);
  // An item of another type would keep its type and read back as no text:
  // it is made anew as a text.
  uint8_t type = 0;
  // After the deletion the write below finds no item, and the store that follows creates it with
  // the text type.
  if (McsFindItem(folder, name, &type, nullptr, nullptr, nullptr) == kMcsOk && type != kTextItemType)
    McsDeleteItem(folder, name);
  int32_t code = McsWriteItemData(folder, name, 0, size, buffer.data());
  if (code == kMcsItemNotFound) code = McsStoreItem(folder, name, kTextItemType, size, buffer.data());
  if (code == kMcsWriteCount || code == kMcsWriteRange) {
    // A smaller item grows in place first, so that a failure for want of
    // memory leaves the old text.
    uint32_t oldSize = 0;
    code = McsFindItem(folder, name, nullptr, nullptr, nullptr, &oldSize);
    // Only the missing bytes are added, at the end: an item of 4 bytes that needs 8 gets 4 zeros
    // at offset 4. The text is written only after this has worked.
    if (code == kMcsOk && oldSize < size) code = McsInsertItemFill(folder, name, oldSize, size - oldSize, 0);
    if (code == kMcsOk) code = McsWriteItemData(folder, name, 0, size, buffer.data());
  }
  return code;
}

int32_t StoreNumberVariable(const char* folder, const char* name, const OBCD& value) {
  return McsCreateNumberVariable(folder, name, &value);
}

int32_t ReadNumberVariable(const char* folder, const char* name, OBCD& out) {
  std::memset(&out, 0, 4);
  return McsReadNumberVariable(folder, name, &out);
}

// Without storeBack a failed read still returns its code although out holds the usable fallback.
// With storeBack the value is written even when the read succeeded.
int32_t ReadNumberVariableOr(const char* folder, const char* name, OBCD& out, const OBCD& fallback, bool storeBack) {
  std::memset(&out, 0, sizeof out);
  int32_t code = McsReadNumberVariable(folder, name, &out);
  // A missing item, or one of another type or size, takes the fallback.
  if (code != kMcsOk) out = fallback;
  if (storeBack) code = StoreNumberVariable(folder, name, out);
  return code;
}

// The bytes are put in order by hand, so 258 is stored as 0, 0, 1, 2 whatever the processor's byte
// order.
int32_t StoreIntegerVariable(const char* folder, const char* name, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                            static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
  char resolved[9] = {};
  // The folder is resolved in a writable copy. At most 8 characters are copied, so the ninth byte
  // stays NUL.
  std::strncpy(resolved, folder != nullptr ? folder : "", 8);
  if (const int32_t code = McsResolveFolderForWrite(resolved, name); code != kMcsOk) return code;
  return McsStoreItem(resolved, name, kIntegerItemType, 4, bytes);
}

int32_t ReadIntegerVariableOr(const char* folder, const char* name, int32_t& out, int32_t fallback, bool storeBack) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  int32_t code = McsFindItem(folder, name, &type, nullptr, &data, &size);
  // An item of another type or under 4 bytes is treated like a missing one, so its bytes are not
  // read.
  if (code == kMcsOk && (data == nullptr || type != kIntegerItemType || size < 4)) code = 128;
  if (code == kMcsOk) {
    // Each byte is widened to unsigned before the shift, so a top byte of 128 or more gives a
    // negative number without signed overflow.
    out = static_cast<int32_t>(uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 |
                               uint32_t{data[3]});
  } else {
    out = fallback;
  }
  if (storeBack) code = StoreIntegerVariable(folder, name, out);
  return code;
}

int32_t StoreViewRecordVariable(const char* folder, const char* name, const uint8_t record[kViewRecordSize]) {
  int32_t code = McsWriteItemData(folder, name, 0, kViewRecordSize, record);
  if (code == kMcsItemNotFound) code = McsStoreItem(folder, name, kViewRecordItemType, kViewRecordSize, record);
  return code;
}

// A shorter item leaves zeros in the tail of the record, and a longer one is cut at 132 bytes.
int32_t ReadViewRecordVariable(const char* folder, const char* name, uint8_t record[kViewRecordSize]) {
  std::memset(record, 0, kViewRecordSize);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const int32_t code = McsFindItem(folder, name, nullptr, nullptr, &data, &size);
  if (code == kMcsOk && data != nullptr) std::memcpy(record, data, size < kViewRecordSize ? size : kViewRecordSize);
  return code;
}

void DeleteSystemVariable(const char* name) { McsDeleteItem(kSystemFolder, name); }

void DeleteWorkVariable(const char* name) { McsDeleteItem(kWorkFolder, name); }

// Folds the shortage codes into one value, so callers need a single comparison. Every other code,
// 0 included, passes unchanged.
int32_t StoreErrorToMessageCode(int32_t code) { return IsMemoryShortage(code) ? 4 : code; }

void DeleteFunctionDependents() {
  for (const char* name : {kPointDxVariable, kPointExVariable, kSlopeXVariable, kSlopeYVariable, kSlopeTableVariable})
    DeleteSystemVariable(name);
}

// The function text lies in the work folder, the three numbers in the system folder. The delete
// codes are dropped, so each name is tried whatever happened to the one before.
void DeleteTraceRange() {
  for (const char* name : {kTraceStartVariable, kTraceEndVariable, kTracePitchVariable}) DeleteSystemVariable(name);
  DeleteWorkVariable(kTraceFunctionVariable);
}

}  // namespace diffcalc
