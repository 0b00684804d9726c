// The statistics command argument readers.
#include "statistics/commands/argument_readers.h"

#include <cstring>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/commands/app_services.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"

namespace {

// The number-argument rule on an argument already read (type as read); an
// infinity passes when allowInfinity is set.
uint16_t CheckNumber(ProgArgSlot* slot, uint8_t* work, uint8_t* type, uint8_t allowInfinity) {
  // An expression is evaluated into the slot first and type is changed to real, so callers see a
  // plain number. One with a nonzero imaginary part gives 43, while an argument already read as
  // complex gives 16.
  if (*type == kProgTypeImage) {
    uint16_t code = ProgConvertArgument(slot, work, kProgTypeReal);
    if (code != 0) return code;
    OBCD im = slot->im;
    if (BcdClassify(&im) != kBcdClassFinite || BcdTestZero(&im) != kBcdRelEqual) return 43;
    *type = kProgTypeReal;
  }
  if (*type == kProgTypeComplex) return 16;
  if (*type != kProgTypeReal) return 43;
  uint16_t cls = BcdClassify(&slot->re);
  if (cls == kBcdClassFinite) return 0;
  // An error value reports its own code even where infinities are allowed. An undefined value gets
  // 43 in both cases.
  if (cls == kBcdClassError) return BcdErrorCode(&slot->re);
  if (allowInfinity != 0 && (cls == kBcdClassPlusInfinity || cls == kBcdClassMinusInfinity)) return 0;
  return 43;
}

// A missing argument is caught here with 2, before the slot is examined.
uint16_t ReadNumber(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type, uint8_t* flags,
                    uint8_t allowInfinity) {
  uint16_t code = ProgReadArgument(cursor, slot, work, type, flags, 1);
  if (code != 0) return code;
  if ((*flags & kProgArgPresent) == 0) return 2;
  return CheckNumber(slot, work, type, allowInfinity);
}

// The value -1 ends the table and so cannot be a position: with {1, 3, -1}, index 3 is listed and
// index 0 is not.
bool Listed(const int32_t* positions, int32_t index) {
  for (; *positions != -1; ++positions)
    if (*positions == index) return true;
  return false;
}

// Compares a raw argument with a quoted text.
bool IsQuoted(const char* text, uint32_t length, const char* inner) {
  // The length is compared first, which keeps both quote positions inside the argument; text need
  // not end in 0. For > n is 1, so the length must be 3 with quotes at 0 and 2.
  uint32_t n = static_cast<uint32_t>(std::strlen(inner));
  return length == n + 2 && text[0] == '"' && text[n + 1] == '"' && ByteCompareN(text + 1, inner, n) == 0;
}

}  // namespace

uint16_t StatReadNumberArgument(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type,
                                uint8_t* flags) {
  return ReadNumber(cursor, slot, work, type, flags, 0);
}

// Fewer than n arguments are no failure: reading ends with 0 at the last one and the number read
// is not reported. A caller that needs exactly n has to count separately.
uint16_t StatReadNumbers(const char** cursor, uint16_t n, ProgArgSlot* slots, uint8_t* types) {
  if (n < 1) return 8;
  static uint8_t work[kProgWorkSize];
  for (uint16_t i = 0;; ++i) {
    uint8_t flags = 0;
    uint16_t code = ReadNumber(cursor, &slots[i], work, &types[i], &flags, 0);
    if (code != 0) return code;
    if ((flags & kProgArgLast) != 0) return 0;
    ProgSkipSeparator(cursor);
    // Tested before i advances, so slots[n] is never written. With n = 2 and the arguments 5, 6,
    // 7, the third is not read and the answer is 8.
    if (i + 1 == n) return 8;
  }
}

// After success the count is one less than the number of arguments: three numbers leave 2. After a
// failed read it is the index of the argument that failed.
uint16_t StatReadNumbersCounted(const char** cursor, ProgArgSlot* slots, uint8_t* work, uint16_t n,
                                uint8_t hasList, const int32_t* infinities, int32_t* count) {
  if (n < 1 || n > 5) return 45;
  if (hasList != 0 && infinities == nullptr) return 45;
  *count = 0;
  for (;;) {
    int32_t i = *count;
    uint8_t type = 0, flags = 0;
    // Infinity is admitted position by position, so the same value can pass at one index and give
    // 43 at another.
    uint8_t allow = hasList != 0 && Listed(infinities, i) ? 1 : 0;
    uint16_t code = ReadNumber(cursor, &slots[i], work, &type, &flags, allow);
    if (code != 0) return code;
    if ((flags & kProgArgLast) != 0) return 0;
    ProgSkipSeparator(cursor);
    if (i + 1 >= n) return 45;
    ++*count;
  }
}

uint16_t StatReadNumbersInf(const char** cursor, ProgArgSlot* slots, uint8_t* work, uint16_t n, uint8_t hasList,
                            const int32_t* infinities) {
  int32_t count = 0;
  return StatReadNumbersCounted(cursor, slots, work, n, hasList, infinities, &count);
}

