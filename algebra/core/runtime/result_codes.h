// The kernel's result-word and error codes by name: kCasErr... for the codes
// raised as errors (CasRaiseError) or carried by error words, kCasResult...
// for the fixed results a result word can hold ("Done", "Undefined",
// "Identity", true, false). Generated from algebra/core/data/result_codes.tsv;
// code uses these names, never the numbers.
#pragma once

#include <cstdint>

#include "algebra/core/generated/result_codes.h"
