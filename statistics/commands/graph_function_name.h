// Graph function names as the text layer knows them: y1..y99 (functions),
// xt1..xt99 and yt1..yt99 (parametric pairs), r1..r99 (polar), u1..u99
// (sequences).
#pragma once

#include <cstdint>

// True when text (length 2..5) is a graph function name; *number its number.
bool ParseGraphFunctionName(const char* text, uint32_t length, uint32_t* number);
