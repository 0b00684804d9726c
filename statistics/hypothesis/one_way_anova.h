// One-way analysis of variance: the observations of a data list grouped by
// the values of a factor list (one level per distinct value, in order of
// first appearance), with the between-groups (factor A) and within-groups
// (error) sums of squares, mean squares, the F ratio and its upper-tail
// probability. The answer is a calculator error code.
#pragma once

#include <cstdint>

#include "statistics/descriptive/list_routines.h"

struct StatOneWayAnovaRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; not read
  StatListRef factor{}, data{};
  OBCD aDf{}, aSs{}, aMs{}, aF{}, aP{};
  OBCD errDf{}, errSs{}, errMs{};
};

// Both lists must hold 12-byte reals only (else 8). The work lists
// "sta_cam1" to "sta_cam3" in "@APLWORK" live only during the call. One
// level leaves no degrees of freedom for factor A: 53.
uint16_t StatOneWayANOVA(uint16_t mode, StatOneWayAnovaRecord* r);
