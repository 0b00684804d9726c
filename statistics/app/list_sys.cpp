/*
 * Maps the columns of the list editor to list variables and keeps a formula text per column. All
 * state lives in two main-memory items, so each call looks its item up again instead of caching
 * it. Most column operations first resolve the column to a folder and a list name through
 * ListSysGetColumn, which also stores the default record when none is usable, and then hand over
 * to the list-variable functions. Writes to the column record go through main-memory calls, with
 * the stored count raised or lowered to follow the last column in use.
 */
#include "statistics/app/list_sys.h"

#include <cstring>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/comparisons.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kDefaultCount = 6;

bool ValidColumn(int32_t column) { return column >= 1 && column <= kListColumns; }

// Returns a pointer straight into the stored item. An item of the wrong size is treated like a
// missing one, so the fixed offsets used by the callers stay inside the record.
uint8_t* ListSysData() {
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kStatSystemFolder, kListSysName, &type, &record, &data, &size) != 0 || size != kListSysSize)
    return nullptr;
  return data;
}

// Copied bytewise because the item's data need not be aligned for a 32-bit read.
uint32_t StoredCount(const uint8_t* data) {
  uint32_t count = 0;
  std::memcpy(&count, data, 4);
  return count;
}

void WriteCount(uint32_t count) { McsWriteItemData(kStatSystemFolder, kListSysName, 0, 4, &count); }

// A name of eight characters fills its field with no end mark, so the ninth byte of the output
// supplies it.
void CopyField(char out[9], const uint8_t* field) {
  std::memcpy(out, field, 8);
  out[8] = 0;
}

void DefaultColumn(int32_t column, char folder[9], char name[9]) {
  std::memset(folder, 0, 9);
  std::memset(name, 0, 9);
  if (column >= 1 && column <= 6) {
    std::strcpy(folder, kStatSystemFolder);
    std::strcpy(name, SystemListName(column));
  }
}

bool FolderExists(const char* folder) {
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  return McsFindFolder(folder, &entry, &index) == 0;
}

// The column's raw entry (no existence test); false when it is empty.
bool ColumnEntry(int32_t column, char folder[9], char name[9]) {
  std::memset(folder, 0, 9);
  std::memset(name, 0, 9);
  const uint8_t* data = ListSysData();
  if (data == nullptr || !ValidColumn(column)) return false;
  // The 4-byte count comes first, then 16 bytes per column: column 3 has its folder at 4 + 32 = 36
  // and its name at 44. Column 99 ends at 4 + 99 * 16 = 1588, the full record size.
  CopyField(folder, data + 4 + 16 * (column - 1));
  CopyField(name, data + 12 + 16 * (column - 1));
  return folder[0] != 0 && name[0] != 0;
}

// Asks for the folder only, not for the list itself, so a column whose list was deleted still
// counts as in use when ListSysClearColumn looks for the last one.
bool NamesListInExistingFolder(int32_t column) {
  char folder[9], name[9];
  return ColumnEntry(column, folder, name) && FolderExists(folder);
}

}  // namespace

bool ListSysEnsure() {
  if (ListSysData() != nullptr) return true;
  // A record of another size is replaced.
  McsDeleteItem(kStatSystemFolder, kListSysName);
  std::vector<uint8_t> bytes(kListSysSize, 0);
  std::memcpy(bytes.data(), &kDefaultCount, 4);
  for (int32_t c = 1; c <= 6; ++c) {
    std::memcpy(bytes.data() + 4 + 16 * (c - 1), kStatSystemFolder, std::strlen(kStatSystemFolder));
    // The system list names are two bytes long; the rest of the 8-byte field keeps the zeros of
    // the vector.
    std::memcpy(bytes.data() + 12 + 16 * (c - 1), SystemListName(c), 2);
  }
  return McsStoreItem(kStatSystemFolder, kListSysName, kStatRecordItemType, kListSysSize, bytes.data()) == 0;
}

bool ListSysDefaultColumn(int32_t column, char folder[9], char name[9]) {
  if (ListSysEnsure()) return true;
  DefaultColumn(column, folder, name);
  return false;
}

