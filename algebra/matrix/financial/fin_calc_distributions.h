// finCalc kinds 98 (probabilities and cumulative probabilities) and 99
// (inverse cumulative distributions) over the statistics engine.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct CasNode;

// The result of a distribution calculation for the values read: a real, a
// list (the list forms of the binomial distributions) or a result word (16
// for a variable outside the kind's table or a list form above 999, 45 for
// a wrong number of values, the statistics engine's status, 251 in
// application mode). tail is the first value of kind 99 variable 6.
CasNode* CasFinCalcDistribution(int kind, int var, const OBCD* values, int count, int32_t tail);

// One unit of the last non-zero digit of prob below prob (0 stays 0 and
// answers false; exactly 1 becomes 0.9); *step is prob minus the lowered
// value. Built-in engine.
bool CasFinStepDown(const OBCD& prob, OBCD* lowered, OBCD* step);
