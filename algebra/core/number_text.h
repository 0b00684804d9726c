// Decimal numbers to and from calculator text.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Reads a tokenised number text into out; always 1.
uint32_t TextToObcd(const char* tokens, OBCD* out);
// Display texts; 1, or 0 with an empty text for a value that is not finite.
uint32_t ObcdToTextNormal(const OBCD* x, char* out, uint32_t mode);
uint32_t ObcdToTextFix(const OBCD* x, char* out, int decimals);
uint32_t ObcdToTextSci(const OBCD* x, char* out, int digits);
uint32_t ObcdToTextFull(const OBCD* x, char* out);
