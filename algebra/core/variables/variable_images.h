// Calculator variables in main memory read and written as expression
// images: the lookup order (given folder; system variables in "system"; the
// current folder; "library"), the conversion of stored reals, complex
// numbers, strings and images into trees, storing images, and the Main
// application's answer text ("Answer" in "@APLWORK").
//
// Codes: 0 success, 1 no such variable, 8 program or function text, 33
// system variable without value, 58 item type not handled, a stored error
// value's own code; main-memory codes pass through the lookup.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

inline constexpr uint32_t kCasAnswerTextLimit = 30720;

// Finds the item of name: 0 found (folder receives where), -1 found as a
// local variable of the running program, or a main-memory code.
int32_t CasFindVariableItem(char folder[9], const char* name, uint8_t* type, uint8_t** record, uint8_t** data,
                            uint32_t* size);
// A stored value as a node: reals and complex numbers by their class,
// strings (unless noStrings), images decoded; anything else Undefined.
CasNode* CasItemValueToNode(const uint8_t* data, uint8_t type, uint32_t size, uint8_t noStrings, uint16_t* code);
// The stored item of name (in folder, or by the lookup order when null) as
// an expression image on the algebra heap, or null with *code set; *local
// is 1 for a local variable of the running program.
uint8_t* CasReadVariableImage(const char* name, const char* folder, uint16_t* code, uint8_t* local);
// The same read of a name by the lookup order, decoded: false with *code set
// when there is nothing to read, else true with the tree (null for an image
// that does not decode).
bool CasReadVariableTree(const char* name, CasNode** tree, uint16_t* code, uint8_t* local);
// The tree of a stored image (expr_image.h).
CasNode* ExprDecodeImage(const uint8_t* image);

// Store an image as an item of type 18: 0, 47 locked or protected, 4 otherwise.
uint32_t CasStoreImage(const uint8_t* image, const char* folder, const char* name, uint32_t size);
uint32_t CasStoreImageInCurrentFolder(const uint8_t* image, const char* name, uint32_t size);

// The answer text: read into out (kCasAnswerTextLimit + 1 bytes): 0, -1
// when there is none, 4 when it is too long. Storing answers the
// main-memory code.
int32_t CasReadAnswerText(char* out);
int32_t CasStoreAnswerText(const char* text);