// Type and code must be read together: an expression that fails, or a real that cannot be read,
// still returns its type, with the reason in code.
uint8_t StatClassifyVariable(const char* folder, const char* name, ProgArgSlot* slot, uint16_t* code) {
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  *code = 0;
  if (McsFindItem(folder, name, &type, &record, &data, &size) != 0) {
    *code = 65;
    return 0;
  }
  if (type == kProgTypeImage) {
    // The conversion works on a copy because it may move the memory that data points into.
    static uint8_t copy[kProgWorkSize];
    if (size > sizeof copy) {
      *code = 7;
      return type;
    }
    std::memcpy(copy, data, size);
    uint8_t* image = copy;
    CasNumberRecord value;
    uint32_t status = CasConvertImageNumber(&image, &value, 0);
    CasHeapReset();
    OBCD im = value.im;
    // The status comes first, as the converted value counts only after a successful conversion.
    // Then an error value gives its own code, and only a finite real part with a zero imaginary
    // part is accepted.
    if (status != 0) {
      *code = static_cast<uint16_t>(status);
    } else if (BcdClassify(&value.re) == kBcdClassError) {
      *code = BcdErrorCode(&value.re);
    } else if (BcdClassify(&value.re) == kBcdClassFinite && BcdClassify(&im) == kBcdClassFinite &&
               BcdTestZero(&im) == kBcdRelEqual) {
      // An expression variable worth a half is thus reported as real, the same as a stored number.
      slot->re = value.re;
      BcdSetZero(&slot->im);
      return kProgTypeReal;
    } else {
      *code = 43;
    }
    return type;
  }
  // The value is not tested for being finite here; StatReadNumberOrList does that, because it
  // knows whether infinity is allowed.
  if (type == kProgTypeReal) {
    if (McsReadItemData(folder, name, 0, sizeof(OBCD), &slot->re) != 0) *code = 14;
    BcdSetZero(&slot->im);
    return type;
  }
  if (type != kProgTypeList) *code = 43;
  return type;
}

// Tries the argument as a variable name first, then rewinds and evaluates it. In mode 2 there is
// no second try, and the failure of the first is final.
uint16_t StatReadNumberOrList(const char** cursor, ProgArgSlot* slot, uint8_t* work, uint8_t* type,
                              uint8_t* flags, uint16_t mode, ProgNameBuffer* name, uint8_t allowInfinity) {
  const char* start = *cursor;
  uint16_t code = ReadStatListName(kStatListNameRequired, cursor, name, flags);
  if (code == 0) {
    uint16_t classCode = 0;
    uint8_t itemType = StatClassifyVariable(name->folder, name->name, slot, &classCode);
    // Only name describes the list; the slot holds no value for it.
    if (itemType == kProgTypeList) {
      *type = kProgTypeList;
      return 0;
    }
    if (mode == 2) return 43;
    if (itemType == kProgTypeReal && classCode == 0) {
      uint16_t cls = BcdClassify(&slot->re);
      if (cls == kBcdClassError) return BcdErrorCode(&slot->re);
      if (cls == kBcdClassFinite ||
          (allowInfinity != 0 && (cls == kBcdClassPlusInfinity || cls == kBcdClassMinusInfinity))) {
        *type = kProgTypeReal;
        return 0;
      }
      // A real variable with an infinite value that is not allowed, or an undefined one, is
      // refused at once, since evaluating it again could not help.
      return 43;
    }
  } else if (mode == 2) {
    return code;
  }
  *cursor = start;
  // Reached when the argument is no usable name, such as 2+3, or names a variable that is not a
  // plain real, so the whole text is read again from its start.
  code = ProgReadArgument(cursor, slot, work, type, flags, 1);
  if (code != 0) return code;
  if ((*flags & kProgArgPresent) == 0) return 2;
  // A list arriving as a value has no usable name. The name read may have ended with 38 after
  // filling in the folder, and that code is given again here.
  if (*type == kProgTypeList) return StatIsLocalFolder(name->folder) ? 38 : 43;
  return CheckNumber(slot, work, type, allowInfinity);
}

// With allowList set, a missing argument means the frequency 1 and other ordinary numbers are
// refused; with it clear, an argument is required and any real passes unchecked.
uint16_t StatReadFrequencyValue(const char** cursor, ProgArgSlot* slot, uint8_t* work, StatListRef temp,
                                uint8_t* flags, uint8_t* isList, uint8_t allowList) {
  *isList = 0;
  uint8_t type = 0;
  uint16_t code = ProgReadArgument(cursor, slot, work, &type, flags, 1);
  if (code != 0) return code;
  if ((*flags & kProgArgPresent) == 0) {
    if (allowList == 0) return 2;
    BcdFromInt32(1, &slot->re);
    BcdSetZero(&slot->im);
    return 0;
  }
  if (type == kProgTypeReal) {
    if (allowList == 0) return 0;
    OBCD one, value = slot->re;
    BcdFromInt32(1, &one);
    uint16_t relation = BcdCompare(&value, &one);
    if (relation == kBcdRelEqual) return 0;
    // Any ordered result other than equal means a number that is not 1, so a frequency of 2 gives
    // 16. No relation means that the value cannot be compared, and the lines below find its code.
    if (relation != kBcdRelNone) return 16;
    if (BcdClassify(&slot->re) == kBcdClassUndefined) return 43;
    uint16_t error = BcdErrorCode(&value);
    return error != 0 ? error : 43;
  }
  if (type == kProgTypeComplex) return 16;
  if (type == kProgTypeList && allowList != 0) {
    // Every list value goes to the same temporary item, so StatKeepFrequencyCopy has to run before
    // a second frequency is read.
    uint32_t stored = CasStoreListImage(temp.folder, temp.name, slot->image, 1);
    if (stored != 0) return static_cast<uint16_t>(stored);
    *isList = 1;
    return 0;
  }
  // Expressions end here too, and so do lists when allowList is 0.
  return 32;
}

