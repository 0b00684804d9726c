// The stored form of a math-object tree in the object stream: a kind byte,
// then the body of that kind, children nested in their parent's body as
// complete objects. Rows are stored as balanced pairs (kind 1), runs and
// number fields with their text (and value), grids with their size and
// cells row by row. Clipboards, notebooks and documents embed formulas
// this way.
//
// Reading is defensive: the data may come from any file. Nesting deeper
// than the trees' depth bound, grids with no cells, more cells than the
// remaining bytes can hold or more than kMathStoreMaxGridCells, and rows
// over the element limit read as null with error 95 on the stream; an
// unknown kind reads as an empty run with error 415.
#pragma once

#include <cstdint>

#include "mathobjects/linear_math_object.h"

class QVReadFile;

// Error codes left on the stream (95 as a plain code, 415 as a message id).
inline constexpr int32_t kMathStoreDamaged = 95;
inline constexpr int32_t kMathStoreUnknownKind = 415;

// The most cells a stored grid may have: the largest object limit of the
// math windows that show formulas (30,720, as the scrollable windows, Main's
// lines and the entry lines have it), as each cell is one object at least.
// No window takes a larger grid, and the kernel's results are smaller
// still: its output buffer of 30,720 bytes (kCasOutputBufferSize) holds a
// matrix's text of at most 15,360 cells.
inline constexpr uint64_t kMathStoreMaxGridCells = 30720;

// The kind byte (rows and multi-line inputs as 1, a grid block as 16), then
// the object's body. Every composite writes its children through it.
void WriteMathObject(LinearMathObject* object, QVWriteFile& file);

// A new object, or an unset reference (the stream's error then becomes 95).
LMORef ReadMathObject(QVReadFile& file);
// The same without the final 95: an unset reference when the stream failed
// before or after reading the kind byte.
LMORef ReadMathObjectBody(QVReadFile& file);
