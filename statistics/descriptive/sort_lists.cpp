#include "statistics/descriptive/sort_lists.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "algebra/core/entries/image_numbers.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/comparisons.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"
#include "statistics/app/list_variables.h"
#include "statistics/commands/app_services.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"

namespace {

constexpr uint16_t kWrongArgumentType = 43;
constexpr uint16_t kLocked = 47;
constexpr uint16_t kUndefinedVariable = 65;
constexpr uint16_t kFailed = 240;
constexpr const char* kWork = "@APLWORK";

enum Relation : uint16_t { kEqual = 1, kLess = 2, kGreater = 4 };

// One operand of a comparison: a number (real or complex) or a text.
struct Operand {
  bool isText = false;
  bool isReal = true;
  CBCD value{};
  std::string text;
};

// An expression image: its value, or its text when it is no number. 15 for
// an overflow, 16 when it is neither.
uint16_t ImageOperand(const uint8_t* data, uint32_t size, Operand* out) {
  std::vector<uint8_t> image(data, data + size);
  uint8_t* at = image.data();
  CasNumberRecord record{};
  uint32_t status = CasConvertImageNumber(&at, &record, 0);
  if (status == kStatOverflow) return kStatOverflow;
  if (status == 0) {
    out->value.re = record.re;
    out->value.im = record.im;
    out->isReal = BcdComplexIsReal(&out->value) == 1;
    return kStatOk;
  }
  char* text = CasImageToString(image.data(), 1);
  if (text == nullptr) return kStatDomain;
  out->isText = true;
  out->text = text;
  CasFree(text);
  return kStatOk;
}

// Reads element i of the type the caller gave. Strings are read whole,
// bounded by the element's stored size, however long they are.
uint16_t ReadOperand(StatListRef list, uint32_t i, uint8_t type, Operand* out) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  switch (type) {
    case kElementReal:
      if (McsReadListElement(list.folder, list.name, sizeof(OBCD), i, nullptr, &out->value.re) != 0)
        return kStatMemory;
      out->value.im = StatDigit(0);
      return kStatOk;
    case kElementComplex:
      if (McsReadListElement(list.folder, list.name, sizeof(CBCD), i, nullptr, &out->value) != 0) return kStatMemory;
      out->isReal = false;
      return kStatOk;
    case kElementString: {
      if (McsGetListElement(list.folder, list.name, i, &size, &data, nullptr) != 0) return kStatMemory;
      uint32_t length = 0;
      while (length < size && data[length] != 0) ++length;
      out->isText = true;
      out->text.assign(reinterpret_cast<const char*>(data), length);
      return kStatOk;
    }
    case kElementImage:
      if (McsGetListElement(list.folder, list.name, i, &size, &data, nullptr) != 0) return kStatMemory;
      return ImageOperand(data, size, out);
    default:
      return kStatDomain;
  }
}

// Two reals by value; when they cannot be compared, equal kinds are equal
// and an undefined value sorts last. 240 with the code in *error, and
// *repoll set when a pending break may replace it.
uint16_t CompareReals(OBCD a, const OBCD& b, uint16_t* error, bool* repoll) {
  uint16_t relation = BcdCompare(&a, &b);
  if (relation != kFailed) return relation;
  uint16_t ka = BcdClassify(&a), kb = BcdClassify(&b);
  *error = kStatDomain;
  if (ka == kBcdClassError) return kFailed;
  if (ka == kb) return kEqual;
  if (ka == kBcdClassUndefined) return kGreater;
  if (kb == kBcdClassUndefined) return kLess;
  *repoll = true;
  return kFailed;
}

bool SameList(StatListRef a, StatListRef b) {
  return TextCompare(a.folder, b.folder) == 0 && TextCompare(a.name, b.name) == 0;
}

// The kinds query's failure as the sort reports it.
uint16_t KindsFailure(int32_t code) {
  if (code == kMcsFolderNotFound || code == kMcsItemNotFound) return kUndefinedVariable;
  return code == kMcsNotListOrMatrix ? kWrongArgumentType : uint16_t{kStatMemory};
}

