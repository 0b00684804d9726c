// Recording the statistics results and preparing lists and list names for
// the statistics commands.
#include "statistics/commands/app_services.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "statistics/commands/argument_readers.h"
#include "statistics/descriptive/list_routines.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"

namespace {

// An element turned into a finite real: 0, or the preparation's code.
uint16_t ElementToReal(uint8_t type, const uint8_t* data, OBCD* out) {
  if (type == kElementReal) {
    std::memcpy(out, data, sizeof(OBCD));
  } else if (type == kElementImage) {
    // The record is a local, so its two parts stay usable after the heap reset, which runs before
    // the status is looked at and so on the failing path too.
    CasNumberRecord record;
    uint8_t* image = const_cast<uint8_t*>(data);
    uint32_t status = CasConvertImageNumber(&image, &record, 0);
    CasHeapReset();
    if (status != 0) return static_cast<uint16_t>(status);
    OBCD im = record.im;
    uint16_t imClass = BcdClassify(&im);
    if (imClass == kBcdClassError) return BcdErrorCode(&im);
    // A number with an imaginary part is refused like a complex element: an expression worth 2+0i
    // yields 2, one worth 2+3i yields 16.
    if (BcdTestZero(&im) != kBcdRelEqual) return 16;
    *out = record.re;
  } else if (type == kElementComplex) {
    return 16;
  } else {
    return 32;
  }
  // Both accepted branches meet here, so stored and computed reals obey one rule: an error value
  // answers its own code, anything else not finite 43.
  uint16_t cls = BcdClassify(out);
  if (cls == kBcdClassError) return BcdErrorCode(out);
  return cls == kBcdClassFinite ? 0 : 43;
}

// An empty folder becomes the one the name is read from (a running
// program's local level first), else the current one.
void ResolveFolder(ProgNameBuffer* name) {
  // A folder given in the argument wins. When neither lookup succeeds the folder stays empty and
  // nothing is reported, so the caller's own item search has to notice.
  if (name->folder[0] != 0) return;
  char found[9] = {};
  if (McsResolveVariable(found, name->name) == 0 && found[0] != 0) {
    std::memcpy(name->folder, found, sizeof found);
    return;
  }
  // Only eight bytes are copied, so for an eight-character folder the ninth byte of name->folder
  // must already be 0. ReadStatListName clears the buffer before each read.
  char current[8];
  uint8_t* entry = nullptr;
  uint8_t index = 0;
  if (McsGetCurrentFolder(current, &entry, &index) == 0) std::memcpy(name->folder, current, 8);
}

}  // namespace

namespace {

// Null until a hook is installed; Reset then clears only the stored results.
void (*g_reset_hook)() = nullptr;

// A folder or name of at most 8 bytes, else the empty text.
void CopyListText(char* out, const char* text) {
  // A longer text becomes empty instead of being cut, so it cannot name a different item. out
  // needs 9 bytes and must not be text itself, because its first byte is cleared before text is
  // read.
  out[0] = 0;
  if (text != nullptr && std::strlen(text) <= 8) std::strcpy(out, text);
}

}  // namespace

// One hook is held at a time: a new one replaces the last, and null removes it.
void SetStatCalcResetHook(void (*hook)()) { g_reset_hook = hook; }

void StatCalcSetup::Reset() {
  StatCalcClear();
  StatDeleteResultVariables();
  StatAnsDelete();
  if (g_reset_hook != nullptr) g_reset_hook();
}

// The bytes of area stay as they were; resultsValid alone says whether they may be read.
void StatCalcSetup::ResetRequest() {
  resultsValid = 0;
  Reset();
}

// The reference is aimed at this object's own texts again, since an earlier check may have left it
// on a work list. These pointers into the object are why copying is deleted.
void StatCalcSetup::SetListPair1(const char* folder, const char* name, bool reset) {
  if (reset) ResetRequest();
  CopyListText(xFolder, folder);
  CopyListText(xName, name);
  xRef = StatListRef{xFolder, xName};
}

void StatCalcSetup::SetListPair2(const char* folder, const char* name, bool reset) {
  if (reset) ResetRequest();
  CopyListText(yFolder, folder);
  CopyListText(yName, name);
  yRef = StatListRef{yFolder, yName};
}

