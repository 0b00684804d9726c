// Parses kept for texts parsed again and again: a running program parses
// each statement's text on every pass of a loop. Only a parse that depends
// on nothing but its text and the parse modes is kept: a text without
// folder or indirect names (which read main memory while parsing), whose
// tree holds numbers, variables, sums, products, powers and negations only
// (no command, whose default arguments read the setup or the answer), and
// that left the recurrence flag clear. The kept tree is rebuilt node for
// node, flags and all, as the parser made it.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// CasParseText's answer for the text, from a kept parse when there is one.
CasNode* CasParseTextKept(const char* text, uint32_t* errorPos, uint16_t* errorCode);