// The outputs are emptied first, so they hold valid strings on every return. A record that is
// missing is created on the way, which makes this a read that can write to main memory.
bool ListSysGetColumn(int32_t column, char folder[9], char name[9], bool* locked) {
  std::memset(folder, 0, 9);
  std::memset(name, 0, 9);
  if (locked != nullptr) *locked = false;
  if (!ValidColumn(column)) return false;
  const uint8_t* data = ListSysData();
  if (data == nullptr || StoredCount(data) > static_cast<uint32_t>(kListColumns)) {
    if (!ListSysEnsure()) {
      DefaultColumn(column, folder, name);
      if (locked != nullptr) *locked = IsListLocked(folder, name);
      return true;
    }
    // Looked up again, because ListSysEnsure may have stored a new record and the earlier pointer
    // would not refer to it.
    data = ListSysData();
    if (data == nullptr) return false;
  }
  CopyField(folder, data + 4 + 16 * (column - 1));
  CopyField(name, data + 12 + 16 * (column - 1));
  bool result = folder[0] != 0 && name[0] != 0 && FolderExists(folder);
  if (result && locked != nullptr) {
    uint8_t flags = 0;
    // The flags are read only when the caller asks for the lock state. Code 48 then leaves the
    // column valid and the lock unset, while any other error makes the result false.
    int32_t code = McsGetItemFlags(folder, name, &flags);
    if (code == 0) {
      *locked = (flags & 1) != 0;
    } else if (code != 48) {
      result = false;
    }
  }
  // A clear flag bit is not the final word: IsListLocked also reports names in the system folder
  // that are not one of its six lists.
  if (locked != nullptr && !*locked) *locked = IsListLocked(folder, name);
  return result;
}

// A column that cannot be resolved counts as not locked.
bool ListSysColumnLocked(int32_t column) {
  char folder[9], name[9];
  bool locked = false;
  if (!ListSysGetColumn(column, folder, name, &locked)) return false;
  return locked;
}

// Needs an existing record and does not create one. Folder and name are cut to 8 bytes each.
bool ListSysSetColumn(int32_t column, const char* folder, const char* name) {
  if (!ValidColumn(column)) return false;
  const uint8_t* data = ListSysData();
  if (data == nullptr) return false;
  // The count only grows here: setting column 9 while it is 6 makes it 9, and columns 7 and 8 keep
  // whatever their entries hold.
  if (StoredCount(data) < static_cast<uint32_t>(column)) WriteCount(static_cast<uint32_t>(column));
  uint8_t fields[16] = {};
  std::memcpy(fields, folder, std::min<size_t>(std::strlen(folder), 8));
  std::memcpy(fields + 8, name, std::min<size_t>(std::strlen(name), 8));
  // Writes the whole 16-byte entry with its zero padding, so nothing of a longer earlier name
  // remains.
  return McsWriteItemData(kStatSystemFolder, kListSysName, 4 + 16 * (column - 1), 16, fields) == 0;
}

uint32_t ListSysCount() {
  const uint8_t* data = ListSysData();
  return data != nullptr ? StoredCount(data) : 0;
}

void ListSysReset() {
  McsDeleteItem(kStatSystemFolder, kListSysName);
  ListSysEnsure();
}

void ListSysClearColumn(int32_t column) {
  const uint8_t* data = ListSysData();
  if (data == nullptr || !ValidColumn(column)) return;
  uint32_t count = StoredCount(data);
  // Columns above the count are left alone, which is why ListSysDropMissing writes its own zeros.
  if (static_cast<uint32_t>(column) > count) return;
  uint8_t zeros[16] = {};
  McsWriteItemData(kStatSystemFolder, kListSysName, 4 + 16 * (column - 1), 16, zeros);
  // Clearing the last column also drops the unused ones before it: with a count of 9 and columns 7
  // and 8 empty, clearing 9 sets the count to 6. Clearing a column in the middle keeps the count,
  // so later columns do not move.
  if (static_cast<uint32_t>(column) == count) {
    int32_t last = column;
    while (last > 0 && !NamesListInExistingFolder(last)) --last;
    WriteCount(static_cast<uint32_t>(last));
  }
}

int32_t ListSysDeleteColumnList(int32_t column) {
  char folder[9], name[9];
  if (!ListSysGetColumn(column, folder, name)) return 4;
  if (std::strcmp(folder, kStatSystemFolder) == 0) return 47;
  int32_t code = ListDeleteVariable(folder, name);
  if (code != 0) return code;
  // Done only after the list is gone, so a refused deletion leaves the column still naming its
  // list.
  ListSysClearColumn(column);
  return 0;
}

// Walks all 99 entries, not just those within the count. It reads them through ColumnEntry, which
// does not test the folder, so entries whose folder has vanished are found and dropped too.
bool ListSysDropMissing() {
  bool changed = false;
  for (int32_t c = 1; c <= kListColumns; ++c) {
    char folder[9], name[9];
    if (!ColumnEntry(c, folder, name)) continue;
    if (!IsListVariable(folder, name)) {
      ListSysClearColumn(c);
      // A column above the count is not cleared by ListSysClearColumn.
      uint8_t zeros[16] = {};
      McsWriteItemData(kStatSystemFolder, kListSysName, 4 + 16 * (c - 1), 16, zeros);
      changed = true;
    }
  }
  return changed;
}

