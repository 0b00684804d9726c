// The trigonometric pass of the simplifier.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Trigonometric sub-trees brought to their smallest identity form, top-down;
// sets the re-evaluation request when it evaluated a trigonometric node.
// Consumes the tree.
CasNode* CasSimplifyTrigEverywhere(CasNode* tree);
// The simplifier's re-evaluation request.
void CasSetSimplifyReevaluate(uint32_t on);
uint32_t CasGetSimplifyReevaluate();
