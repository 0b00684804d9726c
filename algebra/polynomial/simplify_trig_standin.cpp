// Stand-in for the trigonometric and hyperbolic identities of the
// simplifier (CasSimplifyTrigEverywhere), until the identity rules arrive
// with the inverse and hyperbolic functions: the tree is returned unchanged
// and no re-evaluation is requested.
#include "algebra/polynomial/simplify_trig.h"

CasNode* CasSimplifyTrigEverywhere(CasNode* tree) { return tree; }
