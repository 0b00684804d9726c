/*
 * Reads, writes and resizes list variables given by folder and name, on top of the main-memory
 * element calls. Rows count from 1 here and elements from 0 in the store, so the element functions
 * refuse row 0 and pass row - 1. ListReadCell and ListWriteCell convert between stored elements
 * and ListCellValue, and ListWriteReal goes through the latter. Some functions report plain
 * success, others a numeric code, with 47 standing for a list that may not be changed. The system
 * folder gets rules of its own for locking, creating and deleting.
 */
#include "statistics/app/list_variables.h"

#include <cstring>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "numbers/obcd.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr int32_t kLocked = 50;
constexpr int32_t kProtected = 52;

// 5 becomes 8, while 8 stays 8 and 0 stays 0.
uint32_t RoundUp4(uint32_t n) { return (n + 3) & ~3u; }

bool IsSystemFolder(const char* folder) { return folder != nullptr && std::strcmp(folder, kStatSystemFolder) == 0; }

}  // namespace

// The names are static two-byte strings, so the returned pointer stays valid. A number outside 1
// to 6 gives an empty string.
const char* SystemListName(int n) {
  static const char kNames[6][3] = {"\xE4\x5D", "\xE4\x5E", "\xE4\x5F", "\xE4\x60", "\xE4\x61", "\xE4\x62"};
  return n >= 1 && n <= 6 ? kNames[n - 1] : "";
}

// The reverse of SystemListName: a second byte of 0x5F gives 0x5F - 0x5C = 3. The tests run left
// to right and stop at the end mark, so a shorter name is not read past its end; 0 means no system
// list.
int SystemListNumber(const char* folder, const char* name) {
  if (!IsSystemFolder(folder) || name == nullptr) return 0;
  const auto* n = reinterpret_cast<const uint8_t*>(name);
  return n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62 && n[2] == 0 ? n[1] - 0x5C : 0;
}

std::string ListNameText(const char* name) {
  const auto* n = reinterpret_cast<const uint8_t*>(name);
  // Only a name that is exactly one two-byte character is looked up, with the lead byte as the
  // high half of the code: E4 5D becomes 0xE45D. Longer names, and codes without a keyword, are
  // returned unchanged.
  if (n[0] >= 0xE0 && n[0] <= 0xEF && n[1] != 0 && n[2] == 0) {
    char keyword[64] = {};
    if (KeywordName(static_cast<uint16_t>((n[0] << 8) | n[1]), keyword)) return keyword;
  }
  return name;
}

bool IsFrequencyOneName(const char* name) { return name[0] == 0 || std::strcmp(name, "1") == 0; }

bool IsListVariable(const char* folder, const char* name) {
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  return McsFindItem(folder, name, &type, &record, &data, &size) == 0 && type == kMcsTypeList;
}

// In the system folder the name alone decides: its six lists are unlocked and everything else is
// locked. Elsewhere bit 0 of the item's flags counts, and an item whose flags cannot be read is
// taken as unlocked.
bool IsListLocked(const char* folder, const char* name) {
  if (IsSystemFolder(folder)) return SystemListNumber(folder, name) == 0;
  uint8_t flags = 0;
  if (McsGetItemFlags(folder, name, &flags) != 0) return false;
  return (flags & 1) != 0;
}

// -1 keeps a list that cannot be read apart from an empty one, whose length is 0.
int32_t ListLength(const char* folder, const char* name) {
  uint16_t count = 0;
  if (McsGetListSize(folder, name, nullptr, nullptr, nullptr, &count) != 0) return -1;
  return count;
}

// Returns 33 when there is no such element, 17 for a complex one and 32 for any other type or a
// short real. The output is written only on success.
int32_t ListReadReal(const char* folder, const char* name, uint32_t row, OBCD* value) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (row == 0 || McsGetListElement(folder, name, row - 1, &size, &data, &type) != 0) return 33;
  if (type == kElementComplex) return 17;
  if (type != kElementReal || size < 12) return 32;
  std::memcpy(value->b, data, 12);
  return 0;
}

// The type and size checks come before the setters, so a false result leaves the value as it was.
bool ListReadCell(const char* folder, const char* name, uint32_t row, ListCellValue* value) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (row == 0 || McsGetListElement(folder, name, row - 1, &size, &data, &type) != 0) return false;
  switch (type) {
    case kElementReal: {
      if (size < 12) return false;
      OBCD x;
      std::memcpy(x.b, data, 12);
      value->SetReal(x);
      return true;
    }
    case kElementComplex: {
      if (size < 24) return false;
      OBCD re, im;
      std::memcpy(re.b, data, 12);
      std::memcpy(im.b, data + 12, 12);
      value->SetComplex(re, im);
      return true;
    }
    case kElementString: {
      // The text ends at its NUL or at the element's end.
      std::string text(reinterpret_cast<const char*>(data), size);
      // Taking the text with the element's size first bounds the search for its end: 4 bytes
      // holding "ab" and two zeros give a length of 2.
      text.resize(std::strlen(text.c_str()));
      value->SetText(text.c_str(), false);
      return true;
    }
    case kElementImage: {
      // The length in the image's header must fit inside the element. It may be smaller, as
      // ListWriteCell pads to a multiple of 4: a 6-byte image in 8 bytes is accepted, and SetText
      // copies just the 6.
      if (size < 2 || static_cast<uint32_t>(data[0] | (data[1] << 8)) > size) return false;
      std::vector<uint8_t> image(data, data + size);
      value->SetText(image.data(), true);
      return true;
    }
    default: return false;
  }
}

