// The test hook of the distribution stand-ins: until the statistics engine
// computes the distributions, tests script their answers through a function
// that receives the distribution's name, its inputs (a null lower bound is
// passed as a null pointer; the tail of StatInvNormCD as a value) and its
// outputs, and returns the status. Without a script every distribution
// answers status 27. Goes away with distributions_standin.cpp.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

using StatDistributionScript = uint16_t (*)(const char* name, const OBCD* const* in, int inCount, OBCD* const* out,
                                            int outCount);
// Installs the script (nullptr: none); returns the previous one.
StatDistributionScript StatSetDistributionScript(StatDistributionScript script);
