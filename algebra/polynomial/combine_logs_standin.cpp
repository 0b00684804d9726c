// Stand-in for the logarithm merging of the simplification rules
// (CasCombineLogs), the last step of combine, until those rules arrive: the
// tree is returned unchanged.
#include "algebra/polynomial/combine_logs.h"

CasNode* CasCombineLogs(CasNode* tree) { return tree; }

// Stand-in for the rewriting of common logarithms through natural ones,
// until the logarithm rules arrive: the tree is returned unchanged.
CasNode* CasLog10ToLn(CasNode* tree) { return tree; }
