#include "statistics/descriptive/heap_sorts.h"

#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"

namespace {

// The sift moves to the right child when it compares equal or greater; a
// comparison that fails counts as neither.
bool NotGreater(const OBCD& a, const OBCD& b) {
  uint16_t relation = StatCompare(a, b);
  return relation == 1 || relation == 2;
}

// The heap sort over `count` arrays (element 0 the key), 1-based as the
// method is written; every move of a key moves the carried elements too.
uint16_t HeapSort(uint16_t n, OBCD* const* lists, int count) {
  uint32_t l = n / 2 + 1, r = n;
  for (;;) {
    OBCD place[3];
    if (l > 1) {
      --l;
      for (int k = 0; k < count; ++k) place[k] = lists[k][l - 1];
    } else {
      for (int k = 0; k < count; ++k) {
        place[k] = lists[k][r - 1];
        lists[k][r - 1] = lists[k][0];
      }
      if (--r == 1) {
        for (int k = 0; k < count; ++k) lists[k][0] = place[k];
        return kStatOk;
      }
    }
    const OBCD* key = lists[0];
    uint32_t i = l, j = 2 * l;
    while (j <= r) {
      if (j < r && NotGreater(key[j - 1], key[j])) ++j;
      if (!StatLess(place[0], key[j - 1])) break;
      for (int k = 0; k < count; ++k) lists[k][i - 1] = lists[k][j - 1];
      i = j;
      j = 2 * j;
    }
    for (int k = 0; k < count; ++k) lists[k][i - 1] = place[k];
    if (PollCalculationBreak() != 0) return kStatBreak;
  }
}

}  // namespace

uint16_t StatHeapSortList(uint16_t n, const char* folder, const char* name) {
  if (n <= 1) return kStatOk;
  OBCD* data = nullptr;
  if (uint16_t code = StatPackedReals({folder, name}, n, &data)) return code;
  OBCD* lists[1] = {data};
  return HeapSort(n, lists, 1);
}

uint16_t StatHeapSortTriple(uint16_t n, const char* folder, const char* key, const char* second,
                            const char* third) {
  if (n <= 1) return kStatOk;
  OBCD* lists[3] = {};
  const char* names[3] = {key, second, third};
  for (int k = 0; k < 3; ++k)
    if (uint16_t code = StatPackedReals({folder, names[k]}, n, &lists[k])) return code;
  return HeapSort(n, lists, 3);
}
