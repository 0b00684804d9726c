// Decimal text and OBCD numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbers/engine/bcd_records.h"

// Reads a decimal number ("-1.5", "2E-300", ".5", "7.", "+3e4") into out,
// rounded to 15 significant digits, halves away from zero. A magnitude above
// 9.99999999999999E999 after rounding becomes the infinity of its sign, one
// below 1E-999 zero. Returns false (out untouched) unless the whole text is
// such a number.
bool BcdFromDecimalText(std::string_view text, OBCD* out);

// Reads any value as BcdToText writes it: decimal text (as
// BcdFromDecimalText) or one of "inf", "-inf", "undef", "true", "false",
// "errN" (N from 0 to 65535). A special value starts from a zero record.
// Returns false (out untouched) for anything else.
bool BcdFromText(std::string_view text, OBCD* out);

// Writes x as text: a finite number as d.ddd...E±x with trailing zeros
// dropped ("3E+0", "-1.25E-3", "0E+0"), a special value as its word: "inf",
// "-inf", "undef", "true", "false" or "errN". Returns the text's length
// (the text is cut to size - 1 characters; 40 always suffice).
size_t BcdToText(const OBCD* x, char* out, size_t size);

// The 12 bytes as they lie in memory, as 24 upper-case hex digits.
void BcdToHex(const OBCD* x, char out[25]);
