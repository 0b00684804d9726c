// The kernel's check of a parsed function (an expression image from
// CasParseFunctionText) before an application graphs it in a variable.
#pragma once

#include <cstdint>

// 0 when the image can be graphed in the variable, with *count the number of
// curves it gives (the elements of a list, else 1); 39 for a variable name
// longer than 8 bytes, 35 for a reserved one (38 for a name that is no
// variable name at all), 2 for a missing image or one whose root is a
// result word. count may be null.
uint32_t CasCheckGraphFunction(const uint8_t* image, const char* variable, uint32_t* count);
