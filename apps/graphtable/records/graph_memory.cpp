#include "apps/graphtable/records/graph_memory.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/graphtable/records/graph_function_types.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/records/sheet_names.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/system_settings.h"

namespace graphtable {

namespace {

constexpr uint32_t kSheetNamesOffset = 0;
constexpr uint32_t kViewWindowOffset = 80;
constexpr uint32_t kTableRangeOffset = 212;
constexpr uint32_t kFlagsOffset = 272;
constexpr uint32_t kDirectoryOffset = 288;
constexpr uint32_t kEntrySize = 9;
constexpr uint32_t kItemRecordSize = 20;  // a main-memory item record
constexpr uint32_t kFirstFormatWordOffset = kGraphMemoryHeadSize + 8;

// FStart, FEnd, FStep, xfact, yfact at 212, 224, 236, 248, 260.
constexpr const char* kRangeValues[] = {"\xe4\x2c", "\xe4\x2d", "\xe4\x2e", "\xe4\x24", "\xe4\x25"};

// The main variable's prefix of a directory kind (1 to 5).
constexpr const char* kKindPrefixes[] = {nullptr, "y", "x", "r", "xt", kShadePrefix};
// The search order of the store: y, x, r, the shade name, xt — with kinds.
constexpr struct {
  const char* prefix;
  uint8_t kind;
} kSearch[] = {{"y", 1}, {"x", 2}, {"r", 3}, {kShadePrefix, 5}, {"xt", 4}};

struct Entry {
  uint8_t kind = 0;
  uint32_t mainSize = 0;
  uint32_t ytSize = 0;
};

void Name(char* out, const char* prefix, uint32_t number) {
  std::snprintf(out, kGraphNameSize, "%s%u", prefix, number);
}

void PutWord(std::vector<uint8_t>& data, uint32_t offset, uint32_t value) { std::memcpy(&data[offset], &value, 4); }

Entry ReadEntry(const uint8_t* data, uint32_t number) {
  const uint8_t* at = data + kDirectoryOffset + kEntrySize * (number - 1);
  Entry e;
  e.kind = at[0];
  e.mainSize = ItemWord(at, 1);
  e.ytSize = ItemWord(at, 5);
  return e;
}

// The main variable of the number as the store finds it: its kind (0 none)
// and name.
uint8_t FindMainVariable(uint32_t number, char* name) {
  for (const auto& s : kSearch) {
    Name(name, s.prefix, number);
    if (McsFindItem(kGraphFolder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk) return s.kind;
  }
  name[0] = 0;
  return 0;
}

// Appends the item's data as main memory holds it now; its size.
uint32_t AppendItem(std::vector<uint8_t>& out, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(kGraphFolder, name, nullptr, nullptr, &data, &size) != kMcsOk || data == nullptr) return 0;
  out.insert(out.end(), data, data + size);
  return size;
}

// A stored variable's data: a multiple of 4 bytes holding a function text
// variable's header whose areas lie inside it.
bool ValidStoredVariable(const uint8_t* data, uint32_t size) {
  if (size < kFunctionItemHeaderSize || size % 4 != 0) return false;
  const uint32_t format = ItemWord(data, 8);
  if (format != 3 && format != 4) return false;
  return 12ull + ItemWord(data, 0) + ItemWord(data, 4) <= size;
}

// The graph memory's data when the item is a well-formed graph memory:
// type 80, the head and directory, kinds 0 to 5 with a main size exactly
// when the kind is not 0, every stored variable valid and the sizes adding
// up to the item's size.
bool FindGraphMemory(const char* folder, const char* name, uint8_t** data, uint32_t* size) {
  uint8_t type = 0;
  if (McsFindItem(folder, name, &type, nullptr, data, size) != kMcsOk) return false;
  if (type != kGraphMemoryItemType || *data == nullptr || *size < kGraphMemoryHeadSize) return false;
  // The View Window and the table range: numbers with a digit that is not
  // decimal are damaged data.
  for (uint32_t offset = kViewWindowOffset; offset < kFlagsOffset; offset += sizeof(OBCD)) {
    OBCD value;
    std::memcpy(value.b, *data + offset, sizeof value.b);
    if (!BcdHasDecimalDigits(&value)) return false;
  }
  uint64_t position = kGraphMemoryHeadSize;
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) {
    const Entry e = ReadEntry(*data, n);
    if (e.kind > 5 || (e.kind == 0) != (e.mainSize == 0)) return false;
    for (uint32_t part : {e.mainSize, e.ytSize}) {
      if (part == 0) continue;
      if (position + part > *size || !ValidStoredVariable(*data + position, part)) return false;
      position += part;
    }
  }
  return position == *size;
}

int32_t StoreErrorCode(int32_t code) {
  if (code == 50 || code == 53) return 47;
  if (code == 52) return 64;
  return 4;
}

}  // namespace

