// One element of a list or matrix held as an expression image replaced,
// for the Program language's stores into a[i] and m[i,j] when the variable
// holds an expression image.
#pragma once

#include <cstdint>

// The image of the list (column 0: element row; row one past the end
// appends) or the matrix (element (row, column)) with the element replaced
// by the value image, written into out (at most outSize bytes). 0 on
// success; 32 when the image is not a list (column 0) or a matrix (column
// above 0), 9 for an index outside it, 4 when the result does not fit, or
// the decoding's code. Nothing is written on failure.
uint32_t CasReplaceImageElement(const uint8_t* image, uint32_t row, uint32_t column, const uint8_t* value,
                                uint8_t* out, uint32_t outSize);
