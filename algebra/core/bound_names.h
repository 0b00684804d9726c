// The bound-names table: names entered here stay symbolic while the rest of
// the calculation is evaluated (commands with a dummy or unknown variable
// bind it when they are parsed).
#pragma once

#include <cstdint>

#include "algebra/core/node.h"

// For a variable node: a system-variable name gives result word 35 and binds
// nothing; otherwise the name is bound and null answered. Other nodes: null.
// The node is only read.
CasNode* CasBindVariable(const CasNode* var);
// 1 when the variable's name is not bound.
uint32_t CasIsVariableUnbound(const CasNode* var);
// Forgets every bound name.
void CasResetBoundNames();