// The count of a list the sort may change, or 65, 43, 4, 47.
uint16_t WritableCount(StatListRef list, uint16_t* count) {
  uint8_t kinds = 0;
  if (int32_t code = McsGetListElementTypes(list.folder, list.name, &kinds)) return KindsFailure(code);
  if (McsGetListSize(list.folder, list.name, nullptr, nullptr, nullptr, count) != 0) return kStatMemory;
  return kStatOk;
}

bool Protected(StatListRef list) {
  return McsIsItemLocked(list.folder, list.name) == 1 || IsListLocked(list.folder, list.name);
}

// Creates a work list and deletes it when it goes out of scope.
struct WorkList {
  const char* name;
  ~WorkList() { McsDeleteItem(kWork, name); }
};

// An element that cannot be ordered: an error value, TRUE or FALSE.
bool Unorderable(const OBCD& x) {
  uint16_t klass = BcdClassify(&x);
  return klass == kBcdClassError || klass == kBcdClassTrue || klass == kBcdClassFalse;
}

// The order of a key list whose elements are all finite reals and all
// different: any correct sort gives the one order there is, so it is found
// by a sort in memory over the values read once, with the same comparison
// as the quicksort below (and a Break poll every 1,024 comparisons). True
// with perm filled (positions 1 .. n at perm[0 .. n-1]); false when an
// element is not a finite real or two are equal, for the quicksort to
// decide, or with *stop set when Break stopped the sort.
bool SortDistinctReals(StatListRef key, uint16_t n, uint16_t mode, uint16_t* perm, uint16_t* stop) {
  std::vector<OBCD> values(n);
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t type = 0;
    uint32_t size = 0;
    if (McsGetListElement(key.folder, key.name, i, &size, nullptr, &type) != 0 || type != kElementReal ||
        size < sizeof(OBCD) ||
        McsReadListElement(key.folder, key.name, sizeof(OBCD), i, nullptr, &values[i]) != 0 ||
        BcdClassify(&values[i]) != kBcdClassFinite)
      return false;
  }
  const uint16_t before = mode == 0 ? kLess : kGreater;
  uint32_t comparisons = 0;
  auto relation = [&](uint16_t a, uint16_t b) {
    OBCD x = values[a];
    return BcdCompare(&x, &values[b]);
  };
  for (uint16_t i = 0; i < n; ++i) perm[i] = i;
  std::sort(perm, perm + n, [&](uint16_t a, uint16_t b) {
    if (*stop == 0 && ++comparisons % 1024 == 0) *stop = StatPollBreak();
    return relation(a, b) == before;
  });
  if (*stop != 0) return false;
  for (uint16_t i = 1; i < n; ++i)
    if (relation(perm[i - 1], perm[i]) != before) return false;
  return true;
}

}  // namespace

uint16_t StatCompareElements(StatListRef list, uint32_t a, uint32_t b, uint8_t typeA, uint8_t typeB, uint32_t sizeA,
                             uint32_t sizeB, uint16_t* error) {
  (void)sizeA;
  (void)sizeB;
  *error = 0;
  if (uint16_t stop = StatPollBreak()) return *error = stop, kFailed;
  Operand x, y;
  bool repoll = false;
  uint16_t code = ReadOperand(list, a, typeA, &x);
  if (code == 0) code = ReadOperand(list, b, typeB, &y);
  uint16_t relation = kFailed;
  if (code != 0) {
    *error = code;
    repoll = code == kStatDomain;
  } else if (x.isText && y.isText) {
    int c = x.text.compare(y.text);
    relation = c == 0 ? kEqual : c > 0 ? kGreater : kLess;
  } else if (x.isText || y.isText) {
    relation = x.isText ? kGreater : kLess;
  } else if (x.isReal && y.isReal) {
    relation = CompareReals(x.value.re, y.value.re, error, &repoll);
  } else {
    CbcdAbs(&x.value);
    CbcdAbs(&y.value);
    relation = CompareReals(x.value.re, y.value.re, error, &repoll);
  }
  if (relation == kFailed && repoll)
    if (uint16_t stop = StatPollBreak()) *error = stop;
  return relation;
}

