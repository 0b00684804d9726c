// List, matrix and number variables, element by element: the one element
// interface through which the kernel, the statistics engine, the Program
// interpreter and the applications read and write main-memory variables.
//
// Stored forms (item data, native order):
//   list   (item type 10): u16 count, 2 pad bytes, count descriptors, data
//   matrix (item type 12): u16 rows, u16 columns, rows x columns descriptors
//                          (row by row), data
// A descriptor is a u32: the element kind in the high byte, the element's
// data offset from the end of the descriptor array in the low 24 bits. The
// data lie back to back in index order, so an element's size is the distance
// to the next element's data (the last one's to the item's end); a write that
// changes a size moves the later data and offsets. All-real lists are thus
// packed arrays of 12-byte numbers.
//
// The interface speaks element *types* (1 real, 2 complex, 5 string, 6 32-bit
// integer, 18 expression image); descriptors and the kinds queries speak
// element *kinds* (0x01, 0x02, 0x04, 0x08, 0x10). Sizes are not tied to
// types (type 6 also carries 24- and 48-byte fractions).
//
// Every index counts from 0. A list or matrix whose count, descriptors or
// offsets do not fit inside its item answers 98 everywhere and is never read
// past its end. Lookup failures come back as the store's codes (48 no item,
// 64 no folder, 240 bad name). Pointers handed out are valid until the next
// change of main memory.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

constexpr uint8_t kMcsTypeReal = 1;
constexpr uint8_t kMcsTypeComplex = 2;
constexpr uint8_t kMcsTypeList = 10;
constexpr uint8_t kMcsTypeMatrix = 12;

// Element types of the interface.
constexpr uint8_t kElementReal = 1;
constexpr uint8_t kElementComplex = 2;
constexpr uint8_t kElementString = 5;
constexpr uint8_t kElementInteger = 6;
constexpr uint8_t kElementImage = 18;

constexpr uint32_t kMaxElements = 9999;  // list count, matrix rows or columns

enum McsElementCode : int32_t {
  kMcsBadElementType = 96,
  kMcsBadElementSize = 97,
  kMcsNotListOrMatrix = 98,   // wrong item type, or a damaged list or matrix
  kMcsElementIndex = 99,      // index or dimension out of range, list full
  kMcsElementNoRoom = 80,     // creating a list or matrix
  kMcsElementMemoryFull = 81, // inserting or growing elements
  kMcsNumberWrongType = 128,
  kMcsNumberWrongSize = 129,
};

// The two codings: the descriptor kind of an element type, and the type of a
// kind (0 for a code the table does not hold).
uint8_t McsElementKindOfType(uint8_t type);
uint8_t McsElementTypeOfKind(uint8_t kind);

// ---- Lists ------------------------------------------------------------------

// itemType, data and size receive the item's type byte, data address and
// size (callers that only want the count pass null).
int32_t McsGetListSize(const char* folder, const char* name, uint8_t* itemType, uint8_t** data, uint32_t* size,
                       uint16_t* count);
int32_t McsGetListElementTypes(const char* folder, const char* name, uint8_t* kinds);
int32_t McsGetListElement(const char* folder, const char* name, uint32_t index, uint32_t* size, uint8_t** data,
                          uint8_t* type);
// Copies the first `size` bytes of the element; 25 when size is above the
// element's.
int32_t McsReadListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t* type,
                           void* destination);
// Replaces an element, resizing its slot to size and giving it the type.
int32_t McsWriteListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t type,
                            const void* source);
// Inserts a zero-filled element before index (index == count appends).
int32_t McsInsertListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t type);
int32_t McsDeleteListElement(const char* folder, const char* name, uint32_t index);
// Creates a list of count zero-filled elements (types 1, 2, 5, 6, 18),
// replacing an item of that name.
int32_t McsCreateList(const char* folder, const char* name, uint32_t size, uint32_t count, uint8_t type);

// ---- Matrices ---------------------------------------------------------------

int32_t McsGetMatrixSize(const char* folder, const char* name, uint8_t* itemType, uint8_t** data, uint32_t* size,
                         uint16_t* rows, uint16_t* columns);
int32_t McsGetMatrixElementTypes(const char* folder, const char* name, uint8_t* kinds);
int32_t McsGetMatrixElement(const char* folder, const char* name, uint32_t row, uint32_t column, uint32_t* size,
                            uint8_t** data, uint8_t* type);
int32_t McsReadMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                             uint8_t* type, void* destination);
int32_t McsWriteMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                              uint8_t type, const void* source);
// Gives one element's slot a new size and type (zero-filled).
int32_t McsResizeMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                               uint8_t type);
// Creates a matrix of zero-filled elements (types 1, 2, 6, 18).
int32_t McsCreateMatrix(const char* folder, const char* name, uint32_t size, uint32_t rows, uint32_t columns,
                        uint8_t type);
// Inserts a row of zero-filled elements before row (row == rows appends).
int32_t McsInsertMatrixRow(const char* folder, const char* name, uint32_t size, uint32_t row, uint8_t type);
// Removes a row; 99 when it is the only one or lies beyond the last.
int32_t McsDeleteMatrixRow(const char* folder, const char* name, uint32_t row);

// ---- Numbers and flags ------------------------------------------------------

// A 12-byte item of type 1, replacing an item of that name.
int32_t McsCreateNumberVariable(const char* folder, const char* name, const OBCD* value);
// 128 when the item is not of type 1, 129 when its size is not 12.
int32_t McsReadNumberVariable(const char* folder, const char* name, OBCD* value);
// McsCreateNumberVariable in the folder "system".
int32_t McsStoreSystemNumber(const char* name, const OBCD* value);
// 1 when the item exists and its locked flag is set, else 0.
int32_t McsIsItemLocked(const char* folder, const char* name);
