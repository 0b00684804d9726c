// Simplification of trigonometric and hyperbolic expressions: the fixed
// identities (sin² + cos² = 1, sin/cos = tan, arcsin + arccos = π/2, the
// square roots of 1 − sin² and the like) and the driver that keeps the
// smallest of the identities, tExpand, tCollect and exponential forms.
// Every operation consumes its tree.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The identities applied bottom-up; rewritten nodes are marked changed.
CasNode* CasTrigIdentities(CasNode* tree);
// The smallest form by the kernel's complexity; mode 0 full, 1 light, 2
// light with the alternative tCollect.
CasNode* CasSimplifyTrig(CasNode* tree, uint32_t mode);
CasNode* CasSimplifyTrigFull(CasNode* tree);
CasNode* CasSimplifyTrigLight(CasNode* tree);
CasNode* CasSimplifyTrigAlt(CasNode* tree);
// CasSimplifyTrigFull at every trigonometric or hyperbolic node, top-down.
CasNode* CasSimplifyTrigEverywhere(CasNode* tree);