// Without both texts there is no frequency list, whatever one says. With both, one may still be
// true: the names are kept, but frequencyOne tells the kernels not to use them.
void StatCalcSetup::SetListPair3(const char* folder, const char* name, bool one, bool reset) {
  if (reset) ResetRequest();
  if (folder != nullptr && name != nullptr) {
    CopyListText(fFolder, folder);
    CopyListText(fName, name);
    frequencyOne = one ? 1 : 0;
  } else {
    fFolder[0] = fName[0] = 0;
    frequencyOne = 1;
  }
  fRef = StatListRef{fFolder, fName};
}

void StatCalcSetup::SetCalcType(int16_t calcType, bool reset) {
  type = calcType;
  if (reset) ResetRequest();
}

// The area is raw bytes, so values are copied out and in. Its 216 bytes hold 18 slots, k = 0..17,
// and k is not checked; slot 2 starts at byte 24.
OBCD StatCalcSetup::Slot(int k) const {
  OBCD value;
  std::memcpy(&value, area + 12 * k, sizeof value);
  return value;
}

void StatCalcSetup::SetSlot(int k, const OBCD& value) { std::memcpy(area + 12 * k, &value, sizeof value); }

namespace {

// Where a list stored as an expression is laid out element by element
// before it is checked and converted like a list variable.
constexpr const char* kStatImageList = "stimg";

// Lays the list out under a scratch name and hands it back to PrepareStatList, which then sees an
// ordinary list variable. On success the result is always in work, because the scratch list is
// deleted at the end.
uint16_t PrepareImageList(const uint8_t* data, uint32_t size, StatListRef work, uint8_t* converted) {
  std::vector<uint8_t> image(data, data + size);  // the store below moves memory
  if (CasImageDataType(image.data()) != kMcsTypeList) return 43;
  const uint32_t stored = CasStoreListImage(kStatWorkFolder, kStatImageList, image.data(), 0);
  if (stored != 0) return static_cast<uint16_t>(stored);
  const StatListRef laid{kStatWorkFolder, kStatImageList};
  uint16_t code = PrepareStatList(laid, work, converted);
  if (code == 0 && *converted == 0) {
    // Already plain reals: the laid-out list becomes the work list.
    McsDeleteItem(work.folder, work.name);
    // A rename serves within one folder, a move between two. The target name was freed just
    // before. converted is set even if this step fails, so callers must test the code first.
    const int32_t moved = std::strcmp(work.folder, kStatWorkFolder) == 0
                              ? McsRenameItem(kStatWorkFolder, kStatImageList, work.name)
                              : McsMoveItem(kStatWorkFolder, kStatImageList, work.folder, work.name);
    if (moved != 0) code = static_cast<uint16_t>(McsErrorToCalcError(moved));
    *converted = 1;
  }
  // Reached on success and failure alike; after a successful rename or move there is nothing left
  // under this name.
  McsDeleteItem(kStatWorkFolder, kStatImageList);
  return code;
}

}  // namespace

// Works from cheapest to dearest: packed reals in place, then a scan element by element, then
// conversion into work. work must name another item than list, because it is created before the
// elements are read.
uint16_t PrepareStatList(StatListRef list, StatListRef work, uint8_t* converted) {
  *converted = 0;
  uint8_t itemType = 0;
  uint16_t count = 0;
  int32_t code = McsGetListSize(list.folder, list.name, &itemType, nullptr, nullptr, &count);
  // The size query does not tell a missing item from one of another type, so the item is looked up
  // again.
  if (code == kMcsNotListOrMatrix) {
    uint8_t *record = nullptr, *data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(list.folder, list.name, &itemType, &record, &data, &size) != 0) return 65;
    // A list the user stored (Main keeps it as an expression) is a list
    // variable too.
    if (itemType == kProgTypeImage) return PrepareImageList(data, size, work, converted);
    return itemType == kMcsTypeList ? 8 : 43;
  }
  if (code != 0) return 65;
  // A list of plain reals is checked in place (each element read alone
  // checks the whole list again).
  OBCD* packed = nullptr;
  // An empty list skips this block and both conditions of the scan, and comes out as 0 with
  // converted 0.
  if (count > 0 && StatPackedReals(list, count, &packed) == 0) {
    for (uint16_t i = 0; i < count; ++i) {
      OBCD x = packed[i];
      const uint16_t cls = BcdClassify(&x);
      if (cls == kBcdClassError) return BcdErrorCode(&x);
      if (cls != kBcdClassFinite) return 43;
    }
    return 0;
  }
  bool allReal = true;
  // The scan stops at the first element that is not a real. In {1, infinity, expression} it
  // answers 43 at index 1, before any work list exists; in {1, expression, 3} it stops at index 1
  // and all three are converted.
  for (uint16_t i = 0; i < count && allReal; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (McsGetListElement(list.folder, list.name, i, &size, &data, &type) != 0) return 4;
    if (type != kElementReal) {
      allReal = false;
    } else {
      OBCD x;
      std::memcpy(&x, data, sizeof x);
      uint16_t cls = BcdClassify(&x);
      if (cls == kBcdClassError) return BcdErrorCode(&x);
      if (cls != kBcdClassFinite) return 43;
    }
  }
  if (allReal) return 0;
  // From here on a failure leaves a partly filled work list. For the lists of StatWorkList, the
  // destructor of StatCommandRun removes it.
  code = McsCreateList(work.folder, work.name, sizeof(OBCD), count, kElementReal);
  if (code != 0) return static_cast<uint16_t>(McsErrorToCalcError(code));
  for (uint16_t i = 0; i < count; ++i) {
    if (platform::PollCalculationBreak() != 0) return 1;
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    // The element is looked up afresh in each round, since the conversion and the write of the
    // round before may have moved memory.
    if (McsGetListElement(list.folder, list.name, i, &size, &data, &type) != 0) return 4;
    // The element is copied before the kernel runs: a conversion may move memory.
    uint8_t copy[kProgWorkSize];
    if (size > sizeof copy) return 7;
    std::memcpy(copy, data, size);
    OBCD x;
    uint16_t failure = ElementToReal(type, copy, &x);
    if (failure != 0) return failure;
    code = McsWriteListElement(work.folder, work.name, sizeof x, i, kElementReal, &x);
    if (code != 0) return static_cast<uint16_t>(McsErrorToCalcError(code));
  }
  *converted = 1;
  return 0;
}

