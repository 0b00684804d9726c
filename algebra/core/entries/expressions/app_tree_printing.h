// The printed form of a tree an application keeps on its own heap.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"

// Prints a copy of the tree as linear text inside its own error trap: the
// copy is prepared for display (mode 1 as the guarded entries print) and the
// text written into a block of its length + 1 bytes from allocate. On an
// error the block holds the kernel's error text and *outError the code (0
// otherwise). Null only when allocate answers null. The caller releases it.
char* CasPrintTreeGuarded(const CasAppNode* tree, void* (*allocate)(uint32_t), uint32_t mode, uint16_t* outError);
