// The whole number typed into a field of the Numeric Solver's and the
// Probability application's dialogs (the convergence exponent, trial and
// face counts).
#pragma once

#include <cstdint>

// Reads a signed decimal integer: leading blanks and tabs are skipped, then
// any run of "+" and "-" (each "-" flips the sign), then digits. A null or
// empty text gives 0 without error. A sign run that ends the text, or a
// value beyond 32 bits, sets *error to 43 and gives 0; characters left after
// the digits set 43 but the value read so far is still returned. *error is
// 0 otherwise (error may be null).
int32_t ParseInteger(const char* text, uint32_t* error);
