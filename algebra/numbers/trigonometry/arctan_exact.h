// The exact values of the arctangent (the table of the inverse tangent).
#pragma once

#include "algebra/core/tree/node.h"

// tan⁻¹(x) of a node: the exact angle in radians when x is in the table,
// else the node. Consumes the node.
CasNode* CasArctanExactValue(CasNode* node);
