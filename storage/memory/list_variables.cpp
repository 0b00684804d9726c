// List variables (item type 10) element by element; see element_variables.h.
#include "storage/memory/element_container.h"
#include "storage/memory/element_variables.h"

namespace {

int32_t OpenList(const char* folder, const char* name, ElementContainer* c) {
  return OpenElementContainer(folder, name, kMcsTypeList, c);
}

uint16_t Count16(uint32_t n) { return static_cast<uint16_t>(n); }

}  // namespace

int32_t McsGetListSize(const char* folder, const char* name, uint8_t* itemType, uint8_t** data, uint32_t* size,
                       uint16_t* count) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (itemType) *itemType = kMcsTypeList;
  if (data) *data = c.data;
  if (size) *size = c.size;
  if (count) *count = Count16(c.count);
  return 0;
}

int32_t McsGetListElementTypes(const char* folder, const char* name, uint8_t* kinds) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (kinds) *kinds = ElementKinds(c);
  return 0;
}

int32_t McsGetListElement(const char* folder, const char* name, uint32_t index, uint32_t* size, uint8_t** data,
                          uint8_t* type) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (index >= c.count) return kMcsElementIndex;
  DescribeElement(c, index, size, data, type);
  return 0;
}

int32_t McsReadListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t* type,
                           void* destination) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (index >= c.count) return kMcsElementIndex;
  return ReadElement(c, index, size, type, destination);
}

int32_t McsWriteListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t type,
                            const void* source) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (int32_t code = ElementContainerWritable(c)) return code;
  if (int32_t code = CheckElementShape(size, type, false)) return code;
  if (index >= c.count) return kMcsElementIndex;
  return ReplaceElement(c, index, size, McsElementKindOfType(type), source);
}

int32_t McsInsertListElement(const char* folder, const char* name, uint32_t size, uint32_t index, uint8_t type) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (int32_t code = ElementContainerWritable(c)) return code;
  if (int32_t code = CheckElementShape(size, type, false)) return code;
  if (index > c.count || c.count >= kMaxElements) return kMcsElementIndex;
  const uint16_t header[2] = {Count16(c.count + 1), c.header[1]};
  return InsertElements(c, index, 1, size, McsElementKindOfType(type), header);
}

int32_t McsDeleteListElement(const char* folder, const char* name, uint32_t index) {
  ElementContainer c;
  if (int32_t code = OpenList(folder, name, &c)) return code;
  if (int32_t code = ElementContainerWritable(c)) return code;
  if (index >= c.count) return kMcsElementIndex;
  const uint16_t header[2] = {Count16(c.count - 1), c.header[1]};
  return RemoveElements(c, index, 1, header);
}

int32_t McsCreateList(const char* folder, const char* name, uint32_t size, uint32_t count, uint8_t type) {
  if (size == 0 || size % 4 != 0) return kMcsBadElementSize;
  if (count > kMaxElements) return kMcsElementIndex;
  if (int32_t code = CheckElementShape(size, type, false)) return code;
  const uint16_t header[2] = {Count16(count), 0};
  return CreateElementContainer(folder, name, kMcsTypeList, header, count, size, McsElementKindOfType(type));
}
