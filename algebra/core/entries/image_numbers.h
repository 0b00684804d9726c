// Numbers and expression images converted into each other, for callers
// outside the kernel (statistics' list routines, tables, the spreadsheet).
#pragma once

#include <cstdint>

#include "algebra/core/entries/number_results.h"

// Mode 0: *image evaluated approximately into the record (a real, or both
// parts of a complex number; special values as the decimal number's own
// kinds; an overflow with a known sign a signed infinity): 0, 15 on
// overflow, 43 for a matrix of aggregates, or the evaluation's code.
// Mode 1: the record as a complex number, other modes its real part, encoded
// as a new image on the algebra heap stored in *image: the status of the
// conversion (an error value's code). The heap is reset on failure.
uint32_t CasConvertImageNumber(uint8_t** image, CasNumberRecord* record, uint8_t mode);
