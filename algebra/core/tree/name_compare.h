// The order of variable names (at most 8 bytes, bytes compared as signed).
#pragma once

#include <cstdint>

// -1, 0 or 1. A name beginning with "!" compares byte by byte; otherwise an
// ASCII letter comes before any other byte at the first difference.
int CasCompareNames(const uint8_t* p, const uint8_t* q);
