// Stored variables read as expression images, and images decoded into trees.
#pragma once

#include <cstdint>

#include "algebra/core/node.h"

// The stored item of name (in folder, or the current one when null) as an
// expression image on the algebra heap, or null with *code set (1: no such
// variable); *local is 1 for a local variable of the running program.
uint8_t* CasReadVariableImage(const char* name, const char* folder, uint16_t* code, uint8_t* local);
// The tree of a stored image (decoded from image + 2).
CasNode* ExprDecodeImage(const uint8_t* image);