int32_t StoreGraphMemory(const char* folder, const char* name) {
  std::vector<uint8_t> out(kGraphMemoryHeadSize, 0);
  // Sheet names: a default name is stored as four zero bytes and the rest.
  char base[kSheetNameSize];
  ReadSheetElement(kSheetRecord, kSheetBaseWordIndex, base);
  for (uint32_t i = 0; i < kGraphSheetCount; ++i) {
    uint8_t element[kSheetNameSize] = {};
    uint8_t elementType = 0;
    McsReadListElement(kGraphFolder, kSheetRecord, kSheetNameSize, i, &elementType, element);
    char text[kSheetNameSize], fallback[kSheetNameSize];
    ReadSheetElement(kSheetRecord, i, text);
    DefaultSheetName(fallback, base, i);
    if (std::strcmp(text, fallback) == 0) std::memset(element, 0, 4);
    std::memcpy(&out[kSheetNamesOffset + kSheetNameSize * i], element, kSheetNameSize);
  }
  ViewWindowRecord view{};
  LoadViewWindowVariables(view);
  std::memcpy(&out[kViewWindowOffset], &view, sizeof view);
  for (uint32_t i = 0; i < 5; ++i) {
    uint8_t value[12] = {};
    shell::ReadSystemValue(kRangeValues[i], value);
    std::memcpy(&out[kTableRangeOffset + 12 * i], value, 12);
  }
  PutWord(out, kFlagsOffset, static_cast<uint32_t>(GetGraphSheetIndex()));
  PutWord(out, kFlagsOffset + 4, IsViewWindowXLog());
  PutWord(out, kFlagsOffset + 8, IsViewWindowYLog());
  PutWord(out, kFlagsOffset + 12, GetViewWindowStateFlag());
  // The functions: each item is looked up afresh when it is copied.
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) {
    const uint32_t at = kDirectoryOffset + kEntrySize * (n - 1);
    char main[kGraphNameSize], partner[kGraphNameSize];
    const uint8_t kind = FindMainVariable(n, main);
    const uint32_t mainSize = kind != 0 ? AppendItem(out, main) : 0;
    out[at] = mainSize != 0 ? kind : 0;
    PutWord(out, at + 1, mainSize);
    Name(partner, kParametricYPrefix, n);
    PutWord(out, at + 5, AppendItem(out, partner));
  }
  const int32_t code = McsStoreItem(folder, name, kGraphMemoryItemType, static_cast<uint32_t>(out.size()), out.data());
  return code == kMcsOk ? 0 : StoreErrorCode(code);
}

bool GraphMemoryFits(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!FindGraphMemory(folder, name, &data, &size)) return false;
  uint64_t needed = 0, count = 0;
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) {
    const Entry e = ReadEntry(data, n);
    if (e.mainSize != 0) {
      needed += e.mainSize + kItemRecordSize;
      ++count;
    }
    if (e.ytSize != 0) needed += e.ytSize + kItemRecordSize;
  }
  // Older stored variables grow by their colour word when recalled.
  const bool anyStored = size > kGraphMemoryHeadSize;
  const uint64_t extra = anyStored && ItemWord(data, kFirstFormatWordOffset) != 4 ? 4 : 0;
  uint64_t freed = 0;
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) {
    char main[kGraphNameSize], partner[kGraphNameSize];
    if (FindMainVariable(n, main) != 0) freed += GetItemDataSize(kGraphFolder, main) + kItemRecordSize;
    Name(partner, kParametricYPrefix, n);
    if (McsFindItem(kGraphFolder, partner, nullptr, nullptr, nullptr, nullptr) == kMcsOk)
      freed += GetItemDataSize(kGraphFolder, partner) + kItemRecordSize;
  }
  return static_cast<uint64_t>(McsGetFreeBytes(nullptr)) + freed >= extra * count + needed;
}

int32_t RecallGraphMemory(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!FindGraphMemory(folder, name, &data, &size)) return 32;
  if (!GraphMemoryFits(folder, name)) return 4;
  // The head is copied first: every change of main memory moves the item.
  std::vector<uint8_t> head(data, data + kGraphMemoryHeadSize);
  char base[kSheetNameSize];
  ReadSheetElement(kSheetRecord, kSheetBaseWordIndex, base);
  for (uint32_t i = 0; i < kGraphSheetCount; ++i) {
    char text[kSheetNameSize + 1] = {};
    std::memcpy(text, &head[kSheetNamesOffset + kSheetNameSize * i], kSheetNameSize);
    if (text[0] == 0) DefaultSheetName(text, base, i);
    WriteSheetElement(kSheetRecord, i, text);
  }
  ViewWindowRecord view{};
  std::memcpy(&view, &head[kViewWindowOffset], sizeof view);
  StoreViewWindowVariables(view);
  for (uint32_t i = 0; i < 5; ++i) shell::WriteSystemValue(kRangeValues[i], &head[kTableRangeOffset + 12 * i]);
  SetGraphSheetIndex(static_cast<int32_t>(ItemWord(head.data(), kFlagsOffset)));
  SetViewWindowXLog(static_cast<uint8_t>(ItemWord(head.data(), kFlagsOffset + 4)));
  SetViewWindowYLog(static_cast<uint8_t>(ItemWord(head.data(), kFlagsOffset + 8)));
  SetViewWindowStateFlag(static_cast<uint8_t>(ItemWord(head.data(), kFlagsOffset + 12)));

  shell::BusyBegin();
  uint32_t position = kGraphMemoryHeadSize;
  for (uint32_t n = 1; n <= kGraphFunctionCount; ++n) {
    if (platform::PollCalculationBreak() != 0) return 1;
    DeleteGraphFunction(n);
    const Entry e = ReadEntry(head.data(), n);
    const char* prefixes[2] = {kKindPrefixes[e.kind], kParametricYPrefix};
    const uint32_t sizes[2] = {e.mainSize, e.ytSize};
    for (int part = 0; part < 2; ++part) {
      if (sizes[part] == 0) continue;
      // The source is looked up again: the deletions moved it.
      if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != kMcsOk) return 4;
      char target[kGraphNameSize];
      Name(target, prefixes[part], n);
      if (McsStoreItem(kGraphFolder, target, kFunctionItemType, sizes[part], data + position) != kMcsOk) return 4;
      position += sizes[part];
    }
  }
  return 0;
}

}  // namespace graphtable
