// The bound-names table: names entered here stay symbolic while the rest of
// the calculation is evaluated (commands with a dummy or unknown variable
// bind it; hold and release scopes bind and unbind their variables). 52
// entries kept packed from the first, each a key of at most 18 bytes and a
// nesting count of 1 to 255. With it the unknown-letter flags: a one-letter
// name found without value stays "no value" until the next reset.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

inline constexpr uint32_t kCasBoundNameEntries = 52;
inline constexpr uint32_t kCasBoundKeyBytes = 18;

// Clears the unknown-letter flags and the whole table.
void CasResetBoundNames();
// Adds the key or increments its count; raises 4 when the count would pass
// 255 or all 52 entries are in use. Keys are cut to 18 bytes.
void CasBindName(const char* key);
// Decrements the key's count; at 0 removes the entry and answers 1.
uint32_t CasUnbindName(const char* key);
uint32_t CasIsNameBound(const char* key);

// For a variable node: a system-variable name gives result word 35 and binds
// nothing; otherwise the name is bound and null answered. Other nodes: null.
// The node is only read.
CasNode* CasBindVariable(const CasNode* var);
// For a variable node, CasUnbindName of its name; 0 for other nodes.
uint32_t CasUnbindVariable(const CasNode* var);
// 1 when the variable's name is not bound.
uint32_t CasIsVariableUnbound(const CasNode* var);
// The key of a variable node (its name, NUL-terminated).
void CasVariableKey(const CasNode* var, char key[9]);

// The unknown-letter flag of a one-letter name "A".."Z", "a".."z".
uint32_t CasUnknownLetter(const char* name);
void CasSetUnknownLetter(const char* name);
