// The Program language's splitting of a variable path folder\name.
#pragma once

#include <cstdint>

// folder and name receive at least 9 bytes each (folder "" without a
// backslash); 0 or an error code.
int32_t ProgSplitVariablePath(const char* text, uint32_t length, char* folder, char* name);