bool ListSysReadCell(int32_t column, uint32_t row, ListCellValue* value) {
  char folder[9], name[9];
  return ListSysGetColumn(column, folder, name) && ListReadCell(folder, name, row, value);
}

bool ListSysWriteCell(int32_t column, uint32_t row, const ListCellValue& value) {
  char folder[9], name[9];
  return ListSysGetColumn(column, folder, name) && ListWriteCell(folder, name, row, value);
}

// ListLength gives -1 for a missing list, which becomes 0 here, the same as for an empty list.
uint32_t ListSysColumnLength(int32_t column) {
  char folder[9], name[9];
  if (!ListSysGetColumn(column, folder, name)) return 0;
  int32_t n = ListLength(folder, name);
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

int32_t ListSysCreateColumnList(int32_t column) {
  char folder[9], name[9];
  if (!ListSysGetColumn(column, folder, name)) return 4;
  return ListCreateEmptyCode(folder, name);
}

// Works on the stored element in place. Row 0 is refused first, since row - 1 would wrap around to
// a huge index.
int32_t ListSysApproximateCell(int32_t column, uint32_t row) {
  char folder[9], name[9];
  if (!ListSysGetColumn(column, folder, name) || row == 0) return 4;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetListElement(folder, name, row - 1, &size, &data, &type) != 0) return 4;
  // Elements that are not images are left as they are and count as success.
  if (type != kElementImage) return 0;
  // The conversion works on a copy and takes the address of a separate pointer, so neither the
  // stored element nor the vector's own pointer can be changed by it.
  std::vector<uint8_t> image(data, data + size);
  uint8_t* bytes = image.data();
  CasNumberRecord record;
  uint32_t status = CasConvertImageNumber(&bytes, &record, 0);
  // Runs before the status is looked at, so a failed conversion resets the heap as well.
  CasHeapReset();
  if (status != 0) return 32;
  OBCD im = record.im;
  int32_t code = 0;
  // A zero imaginary part makes the element a 12-byte real; otherwise it becomes 24 bytes, real
  // part first.
  if (BcdTestZero(&im) == kBcdRelEqual) {
    code = McsWriteListElement(folder, name, 12, row - 1, kElementReal, record.re.b);
  } else {
    uint8_t pair[24];
    std::memcpy(pair, record.re.b, 12);
    std::memcpy(pair + 12, record.im.b, 12);
    code = McsWriteListElement(folder, name, 24, row - 1, kElementComplex, pair);
  }
  return code == 0 ? 0 : 23;
}

bool ListCalSet(int32_t column, const char* text) {
  if (!ValidColumn(column)) return false;
  if (ListLength(kStatSystemFolder, kListCalName) < 0 &&
      McsCreateList(kStatSystemFolder, kListCalName, 4, 1, kElementString) != 0)
    return false;
  int32_t length = ListLength(kStatSystemFolder, kListCalName);
  // The list must reach the column before its element can be written. With length 1 and column 4,
  // elements are inserted at indexes 1, 2 and 3, and the text then goes to index 3.
  while (length >= 0 && length < column) {
    if (McsInsertListElement(kStatSystemFolder, kListCalName, 4, static_cast<uint32_t>(length), kElementString) != 0)
      return false;
    ++length;
  }
  // The text with its NUL, rounded up to a multiple of 4.
  size_t n = text != nullptr ? std::strlen(text) : 0;
  // "abc" needs 4 bytes with its end mark and gets 4; "abcd" needs 5 and gets 8. A null or empty
  // text still takes 4 zero bytes.
  std::vector<uint8_t> bytes((n + 1 + 3) & ~size_t{3}, 0);
  if (n != 0) std::memcpy(bytes.data(), text, n);
  return McsWriteListElement(kStatSystemFolder, kListCalName, static_cast<uint32_t>(bytes.size()),
                             static_cast<uint32_t>(column - 1), kElementString, bytes.data()) == 0;
}

bool ListCalGet(int32_t column, std::string* text) {
  // Emptied before any check, so a failed call does not leave an earlier text in the output.
  text->clear();
  if (!ValidColumn(column)) return false;
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetListElement(kStatSystemFolder, kListCalName, static_cast<uint32_t>(column - 1), &size, &data, &type) != 0 ||
      type != kElementString)
    return false;
  // Read only up to the element's size, whether or not it holds a NUL.
  const void* nul = std::memchr(data, 0, size);
  size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  text->assign(reinterpret_cast<const char*>(data), n);
  return true;
}

void ListCalDelete() { McsDeleteItem(kStatSystemFolder, kListCalName); }
