// Stand-in for the kernel's application-heap bridge: the guarded entry's
// copy of its tree into the caller's heap, CasPrintTreeGuarded and
// FreeExprTreeWith. Until the bridge exists the parsed tree stays on the
// algebra heap, valid until the next kernel entry, and is converted or
// printed right after the entry that made it; freeing it is left to the
// next heap reset.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/tree/node.h"

// The guarded entry in mode 2 (parse and prepare for display, no
// evaluation): 0 with *tree set, or the error code. *value receives the
// entry's value word; parseFlag is the entry's flag.
int16_t MathParseEntryText(const char* text, CasNode** tree, uint32_t* value, uint8_t parseFlag);
// The kernel's printed form of tree, prepared for display (printing mode 1),
// inside its own trap; on an error the kernel's error text and *error the code.
std::string MathPrintTreeGuarded(CasNode* tree, uint16_t* error);
// Releases a tree of MathParseEntryText (nothing yet: the heap reset does).
void MathFreeParsedTree(CasNode* tree);
