// Stand-in for the trigonometric and hyperbolic identities of simplification
// and their driver (with the tExpand, tCollect and exponential rewrites it
// tries), until they arrive with the inverse and hyperbolic functions: every
// operation returns its tree unchanged.
#include "algebra/polynomial/trig_identities.h"

CasNode* CasTrigIdentities(CasNode* tree) { return tree; }
CasNode* CasSimplifyTrig(CasNode* tree, uint32_t mode) {
  (void)mode;
  return tree;
}
CasNode* CasSimplifyTrigFull(CasNode* tree) { return CasSimplifyTrig(tree, 0); }
CasNode* CasSimplifyTrigLight(CasNode* tree) { return CasSimplifyTrig(tree, 1); }
CasNode* CasSimplifyTrigAlt(CasNode* tree) { return CasSimplifyTrig(tree, 2); }
CasNode* CasSimplifyTrigEverywhere(CasNode* tree) { return tree; }
