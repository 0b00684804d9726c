// Two-way analysis of variance with factors A and B, with or without
// repetition, by least squares on an effect-coded design matrix: each sum
// of squares is the increase of the residual sum of squares when the
// columns of its effect are left out of the full model. All work data live
// as variables in "@APLWORK" ("sta_cal1" to "sta_cal7", the design matrix
// "sta_cam1") and are deleted before the kernel returns.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatTwoWayAnovaRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  StatListRef factorA{}, factorB{}, data{};
  uint32_t noRepetition = 0;  // 1 when N = p q (one observation per cell)
  OBCD aDf{}, aSs{}, aMs{}, aF{}, aP{};
  OBCD bDf{}, bSs{}, bMs{}, bF{}, bP{};
  OBCD abDf{}, abSs{}, abMs{}, abF{}, abP{};  // all 0 without repetition
  OBCD errDf{}, errSs{}, errMs{};
};

// The three lists must hold 12-byte reals only (else 8).
uint16_t StatTwoWayANOVA(uint16_t mode, StatTwoWayAnovaRecord* r);

// The levels of A ("sta_cal1", ascending) and B ("sta_cal2"), and per
// observation sorted by A then B its A level ("sta_cal3"), B level
// ("sta_cal4") and value ("sta_cal5"). 9 for empty data or factor lists of
// another length; 53 (and no list left) unless both factors have two levels
// or more and every combination of levels occurs.
uint16_t StatTwoWayAnovaPrepare(const StatTwoWayAnovaRecord* r);

// Reorders indexes[0 .. n-1] so that the list values they point to ascend;
// equal values keep their order. 4 when the list cannot be read, 1 on Break.
uint16_t StatIndexMergeSort(StatListRef list, int32_t* indexes, uint32_t n);

// One design row for levels a of A and b of B (1-based) into row[0 .. pq-1]:
// the intercept 1, the interaction block ((p-1)(q-1) entries, entry
// 1 + r(p-1) + s the product of B entry r and A entry s), the A block
// (p-1 entries: 1 at a, or all -1 when a = p), the B block likewise.
uint16_t StatAnovaEffectCoding(int32_t a, int32_t b, int32_t p, int32_t q, int32_t* row);
