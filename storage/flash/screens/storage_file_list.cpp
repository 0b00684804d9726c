/*
 * Prepares and fills parts of the file dialog's list record. A record is reset, given entries by
 * AllocListEntries, and its candidates are tested by AcceptListEntry before they are listed. Size
 * fields are packed into the entry's flag word, and short names are made unique by scanning the
 * record. The allocator and the collation are module-wide hooks, and passing null restores their
 * defaults.
 */
#include "storage/flash/screens/storage_file_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "storage/flash/flash_path.h"
#include "storage/flash/flash_text.h"

namespace {

constexpr uint32_t kLargestCapacity = 201;
constexpr uint32_t kSpareEntries = 9;

void* DefaultAllocate(size_t count, size_t size) { return std::calloc(count, size); }

FileListAllocator allocate = DefaultAllocate;

int32_t ByteCollate(const char* a, const char* b) { return std::strcmp(a, b); }

ListCollateFn collate = ByteCollate;

// Clears the four bits of the field before setting them, so the other bits, such as folder and
// read-only, survive. Only the low four bits of value are used.
void SetField(uint32_t& flags, int field, uint32_t value) {
  flags = (flags & ~(15u << (4 * field))) | ((value & 15) << (4 * field));
}

}  // namespace

void SetFileListAllocator(FileListAllocator allocator) { allocate = allocator != nullptr ? allocator : DefaultAllocate; }

void SetListCollateHook(ListCollateFn hook) { collate = hook != nullptr ? hook : ByteCollate; }

// The first try asks for 210 entries, 201 counted and 9 spare. The spare ones are not included in
// count. If every try fails, count is 0 and entries is not written.
uint32_t AllocListEntries(FileListRecord& record) {
  record.count = 0;
  for (int64_t capacity = kLargestCapacity; capacity >= 1; capacity -= 2) {
    void* entries = allocate(static_cast<size_t>(capacity) + kSpareEntries, sizeof(FileListEntry));
    if (entries != nullptr) {
      record.entries = static_cast<FileListEntry*>(entries);
      record.count = static_cast<uint32_t>(capacity);
      break;
    }
  }
  return record.count;
}

// The pointer is dropped without being freed, so entries still held must go through
// FreeListEntries first.
void ResetListRecord(FileListRecord& record, uint8_t kind) {
  record.kind = kind;
  std::memset(record.state, 0, sizeof record.state);
  for (uint16_t& position : record.positions) position = 0xFFFF;
  record.count = 0;
  record.entries = nullptr;
  std::memset(record.flags, 0, sizeof record.flags);
}

void FreeListEntries(FileListRecord& record) {
  // Memory from an installed allocator ends here as well, so it must be of a kind that std::free
  // accepts.
  std::free(record.entries);
  record.entries = nullptr;
}

void SetListPattern(int device, std::u16string& path) {
  if (path.empty()) return;
  const char16_t* pattern;
  switch (device) {
    case 2: case 3: pattern = u"*.qvz"; break;
    case 8: pattern = u"*.wsx"; break;
    case 9: pattern = u"*.q2p"; break;
    case 10: pattern = u"*.q2b"; break;
    case 11: pattern = u"*.csv"; break;
    default: pattern = u"*.*"; break;
  }
  size_t slash = path.rfind(u'\\');
  // For device 9, "\docs\old.txt" becomes "\docs\*.q2p"; a path without a backslash becomes the
  // pattern alone.
  path = (slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1)) + pattern;
}