bool ListWriteCell(const char* folder, const char* name, uint32_t row, const ListCellValue& value) {
  const uint8_t type = value.Type();
  if (row == 0 || (type != kCellReal && type != kCellComplex && type != kCellText && type != kCellInteger &&
                   type != kCellExpression))
    return false;
  int32_t length = ListLength(folder, name);
  if (length < 0) return false;
  std::vector<uint8_t> bytes;
  if (type == kCellReal || type == kCellComplex) {
    bytes.assign(value.Number(), value.Number() + (type == kCellReal ? 12 : 24));
  } else {
    uint32_t stored = value.StoredSize();
    // The buffer starts as zeros, which supply both the padding and the end of a text. "abc" has a
    // stored size of 5 and gets 8 bytes, of which only its 3 characters are copied.
    bytes.assign(RoundUp4(stored == 0 ? 4 : stored), 0);
    if (value.Payload() != nullptr) {
      uint32_t copy = type == kCellText || type == kCellInteger
                          ? static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(value.Payload())))
                          : stored;
      std::memcpy(bytes.data(), value.Payload(), std::min<size_t>(copy, bytes.size()));
    }
  }
  OBCD undefined;
  BcdSetUndefined(&undefined);
  // Fills the gap up to the row with undefined reals. With length 2 and row 5, elements are added
  // at indexes 2, 3 and 4, and the last is then overwritten by the value. A failure partway leaves
  // the elements already added in the list.
  while (static_cast<uint32_t>(length) < row) {
    if (McsInsertListElement(folder, name, 12, static_cast<uint32_t>(length), kElementReal) != 0 ||
        McsWriteListElement(folder, name, 12, static_cast<uint32_t>(length), kElementReal, undefined.b) != 0)
      return false;
    ++length;
  }
  // The cell's type code is stored unchanged as the element type, so the two sets of codes must
  // stay equal.
  return McsWriteListElement(folder, name, static_cast<uint32_t>(bytes.size()), row - 1, type, bytes.data()) == 0;
}

bool ListWriteReal(const char* folder, const char* name, uint32_t row, const OBCD& value) {
  if (ListLength(folder, name) < 0) {
    // A missing list is created only for row 1, with one element that the write below fills. A
    // later row of a missing list is refused, not padded.
    if (row != 1 || McsCreateList(folder, name, 12, 1, kElementReal) != 0) return false;
  }
  ListCellValue cell;
  cell.SetReal(value);
  return ListWriteCell(folder, name, row, cell);
}

bool ListInsertReal(const char* folder, const char* name, uint32_t row, const OBCD& value) {
  if (row == 0) return false;
  // A failed insertion at row 1 is taken as a sign that the list may not exist yet, and creating
  // it with one element is tried instead.
  if (McsInsertListElement(folder, name, 12, row - 1, kElementReal) != 0) {
    if (row != 1 || McsCreateList(folder, name, 12, 1, kElementReal) != 0) return false;
  }
  return McsWriteListElement(folder, name, 12, row - 1, kElementReal, value.b) == 0;
}

bool ListDeleteElement(const char* folder, const char* name, uint32_t row) {
  return row != 0 && McsDeleteListElement(folder, name, row - 1) == 0;
}

bool ListCreateEmpty(const char* folder, const char* name) {
  if (IsSystemFolder(folder)) return false;
  return McsCreateList(folder, name, 12, 0, kElementReal) == 0;
}

// Does not turn away the system folder as ListCreateEmpty does, so ListSysCreateColumnList can ask
// for a list there; a refusal then comes from the store's own code.
int32_t ListCreateEmptyCode(const char* folder, const char* name) {
  int32_t code = McsCreateList(folder, name, 12, 0, kElementReal);
  if (code == 0) return 0;
  return code == kLocked || code == kProtected ? 47 : 4;
}

int32_t ListDeleteVariable(const char* folder, const char* name) {
  // Refused before the store is touched, so system lists cannot be deleted this way even when they
  // are unlocked.
  if (IsSystemFolder(folder) || McsIsItemLocked(folder, name) == 1) return 47;
  int32_t code = McsDeleteItem(folder, name);
  if (code == 0) return 0;
  return code == kLocked || code == kProtected ? 47 : 4;
}
