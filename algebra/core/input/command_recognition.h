// Recognising commands when they are parsed: keyword tokens and names
// spelled in letters become opcodes, and the statistics, integer and
// financial functions are rewritten into finCalc (239) and iFunc (235) nodes
// with their default arguments. args is an argument-list node (kOpArgumentList)
// or null for a call without an argument list.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// A command typed as its keyword token (two bytes) with its arguments.
CasNode* ExprKeywordCall(const uint8_t* token, CasNode* args);
// A name followed by an argument list: a command spelled in letters, or a
// user-function call 255(name, {arguments}).
CasNode* ExprNameCall(const char* name, CasNode* args);
// The opcode of a keyword token; *args rewritten for the finCalc and iFunc
// functions; 0 for a token that names no command.
int8_t ExprRecognizeKeyword(uint16_t token, CasNode** args);
// The same for a name (any case). A call without an argument list gets
// {ans} while it is recognised. The amortisation and compound-interest
// functions spelled in letters need 5-7 and 4-6 arguments, else *args
// becomes result word 45 and the answer is 87.
int8_t ExprRecognizeName(const char* name, CasNode** args);