// Field 5 is always blank, fields 4 to 1 hold digits and field 0 holds the last digit or the unit.
// Units are cut off, not rounded: 9999 shows as 9999, while 10000 becomes 9K.
void FormatSizeDigits(uint32_t& flags, uint32_t size) {
  SetField(flags, 5, kSizeFieldBlank);
  uint32_t value = size;
  uint8_t unit = 0;
  if (size >= (1u << 30)) {
    value = size >> 30;
    unit = kSizeUnitG;
  } else if (size >= (1u << 20)) {
    value = size >> 20;
    unit = kSizeUnitM;
  } else if (size >= 10000) {
    value = size >> 10;
    unit = kSizeUnitK;
  }
  // Multiplying by ten moves the number one field to the left and frees field 0 for the unit.
  // 1023K becomes 10230: field 4 holds 1, fields 3 to 1 hold 0, 2, 3.
  if (unit != 0) value *= 10;
  bool shown = value >= 10000;
  SetField(flags, 4, shown ? value / 10000 : kSizeFieldBlank);
  uint32_t rest = value % 10000;
  for (int field = 3, divisor = 1000; field >= 1; --field, divisor /= 10) {
    uint32_t digit = (rest / divisor) % 10;
    // Leading zeros are blanked, but once a digit has been shown later zeros are kept. Size 0
    // still shows one 0, from field 0.
    if (digit != 0) shown = true;
    SetField(flags, field, shown ? digit : kSizeFieldBlank);
  }
  SetField(flags, 0, unit != 0 ? unit : value % 10);
}

// index is both the slot of the candidate and the number of entries before it, so it must lie
// within the allocated entries.
int AcceptListEntry(FileListRecord& record, uint32_t index, const std::u16string& folderPath,
                    const std::u16string& name, int folderFlag, int device) {
  std::u16string path = folderPath + u"\\" + name;
  if (path.size() > kFlashPathChars || record.entries == nullptr) return 0;
  FlashPath flash;
  FlashEntryInfo info;
  if (flash.GetEntryInfoOnDevice(path.c_str(), device, &info) != 0) return 0;
  uint16_t low = info.type & 15;
  if (info.type & kFlashAttributeHidden) return 0;
  if (folderFlag ? low != kFlashTypeFolder
                 : (low == kFlashTypeFolder || low == kFlashTypeDot || low == kFlashTypeDotDot ||
                    low == kFlashTypeVolume))
    return 0;
  if (info.readOnly) record.entries[index].flags |= kFileListReadOnlyBit;
  std::string narrow;
  NarrowText(name.c_str(), name.size() + 1, narrow);
  for (uint32_t i = 0; i < index; ++i) {
    // A display name may fill its 256 bytes without a terminator; the extra zero byte ends the
    // copy for the collation.
    char shown[sizeof record.entries[i].displayName + 1] = {};
    std::memcpy(shown, record.entries[i].displayName, sizeof record.entries[i].displayName);
    if (collate(shown, narrow.c_str()) == 0) return 0;
  }
  return 1;
}

int HasNonPrintable(const char* text) {
  for (const char* p = text; *p != 0; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c > 126) return 1;
  }
  return 0;
}

// A base of at most 8 bytes is used as it stands, without a search. A longer one has its first 8
// bytes ended by a number: "calculator.txt" gives "calcul~1.txt", and the tenth try
// "calcu~10.txt".
void MakeShortName(const FileListRecord& record, uint32_t index, std::u16string& out) {
  const FileListEntry& entry = record.entries[index];
  std::string display(entry.displayName, strnlen(entry.displayName, sizeof entry.displayName));
  size_t dot = display.rfind('.');
  std::string base = dot == std::string::npos ? display : display.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : display.substr(dot, 4);
  std::string result = base + extension;
  if (base.size() >= 9) {
    for (int n = 1; n <= 9999; ++n) {
      std::string tail = "~" + std::to_string(n);
      std::string candidate = base.substr(0, 8);
      candidate.replace(8 - tail.size(), tail.size(), tail);
      candidate += extension;
      // Zero-padded like the stored short names, so that memcmp can compare all 12 bytes. A full 8
      // + 4 name leaves no terminator, so key is not a C string.
      char key[12] = {};
      std::memcpy(key, candidate.data(), std::min<size_t>(candidate.size(), 12));
      bool taken = false;
      for (uint32_t i = 0; i < record.count && !taken; ++i) {
        const FileListEntry& other = record.entries[i];
        taken = std::memcmp(key, other.shortName, 12) == 0 || std::memcmp(key, other.displayName, 12) == 0;
      }
      // Stored before the test, so if all 9999 numbers are taken the last candidate is returned.
      result = candidate;
      if (!taken) break;
    }
  }
  out = WidenText(result.substr(0, kFlashPathChars - 1));
}
