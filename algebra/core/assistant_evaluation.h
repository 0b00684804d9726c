// The light evaluation of Assistant mode.
#pragma once

#include "algebra/core/node.h"

// Consumes x.
CasNode* CasEvaluateAssistant(CasNode* x);
