// The trees the math objects build from linear text: the guarded entry's
// parse (mode 2, no evaluation) copied out of the algebra heap onto the
// application heap, where it outlives the next calculation; printed with
// the kernel's guarded print and freed with the matching release.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"

// 0 with *tree set (released with MathFreeParsedTree), or the error code;
// *value receives the entry's value word; parseFlag is the entry's flag.
int16_t MathParseEntryText(const char* text, CasAppNode** tree, uint32_t* value, uint8_t parseFlag);
// The kernel's printed form of tree, prepared for display; on an error the
// kernel's error text and *error the code.
std::string MathPrintTreeGuarded(const CasAppNode* tree, uint16_t* error);
void MathFreeParsedTree(CasAppNode* tree);
