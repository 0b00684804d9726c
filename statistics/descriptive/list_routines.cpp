/*
 * Checks, totals, sorts and scans list variables of decimal numbers. A list is screened by the
 * kinds of its elements; when it holds nothing but 12-byte reals, a pointer straight into its
 * storage replaces reads of single elements, and the sort writes through that pointer, changing
 * the variable itself. Frequencies copied between arrays take their own path, with whole numbers
 * tried first and general decimals as the fallback. The long loops poll for Break, and several
 * routines also write a failure's code into their outputs as an error value.
 */
#include "statistics/descriptive/list_routines.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "numbers/complex_pair.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kUndefinedVariable = 65;
constexpr uint16_t kNoCompare = 240;

uint16_t ExponentWord(const OBCD& x) { return static_cast<uint16_t>(x.b[10] | x.b[11] << 8); }

uint8_t Kind(const OBCD& x) { return static_cast<uint8_t>(x.b[0] >> 4); }

// Digit k (0 = the first) of the mantissa.
uint32_t Digit(const OBCD& x, int k) {
  // The first digit shares byte 0 with the kind; after it each byte holds two, the odd k in the
  // high half. Digits 13 and 14 are thus byte 7.
  if (k == 0) return x.b[0] & 0x0F;
  uint8_t byte = x.b[(k + 1) / 2];
  return (k % 2 == 1) ? byte >> 4 : byte & 0x0F;
}

// A non-finite frequency: an error value's code, else 8.
uint16_t NonFinite(const OBCD& x) {
  return Kind(x) == kBcdKindError ? BcdErrorCode(&x) : uint16_t{kStatIncorrectArgument};
}

void SetBoth(uint16_t code, OBCD* a, OBCD* b) {
  BcdSetError(code, a);
  BcdSetError(code, b);
}

// The value of element i (type 1: its 12 bytes; type 18: the image's value,
// which must be real); 4 for anything else.
uint16_t ElementValue(StatListRef list, uint32_t i, OBCD* out) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetListElement(list.folder, list.name, i, &size, &data, &type) != 0) return kStatMemory;
  if (type == kElementReal && size == sizeof(OBCD)) {
    std::memcpy(out->b, data, sizeof out->b);
    return kStatOk;
  }
  if (type != kElementImage) return kStatMemory;
  CBCD value{};
  CasNumberRecord record{};
  if (CasConvertImageNumber(&data, &record, 0) != 0) return kStatMemory;
  value.re = record.re;
  value.im = record.im;
  // An image with an imaginary part cannot be ordered, so it counts as unreadable.
  if (BcdComplexIsReal(&value) != 1) return kStatMemory;
  *out = value.re;
  return kStatOk;
}

}  // namespace

uint16_t StatCheckList(StatListRef list, uint16_t* count, bool limitCount) {
  uint8_t kinds = 0;
  int32_t code = McsGetListElementTypes(list.folder, list.name, &kinds);
  if (code == kMcsFolderNotFound || code == kMcsItemNotFound) return kUndefinedVariable;
  if (code != 0) return kStatMemory;
  // kinds is a set of bits, one list may show several. This test comes first, so a list with bits
  // 0x02 and 0x04 answers 16, not 8.
  if (kinds & 0x02) return kStatDomain;
  if ((kinds & 0x0C) != 0 || kinds == 0) return kStatIncorrectArgument;
  uint16_t n = 0;
  if (McsGetListSize(list.folder, list.name, nullptr, nullptr, nullptr, &n) != 0) return kStatMemory;
  // Callers that pass false take over the size test themselves, as StatListMinMaxFreq does once it
  // knows the shorter length.
  if (limitCount && (n == 0 || n > kMaxElements)) return kStatInvalidDimension;
  *count = n;
  return kStatOk;
}

uint16_t StatPackedReals(StatListRef list, uint16_t count, OBCD** data) {
  uint8_t kinds = 0;
  uint32_t size = 0;
  uint16_t n = 0;
  if (McsGetListElementTypes(list.folder, list.name, &kinds) != 0 ||
      McsGetListSize(list.folder, list.name, nullptr, nullptr, &size, &n) != 0)
    return kStatMemory;
  // Every element a 12-byte real: one kind, and the item holds exactly the
  // header, n descriptors and n numbers.
  if (kinds != 0x01 || size != 4 + 16u * n || n < count) return kStatIncorrectArgument;
  // The answer points into the list's own storage and is good only while the item stays in place.
  uint8_t* first = nullptr;
  if (McsGetListElement(list.folder, list.name, 0, nullptr, &first, nullptr) != 0) return kStatMemory;
  *data = reinterpret_cast<OBCD*>(first);
  return kStatOk;
}

void StatFillResultErrors(uint16_t code, StatOneVarResult* result) {
  for (OBCD& value : result->values) BcdSetError(code, &value);
}

