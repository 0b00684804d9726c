// Function definition: "Define name(parameters)=body" stores a user
// function, an item of type 'H' holding the normalised parameter list and
// the body's tokens, that the kernel calls later. The same store serves the
// InputFunc dialog and the kernel's tokeniser, which stores typed function
// texts through it (installed with CasSetProgramServices). A graph-function
// name ("y3", "xt2" ...) is also registered with the graph applications'
// bookkeeping, through a hook they install.
#pragma once

#include <cstdint>
#include <string>

#include "apps/program/interpreter/prog_io_hooks.h"

namespace prog {

// NAME(PARAMS) at p (blanks before it skipped): at most 17 bytes before "("
// (38 otherwise), no system name (35); the folder is chosen for writing.
// *after is the byte after ")" (8 when a line end comes first).
uint16_t ParseFunctionHeader(const uint8_t* p, ProgFunctionRecord* record, const uint8_t** after);

// The parameters split at commas, keyword tokens spelled out, each checked
// as a variable name (35 for a keyword, the name check's code otherwise),
// joined with ","; 99 or more give 45.
uint16_t NormaliseParameterList(const char* text, uint32_t length, std::string* out);

// Writes the function item. fromTokeniser: a parameter list that names a
// keyword is kept as typed, the body is not checked, the bookkeeping keeps
// the attribute words. A failure leaves an item of that name as it was.
uint16_t StoreFunctionItem(const char* folder, const char* name, const char* params, const char* body,
                           uint32_t paramLength, uint32_t bodyLength, const uint8_t attributes[8],
                           bool fromTokeniser);
// StoreFunctionItem with zero attributes and the body checked.
uint16_t DefineFunction(const char* folder, const char* name, const char* params, const char* body,
                        uint32_t paramLength, uint32_t bodyLength);

// The graph applications' bookkeeping of a defined graph function: number
// and graph type; unless fromTokeniser it fills the attribute words. 0 or
// an error code. The default keeps no books and answers 0.
using GraphFunctionBookkeepingFn = uint16_t (*)(uint32_t number, uint32_t type, uint8_t attributes[8],
                                                bool fromTokeniser);
// Null restores the default.
void SetGraphFunctionBookkeeping(GraphFunctionBookkeepingFn hook);

// The kernel's function store through StoreFunctionItem (installed by
// InstallProgramInterpreter).
int32_t StoreFunctionForKernel(const char* folder, const char* name, const char* params, const char* tokens,
                               uint32_t paramsLength, uint32_t tokensLength, const uint8_t attributes[8],
                               uint8_t flag);

}  // namespace prog
