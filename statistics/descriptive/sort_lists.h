// The sort of the list editor and the Program's sort commands: a key list of
// real or complex numbers, strings and expression images, ordered ascending
// or descending while up to six further lists are carried along. The sort
// builds an index permutation first and then rewrites each list in that
// order, so that a failure before the rewrite leaves every list unchanged.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

// k carried lists; 0 or a calculator error code (65, 43, 8, 47, 9, 16, 15,
// 4, 1).
uint16_t StatSortListsAscending(uint32_t k, StatListRef key, const StatListRef* carried);
uint16_t StatSortListsDescending(uint32_t k, StatListRef key, const StatListRef* carried);
// Mode 0 ascending, 2 descending.
uint16_t StatSortLists(uint32_t k, StatListRef key, const StatListRef* carried, uint16_t mode);

// The element indices of the key list in sorted order: perm holds one entry
// per element. The sort is not stable.
uint16_t StatSortPermutation(StatListRef key, uint16_t* perm, uint16_t mode);

// The order of elements a and b of one list, whose types and sizes the
// caller passes: 1 equal, 2 a before b, 4 a after b; 240 with the failure's
// code in *error. Numbers come before strings; a complex number is placed by
// its modulus; an undefined number after the defined ones; an expression
// image counts as its value, or as its text when it is no number.
uint16_t StatCompareElements(StatListRef list, uint32_t a, uint32_t b, uint8_t typeA, uint8_t typeB, uint32_t sizeA,
                             uint32_t sizeB, uint16_t* error);

// 0 when elements 0 .. count-1 can be ordered; 16 for an error value, TRUE,
// FALSE or an element that is neither number nor text.
uint16_t StatCheckSortableList(StatListRef list, uint16_t count);

// Rewrites the list as element perm[i] at index i, each with its own size
// and type: 0 or 4.
uint16_t StatApplyPermutation(StatListRef list, const uint16_t* perm, uint16_t count);