uint16_t StatFrequencyTotal(StatListRef frequencies, OBCD* total) {
  uint16_t count = 0;
  OBCD* f = nullptr;
  uint16_t code = StatCheckList(frequencies, &count, false);
  if (code == 0) code = StatPackedReals(frequencies, count, &f);
  if (code != 0) {
    BcdSetError(code, total);
    return 1;
  }
  *total = StatDigit(0);
  BusyBegin();
  // This follows the single elements, not the total: 1 and -1 add up to 0 and still count as
  // non-zero frequencies.
  bool nonZero = false;
  for (uint16_t i = 0; i < count; ++i) {
    OBCD value = f[i];
    BcdAddBuiltin(total, &value);
    if (BcdTestZero(&value) != 1) nonZero = true;
    if (uint16_t stop = StatPollBreak()) {
      BcdSetError(stop, total);
      return 1;
    }
  }
  if (!nonZero) {
    BcdSetError(kStatInvalidDimension, total);
    return 1;
  }
  return StatIsError(*total) ? 1 : 0;
}

uint16_t StatCopyIntegerFrequencies(const OBCD* source, OBCD* target, uint16_t count, uint32_t* total) {
  // The copies go to the target only when every element passed, so that a
  // failed pass leaves a shared source and target array as they were.
  std::vector<OBCD> copies(source, source + count);
  uint32_t sum = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (uint16_t stop = StatPollBreak()) return stop;
    OBCD f = source[i];
    uint16_t w = ExponentWord(f);
    // A value that is no finite number is refused before the zero test:
    // undefined, TRUE and FALSE carry an exponent word of 0 too.
    if (Kind(f) != kBcdKindFinite) return NonFinite(f);
    if (w == 0) continue;
    if (w > 0x5000) return kStatDomain;
    if (w > 0x1004) return kStatCalculation;
    if (w < 0x1000) return kStatDomain;
    // e is the place of the units digit. 250 has the word 0x1002, so digits 0 to 2 build 2, 25,
    // 250 and the rest must be 0; 2.5 has e = 0 and fails at its digit 5.
    int e = w & 0xF;
    uint32_t value = 0;
    for (int k = 0; k <= 14; ++k) {
      if (k <= e)
        value = value * 10 + Digit(f, k);
      else if (Digit(f, k) != 0)
        return kStatDomain;
    }
    // Five digits still reach 99999, but the value has to fit the two bytes written below.
    if (value > 65535) return kStatCalculation;
    // This cannot overflow: 65535 elements of 65535 make 4294836225, which is below 2^32.
    sum += value;
    // The value is cached in binary over the copy's last bytes, 300 as 0x01 and 0x2C, so the copy
    // no longer serves as an exact decimal.
    copies[i].b[7] = static_cast<uint8_t>(value >> 8);
    copies[i].b[8] = static_cast<uint8_t>(value & 0xFF);
  }
  std::copy(copies.begin(), copies.end(), target);
  *total = sum;
  return kStatOk;
}

// Meaningful only for copies from a successful integer pass; after the decimal fallback these
// bytes are ordinary number data.
uint32_t StatCachedFrequency(const OBCD& copy) { return uint32_t{copy.b[7]} << 8 | copy.b[8]; }

uint16_t StatCopyFrequencies(const OBCD* source, OBCD* target, uint16_t count, uint32_t* integerTotal,
                             OBCD* total) {
  // On success the decimal total is left unwritten. The marker 0xFFFFFFFF set otherwise is larger
  // than any integer total, so callers can tell the two forms apart.
  if (StatCopyIntegerFrequencies(source, target, count, integerTotal) == 0) return kStatOk;
  *integerTotal = 0xFFFFFFFF;
  *total = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    if (uint16_t stop = StatPollBreak()) return stop;
    OBCD f = source[i];
    uint16_t w = ExponentWord(f);
    if (Kind(f) != kBcdKindFinite) return NonFinite(f);
    if (w != 0) {
      if (w > 0x5000) return kStatDomain;
      if (w > 0x1009) return kStatCalculation;
      if (w < 0x0991) return kStatDomain;
      BcdAdd(total, &f);
    }
    // Unlike the integer pass, this writes as it goes, so a failure leaves the target partly
    // filled.
    target[i] = f;
  }
  return kStatOk;
}

