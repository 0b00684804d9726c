// The trigonometric pass of the simplifier.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

#include "algebra/polynomial/simplify/trig_identities.h"

// CasSimplifyTrigEverywhere (trig_identities.h) sets the re-evaluation
// request when it evaluated a trigonometric node.
// The simplifier's re-evaluation request.
void CasSetSimplifyReevaluate(uint32_t on);
uint32_t CasGetSimplifyReevaluate();
