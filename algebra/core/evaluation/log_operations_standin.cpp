// Stand-in for the logarithm rules of full expansion (products into sums of
// logarithms, powers into multiples), until the logarithm operations for
// symbolic arguments arrive: the logarithm node is returned unchanged.
#include "algebra/core/evaluation/log_operations.h"

CasNode* CasExpandLogOfNumber(CasNode* logNode) { return logNode; }
