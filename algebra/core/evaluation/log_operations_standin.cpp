// Stand-in for the logarithm rewrites of full expansion, until the internal
// operators and logarithm operations arrive: the logarithm node is returned
// unchanged.
#include "algebra/core/evaluation/log_operations.h"

CasNode* CasLogOfInteger(CasNode* logNode) { return logNode; }
CasNode* CasExpandLogOfNumber(CasNode* logNode) { return logNode; }
