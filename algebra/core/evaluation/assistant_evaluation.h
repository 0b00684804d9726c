// The light evaluation of Assistant mode.
#pragma once

#include "algebra/core/tree/node.h"

// Consumes x.
CasNode* CasEvaluateAssistant(CasNode* x);