uint16_t StatCheckSortableList(StatListRef list, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t type = 0;
    if (McsGetListElement(list.folder, list.name, i, nullptr, nullptr, &type) != 0) return kStatMemory;
    if (type != kElementReal && type != kElementComplex && type != kElementString && type != kElementImage)
      return kStatDomain;
    Operand x;
    if (uint16_t code = ReadOperand(list, i, type, &x)) return code;
    if (!x.isText && Unorderable(x.value.re)) return kStatDomain;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

uint16_t StatApplyPermutation(StatListRef list, const uint16_t* perm, uint16_t count) {
  if (McsCopyItem(list.folder, list.name, kWork, "sta_clso") != 0) return kStatMemory;
  WorkList copy{"sta_clso"};
  for (uint16_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    uint8_t* data = nullptr;
    uint8_t type = 0;
    if (McsGetListElement(kWork, "sta_clso", perm[i], &size, &data, &type) != 0) return kStatMemory;
    // The bytes are copied first: the write may move the store.
    std::vector<uint8_t> element(data, data + size);
    if (McsWriteListElement(list.folder, list.name, size, i, type, element.data()) != 0) return kStatMemory;
  }
  return kStatOk;
}

uint16_t StatSortPermutation(StatListRef key, uint16_t* perm, uint16_t mode) {
  uint16_t n = 0;
  if (McsGetListSize(key.folder, key.name, nullptr, nullptr, nullptr, &n) != 0) return kStatMemory;
  // The stack of index pairs takes room in a work list of four-byte
  // elements. The larger part of each partition is the one pushed, so the
  // stack never holds more than two indexes for each halving of n: the room
  // reserved is that bound, not n + 1 elements, which left a full list of
  // 9,999 values without the memory to sort it.
  uint32_t room = 2;
  for (uint32_t m = n; m > 1; m >>= 1) room += 2;
  if (McsCreateList(kWork, "sta_stck", 4, room, kElementInteger) != 0) return kStatMemory;
  WorkList stackList{"sta_stck"};
  uint16_t stop = 0;
  if (SortDistinctReals(key, n, mode, perm, &stop)) return kStatOk;
  if (stop != 0) return stop;
  std::vector<int32_t> stack;
  uint16_t* p = perm - 1;  // positions 1 .. n
  for (uint32_t i = 1; i <= n; ++i) p[i] = static_cast<uint16_t>(i - 1);
  const uint16_t after = mode == 0 ? kGreater : kLess;
  const uint16_t before = mode == 0 ? kLess : kGreater;
  uint16_t failure = 0;
  // The relation of elements a and b; 0 (and failure set) when it fails.
  auto relate = [&](uint16_t a, uint16_t b) -> uint16_t {
    uint32_t sa = 0, sb = 0;
    uint8_t ta = 0, tb = 0;
    if (McsGetListElement(key.folder, key.name, a, &sa, nullptr, &ta) != 0 ||
        McsGetListElement(key.folder, key.name, b, &sb, nullptr, &tb) != 0)
      return failure = kStatMemory, 0;
    uint16_t error = 0;
    uint16_t relation = StatCompareElements(key, a, b, ta, tb, sa, sb, &error);
    if (relation == kFailed) return failure = error != 0 ? error : uint16_t{kStatDomain}, 0;
    return relation;
  };
  // a's element belongs after b's: true, false, or a failure.
  auto outOfOrder = [&](uint16_t a, uint16_t b, bool* out) {
    uint16_t relation = relate(a, b);
    *out = relation == after;
    return relation != 0;
  };
  int32_t l = 1, r = n;
  for (;;) {
    if (r - l < 7) {
      for (int32_t j = l + 1; j <= r; ++j) {
        uint16_t e = p[j];
        int32_t q = j - 1;
        for (; q >= l; --q) {
          bool greater = false;
          if (!outOfOrder(p[q], e, &greater)) return failure;
          if (!greater) break;
          p[q + 1] = p[q];
        }
        p[q + 1] = e;
      }
      if (stack.empty()) return kStatOk;
      r = stack.back();
      stack.pop_back();
      l = stack.back();
      stack.pop_back();
      continue;
    }
    int32_t m = (l + r) / 2;
    std::swap(p[m], p[l + 1]);
    const std::pair<int32_t, int32_t> orderings[3] = {{l + 1, r}, {l, r}, {l + 1, l}};
    for (auto [s, t] : orderings) {
      bool swap = false;
      if (!outOfOrder(p[s], p[t], &swap)) return failure;
      if (swap) std::swap(p[s], p[t]);
    }
    uint16_t e = p[l];
    int32_t i = l + 1, j = r;
    for (;;) {
      uint16_t relation = 0;
      do {
        ++i;
        if (i > r) break;
        if ((relation = relate(p[i], e)) == 0) return failure;
      } while (relation == before);
      do {
        --j;
        if (j <= l) break;
        if ((relation = relate(p[j], e)) == 0) return failure;
      } while (relation == after);
      if (j < i) break;
      std::swap(p[i], p[j]);
    }
    p[l] = p[j];
    p[j] = e;
    if (stack.size() + 2 > 2u * n) return kStatInvalidDimension;
    if (r - i + 1 >= j - l) {
      stack.push_back(i);
      stack.push_back(r);
      r = j - 1;
    } else {
      stack.push_back(l);
      stack.push_back(j - 1);
      l = i;
    }
  }
}

uint16_t StatSortLists(uint32_t k, StatListRef key, const StatListRef* carried, uint16_t mode) {
  uint16_t n = 0;
  if (uint16_t code = WritableCount(key, &n)) return code;
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (int32_t code = McsGetListElement(key.folder, key.name, 0, &size, &data, &type))
    return code == kMcsElementIndex ? uint16_t{kStatIncorrectArgument} : uint16_t{kStatMemory};
  if (type == kElementReal && size >= sizeof(OBCD)) {
    OBCD first{};
    std::copy(data, data + sizeof first.b, first.b);
    if (StatIsError(first)) return BcdErrorCode(&first);
  }
  if (Protected(key)) return kLocked;
  BusyBegin();
  for (uint32_t j = 0; j < k; ++j) {
    if (SameList(carried[j], key)) return kStatIncorrectArgument;
    for (uint32_t i = 0; i < j; ++i)
      if (SameList(carried[j], carried[i])) return kStatIncorrectArgument;
    uint16_t count = 0;
    if (uint16_t code = WritableCount(carried[j], &count)) return code;
    if (count != n) return kStatInvalidDimension;
    if (Protected(carried[j])) return kLocked;
  }
  if (uint16_t stop = StatPollBreak()) return stop;
  std::vector<uint16_t> perm(n);
  if (uint16_t code = StatSortPermutation(key, perm.data(), mode)) return code;
  if (n == 1)
    if (uint16_t code = StatCheckSortableList(key, 1)) return code;
  for (uint32_t j = 0; j < k; ++j)
    if (uint16_t code = StatCheckSortableList(carried[j], n)) return code;
  if (uint16_t code = StatApplyPermutation(key, perm.data(), n)) return code;
  for (uint32_t j = 0; j < k; ++j)
    if (uint16_t code = StatApplyPermutation(carried[j], perm.data(), n)) return code;
  return kStatOk;
}

uint16_t StatSortListsAscending(uint32_t k, StatListRef key, const StatListRef* carried) {
  return StatSortLists(k, key, carried, 0);
}

uint16_t StatSortListsDescending(uint32_t k, StatListRef key, const StatListRef* carried) {
  return StatSortLists(k, key, carried, 2);
}