uint16_t StatHeapSortPaired(uint16_t n, StatListRef key, StatListRef carried, uint16_t order) {
  if (n <= 1) return kStatOk;
  OBCD* keys = nullptr;
  OBCD* values = nullptr;
  if (uint16_t code = StatPackedReals(key, n, &keys)) return code;
  if (uint16_t code = StatPackedReals(carried, n, &values)) return code;
  BusyBegin();
  // Indexed from 1 as the method is written.
  OBCD* k1 = keys - 1;
  OBCD* c1 = values - 1;
  // While l is above 1 the heap is being built from the last parent down; for n = 5 that places
  // positions 2 and 1. After that each round shrinks r by one.
  uint32_t l = n / 2 + 1, r = n;
  for (;;) {
    OBCD k, c;
    if (l > 1) {
      --l;
      k = k1[l];
      c = c1[l];
    } else {
      k = k1[r];
      c = c1[r];
      // The root is the extreme of the remaining heap and takes its final place at the end; the
      // pair it displaces is sifted in from the top.
      k1[r] = k1[1];
      c1[r] = c1[1];
      if (--r == 1) {
        k1[1] = k;
        c1[1] = c;
        return kStatOk;
      }
    }
    uint32_t i = l, j = 2 * l;
    while (j <= r) {
      // Order 0 sorts ascending with the larger child rising; any other order sorts descending
      // with the smaller one rising. On equal children the first goes right and the second left.
      if (order == 0) {
        if (j < r && !StatGreater(k1[j], k1[j + 1])) ++j;
        if (!StatLess(k, k1[j])) break;
      } else {
        if (j < r && StatGreater(k1[j], k1[j + 1])) ++j;
        if (!StatGreater(k, k1[j])) break;
      }
      k1[i] = k1[j];
      c1[i] = c1[j];
      i = j;
      j = 2 * j;
    }
    k1[i] = k;
    c1[i] = c;
    // Break is polled only here, once k and c are back in the lists; stopping inside the sift
    // would lose that pair.
    if (uint16_t stop = StatPollBreak()) return stop;
  }
}

uint16_t StatListMinMax(StatListRef list, OBCD* minimum, OBCD* maximum) {
  BusyBegin();
  uint16_t count = 0;
  if (uint16_t code = StatCheckList(list, &count)) return SetBoth(code, minimum, maximum), code;
  // A list of plain reals is read in place (each element read alone checks
  // the whole list again); images and other elements one by one.
  OBCD* packed = nullptr;
  // A failure here is no error, it only selects the slower reading of single elements.
  if (StatPackedReals(list, count, &packed) != 0) packed = nullptr;
  auto element = [&](uint16_t i, OBCD* x) -> uint16_t {
    if (packed == nullptr) return ElementValue(list, i, x);
    *x = packed[i];
    return kStatOk;
  };
  OBCD first{};
  if (uint16_t code = element(0, &first)) return SetBoth(code, minimum, maximum), code;
  *minimum = first;
  *maximum = first;
  for (uint16_t i = 1; i < count; ++i) {
    if (uint16_t stop = StatPollBreak()) return SetBoth(stop, minimum, maximum), stop;
    OBCD x{};
    if (uint16_t code = element(i, &x)) return SetBoth(code, minimum, maximum), code;
    // The comparison gets a writable copy, so x stays as it was read for storing below.
    OBCD probe = x;
    uint16_t relation = BcdCompare(&probe, minimum);
    if (relation == kNoCompare) {
      *minimum = probe;
      *maximum = probe;
      return BcdErrorCode(&probe);
    }
    if (relation == 2) *minimum = x;
    probe = x;
    relation = BcdCompare(&probe, maximum);
    if (relation == kNoCompare) {
      *maximum = probe;
      return BcdErrorCode(&probe);
    }
    if (relation == 4) *maximum = x;
  }
  return kStatOk;
}

uint16_t StatListMinMaxFreq(StatListRef list, StatListRef frequencies, OBCD* minimum, OBCD* maximum) {
  BusyBegin();
  uint16_t count = 0, frequencyCount = 0;
  uint16_t code = StatCheckList(list, &count, false);
  if (code == 0) code = StatCheckList(frequencies, &frequencyCount, false);
  if (code != 0) return SetBoth(code, minimum, maximum), code;
  // Values and frequencies are paired by position, and the longer list's tail is ignored: 10
  // values with 8 frequencies use the first 8.
  uint16_t n = count < frequencyCount ? count : frequencyCount;
  if (n == 0 || n > kMaxElements) return SetBoth(kStatInvalidDimension, minimum, maximum), kStatInvalidDimension;
  OBCD* xs = nullptr;
  OBCD* fs = nullptr;
  code = StatPackedReals(list, n, &xs);
  if (code == 0) code = StatPackedReals(frequencies, n, &fs);
  if (code != 0) return SetBoth(code, minimum, maximum), code;
  bool any = false;
  for (uint16_t i = 0; i < n; ++i) {
    if (uint16_t stop = StatPollBreak()) return SetBoth(stop, minimum, maximum), stop;
    OBCD f = fs[i];
    uint16_t sign = BcdSign(&f);
    if (sign == 1) continue;
    if (sign != 4) return SetBoth(kStatDomain, minimum, maximum), kStatCalculation;
    const OBCD& x = xs[i];
    // The start is the first value with a positive frequency, not element 0. Values 1, 5, 3 with
    // frequencies 0, 2, 1 give 3 and 5.
    if (!any) {
      *minimum = x;
      *maximum = x;
      any = true;
      continue;
    }
    if (StatCompare(x, *minimum) == 2) *minimum = x;
    if (StatCompare(x, *maximum) == 4) *maximum = x;
  }
  // When every frequency is zero there is no value to report, and both outputs carry the error.
  if (!any) return SetBoth(kStatCalculation, minimum, maximum), kStatCalculation;
  return kStatOk;
}
