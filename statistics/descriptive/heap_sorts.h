// In-place ascending heap sorts of real list variables: one list, or a key
// list whose moves two carried lists follow. With StatHeapSortPaired
// (list_routines.h) they make one family. Each sorts the first n elements,
// which must be 12-byte reals (else 8; 4 when a list cannot be located);
// n = 1 returns 0 at once. A Break between placements returns its code and
// leaves the lists partly sorted.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

uint16_t StatHeapSortList(uint16_t n, const char* folder, const char* name);
uint16_t StatHeapSortTriple(uint16_t n, const char* folder, const char* key, const char* second,
                            const char* third);