uint16_t StatReadSizeOrFrequency(const char** cursor, ProgArgSlot* slot, StatListRef* ref, uint8_t* flags,
                                 uint8_t* isList, uint8_t dataMode, ProgNameBuffer* name) {
  *isList = 0;
  if (dataMode == 0) {
    static uint8_t work[kProgWorkSize];
    uint8_t type = 0;
    uint16_t code = ProgReadArgument(cursor, slot, work, &type, flags, 1);
    if (code != 0) return code;
    if ((*flags & kProgArgPresent) == 0) return 2;
    // Neither sign, wholeness nor finiteness is checked here; that remains with the caller.
    if (type == kProgTypeReal) return 0;
    return type == kProgTypeComplex ? 16 : 32;
  }
  uint16_t code = ReadStatListName(kStatListNameFrequency, cursor, name, flags);
  // ref points into name, so name must live as long as ref is used. Without an argument ref keeps
  // its old value, and the number 1 leaves empty texts and isList 0.
  if ((*flags & kProgArgPresent) != 0) {
    *ref = StatListRef{name->folder, name->name};
    *isList = name->folder[0] != 0 && name->name[0] != 0 ? 1 : 0;
  }
  return code;
}

uint16_t StatKeepFrequencyCopy(StatListRef* frequencies, StatListRef work) {
  // The texts are compared, not the pointers, because the reference usually points into a name
  // buffer.
  if (std::strcmp(frequencies->folder, kStatWorkFolder) != 0 || std::strcmp(frequencies->name, kStatTempList) != 0)
    return 0;
  // The old work list is removed to free the name. The rename stays inside the work folder, so
  // work must lie there, as the lists of StatWorkList do.
  McsDeleteItem(work.folder, work.name);
  int32_t code = McsRenameItem(kStatWorkFolder, kStatTempList, work.name);
  if (code != 0) return static_cast<uint16_t>(McsErrorToCalcError(code));
  *frequencies = work;
  return 0;
}

uint16_t StatPrepareFrequencyList(StatListRef* frequencies, StatListRef work, uint8_t isList) {
  if (isList == 0) return 0;
  uint8_t converted = 0;
  uint16_t code = PrepareStatList(*frequencies, work, &converted);
  if (code != 0) return code;
  // Unconverted lists are used where they are, so the reference changes only when work really
  // holds the data.
  if (converted != 0) *frequencies = work;
  return 0;
}

int32_t StatConditionCode(const char* text, uint32_t length) {
  if (IsQuoted(text, length, ">")) return -1;
  // This text is two bytes long, so the quoted argument has 4.
  if (IsQuoted(text, length, "\xee\x11")) return 0;
  if (IsQuoted(text, length, "<")) return 1;
  return 2;
}

int32_t StatTailCode(const char* text, uint32_t length) {
  static const char* const kTails[] = {"L", "C", "R", "l", "c", "r"};
  // The result comes from the table's order: "C" at 1 gives 1 % 3 - 1 = 0, "r" at 5 gives 5 % 3 -
  // 1 = 1. Reordering the entries changes the codes.
  for (int i = 0; i < 6; ++i)
    if (IsQuoted(text, length, kTails[i])) return i % 3 - 1;
  return 2;
}

uint16_t StatReadOnOff(const char** cursor, uint8_t* flags, uint8_t* on) {
  char text[32];
  uint32_t length = 0;
  uint16_t code = ProgReadRawArgument(cursor, text, sizeof text, &length, flags);
  if (code != 0) return code;
  *on = 0;
  if ((*flags & kProgArgPresent) == 0) return 0;
  const ProgServices& services = ProgGetServices();
  const char* onText = services.keywordText(kTokenOn);
  const char* offText = services.keywordText(kTokenOff);
  // The length is compared as well, so a longer word that merely begins with the keyword does not
  // match.
  if (length == std::strlen(onText) && ByteCompareN(text, onText, static_cast<int>(length)) == 0) {
    *on = 1;
    return 0;
  }
  if (length == std::strlen(offText) && ByteCompareN(text, offText, static_cast<int>(length)) == 0) return 0;
  return 2;
}