// Needs at least one digit and nothing after the digits: "@local12" is local, "@LOCAL" and
// "@LOCAL1a" are not.
bool StatIsLocalFolder(const char* folder) {
  static const char kPrefix[] = "@LOCAL";
  // A folder shorter than the prefix fails at its terminating 0, so nothing past its end is read.
  for (size_t i = 0; i < sizeof kPrefix - 1; ++i)
    if (std::toupper(static_cast<unsigned char>(folder[i])) != kPrefix[i]) return false;
  const char* digits = folder + sizeof kPrefix - 1;
  if (*digits == 0) return false;
  for (; *digits != 0; ++digits)
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  return true;
}

uint16_t ReadStatListName(uint16_t mode, const char** cursor, ProgNameBuffer* name, uint8_t* flags) {
  *name = ProgNameBuffer{};
  if (mode == kStatListNameFrequency) {
    // The name of a list variable is taken as it is; any other argument as
    // a value (the number 1 or a list value, copied to "stmp").
    const char* start = *cursor;
    // A failed attempt here is not an error: the cursor goes back and the argument is read as a
    // value. A list stored as an expression also takes that way and is copied.
    if (ProgReadName(cursor, name, flags) == 0 && (*flags & kProgArgPresent) != 0) {
      ResolveFolder(name);
      uint8_t type = 0;
      uint8_t *record = nullptr, *data = nullptr;
      uint32_t size = 0;
      if (McsFindItem(name->folder, name->name, &type, &record, &data, &size) == 0 && type == kMcsTypeList)
        return StatIsLocalFolder(name->folder) ? 38 : 0;
    }
    *cursor = start;
    *name = ProgNameBuffer{};
    ProgArgSlot slot;
    // Static, so the buffer is shared by all calls and its content does not outlive the next one.
    static uint8_t work[kProgWorkSize];
    uint8_t isList = 0;
    uint16_t code = StatReadFrequencyValue(cursor, &slot, work, StatListRef{kStatWorkFolder, kStatTempList},
                                           flags, &isList, 1);
    // For the number 1 or no argument the name stays empty, which is how StatReadSizeOrFrequency
    // knows that there is no list.
    if (code == 0 && isList != 0) {
      std::strcpy(name->folder, kStatWorkFolder);
      std::strcpy(name->name, kStatTempList);
    }
    return code;
  }
  uint16_t code = ProgReadName(cursor, name, flags);
  if (code != 0) return code;
  if ((*flags & kProgArgPresent) == 0) return 2;
  ResolveFolder(name);
  // Tested before the search, so a local name gives 38 even if no such variable exists.
  if (StatIsLocalFolder(name->folder)) return 38;
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  // Only existence is checked, not the type: StatReadNumberOrList relies on a number variable
  // passing here.
  if (McsFindItem(name->folder, name->name, &type, &record, &data, &size) != 0) return 65;
  return 0;
}

