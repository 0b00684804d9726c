// The shared machinery of list and matrix variables (element_variables.h):
// opening an item as a checked element container and the three changes that
// move element data (replace one element, insert or remove a run of them).
// Used only by the list and matrix operations.
#pragma once

#include <cstdint>

// A checked view of a list or matrix item. Offsets are relative to the end
// of the descriptor array (`base` bytes into the item data).
struct ElementContainer {
  const char* folder = nullptr;
  const char* name = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;       // item data size
  uint32_t count = 0;      // elements
  uint32_t base = 0;       // 4 + 4 * count
  uint16_t header[2] = {};  // count and pad, or rows and columns
  uint8_t flags = 0;       // the item's flags

  uint32_t Descriptor(uint32_t i) const;
  uint8_t Kind(uint32_t i) const { return static_cast<uint8_t>(Descriptor(i) >> 24); }
  // Offset of element i's data; Offset(count) is the end of the data.
  uint32_t Offset(uint32_t i) const;
  uint32_t ElementSize(uint32_t i) const { return Offset(i + 1) - Offset(i); }
  uint8_t* ElementData(uint32_t i) const { return data + base + Offset(i); }
};

// The union of the kinds of all elements.
uint8_t ElementKinds(const ElementContainer& c);

// Size, data address and type of element i (each out may be null).
void DescribeElement(const ElementContainer& c, uint32_t i, uint32_t* size, uint8_t** data, uint8_t* type);

// Finds the item and checks it as a container of the given item type (10 or
// 12): the lookup's code, 98 for another type or a damaged item, else 0.
int32_t OpenElementContainer(const char* folder, const char* name, uint8_t itemType, ElementContainer* c);

// 50 locked, 52 sealed or pinned, else 0.
int32_t ElementContainerWritable(const ElementContainer& c);

// 97 unless size is a non-zero multiple of 4; 96 unless the type is one of
// the allowed ones (list: 1, 2, 5, 6, 18; matrix: no 5).
int32_t CheckElementShape(uint32_t size, uint8_t type, bool matrix);

// Replaces element i by size bytes of the kind, copied from source (null:
// zero-filled). 81 when a growth does not fit; else the store's code.
int32_t ReplaceElement(const ElementContainer& c, uint32_t i, uint32_t size, uint8_t kind, const void* source);

// Inserts k zero-filled elements of the size and kind before index i and
// writes the new header words.
int32_t InsertElements(const ElementContainer& c, uint32_t i, uint32_t k, uint32_t size, uint8_t kind,
                       const uint16_t header[2]);

// Removes elements i .. i + k - 1 and writes the new header words.
int32_t RemoveElements(const ElementContainer& c, uint32_t i, uint32_t k, const uint16_t header[2]);

// Stores a new container item of count zero-filled elements (replacing one
// of the same name); 80 when it does not fit.
int32_t CreateElementContainer(const char* folder, const char* name, uint8_t itemType, const uint16_t header[2],
                               uint32_t count, uint32_t size, uint8_t kind);

// Copies the first size bytes of element i (25 when the element is smaller).
int32_t ReadElement(const ElementContainer& c, uint32_t i, uint32_t size, uint8_t* type, void* destination);
