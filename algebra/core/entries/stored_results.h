// Results stored as main-memory variables and images converted: a list or
// string image stored element by element or as text, an image's data type,
// and string images to texts and back.
#pragma once

#include <cstdint>
#include <vector>

// 1 for "list1" to "list6" in "system".
uint32_t CasIsSystemList(const char* folder, const char* name);
// 0, or 4 (no image, failed element write), 2 (not a list), 47 (locked or
// protected) or the guard's code; the heap is reset when non-zero. A failed
// write deletes the variable (a protected system list is made again empty).
uint32_t CasStoreListImage(const char* folder, const char* name, const uint8_t* image, uint8_t approximate);
// The same for a matrix image (2 not a matrix, 4 no rows or no columns).
uint32_t CasStoreMatrixImage(const char* folder, const char* name, const uint8_t* image, uint8_t approximate);
// The Program language's assignment of a list or matrix of values (a vector,
// one row or one column) to a list or matrix of names (token text), pair by
// pair: 0; 4 no image; 2 values not a vector; 8 names and values of
// different kinds; 9 different lengths; 47 or 4 for a failed store; parse
// codes. The heap is reset when non-zero. An empty folder stores each name
// in the folder a store of that name alone would write to.
uint32_t CasStoreValuesToNames(const char* folder, const char* namesText, const uint8_t* valuesImage);
// 0, 4, 2 (not a string), 47, or the guard's code.
uint32_t CasStoreStringImage(const char* folder, const char* name, const uint8_t* image);
// 1 real, 2 complex, 5 string, 10 list, 12 matrix, 18 anything else; 0 for null.
uint32_t CasImageDataType(const uint8_t* image);
// 1 when the item holds a list: a list variable, or an expression item whose
// image is a list (Main's store keeps {3,4}⇒a so).
uint32_t CasItemHoldsList(const char* folder, const char* name);
// One element of a list as a list variable holds it: a real of 12 bytes
// (type 1), a complex number of 24 (type 2), anything else as its image (18).
struct CasListElement {
  uint8_t type = 0;
  std::vector<uint8_t> bytes;
};
// The elements of a list image: 0, 2 (not a list), 4 or the guard's code.
uint32_t CasListImageElements(const uint8_t* image, std::vector<CasListElement>* elements);
// The text of a string image on the algebra heap (quoted unless plain); null otherwise.
char* CasImageToString(const uint8_t* image, uint8_t plain);
// The image of a string node holding the text, on the algebra heap; null on failure.
uint8_t* CasStringToImage(const char* text);
