// Calls of user functions and programs from expressions (opcode 255: the
// name, then the list of arguments). Algebraic user functions are expanded
// in the kernel: the body is parsed, the parameters replaced by the
// arguments, nested calls expanded without evaluation, and the whole
// expansion evaluated once at the outermost call. Programs and function
// programs go to the Program language.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of a call node (consumes it).
CasNode* CasCallUserFunction(CasNode* call);
// The call's value, the unevaluated call (final) or a result word; consumes
// call and args.
CasNode* CasExpandUserFunction(const char* folder, const char* name, CasNode* call, CasNode* args, const char* key,
                               uint8_t keepIfNumeric);
// folder, name (9 bytes each) and key (18 bytes): "folder$name" or the name
// alone. 0, or 39 when the folder or the name is longer than 8 bytes.
uint32_t CasSplitCallName(const CasNode* nameNode, char* key, char* folder, char* name);
// Clears the final bit of every node and recomputes the constant bits bottom-up.
CasNode* CasClearFinalFlags(CasNode* tree);
