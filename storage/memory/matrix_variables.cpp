// Matrix variables (item type 12) element by element; see
// element_variables.h. Elements lie row by row: (row, column) is element
// row * columns + column.
#include "storage/memory/element_container.h"
#include "storage/memory/element_variables.h"

namespace {

// Fixes the expected item type, so a name that holds another kind of container is passed on with
// the code of OpenElementContainer and the functions below need no type check of their own.
int32_t OpenMatrix(const char* folder, const char* name, ElementContainer* c) {
  return OpenElementContainer(folder, name, kMcsTypeMatrix, c);
}

// Element index of (row, column), or false when it lies outside.
bool IndexOf(const ElementContainer& c, uint32_t row, uint32_t column, uint32_t* index) {
  // header[0] holds the rows and header[1] the columns. Both are compared before the
  // multiplication, since a column past the end would otherwise land in the next row. With 3 rows
  // of 4 columns, (1, 2) gives 1 * 4 + 2 = 6, while (1, 4) is refused instead of giving 8, which
  // is (2, 0).
  if (row >= c.header[0] || column >= c.header[1]) return false;
  *index = row * c.header[1] + column;
  return true;
}

// Zero is refused as well as too large, so a created matrix has at least one row and one column.
bool BadDimension(uint32_t n) { return n == 0 || n > kMaxElements; }

}  // namespace

int32_t McsGetMatrixSize(const char* folder, const char* name, uint8_t* itemType, uint8_t** data, uint32_t* size,
                         uint16_t* rows, uint16_t* columns) {
  ElementContainer c;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  if (itemType) *itemType = kMcsTypeMatrix;
  // This hands out the container's pointer, not a copy. Storing items moves main memory, so fetch
  // it again after a store.
  if (data) *data = c.data;
  if (size) *size = c.size;
  if (rows) *rows = c.header[0];
  if (columns) *columns = c.header[1];
  return 0;
}

int32_t McsGetMatrixElementTypes(const char* folder, const char* name, uint8_t* kinds) {
  ElementContainer c;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  if (kinds) *kinds = ElementKinds(c);
  return 0;
}

int32_t McsGetMatrixElement(const char* folder, const char* name, uint32_t row, uint32_t column, uint32_t* size,
                            uint8_t** data, uint8_t* type) {
  ElementContainer c;
  uint32_t i = 0;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  // The check has to follow the open, because the dimensions come from the stored header.
  if (!IndexOf(c, row, column, &i)) return kMcsElementIndex;
  DescribeElement(c, i, size, data, type);
  return 0;
}

int32_t McsReadMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                             uint8_t* type, void* destination) {
  ElementContainer c;
  uint32_t i = 0;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  if (!IndexOf(c, row, column, &i)) return kMcsElementIndex;
  return ReadElement(c, i, size, type, destination);
}

int32_t McsWriteMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                              uint8_t type, const void* source) {
  ElementContainer c;
  uint32_t i = 0;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  // The order of these checks decides which code a caller sees: a locked matrix is reported before
  // a bad size or type, and those before a bad index.
  if (int32_t code = ElementContainerWritable(c)) return code;
  if (int32_t code = CheckElementShape(size, type, true)) return code;
  if (!IndexOf(c, row, column, &i)) return kMcsElementIndex;
  return ReplaceElement(c, i, size, McsElementKindOfType(type), source);
}

int32_t McsResizeMatrixElement(const char* folder, const char* name, uint32_t size, uint32_t row, uint32_t column,
                               uint8_t type) {
  // A resize is a write with a null source, so it passes through the same checks and returns the
  // same codes.
  return McsWriteMatrixElement(folder, name, size, row, column, type, nullptr);
}

int32_t McsCreateMatrix(const char* folder, const char* name, uint32_t size, uint32_t rows, uint32_t columns,
                        uint8_t type) {
  if (size == 0 || size % 4 != 0) return kMcsBadElementSize;
  // Both dimensions are tested at full width, before the casts below cut them to 16 bits.
  if (BadDimension(rows) || BadDimension(columns)) return kMcsElementIndex;
  if (int32_t code = CheckElementShape(size, type, true)) return code;
  const uint16_t header[2] = {static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)};
  // The container only knows a flat element count: 3 rows of 4 columns are created as 12 elements.
  return CreateElementContainer(folder, name, kMcsTypeMatrix, header, rows * columns, size,
                                McsElementKindOfType(type));
}

int32_t McsInsertMatrixRow(const char* folder, const char* name, uint32_t size, uint32_t row, uint8_t type) {
  // Unlike the element write, the shape is tested before the matrix is opened, so a bad size or
  // type is reported even when the name does not exist.
  if (int32_t code = CheckElementShape(size, type, true)) return code;
  ElementContainer c;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  if (int32_t code = ElementContainerWritable(c)) return code;
  // row may equal the row count, which appends after the last row. A matrix already at
  // kMaxElements rows is refused.
  if (row > c.header[0] || c.header[0] >= kMaxElements) return kMcsElementIndex;
  const uint16_t header[2] = {static_cast<uint16_t>(c.header[0] + 1), c.header[1]};
  // A row is one run of columns elements. Inserting row 1 into a 3 by 4 matrix adds 4 elements at
  // index 4 and passes the header {4, 4}.
  return InsertElements(c, row * c.header[1], c.header[1], size, McsElementKindOfType(type), header);
}

int32_t McsDeleteMatrixRow(const char* folder, const char* name, uint32_t row) {
  ElementContainer c;
  if (int32_t code = OpenMatrix(folder, name, &c)) return code;
  if (int32_t code = ElementContainerWritable(c)) return code;
  // The only remaining row cannot be deleted, so a matrix never shrinks to zero rows here.
  if (c.header[0] <= 1 || row >= c.header[0]) return kMcsElementIndex;
  const uint16_t header[2] = {static_cast<uint16_t>(c.header[0] - 1), c.header[1]};
  return RemoveElements(c, row * c.header[1], c.header[1], header);
}
